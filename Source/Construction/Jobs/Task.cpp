/*
 * Keeps the work of one task on one floor: for each tile a group of waiting sub-tasks in the order
 * of the definition, and a list of those handed out. HandOutSubTasks() offers the front of each
 * group that is not busy; a taken sub-task marks its group busy until it is returned or finished,
 * so a tile's sub-tasks are handed out one after another. When the task is complete it reports to
 * its schema. Sub-tasks hold their task and the task holds them, so DropSubTasks() is needed to
 * break that circle.
 */
#include "Construction/Jobs/Task.h"
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/SavedWork.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

// The kind of request that a task's material request is.
constexpr int32_t TaskRequestKind = 5;

} // namespace

// Only the floor and the definition are set here; CreateSubTasks() needs the tiles to be in place
// first.
Task::Task(const MetaTask& definition, const std::shared_ptr<Schema>& schema, int16_t floor)
    : m_schema(schema), m_definition(&definition), m_floor(floor) {}

// The floors build on each other: with floor 5, a work modifier of -1 and an effect modifier of
// -1, work is done on 4 and takes effect on 3.
int16_t Task::GetWorkFloor() const { return int16_t(m_floor + m_definition->floorWorkModifier); }

int16_t Task::GetEffectFloor() const { return int16_t(GetWorkFloor() + m_definition->floorEffectModifier); }

// The floor the work is counted on in the schema. A fixed icon floor overrides everything;
// otherwise it is the effect floor shifted by the progression modifier.
int16_t Task::GetIconFloor() const {
    if (m_definition->hasFloorIconFixed) return m_definition->floorIconFixed;
    return int16_t(m_floor + m_definition->floorWorkModifier + m_definition->floorIconProgressionModifier +
                   m_definition->floorEffectModifier);
}

std::shared_ptr<JobElement> Task::GetOwner() const { return m_schema; }

// ---- sub-tasks

void Task::CreateSubTasks(int32_t choiceSet) {
    // The total starts over, but the new groups are appended to those already in the list.
    m_workTotal = 0;
    const auto self = SharedAs<Task>();
    for (const auto& tile : m_tiles) {
        Group group;
        for (const MetaSubTask& definition : m_definition->subTasks) {
            auto subTask = std::make_shared<SubTask>(definition, self, tile);
            // Set after construction, since the constructor starts each sub-task without a choice
            // set.
            subTask->SetChoiceSet(choiceSet);
            m_workTotal += subTask->GetWorkAmount();
            group.subTasks.push_back(subTask);
        }
        m_groups.push_back(std::move(group));
    }
    ComputeReferenceCell();
}

// The middle of the cells where the sub-tasks' first places lie; the first
// tile's origin when no sub-task has a place.
void Task::ComputeReferenceCell() {
    // Only the first place of each sub-task counts, and the result is the middle of their bounding
    // box in whole cells: x from 3 to 6 gives 4. With neither places nor tiles the reference cell
    // keeps its value.
    bool found = false;
    int16_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    for (const Group& group : m_groups)
        for (const auto& subTask : group.subTasks) {
            if (subTask->GetPlaces().empty()) continue;
            const BlockVector& place = subTask->GetPlaces().front();
            if (!found) {
                x0 = x1 = place.x;
                z0 = z1 = place.z;
                found = true;
            }
            x0 = std::min(x0, place.x), x1 = std::max(x1, place.x);
            z0 = std::min(z0, place.z), z1 = std::max(z1, place.z);
        }
    if (found)
        m_referenceCell = GridPoint(int16_t((x0 + x1) / 2), int16_t((z0 + z1) / 2));
    else if (!m_tiles.empty())
        m_referenceCell = m_tiles.front()->GetOrigin();
}

// Sends one request per material, summed over the waiting sub-tasks. Passing false leaves out the
// materials required on the place, so only the inputs are requested.
void Task::RequestMaterials() {
    Job::Quantities quantities;
    Job::Cells cells;
    CollectMaterials(quantities, false, cells);
    const auto self = SharedAs<Task>();
    for (const auto& [material, quantity] : quantities) {
        MaterialMessage request(MSG_MATERIAL_REQUEST, material, quantity);
        request.priority = TaskRequestKind;
        request.task = self;
        Tarnwick::Messenger::GetInstance().Post(request);
    }
}

