/*
 * Tracks how far one floor has been built and what holds it up. Work is planned and done per
 * construction step, and when the done amount meets the plan the floor moves to its next step or
 * is finished. Messages about needs arrive through the messenger and switch the floor between
 * waiting and normal, until it is finished. The check list is derived from the current project's
 * sector types, so a save records only that there was one and the list is made again after
 * loading.
 */
#include "Construction/Building/FloorState.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorGridCheckItem.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/CheckLists/FloorLimitCheckItem.h"
#include "Construction/CheckLists/FloorReachCheckItem.h"
#include "Construction/ISiteScene.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/NeedChangedMessage.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

// The messenger is given this object's address, so the destructor has to take it back.
FloorState::FloorState(int16_t floor) : m_floor(floor) { Tarnwick::Messenger::GetInstance().Subscribe(this); }

FloorState::~FloorState() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

// Starts from an empty list each time, so calling it again leaves no duplicates. Without a current
// project the list holds just the three floor items at the end.
bool FloorState::CreateCheckList() {
    m_checkList.reset();
    m_checkList = std::make_unique<CheckList>(CheckListPrefix + std::to_string(m_floor));
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project) {
        const BuildingManager& manager = BuildingManager::GetInstance();
        // Aliases are passed over, as are types whose definition does not apply to this floor.
        for (const auto& type : project->GetSectorInfos())
            if (type && !type->IsAlias() && manager.MatchesFloorSelection(m_floor, type->GetDefinition().affectFloor))
                m_checkList->AddItem(type->CreateRuleChecks(m_floor));
    }
    m_checkList->AddItem(std::make_shared<FloorGridCheckItem>(m_floor));
    m_checkList->AddItem(std::make_shared<FloorReachCheckItem>(m_floor));
    m_checkList->AddItem(std::make_shared<FloorLimitCheckItem>(m_floor));
    return m_checkList->Update();
}

void FloorState::RemoveSectorChecks(const ISectorInfo& type) {
    // The type's address is the key, so this must be the same object that made the checks, not an
    // equal copy.
    if (m_checkList) m_checkList->RemoveGroups(&type);
}

// ---- steps and work

int32_t FloorState::GetLastStep() const {
    // Floors below the ground floor have no exterior, so their work ends with the interior
    // finishings.
    return m_floor < ISiteScene::Get().GetGroundFloor() ? InteriorFinishingsStep : ExteriorFinishingsStep;
}

// A step not seen before starts at 0, so plans for the same step add up over several calls.
void FloorState::AddPlannedWork(int32_t step, int32_t amount) { m_planned[step] += amount; }

// Makes the given step the current one before anything else, because AdvanceStep counts on from
// m_step. With 10 planned, adding 4 changes only the total; adding 6 more meets the plan and moves
// the floor on. The result is false in every case.
bool FloorState::AddDoneWork(int32_t step, int32_t amount) {
    m_step = step;
    const int32_t done = m_done[step] += amount;
    if (done == m_planned[step]) {
        // Work of a later step than the floor has (the exterior below the ground) finishes it too.
        if (step >= GetLastStep())
            m_workState = Finished;
        else
            AdvanceStep();
    }
    return false;
}

void FloorState::AdvanceStep() {
    // Keeps m_step from passing the floor's last step.
    if (m_step >= GetLastStep()) return;
    m_stepReal = 0.0f;
    ++m_step;
}

// Looks the step up without adding it, so a query never puts an empty entry into the map that is
// saved.
int32_t FloorState::GetPlannedWork(int32_t step) const {
    auto found = m_planned.find(step);
    return found == m_planned.end() ? 0 : found->second;
}

int32_t FloorState::GetDoneWork(int32_t step) const {
    auto found = m_done.find(step);
    return found == m_done.end() ? 0 : found->second;
}

// Steps before the current one count as complete and later ones as untouched, whatever their
// recorded amounts. Only the current step is measured: 5 done of 20 planned gives 0.25.
float FloorState::GetStepProgress(int32_t step) const {
    if (step < m_step) return 1.0f;
    if (step > m_step) return 0.0f;
    const int32_t planned = GetPlannedWork(step);
    // A step without planned work reports 0, which also avoids a division by zero.
    return planned == 0 ? 0.0f : float(GetDoneWork(step)) / float(planned);
}

// Asked about StepNotStarted, it answers with the floor's current step. From the ground floor up
// nothing comes before the structure; below it, the structure follows the step numbered one lower.
int32_t FloorState::GetPreviousStep(int32_t step) const {
    if (step == StepNotStarted) return m_step;
    if (step == StepStructure && m_floor >= ISiteScene::Get().GetGroundFloor()) return StepNotStarted;
    return step - 1;
}

// ---- needs (the control bar's floor entries, which these refresh, come with the in-game interface)

void FloorState::AddMaterialNeed(const std::shared_ptr<MaterialNeed>& need, int32_t viewParameter) {
    m_materialNeeds.Add(need, m_iconZone, viewParameter);
}

void FloorState::RemoveMaterialNeed(const MaterialNeed& need) { m_materialNeeds.Remove(need); }

void FloorState::AddWorkerNeed(const std::shared_ptr<INeed>& need) { m_workerNeeds.Add(need, m_floor, m_iconZone); }

void FloorState::AddVehicleNeed(const std::shared_ptr<INeed>& need) { m_vehicleNeeds.Add(need, m_floor, m_iconZone); }

