#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

namespace Build {

class SupplyArea;

// The brain of the machines that move material between floors without a
// driver: the hoist and the discharge spout. The machine owns a supply area
// at its foot (the main area) and one on each floor it serves, bottom up, and
// works as a lift: jobs wait until their material is collected at their
// pickup height (collect, state 0), then ride until it is put down at their
// drop height (deliver, state 2); state 1 is the ride between heights.
class BrainWorkingClassVerticalHandler : public IMaterialHandler {
public:
    static constexpr const char* TypeName = "WorkingVerticalHandler";
    enum State { Collect = 0, Moving = 1, Deliver = 2 };
    // Below every floor: the first job always makes the lift move.
    static constexpr float InitialHeight = -5000.0f;
    // The sets of categories in the model: what the machine takes (load)
    // and what it gives (unload).
    static constexpr int32_t TakenSet = ActorModelEx::Load;
    static constexpr int32_t GivenSet = ActorModelEx::Unload;

    // One load to carry: where it is collected and put down, and the two
    // transactions, into the machine and out of it.
    struct Job {
        float pickupHeight = 0;
        int32_t inbound = -1;
        float dropHeight = 0;
        int32_t outbound = -1;
    };
    // What the building site needs of a machine to stop it: called once the
    // machine is dismantled and its areas are empty.
    using StopRequest = std::function<void(BrainWorkingClassVerticalHandler&)>;

    BrainWorkingClassVerticalHandler(Tarnwick::BaseActor* actor, Logistics& logistics);
    ~BrainWorkingClassVerticalHandler() override;

    // The model copied, no logistics registration; the collect and deliver
    // states; collecting with the orders cleared.
    void Activate() override;
    // Lowers the machine to the floor under its front block (never below the
    // scene's bottom floor), gives the main area its unit there and the
    // floor areas the floors above, and joins the handling graph.
    void Start() override;
    // The states run while in service or kept running; a dismantled machine
    // whose areas hold nothing asks to be stopped.
    int Update() override;

    // Removes (negative) or adds floor areas at the top and moves the machine
    // to its top block; a spout rebuilds its column.
    void ExtendFloors(int32_t levels);
    // Out of service: every job's transactions are cancelled.
    void Dismantle(bool keepRunning);
    // The one block in front of the machine at ground height.
    Rectangle GetZoneRect() const;
    GridPosition GetFrontBlock() const;

    void SetLiftsUp(bool lifts) { m_liftsUp = lifts; }
    void SetLowersDown(bool lowers) { m_lowersDown = lowers; }
    void SetSpout(bool spout) { m_isSpout = spout; }
    void SetHoister(bool hoister) { m_isHoister = hoister; }
    bool LiftsUp() const { return m_liftsUp; }
    bool LowersDown() const { return m_lowersDown; }
    bool IsSpout() const { return m_isSpout; }
    bool IsHoister() const { return m_isHoister; }
    bool IsInService() const { return m_inService; }
    float GetHeight() const { return m_height; }
    const std::list<Job>& GetPendingJobs() const { return m_pendingJobs; }
    const std::list<Job>& GetLoadedJobs() const { return m_loadedJobs; }
    SupplyArea& GetMainArea() { return *m_mainArea; }
    const std::vector<std::unique_ptr<SupplyArea>>& GetFloorAreas() const { return m_floorAreas; }
    HandlingNode* GetOnwardNode() const { return m_onwardNode; }
    void SetStopRequest(StopRequest request) { m_stopRequest = std::move(request); }

    // ---- the handler's operations
    // From the actor at the height of the building's current floor.
    HandlingCost EvaluateApproachCost(const Point& point, int category, int32_t quantity) const override;
    // A point whose block holds a unit of one of its areas.
    bool AcceptsPosition(const Point& position) const override;
    bool CanReach(const Point& point) const override { return AcceptsPosition(point); }
    bool IsFree() const override { return true; }
    bool IsInterruptible() const override { return false; }
    bool CanBeDispatched(bool) const override { return true; }
    bool CanServeCrew(const HandlingTask&) const override { return true; }
    // Appends a job from the point's height to the onward area's.
    void QueueHandlingOrder(const Point& point, const Point& direction, int32_t function, int32_t material,
                            int32_t quantity, Tarnwick::Sequence& sequence, bool keepPoint) override;

    // ---- handling node
    // Gives to its floor areas (lifting) or its main area (lowering).
    bool CanExchangeWith(HandlingNode* node, int category) override;
    // Takes from its main area (lifting) or its floor areas (lowering).
    bool Accepts(HandlingNode* node, int category) override;
    // The onward transaction to the chosen area, chained after the first and
    // started; the last pending job gets both ids.
    void StartAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction&, HandlingNode*) override {}
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    // The route step through the machine: the area nearest the neighbour in
    // height passes the material on, the onward area is remembered.
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;
    // The handler's section, "BrainWorkingClassVerticalHandler", the flags,
    // the height, the jobs, the floor areas, the main area,
    // "EndBrainWorkingClassVerticalHandler".
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    int UpdateCollect();
    int UpdateDeliver();
    // A priority-2 move of the actor to the height; the brain enters the state at its end.
    void MoveTo(float height, int stateAtEnd);
    std::unique_ptr<SupplyArea> MakeFloorArea(const GridPosition& cell);
    std::array<bool, HandlingCategoryCount> Categories(int32_t set) const;
    std::array<bool, HandlingCategoryCount> FloorCategories() const;
    bool IsFloorArea(const HandlingNode* node) const;
    // The area whose height is nearest the height (the main area at its own).
    SupplyArea* TransferAreaFor(float height);
    bool AreasEmpty() const;
    float AreaHeight(const SupplyArea& area) const;
    void CancelJobs(std::list<Job>& jobs);
    void GrowMainArea();

    bool m_liftsUp = true;
    bool m_lowersDown = true;
    bool m_isSpout = false;
    bool m_isHoister = false;
    HandlingNode* m_onwardNode = nullptr;
    bool m_inService = true;
    bool m_keepRunning = false;
    int16_t m_reserved = 0;
    float m_height = InitialHeight;
    std::list<Job> m_pendingJobs;
    std::list<Job> m_loadedJobs;
    std::vector<std::unique_ptr<SupplyArea>> m_floorAreas;
    std::unique_ptr<SupplyArea> m_mainArea;
    GridPosition m_mainBlock;
    StopRequest m_stopRequest;
};

} // namespace Build