void Task::OnStart() {
    if (!m_definition->startTalusProgress.empty())
        RuleContext::Building().StartClearing(m_definition->startTalusProgress, *this);
}

void Task::OnFinish() {
    if (!m_definition->endTalusProgress.empty())
        RuleContext::Building().StartClearing(m_definition->endTalusProgress, *this);
    // Vehicles below the ground are sent out of the pit once the site has vehicles.
}

// Offers at most one sub-task per tile in each call and tells whether any was taken. A refused one
// stays at the front of its group for the next call.
bool Task::HandOutSubTasks() {
    const auto self = SharedAs<Task>();
    Start();
    bool taken = false;
    // The end is tested anew at each turn because the list can shrink during the loop.
    for (auto group = m_groups.begin(); group != m_groups.end();) {
        // Taking its sub-task may remove the group.
        const auto next = std::next(group);
        if (!group->busy && !group->subTasks.empty()) {
            const std::shared_ptr<SubTask> first = group->subTasks.front();
            if (first->OfferToWorkforce()) taken = true;
        }
        group = next;
    }
    return taken;
}

// Called by the sub-task once its offer was accepted. One that is not waiting in any group changes
// nothing.
void Task::TakeSubTask(const std::shared_ptr<SubTask>& subTask) {
    auto group = FindSubTaskGroup(*subTask);
    if (group == m_groups.end()) return;
    group->subTasks.remove(subTask);
    group->started = group->busy = true;
    // A group is dropped with its last waiting sub-task, so a tile whose last sub-task is out has
    // no group; ReturnSubTask() allows for that.
    if (group->subTasks.empty()) m_groups.erase(group);
    m_handedOut.push_back(subTask);
}

// The sub-task goes back to the front, ahead of the later steps of its tile, so their order is
// kept. If its group was dropped, a new one that is not busy is made at the head of the list.
void Task::ReturnSubTask(const std::shared_ptr<SubTask>& subTask) {
    if (Group* group = TakeGroupOfTile(*subTask->GetTile()))
        group->subTasks.push_front(subTask);
    else
        m_groups.push_front(Group{false, false, {subTask}});
    auto handedOut = std::find(m_handedOut.begin(), m_handedOut.end(), subTask);
    if (handedOut != m_handedOut.end()) m_handedOut.erase(handedOut);
}

// The task can leave its schema in this call, so `self` keeps it alive to the end. The check for
// completeness also runs for a sub-task that was not handed out, as happens when work is forced.
void Task::RemoveFinishedSubTask(const std::shared_ptr<SubTask>& subTask) {
    const auto self = SharedAs<Task>();
    auto handedOut = std::find(m_handedOut.begin(), m_handedOut.end(), subTask);
    if (handedOut != m_handedOut.end()) {
        // The next waiting sub-task of the tile is offered at the next hand-out.
        TakeGroupOfTile(*subTask->GetTile());
        m_handedOut.erase(handedOut);
    }
    if (IsComplete()) m_schema->OnTaskDone(self);
}

// Each sub-task leaves its group before it is completed, so that the
// completion of the last one finds the task empty.
void Task::ForceComplete(bool all, int32_t mode) {
    // Finishes the waiting sub-tasks in order, or just the first one when `all` is false. Busy
    // marks are ignored and handed-out sub-tasks are not touched. `self` keeps the task alive
    // while completions set off further calls.
    const auto self = SharedAs<Task>();
    while (!m_groups.empty()) {
        if (m_groups.front().subTasks.empty()) {
            m_groups.pop_front();
            continue;
        }
        const std::shared_ptr<SubTask> subTask = m_groups.front().subTasks.front();
        m_groups.front().subTasks.pop_front();
        if (m_groups.front().subTasks.empty()) m_groups.pop_front();
        for (int32_t material = 0; material < SubTask::MaterialCount; ++material) {
            const int32_t missing = subTask->GetMissingQuantity(material);
            // Skips materials that are not required as well as those fully provided, for which the
            // difference is 0 or less.
            if (missing <= 0) continue;
            // The null provider says that no actor stands behind this delivery, so consuming it
            // sends none back to work.
            subTask->AddProvidedQuantity(material, missing, nullptr);
            subTask->ConsumeMaterial(material, missing);
        }
        // A sub-task without performer reports itself done from ConsumeMaterial() when its last
        // required material is used, so it is not completed here a second time.
        if (subTask->GetMetaSubTask().HasPerformer()) subTask->Complete(mode);
        if (!all) return;
    }
}