int32_t FloorState::GetHighestNeedState(NeedKind kind) const {
    switch (kind) {
    case WorkerNeeds: return m_workerNeeds.GetWorstState();
    case VehicleNeeds: return m_vehicleNeeds.GetWorstState();
    case MaterialNeeds:
        // Runs from the highest state down and stops at the first that has a need of any material
        // type, so a single need in a high state outweighs many in lower ones.
        for (int32_t state = NeedStates::MaterialStateCount - 1; state > NeedStates::NoMaterialNeed; --state)
            if (m_materialNeeds.Count(state, NeedStates::AnyMaterialType) > 0) return state;
        return NeedStates::NoMaterialNeed;
    }
    return 0;
}

// ---- messages

bool FloorState::IsInterestedIn(unsigned id) const {
    // These ids must match the ones HandleMessage deals with; a new case there needs its id here
    // too.
    return id == MSG_NEED_CREATED || id == MSG_NEED_VIEW_CLOSED || id == MSG_NEED_CHANGED;
}

void FloorState::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_NEED_CREATED || message.GetId() == MSG_NEED_VIEW_CLOSED) {
        const auto* point = dynamic_cast<const WorldPointMessage*>(&message);
        if (!point) return;
        const GridPosition block = ISiteScene::Get().WorldToBlock(point->point);
        // A created need adds its one cell to the icon zone, and closing its view takes that cell
        // out again. Needs added later are given this zone as it then stands.
        if (message.GetId() == MSG_NEED_CREATED)
            m_iconZone.AddRectangle(Rectangle(block.x, block.z, int16_t(block.x + 1), int16_t(block.z + 1)));
        else
            m_iconZone.RemoveCell(block.ToPoint());
        return;
    }
    const auto* changed = dynamic_cast<const NeedChangedMessage*>(&message);
    // A finished floor ignores changes, so a late message cannot set it back to waiting.
    if (!changed || changed->floor != m_floor || m_workState == Finished) return;
    // The message carries a difference, not a total. From 1 pending, a delta of -1 gives 0 and the
    // floor returns to normal.
    m_pending = int16_t(m_pending + changed->delta);
    m_workState = m_pending > 0 ? Waiting : Normal;
}

// ---- save

namespace {
void SerializeWork(Tarnwick::Serializer& s, std::map<int32_t, int32_t>& work) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(work.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [step, amount] : work) {
            // Map keys are const, while the serializer takes a variable it could also write to,
            // hence the copy.
            int32_t key = step;
            s.SerializeInt(key);
            s.SerializeInt(amount);
        }
    } else {
        // The count comes from the save, so it is checked before the loop relies on it.
        s.RequireCount(count, 8, "floor work steps");
        work.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t step = 0, amount = 0;
            s.SerializeInt(step);
            s.SerializeInt(amount);
            // The step must lie in the known range and occur once; a second entry would otherwise
            // silently replace the first.
            if (step < 0 || step >= FloorState::StepCount || work.count(step))
                s.Refuse("The floor work step " + std::to_string(step));
            work[step] = amount;
        }
    }
    s.Mark("EndMapCollection");
}

// The work maps of the one version that kept them as reals: read and dropped.
void SkipRealWork(Tarnwick::Serializer& s) {
    std::map<int32_t, float> dropped;
    s.MapCollection(dropped);
}
} // namespace

void FloorState::Serialize(Tarnwick::Serializer& s) {
    s.Mark("FloorState");
    // The floor number this state was made with. Reading overwrites m_floor, so the copy is needed
    // to notice data that belongs to another floor.
    const int16_t key = m_floor;
    s.ReadWrite16(m_floor);
    if (s.IsReading() && m_floor != key)
        s.Refuse("The floor state of floor " + std::to_string(m_floor) + " under floor " + std::to_string(key));
    s.SerializeInt(m_step);
    if (s.IsReading() && (m_step < 0 || m_step >= StepCount))
        s.Refuse("The construction step " + std::to_string(m_step));
    s.SerializeInt(m_stepReal);
    s.SerializeInt(m_workState);
    if (s.IsReading() && (m_workState < Waiting || m_workState > Normal))
        s.Refuse("The floor work state " + std::to_string(m_workState));
    m_materialNeeds.Serialize(s);
    m_workerNeeds.Serialize(s);
    bool hasList = m_checkList != nullptr;
    s.SerializeByte(hasList);
    if (s.IsReading()) {
        m_checkList.reset();
        // The rebuild waits until the load has finished, since the items depend on the project and
        // the building manager. The callback holds this pointer, so the state must neither move
        // nor be destroyed before then.
        if (hasList) s.ConnectPostLoad([this](Tarnwick::Serializer&) { RebuildCheckList(); });
    }
    if (s.GetVersion() >= SaveVersion::FloorNeedIconZone) m_iconZone.Serialize(s);
    if (s.GetVersion() >= SaveVersion::FloorWholeWork) {
        SerializeWork(s, m_planned);
        SerializeWork(s, m_done);
    } else {
        // Just this one version has two maps of reals here. They must be read past, or every later
        // field would be taken from the wrong place.
        if (s.GetVersion() == SaveVersion::FloorRealWork) {
            SkipRealWork(s);
            SkipRealWork(s);
        }
        // Saves without whole-number work leave both maps empty, so nothing from before the load
        // survives and the current step's progress reads 0.
        if (s.IsReading()) m_planned.clear(), m_done.clear();
    }
    if (s.GetVersion() >= SaveVersion::FloorPendingCount)
        s.ReadWrite16(m_pending);
    else if (s.IsReading())
        m_pending = 0;
    s.Mark("EndFloorState");
}

} // namespace Build::BuildingConstruction
