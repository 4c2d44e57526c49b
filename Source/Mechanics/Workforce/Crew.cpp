/*
 * Keeps a crew's members, chief, bonuses, tools, rally point and work priorities, and answers
 * whether it can take a task or a handling request. Changes to the members, chief or bonuses
 * rebuild the working coefficients and are posted as messages, and a new rally point sends the
 * free workers there. Messages also come back in: the passing hours drive idleness and the end of
 * meeting effects, and finished walks make workers available again. A meeting is run by a
 * gathering that counts arrivals. Serialize reads and writes the state in a fixed order and
 * refuses inconsistent data.
 */
#include "Mechanics/Workforce/Crew.h"
#include <algorithm>
#include <cmath>
#include "ActorMessage.h"
#include "Animatronics.h"
#include "BaseActor.h"
#include "Entities/ActorServices.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/NoFacilityFound.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/JobElement.h"
#include "Construction/Jobs/Task.h"
#include "Core/GameTimeSource.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/IActorEx.h"
#include "Entities/ITool.h"
#include "IBrain.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/LayaboutPlacer.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Settings.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
// This and Handling are positions in m_priorities, after the six work types that GetWorkTypeOfStep
// gives (0 to 5).
constexpr int WasteHandling = 7;
// The crew symbols' actor model; each crew's mesh is named for its icon's number.
const char* const SymbolModel = "TeamSymbol01";
constexpr int Handling = 6;
// The handling category of waste, and the material the crews on the building clear first.
constexpr int32_t WasteCategory = 5;
constexpr int32_t UnsortedWaste = 18;

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// The coefficients start at 1, the neutral factor of the product in RecomputeCoefficients.
// Subscribing comes last, so that a message finds the arrays already filled.
Crew::Crew(uint8_t id, LayaboutPlacer& placer) : m_id(id), m_placer(&placer) {
    m_priorities.fill(3);
    m_effective.fill(1.0f);
    m_advisor.fill(1.0f);
    m_meeting.fill(1.0f);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

// The messenger was given this crew's address, so the crew has to leave it before its memory goes.
Crew::~Crew() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

// Steps 1 to 6 become work types 0 to 5. Other steps give -1, which EvaluateTask takes as "no work
// type, forbidden to no crew".
int32_t Crew::GetWorkTypeOfStep(int32_t buildStep) { return buildStep >= 1 && buildStep <= 6 ? buildStep - 1 : -1; }

// Order types 3 to 9 use slots 1 to 7 of m_meeting, for example 5 gives 3; other types fall to
// slot 0.
int Crew::GetMeetingSlot(int32_t orderType) { return orderType >= 3 && orderType <= 9 ? orderType - 2 : 0; }

// Compares addresses through the set that mirrors m_members, so the pointer is not followed. Both
// containers have to change together.
bool Crew::HasMember(const CrewMember* member) const { return m_memberSet.count(member) != 0; }

// For a stranger the result is the number of members, a position for which GetMemberAt returns
// null.
size_t Crew::GetMemberIndex(const CrewMember* member) const {
    return size_t(std::find(m_members.begin(), m_members.end(), member) - m_members.begin());
}

CrewMember* Crew::GetMemberAt(size_t position) const {
    return position < m_members.size() ? m_members[position] : nullptr;
}

// An unknown work type, -1 included, reads as priority 0, the value that also means "forbidden".
int32_t Crew::GetWorkPriority(int32_t workType) const {
    return workType >= 0 && workType < WorkTypeCount ? m_priorities[size_t(workType)] : 0;
}

// A member that is no worker counts as a vehicle.
void Crew::CountMembers(int& workers, int& vehicles) const {
    workers = vehicles = 0;
    for (const CrewMember* member : m_members) (member->AsWorker() ? workers : vehicles) += 1;
}

int Crew::CountVehicles() const {
    int workers = 0, vehicles = 0;
    CountMembers(workers, vehicles);
    return vehicles;
}

int Crew::CountVehiclesOfEngine(int32_t engine) const {
    return int(std::count_if(m_members.begin(), m_members.end(), [&](const CrewMember* member) {
        return !member->AsWorker() && member->GetEngineKind() == engine;
    }));
}

int Crew::CountMatchingWorkers(const std::string& first, const std::string& last) const {
    int count = 0;
    for (const CrewMember* member : m_members)
        if (const Worker* worker = member->AsWorker(); worker && worker->GetRecord().MatchesFilter(first, last))
            ++count;
    return count;
}

int Crew::CountSpecialists(int32_t profession, const std::string& first, const std::string& last) const {
    int count = 0;
    for (const CrewMember* member : m_members)
        if (const Worker* worker = member->AsWorker())
            if (HumanResource::ProfessionMatches(worker->GetRecord().GetProfession(), profession) &&
                worker->GetRecord().MatchesFilter(first, last))
                ++count;
    return count;
}

// Needs at least one worker of gender 0 and one of gender 1; machines do not count.
bool Crew::IsCoeducational() const {
    bool man = false, woman = false;
    for (const CrewMember* member : m_members)
        if (const Worker* worker = member->AsWorker()) {
            man |= worker->GetRecord().GetGender() == 0;
            woman |= worker->GetRecord().GetGender() == 1;
        }
    return man && woman;
}

// Gives the end of a gathering: the workers are counted anew at each call, so members who join or
// leave meanwhile shift the goal.
bool Crew::AreAllWorkersArrived() const { return CountMatchingWorkers("", "") == m_arrivals; }

namespace {
// A machine that has its driver, or one human resources would give it.
bool HasOrFindsDriver(const CrewMember& machine) {
    if (machine.HasDriver()) return true;
    const auto* actor = dynamic_cast<const Tarnwick::BaseActor*>(&machine);
    return actor && ActorServices::Get().HasDriverFor(*actor);
}
} // namespace

// Counts each entry of the list once at most: a worker if his profession matches one of those
// asked for, a machine if its engine is listed. needsDriver bears on machines alone; a worker
// passes whatever its value.
int Crew::CountQualified(const std::vector<int32_t>& professions, const std::vector<int32_t>& engines,
                         bool onlyAvailable, bool needsDriver) const {
    int count = 0;
    for (const CrewMember* member : m_members) {
        if (onlyAvailable && !member->IsAvailable()) continue;
        if (const Worker* worker = member->AsWorker()) {
            const int32_t own = worker->GetRecord().GetProfession();
            if (std::any_of(professions.begin(), professions.end(),
                            [&](int32_t p) { return HumanResource::ProfessionMatches(own, p); }))
                ++count;
        } else if (Contains(engines, member->GetEngineKind()) && (!needsDriver || HasOrFindsDriver(*member))) {
            ++count;
        }
    }
    return count;
}

// Profession 19 and engine 6 stand for "none asked". A profession goes first, and the engine is
// looked at only when there is none; with neither, nobody qualifies.
int Crew::CountForSubTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const {
    if (demand.profession != 19) return CountQualified({demand.profession}, {}, onlyAvailable, needsDriver);
    if (demand.engine != 6) return CountQualified({}, {demand.engine}, onlyAvailable, needsDriver);
    return 0;
}

// Uses the lists of the whole task, where CountForSubTask looks at the one profession or engine of
// the step.
int Crew::CountForTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const {
    return CountQualified(demand.taskProfessions, demand.taskEngines, onlyAvailable, needsDriver);
}

// A point at height exactly 0 is looked up 10 units higher; other heights are taken as they are.
// The caller's point stays unchanged, since a copy is lifted.
GridPosition Crew::GetBlockOf(const Point& point) {
    Point lifted = point;
    if (lifted.y == 0.0f) lifted.y += 10.0f;
    return ISiteScene::Get().WorldToBlock(lifted);
}

// NoRally as the mode and -1 as the floor each match anything, so IsRalliedAt(NoRally, 3) asks
// only for the floor.
bool Crew::IsRalliedAt(int32_t mode, int16_t floor) const {
    return (mode == NoRally || mode == m_rallyMode) && (floor == -1 || floor == GetRallyBlock().floor);
}

// The crew's number goes along because every crew handles these messages and drops those with
// another number.
void Crew::PostMember(unsigned id, CrewMember* member) {
    CrewMessage message(id);
    message.crew = m_id;
    message.object = member;
    Tarnwick::Messenger::GetInstance().Post(message);
}

// The list, the set and the worker count are all updated before the coefficients are rebuilt and
// the message is posted, so that whoever reacts sees the crew with its new member.
void Crew::AddMember(CrewMember* member) {
    m_members.push_back(member);
    m_memberSet.insert(member);
    if (Worker* worker = member->AsWorker()) {
        // Must stay equal to the number of workers in m_members: CountDownOrder divides by it, and
        // loading refuses a save where the two differ.
        ++m_workerCount;
        // A newcomer to an idle crew shows the indicator at once, as SetIdle touches only those
        // who are members when the state changes.
        worker->ShowJobIndicator(m_idle);
    }
    RecomputeCoefficients();
    NotifyRallyPoint();
    PostMember(MSG_CREW_MEMBER_ADDED, member);
}

// A member who is not listed leaves everything as it was and posts nothing.
void Crew::RemoveMember(CrewMember* member) {
    auto found = std::find(m_members.begin(), m_members.end(), member);
    if (found == m_members.end()) return;
    m_members.erase(found);
    // The set forgets the member only when no other entry of the list still holds him.
    if (std::find(m_members.begin(), m_members.end(), member) == m_members.end()) m_memberSet.erase(member);
    if (Worker* worker = member->AsWorker()) {
        --m_workerCount;
        worker->ShowJobIndicator(false);
    }
    RecomputeCoefficients();
    NotifyRallyPoint();
    PostMember(MSG_CREW_MEMBER_REMOVED, member);
}

// Null takes the chief away: the coefficients are rebuilt, but no message is posted and no voice
// is heard.
void Crew::SetChief(Worker* chief) {
    if (chief == m_chief) return;
    m_chief = chief;
    // Some modifiers depend on being chief, and ConditionHolds asks the worker himself. His own
    // chief flag is not set here, so it must be right before this call to count in this rebuild.
    RecomputeCoefficients();
    if (!chief) return;
    CrewMessage message(MSG_CREW_CHIEF_CHANGED);
    message.crew = m_id;
    message.object = chief;
    message.workerRecord = &chief->GetRecord();
    Tarnwick::Messenger::GetInstance().Post(message);
    // A chief with nobody else in his crew is announced by the message but not by a voice.
    if (m_members.size() <= 1) return;
    // Indexed by rank, with the voice numbers running downwards: rank 0 plays 08, rank 2 plays 06.
    static const char* const RankVoices[] = {"OrgaWin08_", "OrgaWin07_", "OrgaWin06_"};
    const int32_t rank = chief->GetRecord().GetRank();
    if (rank >= 0 && rank <= 2) ActorServices::Get().WindowVoice(RankVoices[rank], &chief->GetRecord());
}

const WorkerInfo* Crew::GetChiefRecord() const { return m_chief ? &m_chief->GetRecord() : nullptr; }

// An id unknown to the catalogue is still kept and announced; it gets the ordinary voice and adds
// no factor to the coefficients.
void Crew::AddBonus(int32_t id) {
    m_bonuses.insert(id);
    CrewMessage message(MSG_CREW_BONUS_ASSIGNED);
    message.crew = m_id;
    message.bonus = id;
    Tarnwick::Messenger::GetInstance().Post(message);
    const BonusModel* bonus = BonusCatalog::GetInstance().FindBonus(id);
    // Exactly 1.0 leaves motivation unchanged, so it does not count as motivating.
    const bool motivating = bonus && bonus->GetCoefficients()[WorkerModifiers::Motivation] > 1.0f;
    ActorServices::Get().WindowVoice(motivating ? "OrgaWin03_" : "OrgaWin04_", GetChiefRecord());
    RecomputeCoefficients();
}

void Crew::RemoveBonus(int32_t id) {
    m_bonuses.erase(id);
    CrewMessage message(MSG_CREW_BONUS_WITHDRAWN);
    message.crew = m_id;
    message.bonus = id;
    Tarnwick::Messenger::GetInstance().Post(message);
    ActorServices::Get().WindowVoice("OrgaWin05_", GetChiefRecord());
    RecomputeCoefficients();
}

// Only the step from forbidden to allowed calls for new work: 0 to 2 notifies the rally point,
// while 2 to 3 or 2 to 0 does not.
void Crew::SetWorkPriority(int32_t workType, int32_t value) {
    if (workType < 0 || workType >= WorkTypeCount) return;
    const int32_t old = m_priorities[size_t(workType)];
    m_priorities[size_t(workType)] = value;
    if (old == 0 && value != 0) NotifyRallyPoint();
}

// Places the effect between minimum and maximum by the chief's authority, whose fraction is
// dropped first. With 1.05, 1.5 and a top authority of 5, an authority of 3.9 counts as 3 and
// gives 1.05 + 0.6 * 0.45 = 1.32.
float Crew::GetMeetingEffect(const WorkerInfo& chief) {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const float authority = std::trunc(chief.GetCharacteristic(WorkerInfo::Gold));
    const float minimum = settings.GetFloat("/SETTINGS/GAMEPLAY/MEETING_BONUS/MIN_EFFECT", 1.05f);
    const float maximum = settings.GetFloat("/SETTINGS/GAMEPLAY/MEETING_BONUS/MAX_EFFECT", 1.5f);
    const int most = settings.GetInt("/SETTINGS/GAMEPLAY/MAX_AUTHORITY", 5);
    return minimum + (authority / float(most)) * (maximum - minimum);
}

void Crew::PostFlags(unsigned id, int32_t value) {
    FlagsMessage message(id, m_id, 2, value);
    Tarnwick::Messenger::GetInstance().Post(message);
}

// With a chief the effect starts at once. Without one the request waits in m_meetingPending until
// HandleMessage learns of a new chief.
void Crew::RequestMeeting(int32_t orderType) {
    m_meetingType = orderType;
    if (m_chief)
        ApplyMeeting();
    else
        m_meetingPending = true;
}

// Needs a chief, whose record is read here. A second meeting of the same type overwrites its start
// time, so its duration begins anew. The product in m_effective takes the factor up when
// RecomputeCoefficients next runs.
void Crew::ApplyMeeting() {
    m_meeting[size_t(GetMeetingSlot(m_meetingType))] = GetMeetingEffect(m_chief->GetRecord());
    m_meetingEffects[m_meetingType] = GameTimeSource::Now().GetSeconds();
    PostFlags(MSG_CREW_MEETING_STARTED, m_meetingType);
}

void Crew::ExpireMeetingEffects(uint32_t now) {
    const uint32_t hours = uint32_t(
        Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/GAMEPLAY/MEETING_BONUS/EFFECT_DURATION_IN_HOURS", 5280));
    // Computed in 64 bits, as a large setting would overflow 32. The value 5280 gives 19,008,000
    // seconds of game time.
    const uint64_t duration = uint64_t(hours) * 3600u;
    for (auto effect = m_meetingEffects.begin(); effect != m_meetingEffects.end();) {
        // Without sign: a start after now (the time wrapped) reads as very old.
        if (uint64_t(uint32_t(now - effect->second)) >= duration) {
            // Back to the neutral factor, so that the slot no longer changes the product.
            m_meeting[size_t(GetMeetingSlot(effect->first))] = 1.0f;
            PostFlags(MSG_CREW_MEETING_ENDED, m_meetingType);
            // erase hands back the following entry; advancing an erased iterator would be invalid.
            effect = m_meetingEffects.erase(effect);
        } else {
            ++effect;
        }
    }
}

// Stores the new rally point, sends the free workers to it and moves the crew's symbol. For
// AtFacility the facility itself is not a parameter: it must already be in m_rallyFacility, or no
// symbol is placed.
void Crew::SetRallyPoint(int32_t mode, const Point& point) {
    m_rallyMode = mode;
    // Compares with the old height, so it has to come before the new point is stored. A move on
    // the same height keeps the rally task; another height or mode drops it.
    if (mode != OnBuilding || point.y != m_rallyPoint.y) m_rallyTask.reset();
    if (mode != AtFacility) m_rallyFacility.reset();
    m_rallyPoint = point;
    // Workers who are busy or have a vehicle are left to what they do.
    for (CrewMember* member : m_members)
        if (Worker* worker = member->AsWorker(); worker && worker->IsAvailable() && !worker->GetVehicle())
            SendToRally(*worker);
    if (mode == AtFacility && m_rallyFacility)
        PlaceSymbol(m_rallyFacility->GetCrewSymbolPoint());
    else if (mode == OnBuilding || mode == OnSiteGround)
        PlaceSymbol(point);
    NotifyRallyPoint();
}

// The mode alone ends the rally; the point, task and facility keep their last values.
// NotifyRallyPoint stays silent in this mode.
void Crew::ClearRallyPoint() {
    m_rallyMode = NoRally;
    RemoveSymbolIfAny();
}

// Takes the last two characters of the icon's name: an icon ending in "07" gives "TeamSymbol07". A
// shorter name is used whole.
std::string Crew::GetSymbolMesh() const {
    return "TeamSymbol" + (m_iconName.size() >= 2 ? m_iconName.substr(m_iconName.size() - 2) : m_iconName);
}

// Makes the symbol on the first call and only moves it on later ones. If it cannot be made,
// m_symbol stays null and the next call tries again.
void Crew::PlaceSymbol(const Point& point) {
    if (!m_symbol) {
        ActorExFactory::IMaker* maker = ActorExFactory::GetMaker();
        if (!maker) return;
        const std::string mesh = GetSymbolMesh();
        // The crew works on without its marker.
        if (!maker->HasMesh(SymbolModel, mesh)) {
            Tarnwick::ExceptionLog::GetInstance().Trace("No crew symbol " + mesh + " for the crew " +
                                                        std::to_string(m_id));
            return;
        }
        Tarnwick::BaseActor* symbol = nullptr;
        // Two steps may throw. If the actor exists but its brain fails, the actor is unregistered
        // again, so no symbol without a brain stays behind.
        try {
            symbol = ActorExFactory::Create("ActorBuilding", SymbolModel, mesh, true);
            BrainFactory::Create("Crew", symbol);
        } catch (const Tarnwick::Error& error) {
            Tarnwick::LogException(error);
            if (symbol) symbol->Unregister();
            return;
        }
        // Set only once actor and brain are both there, so that a symbol held by the crew is a
        // complete one.
        m_symbol = symbol;
        if (auto* game = dynamic_cast<IActorEx*>(m_symbol)) game->DetachFromFloors();
        // Its wait plays the model's waiting animation; a model without one has nothing to play.
        const Tarnwick::Animatronics* table = m_symbol->GetAnimatronics();
        if (table && table->HasAnimation("upright", "wait", "wait")) {
            auto* sequence = new Tarnwick::Sequence(1);
            auto* wait =
                new Tarnwick::SequenceElement(nullptr, Tarnwick::BaseActor::WaitElement, Tarnwick::Properties());
            sequence->AddElement(wait);
            wait->SetPerformer(m_symbol);
            Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
        }
    }
    if (auto* game = dynamic_cast<IActorEx*>(m_symbol)) game->MoveToFloor(GetBlockOf(point).floor);
    m_symbol->SetPosition(Tarnwick::BaseActor::Point3(point.x, point.y, point.z));
}

// Does nothing for a crew without a symbol.
void Crew::RemoveSymbolIfAny() {
    if (!m_symbol) return;
    Tarnwick::BaseActor* symbol = m_symbol;
    // Cleared before Unregister, so that nothing called from there can reach the departing symbol
    // through this crew.
    m_symbol = nullptr;
    if (symbol->IsRegistered()) symbol->Unregister();
}

// Announces the rally block after a change that may let the crew take work: members, priorities, a
// new point or the end of a hold. A crew on the building posts a dispatch request, one at a
// facility or on the ground an available resource, and one without a rally nothing.
void Crew::NotifyRallyPoint() {
    unsigned id = 0;
    if (m_rallyMode == OnBuilding)
        id = MSG_DISPATCH_REQUEST;
    else if (m_rallyMode == AtFacility || m_rallyMode == OnSiteGround)
        id = MSG_RESOURCE_AVAILABLE;
    else
        return;
    const GridPosition block = GetRallyBlock();
    BlockMessage message(id, block.x, block.floor, block.z, 1);
    Tarnwick::Messenger::GetInstance().Post(message);
}

namespace {
// A tool without a brain, or with one that handles no material, counts as carrying none.
bool CarriesMaterial(const Tarnwick::BaseActor& tool) {
    auto* carrier = dynamic_cast<const IMaterialHandler*>(tool.GetBrain());
    return carrier && carrier->CarriesMaterial();
}
} // namespace

// Decides what a worker does on his way: give back a tool that has no use at the rally point,
// fetch a free tool of the crew, or simply take a place there. The first two are built as a
// sequence during which he is unavailable; its last element reports back to HandleMessage.
void Crew::SendToRally(Worker& worker) {
    const GridPosition rally = GetRallyBlock();
    BuildingSite* site = BuildingSite::GetCurrent();
    Tarnwick::BaseActor* actor = worker.GetActor();
    std::unique_ptr<Tarnwick::Sequence> sequence;
    // Without a site or a body no tool can be moved, and he goes straight to his place.
    if (site && actor) {
        auto floorOf = [](Tarnwick::BaseActor& of) {
            const auto at = of.GetPosition();
            return GetBlockOf(Point(at.x, at.y, at.z)).floor;
        };
        if (Tarnwick::BaseActor* tool = worker.GetTool()) {
            // He keeps his tool where it has work; elsewhere it goes back to the
            // store. A tool that carries material has work wherever logistics
            // sends it: it goes back only when it stands idle.
            const TaskMaster* tasks = ActorServices::Get().taskMaster;
            // Any one reason is enough to keep the tool: he already stands on the rally floor, the
            // task master has work for it there, or it carries material.
            const bool wanted = GetBlockOf(worker.GetPosition()).floor == rally.floor ||
                                (tasks && tasks->HasWorkFor(tool->GetModelName(), rally.floor)) ||
                                CarriesMaterial(*tool);
            if (!wanted) {
                sequence = std::make_unique<Tarnwick::Sequence>(2);
                worker.SetAvailable(false);
                site->ReturnTool(worker, *sequence);
            }
        } else {
            for (Tarnwick::BaseActor* tool : m_tools) {
                const auto* held = dynamic_cast<const ITool*>(tool);
                // Passes over a tool that somebody holds and one that already lies on the rally
                // floor.
                if (!held || held->GetWorker() || floorOf(*tool) == rally.floor) continue;
                sequence = std::make_unique<Tarnwick::Sequence>(2);
                try {
                    // Comes before the worker is made unavailable: if no storehouse is found and
                    // this throws, he is still free to be placed.
                    site->TakeTool(worker, *tool, *sequence);
                    worker.SetAvailable(false);
                } catch (const NoFacilityFound&) {
                    // A tool of the store with no storehouse to fetch it from: he rests instead.
                    sequence.reset();
                }
                // One tool per worker: the first that fits ends the search, even when fetching it
                // failed.
                break;
            }
        }
    }
    // An empty sequence would have no last element to report its end, so he is placed directly
    // instead.
    if (!sequence || sequence->GetElements().empty()) {
        m_placer->Place(worker, rally);
        return;
    }
    // Elements that already name a performer keep it; the others are played by the worker.
    for (Tarnwick::SequenceElement* element : sequence->GetElements())
        if (!element->GetPerformer()) element->SetPerformer(actor);
    sequence->GetElements().front()->SetInt(0, 2);
    // The last element carries the message that makes the worker available again in HandleMessage.
    // Without it he would stay unavailable after his walk.
    sequence->GetElements().back()->SetInt(14, int32_t(MSG_RALLY_WALK_DONE));
    // release gives the sequence up to the manager; the pointer here must not delete it as well.
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
}

void Crew::ReleaseLayaboutPlace(const Worker& worker) { m_placer->Remove(worker); }

// A single bonus that cancels this weather brings the modifier to 0, whatever the other bonuses
// are. Otherwise the value comes from the settings, for example kind 3 from the key ending in
// HEATWAVE.
float Crew::GetWeatherModifier(int32_t weatherKind) const {
    static const char* const Keys[] = {"RAINY", "SNOWY", "SUNNY", "HEATWAVE"};
    // Guards the table of four keys: a kind outside 0 to 3 has no effect.
    if (weatherKind < 0 || weatherKind > 3) return 0;
    for (int32_t id : m_bonuses)
        if (const BonusModel* bonus = BonusCatalog::GetInstance().FindBonus(id)) {
            int32_t cancelled = 4;
            if (bonus->GetCancelledWeather(cancelled) && cancelled == weatherKind) return 0;
        }
    return Tarnwick::Settings::GetInstance().GetFloat(
        std::string("SETTINGS/GAMEPLAY/MORAL/WEATHER_MODIFIER/") + Keys[weatherKind], 0.0f);
}

// The hold is lifted before the notice goes out, because a held crew refuses tasks and requests.
// Only workers are made available; machines keep their state.
void Crew::Resume() {
    m_hold = false;
    m_punctualOrder = false;
    for (CrewMember* member : m_members)
        if (member->AsWorker()) member->SetAvailable(true);
    NotifyRallyPoint();
}

// The early return spares the workers' indicators when nothing changes.
void Crew::SetIdle(bool idle) {
    if (idle == m_idle) return;
    m_idle = idle;
    for (CrewMember* member : m_members)
        if (Worker* worker = member->AsWorker()) worker->ShowJobIndicator(idle);
}

void Crew::ResetIdleTimer() {
    m_idleHours = 0;
    SetIdle(false);
}

// An hour is 3600 seconds: at 3599 the stamp is still fresh, at 3600 it is old.
bool Crew::IsStampHourOld() const { return GameTimeSource::Now() - GameTime(m_timeStamp) >= 3600; }

void Crew::StartGathering() {
    // Set before the workers are called, so that an arrival counted during the loop can already
    // end the gathering.
    m_gathering = true;
    m_timeStamp = GameTimeSource::Now().GetSeconds();
    // Each gathering counts its arrivals afresh: a second meeting would never end otherwise.
    m_arrivals = 0;
    // Walks over a copy, as a change to m_members during RejoinCrew would break the loop. The
    // chief is not called back here.
    for (CrewMember* member : std::vector<CrewMember*>(m_members))
        if (Worker* worker = member->AsWorker(); worker && worker != m_chief) worker->RejoinCrew(*this);
    // Ends at once a gathering that has nobody left to wait for; otherwise CountArrival ends it
    // with the last arrival.
    if (m_gathering && AreAllWorkersArrived()) m_gathering = false;
}

// The count goes up outside a gathering too, which is why StartGathering sets it back to 0.
void Crew::CountArrival() {
    ++m_arrivals;
    if (m_gathering && AreAllWorkersArrived()) m_gathering = false;
}

void Crew::SetSalaryLevel(int32_t level) {
    for (CrewMember* member : m_members)
        if (Worker* worker = member->AsWorker()) worker->GetRecord().SetSalaryLevel(level);
}

// Tells whether a worker's modifier applies in this crew. Types 2 and 3 are strict: with a
// parameter of 4, "fewer" holds for 3 workers, "more" for 5, and neither for 4. A parameter that
// is no number reads as 0.
bool Crew::ConditionHolds(const Worker& owner, int32_t type, const std::string& parameter) const {
    switch (type) {
    case 0: return true;
    case 1: return owner.IsChief();
    case 2: return CountMatchingWorkers("", "") < std::atoi(parameter.c_str());
    // "More than" is above the parameter.
    case 3: return CountMatchingWorkers("", "") > std::atoi(parameter.c_str());
    case 4:
        // The full name must match exactly, and the colleague must still be employed.
        return std::any_of(m_members.begin(), m_members.end(), [&](const CrewMember* member) {
            const Worker* worker = member->AsWorker();
            return worker && worker->GetRecord().IsEmployed() && worker->GetRecord().GetFullName() == parameter;
        });
    case 5: return IsCoeducational();
    // What a worker is working on comes with the work he performs.
    default: return false;
    }
}

// Rebuilds the eight factors from nothing: the bonuses, then the workers' modifiers, then the
// advisor and the meeting. With no modifiers, a bonus of 1.2, an advisor of 1.1 and a meeting of
// 1.32 give 1.2 * 1.1 * 1.32 = 1.7424.
void Crew::RecomputeCoefficients() {
    // Without this reset each call would multiply the previous result once more.
    m_effective.fill(1.0f);
    for (int32_t id : m_bonuses)
        if (const BonusModel* bonus = BonusCatalog::GetInstance().FindBonus(id))
            for (size_t i = 0; i < m_effective.size(); ++i) m_effective[i] *= bonus->GetCoefficients()[i];
    // Conditions are judged for each worker in turn, since being chief is his own matter while the
    // head counts are the crew's.
    for (CrewMember* member : m_members)
        if (const Worker* worker = member->AsWorker())
            worker->GetRecord().ApplyModifiers(1, m_effective, [&](const WorkerModifierCondition& condition) {
                return ConditionHolds(*worker, condition.type, condition.parameter);
            });
    for (size_t i = 0; i < m_effective.size(); ++i) m_effective[i] = m_advisor[i] * m_effective[i] * m_meeting[i];
    // The workers' own coefficients and morale follow the crew's.
    for (CrewMember* member : std::vector<CrewMember*>(m_members))
        if (Worker* worker = member->AsWorker()) worker->UpdateCoefficients(false);
}

// Fills three separate answers, so that a caller can tell why a crew does not qualify;
// IsEligibleFor wants all three.
void Crew::EvaluateTask(const SubTaskDemand& demand, bool& free, bool& allowed, bool& onFloor) const {
    // A crew on hold is not free, nor is one whose chief is waiting to rejoin it or on his way. A
    // crew without a chief can be free.
    free = !m_hold && (!m_chief || (!m_chief->IsWaitingToRejoin() && !m_chief->IsRejoining()));
    // A step without a work type is forbidden to no crew.
    const bool permitted = demand.workType < 0 || GetWorkPriority(demand.workType) != 0;
    // Such a demand skips both the floor and the rally mode; the hold and the work priority still
    // count.
    if (demand.ignoreAffectation) {
        onFloor = true;
        allowed = free && permitted;
    } else {
        const int16_t floor = GetRallyBlock().floor;
        // Either floor will do: the one where the work is done or the one the job belongs to.
        onFloor = floor == demand.workFloor || floor == demand.jobFloor;
        allowed = free && m_rallyMode == OnBuilding && permitted;
    }
}

bool Crew::IsEligibleFor(const SubTaskDemand& demand) const {
    bool free = false, allowed = false, onFloor = false;
    EvaluateTask(demand, free, allowed, onFloor);
    return free && allowed && onFloor;
}

// The higher priority wins outright, 3 against 2, before any head count. On a tie this crew must
// be eligible and have more available, qualified members, or have at least one and be rallied to
// this very task. Equal counts outside a rally task give false.
bool Crew::IsBetterThan(const Crew& other, const SubTaskDemand& demand) const {
    auto priority = [&](const Crew& crew) {
        // A crew that is not rallied on the building competes with priority 0.
        return crew.m_rallyMode == OnBuilding ? crew.GetWorkPriority(demand.workType) : 0;
    };
    const int32_t mine = priority(*this), theirs = priority(other);
    if (mine != theirs) return mine > theirs;
    const int a = CountForTask(demand, true, true);
    const int b = other.CountForTask(demand, true, true);
    return IsEligibleFor(demand) && ((IsRallyTask(demand.task.get()) && a > 0) || a > b);
}

// The flag is true for goods other than waste. On the building the crew takes waste alone, by its
// waste priority; on the ground it takes both kinds, by its handling priority.
bool Crew::CanDoHandling(int32_t kind, bool flag) const {
    switch (m_rallyMode) {
    case OnBuilding: return !flag && m_priorities[WasteHandling] != 0;
    case AtFacility: return kind == 1 && m_priorities[Handling] != 0;
    case OnSiteGround: return m_priorities[Handling] != 0;
    default: return false;
    }
}

// The floor where the goods are needed goes first, then the destination's, and the source's only
// when there is no destination.
int32_t Crew::GetRequestFloor(const HandlingTask& request) {
    if (request.GetNeedFloor() >= 0) return request.GetNeedFloor();
    return request.GetDestination() ? request.GetDestinationFloor() : request.GetSourceFloor();
}

bool Crew::CanServe(const HandlingTask& request) const {
    if (m_hold) return false;
    const int32_t kind = request.GetTaskType();
    const bool flag = request.GetHandlingCategory() != WasteCategory;
    // A crew at a facility serves just the requests that start or end at that facility's input or
    // output storage.
    if (m_rallyMode == AtFacility) {
        if (!m_rallyFacility) return false;
        // The facility's storage nodes are its areas' storages.
        for (const UnloadingArea* area : {m_rallyFacility->GetInputArea(), m_rallyFacility->GetOutputArea()}) {
            // A facility may lack one of the areas; a null node is passed over, so it cannot match
            // a request without a source or destination.
            const HandlingNode* node = area ? static_cast<const HandlingNode*>(area->GetOwner()) : nullptr;
            if (node && (node == request.GetSource() || node == request.GetDestination())) return true;
        }
        return false;
    }
    if (m_rallyMode != OnBuilding) return CanDoHandling(kind, flag);
    const GridPosition rally = GetRallyBlock();
    // For a waste request, unsorted waste in the supply area nearest the rally point settles the
    // answer by the waste priority. With that priority at 0 the request is refused here and the
    // switch below is not reached.
    if (!flag && BuildingConstruction::BuildingManager::HasInstance()) {
        auto& building = BuildingConstruction::BuildingManager::GetInstance();
        // The floor is checked before its grid is asked for, as the rally point may be on a floor
        // the building does not have.
        if (building.HasFloor(rally.floor))
            if (auto grid = building.GetSectorGrid(rally.floor))
                if (SupplyArea* area = grid->GetNearestSupplyArea(GridPoint(rally.x, rally.z));
                    area && area->GetAvailableQuantity(UnsortedWaste, 0) > 0)
                    return CanDoHandling(kind, flag);
    }
    // Unloading is taken wherever it is; assistance and task deliveries only on the rally floor.
    switch (kind) {
    case HandlingTask::TypeUnload: return true;
    case HandlingTask::TypeAssistance:
    case HandlingTask::TypeTask: return GetRequestFloor(request) == rally.floor;
    default: return false;
    }
}

// More workers make the countdown slower per unit of amount: an amount of 4 takes 1 off with four
// workers and 4 with one. A crew without workers divides by 1. The value stops at 0, and true
// means that the order is due.
bool Crew::CountDownOrder(float amount) {
    const float next = m_orderCountdown - amount / float(std::max<uint16_t>(m_workerCount, 1));
    m_orderCountdown = next > 0.0f ? next : 0.0f;
    return m_orderCountdown == 0.0f;
}

// Lists the same ids that HandleMessage acts on; a new case there needs its id here as well.
bool Crew::IsInterestedIn(unsigned id) const {
    return id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED || id == MSG_CREW_CHIEF_CHANGED ||
           id == MSG_TIME_CHANGED || id == MSG_RALLY_WALK_DONE || id == MSG_WEATHER_CHANGED;
}

// Time, walks and weather are handled first, since they are no crew messages and carry no crew
// number. What remains is matched against this crew's number.
void Crew::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_TIME_CHANGED) {
        ++m_idleHours;
        // A required setting: without it (a settings file of old) crews never become idle.
        const int timer =
            Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/GAMEPLAY/REQUESTS/CREW_IDLE_TIMER_IN_HOURS", -1);
        // Equality makes this fire once per count: with a timer of 5 the sixth time message after
        // a reset sets the crew idle. A negative timer switches it off.
        if (timer >= 0 && int(m_idleHours) == timer + 1) SetIdle(true);
        if (auto* time = dynamic_cast<const TimeMessage*>(&message)) ExpireMeetingEffects(time->GetTime().GetSeconds());
        return;
    }
    if (message.GetId() == MSG_RALLY_WALK_DONE) {
        // The walk that fetched or returned a tool on the way to the rally point is over.
        auto* walk = dynamic_cast<const Tarnwick::ActorMessage*>(&message);
        auto* member = walk ? dynamic_cast<CrewMember*>(walk->GetActor()) : nullptr;
        // Every crew sees the end of every such walk, so only the walker's own crew may free him.
        if (member && HasMember(member)) member->SetAvailable(true);
        return;
    }
    if (message.GetId() == MSG_WEATHER_CHANGED) {
        // A copy: a morale update may post messages that change the members.
        const Members members = m_members;
        for (CrewMember* member : members)
            if (Worker* worker = member->AsWorker()) worker->UpdateMorale();
        return;
    }
    auto* crew = dynamic_cast<const CrewMessage*>(&message);
    // Another crew's events are not this crew's.
    if (!crew || crew->crew != m_id) return;
    switch (message.GetId()) {
    case MSG_CREW_MEMBER_ADDED:
        // Whoever joins during a gathering is called in too, as AreAllWorkersArrived counts him
        // from now on.
        if (m_gathering)
            if (Worker* worker = static_cast<CrewMember*>(crew->object)->AsWorker()) worker->RejoinCrew(*this);
        break;
    case MSG_CREW_MEMBER_REMOVED:
        if (m_gathering) --m_arrivals;
        break;
    case MSG_CREW_CHIEF_CHANGED:
        // The waiting meeting needs a chief and at least one other member. Otherwise the request
        // stays pending until the next change of chief.
        if (m_meetingPending && m_members.size() > 1 && m_chief) {
            m_meetingPending = false;
            // The chief's walk back starts the gathering.
            StartGathering();
        }
        break;
    default: break;
    }
}