// Covers the waiting sub-tasks only; those handed out are left out of the sums.
void Task::CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const {
    for (const Group& group : m_groups)
        for (const auto& subTask : group.subTasks) subTask->CollectMaterials(quantities, withRequired, cells);
}

void Task::DropSubTasks() {
    // The lists are swapped into locals, so the members are already empty when the sub-tasks are
    // destroyed and release their hold on this task.
    Groups groups;
    groups.swap(m_groups);
    SubTasks handedOut;
    handedOut.swap(m_handedOut);
}

// ---- positions

uint32_t Task::GetSubTaskIndex(const SubTask& subTask) const { return PositionOf(&subTask); }

// Handed-out sub-tasks come first, then each group followed by one spare position. With one handed
// out and two groups of two, the sub-tasks have 0, 1, 2, 4 and 5, the spares are 3 and 6, and an
// unknown element gets 7.
uint32_t Task::PositionOf(const JobElement* element) const {
    uint32_t position = 0;
    for (const auto& s : m_handedOut) {
        if (s.get() == element) return position;
        ++position;
    }
    for (const Group& group : m_groups) {
        for (const auto& s : group.subTasks) {
            if (s.get() == element) return position;
            ++position;
        }
        ++position; // the group's spare position
    }
    return position;
}

// Must count exactly as PositionOf() does. A spare position gives null, while one past the end
// falls back to the first handed-out sub-task, if there is one.
std::shared_ptr<SubTask> Task::GetSubTaskAt(uint32_t position) const {
    uint32_t at = 0;
    for (const auto& s : m_handedOut)
        if (at++ == position) return s;
    for (const Group& group : m_groups) {
        for (const auto& s : group.subTasks)
            if (at++ == position) return s;
        if (at++ == position) return nullptr;
    }
    return m_handedOut.empty() ? nullptr : m_handedOut.front();
}

// Tiles are compared by value and the first match wins. An unknown tile gives 0, the same as the
// first tile.
uint32_t Task::GetTileIndex(const Tile& tile) const {
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (AreTilesEqual(*m_tiles[i], tile)) return uint32_t(i);
    return 0;
}

// Compares addresses, so only an element of this task's own definition list is found, not a copy.
// The size returned otherwise is an index that loading refuses.
uint32_t Task::GetMetaSubTaskIndex(const MetaSubTask& definition) const {
    for (size_t i = 0; i < m_definition->subTasks.size(); ++i)
        if (&m_definition->subTasks[i] == &definition) return uint32_t(i);
    return uint32_t(m_definition->subTasks.size());
}

Task::Groups::iterator Task::FindSubTaskGroup(const SubTask& subTask) {
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group)
        for (const auto& s : group->subTasks)
            if (s.get() == &subTask) return group;
    return m_groups.end();
}

// Finds the waiting group of the tile and clears its busy mark on the way. The tile is read from
// the group's first sub-task, so empty groups are passed over.
Task::Group* Task::TakeGroupOfTile(const Tile& tile) {
    for (Group& group : m_groups)
        if (!group.subTasks.empty() && AreTilesEqual(*group.subTasks.front()->GetTile(), tile)) {
            group.busy = false;
            return &group;
        }
    return nullptr;
}

// Compares content instead of identity: two Tile objects with the same box, present cells and id
// count as one tile.
bool Task::AreTilesEqual(const Tile& a, const Tile& b) {
    return a.GetWidth() == b.GetWidth() && a.GetDepth() == b.GetDepth() && a.GetOrigin() == b.GetOrigin() &&
           a.GetPresenceWords() == b.GetPresenceWords() && a.GetId() == b.GetId();
}

