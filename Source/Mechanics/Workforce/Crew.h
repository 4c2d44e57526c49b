#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "IReceiver.h"
#include "Mechanics/Workforce/WorkerModifiers.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class CrewMember;
class GameSerializer;
class HandlingTask;
class LayaboutPlacer;
class JobElement;
class WorkFacility;
class Worker;
class WorkerInfo;
struct SubTaskDemand;

// One of the player's work teams: a numbered group of workers and machines
// with a name, an icon, a chief, a rally point that says where it works, the
// player's priority per work type, the bonuses it owns, the coefficients that
// follow from them and the meetings it is given. Made and owned by the crew
// management; subscribed while it lives.
class Crew : public Tarnwick::IReceiver {
public:
    enum RallyMode : int32_t { OnBuilding = 0, AtFacility = 1, OnSiteGround = 2, NoRally = 4 };
    static constexpr int WorkTypeCount = 8;
    static constexpr int SlotCount = 8;
    using Coefficients = std::array<float, SlotCount>;
    using Point = Tarnwick::Vector3D<float>;
    using Members = std::vector<CrewMember*>;

    Crew(uint8_t id, LayaboutPlacer& placer);
    ~Crew() override;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    bool operator==(const Crew& other) const { return m_id == other.m_id; }

    // A schema's build step 1-6 as work type 0-5; -1 for any other step.
    static int32_t GetWorkTypeOfStep(int32_t buildStep);
    // Crew-order types 3-9 are slots 1-7; every other type slot 0.
    static int GetMeetingSlot(int32_t orderType);

    uint8_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetIconName() const { return m_iconName; }
    void SetIconName(const std::string& icon) { m_iconName = icon; }
    const Point& GetRallyPoint() const { return m_rallyPoint; }
    int32_t GetRallyMode() const { return m_rallyMode; }
    // The work facility it rallies at (mode 1), or null.
    const std::shared_ptr<WorkFacility>& GetRallyFacility() const { return m_rallyFacility; }
    void SetRallyFacility(const std::shared_ptr<WorkFacility>& facility) { m_rallyFacility = facility; }
    bool IsOnHold() const { return m_hold; }
    bool IsIdle() const { return m_idle; }
    uint16_t GetIdleHours() const { return m_idleHours; }
    Worker* GetChief() const { return m_chief; }
    // The chief's worker record, null without a chief.
    const WorkerInfo* GetChiefRecord() const;
    const Members& GetMembers() const { return m_members; }
    bool HasMember(const CrewMember* member) const;
    size_t GetMemberIndex(const CrewMember* member) const;
    CrewMember* GetMemberAt(size_t position) const;
    uint16_t GetWorkerCount() const { return m_workerCount; }
    const std::set<int32_t>& GetBonuses() const { return m_bonuses; }
    bool HasBonus(int32_t id) const { return m_bonuses.count(id) != 0; }
    int32_t GetWorkPriority(int32_t workType) const;
    const Coefficients& GetEffectiveCoefficients() const { return m_effective; }
    const Coefficients& GetMeetingCoefficients() const { return m_meeting; }
    const std::map<int32_t, uint32_t>& GetMeetingEffects() const { return m_meetingEffects; }
    const std::map<int32_t, uint8_t>& GetOrderSettings() const { return m_orderSettings; }
    int32_t GetMeetingType() const { return m_meetingType; }
    bool IsMeetingPending() const { return m_meetingPending; }
    bool IsGathering() const { return m_gathering; }
    bool IsPunctualOrderSet() const { return m_punctualOrder; }
    int32_t GetArrivalCount() const { return m_arrivals; }
    const std::shared_ptr<JobElement>& GetRallyTask() const { return m_rallyTask; }
    bool IsRallyTask(const JobElement* task) const { return task && m_rallyTask.get() == task; }

    void CountMembers(int& workers, int& vehicles) const;
    int CountVehicles() const;
    int CountVehiclesOfEngine(int32_t engine) const;
    int CountMatchingWorkers(const std::string& first, const std::string& last) const;
    int CountSpecialists(int32_t profession, const std::string& first, const std::string& last) const;
    bool IsCoeducational() const;
    bool AreAllWorkersArrived() const;
    int CountQualified(const std::vector<int32_t>& professions, const std::vector<int32_t>& engines, bool onlyAvailable,
                       bool needsDriver) const;
    int CountForSubTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const;
    int CountForTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const;

    // The rally point's block; a point at y 0 is lifted 10 units first.
    GridPosition GetRallyBlock() const { return GetBlockOf(m_rallyPoint); }
    // The crew symbol at the rally point; the actor list owns it.
    Tarnwick::BaseActor* GetSymbol() const { return m_symbol; }
    void SetSymbol(Tarnwick::BaseActor* symbol) { m_symbol = symbol; }
    static GridPosition GetBlockOf(const Point& point);
    bool IsRalliedAt(int32_t mode, int16_t floor) const;