// Stores a member by first and last name and finds him again among the hired workers. This form
// has no way to name a machine, so writing one throws. The marks and the switch are there even for
// nobody.
void SerializeCrewMemberRef(GameSerializer& s, CrewMember*& member) {
    s.Mark("Worker");
    Worker* worker = member ? member->AsWorker() : nullptr;
    if (s.IsWriting() && member && !worker) throw Tarnwick::Serializer::InvalidStream("A crew's machine");
    uint8_t none = worker ? 0 : 1;
    s.SerializeByte(none);
    std::string first, last;
    if (worker) {
        first = worker->GetRecord().GetFirstName();
        last = worker->GetRecord().GetLastName();
    }
    if (!none) {
        s.ReadWriteString(first);
        s.ReadWriteString(last);
    }
    if (s.IsReading()) {
        member = nullptr;
        // The switch is 0 or 1; anything else means the stream is out of step.
        if (none > 1) s.Refuse("A crew member's switch " + std::to_string(none));
        if (!none) {
            // The lookup may be unset, which counts as finding nobody and refuses the read.
            const auto& find = ReferenceLookups::Get().findWorkerInfo;
            WorkerInfo* record = find ? find(first, last) : nullptr;
            if (!record || !record->GetWorker()) s.Refuse("The crew member " + first + " " + last + ", not hired,");
            member = record->GetWorker();
        }
    }
    s.Mark("EndWorker");
}

