/*
 * Keeps what stands on a construction site besides the building: facilities and their credits,
 * hoists and discharge spouts, the workers' tools, exclusion and crane circles, and landscaping.
 * Facilities, crew members and bonuses go through the same credit sums. Messages drive much of the
 * rest: scaffold tasks shift the vertical machines, aborted tool elements undo tool moves, and a
 * decoration change registers the landscaping. Tool methods append walks to the caller's sequence
 * but change who holds the tool at once, which is why an aborted element has to be undone. Loading
 * needs the scene and the actors read beforehand.
 */
#include "Construction/BuildingSite.h"
#include "BaseActor.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/NoFacilityFound.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/ISiteScene.h"
#include "Core/Messages/ParameterMessage.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/TaskMessage.h"
#include "ActorMessage.h"
#include "Construction/Sectors/Sector.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "Entities/IActorEx.h"
#include "Entities/ITool.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainWorkingClassVerticalHandler.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Entities/IDischargeSpout.h"
#include "Mechanics/Projects/Budget.h"
#include "Message.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {
// Posted after both credit sums have changed, so a receiver that reads them finds them settled.
void PostChanged() {
    Tarnwick::Message changed(MSG_BUILDING_SITE_CHANGED);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

// The list as references: each actor must be one of the game's.
template <typename Reference>
void SerializeActors(Tarnwick::Serializer& s, std::vector<Tarnwick::BaseActor*>& actors, const char* what,
                     Reference reference) {
    s.Mark("SerializePtrCollection_Begin");
    uint32_t count = uint32_t(actors.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Two marks and an id each.
        s.RequireCount(count, 12, what);
        // The slots start as null so that a reference that found no actor is caught by the test
        // below, instead of staying in a list whose loops call its actors without asking.
        actors.assign(count, nullptr);
    }
    for (Tarnwick::BaseActor*& actor : actors) reference(actor);
    if (s.IsReading())
        for (Tarnwick::BaseActor* actor : actors)
            if (!actor) s.Refuse(std::string("One of the ") + what + ", not an actor of the game,");
    s.Mark("SerializePtrCollection_End");
}
} // namespace

namespace {
// The settled tag of a scaffold's building lego, which carries a machine.
constexpr int32_t ScaffoldTag = 23;

// Null for a null actor, for one without a brain and for one with a brain of another kind, so
// callers need to test only the result.
BrainWorkingClassVerticalHandler* BrainOf(Tarnwick::BaseActor* actor) {
    return actor ? dynamic_cast<BrainWorkingClassVerticalHandler*>(actor->GetBrain()) : nullptr;
}
} // namespace

// Names the site constructed last. A site clears it on destruction only if it is still the one
// named, so an older site going away leaves a newer one in place.
BuildingSite* BuildingSite::s_current = nullptr;

// The check list's counting callbacks and the messenger both keep this object's address, so a site
// has to stay where it was made until its destructor has run.
BuildingSite::BuildingSite() : m_landscapingCheckList(std::make_unique<CheckList>(LandscapingCheckListName)) {
    SetUpLandscapingCheckList();
    m_landscapingCheckList->ConnectConfirm(
        [] { BuildingConstruction::BuildingManager::GetInstance().ReachMilestone(5); });
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    s_current = this;
}

BuildingSite::~BuildingSite() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // Unsubscribed before anything is taken apart, so that no message reaches a half emptied site.
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    if (s_current == this) s_current = nullptr;
    // Has to run while the facilities are still listed, because it also releases the actor using
    // each work facility.
    ReleaseActors();
    // The facilities go with the level, leaving its cells alone.
    for (const std::shared_ptr<Facility>& facility : m_facilities) facility->Release();
    m_facilities.clear();
}

// Takes back the stop callbacks that WatchVerticalHandler gave to the brains. They capture this
// site, and a machine that outlives it would otherwise call into a destroyed object. The machines
// are forgotten here, not unregistered.
void BuildingSite::ReleaseActors() {
    for (auto* list : {&m_hoists, &m_dischargeSpouts}) {
        for (Tarnwick::BaseActor* actor : *list)
            if (BrainWorkingClassVerticalHandler* brain = BrainOf(actor)) brain->SetStopRequest(nullptr);
        list->clear();
    }
    for (const std::shared_ptr<Facility>& facility : m_facilities)
        if (auto* work = dynamic_cast<WorkFacility*>(facility.get())) work->ReleaseUsingActor();
}

// Makes no test of the credits: a caller that has to respect them asks HasFacilityCredits first.
// The shared pointer must not be null.
void BuildingSite::AddFacility(const std::shared_ptr<Facility>& facility) {
    m_facilities.push_back(facility);
    ParameterMap criteria;
    criteria.Set("type", FacilityCatalog::GetFacilityTypeName(facility->GetType()));
    ParameterMessage highlightOff(MSG_ADVISOR_HIGHLIGHT_OFF, 3, criteria);
    Tarnwick::Messenger::GetInstance().Post(highlightOff);
    // Production levels may have been set before this facility was built. They are kept per type
    // and material, and a new work facility receives those of its type so that it works like the
    // ones already standing.
    if (facility->GetCategory() == Facility::Construction)
        if (auto* work = dynamic_cast<WorkFacility*>(facility.get()))
            for (const auto& [key, level] : m_levels)
                if (key.first == facility->GetType()) work->SetProductionLevel(key.second, level);
    AddFacilityCredits(*facility);
}

// Removes each facility whose footprint overlaps the rectangle, even in part, if the facility
// itself allows it and the credits do. The floor plays no part in the test.
void BuildingSite::RemoveFacilitiesInRect(const Rectangle& rect) {
    // Once milestone 4 is reached the credits no longer hold a facility back.
    const bool creditsTested = !BuildingConstruction::BuildingManager::GetInstance().IsMilestoneReached(4);
    // The search starts over after each removal, because the erase invalidates the iterator and
    // because a removal changes the credits, which can free a facility passed over earlier. It
    // ends with a full pass that removes nothing.
    for (bool removed = true; removed;) {
        removed = false;
        for (auto it = m_facilities.begin(); it != m_facilities.end(); ++it) {
            // A reference of its own keeps the facility alive for the two calls that follow its
            // erasure from the list.
            const std::shared_ptr<Facility> facility = *it;
            if (!facility->GetFootprint().Overlaps(rect) || !facility->CanBeRemoved()) continue;
            if (creditsTested && !CanRemoveFacilityCredits(*facility)) continue;
            m_facilities.erase(it);
            RemoveFacilityCredits(*facility);
            facility->Uninstall();
            removed = true;
            break;
        }
    }
}

// With Facility::NoType every type of the category is counted.
int32_t BuildingSite::CountFacilities(int32_t category, int32_t type) const {
    return int32_t(std::count_if(m_facilities.begin(), m_facilities.end(), [&](const std::shared_ptr<Facility>& f) {
        return f->GetCategory() == category && (type == Facility::NoType || f->GetType() == type);
    }));
}

