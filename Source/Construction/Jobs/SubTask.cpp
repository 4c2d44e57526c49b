/*
 * Turns a sub-task definition and a tile into one unit of work and carries it from creation to
 * completion. The constructor works out places, material quantities and work amount through
 * Init(); the owning task then offers it with OfferToWorkforce(), and Release() puts it back to
 * wait. Three maps keyed by material track what is still required, what was provided and who
 * provides it. Complete() reports the work to the schema and applies the definition's effects. A
 * loaded sub-task is constructed the same way first, then Serialize() lays the saved state over
 * the computed one.
 */
#include "Construction/Jobs/SubTask.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/SavedWork.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/EffectContext.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "BaseActor.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Messenger.h"
#include "PathFinding/PathFinder.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Point = Tarnwick::Vector3D<float>;

// Writes or reads one material map as a count followed by pairs of material and quantity, in the
// map's ascending key order.
void SerializeQuantities(Tarnwick::Serializer& s, SubTask::Quantities& quantities) {
    s.Mark("MaterialQuantities");
    uint32_t count = static_cast<uint32_t>(quantities.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [material, quantity] : quantities) {
            // Map keys are const and SerializeInt() works on a variable it may change, so the key
            // goes through a copy.
            int32_t key = material;
            s.SerializeInt(key);
            s.SerializeInt(quantity);
        }
    } else {
        s.RequireCount(count, 8, "material quantities");
        // The constructor has already filled some of these maps; without the clear, computed
        // entries absent from the save would survive.
        quantities.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t material = 0, quantity = 0;
            s.SerializeInt(material);
            s.SerializeInt(quantity);
            quantities[material] = quantity;
        }
    }
    s.Mark("EndMaterialQuantities");
}

// The cells of the tile from its first present one to its last; a tile
// without any stands on its origin cell.
Rectangle PresenceOf(const Tile& tile) {
    if (tile.CountPresentCells() > 0) return tile.GetPresenceRectangle();
    const GridPoint origin = tile.GetOrigin();
    // The far corner is one past the cell, so an origin of (4, 7) gives the rectangle from (4, 7)
    // to (5, 8), with width and depth 1.
    return Rectangle(origin.x, origin.z, int16_t(origin.x + 1), int16_t(origin.z + 1));
}

// The frame places are resolved in. Its origin is the tile's own, while its box size comes from
// the present cells only, so the two differ in extent when the tile has empty borders. The tile's
// id serves as the side.
TileFrame FrameOf(const Tile& tile) {
    const Rectangle presence = PresenceOf(tile);
    TileFrame frame;
    frame.originX = tile.GetOrigin().x;
    frame.originZ = tile.GetOrigin().z;
    frame.boxWidth = presence.GetWidth();
    frame.boxDepth = presence.GetDepth();
    frame.side = tile.GetId();
    return frame;
}

// The y of a place is its floor.
GridPosition BlockOf(const BlockVector& place) { return GridPosition(place.x, place.y, place.z); }

} // namespace

// The task must already have its schema and job, since Init() reads the work floor from the task
// and the rule name from the job.
SubTask::SubTask(const MetaSubTask& definition, const std::shared_ptr<Task>& task, const std::shared_ptr<Tile>& tile)
    : m_choiceSet(NameRegistry::NoChoiceSet), m_task(task), m_definition(&definition), m_tile(tile) {
    Init();
}

// Sets the derived state again from scratch: places and quantities are cleared before they are
// filled, so a second call does not double them. What was provided, and by whom, is left alone.
void SubTask::Init() {
    const int16_t workFloor = m_task->GetWorkFloor();
    const TileFrame frame = FrameOf(*m_tile);
    m_places.clear();
    for (const MetaPlace& place : m_definition->places) m_places.push_back(place.Resolve(frame, workFloor, workFloor));
    m_lastGroup = m_lastTask = false;
    ComputeQuantities();
    // The work grows with the present cells: 12 cells of weight 3 give 36, and a tile without
    // present cells weighs nothing.
    m_workAmount = WholeWorkOf<int32_t>(float(m_tile->CountPresentCells()) * float(m_definition->weight));
    // The stairs cell is registered when the sub-task is made, not when its effects are applied,
    // and so again when it is made from a save.
    for (const MetaEffect& effect : m_definition->effects)
        if (effect.type == EffectScaffoldStairs || effect.type == EffectScaffoldStairsNoEntrance)
            RuleContext::Building().RegisterStairsCell(m_tile->GetOrigin());
}