uint32_t Task::GetChildIndex(const JobElement& child) const { return PositionOf(&child); }

std::shared_ptr<JobElement> Task::GetChildAt(uint32_t position) const { return GetSubTaskAt(position); }

// ---- save

void Task::Serialize(Tarnwick::Serializer& s) {
    JobElement::Serialize(s);
    s.Mark("Task");
    s.ReadWrite16(m_floor);
    SerializeWorkAmount(s, m_workTotal);
    s.ReadWrite16(m_tilingCounters[0]);
    s.ReadWrite16(m_tilingCounters[1]);
    s.ReadWrite16(m_referenceCell.x);
    s.ReadWrite16(m_referenceCell.z);

    s.Mark("Tile");
    s.Mark("ListCollection");
    uint32_t count = static_cast<uint32_t>(m_tiles.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& tile : m_tiles) SerializeTile(*tile, s);
    } else {
        s.RequireCount(count, 13, "tiles");
        m_tiles.clear();
        for (uint32_t i = 0; i < count; ++i) m_tiles.push_back(LoadTile(s));
    }
    s.Mark("EndListCollection");
    s.Mark("EndTile");

    s.Mark("SubTasks");
    // The number of tiles is stored here once more. On reading it is only consumed; the groups are
    // counted by the next value.
    uint32_t tiles = static_cast<uint32_t>(m_tiles.size());
    s.SerializeInt(tiles);
    uint32_t groups = static_cast<uint32_t>(m_groups.size());
    s.SerializeInt(groups);
    if (s.IsReading()) {
        s.RequireCount(groups, 6, "sub-task groups");
        m_groups.clear();
        for (uint32_t i = 0; i < groups; ++i) {
            m_groups.emplace_back();
            s.SerializeByte(m_groups.back().started);
            s.SerializeByte(m_groups.back().busy);
            SerializeSubTasks(s, m_groups.back().subTasks);
        }
    } else {
        for (Group& group : m_groups) {
            s.SerializeByte(group.started);
            s.SerializeByte(group.busy);
            SerializeSubTasks(s, group.subTasks);
        }
    }
    s.Mark("EndSubTasks");
    s.Mark("PendingSubTasks");
    SerializeSubTasks(s, m_handedOut);
    s.Mark("EndPendingSubTasks");
    m_zone.Serialize(s);
    s.Mark("EndTask");
}

// The count, then per sub-task the positions of its definition and its tile
// and its own data. Read back, each is made from its definition on its tile.
void Task::SerializeSubTasks(Tarnwick::Serializer& s, SubTasks& subTasks) {
    uint32_t count = static_cast<uint32_t>(subTasks.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& subTask : subTasks) {
            uint32_t definition = GetMetaSubTaskIndex(subTask->GetMetaSubTask());
            uint32_t tile = GetTileIndex(*subTask->GetTile());
            s.SerializeInt(definition);
            s.SerializeInt(tile);
            subTask->Serialize(s);
        }
        return;
    }
    s.RequireCount(count, 8, "sub-tasks");
    subTasks.clear();
    const auto self = SharedAs<Task>();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t definition = 0, tile = 0;
        s.SerializeInt(definition);
        s.SerializeInt(tile);
        // Both positions are checked before they are used as indexes, since they come from the
        // save.
        if (definition >= m_definition->subTasks.size())
            s.Refuse("The sub-task definition " + std::to_string(definition) + " of the task " + m_definition->name +
                     ", which has " + std::to_string(m_definition->subTasks.size()) + ",");
        if (tile >= m_tiles.size())
            s.Refuse("The tile " + std::to_string(tile) + " of a task of " + std::to_string(m_tiles.size()) + " tiles");
        // The constructor computes places, quantities and work amount from the definition, then
        // Serialize() replaces them with the saved values. The places must already exist at that
        // point, because their count is compared with the save.
        auto subTask = std::make_shared<SubTask>(m_definition->subTasks[definition], self, m_tiles[tile]);
        subTask->Serialize(s);
        subTasks.push_back(subTask);
    }
}

} // namespace Build