// Footprints of all floors go into the same zone, so the caller cannot tell afterwards which floor
// a rectangle came from.
void BuildingSite::AddFacilityFootprintsTo(RectZone& zone) const {
    for (const std::shared_ptr<Facility>& facility : m_facilities) zone.AddRectangle(facility->GetFootprint());
}

std::shared_ptr<Facility> BuildingSite::GetFacilityAt(const GridPosition& cell) const {
    GridPosition looked = cell;
    const int16_t ground = ISiteScene::Get().GetGroundFloor();
    // While the ground floor is in view, a cell one floor below it is taken for a ground cell.
    // With ground floor 0 displayed, a cell on floor -1 at x 4, z 7 finds the facility that stands
    // on floor 0 there.
    if (m_viewedFloor && cell.floor == ground - 1 && m_viewedFloor() == ground) looked.floor = ground;
    for (const std::shared_ptr<Facility>& facility : m_facilities)
        if (facility->GetFloor() == looked.floor && facility->GetFootprint().HoldsCell(looked.x, looked.z))
            return facility;
    return nullptr;
}

// An index past the end gives null, which includes the answer of GetFacilityIndex for a facility
// that is not listed.
std::shared_ptr<Facility> BuildingSite::GetFacility(size_t index) const {
    return index < m_facilities.size() ? m_facilities[index] : nullptr;
}

// Compares addresses and gives the size of the list when the facility is not on it. An index holds
// only until the list next changes, as a removal moves the later facilities down.
size_t BuildingSite::GetFacilityIndex(const Facility& facility) const {
    for (size_t i = 0; i < m_facilities.size(); ++i)
        if (m_facilities[i].get() == &facility) return i;
    return m_facilities.size();
}