// Fills the input, output and required maps from the definition's three tables. Each quantity is
// multiplied by the present cells and by the product of the material's key factors for the job's
// rule: 2 per cell on 4 cells with a factor of 1.5 gives 12. A material without key factors keeps
// the factor 1.
void SubTask::ComputeQuantities() {
    const int32_t cells = m_tile->CountPresentCells();
    const std::string& rule = m_task->GetSchema()->GetJob()->GetMetaJob().name;
    const std::pair<const MaterialTable*, Quantities*> tables[] = {{&m_definition->inputMaterials, &m_input},
                                                                   {&m_definition->outputMaterials, &m_output},
                                                                   {&m_definition->onPlaceMaterials, &m_required}};
    for (const auto& [table, quantities] : tables) {
        quantities->clear();
        for (const auto& [material, quantity] : table->quantities) {
            float factor = 1.0f;
            auto keyFactors = table->keyFactors.find(material);
            if (keyFactors != table->keyFactors.end())
                factor = RuleContext::TheArchitect().GetKeyFactorProduct(keyFactors->second, rule);
            // A new entry starts at 0, and the previous result is added before the conversion to
            // whole work, so repeated entries of a material would sum up.
            int32_t& result = (*quantities)[material];
            result = WholeWorkOf<int32_t>(float(quantity) * factor * float(cells) + float(result));
        }
    }
}

// ---- hand-out

bool SubTask::OfferToWorkforce() {
    // Offers the sub-task by a message whose state the receiver changes in place: it goes out as
    // Offered, and only Taken on return moves the sub-task from the waiting groups to the
    // handed-out ones.
    const auto self = SharedAs<SubTask>();
    const std::shared_ptr<Task> task = m_task;
    // Both flags must be set before the offer, while this sub-task's group is still in the list;
    // taking its last sub-task removes the group. They are refreshed at each offer, and Complete()
    // relies on m_lastGroup.
    m_lastGroup = task->GetGroups().size() == 1;
    m_lastTask = m_lastGroup && task->GetSchema()->GetTasks().size() == 1;
    TaskMessage offer(MSG_TASK_STATE_CHANGED, self);
    offer.first = Offered;
    Tarnwick::PostMessage(offer);
    if (offer.first != Taken) return false;
    task->TakeSubTask(self);
    return offer.first == Taken;
}

// Undoes a hand-out: the deliveries are cancelled, the task gets the sub-task back at the front of
// its tile's group, and the record of provided material is emptied. m_required stays as it is, so
// material already used up is not asked for again.
void SubTask::Release() {
    const auto self = SharedAs<SubTask>();
    if (Logistics* logistics = LogisticsServices::Get().logistics) {
        // The nodes are gathered first and cancelled in a second loop, so that cancelling cannot
        // disturb the walk over the logistics' own list.
        std::vector<const HandlingNode*> nodes;
        for (const HandlingNode* node : logistics->GetHandlingNodes())
            if (node->GetNodeKind() == HandlingNode::KindSubTask)
                if (auto* own = dynamic_cast<const ISubTaskNode*>(node); own && own->GetSubTask() == this)
                    nodes.push_back(node);
        for (const HandlingNode* node : nodes) logistics->CancelTransactionsOfNode(node);
    }
    // What its worker asked for goes with him: taken again, the sub-task asks anew.
    if (TaskMaster* master = RuleContext::TheTaskMaster()) master->RemoveHandlingsOfSubTask(*this);
    m_task->ReturnSubTask(self);
    m_provided.clear();
    m_providers.clear();
}

// ---- materials

int32_t SubTask::GetProvidedQuantity(int32_t material) const {
    auto found = m_provided.find(material);
    return found == m_provided.end() ? 0 : found->second;
}

// What is still to be brought. The result is negative when more was provided than is required, or
// when the material is not required at all; callers test for a value above 0.
int32_t SubTask::GetMissingQuantity(int32_t material) const {
    auto required = m_required.find(material);
    return (required == m_required.end() ? 0 : required->second) - GetProvidedQuantity(material);
}

// Records who will bring the material before any of it arrives. A null provider stands for an
// order placed with logistics, which is what IsOrderedFromLogistics() looks for.
void SubTask::SetMaterialOrigin(int32_t material, Tarnwick::BaseActor* provider) { m_providers[material] = provider; }

// Quantities add up, but only the latest provider is kept for a material.
void SubTask::AddProvidedQuantity(int32_t material, int32_t quantity, Tarnwick::BaseActor* provider) {
    m_provided[material] += quantity;
    m_providers[material] = provider;
}

