/*
 * Carries one job from its rule to its last schema. CreateSchemas turns the rule's definitions
 * into schemas with tasks, Dispatch hands out the first that can start, and OnSchemaDone takes a
 * finished one off the list and posts a request for another dispatch, so the work advances through
 * messages. The list of schemas is the shared state: material collection, forced completion, child
 * lookup and saving all walk it. Sectors come in three lists, merged into a union without
 * repeating a sector from an earlier list, and each list has its own rectangles.
 */
#include "Construction/Jobs/Job.h"
#include <algorithm>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Sectors/Sector.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Messenger.h"

namespace Build {

namespace {

// The excavation's border, in cells, by digging kind: talus, foundation, vertical, vertical foundation.
constexpr int16_t BorderWidths[4] = {2, 0, 1, 1};
// Index into BorderWidths, where it selects a border of 2 cells.
constexpr int16_t TalusKind = 0;
constexpr int32_t TutorialTalusDoneText = 2290;

// Sector references in the save stream's pointer collection.
void SerializeSectors(GameSerializer& s, Job::Sectors& sectors) {
    s.Mark("SerializePtrCollection_Begin");
    uint32_t count = static_cast<uint32_t>(sectors.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& sector : sectors) s.SerializeSectorRef(sector);
    } else {
        // The count is checked before the loop relies on it.
        s.RequireCount(count, 4, "job sectors");
        sectors.clear();
        for (uint32_t i = 0; i < count; ++i) {
            sectors.emplace_back();
            s.SerializeSectorRef(sectors.back());
        }
    }
    s.Mark("SerializePtrCollection_End");
}

void SerializeRectangles(Tarnwick::Serializer& s, Job::Rectangles& rectangles) {
    s.Mark("ListCollection");
    uint32_t count = static_cast<uint32_t>(rectangles.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 8, "job rectangles");
        rectangles.assign(count, Rectangle());
    }
    for (Rectangle& r : rectangles) {
        s.ReadWrite16(r.x0);
        s.ReadWrite16(r.z0);
        s.ReadWrite16(r.x1);
        s.ReadWrite16(r.z1);
    }
    s.Mark("EndListCollection");
}

bool IsTalusFoundation(const Architect& architect) {
    const ChoiceSet& foundation = architect.GetChoiceSet(NameRegistry::FoundationSet);
    if (!foundation.HasOption(NameRegistry::TypeOption)) return false;
    const Option& type = foundation.GetOption(NameRegistry::TypeOption);
    // A type option without values has no current one to ask for, so the count is tested first.
    return type.GetValueCount() && type.GetCurrentValue().GetId() == NameRegistry::TalusValue;
}

} // namespace

Job::Job(const MetaJob& rule, int16_t floor, const Rectangles& zone, int32_t direction)
    : m_choiceSet(NameRegistry::NoChoiceSet), m_topFloor(floor), m_direction(direction), m_rule(&rule), m_ra(zone),
      m_rb(zone), m_rc(zone) {
    RefreshExcavationDepth();
    EstimateTalus();
}

Job::Job(const MetaJob& rule, const Sectors& a, const Sectors& b, const Sectors& c, int16_t floor)
    : m_choiceSet(NameRegistry::NoChoiceSet), m_topFloor(floor), m_direction(UnspecifiedDirection), m_rule(&rule),
      m_a(a), m_b(b), m_c(c) {
    BuildZoneRectangles(m_a, m_ra);
    BuildZoneRectangles(m_b, m_rb);
    BuildZoneRectangles(m_c, m_rc);
    RefreshExcavationDepth();
    // The union needs all three sector lists, whose order decides which sector GetFirstSectorKey
    // uses.
    RebuildSectorUnion();
    RefreshExcavationDepth();
}

Job::Job(const MetaJob& rule, int16_t floor, const Sectors& sectors, int32_t direction)
    : m_choiceSet(NameRegistry::NoChoiceSet), m_topFloor(floor), m_direction(direction), m_rule(&rule), m_a(sectors),
      m_union(sectors) {
    // Only the first sector list is filled; the other two stay empty, but their rectangles are
    // copies of the first's, so all three zones cover the same cells.
    BuildZoneRectangles(m_a, m_ra);
    m_rb = m_ra;
    m_rc = m_ra;
    RefreshExcavationDepth();
}

Job::Job(const MetaJob& rule)
    : m_choiceSet(NameRegistry::NoChoiceSet), m_topFloor(0), m_direction(UnspecifiedDirection), m_rule(&rule) {
    RefreshExcavationDepth();
}