// Measures from the point's block to each facility's door cell, floors included. An empty test
// accepts every facility.
std::shared_ptr<Facility> BuildingSite::FindNearestFacility(const Tarnwick::Vector3D<float>& point,
                                                            const FacilityTest& test) const {
    const GridPosition block = ISiteScene::Get().WorldToBlock(point);
    std::shared_ptr<Facility> best;
    int32_t bestDistance = 0;
    for (const std::shared_ptr<Facility>& facility : m_facilities) {
        if (test && !test(*facility)) continue;
        const GridPosition door = facility->GetDoorCell();
        const double dx = door.x - block.x, dy = door.floor - block.floor, dz = door.z - block.z;
        // The root is cut to whole cells. Doors at offsets (3, 1) and (3, 2) have roots of about
        // 3.16 and 3.61, so both count as 3, and the strict comparison below keeps the one listed
        // first.
        const int32_t distance = int32_t(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (!best || distance < bestDistance) best = facility, bestDistance = distance;
    }
    // Callers never get null from here. ReturnTool catches the exception and walks elsewhere,
    // while TakeTool lets it through to its own caller.
    if (!best) throw NoFacilityFound();
    return best;
}

std::shared_ptr<Facility> BuildingSite::FindToolFacility(const Tarnwick::Vector3D<float>& point) const {
    return FindNearestFacility(point, [](const Facility& f) { return f.GetType() == Facility::Storehouse; });
}

namespace {
// Placed at the point and turned along the horizontal direction.
void Stand(Tarnwick::BaseActor& actor, const Tarnwick::Vector3D<float>& position,
           const Tarnwick::Vector3D<float>& direction) {
    actor.SetPosition(Tarnwick::Graphics::Point3(position.x, position.y, position.z));
    // A direction with no horizontal part would give a zero heading, so the actor keeps the one it
    // has.
    if (direction.x != 0 || direction.z != 0) actor.SetHeading(Tarnwick::Graphics::Point3(direction.x, 0, direction.z));
}
} // namespace

void BuildingSite::AddHoist(const Tarnwick::Vector3D<float>& position, const Tarnwick::Vector3D<float>& direction) {
    Tarnwick::BaseActor* hoist = ActorExFactory::Create("ActorHoister", "Palan", "Palan", true);
    hoist->SetName("Palan");
    Stand(*hoist, position, direction);
    // Listed before its brain starts, because the stop request given to that brain looks for the
    // machine in this list.
    m_hoists.push_back(hoist);
    StartVerticalHandler(*hoist, true);
}

void BuildingSite::AddDischargeSpout(const Tarnwick::Vector3D<float>& position,
                                     const Tarnwick::Vector3D<float>& direction, int16_t topFloor) {
    Tarnwick::BaseActor* actor =
        ActorExFactory::Create("ActorDischargeSpout", "DischargeSpout", "DischargeSpout", true);
    actor->SetName("DischargeSpout");
    auto* spout = dynamic_cast<IDischargeSpout*>(actor);
    if (spout) spout->SetTopFloor(topFloor);
    Stand(*actor, position, direction);
    // Comes after the top floor, the position and the heading are set, so that the segments are
    // updated with all three in place.
    if (spout) spout->UpdateSegments();
    m_dischargeSpouts.push_back(actor);
    StartVerticalHandler(*actor, false);
}

// Gives a machine its brain and starts it. The actor has to be placed and listed by then, as both
// callers do.
void BuildingSite::StartVerticalHandler(Tarnwick::BaseActor& actor, bool hoist) {
    // Without logistics the machine stands there with no brain, a case that StopInRect and
    // ShiftVerticalHandlerAt both allow for.
    if (!LogisticsServices::Get().logistics) return;
    auto* brain = static_cast<BrainWorkingClassVerticalHandler*>(
        BrainFactory::Create(BrainWorkingClassVerticalHandler::TypeName, &actor));
    // A spout only brings down.
    if (!hoist) brain->SetLiftsUp(false);
    WatchVerticalHandler(*brain, hoist);
    // Started last, when its kind, its direction of work and its stop request are already set.
    brain->Start();
}

// Serves newly placed machines and also loaded ones, whose callback cannot come from a save. The
// callback holds this site until ReleaseActors takes it back.
void BuildingSite::WatchVerticalHandler(BrainWorkingClassVerticalHandler& brain, bool hoist) {
    if (hoist)
        brain.SetHoister(true);
    else
        brain.SetSpout(true);
    // Dismantled and emptied, the machine leaves the site.
    brain.SetStopRequest([this, hoist](BrainWorkingClassVerticalHandler& stopped) {
        // Taken as a copy, because the call below can unregister the actor whose brain is passed
        // in. A footprint lies within itself, so the inside test of StopInRect finds this machine
        // again.
        const Rectangle footprint = stopped.GetZoneRect();
        if (hoist)
            StopHoistsInRect(footprint, true);
        else
            StopDischargeSpoutsInRect(footprint, true);
    });
}

// Changes the list it is given, so a caller looping over that list has to walk a copy, as
// StopInRect does, or leave the loop at once, as ShiftVerticalHandlerAt does.
void BuildingSite::RemoveVerticalHandler(std::vector<Tarnwick::BaseActor*>& machines, Tarnwick::BaseActor* actor) {
    machines.erase(std::remove(machines.begin(), machines.end(), actor), machines.end());
    if (actor->IsRegistered()) actor->Unregister();
}

// With remove set, machines inside the rectangle leave at once. Without it they do so only if
// milestone 3 is reached. Before that they are dismantled but stay listed, until the stop request
// of their brain comes back here with remove set.
void BuildingSite::StopInRect(std::vector<Tarnwick::BaseActor*>& machines, const Rectangle& rect, bool remove) {
    const ISiteScene& scene = ISiteScene::Get();
    bool removes = remove;
    bool asked = false;
    for (Tarnwick::BaseActor* actor : std::vector<Tarnwick::BaseActor*>(machines)) {
        BrainWorkingClassVerticalHandler* brain = BrainOf(actor);
        Rectangle footprint;
        if (brain) {
            footprint = brain->GetZoneRect();
        } else {
            // Without a brain (outside a level's logistics): the cell in front all the same.
            const Tarnwick::Graphics::Point3 at = actor->GetPosition(), heading = actor->GetHeading();
            GridPosition block = scene.WorldToBlock(ISiteScene::Point(at.x, at.y, at.z));
            // The heading gives the step to the cell in front. A machine on block x 5, z 2 with
            // heading (0, 0, 1) works on cell x 5, z 3, so its footprint runs from 5 to 6 and from
            // 3 to 4, the far edges not included.
            block.x = int16_t(block.x + int16_t(heading.x));
            block.z = int16_t(block.z + int16_t(heading.z));
            footprint = Rectangle(block.x, block.z, int16_t(block.x + 1), int16_t(block.z + 1));
        }
        // The whole footprint has to lie in the rectangle, and shared edges count as inside. A
        // machine whose footprint only reaches into it is left running.
        const bool inside =
            rect.x0 <= footprint.x0 && footprint.x1 <= rect.x1 && rect.z0 <= footprint.z0 && footprint.z1 <= rect.z1;
        if (!inside) continue;
        // Asked at most once in a call, when the first machine inside is found. Without a building
        // manager the answer is no, so the machines are only dismantled.
        if (!remove && !asked) {
            asked = true;
            removes = BuildingConstruction::BuildingManager::HasInstance() &&
                      BuildingConstruction::BuildingManager::GetInstance().IsMilestoneReached(3);
        }
        // Stopped, it takes no more jobs; once its areas are empty it leaves.
        if (brain && brain->IsInService()) brain->Dismantle(false);
        if (removes) RemoveVerticalHandler(machines, actor);
    }
}

void BuildingSite::StopHoistsInRect(const Rectangle& rect, bool remove) { StopInRect(m_hoists, rect, remove); }

void BuildingSite::StopDischargeSpoutsInRect(const Rectangle& rect, bool remove) {
    StopInRect(m_dischargeSpouts, rect, remove);
}

// Finds the machine by x and z alone, whatever its floor, and moves it by delta floors. The result
// says whether one stood on the cell, not whether it was moved: a machine removed for want of a
// scaffold gives true too.
bool BuildingSite::ShiftVerticalHandlerAt(const GridPoint& cell, int32_t delta, bool hoists) {
    std::vector<Tarnwick::BaseActor*>& machines = hoists ? m_hoists : m_dischargeSpouts;
    ISiteScene& scene = ISiteScene::Get();
    for (Tarnwick::BaseActor* actor : machines) {
        const Tarnwick::Graphics::Point3 at = actor->GetPosition();
        const GridPosition block = scene.WorldToBlock(ISiteScene::Point(at.x, at.y, at.z));
        if (block.x != cell.x || block.z != cell.z) continue;
        // A machine going down needs a scaffold at its new height. From floor 4 with a delta of
        // -1, the building lego on floor 3 is looked up. If there is none, or it has another
        // settled tag, the machine is dismantled and removed instead of lowered.
        if (delta < 0) {
            ILegoNodeProvider* nodes = scene.GetLegoNodes();
            const GridPosition below(block.x, int16_t(block.floor + delta), block.z);
            const ILego* lego = nodes ? nodes->FindPartitionNode(below, RoomLayer::Building) : nullptr;
            if (!lego || lego->GetSettledTag() != ScaffoldTag) {
                if (BrainWorkingClassVerticalHandler* brain = BrainOf(actor)) brain->Dismantle(false);
                RemoveVerticalHandler(machines, actor);
                // Leaves the loop here because the removal has just changed the list being walked.
                return true;
            }
        }
        if (BrainWorkingClassVerticalHandler* brain = BrainOf(actor)) brain->ExtendFloors(delta);
        return true;
    }
    return false;
}

// Keeps hoists and spouts level with the scaffolds that carry them, one floor for each scaffold
// effect of the subtask.
void BuildingSite::ShiftForScaffolds(const Tarnwick::Message& message) {
    auto* state = dynamic_cast<const TaskMessage*>(&message);
    auto subTask = state ? std::dynamic_pointer_cast<SubTask>(state->GetTask()) : nullptr;
    // Passes by messages of another kind, tasks that are not subtasks, state values other than 2
    // and subtasks without a tile. The null tests come first, since the later ones read through
    // the pointers.
    if (!subTask || state->first != 2 || !subTask->GetTile()) return;
    for (const MetaEffect& effect : subTask->GetMetaSubTask().effects) {
        if (effect.type != EffectScaffold && effect.type != EffectUninstallScaffold) continue;
        // Installing a scaffold lifts the machine by one floor and uninstalling lowers it by one.
        const int32_t delta = effect.type == EffectScaffold ? 1 : -1;
        const Tile& tile = *subTask->GetTile();
        const GridPoint origin = tile.GetOrigin();
        for (int16_t x = origin.x; x < origin.x + tile.GetWidth(); ++x)
            for (int16_t z = origin.z; z < origin.z + tile.GetDepth(); ++z) {
                const GridPoint cell(x, z);
                // The loops run over the tile's bounding rectangle, so cells that the tile does
                // not really hold have to be left out.
                if (!tile.Contains(cell) || !tile.GetCell(cell)) continue;
                // A spout is looked for only when no hoist stands on the cell, so one effect moves
                // at most one machine per cell.
                if (!ShiftVerticalHandlerAt(cell, delta, true)) ShiftVerticalHandlerAt(cell, delta, false);
            }
    }
}

// The floor is not compared: a machine at any height takes the whole column of the cell.
bool BuildingSite::IsVerticalHandlerAt(const GridPoint& cell) const {
    const ISiteScene& scene = ISiteScene::Get();
    for (const auto* list : {&m_hoists, &m_dischargeSpouts})
        for (Tarnwick::BaseActor* actor : *list) {
            const Tarnwick::Graphics::Point3 at = actor->GetPosition();
            const GridPosition block = scene.WorldToBlock(ISiteScene::Point(at.x, at.y, at.z));
            if (block.x == cell.x && block.z == cell.z) return true;
        }
    return false;
}

namespace {
// Null for a null actor as well as for one that is no tool, so the results of GetTool can be
// passed in unchecked.
ITool* ToolOf(Tarnwick::BaseActor* actor) { return dynamic_cast<ITool*>(actor); }

Tarnwick::Vector3D<float> PositionOf(Tarnwick::BaseActor& actor) {
    const Tarnwick::Graphics::Point3 at = actor.GetPosition();
    return Tarnwick::Vector3D<float>(at.x, at.y, at.z);
}

// An element of the worker's tool walks, performed by his body.
Tarnwick::SequenceElement* ToolElementFor(Worker& worker, uint32_t type) {
    Tarnwick::Properties none;
    return new Tarnwick::SequenceElement(worker.GetActor(), type, none);
}

void AppendWalk(Worker& worker, Tarnwick::Sequence& sequence, const Tarnwick::Vector3D<float>& target,
                const Tarnwick::Vector3D<float>* lookAt) {
    Tarnwick::SequenceElement* walk = ToolElementFor(worker, BuildingSite::WalkElement);
    walk->SetVector3(BuildingSite::TargetProperty, target);
    // Without a point to face the property stays absent, so that it cannot be mistaken for a look
    // towards the origin.
    if (lookAt) walk->SetVector3(BuildingSite::LookAtProperty, *lookAt);
    sequence.AddElement(walk);
}

bool Contains(const std::vector<Tarnwick::BaseActor*>& list, const Tarnwick::BaseActor* actor) {
    return std::find(list.begin(), list.end(), actor) != list.end();
}
} // namespace

// Keeps a spare of the model in the store. TakeTool calls it when it takes one away and the end of
// a load calls it for each model. While a spare is there, a further call changes nothing.
void BuildingSite::EnsureFreeTool(const std::string& model) {
    for (Tarnwick::BaseActor* tool : m_freeTools)
        if (tool->GetModelName() == model) return;
    // Outside a game nothing makes actors: the store stays empty.
    if (!ActorExFactory::GetMaker()) return;
    Tarnwick::BaseActor* tool = ActorExFactory::Create("Tool", model, model, true);
    tool->SetName(model);
    if (LogisticsServices::Get().logistics) BrainFactory::Create(BrainWorkingClassTool::TypeName, tool);
    if (auto* actor = dynamic_cast<IActorEx*>(tool)) actor->MoveToFloor(ISiteScene::Get().GetGroundFloor());
    // A spare waits unseen at the origin. It gets a real place only when TakeTool has it put at a
    // storehouse door.
    tool->SetVisible(false);
    tool->SetPosition(Tarnwick::Graphics::Point3(0, 0, 0));
    if (Tarnwick::IBrain* brain = tool->GetBrain()) brain->Start();
    m_freeTools.push_back(tool);
}

std::vector<std::string> BuildingSite::GetFreeToolModels() const {
    std::vector<std::string> models;
    for (Tarnwick::BaseActor* tool : m_freeTools) models.push_back(tool->GetModelName());
    return models;
}

// Only looks and changes nothing; TakeTool does the taking. Null means that neither the crew nor
// the store has the model.
Tarnwick::BaseActor* BuildingSite::FindTool(const Worker& worker, const std::string& model) const {
    const Crew* crew = m_crews ? m_crews->FindCrewOfMember(&worker) : nullptr;
    // A tool of the worker's own crew that nobody holds comes first, so that tools lying on the
    // site are used again before another leaves the store.
    if (crew)
        for (Tarnwick::BaseActor* tool : m_toolsInUse) {
            const ITool* held = ToolOf(tool);
            if (tool->GetModelName() == model && crew->HasTool(tool) && held && !held->GetWorker()) return tool;
        }
    for (Tarnwick::BaseActor* tool : m_freeTools)
        if (tool->GetModelName() == model) return tool;
    return nullptr;
}

// Opens or closes the point's cell for putting tools down. The mark lives in the sector, so a
// point outside every sector, or a site without a building manager, has nothing to mark.
void BuildingSite::SetCellFree(const Tarnwick::Vector3D<float>& point, bool free) const {
    using BuildingConstruction::BuildingManager;
    if (!BuildingManager::HasInstance()) return;
    const GridPosition cell = ISiteScene::Get().WorldToBlock(point);
    std::shared_ptr<Sector> sector;
    if (BuildingManager::GetInstance().IsPositionInSector(cell, sector) && sector)
        sector->SetCellDesignated(cell.x, cell.z, free);
}

void BuildingSite::PlaceToolAtFacility(const Facility& facility, Tarnwick::BaseActor& tool) {
    const ISiteScene& scene = ISiteScene::Get();
    const ISiteScene::Point door = scene.GetBlockCentre(facility.GetDoorCell());
    tool.SetPosition(Tarnwick::Graphics::Point3(door.x, door.y, door.z));
    const GridPosition step = facility.GetFacingStep();
    // A facility without a facing step leaves the tool's heading as it was. TakeTool reads that
    // heading next to work out where the worker stands.
    if (step.x != 0 || step.z != 0) tool.SetHeading(Tarnwick::Graphics::Point3(float(step.x), 0, float(step.z)));
}

// Adds the walk to the tool and its pick-up to the sequence. The worker counts as the tool's
// holder from this call on, not from the moment he lifts it.
void BuildingSite::TakeTool(Worker& worker, Tarnwick::BaseActor& tool, Tarnwick::Sequence& sequence) {
    // The free list tells where the tool is: on the list it comes from the store, otherwise it
    // lies somewhere on the site.
    auto free = std::find(m_freeTools.begin(), m_freeTools.end(), &tool);
    if (free == m_freeTools.end()) {
        // Left on the site: its cell is free again.
        SetCellFree(PositionOf(tool), true);
    } else {
        // The storehouse first: without one nothing moves and no spare is made.
        const std::shared_ptr<Facility> storehouse = FindToolFacility(worker.GetPosition());
        // Has to leave the free list before EnsureFreeTool is called, which would otherwise find
        // this very tool and make no new spare.
        m_freeTools.erase(free);
        EnsureFreeTool(tool.GetModelName());
        m_toolsInUse.push_back(&tool);
        PlaceToolAtFacility(*storehouse, tool);
    }
    const Tarnwick::Vector3D<float> at = PositionOf(tool);
    const Tarnwick::Graphics::Point3 heading = tool.GetHeading();
    // The worker stops one heading's length in front of the tool and looks back at it. A tool at
    // (10, 0, 6) with heading (0, 0, 1) is approached at (10, 0, 7).
    const Tarnwick::Vector3D<float> front(at.x + heading.x, at.y + heading.y, at.z + heading.z);
    AppendWalk(worker, sequence, front, &at);
    Tarnwick::SequenceElement* take = ToolElementFor(worker, TakeToolElement);
    // Names the message by which OnToolElementAborted learns that the pick-up failed and takes
    // back the assignment made below.
    take->SetInt(AbortMessageProperty, MSG_BUILDING_SITE_71);
    sequence.AddElement(take);
    worker.SetTool(&tool);
    // With the worker set at once, FindTool passes this tool over for the rest of the crew while
    // he is still walking towards it.
    if (ITool* held = ToolOf(&tool)) held->SetWorker(worker.GetActor());
}

// Clears the actor from every tool that names it. A tool that kept a departed worker would never
// be offered again by FindTool, which wants tools of a crew to be unheld.
void BuildingSite::ForgetWorker(const Tarnwick::BaseActor* worker) {
    for (const std::vector<Tarnwick::BaseActor*>* tools : {&m_toolsInUse, &m_freeTools})
        for (Tarnwick::BaseActor* tool : *tools)
            if (ITool* held = ToolOf(tool); held && held->GetWorker() == worker) held->SetWorker(nullptr);
}

void BuildingSite::RemoveFromToolsInUse(Tarnwick::BaseActor* tool) {
    m_toolsInUse.erase(std::remove(m_toolsInUse.begin(), m_toolsInUse.end(), tool), m_toolsInUse.end());
}

// Sends the worker to put his tool back and takes it off him, the crew and the list in use
// straight away. The result tells whether a crew gave up the tool; the walk is added either way.
bool BuildingSite::ReturnTool(Worker& worker, Tarnwick::Sequence& sequence) {
    const ISiteScene& scene = ISiteScene::Get();
    Tarnwick::Vector3D<float> target, lookAt;
    try {
        const std::shared_ptr<Facility> storehouse = FindToolFacility(worker.GetPosition());
        GridPosition front = storehouse->GetDoorCell();
        // The worker stands one step outside the door and faces it. With the door at x 8, z 3 and
        // a facing step of 1 along z, he stops at x 8, z 4.
        front += storehouse->GetFacingStep();
        target = scene.GetBlockCentre(front);
        lookAt = scene.GetBlockCentre(storehouse->GetDoorCell());
    } catch (const NoFacilityFound&) {
        // Having no storehouse does not stop the return: the walk then goes to the point that
        // EntryOr gives, with the worker's own position passed as the fallback.
        target = ActorServices::Get().EntryOr(worker.GetPosition());
        lookAt = Tarnwick::Vector3D<float>(2 * target.x, 2 * target.y, 2 * target.z);
    }
    AppendWalk(worker, sequence, target, &lookAt);
    Tarnwick::SequenceElement* putBack = ToolElementFor(worker, PutBackElement);
    putBack->SetInt(AbortMessageProperty, MSG_BUILDING_SITE_72);
    putBack->SetBool(ReleaseToolProperty, true);
    sequence.AddElement(putBack);
    // Read before SetTool clears it, since the list and the crew still have to be told. If the
    // element is aborted, the message 72 case restores all three.
    Tarnwick::BaseActor* tool = worker.GetTool();
    RemoveFromToolsInUse(tool);
    worker.SetTool(nullptr);
    worker.SetReturningTool(true);
    Crew* crew = m_crews && tool ? m_crews->FindCrewOfTool(tool) : nullptr;
    return crew && crew->RemoveTool(tool);
}

// Lets the worker lay his tool down near the crew's rally point if that lies inside the building,
// and otherwise sends him to the storehouse. True from the first way means a drop was added; from
// the second it is the result of ReturnTool.
bool BuildingSite::PutAwayTool(Worker& worker, Tarnwick::Sequence& sequence) {
    using BuildingConstruction::BuildingManager;
    const Crew* crew = m_crews ? m_crews->FindCrewOfMember(&worker) : nullptr;
    const ITool* tool = ToolOf(worker.GetTool());
    ISiteScene& scene = ISiteScene::Get();
    std::shared_ptr<Sector> sector;
    if (crew && tool && tool->IsReturnable() && BuildingManager::HasInstance()) {
        const Tarnwick::Vector3D<float> rally = crew->GetRallyPoint();
        const GridPosition block = crew->GetRallyBlock();
        // The rally point has to be set at a height other than 0, off flat ground, on a path
        // sector and inside a sector of the building. The sector comes last because that call
        // fills it in for the lines below.
        if (rally.y != 0.0f && !scene.IsFlatGroundBlock(block) && scene.HasPathSectorAt(rally) &&
            BuildingManager::GetInstance().IsPositionInSector(block, sector) && sector) {
            const GridPoint cell = sector->GetDesignatedCell();
            const Tarnwick::Vector3D<float> drop =
                scene.GetBlockCentre(GridPosition(cell.x, sector->GetFloor(), cell.z));
            // Closed as soon as it is chosen, so that the next worker is not sent to the same
            // cell. TakeTool opens it again when the tool is picked up, and the message 73 case
            // does so if the drop is aborted.
            sector->SetCellDesignated(cell.x, cell.z, false);
            AppendWalk(worker, sequence, drop, nullptr);
            Tarnwick::SequenceElement* put = ToolElementFor(worker, DropToolElement);
            put->SetVector3(DropPointProperty, drop);
            put->SetInt(AbortMessageProperty, MSG_BUILDING_SITE_73);
            put->SetBool(ReleaseToolProperty, true);
            sequence.AddElement(put);
            // Unlike ReturnTool, this leaves the tool in use and with its crew, which is where
            // FindTool looks first for it.
            worker.SetTool(nullptr);
            return true;
        }
    }
    return ReturnTool(worker, sequence);
}

// True when a return walk was added. The result of ReturnTool is not passed on, as it speaks only
// of the crew.
bool BuildingSite::ReturnToolIfIdle(Worker& worker, Tarnwick::Sequence& sequence) {
    using BuildingConstruction::BuildingManager;
    const ITool* tool = ToolOf(worker.GetTool());
    if (!tool || !tool->IsReturnable()) return false;
    std::shared_ptr<Sector> sector;
    const GridPosition cell = ISiteScene::Get().WorldToBlock(worker.GetPosition());
    // A worker inside a sector of the building keeps his tool. Without a building manager no
    // position counts as inside, so the tool goes back.
    if (BuildingManager::HasInstance() && BuildingManager::GetInstance().IsPositionInSector(cell, sector) && sector)
        return false;
    ReturnTool(worker, sequence);
    return true;
}

// Each case undoes what one method did ahead of its walk: 71 for TakeTool, 72 for ReturnTool and
// 73 for PutAwayTool. Messages without a worker are ignored.
void BuildingSite::OnToolElementAborted(const Tarnwick::Message& message) {
    auto* aborted = dynamic_cast<const Tarnwick::ActorMessage*>(&message);
    auto* worker = aborted ? dynamic_cast<Worker*>(aborted->GetActor()) : nullptr;
    if (!worker) return;
    switch (message.GetId()) {
    case MSG_BUILDING_SITE_71: {
        Tarnwick::BaseActor* tool = worker->GetTool();
        worker->SetTool(nullptr);
        ITool* held = ToolOf(tool);
        if (!held) return;
        if (held->IsReturned()) {
            // Never lifted: it goes, the store's spare already waits.
            if (Crew* crew = m_crews ? m_crews->FindCrewOfTool(tool) : nullptr) crew->RemoveTool(tool);
            RemoveFromToolsInUse(tool);
            if (tool->IsRegistered()) tool->Unregister();
        } else {
            // The tool still lies on the site, so it is offered to others again and its cell,
            // opened by TakeTool, is closed once more.
            held->SetWorker(nullptr);
            SetCellFree(PositionOf(*tool), false);
        }
        return;
    }
    case MSG_BUILDING_SITE_72: {
        // ReturnTool has already cleared the worker's own tool, so the one he still carries is
        // asked for instead. If he carries none, there is nothing to give back.
        Tarnwick::BaseActor* tool = worker->GetCarriedTool();
        if (!tool) return;
        // A worker in no crew keeps his tool without one.
        if (Crew* crew = m_crews ? m_crews->FindCrewOfMember(worker) : nullptr) crew->AddTool(tool);
        // Tested first because the list must hold a tool once: the count written to the save and
        // the walks over the tools go by its entries.
        if (!Contains(m_toolsInUse, tool)) m_toolsInUse.push_back(tool);
        worker->SetTool(tool);
        worker->SetReturningTool(false);
        if (ITool* held = ToolOf(tool)) held->SetWorker(worker->GetActor());
        return;
    }
    case MSG_BUILDING_SITE_73: {
        Tarnwick::BaseActor* tool = worker->GetCarriedTool();
        if (tool) {
            worker->SetTool(tool);
            if (ITool* held = ToolOf(tool)) held->SetWorker(worker->GetActor());
        }
        Tarnwick::SequenceElement* element = aborted->GetElement();
        // The drop point travels with the element and leads back to the cell that PutAwayTool
        // closed. That cell is opened even if the worker carries no tool.
        if (element && element->Has(DropPointProperty)) SetCellFree(element->GetVector3(DropPointProperty), true);
        return;
    }
    default: return;
    }
}

void BuildingSite::SetProductionLevel(int32_t type, int32_t material, float level) {
    for (const std::shared_ptr<Facility>& facility : m_facilities)
        if (facility->GetType() == type)
            if (auto* work = dynamic_cast<WorkFacility*>(facility.get())) work->SetProductionLevel(material, level);
    // Kept even when no facility of the type stands, so that AddFacility can pass the level on to
    // one built later.
    m_levels[{type, material}] = level;
}

bool BuildingSite::HasFacilityCredits(const ISiteBuyable& buyable) const {
    // Every credit has to cover its own cost, and what the buyable would give is not counted. With
    // a capacity of 10 and 7 in use, a cost of 3 passes and a cost of 4 fails. The subtraction is
    // done in 64 bits so that it cannot overflow.
    for (size_t i = 0; i < CreditCount; ++i)
        if (int64_t(m_capacity[i]) - m_use[i] < buyable.GetCost()[i]) return false;
    return true;
}

// What the removal gives back counts too: a facility that uses a credit
// already overdrawn may go, as its going leaves that credit less overdrawn.
bool BuildingSite::CanRemoveFacilityCredits(const ISiteBuyable& buyable) const {
    for (size_t i = 0; i < CreditCount; ++i) {
        const int64_t remaining = int64_t(m_capacity[i]) - m_use[i];
        const int64_t after = remaining + buyable.GetCost()[i] - buyable.GetGain()[i];
        // With 2 left, a facility that costs 1 and gives 4 would leave 2 + 1 - 4 = -1 and has to
        // stay. With -2 left, one that costs 1 and gives nothing leaves -1, which is still below
        // zero but better, so it may go.
        if (after < 0 && after < remaining) return false;
    }
    return true;
}

// Books without testing, for facilities as well as for the crew members and bonuses that
// HandleMessage reports, so the use can rise above the capacity.
void BuildingSite::AddFacilityCredits(const ISiteBuyable& buyable) {
    for (size_t i = 0; i < CreditCount; ++i) {
        m_use[i] += buyable.GetCost()[i];
        m_capacity[i] += buyable.GetGain()[i];
    }
    PostChanged();
}

// The exact reverse of AddFacilityCredits. The buyable has to report the same cost and gain as
// when it was added, or the sums drift and stay wrong in the save.
void BuildingSite::RemoveFacilityCredits(const ISiteBuyable& buyable) {
    for (size_t i = 0; i < CreditCount; ++i) {
        m_use[i] -= buyable.GetCost()[i];
        m_capacity[i] -= buyable.GetGain()[i];
    }
    PostChanged();
}

void BuildingSite::AddExclusionRadius(const GridPosition& centre, int16_t radius) {
    m_radii.push_back(Radius{centre.x, centre.floor, centre.z, radius});
}

bool BuildingSite::IsInExclusionRadius(const GridPosition& cell) const {
    for (const Radius& r : m_radii) {
        const int32_t dx = cell.x - r.x, dz = cell.z - r.z;
        // Squares are compared, so no root is needed, and the rim is outside. With a radius of 5,
        // an offset of (3, 3) gives 18 < 25 and is in, while (3, 4) gives 25 and is not. The floor
        // is not compared.
        if (dx * dx + dz * dz < int32_t(r.radius) * r.radius) return true;
    }
    return false;
}

void BuildingSite::AddCraneRange(const GridPoint& cell, int16_t value) { m_cranes.push_back({cell, value}); }

bool BuildingSite::IsInCraneRange(const GridPoint& cell) const {
    for (const CraneRange& crane : m_cranes) {
        const int32_t dx = int32_t(cell.x) - crane.centre.x, dz = int32_t(cell.z) - crane.centre.z;
        // The value is the range in cells, its rim left out as for the exclusion circles. With a
        // value of 4, an offset of (2, 3) gives 13 < 16 and is reached, while (4, 0) gives 16 and
        // is not.
        if (dx * dx + dz * dz < int32_t(crane.value) * crane.value) return true;
    }
    return false;
}

// Each item holds a callback to CountLandscaping and not a number. Methods that change the
// landscaping therefore end by updating the list.
void BuildingSite::SetUpLandscapingCheckList() {
    const LandscapingFactory& catalogue = LandscapingFactory::GetInstance();
    std::vector<std::shared_ptr<LandscapingInfo>> types;
    catalogue.GetTypes(types, false);
    for (const std::shared_ptr<LandscapingInfo>& type : types)
        m_landscapingCheckList->AddItem(
            catalogue.CreateCheckItem(type, [this](const LandscapingInfo& t) { return CountLandscaping(t); }));
}

// Places a single element, despite the name, and charges it as one unit. An element without a type
// is ignored, since the records are filed by type name.
void BuildingSite::AddLandscapingZone(const LandscapingPlacable& element) {
    if (!element.GetType()) return;
    // What lies under the footprint goes first, except for records of the kind
    // LandscapingUnfilled. It has to happen before the new element is listed, or that one would
    // overlap its own footprint and be removed as well.
    RemoveLandscapingIn(RectZone(element.GetFootprint()), LandscapingUnfilled, std::string());
    LandscapingData& record = m_landscaping[element.GetType()->GetName()];
    record.type = element.GetType();
    record.elements.push_back(element);
    // The element is laid once the site has it: its copy offers the same cell.
    record.elements.back().OfferPlacedCell();
    ChargeLandscaping(1, *element.GetType());
}

// Lays a zone of one type. The name has to be one that the catalogue holds, as the type is used
// without a test.
void BuildingSite::AddLandscapingArea(const std::string& typeName, const RectZone& zone) {
    const LandscapingInfo& type = *LandscapingFactory::GetInstance().GetType(typeName);
    // The type's own record is spared by name, so that laying the same type again over part of its
    // area neither removes nor charges those cells a second time.
    RemoveLandscapingIn(zone, LandscapingUnfilled, typeName);
    LandscapingData& record = m_landscaping[typeName];
    record.type = &type;
    if (!record.zone) record.zone = std::make_unique<LandscapingZone>(&type, ISiteScene::Get().GetGroundFloor());
    RectZone added(zone);
    // Only cells new to the type are charged: laying 20 cells of which 8 already have it charges
    // 12. This has to be worked out before the area is extended below, or nothing would be left
    // over to charge.
    added.RemoveZone(record.zone->GetArea());
    added.Normalize();
    record.zone->GetArea().AddZone(zone);
    record.zone->GetArea().Normalize();
    ChargeLandscaping(added.GetArea(), type);
}

// An element goes as a whole once its footprint meets the zone, while an area loses only the
// shared cells. No hours or money are given back, and a record stays in the map when it has become
// empty.
void BuildingSite::RemoveLandscapingIn(const RectZone& zone, int32_t keepKind, const std::string& keepName) {
    for (auto& [name, record] : m_landscaping) {
        if (!record.type || record.type->GetKind() == keepKind || name == keepName) continue;
        if (record.type->IsElement()) {
            for (auto element = record.elements.begin(); element != record.elements.end();) {
                if (!zone.IntersectsRectangle(element->GetFootprint())) {
                    ++element;
                    continue;
                }
                // Uninstalled while it is still in the list, since the erase destroys it.
                element->Uninstall();
                element = record.elements.erase(element);
            }
        } else if (record.zone) {
            record.zone->GetArea().RemoveZone(zone);
            record.zone->GetArea().Normalize();
        }
    }
    m_landscapingCheckList->Update();
}

// The game clock goes forward by the hours that the budget loses. For 12 units at 2 hours and 50
// money each, the clock gains 24 hours and the budget loses 24 hours and 600 money. Whether the
// budget can bear it is not tested here.
void BuildingSite::ChargeLandscaping(int32_t count, const LandscapingInfo& type) {
    const int32_t hours = count * type.GetUnitTimeCost();
    const int32_t money = count * type.GetUnitMoneyCost();
    SiteServices::Get().AddGameHours(hours);
    Budget& budget = Budget::GetInstance();
    budget.AddHours(-hours);
    budget.SetMoney(budget.GetMoney() - money);
    budget.Refresh();
    m_landscapingCheckList->Update();
}

// Counts elements by number and zones by their area in cells. A type that was never laid has no
// record and counts as 0.
int32_t BuildingSite::CountLandscaping(const LandscapingInfo& type) const {
    auto found = m_landscaping.find(type.GetName());
    if (found == m_landscaping.end()) return 0;
    const LandscapingData& record = found->second;
    if (type.IsElement()) return int32_t(record.elements.size());
    return record.zone ? int32_t(int16_t(record.zone->GetArea().GetArea())) : 0;
}

void BuildingSite::RegisterLandscapingDecorables() {
    ISectorServices& services = ISectorServices::Get();
    for (auto& [name, record] : m_landscaping) {
        for (LandscapingPlacable& element : record.elements) services.RegisterDecorable(element);
        if (record.zone && record.type && record.type->IsZone()) {
            // This runs again at each decoration change, so the free cells are reset before the
            // zone is handed over another time.
            record.zone->ResetFreeCells();
            services.RegisterDecorable(*record.zone);
        }
    }
}

void BuildingSite::ExpandZoneInto(RectZone& source, int16_t sourceFloor, RectZone& destination,
                                  int16_t& destinationFloor, bool keepSource) {
    (void)sourceFloor, (void)destinationFloor;
    // Without keepSource the caller's own zone is inflated too, so the ring left in the
    // destination lies around the larger zone. With it the source stays as it was and the ring
    // touches its old edge.
    if (!keepSource) source.Inflate(1);
    destination = RectZone(source);
    destination.Inflate(1);
    destination.RemoveZone(source);
}

// Has to agree with HandleMessage: an id that is handled there also needs its case here.
bool BuildingSite::IsInterestedIn(unsigned id) const {
    switch (id) {
    case MSG_TASK_STATE_CHANGED:
    case MSG_CREW_MEMBER_ADDED:
    case MSG_CREW_MEMBER_REMOVED:
    case MSG_CREW_BONUS_ASSIGNED:
    case MSG_CREW_BONUS_WITHDRAWN:
    case MSG_BUILDING_SITE_71:
    case MSG_BUILDING_SITE_72:
    case MSG_BUILDING_SITE_73:
    case MSG_DECORATION_CHANGED: return true;
    default: return false;
    }
}

void BuildingSite::HandleMessage(const Tarnwick::Message& message) {
    const unsigned id = message.GetId();
    if (id == MSG_TASK_STATE_CHANGED) {
        ShiftForScaffolds(message);
        return;
    }
    if (id == MSG_BUILDING_SITE_71 || id == MSG_BUILDING_SITE_72 || id == MSG_BUILDING_SITE_73) {
        OnToolElementAborted(message);
        return;
    }
    if (id == MSG_DECORATION_CHANGED) {
        RegisterLandscapingDecorables();
        return;
    }
    const bool adds = id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_BONUS_ASSIGNED;
    const bool removes = id == MSG_CREW_MEMBER_REMOVED || id == MSG_CREW_BONUS_WITHDRAWN;
    // Crew members and bonuses use up and give credits like facilities do. The function set in
    // m_buyableOf finds the cost and gain behind the message; without it, or when it finds none,
    // the sums stay as they are.
    if (!(adds || removes) || !m_buyableOf) return;
    const ISiteBuyable* buyable = m_buyableOf(message);
    if (!buyable) return;
    if (adds)
        AddFacilityCredits(*buyable);
    else
        RemoveFacilityCredits(*buyable);
}

// Reading and writing share one path, so the order and width of the values are the save format
// itself. A new value needs a version test like the one before the landscaping.
void BuildingSite::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingSite");
    for (size_t i = 0; i < CreditCount; ++i) {
        s.SerializeInt(m_use[i]);
        s.SerializeInt(m_capacity[i]);
    }
    uint16_t facilities = uint16_t(m_facilities.size());
    s.ReadWrite16(facilities);
    if (s.IsReading()) {
        // The scene read before holds the saved cells: the facilities replaced leave them alone.
        for (const std::shared_ptr<Facility>& facility : m_facilities) facility->Release();
        m_facilities.clear();
        for (uint16_t i = 0; i < facilities; ++i) {
            int32_t type = 0;
            s.SerializeInt(type);
            const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
            // Refused before the catalogue is asked to create it, so that a damaged type number
            // never gets as far as CreateFacility.
            if (type < 0 || type >= FacilityCatalog::TypeCount || !catalog.HasPrototype(type))
                s.Refuse("A facility of type " + std::to_string(type) + ", which the catalogue does not place,");
            std::shared_ptr<Facility> facility = catalog.CreateFacility(type);
            // Put on the list directly and not through AddFacility, which would book its credits a
            // second time on top of the sums read above.
            m_facilities.push_back(facility);
            facility->Serialize(s);
        }
    } else {
        for (const std::shared_ptr<Facility>& facility : m_facilities) {
            int32_t type = facility->GetType();
            s.SerializeInt(type);
            facility->Serialize(s);
        }
    }
    // The actors come back with the actor list, read before the site.
    const auto tool = [&s](Tarnwick::BaseActor*& a) { GameSerializer::Of(s).SerializeToolRef(a); };
    const auto machine = [&s](Tarnwick::BaseActor*& a) { GameSerializer::Of(s).SerializeActorRef(a); };
    SerializeActors(s, m_toolsInUse, "tools in use", tool);
    SerializeActors(s, m_freeTools, "free tools", tool);
    SerializeActors(s, m_hoists, "hoists", machine);
    SerializeActors(s, m_dischargeSpouts, "discharge spouts", machine);
    if (s.IsReading()) {
        // The brains' flags that their sections do not hold.
        for (const bool hoist : {true, false})
            for (Tarnwick::BaseActor* actor : hoist ? m_hoists : m_dischargeSpouts)
                if (BrainWorkingClassVerticalHandler* brain = BrainOf(actor)) WatchVerticalHandler(*brain, hoist);
        // A save from before a tool model joined the storehouses' list holds
        // no spare of it: the store gets one once the saved tools are found.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            for (const std::shared_ptr<Facility>& facility : m_facilities) {
                auto* storehouse = dynamic_cast<ToolFacility*>(facility.get());
                if (!storehouse || !storehouse->IsInstalled()) continue;
                // The names are shared by all storehouses, so the first installed one reads them
                // for the rest.
                if (ToolFacility::GetToolNames().empty()) storehouse->ReadToolNames();
                for (const std::string& model : ToolFacility::GetToolNames()) EnsureFreeTool(model);
            }
        });
    }

    uint32_t count = uint32_t(m_levels.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [key, level] : m_levels) {
            int32_t type = key.first, material = key.second;
            s.SerializeInt(type);
            s.SerializeInt(material);
            s.SerializeInt(level);
        }
    } else {
        // An entry takes 12 bytes: a type, a material and a level of 4 bytes each. The count is
        // checked against that before the loop trusts it.
        s.RequireCount(count, 12, "production levels");
        m_levels.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t type = 0, material = 0;
            float level = 0;
            s.SerializeInt(type);
            s.SerializeInt(material);
            s.SerializeInt(level);
            m_levels[{type, material}] = level;
        }
    }

    count = uint32_t(m_radii.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Four values of 2 bytes make 8, the least that a circle can take, as its marks come on
        // top. Checked before the list is sized by the count.
        s.RequireCount(count, 8, "exclusion circles");
        m_radii.assign(count, Radius());
    }
    for (Radius& r : m_radii) {
        s.Mark("Radius");
        s.ReadWrite16(r.x);
        s.ReadWrite16(r.floor);
        s.ReadWrite16(r.z);
        s.ReadWrite16(r.radius);
        s.Mark("EndRadius");
    }

    // An older save has no landscaping section, and reading one would run into the end mark that
    // follows.
    if (s.GetVersion() >= SaveVersion::SiteLandscaping) SerializeLandscaping(s);
    s.Mark("EndBuildingSite");
    // The items count what has just been read, so the list is updated last.
    if (s.IsReading()) m_landscapingCheckList->Update();
}