// Lowers the required quantity, and drops the material from all three maps once nothing is left.
// With 10 required, using 4 leaves 6 and returns early; using 6 more, or anything above that, ends
// the need.
void SubTask::ConsumeMaterial(int32_t material, int32_t quantity) {
    auto required = m_required.find(material);
    const int32_t left = (required == m_required.end() ? 0 : required->second) - quantity;
    if (required != m_required.end() && left >= 1) {
        required->second = left;
        return;
    }
    // The worker who waits for it (guiding the crane that brings it) goes on.
    if (auto provider = m_providers.find(material); provider != m_providers.end())
        if (auto* actor = dynamic_cast<IActorEx*>(provider->second)) actor->SetGuiding(false);
    // Kept in a variable because the iterator is no longer valid after the erase. It also keeps a
    // material that was never required from reporting the sub-task done.
    const bool wasRequired = required != m_required.end();
    if (wasRequired) m_required.erase(required);
    m_provided.erase(material);
    m_providers.erase(material);
    if (wasRequired && m_required.empty() && !m_definition->HasPerformer()) {
        TaskMessage done(MSG_TASK_STATE_CHANGED, SharedAs<SubTask>());
        done.first = Done;
        Tarnwick::PostMessage(done);
    }
}

// The provider entry alone is not enough: the material must still be required, so an actor
// registered for something else does not count as awaited.
bool SubTask::AwaitsMaterialFrom(const Tarnwick::BaseActor* provider) const {
    for (const auto& [material, actor] : m_providers)
        if (actor == provider && m_required.count(material)) return true;
    return false;
}

// False for a material without provider, for one ordered from logistics and for a provider that is
// no IActorEx, since the cast gives null in each case.
bool SubTask::IsProviderAtWork(int32_t material) const {
    auto found = m_providers.find(material);
    auto* actor = found == m_providers.end() ? nullptr : dynamic_cast<IActorEx*>(found->second);
    return actor && actor->IsGuidingCrane();
}

bool SubTask::IsOrderedFromLogistics(int32_t material) const {
    auto found = m_providers.find(material);
    return found != m_providers.end() && !found->second;
}

// Adds to the caller's sums instead of replacing them, so that a task can gather all its waiting
// sub-tasks in one map. Each input material adds one cell, the tile's first present one, so a cell
// can appear several times; the required materials add quantities but no cells.
void SubTask::CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const {
    const bool present = m_tile->CountPresentCells() > 0;
    for (const auto& [material, quantity] : m_input) {
        if (present) {
            const GridPoint cell = m_tile->GetFirstPresentCell();
            cells.push_back(GridPosition(cell.x, m_task->GetEffectFloor(), cell.z));
        }
        quantities[material] += quantity;
    }
    if (withRequired)
        for (const auto& [material, quantity] : m_required) quantities[material] += quantity;
}

// ---- places

int32_t SubTask::ChooseReachablePlace(const Tarnwick::Vector3D<float>&, Tarnwick::BaseActor*) const {
    // The actor's own test of a target comes with the workforce's actors;
    // a place is reachable when the path finder has a sector at it.
    const Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    // The order of the definition decides, not the distance: the first place with a sector wins. A
    // sub-task without places ends in the exception as well.
    for (size_t i = 0; i < m_places.size(); ++i)
        if (finder.HasSectorAt(ISiteScene::Get().GetBlockCentre(BlockOf(m_places[i])))) return int32_t(i);
    throw TARNWICK_ERROR(Tarnwick::PathFinding::PathFinder::PointNotReachable, "");
}

Tarnwick::Vector3D<float> SubTask::GetNearestPlacePosition(const Tarnwick::Vector3D<float>& point,
                                                           Tarnwick::BaseActor* actor) const {
    try {
        return GetPlacePosition(ChooseReachablePlace(point, actor));
    } catch (const Tarnwick::PathFinding::PathFinder::PointNotReachable&) {
        // With no reachable place the caller gets his own point back, so the exception does not
        // leave this method.
        return point;
    }
}