// Works out the ballast a talus foundation needs by building a throwaway job, collecting its
// materials and dropping it. A foundation of another type still stores a quantity, zero, which
// replaces what an earlier job left in the building manager. Rules that are not foundations leave
// that quantity alone.
void Job::EstimateTalus() {
    if (!m_rule->isFoundation) return;
    int32_t sum = 0;
    Architect& architect = RuleContext::TheArchitect();
    if (IsTalusFoundation(architect)) {
        const ExcavationArea& excavation = *RuleContext::Building().GetExcavationArea();
        RectZone zone(m_ra);
        zone.Normalize();
        // At an excavation depth of 3 the zone is inflated by -(2 + 3) = -5 cells.
        zone.Inflate(int16_t(-(BorderWidths[TalusKind] + excavation.GetDepth())));
        // A zone job of the ballast rule, made without an estimate of its own.
        const MetaJob& ballast = architect.GetBallastRule();
        // Owned by a shared pointer because CreateSchemas asks the job for a shared pointer to
        // itself. The constructor used here does not call EstimateTalus, so the estimate cannot
        // start another.
        auto estimate = std::make_shared<Job>(ballast);
        estimate->m_topFloor = m_topFloor;
        estimate->m_direction = m_direction;
        estimate->m_ra = estimate->m_rb = estimate->m_rc = zone.GetRectangles();
        estimate->RefreshExcavationDepth();
        estimate->CreateSchemas(architect);
        Quantities quantities;
        Cells cells;
        estimate->CollectMaterials(quantities, false, cells);
        estimate->DropSchemas();
        if (Logistics* logistics = LogisticsServices::Get().logistics) {
            if (!logistics->IsLoaded()) logistics->GetMaterials(); // the catalogue is read on first use
            for (const auto& [material, quantity] : quantities)
                if (logistics->GetHandlingCategory(material) == 0) sum += quantity;
        }
    }
    RuleContext::Building().SetTalusQuantity(sum);
}

// Locks the choice set named after the rule, if there is one, and passes its id to the tasks;
// otherwise they get NoChoiceSet. Schemas are appended to the list, so a second call would add
// them again.
void Job::CreateSchemas(Architect& architect) {
    int32_t set = NameRegistry::NoChoiceSet;
    if (architect.HasChoiceSet(m_rule->name)) {
        ChoiceSet& own = architect.GetChoiceSetByName(m_rule->name);
        own.Lock();
        set = own.GetId();
    }
    const auto self = SharedAs<Job>();
    for (const MetaSchema& definition : m_rule->schemas) {
        auto schema = std::make_shared<Schema>(definition, self);
        schema->CreateTasks(architect, set, m_choiceSet);
        // A definition that yields no tasks leaves no schema, so a schema's place in the list can
        // differ from its place in the rule. If the second of three definitions is skipped, the
        // third is at position 1 in the job but keeps index 2 in the rule.
        if (schema->GetTasks().empty()) continue;
        m_schemas.push_back(schema);
    }
}

void Job::DropSchemas() {
    Schemas schemas;
    // The list is emptied before any task is dropped, so whatever looks at the job meanwhile finds
    // no schemas.
    schemas.swap(m_schemas);
    for (const auto& schema : schemas) schema->DropTasks();
}

// Hands out at most one schema per call, the first that can start, and returns what its HandOut
// says without trying the next. The job pointer and the copied list keep the job and its schemas
// alive during the walk, even if OnSchemaDone removes one from m_schemas.
bool Job::Dispatch(const Jobs& jobs) {
    const auto self = SharedAs<Job>();
    const Schemas schemas = m_schemas;
    for (const auto& schema : schemas) {
        if (!schema->CanStart(jobs, nullptr)) continue;
        Start();
        return schema->HandOut();
    }
    return false;
}

bool Job::CanProgress(const Jobs& jobs) {
    if (!RuleContext::Building().CanProgress(*this)) return false;
    // A foundation job in the list holds back every job that is not one, whatever its own schemas
    // would allow.
    if (!m_rule->isFoundation)
        for (const auto& job : jobs)
            if (job && job->GetMetaJob().isFoundation) return false;
    for (const auto& schema : m_schemas)
        if (schema->CanStart(jobs, nullptr)) return true;
    return false;
}

