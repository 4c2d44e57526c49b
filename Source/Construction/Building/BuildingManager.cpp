/*
 * Holds the state of one construction site as a single shared instance: the excavation, a state
 * and a sector grid per floor, the needs for workers and vehicles, the milestones and a registry
 * of what stands on each cell side. Floors grow upward, since a floor's grid is cut from the area
 * zones of the grid below it; reaching milestone 0 lays the first grid from the excavation's
 * footprint. InitializeFloors has to run before that, because check lists, work and needs are
 * dropped for a floor without a state. Milestones set off the work of each stage through optional
 * service callbacks and are announced by messages, while incoming messages can end the work stage
 * on their own. The stack templates recorded on one floor decide what may or must be placed on the
 * floor above.
 */
#include "Construction/Building/BuildingManager.h"
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingServices.h"
#include "Construction/Building/ClearingEvacuation.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/IControlBar.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorArea.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Message.h"
#include "Messenger.h"
#include "Settings.h"
#include "Tools/Toolbox.h"

namespace Build::BuildingConstruction {

namespace {
// A function-local static, so the holder exists from its first use, whatever the order in which
// other statics are initialised.
std::unique_ptr<BuildingManager>& Instance() {
    static std::unique_ptr<BuildingManager> instance;
    return instance;
}

// May be null, so callers test it and fall back to a default or skip their step.
const Project* CurrentProject() { return ProjectManager::GetInstance().GetCurrentProject(); }

// For messages that carry nothing but their id; those with fields build a BlockMessage or
// ParameterMessage themselves.
void Post(unsigned id) {
    Tarnwick::Message message(id);
    Tarnwick::Messenger::GetInstance().Post(message);
}
} // namespace

// Creates the manager on first call, and again after DeleteInstance. Code that only wants to know
// whether a site exists asks HasInstance, which creates nothing.
BuildingManager& BuildingManager::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<BuildingManager>();
    return *Instance();
}

bool BuildingManager::HasInstance() { return Instance() != nullptr; }

// Unsubscribes while the instance can still be reached: reset() empties the holder before it runs
// the destructor, so HasInstance already answers false in there. The destructor's own Unsubscribe
// then finds m_subscribed false and does nothing.
void BuildingManager::DeleteInstance() {
    if (Instance()) Instance()->Unsubscribe();
    Instance().reset();
}

BuildingManager::BuildingManager() : m_excavation(std::make_shared<ExcavationArea>()) { m_registryRows.reserve(30); }

// Releases the members in a fixed order, floor states first and linkings last, instead of leaving
// it to the order of their declaration.
BuildingManager::~BuildingManager() {
    Unsubscribe();
    m_floorStates.clear();
    m_controlBar.reset();
    m_grids.clear();
    m_linkings.clear();
}

// ---- level

void BuildingManager::InitializeFloors() {
    // States are rebuilt from nothing, so work and needs recorded earlier are lost. The top floor
    // is included, and the loop counts in int and narrows to int16_t only for the key.
    m_floorStates.clear();
    m_excavation->BuildCheckList();
    const ISiteScene& scene = ISiteScene::Get();
    for (int f = scene.GetBottomFloor(); f <= scene.GetTopFloor(); ++f)
        m_floorStates[int16_t(f)] = std::make_shared<FloorState>(int16_t(f));
    Subscribe();
}

// Can be called again at no cost: InitializeFloors calls it each time, and the flag keeps the
// manager from being registered twice.
void BuildingManager::Subscribe() {
    if (m_subscribed) return;
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_subscribed = true;
}

void BuildingManager::Unsubscribe() {
    if (!m_subscribed) return;
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // The messenger is asked as well as the flag, so a registration that is already gone there is
    // not removed a second time.
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_subscribed = false;
}

// Empties the same ExcavationArea object instead of making a new one, so shared pointers to it
// stay valid. Kind and depth are set after Clear so that they describe the emptied area.
void BuildingManager::ResetExcavation(const std::string& kindName, int16_t depth) {
    m_excavation->Clear();
    m_excavation->SetKind(kindName);
    m_excavation->SetDepth(depth);
}

void BuildingManager::BuildExcavationStairs(int16_t floorCount) {
    if (m_architect) m_architect->BuildExcavationStairs(*m_excavation, floorCount);
}

// ---- external linkings

void BuildingManager::AddExternalLinking(const std::shared_ptr<ExternalLinking>& linking) {
    // The linking is held twice, here and in the excavation; RemoveExternalLinking has to take it
    // out of both.
    m_linkings.push_back(linking);
    m_excavation->AddLinking(linking);
}

void BuildingManager::RemoveExternalLinking(const std::shared_ptr<ExternalLinking>& linking) {
    m_linkings.remove(linking);
    m_excavation->RemoveLinking(linking, true);
}

// Compares pointers, not contents. The index is the position in m_linkings, which
// GetExternalLinkingAt turns back into the linking; removing an entry moves the later ones down by
// one.
int32_t BuildingManager::GetExternalLinkingIndex(const std::shared_ptr<ExternalLinking>& linking) const {
    int32_t index = 0;
    for (const auto& entry : m_linkings) {
        if (entry == linking) return index;
        ++index;
    }
    throw ExternalLinkingNotFound();
}

std::shared_ptr<ExternalLinking> BuildingManager::GetExternalLinkingAt(int32_t index) const {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. The
    // check also keeps std::next inside the list.
    if (index < 0 || size_t(index) >= m_linkings.size()) throw ExternalLinkingNotFound();
    return *std::next(m_linkings.begin(), index);
}

void BuildingManager::AddExternalLinkingZones(RectZone& zone) const {
    for (const auto& linking : m_linkings) zone.AddRectangle(linking->GetFootprint());
}

bool BuildingManager::IsInExcavation(const GridPoint& cell) const {
    return m_excavation && m_excavation->GetFootprint().ContainsPoint(cell);
}