Tarnwick::Vector3D<float> SubTask::GetPlacePosition(int32_t index) const {
    const ISiteScene& scene = ISiteScene::Get();
    // The kind of the first place decides for the whole sub-task; for nearest ground the index is
    // not looked at.
    if (!m_definition->places.empty() && m_definition->places.front().positionKind == PlaceNearestGround) {
        const GridPosition centre(int16_t(m_tile->GetOrigin().x + m_tile->GetWidth() / 2), scene.GetGroundFloor(),
                                  int16_t(m_tile->GetOrigin().z + m_tile->GetDepth() / 2));
        // The ring grows until it holds the whole site.
        int32_t extent = 0;
        // The extent is the greatest distance from the centre to an edge of the site: a centre at
        // x 10 in a box from 0 to 30 gives at least 20. Without a site it stays 0 and the search
        // is skipped.
        if (const RectZone* site = scene.GetSiteZone()) {
            const Rectangle box = site->GetBoundingBox();
            extent = std::max({std::abs(centre.x - box.x0), std::abs(box.x1 - centre.x), std::abs(centre.z - box.z0),
                               std::abs(box.z1 - centre.z)});
        }
        static const int16_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // At each distance four blocks are tried, straight along x and z, with +x first. The first
        // flat one is returned, so a smaller distance wins over the order of directions.
        for (int32_t r = 1; r <= extent; ++r)
            for (const auto& step : steps) {
                const GridPosition block(int16_t(centre.x + r * step[0]), centre.floor,
                                         int16_t(centre.z + r * step[1]));
                if (scene.IsFlatGroundBlock(block)) return scene.GetBlockCentre(block);
            }
        return scene.GetBlockCentre(centre);
    }
    // An index out of range, a negative one included, makes at() throw.
    return scene.GetBlockCentre(BlockOf(m_places.at(size_t(index))));
}

Tarnwick::Vector3D<float> SubTask::GetTilePosition(const Tarnwick::Vector3D<float>& reference) const {
    const ISiteScene& scene = ISiteScene::Get();
    const Rectangle presence = PresenceOf(*m_tile);
    const int16_t floor = m_task->GetWorkFloor();
    const Point low = scene.GetBlockCentre(GridPosition(presence.x0, floor, presence.z0));
    const Point high = scene.GetBlockCentre(GridPosition(presence.x1, floor, presence.z1));
    const Point middle((std::min(low.x, high.x) + std::max(low.x, high.x)) * 0.5f,
                       (std::min(low.y, high.y) + std::max(low.y, high.y)) * 0.5f,
                       (std::min(low.z, high.z) + std::max(low.z, high.z)) * 0.5f);
    // The comparison is exact, so it matches only a reference at this very position. The step
    // below then gives a point that differs from the actor's own.
    if (middle.x != reference.x || middle.y != reference.y || middle.z != reference.z) return middle;
    const int32_t side = m_tile->GetId();
    if (side == SideFloor) return Point(reference.x, reference.y, reference.z - 1.0f);
    const GridPoint step = GetInwardStep(side);
    return Point(reference.x + float(step.x), reference.y, reference.z + float(step.z));
}

// Works on whole cells and on the effect floor, where GetTilePosition() uses the work floor. A
// presence from x 4 to 7 gives cell 5.
Tarnwick::Vector3D<float> SubTask::GetTileCentre() const {
    const Rectangle presence = PresenceOf(*m_tile);
    const GridPosition block(int16_t((presence.x0 + presence.x1) / 2), m_task->GetEffectFloor(),
                             int16_t((presence.z0 + presence.z1) / 2));
    return ISiteScene::Get().GetBlockCentre(block);
}

// ---- completion

void SubTask::Complete(int32_t mode) {
    // In live mode the work is counted before the effects change the building, and on the task's
    // icon floor. The finished message is deferred and holds the sub-task, which keeps it alive
    // until the message has been handled.
    const auto self = SharedAs<SubTask>();
    if (mode == LiveMode) {
        Tarnwick::Messenger::GetInstance().PostDeferred(std::make_shared<TaskMessage>(MSG_TASK_FINISHED, self));
        m_task->GetSchema()->AddWork(m_workAmount, m_task->GetIconFloor());
    }
    EffectContext context;
    context.subTask = self;
    context.tile = *m_tile;
    context.floor = m_task->GetEffectFloor();
    context.floorSpan = m_task->GetSchema()->GetJob()->GetFloorSpan();
    context.mode = mode;
    context.choiceSet = m_choiceSet;
    context.preview = mode != LiveMode;
    bool digs = false;
    for (const MetaEffect& effect : m_definition->effects) {
        effect.Apply(context);
        // Only the plain excavation counts here; the vertical one, which HasExcavationEffect()
        // also accepts, brings no stairs.
        digs = digs || effect.type == EffectExcavation;
    }
    // The last dig of a level: the pit's stairs down to it, its count of floors
    // from the job's floor, so that the workers walk down into the pit.
    if (digs && m_lastGroup && mode == LiveMode) {
        const MetaTask& definition = m_task->GetMetaTask();
        // The job's floor plus the tiling modifier, less the task's work floor. With job floor 0,
        // tiling modifier 0, work modifier -1 and task floor -1 this is 0 - (-2) = 2 floors.
        const int16_t floors = int16_t(m_task->GetSchema()->GetJob()->GetFloor() + definition.floorTilingModifier -
                                       (definition.floorWorkModifier + m_task->GetFloor()));
        if (const auto area = RuleContext::Building().GetExcavationArea())
            RuleContext::TheArchitect().BuildExcavationStairs(*area, floors);
    }
}