// Either skip may be null, which then excludes nothing.
bool Job::HasSchemaNamedIn(const Schema* skip, const std::vector<int32_t>& nameIds, const Schema* otherSkip) const {
    for (const auto& schema : m_schemas) {
        if (schema.get() == skip || schema.get() == otherSkip) continue;
        if (std::find(nameIds.begin(), nameIds.end(), schema->GetMetaSchema().nameId) != nameIds.end()) return true;
    }
    return false;
}

void Job::RegisterMaterialNeeds(const Schema& crossing) {
    const TaskMaster* master = RuleContext::TheTaskMaster();
    if (!master || master->GetJobs().empty()) return;
    const Jobs& jobs = master->GetJobs();
    // Once per job of the task master, as the rules say; a schema registered
    // in one pass is skipped in the next, so one pass does it all.
    const Schemas schemas = m_schemas;
    for (const auto& schema : schemas) {
        if (schema->AreTasksStarted() || schema->AreNeedsRegistered()) continue;
        if (!schema->CanStart(jobs, &crossing)) continue;
        Quantities quantities;
        Cells cells;
        // Cells collected with the materials are used up one per material. With three materials
        // and two cells, the first two take the cells and the third falls back on the first task's
        // reference cell at its effect floor.
        schema->CollectMaterials(quantities, true, cells);
        for (const auto& [material, quantity] : quantities) {
            GridPosition cell;
            if (!cells.empty()) {
                cell = cells.front();
                cells.pop_front();
            } else if (!schema->GetTasks().empty()) {
                const Task& first = *schema->GetTasks().front();
                cell = GridPosition(first.GetReferenceCell().x, first.GetEffectFloor(), first.GetReferenceCell().z);
            }
            const MaterialNeed need(ISiteScene::Get().GetBlockCentre(cell), NeedStates::FutureNeed, material, quantity);
            schema->AddNeed(cell.floor, need);
        }
        // Marked even when no material was collected, so the schema is not examined again on a
        // later call.
        schema->SetNeedsRegistered();
    }
}