    void AddMember(CrewMember* member);
    void RemoveMember(CrewMember* member);
    void SetChief(Worker* chief);
    void AddBonus(int32_t id);
    void RemoveBonus(int32_t id);
    void SetAdvisorCoefficient(int slot, float value) { m_advisor.at(size_t(slot)) = value; }
    void SetWorkPriority(int32_t workType, int32_t value);
    void SetOrderSetting(int32_t key, uint8_t value) { m_orderSettings[key] = value; }
    void SetPunctualOrder() { m_punctualOrder = true; }
    void RequestMeeting(int32_t orderType);
    void SetRallyPoint(int32_t mode, const Point& point);
    void ClearRallyPoint();
    void ClearRallyTargets() { m_rallyTask.reset(); }
    void SetRallyTask(const std::shared_ptr<JobElement>& task) { m_rallyTask = task; }
    void Resume();
    void SetIdle(bool idle);
    void ResetIdleTimer();
    void StartGathering();
    // One more member arrived at the gathering; once all have, it is over.
    void CountArrival();
    void SendToRally(Worker& worker);
    // An hour of game time has passed since the gathering began.
    bool IsStampHourOld() const;
    // The worker gives up his place among the idle members.
    void ReleaseLayaboutPlace(const Worker& worker);
    // Whether the modifier condition holds for its owner, a worker of this crew.
    bool HoldsCondition(const Worker& owner, const WorkerModifierCondition& condition) const {
        return ConditionHolds(owner, condition.type, condition.parameter);
    }
    // The morale the weather kind gives the crew's workers: none when its bonuses cancel that weather.
    float GetWeatherModifier(int32_t weatherKind) const;
    void SetSalaryLevel(int32_t level);
    void RecomputeCoefficients();

    // (free, allowed, on floor) of the task for this crew.
    void EvaluateTask(const SubTaskDemand& demand, bool& free, bool& allowed, bool& onFloor) const;
    bool IsEligibleFor(const SubTaskDemand& demand) const;
    // This crew as the candidate against the best so far; ties keep the other.
    bool IsBetterThan(const Crew& other, const SubTaskDemand& demand) const;
    bool CanDoHandling(int32_t kind, bool flag) const;
    // Whether the crew may serve the handling request: its kind is the
    // request's class (0 assistance, 1 task, 2 unload), its flag set for
    // material that is no waste, its floor where the material is needed.
    bool CanServe(const HandlingTask& request) const;
    static int32_t GetRequestFloor(const HandlingTask& request);
    // A chief's meeting effect from his authority (gold medals).
    static float GetMeetingEffect(const WorkerInfo& chief);
    bool CountDownOrder(float amount);
    void ExpireMeetingEffects(uint32_t now);

    // "Crew" ... "CrewEnd".
    void Serialize(GameSerializer& serializer);
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    // Its symbol's mesh: "TeamSymbol" and the number its icon name ends with.
    std::string GetSymbolMesh() const;
    // The crew symbol at the point, made when the crew has none (while an
    // actor maker is installed); a symbol that cannot be made is logged.
    void PlaceSymbol(const Point& point);
    // The symbol leaves the actor list and the crew forgets it.
    void RemoveSymbolIfAny();

    // The tools the crew owns (taken out of the store or lying on the site).
    void AddTool(Tarnwick::BaseActor* tool);
    // False when the crew does not own it.
    bool RemoveTool(const Tarnwick::BaseActor* tool);
    bool HasTool(const Tarnwick::BaseActor* tool) const;
    const std::vector<Tarnwick::BaseActor*>& GetTools() const { return m_tools; }

    // Announces the rally point again (54 or 55 by the rally mode).
    void NotifyRallyPoint();

private:
    void ApplyMeeting();
    void PostFlags(unsigned id, int32_t value);
    void PostMember(unsigned id, CrewMember* member);
    bool ConditionHolds(const Worker& owner, int32_t type, const std::string& parameter) const;

    uint8_t m_id;
    uint16_t m_idleHours = 0;
    std::string m_name;
    std::string m_iconName;
    Point m_rallyPoint;
    int32_t m_rallyMode = NoRally;
    LayaboutPlacer* m_placer;
    std::array<int32_t, WorkTypeCount> m_priorities;
    std::shared_ptr<JobElement> m_rallyTask;
    std::shared_ptr<WorkFacility> m_rallyFacility;
    Tarnwick::BaseActor* m_symbol = nullptr;
    Members m_members;
    std::vector<Tarnwick::BaseActor*> m_tools;
    // The members again, for look-ups that do not scan the list.
    std::unordered_set<const CrewMember*> m_memberSet;
    bool m_idle = false;
    Coefficients m_effective, m_advisor, m_meeting;
    Worker* m_chief = nullptr;
    float m_orderCountdown = 0.0f;
    uint16_t m_workerCount = 0;
    std::set<int32_t> m_bonuses;
    bool m_hold = false;
    bool m_punctualOrder = false;
    int32_t m_meetingType = 10;
    int32_t m_arrivals = 0;
    bool m_meetingPending = false;
    bool m_gathering = false;
    uint8_t m_spare = 0;
    uint32_t m_timeStamp = 0;
    std::map<int32_t, uint32_t> m_meetingEffects;
    std::map<int32_t, uint8_t> m_orderSettings;
};

} // namespace Build