int32_t SubTask::GetExperienceGain() const { return m_tile->CountPresentCells() * m_definition->experienceGain; }

bool SubTask::HasExcavationEffect() const {
    return std::any_of(m_definition->effects.begin(), m_definition->effects.end(), [](const MetaEffect& effect) {
        return effect.type == EffectExcavation || effect.type == EffectVerticalExcavation;
    });
}

// The quantity of the definition times the key factors for the job's rule, worked out at each
// call. Unlike m_workAmount it does not depend on the tile's cells.
float SubTask::GetWorkQuantity() const {
    const std::string& rule = m_task->GetSchema()->GetJob()->GetMetaJob().name;
    return m_definition->workQuantity *
           RuleContext::TheArchitect().GetKeyFactorProduct(m_definition->workKeyFactors, rule);
}

// The factor is 1 at a security of 1. Below that it climbs steeply, to 10 at 0.5 and 19 at 0;
// above it falls slowly, to 0.8 at 1.2, and from 2 on it is no longer positive.
float SubTask::GetAccidentFactor(float security) {
    return security > 1.0f ? 2.0f - security : (2.0f - 2.0f * security) * 9.0f + 1.0f;
}

bool SubTask::RollAccident(float security) {
    // Set whatever the outcome, and saved with the sub-task. The method itself does not refuse a
    // second draw.
    m_accidentRolled = true;
    const float chance = GetAccidentFactor(security) * m_definition->accidentProbability;
    // The chance is compared as a percentage: a probability of 0.02 at security 0.5 gives 0.2, so
    // a draw below 20 is an accident. A chance of 0 or less never hits, and one of 1 or more
    // always does.
    return Toolbox::RandomFloat(0.0f, 99.0f) < chance * 100.0f;
}

std::shared_ptr<JobElement> SubTask::GetOwner() const { return m_task; }

// ---- save

void SubTask::SerializePlaces(Tarnwick::Serializer& s) {
    s.Mark("VectorCollection");
    uint32_t count = static_cast<uint32_t>(m_places.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 6, "places");
        // The places were made again from the definition: a save names as many.
        if (count != m_definition->places.size())
            s.Refuse("A sub-task of " + std::to_string(count) + " places, its definition " + m_definition->name +
                     " has " + std::to_string(m_definition->places.size()) + ",");
    }
    // The loop runs over the places already made by Init() and overwrites them; nothing is added,
    // which is why the count has to match.
    for (BlockVector& place : m_places) {
        s.ReadWrite16(place.x);
        s.ReadWrite16(place.y);
        s.ReadWrite16(place.z);
    }
    s.Mark("EndVectorCollection");
}

// The order of the fields is the save format, and reading and writing share it. Reading expects a
// sub-task fresh from its constructor.
void SubTask::Serialize(Tarnwick::Serializer& serializer) {
    GameSerializer& s = GameSerializer::Of(serializer);
    s.Mark("SubTask");
    SerializePlaces(s);
    SerializeQuantities(s, m_provided);
    s.SerializeByte(m_lastGroup);
    SerializeWorkAmount(s, m_workAmount);
    // In an older save the field is absent, and the sub-task keeps the NoChoiceSet of its
    // constructor.
    if (s.GetVersion() >= SaveVersion::SubTaskChoiceSet) s.SerializeInt(m_choiceSet);
    s.SerializeByte(m_lastTask);
    s.SerializeByte(m_accidentRolled);
    // The format holds the places twice. Both passes use m_places, so on reading the second set is
    // the one that stays.
    SerializePlaces(s);
    SerializeQuantities(s, m_input);
    SerializeQuantities(s, m_output);
    SerializeQuantities(s, m_required);
    uint32_t count = static_cast<uint32_t>(m_providers.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [material, provider] : m_providers) {
            int32_t key = material;
            s.SerializeInt(key);
            s.SerializeActorRef(provider);
        }
    } else {
        s.RequireCount(count, 8, "material providers");
        m_providers.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t material = 0;
            s.SerializeInt(material);
            // Indexing creates the entry before the reference is read into it. An entry with a
            // null provider is meaningful and must be kept, since it marks an order with
            // logistics.
            s.SerializeActorRef(m_providers[material]);
        }
    }
    s.Mark("EndSubTask");
}

} // namespace Build