namespace {
// The actor a member is: a worker's body, or the machine itself.
Tarnwick::BaseActor* ActorOf(CrewMember* member) {
    if (!member) return nullptr;
    if (Worker* worker = member->AsWorker()) return worker->GetActor();
    return dynamic_cast<Tarnwick::BaseActor*>(member);
}

CrewMember* MemberOf(Tarnwick::BaseActor* actor) { return dynamic_cast<CrewMember*>(actor); }

// The actors are read before the crews: a reference that the stream would
// resolve only at its close names no actor of the game (and its queued target
// would be a local of this read).
void RequireResolved(GameSerializer& s, size_t pendingBefore, const char* what) {
    if (s.GetPendingCounts().actors != pendingBefore) s.Refuse(std::string(what) + " who is no actor of the game");
}

// Stores a member by his actor, which covers workers and machines alike. The count of pending
// references is taken before the read: if it has grown afterwards, the actor was not found and the
// read is refused.
void SerializeMemberActor(GameSerializer& s, CrewMember*& member) {
    Tarnwick::BaseActor* actor = ActorOf(member);
    if (s.IsWriting() && member && !actor) throw Tarnwick::Serializer::InvalidStream("A crew member without an actor");
    const size_t pending = s.GetPendingCounts().actors;
    s.SerializeActorRef(actor);
    if (s.IsReading()) {
        RequireResolved(s, pending, "A crew member");
        member = MemberOf(actor);
        if (actor && !member) s.Refuse("A crew member that is no worker or machine");
        // The crews count and filter their workers by their records.
        if (member && member->AsWorker() && !member->AsWorker()->HasRecord())
            s.Refuse("A crew member who is a worker of no record");
    }
}

void SerializeChiefActor(GameSerializer& s, CrewMember*& chief) {
    Tarnwick::BaseActor* actor = ActorOf(chief);
    if (s.IsWriting() && chief && !actor) throw Tarnwick::Serializer::InvalidStream("A crew's chief without an actor");
    const size_t pending = s.GetPendingCounts().actors;
    s.SerializeWorkerRef(actor);
    if (s.IsReading()) {
        RequireResolved(s, pending, "A crew's chief");
        CrewMember* member = MemberOf(actor);
        // Unlike an ordinary member, a chief has to be a worker; a machine in this place becomes
        // null and is refused on the next line.
        chief = member && member->AsWorker() ? member : nullptr;
        if (actor && !chief) s.Refuse("A crew's chief who is no worker");
    }
}
} // namespace