void BuildingSite::SerializeLandscaping(Tarnwick::Serializer& s) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_landscaping.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 8, "landscaping types");
        m_landscaping.clear();
    }
    // Moves only while writing. During a load the map is filled by name and this iterator is not
    // used.
    auto entry = m_landscaping.begin();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name = s.IsWriting() ? entry->first : std::string();
        s.ReadWriteString(name);
        // While reading, the lookup by name creates the record that the following lines fill.
        LandscapingData& record = s.IsWriting() ? entry->second : m_landscaping[name];
        s.Mark("LandscapingData_Begin");
        GameSerializer::Of(s).SerializeLandscapingTypeRef(record.type);
        // The name in the file has to agree with that of the type, because CountLandscaping finds
        // a record by its type's name.
        if (s.IsReading() && record.type && record.type->GetName() != name)
            s.Refuse("The landscaping of type \"" + record.type->GetName() + "\" filed as \"" + name + "\"");
        s.ListCollection(record.elements);
        if (s.GetVersion() >= SaveVersion::SiteLandscapingZones) {
            // The format has a zone in every record, so a type that never got one, such as an
            // element type, is given an empty zone to write.
            if (s.IsWriting() && !record.zone)
                record.zone = std::make_unique<LandscapingZone>(record.type, ISiteScene::Get().GetGroundFloor());
            if (s.IsReading()) record.zone = std::make_unique<LandscapingZone>();
            record.zone->Serialize(s);
        } else {
            // Saves from before SiteLandscapingZones hold a list here in place of the single zone.
            // It is kept apart in legacyZones and is not turned into a zone at this point.
            s.ListCollection(record.legacyZones);
        }
        s.Mark("LandscapingData_End");
        if (s.IsWriting()) ++entry;
    }
    s.Mark("EndMapCollection");
}

} // namespace Build
