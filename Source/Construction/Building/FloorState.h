#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Needs/FloorNeedList.h"
#include "Construction/Needs/MaterialFloorNeed.h"
#include "IReceiver.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {
class CheckList;
class ISectorInfo;
class MaterialNeed;
class INeed;
} // namespace Build

namespace Build::BuildingConstruction {

// The construction state of one floor: its construction step, from 0
// "not_started" to 6 "exterior_finishings", with the work planned and done
// per step and the workers and vehicles on their way; its material, worker
// and vehicle needs with the cells their icons hold; and the check list the
// player meets before confirming the floor's design. It hears the icons
// taking and leaving cells (124, 125) and the crews setting off for the
// floor (127).
class FloorState : public Tarnwick::IReceiver {
public:
    // The work state of a floor: workers or vehicles on their way, finished, or neither.
    enum WorkState : int32_t { Waiting = 0, Finished = 1, Normal = 2 };
    static constexpr int32_t StepCount = 7;
    static constexpr int32_t FoundationStep = 1;
    static constexpr int32_t ShellStep = 3;
    static constexpr int32_t InteriorFinishingsStep = 5;
    static constexpr int32_t ExteriorFinishingsStep = 6;
    static constexpr const char* CheckListPrefix = "floorCheckList_";
    // The kinds of need a floor counts per need state.
    enum NeedKind : int32_t { WorkerNeeds, VehicleNeeds, MaterialNeeds };

    // Subscribes to the messenger.
    explicit FloorState(int16_t floor = 0);
    ~FloorState() override;
    FloorState(const FloorState&) = delete;
    FloorState& operator=(const FloorState&) = delete;

    // A new check list replaces the old one: the rule trees of the project's
    // sector types that the floor concerns, then the grid, reach and limit
    // items; the result of its first Update.
    bool CreateCheckList();
    bool RebuildCheckList() { return CreateCheckList(); }
    // Null until made.
    CheckList* GetCheckList() const { return m_checkList.get(); }
    // The sector type's rule trees leave the check list; nothing without one.
    void RemoveSectorChecks(const ISectorInfo& type);

    // ---- steps and work
    void AddPlannedWork(int32_t step, int32_t amount);
    // The step becomes the one reported; once its done work equals its planned
    // work the floor finishes (its last step) or moves to the next step.
    bool AddDoneWork(int32_t step, int32_t amount);
    void AdvanceStep();
    // Done over planned for the current step (0 without planned work), 1 for
    // earlier steps, 0 for later ones.
    float GetStepProgress(int32_t step) const;
    // The step shown behind the given one: step 0 gives the current step;
    // "structure" at or above the ground floor follows "not_started" (there
    // is no foundation there); else step - 1.
    int32_t GetPreviousStep(int32_t step) const;
    // 5 below the ground floor, 6 from it up.
    int32_t GetLastStep() const;
    void SetWorkState(int32_t state) { m_workState = state; }
    int32_t GetWorkState() const { return m_workState; }
    int32_t GetPlannedWork(int32_t step) const;
    int32_t GetDoneWork(int32_t step) const;
    int16_t GetPendingCount() const { return m_pending; }

    // ---- needs
    void AddMaterialNeed(const std::shared_ptr<MaterialNeed>& need, int32_t viewParameter);
    void RemoveMaterialNeed(const MaterialNeed& need);
    void RefreshMaterialNeeds() { m_materialNeeds.StartRound(); }
    void AddWorkerNeed(const std::shared_ptr<INeed>& need);
    void AddVehicleNeed(const std::shared_ptr<INeed>& need);
    void ClearWorkerNeeds() { m_workerNeeds.Clear(); }
    void ClearVehicleNeeds() { m_vehicleNeeds.Clear(); }
    MaterialFloorNeed& GetMaterialNeeds() { return m_materialNeeds; }
    FloorNeedList& GetWorkerNeeds() { return m_workerNeeds; }
    FloorNeedList& GetVehicleNeeds() { return m_vehicleNeeds; }
    // The cells where need icons stand, of every floor.
    const RectZone& GetNeedIconZone() const { return m_iconZone; }

    int16_t GetFloor() const { return m_floor; }
    int32_t GetStep() const { return m_step; }
    void SetStep(int32_t step) { m_step = step; }
    // The highest need state whose count is not zero among the floor's needs of the kind; 0 when none.
    int32_t GetHighestNeedState(NeedKind kind) const;

    // "FloorState", floor, step, the step's real, work state, material and
    // worker needs, whether it has a check list (rebuilt once the load is
    // over), the icon zone, planned and done work, the pending count,
    // "EndFloorState". Steps, states and work maps outside their tables are refused.
    void Serialize(Tarnwick::Serializer& serializer);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    int16_t m_floor;
    int32_t m_step = 0;
    float m_stepReal = 0.0f;
    int32_t m_workState = Normal;
    MaterialFloorNeed m_materialNeeds;
    FloorNeedList m_workerNeeds;
    FloorNeedList m_vehicleNeeds;
    std::unique_ptr<CheckList> m_checkList;
    RectZone m_iconZone;
    std::map<int32_t, int32_t> m_planned;
    std::map<int32_t, int32_t> m_done;
    int16_t m_pending = 0;
};

} // namespace Build::BuildingConstruction