void Job::OnSchemaDone(const std::shared_ptr<Schema>& schema) {
    auto found = std::find(m_schemas.begin(), m_schemas.end(), schema);
    // A schema that already left is not finished again.
    if (found == m_schemas.end()) return;
    // Keeps the job alive to the end of this method, whatever the finishing schema lets go of.
    const auto self = SharedAs<Job>();
    if (schema->IsStarted()) schema->OnFinish();
    // Removed before the architect records it and before the dispatch request goes out, so a new
    // pass does not meet the finished schema.
    m_schemas.erase(found);
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    const std::string& name = schema->GetMetaSchema().name;
    // Both schema names post the same text number.
    if (project && project->GetKind() == 1 && (name == "sc_prepare_talus" || name == "sc_prepare_vertical")) {
        BlockMessage done(MSG_TUTORIAL_TEXT_DONE, int16_t(TutorialTalusDoneText), 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(done);
    }
    RuleContext::TheArchitect().RecordSchemaDone(*schema);
    // The job's next schema, or the jobs that waited for this one (the sector
    // jobs wait for the foundation's), may start now; nothing else may ask for
    // a pass: the task master dispatches every floor again.
    BlockMessage dispatch(MSG_DISPATCH_REQUEST, 0, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(dispatch);
}

void Job::CollectMaterials(Quantities& quantities, bool withRequired, Cells& cells) const {
    for (const auto& schema : m_schemas) schema->CollectMaterials(quantities, withRequired, cells);
}

void Job::ForceComplete(int32_t mode) {
    const auto self = SharedAs<Job>();
    // Walks a copy because completing a schema may take it out of m_schemas through OnSchemaDone.
    const Schemas schemas = m_schemas;
    for (const auto& schema : schemas) schema->ForceComplete(mode);
}

void Job::AddQualitySample(float quality) {
    // Going through the union gives one sample to a sector that stands in more than one of the
    // three lists.
    for (const auto& sector : m_union)
        if (sector) sector->AddQualitySample(quality);
}

uint32_t Job::GetFirstSectorKey() const {
    if (m_union.empty() || !m_union.front()) return NoSectorKey;
    return RuleContext::Building().GetSectorKey(*m_union.front());
}

int16_t Job::ComputeExcavationDepth() const {
    // Jobs of other rules have no depth and do not ask for the excavation area.
    if (!m_rule->isFoundation && !m_rule->isBallast) return 0;
    return RuleContext::Building().GetExcavationArea()->GetDepth();
}

// Keeps the first list as it is, then adds what is new from the second and third. Lists of (S, T),
// (T, U) and (S) give S, T, U.
void Job::RebuildSectorUnion() {
    m_union = m_a;
    for (const Sectors* list : {&m_b, &m_c})
        for (const auto& sector : *list)
            if (std::find(m_union.begin(), m_union.end(), sector) == m_union.end()) m_union.push_back(sector);
}

void Job::BuildZoneRectangles(const Sectors& sectors, Rectangles& out) {
    for (const auto& sector : sectors) {
        if (!sector || !sector->GetZone()) continue;
        // Normalizes a copy, so the sector's own zone stays as it was. Rectangles are added to
        // what the output already holds, and those of different sectors are not merged.
        RectZone zone(*sector->GetZone());
        zone.Normalize();
        out.insert(out.end(), zone.GetRectangles().begin(), zone.GetRectangles().end());
    }
}

// Compares addresses, so the definition must be the rule's own object and not an equal copy. One
// that is not found gives the number of definitions, an index that reading refuses.
uint32_t Job::GetMetaSchemaIndex(const MetaSchema& definition) const {
    for (size_t i = 0; i < m_rule->schemas.size(); ++i)
        if (&m_rule->schemas[i] == &definition) return uint32_t(i);
    return uint32_t(m_rule->schemas.size());
}

// The position in the current list, which shifts down when an earlier schema finishes; a child
// that is not found gives the list's size.
uint32_t Job::GetChildIndex(const JobElement& child) const {
    for (size_t i = 0; i < m_schemas.size(); ++i)
        if (m_schemas[i].get() == &child) return uint32_t(i);
    return uint32_t(m_schemas.size());
}

std::shared_ptr<JobElement> Job::GetChildAt(uint32_t position) const {
    if (position < m_schemas.size()) return m_schemas[position];
    return JobElement::GetChildAt(position);
}

void Job::Serialize(Tarnwick::Serializer& serializer) {
    GameSerializer& s = GameSerializer::Of(serializer);
    JobElement::Serialize(s);
    s.Mark("Job");
    s.ReadWrite16(m_topFloor);
    int16_t span = m_floorSpan; // the span is the excavation's, never the save's
    // Reading puts the saved value in the local alone, which keeps the stream in step without
    // changing the job.
    s.ReadWrite16(span);
    s.SerializeInt(m_direction);
    SerializeSectors(s, m_a);
    SerializeSectors(s, m_b);
    SerializeSectors(s, m_c);
    if (s.IsReading()) RefreshExcavationDepth();
    SerializeRectangles(s, m_ra);
    SerializeRectangles(s, m_rb);
    SerializeRectangles(s, m_rc);

    s.Mark("Schemas");
    uint32_t count = static_cast<uint32_t>(m_schemas.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& schema : m_schemas) {
            // Saves the place in the rule, not in the list, since finished and empty schemas leave
            // gaps that a list position would hide.
            uint32_t index = GetMetaSchemaIndex(schema->GetMetaSchema());
            s.SerializeInt(index);
            schema->Serialize(s);
        }
    } else {
        s.RequireCount(count, 5, "schemas");
        m_schemas.clear();
        const auto self = SharedAs<Job>();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t index = 0;
            s.SerializeInt(index);
            // Tested before the index picks a definition from the rule's list.
            if (index >= m_rule->schemas.size())
                serializer.Refuse("The schema definition " + std::to_string(index) + " of the rule " + m_rule->name +
                                  ", which has " + std::to_string(m_rule->schemas.size()) + ",");
            auto schema = std::make_shared<Schema>(m_rule->schemas[index], self);
            try {
                schema->Serialize(s);
            } catch (...) {
                // The schema is not in the job's list yet, so DropSchemas would not reach its
                // tasks; they are dropped here before the error goes on.
                schema->DropTasks();
                throw;
            }
            m_schemas.push_back(schema);
        }
    }
    s.Mark("EndTasks");
    if (s.IsReading()) {
        // The sectors are read as references, resolved once the whole save is
        // read; the excavation may come later in it too.
        const std::weak_ptr<Job> job = SharedAs<Job>();
        // The callback holds the job weakly, so it does not prolong the job's life and does
        // nothing if the job is gone by then.
        s.ConnectPostLoad([job](Tarnwick::Serializer&) {
            if (const auto loaded = job.lock()) {
                loaded->RebuildSectorUnion();
                loaded->RefreshExcavationDepth();
            }
        });
    }
    s.Mark("EndJob");
}

} // namespace Build