// One routine for both directions, so the order of the calls is the save format, and a field added
// later needs a version test with a value for older saves. The members come before the chief and
// the worker count because both are checked against them.
void Crew::Serialize(GameSerializer& s) {
    s.Mark("Crew");
    uint8_t id = m_id;
    // Goes through a local copy, so that a wrong number in the stream is refused without changing
    // this crew's own.
    s.SerializeByte(id);
    if (s.IsReading() && id != m_id)
        s.Refuse("The crew " + std::to_string(id) + " in the place of crew " + std::to_string(m_id));
    s.SerializeInt(m_rallyMode);
    if (s.IsReading() && m_rallyMode != OnBuilding && m_rallyMode != AtFacility && m_rallyMode != OnSiteGround &&
        m_rallyMode != NoRally)
        s.Refuse("The rally mode " + std::to_string(m_rallyMode));
    s.SerializeCEGUIString(m_iconName);
    s.SerializeCEGUIString(m_name);
    s.SerializeVector3(m_rallyPoint);
    s.SerializeTaskRef(m_rallyTask);
    s.SerializeWorkFacilityRef(m_rallyFacility);
    s.SerializeActorRef(m_symbol);
    // The members: resolved at once, since the actors (and the worker records)
    // are read before the crews.
    const bool actorRefs = s.GetVersion() >= SaveVersion::CrewMemberActors;
    s.Mark("SerializePtrCollection_Begin");
    uint32_t count = uint32_t(m_members.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // An actor reference is two marks and an id; a record's, a mark and its switch at least.
        s.RequireCount(count, actorRefs ? 12 : 1, "crew members");
        m_members.assign(count, nullptr);
    }
    // By reference, so that reading fills the places made by assign above.
    for (CrewMember*& member : m_members) {
        if (actorRefs)
            SerializeMemberActor(s, member);
        else
            SerializeCrewMemberRef(s, member);
        if (s.IsReading() && !member) s.Refuse("A crew member who is nobody");
    }
    if (s.IsReading()) {
        // The set is not saved but rebuilt from the list. It holds each pointer once, so five
        // entries with one repeated give a set of four, and the sizes betray it.
        m_memberSet = std::unordered_set<const CrewMember*>(m_members.begin(), m_members.end());
        if (m_memberSet.size() != m_members.size()) s.Refuse("A crew member listed twice");
    }
    s.Mark("SerializePtrCollection_End");
    s.Mark("SerializePtrCollection_Begin");
    const bool toolRefs = s.GetVersion() >= SaveVersion::ToolReferences;
    uint32_t tools = uint32_t(m_tools.size());
    // Fails while writing, as the reader would refuse tools in a save of that age.
    if (s.IsWriting() && tools != 0 && !toolRefs)
        throw Tarnwick::Serializer::InvalidStream("A crew's tools in a save of a version that keeps none");
    s.SerializeInt(tools);
    if (s.IsReading()) {
        if (tools != 0 && !toolRefs) s.Refuse("A crew's " + std::to_string(tools) + " tools in an old save");
        s.RequireCount(tools, 1, "crew tools");
        // The references are filled in once every actor is read: the list keeps its places till then.
        m_tools.assign(tools, nullptr);
    }
    for (Tarnwick::BaseActor*& tool : m_tools) s.SerializeToolRef(tool);
    s.Mark("SerializePtrCollection_End");
    CrewMember* chief = m_chief;
    if (actorRefs)
        SerializeChiefActor(s, chief);
    else
        SerializeCrewMemberRef(s, chief);
    s.ReadWrite16(m_workerCount);
    if (s.IsReading()) {
        m_chief = chief ? chief->AsWorker() : nullptr;
        if (m_chief && !HasMember(m_chief)) s.Refuse("A crew's chief who is not a member");
        // The worker's own chief flag is set from the crew's reference here, since SetChief on the
        // crew is not called during a load.
        if (m_chief) m_chief->SetChief(true);
        if (m_workerCount != CountMatchingWorkers("", "")) s.Refuse("A crew's worker count");
    }
    uint32_t bonuses = uint32_t(m_bonuses.size());
    s.SerializeInt(bonuses);
    if (s.IsWriting()) {
        for (int32_t bonus : m_bonuses) s.SerializeInt(bonus);
    } else {
        // Four bytes for each bonus: a single integer.
        s.RequireCount(bonuses, 4, "crew bonuses");
        m_bonuses.clear();
        for (uint32_t i = 0; i < bonuses; ++i) {
            int32_t bonus = 0;
            s.SerializeInt(bonus);
            m_bonuses.insert(bonus);
        }
    }
    s.Mark("MapCollection");
    uint32_t settings = uint32_t(m_orderSettings.size());
    s.SerializeInt(settings);
    if (s.IsWriting()) {
        for (auto& [key, value] : m_orderSettings) {
            // A map's key is constant, and the serializer needs a variable it could also read
            // into.
            int32_t k = key;
            s.SerializeInt(k);
            s.SerializeByte(value);
        }
    } else {
        // Five bytes for each entry: an integer key and a byte.
        s.RequireCount(settings, 5, "crew order settings");
        m_orderSettings.clear();
        for (uint32_t i = 0; i < settings; ++i) {
            int32_t key = 0;
            uint8_t value = 0;
            s.SerializeInt(key);
            s.SerializeByte(value);
            m_orderSettings[key] = value;
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("MapCollection");
    // Pairs of order type and start time, at eight bytes each; ExpireMeetingEffects measures the
    // age from that start.
    uint32_t effects = uint32_t(m_meetingEffects.size());
    s.SerializeInt(effects);
    if (s.IsWriting()) {
        for (auto& [type, start] : m_meetingEffects) {
            int32_t t = type;
            s.SerializeInt(t);
            s.SerializeInt(start);
        }
    } else {
        s.RequireCount(effects, 8, "meeting effects");
        m_meetingEffects.clear();
        for (uint32_t i = 0; i < effects; ++i) {
            int32_t type = 0;
            uint32_t start = 0;
            s.SerializeInt(type);
            s.SerializeInt(start);
            m_meetingEffects[type] = start;
        }
    }
    s.Mark("EndMapCollection");
    s.SerializeInt(m_timeStamp);
    s.SerializeByte(m_hold);
    s.SerializeByte(m_punctualOrder);
    s.SerializeByte(m_meetingPending);
    // Older saves lack these two bytes, so reading one leaves the crew outside any gathering.
    if (s.GetVersion() >= SaveVersion::CrewGathering) {
        s.SerializeByte(m_gathering);
        s.SerializeByte(m_spare);
    } else if (s.IsReading()) {
        m_gathering = false;
        m_spare = 0;
    }
    s.SerializeInt(m_arrivals);
    for (int32_t& priority : m_priorities) s.SerializeInt(priority);
    // The arrays are stored interleaved, slot by slot. A save from before the gathering version
    // has no meeting factor and gets the neutral 1.
    for (size_t i = 0; i < SlotCount; ++i) {
        s.SerializeInt(m_effective[i]);
        s.SerializeInt(m_advisor[i]);
        if (s.GetVersion() >= SaveVersion::CrewGathering)
            s.SerializeInt(m_meeting[i]);
        else if (s.IsReading())
            m_meeting[i] = 1.0f;
        // An infinite or undefined factor would spread through the product to everything computed
        // from it.
        if (s.IsReading() &&
            !(std::isfinite(m_effective[i]) && std::isfinite(m_advisor[i]) && std::isfinite(m_meeting[i])))
            s.Refuse("A crew's coefficient that is not a number");
    }
    if (s.GetVersion() >= SaveVersion::CrewIdleFlag)
        s.SerializeByte(m_idle);
    else if (s.IsReading())
        m_idle = false;
    s.Mark("CrewEnd");
}

// Null and a tool already listed are ignored, so RemoveTool has one entry at most to erase.
void Crew::AddTool(Tarnwick::BaseActor* tool) {
    if (tool && !HasTool(tool)) m_tools.push_back(tool);
}

// False means that the tool was not this crew's, and nothing has changed.
bool Crew::RemoveTool(const Tarnwick::BaseActor* tool) {
    auto found = std::find(m_tools.begin(), m_tools.end(), tool);
    if (found == m_tools.end()) return false;
    m_tools.erase(found);
    return true;
}

bool Crew::HasTool(const Tarnwick::BaseActor* tool) const {
    return std::find(m_tools.begin(), m_tools.end(), tool) != m_tools.end();
}

} // namespace Build