// Handles two unrelated things: a changed decoration makes the floors in range register again, and
// news of workers, vehicles or deliveries may end the work stage.
void BuildingManager::HandleMessage(const Tarnwick::Message& message) {
    const unsigned id = message.GetId();
    if (id == MSG_DECORATION_CHANGED) {
        // Every sector registers with the decoration manager again, just before it decorates.
        const ISiteScene& scene = ISiteScene::Get();
        // The range check matters because GetSectorGrid creates a grid for a floor that has none;
        // without it this loop would fill every scene floor with grids.
        for (int16_t floor = scene.GetBottomFloor(); floor <= scene.GetTopFloor(); ++floor)
            if (IsFloorInRange(floor)) GetSectorGrid(floor)->RegisterDecorables();
        return;
    }
    if (id != MSG_WORKER_INFO_8 && id != MSG_VEHICLE_REMOVED && id != MSG_DELIVERY_VEHICLE_ARRIVED) return;
    // Only the stretch between milestones 3 and 4 counts. Before it the site is still being built,
    // after it the work has already been ended.
    if (!IsMilestoneReached(3) || IsMilestoneReached(4)) return;
    const SiteServices& services = SiteServices::Get();
    const bool noDelivery = SiteServices::Ask(services.hasNoDeliveryUnderway, true);
    const bool allGone =
        SiteServices::Ask(services.hasNoEmployees, true) && SiteServices::Ask(services.isParkEmpty, true);
    // No delivery may be underway in either case. Beyond that, it is enough that employees and
    // vehicles are all gone or that canEndWork agrees.
    if (!noDelivery || !(allGone || SiteServices::Ask(services.canEndWork, true))) return;
    // Set before EndTheWork, so that a message handled during or after it stops at the milestone
    // test above and the work is ended once on this path.
    m_milestones[4] = true;
    EndTheWork();
    BlockMessage reached(MSG_CONSTRUCTION_STAGE_CHANGED, 4, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(reached);
}

// Shared by HandleMessage and by milestone 4 in ReachMilestone. The floors' needs are cleared
// before the services switch the site over to landscaping.
void BuildingManager::EndTheWork() {
    RefreshFloorNeeds();
    ClearWorkerNeeds();
    ClearVehicleNeeds();
    const SiteServices& services = SiteServices::Get();
    SiteServices::Run(services.applySpecialZoneMode);
    SiteServices::Run(services.clearDeliveryArea);
    SiteServices::Run(services.startLandscaping);
}

// Has to name the same ids that HandleMessage acts on; an id added there alone would not be
// declared as wanted here.
bool BuildingManager::IsInterestedIn(unsigned id) const {
    return id == MSG_WORKER_INFO_8 || id == MSG_VEHICLE_REMOVED || id == MSG_DELIVERY_VEHICLE_ARRIVED ||
           id == MSG_DECORATION_CHANGED;
}

float BuildingManager::GetPriority(unsigned id) const {
    return id == MSG_WORKER_INFO_8 || id == MSG_VEHICLE_REMOVED || id == MSG_DELIVERY_VEHICLE_ARRIVED ? -1.0f : 0.0f;
}

// ---- sector grids

std::shared_ptr<SectorGrid> BuildingManager::GetSectorGrid(int16_t floor) {
    // Returns the stored grid or builds one from the floor below. Ask for floors from the bottom
    // up: with no grid below, the zone list is empty, and the grid made from it is stored and
    // returned by later calls too.
    auto found = m_grids.find(floor);
    if (found != m_grids.end()) return found->second;
    ZoneList zones;
    CollectFloorZones(floor, zones);
    auto grid = std::make_shared<SectorGrid>(zones, floor);
    // Stored before the check list is created, so that a lookup of this floor made from there
    // finds the grid and does not build a second one.
    m_grids[floor] = grid;
    if (std::shared_ptr<FloorState> state = GetFloorState(floor)) state->CreateCheckList();
    return grid;
}

// Unlike GetSectorGrid this never creates a grid; use it where a missing floor has to stay
// missing.
std::shared_ptr<SectorGrid> BuildingManager::FindSectorGrid(int16_t floor) const {
    auto found = m_grids.find(floor);
    return found == m_grids.end() ? nullptr : found->second;
}

// Gives the zones a floor can be built on: the area zones of the floor below, less its unbuildable
// sectors. It leaves the list untouched if there is no grid below, and appends if nothing has to
// be cut, but clears the list before it adds cut zones, so callers pass an empty one.
void BuildingManager::CollectFloorZones(int16_t floor, ZoneList& zones) const {
    auto below = m_grids.find(int16_t(floor - 1));
    if (below == m_grids.end()) return;
    std::list<std::shared_ptr<RectZone>> areaZones;
    below->second->CollectAreaZones(areaZones);
    SectorGrid::SectorList unbuildable;
    below->second->CollectSectors(4, unbuildable);
    if (unbuildable.empty()) {
        for (const auto& zone : areaZones) zones.push_back(RectZone(*zone));
        return;
    }
    RectZone::RectangleList cut;
    for (const auto& sector : unbuildable) {
        std::shared_ptr<RectZone> zone = sector->GetZone();
        zone->Normalize();
        cut.insert(cut.end(), zone->GetRectangles().begin(), zone->GetRectangles().end());
    }
    zones.clear();
    for (const auto& zone : areaZones) {
        // Cut from a copy, so the area on the floor below keeps its full zone. One zone can end up
        // as several parts, each of which becomes a zone of its own.
        RectZone rest(*zone);
        std::list<RectZone> parts;
        rest.RemoveRectanglesAndSplit(cut, parts);
        for (RectZone& part : parts) {
            // The cut gives a part new edges, so its orientation cells are worked out afresh for
            // the new floor.
            part.ComputeOrientationCells(floor);
            zones.push_back(part);
        }
    }
}

int BuildingManager::GetSectorCount(int16_t floor) const {
    auto found = m_grids.find(floor);
    return found == m_grids.end() ? 0 : found->second->GetSectorCount();
}

int BuildingManager::GetInteriorArea(int16_t floor) const {
    auto found = m_grids.find(floor);
    return found == m_grids.end() ? 0 : found->second->GetInteriorArea();
}

// Adds up the whole zones of the floor's areas; areas that have no zone yet are passed over.
int BuildingManager::GetFloorSurface(int16_t floor) const {
    auto found = m_grids.find(floor);
    if (found == m_grids.end()) return 0;
    int total = 0;
    for (const auto& area : found->second->GetAreas())
        if (area->GetZone()) total += area->GetZone()->GetArea();
    return total;
}

// Looks only at stored grids, so asking about a floor without one gives false and leaves the map
// as it was.
bool BuildingManager::IsPositionInSector(const GridPosition& position, std::shared_ptr<Sector>& sector) const {
    auto found = m_grids.find(position.floor);
    return found != m_grids.end() && found->second->FindSectorAt(position.ToPoint(), sector);
}

ISectorInfo* BuildingManager::GetSectorTypeAt(int16_t floor, const GridPoint& cell) const {
    auto found = m_grids.find(floor);
    return found == m_grids.end() ? nullptr : found->second->GetCellSectorInfo(cell);
}

void BuildingManager::CollectStackedItemCells(int16_t floor, const std::string& name,
                                              std::list<GridPoint>& cells) const {
    auto found = m_grids.find(floor);
    if (found != m_grids.end()) found->second->CollectStackedByName(name, cells);
}

// Packs a sector's place into 32 bits: floor in the top 8, type index in the next 8, and its index
// among the sectors of that type in the low 16. Floor 12, type 3, index 5 gives 0x0C030005.
// Without a project or a type, the type index is 0.
uint32_t BuildingManager::GetSectorKey(const Sector& sector) const {
    const Project* project = CurrentProject();
    const ISectorInfo* type = sector.GetSectorType();
    const uint32_t typeIndex = project && type ? uint32_t(project->GetSectorInfoIndex(*type)) : 0;
    uint32_t index = 0;
    auto found = m_grids.find(sector.GetFloor());
    if (found != m_grids.end()) try {
            index = uint32_t(found->second->GetSectorTypeIndex(sector));
        } catch (const NoSectorFound&) {}
    return (uint32_t(uint16_t(sector.GetFloor())) & 0xff) << 24 | (typeIndex & 0xff) << 16 | (index & 0xffff);
}

// Undoes GetSectorKey: 0x0C030005 gives floor 12, type 3, index 5. The last index counts within
// the type, so a key is good only as long as the sectors of that type keep their order.
std::shared_ptr<Sector> BuildingManager::GetSectorByKey(uint32_t key) const {
    auto found = m_grids.find(int16_t(key >> 24));
    if (found == m_grids.end()) return nullptr;
    return found->second->GetSectorOfType(int32_t((key >> 16) & 0xff), int32_t(key & 0xffff));
}

void BuildingManager::VisitSectorGrids(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const {
    for (const auto& [floor, grid] : m_grids) grid->VisitSectors(visitor);
}

void BuildingManager::HideFixedSectorPlans() {
    const ISiteScene& scene = ISiteScene::Get();
    for (auto& [floor, grid] : m_grids)
        if (floor >= scene.GetBottomFloor() && floor <= scene.GetTopFloor()) grid->HideFixedSectorPlan();
}

// Takes a sector type off the site: its checks go from all floor states, its sectors only from
// grids that are not validated yet. Validated floors keep theirs.
void BuildingManager::RemoveSectorType(ISectorInfo& type) {
    for (auto& [floor, state] : m_floorStates) state->RemoveSectorChecks(type);
    for (auto& [floor, grid] : m_grids) {
        if (grid->IsValidated()) continue;
        SectorGrid::SectorVector sectors;
        grid->CollectSectorsOfType(type.GetDefinition(), sectors);
        RectZone zone;
        // The collection goes by definition, so the type's address is compared as well. The zones
        // are gathered first and erased in one go, after the walk over the sectors has finished.
        for (const auto& sector : sectors)
            if (sector->GetSectorType() == &type) zone.AddZone(*sector->GetZone());
        if (!zone.IsEmpty()) grid->EraseZone(zone, false);
    }
}

// ---- floor states and needs

std::shared_ptr<FloorState> BuildingManager::GetFloorState(int16_t floor) const {
    auto found = m_floorStates.find(floor);
    return found == m_floorStates.end() ? nullptr : found->second;
}

void BuildingManager::SetSpecialAreaNeed(int32_t count) {
    // The advisor is prompted only when a need first appears. Going from 0 to 2 posts the
    // highlight, 2 to 5 does not, and after a return to 0 the next rise posts it again.
    if (m_specialAreaNeed == 0 && count > 0) {
        ParameterMap parameters;
        parameters.Set("typeSpecial", SpecialAreaCatalog::GetTypeName(1));
        ParameterMessage highlight(MSG_ADVISOR_HIGHLIGHT_ON, 3, parameters);
        Tarnwick::Messenger::GetInstance().Post(highlight);
    }
    m_specialAreaNeed = count;
}

// ---- the rule model's work and needs

void BuildingManager::AddPlannedWork(int16_t floor, int32_t step, int32_t work) {
    if (std::shared_ptr<FloorState> state = GetFloorState(floor)) state->AddPlannedWork(step, work);
}

void BuildingManager::AddDoneWork(int16_t floor, int32_t step, int32_t work) {
    // The ground water check comes last because it reads the state's step, and the work just added
    // has to be counted in it.
    std::shared_ptr<FloorState> state = GetFloorState(floor);
    if (!state) return;
    state->AddDoneWork(step, work);
    CheckGroundWater(*state);
}

void BuildingManager::AddMaterialNeed(int16_t floor, const MaterialNeed& need) {
    if (std::shared_ptr<FloorState> state = GetFloorState(floor))
        state->AddMaterialNeed(std::make_shared<MaterialNeed>(need), 0);
}

void BuildingManager::RemoveMaterialNeed(int16_t floor, const MaterialNeed& need) {
    if (std::shared_ptr<FloorState> state = GetFloorState(floor)) state->RemoveMaterialNeed(need);
}

namespace {
void Highlight(int32_t subId, const char* key, const std::string& name) {
    ParameterMap parameters;
    parameters.Set(key, name);
    ParameterMessage highlight(MSG_ADVISOR_HIGHLIGHT_ON, subId, parameters);
    Tarnwick::Messenger::GetInstance().Post(highlight);
}
} // namespace

// Files the need with its floor and, if somebody still has to be hired, has the advisor highlight
// the career. The cast below is unchecked: need must really be a WorkerNeed.
void BuildingManager::UpdateWorkerNeed(int16_t floor, const std::shared_ptr<INeed>& need) {
    std::shared_ptr<FloorState> state = GetFloorState(floor);
    if (!state || !need) return;
    state->AddWorkerNeed(need);
    if (need->GetState() != NeedStates::MustHireOrRent) return;
    const SiteServices& services = SiteServices::Get();
    const int32_t career = static_cast<const WorkerNeed&>(*need).GetCareer();
    // Without a careerName callback the number itself is shown as text. UpdateVehicleNeed does the
    // same with the vehicle kind.
    Highlight(0, "career", services.careerName ? services.careerName(career) : std::to_string(career));
}

void BuildingManager::UpdateVehicleNeed(int16_t floor, const std::shared_ptr<INeed>& need) {
    std::shared_ptr<FloorState> state = GetFloorState(floor);
    if (!state || !need) return;
    state->AddVehicleNeed(need);
    if (need->GetState() != NeedStates::MustHireOrRent) return;
    const SiteServices& services = SiteServices::Get();
    const int32_t kind = static_cast<const VehicleNeed&>(*need).GetVehicleKind();
    Highlight(1, "task", services.vehicleModelName ? services.vehicleModelName(kind) : std::to_string(kind));
}

void BuildingManager::RefreshFloorNeeds() {
    for (auto& [floor, state] : m_floorStates) state->RefreshMaterialNeeds();
}

void BuildingManager::ClearWorkerNeeds() {
    const ISiteScene& scene = ISiteScene::Get();
    for (auto& [floor, state] : m_floorStates)
        if (floor >= scene.GetBottomFloor() && floor < scene.GetTopFloor()) state->ClearWorkerNeeds();
}

void BuildingManager::ClearVehicleNeeds() {
    const ISiteScene& scene = ISiteScene::Get();
    for (auto& [floor, state] : m_floorStates)
        if (floor >= scene.GetBottomFloor() && floor < scene.GetTopFloor()) state->ClearVehicleNeeds();
}

namespace {
// Kind 0 stands for workers, anything else for vehicles. Callers check the kind first, and the
// reference is good only as long as the floor state lives.
FloorNeedList& NeedsOfKind(FloorState& state, int kind) {
    return kind == 0 ? state.GetWorkerNeeds() : state.GetVehicleNeeds();
}
} // namespace

// Numbers a need in one run across all floors, as GetNeedAt expects. If the first floor holds 3
// needs and the second has 2 in earlier states, a need at position 1 of its own state gets 3 + 2 +
// 1 = 6. The answer is 0 as well for a null need, another need type or one that is not found.
int BuildingManager::GetNeedIndex(const std::shared_ptr<INeed>& need) const {
    if (!need || (need->GetNeedType() != INeed::Worker && need->GetNeedType() != INeed::Vehicle)) return 0;
    const int kind = need->GetNeedType() == INeed::Worker ? 0 : 1;
    int before = 0;
    for (const auto& [floor, state] : m_floorStates) {
        FloorNeedList& needs = NeedsOfKind(*state, kind);
        int earlierStates = 0;
        // IndexOf gives the position within the need's own state, so the lists of the states
        // before it are added up here.
        for (const auto& [s, list] : needs.GetNeeds()) {
            if (s == need->GetState()) break;
            earlierStates += int(list.size());
        }
        const auto [found, position] = needs.IndexOf(need);
        if (found) return before + earlierStates + position;
        before +=
            needs.Count(NeedStates::AnyWorkerState, kind == 0 ? NeedStates::AnyCareer : NeedStates::AnyVehicleKind);
    }
    return 0;
}

// The inverse of GetNeedIndex: each floor's count is taken off until the index falls inside a
// floor. With 3 needs on the first floor, index 6 becomes 3 on the second. An index past the last
// need gives null.
std::shared_ptr<INeed> BuildingManager::GetNeedAt(int kind, int index) const {
    if ((kind != 0 && kind != 1) || index < 0) return nullptr;
    for (const auto& [floor, state] : m_floorStates) {
        FloorNeedList& needs = NeedsOfKind(*state, kind);
        const int count =
            needs.Count(NeedStates::AnyWorkerState, kind == 0 ? NeedStates::AnyCareer : NeedStates::AnyVehicleKind);
        if (index < count) return needs.GetNeedAt(index);
        index -= count;
    }
    return nullptr;
}

// Prompts the advisor only on the step from nothing to something, as SetSpecialAreaNeed does, but
// a negative quantity counts as nothing here.
void BuildingManager::SetTalusQuantity(int32_t quantity) {
    if (m_talusQuantity <= 0 && quantity > 0) {
        ParameterMessage highlight(MSG_ADVISOR_HIGHLIGHT_ON, 3, ParameterMap());
        Tarnwick::Messenger::GetInstance().Post(highlight);
    }
    m_talusQuantity = quantity;
}

// ---- the clearing sequence

void BuildingManager::StartClearing(const std::string& state, const Task& task) {
    const int32_t named = ReadWord(BuildingClearingStateNames, state);
    m_clearingFloor = task.GetWorkFloor();
    // StepClearing raises the state before it acts, so the state is set one below the wanted one.
    // ClearingNoTalus goes in as ClearingNone instead, since the step past ClearingNone wraps
    // round to ClearingNoTalus. The floor is set first because the step may read it at once.
    m_clearingState = named == ClearingNoTalus ? ClearingNone : named - 1;
    StepClearing();
}

void BuildingManager::StepClearing() {
    // ClearingNone is the last state of the sequence; a step beyond it starts over at
    // ClearingNoTalus and evacuates nothing.
    if (++m_clearingState > ClearingNone) {
        m_clearingState = ClearingNoTalus;
        return;
    }
    const SiteServices& services = SiteServices::Get();
    if (m_clearingState == ClearingClearFloor) {
        const int16_t above = int16_t(m_clearingFloor + 1);
        // Looked up, not created: with no grid above there is nothing to evacuate, and making one
        // would add a floor to the site.
        std::shared_ptr<SectorGrid> grid = FindSectorGrid(above);
        if (!grid) return;
        RectZone zone = grid->GetSectorsZone(0);
        // Widened by two so that the strip around the floor's sectors is evacuated too.
        zone.Inflate(2);
        FloorEvacuation evacuation(*this, zone, above);
        if (services.evacuateZone) services.evacuateZone(evacuation);
    } else if (m_clearingState == ClearingClearToGround) {
        std::vector<int16_t> floors;
        // The floor numbers are copied first. Each evacuation is handed this manager, and a grid
        // created meanwhile would change the map under the loop.
        for (const auto& [floor, grid] : m_grids) floors.push_back(floor);
        for (int16_t floor : floors) {
            GroundEvacuation evacuation(*this, floor);
            if (services.evacuateZone) services.evacuateZone(evacuation);
        }
    }
}

// Tells whether a job may go on, and drives the clearing sequence at the same time. Below
// ClearingClearFloor every job may. During the two evacuation states all jobs wait until no
// sequence is running; the call that finds them finished takes the next step. From then on, only
// ballast jobs get a yes.
bool BuildingManager::CanProgress(const Job& job) {
    if (m_clearingState < ClearingClearFloor) return true;
    if (m_clearingState == ClearingClearFloor || m_clearingState == ClearingClearToGround) {
        if (SiteServices::Ask(SiteServices::Get().hasRunningSequences, false)) return false;
        StepClearing();
    }
    return job.GetMetaJob().isBallast;
}

// ---- material totals

void BuildingManager::AddFloorMaterialAmount(int16_t floor, float amount) {
    // A floor's first entry starts at 0, whether it is added to or subtracted from, so a total can
    // be negative.
    m_materialTotals[floor] += amount;
    Post(MSG_FLOOR_VALUE_CHANGED);
}

void BuildingManager::SubtractFloorMaterialAmount(int16_t floor, float amount) {
    m_materialTotals[floor] -= amount;
    Post(MSG_FLOOR_VALUE_CHANGED);
}

float BuildingManager::GetFloorMaterialAmount(const GridPosition& position) const {
    auto found = m_materialTotals.find(position.floor);
    return found == m_materialTotals.end() ? 0.0f : found->second;
}

// ---- the rule model's lists

void BuildingManager::AddPier(const GridPoint& cell, int32_t id, int16_t floor) {
    m_piers[floor].push_back(Pier{cell.x, cell.z, id});
}

// A floor with no list has all its cells free. Otherwise the list is searched from the start.
bool BuildingManager::IsPlacementCellFree(int16_t floor, const GridPoint& cell) const {
    auto found = m_placementCells.find(floor);
    return found == m_placementCells.end() ||
           std::find(found->second.begin(), found->second.end(), cell) == found->second.end();
}

void BuildingManager::AddPlacementCell(int16_t floor, const GridPoint& cell) {
    m_placementCells[floor].push_back(cell);
}

// ---- milestones

bool BuildingManager::IsMilestoneReached(int milestone) const {
    if (milestone < 0 || milestone >= MilestoneCount)
        throw std::out_of_range("No site milestone " + std::to_string(milestone));
    return m_milestones[size_t(milestone)];
}

// Marks the milestone, runs what belongs to it and then announces it. The flag comes first, so
// code called from here already sees the milestone as reached. Nothing stops a second call, which
// runs the effects again.
void BuildingManager::ReachMilestone(int milestone) {
    if (milestone < 0 || milestone >= MilestoneCount)
        throw std::out_of_range("No site milestone " + std::to_string(milestone));
    m_milestones[size_t(milestone)] = true;
    const SiteServices& services = SiteServices::Get();
    switch (milestone) {
    case 0: {
        const int16_t lowest = GetLowestFloor();
        RectZone zone(m_excavation->GetFootprint());
        zone.ComputeOrientationCells(lowest);
        // The first grid is made by hand from the excavation's footprint, because GetSectorGrid
        // would look for a grid below and find none. Every later floor takes its zones from this
        // one in turn.
        m_grids[lowest] = std::make_shared<SectorGrid>(ZoneList{zone}, lowest);
        if (std::shared_ptr<FloorState> state = GetFloorState(lowest)) state->CreateCheckList();
        ParameterMap foundation, sectors;
        foundation.Set("CustomNode", "_tracable_foundation");
        sectors.Set("CustomNode", "_tracable_sectors");
        ParameterMessage off(MSG_ADVISOR_HIGHLIGHT_OFF, 2, foundation);
        Tarnwick::Messenger::GetInstance().Post(off);
        ParameterMessage on(MSG_ADVISOR_HIGHLIGHT_ON, 2, sectors);
        Tarnwick::Messenger::GetInstance().Post(on);
        break;
    }
    case 2: {
        const Project* project = CurrentProject();
        if (project && project->GetPosition() == 1) {
            BlockMessage text(MSG_TUTORIAL_TEXT_DONE, TopFloorFixedText, 0, 0, 0);
            Tarnwick::Messenger::GetInstance().Post(text);
        }
        break;
    }
    case 3:
        // The site is emptied here: staff, rented vehicles and open orders. HandleMessage then
        // waits for the last of them to go and sets milestone 4.
        SiteServices::Run(services.dismissAll);
        SiteServices::Run(services.returnAllRented);
        SiteServices::Run(services.resetOrders);
        break;
    case 4: EndTheWork(); break;
    case 5:
        SiteServices::Run(services.decorateAll);
        SiteServices::Run(services.finishLevel);
        break;
    default: break;
    }
    // Reaching the last milestone also offers to end the mission, on top of whatever its own case
    // did.
    if (milestone == MilestoneCount - 1) {
        const BuildingServices& services = BuildingServices::Get();
        if (services.showTerminateMissionWindow) services.showTerminateMissionWindow();
    }
    BlockMessage reached(MSG_CONSTRUCTION_STAGE_CHANGED, int16_t(milestone), 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(reached);
}

// Starts up to count rockets from different free cells, spread over the duration so that the show
// opens densely and thins out.
void BuildingManager::LaunchFireworks(int count, int duration) {
    const RectZone* available = ISiteScene::Get().GetFreeZone();
    if (count <= 0 || !available) return;
    // A copy, as the cells used are removed from it; the scene's own free zone stays complete.
    RectZone cells(*available);
    const ISiteScene& scene = ISiteScene::Get();
    const SiteServices& services = SiteServices::Get();
    for (int left = count; left > 0; --left) {
        // More rockets than cells: the last cell ends the show.
        if (cells.IsEmpty()) break;
        const GridPoint cell = cells.GetRandomPoint();
        cells.RemoveCell(cell);
        const Tarnwick::Vector3D<float> centre =
            scene.GetBlockCentre(GridPosition(cell.x, scene.GetGroundFloor(), cell.z));
        // Half of the rockets go up in the first third of the time, a quarter in the second and
        // the rest in the last. With count 8 and duration 9000, four get a delay from 0 to 3000,
        // two from 3000 to 6000 and two from 6000 to 9000.
        int min = 2 * duration / 3, max = duration;
        if (left > count / 2)
            min = 0, max = duration / 3;
        else if (left > count / 4)
            min = duration / 3, max = 2 * duration / 3;
        const int32_t delay = Toolbox::RandomInt(min, max);
        if (services.launchRocket) services.launchRocket(centre.x, centre.y, centre.z, delay);
    }
}

// Validates a floor and, if it leaves no zone to build on above, declares the building topped out.
// That branch sets milestone 2 and posts the same text and message as ReachMilestone does for it.
void BuildingManager::ValidateFloor(int16_t floor) {
    ZoneList above;
    // Reads the grid of the floor being validated, since the zones of floor + 1 come from it. No
    // grid is created for the floor above.
    CollectFloorZones(int16_t(floor + 1), above);
    if (above.empty()) {
        m_milestones[2] = true;
        const Project* project = CurrentProject();
        if (project && project->GetPosition() == 1) {
            BlockMessage text(MSG_TUTORIAL_TEXT_DONE, TopFloorFixedText, 0, 0, 0);
            Tarnwick::Messenger::GetInstance().Post(text);
        }
        BlockMessage reached(MSG_CONSTRUCTION_STAGE_CHANGED, 2, 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(reached);
    }
    GetSectorGrid(floor)->Validate();
}

// Searches from the top, so gaps below do not matter. The answer is 0 both when only milestone 0
// is reached and when none is.
int BuildingManager::GetLastMilestone() const {
    for (int m = MilestoneCount - 1; m >= 0; --m)
        if (m_milestones[size_t(m)]) return m;
    return 0;
}

// ---- floor range

int16_t BuildingManager::GetLowestFloor() const {
    // With the ground at floor 10 and an excavation 3 deep, the lowest floor is 7.
    return int16_t(ISiteScene::Get().GetGroundFloor() - m_excavation->GetDepth());
}

int16_t BuildingManager::GetExcavationBottomFloor() const {
    if (!m_excavation->IsValidated()) throw NothingConstructible();
    return GetLowestFloor();
}

int16_t BuildingManager::GetHighestActiveFloor() const {
    if (!m_excavation->IsValidated()) throw NothingConstructible();
    // Starts one below the lowest floor, which is the answer when no grid is validated yet.
    // IsFloorInRange builds on that to let in exactly the lowest floor.
    int16_t highest = int16_t(GetLowestFloor() - 1);
    for (const auto& [floor, grid] : m_grids)
        if (grid->IsValidated()) highest = std::max(highest, floor);
    return highest;
}

bool BuildingManager::IsFloorInRange(int16_t floor) const {
    try {
        // The range runs from the lowest floor to one above the highest validated one. With lowest
        // floor 7 and nothing validated only 7 is in range; once 7 and 8 are validated, it is 7 to
        // 9. IsValidated is asked first because GetHighestActiveFloor throws without it.
        return m_excavation->IsValidated() && GetLowestFloor() - 1 < floor && floor < GetHighestActiveFloor() + 2;
    } catch (const NothingConstructible&) {
        return false;
    }
}

// Reads the number at the start of the chosen value's name; std::atoi gives 0 if there is none.
int BuildingManager::SelectedNumber(const char* set, const char* option) const {
    return std::atoi(SelectedName(set, option).c_str());
}

std::string BuildingManager::SelectedName(const char* set, const char* option) const {
    // Set, option name and option are each checked before they are fetched, so a choice the
    // architect does not offer ends in the fallback and not in a failed lookup.
    if (!m_architect || !m_architect->HasChoiceSet(set) || !NameRegistry::Options().Has(option)) return "";
    const ChoiceSet& choices = m_architect->GetChoiceSetByName(set);
    const int32_t id = NameRegistry::Options().GetId(option, false);
    if (!choices.HasOption(id)) return "";
    const Option& chosen = choices.GetOption(id);
    return chosen.GetValueCount() ? chosen.GetCurrentValue().GetName() : std::string();
}

// Finds the highest floor allowed by structure, project, foundation and scene. With ground 10,
// project maximum 20, resistance 12 and depth 3 without piles, the structure allows 22 and the
// foundation cuts that to 19; 2 bonus floors make it 21.
int16_t BuildingManager::GetMaxFloor() const {
    const ISiteScene& scene = ISiteScene::Get();
    const int ground = scene.GetGroundFloor();
    const Project* project = CurrentProject();
    const int limit = ground + (project ? project->GetFloorMaximum() : DefaultFloorMaximum);
    int highest = std::min(ground + SelectedNumber("Structure", "Resistance"), limit);
    // Each unit of foundation depth carries three floors above ground. Piles lift this limit,
    // leaving only structure and project.
    if (SelectedName("foundation", "groundLinkage") != "piles")
        highest = std::min(ground + 3 * SelectedNumber("foundation", "depth"), highest);
    const int sceneTop = scene.GetUpperCornerFloor() - 1;
    // Bonus floors are added after the other limits and may go past them; only the scene's top
    // still holds them back.
    return int16_t(std::min(sceneTop, highest + m_bonusFloors));
}

int16_t BuildingManager::GetPlannedTopFloor() const {
    // Until the building is topped out the plan is simply the maximum. After that the highest grid
    // decides.
    if (!IsMilestoneReached(2) || m_grids.empty()) return GetMaxFloor();
    const auto& [floor, grid] = *m_grids.rbegin();
    RectZone zone;
    grid->GetFloorZone(zone);
    // The highest grid may have been made for a floor with nothing to build on. If grid 15 has an
    // empty zone, the top floor is 14.
    return zone.IsEmpty() ? int16_t(floor - 1) : floor;
}

void BuildingManager::AddBonusFloors(int16_t count) {
    m_bonusFloors = int16_t(m_bonusFloors + count);
    Post(MSG_FLOORS_CHANGED);
}

int16_t BuildingManager::GetArchimedeUplift() const {
    const ISiteScene& scene = ISiteScene::Get();
    // Without wells the answer is the ground floor, so CheckGroundWater can only fire when the
    // building reaches ground level. With wells, each further unit of foundation depth moves the
    // floor by the configured strength.
    if (SelectedName("foundation", "groundWaterPullDown") != "wells") return scene.GetGroundFloor();
    const int strength = Tarnwick::Settings::GetInstance().GetInt(ArchimedeStrengthKey, DefaultArchimedeStrength);
    const int depth = SelectedNumber("foundation", "depth");
    return int16_t((depth - scene.GetGroundWaterDepth() + 1) * strength - scene.GetBottomFloor());
}

FloorLevels BuildingManager::GetFloorLevels() const {
    return FloorLevels{GetLowestFloor(), ISiteScene::Get().GetGroundFloor(), GetPlannedTopFloor()};
}

bool BuildingManager::MatchesFloorSelection(int16_t floor, const std::vector<int32_t>& codes) const {
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // function in the namespace.
    return Build::MatchesFloorSelection(GetFloorLevels(), floor, codes);
}

// The advisor's message on it comes with the advisors.
void BuildingManager::CheckGroundWater(const FloorState& state) {
    // The water counts as reached only when three things meet: the floor is at the shell step, the
    // pit is at least as deep as the ground water, and the floor is the one from
    // GetArchimedeUplift. The flag is only ever set here, not taken back.
    if (state.GetStep() != FloorState::ShellStep) return;
    if (m_excavation->GetDepth() < ISiteScene::Get().GetGroundWaterDepth()) return;
    if (state.GetFloor() != GetArchimedeUplift()) return;
    m_excavation->SetGroundWaterReached(true);
}

// ---- control bar

void BuildingManager::SetFloorBar(std::unique_ptr<IControlBar> bar) { m_controlBar = std::move(bar); }

void BuildingManager::RefreshFloorBarEntry(int16_t floor, bool needsOnly) {
    // The bar is optional. Until SetFloorBar provides one, this and the other bar calls do
    // nothing.
    if (m_controlBar) m_controlBar->RefreshFloorStateView(floor, needsOnly);
}

void BuildingManager::RefreshFloorBar(bool needsOnly) {
    const ISiteScene& scene = ISiteScene::Get();
    for (int f = scene.GetBottomFloor(); f < scene.GetUpperCornerFloor(); ++f)
        RefreshFloorBarEntry(int16_t(f), needsOnly);
}

void BuildingManager::HideControlBar(bool hidden) {
    if (m_controlBar) m_controlBar->SetCollapsed(hidden);
}

void BuildingManager::SetCurrentFloorButton(int16_t floor) {
    if (m_controlBar) m_controlBar->SelectFloorButton(floor);
}

// Not const, because GetSectorGrid may create the grid of a floor in range. Going upward from the
// lowest floor means that each grid finds the one below it already there.
SiteFigures BuildingManager::GetSiteFigures() {
    SiteFigures figures;
    const int16_t top = GetPlannedTopFloor();
    figures.topFloorOverGround = int16_t(top - ISiteScene::Get().GetGroundFloor());
    figures.excavationDepth = m_excavation->GetDepth();
    figures.groundSurface = m_excavation->GetFootprint().GetArea();
    for (int f = GetLowestFloor(); f <= top; ++f) {
        // Leaves out floors that cannot be built yet, which also keeps this count from creating
        // grids for them.
        if (!IsFloorInRange(int16_t(f)) || !m_floorStates.count(int16_t(f))) continue;
        RectZone zone;
        GetSectorGrid(int16_t(f))->GetFloorZone(zone);
        figures.livingSpace += zone.GetArea();
    }
    return figures;
}

// ---- cell registry

namespace {
// The side an orientation registers on: sides stay, north corners give north, south corners south.
int RegistrySide(Orientation o) {
    using namespace Orientations;
    // Relies on the four plain sides having consecutive values from North to East. These values
    // double as the index of a cell's four registry entries.
    if (o >= North && o <= East) return o;
    if (o == ConvexNorthWest || o == ConvexNorthEast || o == ConcaveNorthWest || o == ConcaveNorthEast) return North;
    if (o == ConvexSouthWest || o == ConvexSouthEast || o == ConcaveSouthWest || o == ConcaveSouthEast) return South;
    return -1;
}

bool IsWindowPiece(int32_t kind) {
    return kind == RegistryRow::WindowMiddle || kind == RegistryRow::WindowStart || kind == RegistryRow::WindowEnd;
}
} // namespace

// The pointer goes into m_registryRows and does not survive SelectFloor, which may resize the
// vector. It is null while no floor is selected.
RegistryRow* BuildingManager::CurrentRow() {
    if (m_registryFloor < 0 || size_t(m_registryFloor) >= m_registryRows.size()) return nullptr;
    return &m_registryRows[size_t(m_registryFloor)];
}

const RegistryRow* BuildingManager::Row(int16_t floor) const {
    if (floor < 0 || size_t(floor) >= m_registryRows.size()) return nullptr;
    return &m_registryRows[size_t(floor)];
}

// Makes a floor the target of RegisterObject and sets up its row on the first visit. A negative
// floor deselects, and registering then does nothing. A row that has cells is kept, so coming back
// to a floor finds the objects registered before.
void BuildingManager::SelectFloor(int16_t floor) {
    m_registryFloor = floor;
    if (floor < 0) return;
    if (m_registryRows.size() <= size_t(floor)) m_registryRows.resize(size_t(floor) + 1);
    if (!m_registryRows[size_t(floor)].cells.empty()) return;
    const Rectangle bounds = GetSectorGrid(floor)->GetSectorsBounds();
    RegistryRow& row = m_registryRows[size_t(floor)];
    // One cell of margin on every side, with four entries per cell. Bounds of x 10 to 14 and z 20
    // to 23 become 9 to 15 and 19 to 24, so 6 * 5 * 4 = 120 entries, all starting at 0.
    row.x0 = int16_t(bounds.x0 - 1);
    row.z0 = int16_t(bounds.z0 - 1);
    row.x1 = int16_t(bounds.x1 + 1);
    row.z1 = int16_t(bounds.z1 + 1);
    row.cells.assign(size_t(row.x1 - row.x0) * size_t(row.z1 - row.z0) * 4, 0);
}

// Notes what stands on one side of a cell of the selected floor. A corner object is filed on its
// north or south side only, but a corner pier clears the windows on both sides that it touches.
void BuildingManager::RegisterObject(int32_t kind, const GridPoint& cell, Orientation orientation) {
    const int side = RegistrySide(orientation);
    RegistryRow* row = CurrentRow();
    if (!row || side < 0) return;
    if (kind == RegistryRow::Pier) {
        if (GetOrientationGroup(orientation) == 2) {
            Orientation northOrSouth, westOrEast;
            GetCornerSides(orientation, northOrSouth, westOrEast);
            RemoveWindowUnder(cell, northOrSouth);
            RemoveWindowUnder(cell, westOrEast);
        } else {
            RemoveWindowUnder(cell, orientation);
        }
    }
    // Written last: RemoveWindowUnder recognises a window by the old entry and turns it into wall,
    // so an earlier write would hide the window from it.
    if (int32_t* entry = row->At(cell, side)) *entry = kind;
}

// The window whose piece the cell holds on the side becomes wall, from its
// start to its end; the walks stop at the row's edge when an end is missing.
void BuildingManager::RemoveWindowUnder(const GridPoint& cell, int side) {
    RegistryRow* row = CurrentRow();
    const int32_t* here = row ? row->At(cell, side) : nullptr;
    if (!here || !IsWindowPiece(*here)) return;
    // Windows on the north and south sides run along x, those on the other two along z.
    const bool alongX = side == Orientations::North || side == Orientations::South;
    const GridPoint step(int16_t(alongX ? 1 : 0), int16_t(alongX ? 0 : 1));
    auto moved = [&step](const GridPoint& p, int by) {
        return GridPoint(int16_t(p.x + by * step.x), int16_t(p.z + by * step.z));
    };
    // Walks from the hit cell to both ends of the window. If it starts at x 4 and ends at x 7, a
    // pier at 6 gives start 4 and end 7, and all four cells become wall, not just the one under
    // the pier.
    GridPoint start = cell, end = cell;
    while (*row->At(start, side) != RegistryRow::WindowStart && row->Holds(moved(start, -1))) start = moved(start, -1);
    while (*row->At(end, side) != RegistryRow::WindowEnd && row->Holds(moved(end, 1))) end = moved(end, 1);
    // HasFloor is asked first, since operator[] would add an empty entry to the map for a floor
    // without a grid.
    auto grid = HasFloor(m_registryFloor) ? m_grids[m_registryFloor] : nullptr;
    for (GridPoint p = start;; p = moved(p, 1)) {
        *row->At(p, side) = RegistryRow::Wall;
        // The registry and the sectors each know about the window, so it is taken out of both.
        std::shared_ptr<Sector> sector;
        if (grid && grid->FindSectorAt(p, sector)) sector->RemoveWindowsAt(p);
        // Tested after the cell is handled, so the end piece is included and a window of a single
        // cell works too.
        if (p == end) break;
    }
}

int32_t BuildingManager::GetRegisteredObjectFacing(int16_t floor, const GridPoint& cell, int32_t direction) const {
    // Maps the eight directions to the four sides of a cell. Directions 0 to 2 read side 0 and 4
    // to 6 read side 1; the two between them, 3 and 7, read sides 3 and 2.
    static const int sides[8] = {0, 0, 0, 3, 1, 1, 1, 2};
    const RegistryRow* row = Row(floor);
    const int32_t* entry = row && direction >= 0 && direction < 8 ? row->At(cell, sides[direction]) : nullptr;
    return entry ? *entry : 0;
}

int32_t BuildingManager::GetRegisteredObjectBeside(int16_t floor, const GridPoint& cell, int32_t direction) const {
    // The same lookup as GetRegisteredObjectFacing with another table: direction 1 reads side 3
    // here, where facing reads side 0. In both, 0 means an empty entry, a direction outside 0 to 7
    // or a floor without a row.
    static const int sides[8] = {0, 3, 1, 2, 0, 0, 1, 1};
    const RegistryRow* row = Row(floor);
    const int32_t* entry = row && direction >= 0 && direction < 8 ? row->At(cell, sides[direction]) : nullptr;
    return entry ? *entry : 0;
}

bool BuildingManager::HasRegisteredObject(int16_t floor, const GridPoint& cell, int32_t side, int32_t kind) const {
    const RegistryRow* row = Row(floor);
    const int32_t* entry = row ? row->At(cell, side) : nullptr;
    // A cell with no entry never matches, not even for kind 0, while an empty entry inside the row
    // does.
    return entry && *entry == kind;
}

// ---- stacked-sector templates

const BuildingManager::TemplateList* BuildingManager::TemplatesBelow(int16_t floor) const {
    // Templates are filed under the floor they were recorded on, so what applies to floor 8 is
    // found under 7.
    auto found = m_stackTemplates.find(int16_t(floor - 1));
    return found == m_stackTemplates.end() ? nullptr : &found->second;
}

// Records what the floor above has to respect. A zone with the same rectangles replaces the
// earlier template, so laying a sector again does not pile up duplicates.
void BuildingManager::AddStackTemplate(const RectZone& zone, int16_t floor, ISectorInfo* type, int32_t orientation) {
    TemplateList& templates = m_stackTemplates[floor];
    for (StackTemplate& t : templates)
        if (t.zone.GetRectangles() == zone.GetRectangles()) {
            t.zone = RectZone(zone);
            t.sectorInfo = type;
            t.orientation = orientation;
            return;
        }
    StackTemplate made;
    made.zone = RectZone(zone);
    made.sectorInfo = type;
    made.orientation = orientation;
    templates.push_back(made);
}

// Continues fixed-size sectors from the floor below inside a newly laid sector. Templates without
// a fixed size are left to CreateStackedSectorsOnGrid.
void BuildingManager::CreateStackedSectors(const std::shared_ptr<Sector>& sector) {
    const TemplateList* below = TemplatesBelow(sector->GetFloor());
    ISectorInfo* sectorType = sector->GetSectorType();
    if (!below || !sectorType) return;
    for (const StackTemplate& t : *below) {
        // The empty zone is ruled out here because front() below needs at least one rectangle.
        if (!t.sectorInfo || !t.sectorInfo->GetDefinition().IsFixedSize() || t.zone.IsEmpty()) continue;
        RectZone normalised(t.zone);
        normalised.Normalize();
        const Rectangle r = normalised.GetRectangles().front();
        const SectorDefinition& d = t.sectorInfo->GetDefinition();
        if (d.GetStackPolicy(sectorType) < StackPolicies::Auto || !sector->ContainsRectangle(r)) continue;
        ISectorInfo* under = nullptr;
        // The exception means that the definition names no sector to stack for this type. The
        // pointer then stays null and the template is skipped, without ending the loop.
        try {
            under = d.FindStackedUnderSector(sectorType);
        } catch (const NoSectorInfoWithThisName&) {}
        if (!under) continue;
        auto fixed = std::make_shared<SectorFixed>(*under, GridPosition(r.x0, sector->GetFloor(), r.z0));
        fixed->SetOrientation(t.orientation);
        fixed->Resize(GridPoint(r.GetWidth(), r.GetDepth()), true);
        // Built at the rectangle's corner, then moved to its middle once the size is set. With x0
        // 10 and width 5 the position is 10 + 5 / 2 = 12.
        fixed->SetPositionRaw(
            GridPosition(int16_t(r.x0 + r.GetWidth() / 2), sector->GetFloor(), int16_t(r.z0 + r.GetDepth() / 2)));
        Rectangle accepted = fixed->GetFootprint();
        int32_t orientation = fixed->GetOrientation();
        // Rectangle and orientation are compared after the call, so the sector is added only if it
        // fits exactly where the template has it, not where it would have to be shifted or turned.
        if (GetSectorGrid(sector->GetFloor())->CanPlaceFixedSector(*fixed, accepted, orientation) &&
            accepted == fixed->GetFootprint() && orientation == fixed->GetOrientation())
            sector->AddFixedSector(fixed);
    }
}

void BuildingManager::CreateStackedSectorsOnGrid(SectorGrid& grid, int16_t floor) {
    const TemplateList* below = TemplatesBelow(floor);
    if (!below) return;
    // A copy: adding sectors to the grid may record templates of its own floor.
    const TemplateList templates = *below;
    for (const StackTemplate& t : templates) {
        if (!t.sectorInfo) continue;
        // These templates belong to the floor as a whole and not to a surrounding sector, so
        // policy and stacked type are asked for with a null type.
        const SectorDefinition& d = t.sectorInfo->GetDefinition();
        if (d.IsFixedSize() || d.GetStackPolicy(nullptr) < StackPolicies::Auto) continue;
        ISectorInfo* under = nullptr;
        try {
            under = d.FindStackedUnderSector(nullptr);
        } catch (const NoSectorInfoWithThisName&) {}
        if (!under) continue;
        RectZone normalised(t.zone);
        normalised.Normalize();
        for (const Rectangle& r : normalised.GetRectangles()) grid.AddSectorRectangle(r, *under, false);
    }
}

// Adds the parts of the floor where the given type may not go, because the sector below cannot
// carry on under it or must not be erased. The zone is added to and never cleared, and nothing is
// added if the floor below is out of range.
void BuildingManager::GetForbiddenStackZone(int16_t floor, const ISectorInfo& type, RectZone& zone) const {
    const TemplateList* below = TemplatesBelow(floor);
    if (!below || !IsFloorInRange(int16_t(floor - 1))) return;
    for (const StackTemplate& t : *below) {
        if (!t.sectorInfo) continue;
        const StackPolicy policy = t.sectorInfo->GetDefinition().GetStackPolicy(nullptr);
        // Without a stacking policy, the sector below has no say in what lies above it.
        if (policy == StackPolicies::None) continue;
        ISectorInfo* under = nullptr;
        try {
            under = t.sectorInfo->GetDefinition().FindStackedUnderSector(&type);
        } catch (const NoSectorInfoWithThisName&) {}
        if (!under || policy == StackPolicies::NotErasable) zone.AddZone(t.zone);
    }
}

// The same walk as GetForbiddenStackZone, but independent of the type to be placed: only templates
// that must not be erased count.
void BuildingManager::GetNotErasableStackZone(int16_t floor, RectZone& zone) const {
    const TemplateList* below = TemplatesBelow(floor);
    if (!below || !IsFloorInRange(int16_t(floor - 1))) return;
    for (const StackTemplate& t : *below)
        if (t.sectorInfo && t.sectorInfo->GetDefinition().GetStackPolicy(nullptr) == StackPolicies::NotErasable)
            zone.AddZone(t.zone);
}

int BuildingManager::MatchStackTemplates(int16_t floor, Rectangle& rectangle, const ISectorInfo& type,
                                         int32_t& orientation) const {
    const TemplateList* below = TemplatesBelow(floor);
    if (!below) return Free;
    for (const StackTemplate& t : *below) {
        // The first template that does not answer Free decides, in the order they were recorded.
        // Rectangle and orientation are passed by non-const reference, so Match can change the
        // caller's values.
        const int answer = t.Match(rectangle, type, orientation);
        if (answer != Free) return answer;
    }
    return Free;
}

// The pointer goes into the stored list, so use it before the templates of the floor below are
// changed.
const StackTemplate* BuildingManager::FindStackTemplateAt(int16_t floor, const GridPoint& cell) const {
    const TemplateList* below = TemplatesBelow(floor);
    if (!below) return nullptr;
    for (const StackTemplate& t : *below)
        if (t.zone.ContainsPoint(cell)) return &t;
    return nullptr;
}

} // namespace Build::BuildingConstruction
