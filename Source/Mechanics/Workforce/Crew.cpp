#include "Mechanics/Workforce/Crew.h"
#include <algorithm>
#include <cmath>
#include "Animatronics.h"
#include "BaseActor.h"
#include "Construction/Facilities/WorkFacility.h"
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
#include "Entities/BrainFactory.h"
#include "Entities/IActorEx.h"
#include "IBrain.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/LayaboutPlacer.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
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
constexpr int WasteHandling = 7;
// The crew symbols' actor model; each crew's mesh is named for its icon's number.
const char* const SymbolModel = "TeamSymbol01";
constexpr int Handling = 6;

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

Crew::Crew(uint8_t id, LayaboutPlacer& placer) : m_id(id), m_placer(&placer) {
    m_priorities.fill(3);
    m_effective.fill(1.0f);
    m_advisor.fill(1.0f);
    m_meeting.fill(1.0f);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

Crew::~Crew() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

int32_t Crew::GetWorkTypeOfStep(int32_t buildStep) { return buildStep >= 1 && buildStep <= 6 ? buildStep - 1 : -1; }

int Crew::GetMeetingSlot(int32_t orderType) { return orderType >= 3 && orderType <= 9 ? orderType - 2 : 0; }

bool Crew::HasMember(const CrewMember* member) const { return m_memberSet.count(member) != 0; }

size_t Crew::GetMemberIndex(const CrewMember* member) const {
    return size_t(std::find(m_members.begin(), m_members.end(), member) - m_members.begin());
}

CrewMember* Crew::GetMemberAt(size_t position) const {
    return position < m_members.size() ? m_members[position] : nullptr;
}

int32_t Crew::GetWorkPriority(int32_t workType) const {
    return workType >= 0 && workType < WorkTypeCount ? m_priorities[size_t(workType)] : 0;
}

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

bool Crew::IsCoeducational() const {
    bool man = false, woman = false;
    for (const CrewMember* member : m_members)
        if (const Worker* worker = member->AsWorker()) {
            man |= worker->GetRecord().GetGender() == 0;
            woman |= worker->GetRecord().GetGender() == 1;
        }
    return man && woman;
}

bool Crew::AreAllWorkersArrived() const { return CountMatchingWorkers("", "") == m_arrivals; }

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
        } else if ((!needsDriver || member->HasDriver()) && Contains(engines, member->GetEngineKind())) {
            ++count;
        }
    }
    return count;
}

int Crew::CountForSubTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const {
    if (demand.profession != 19) return CountQualified({demand.profession}, {}, onlyAvailable, needsDriver);
    if (demand.engine != 6) return CountQualified({}, {demand.engine}, onlyAvailable, needsDriver);
    return 0;
}

int Crew::CountForTask(const SubTaskDemand& demand, bool onlyAvailable, bool needsDriver) const {
    return CountQualified(demand.taskProfessions, demand.taskEngines, onlyAvailable, needsDriver);
}

GridPosition Crew::GetBlockOf(const Point& point) {
    Point lifted = point;
    if (lifted.y == 0.0f) lifted.y += 10.0f;
    return ISiteScene::Get().WorldToBlock(lifted);
}

bool Crew::IsRalliedAt(int32_t mode, int16_t floor) const {
    return (mode == NoRally || mode == m_rallyMode) && (floor == -1 || floor == GetRallyBlock().floor);
}

void Crew::PostMember(unsigned id, CrewMember* member) {
    CrewMessage message(id);
    message.crew = m_id;
    message.object = member;
    Tarnwick::Messenger::GetInstance().Post(message);
}

void Crew::AddMember(CrewMember* member) {
    m_members.push_back(member);
    m_memberSet.insert(member);
    if (Worker* worker = member->AsWorker()) {
        ++m_workerCount;
        worker->ShowJobIndicator(m_idle);
    }
    RecomputeCoefficients();
    NotifyRallyPoint();
    PostMember(MSG_CREW_MEMBER_ADDED, member);
}

void Crew::RemoveMember(CrewMember* member) {
    auto found = std::find(m_members.begin(), m_members.end(), member);
    if (found == m_members.end()) return;
    m_members.erase(found);
    if (std::find(m_members.begin(), m_members.end(), member) == m_members.end()) m_memberSet.erase(member);
    if (Worker* worker = member->AsWorker()) {
        --m_workerCount;
        worker->ShowJobIndicator(false);
    }
    RecomputeCoefficients();
    NotifyRallyPoint();
    PostMember(MSG_CREW_MEMBER_REMOVED, member);
}

void Crew::SetChief(Worker* chief) {
    if (chief == m_chief) return;
    m_chief = chief;
    RecomputeCoefficients();
    if (!chief) return;
    CrewMessage message(MSG_CREW_CHIEF_CHANGED);
    message.crew = m_id;
    message.object = chief;
    message.workerRecord = &chief->GetRecord();
    Tarnwick::Messenger::GetInstance().Post(message);
}

void Crew::AddBonus(int32_t id) {
    m_bonuses.insert(id);
    CrewMessage message(MSG_CREW_BONUS_ASSIGNED);
    message.crew = m_id;
    message.bonus = id;
    Tarnwick::Messenger::GetInstance().Post(message);
    RecomputeCoefficients();
}

void Crew::RemoveBonus(int32_t id) {
    m_bonuses.erase(id);
    CrewMessage message(MSG_CREW_BONUS_WITHDRAWN);
    message.crew = m_id;
    message.bonus = id;
    Tarnwick::Messenger::GetInstance().Post(message);
    RecomputeCoefficients();
}

void Crew::SetWorkPriority(int32_t workType, int32_t value) {
    if (workType < 0 || workType >= WorkTypeCount) return;
    const int32_t old = m_priorities[size_t(workType)];
    m_priorities[size_t(workType)] = value;
    if (old == 0 && value != 0) NotifyRallyPoint();
}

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

void Crew::RequestMeeting(int32_t orderType) {
    m_meetingType = orderType;
    if (m_chief)
        ApplyMeeting();
    else
        m_meetingPending = true;
}

void Crew::ApplyMeeting() {
    m_meeting[size_t(GetMeetingSlot(m_meetingType))] = GetMeetingEffect(m_chief->GetRecord());
    m_meetingEffects[m_meetingType] = GameTimeSource::Now().GetSeconds();
    PostFlags(MSG_CREW_MEETING_STARTED, m_meetingType);
}

void Crew::ExpireMeetingEffects(uint32_t now) {
    const uint32_t hours = uint32_t(
        Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/GAMEPLAY/MEETING_BONUS/EFFECT_DURATION_IN_HOURS", 5280));
    const uint64_t duration = uint64_t(hours) * 3600u;
    for (auto effect = m_meetingEffects.begin(); effect != m_meetingEffects.end();) {
        // Without sign: a start after now (the time wrapped) reads as very old.
        if (uint64_t(uint32_t(now - effect->second)) >= duration) {
            m_meeting[size_t(GetMeetingSlot(effect->first))] = 1.0f;
            PostFlags(MSG_CREW_MEETING_ENDED, m_meetingType);
            effect = m_meetingEffects.erase(effect);
        } else {
            ++effect;
        }
    }
}

void Crew::SetRallyPoint(int32_t mode, const Point& point) {
    m_rallyMode = mode;
    if (mode != OnBuilding || point.y != m_rallyPoint.y) m_rallyTask.reset();
    if (mode != AtFacility) m_rallyFacility.reset();
    m_rallyPoint = point;
    for (CrewMember* member : m_members)
        if (Worker* worker = member->AsWorker(); worker && worker->IsAvailable() && !worker->GetVehicle())
            SendToRally(*worker);
    if (mode == AtFacility && m_rallyFacility)
        PlaceSymbol(m_rallyFacility->GetCrewSymbolPoint());
    else if (mode == OnBuilding || mode == OnSiteGround)
        PlaceSymbol(point);
    NotifyRallyPoint();
}

void Crew::ClearRallyPoint() {
    m_rallyMode = NoRally;
    RemoveSymbolIfAny();
}

std::string Crew::GetSymbolMesh() const {
    return "TeamSymbol" + (m_iconName.size() >= 2 ? m_iconName.substr(m_iconName.size() - 2) : m_iconName);
}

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
        try {
            symbol = ActorExFactory::Create("ActorBuilding", SymbolModel, mesh, true);
            BrainFactory::Create("Crew", symbol);
        } catch (const Tarnwick::Error& error) {
            Tarnwick::LogException(error);
            if (symbol) symbol->Unregister();
            return;
        }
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

void Crew::RemoveSymbolIfAny() {
    if (!m_symbol) return;
    Tarnwick::BaseActor* symbol = m_symbol;
    m_symbol = nullptr;
    if (symbol->IsRegistered()) symbol->Unregister();
}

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

void Crew::SendToRally(Worker& worker) { m_placer->Place(worker, GetRallyBlock()); }

void Crew::ReleaseLayaboutPlace(const Worker& worker) { m_placer->Remove(worker); }

float Crew::GetWeatherModifier(int32_t weatherKind) const {
    static const char* const Keys[] = {"RAINY", "SNOWY", "SUNNY", "HEATWAVE"};
    if (weatherKind < 0 || weatherKind > 3) return 0;
    for (int32_t id : m_bonuses)
        if (const BonusModel* bonus = BonusCatalog::GetInstance().FindBonus(id)) {
            int32_t cancelled = 4;
            if (bonus->GetCancelledWeather(cancelled) && cancelled == weatherKind) return 0;
        }
    return Tarnwick::Settings::GetInstance().GetFloat(
        std::string("SETTINGS/GAMEPLAY/MORAL/WEATHER_MODIFIER/") + Keys[weatherKind], 0.0f);
}

void Crew::Resume() {
    m_hold = false;
    m_punctualOrder = false;
    for (CrewMember* member : m_members)
        if (member->AsWorker()) member->SetAvailable(true);
    NotifyRallyPoint();
}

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

bool Crew::IsStampHourOld() const { return GameTimeSource::Now() - GameTime(m_timeStamp) >= 3600; }

void Crew::StartGathering() {
    m_gathering = true;
    m_timeStamp = GameTimeSource::Now().GetSeconds();
    // Each gathering counts its arrivals afresh: a second meeting would never end otherwise.
    m_arrivals = 0;
    for (CrewMember* member : std::vector<CrewMember*>(m_members))
        if (Worker* worker = member->AsWorker(); worker && worker != m_chief) worker->RejoinCrew(*this);
    if (m_gathering && AreAllWorkersArrived()) m_gathering = false;
}

void Crew::CountArrival() {
    ++m_arrivals;
    if (m_gathering && AreAllWorkersArrived()) m_gathering = false;
}

void Crew::SetSalaryLevel(int32_t level) {
    for (CrewMember* member : m_members)
        if (Worker* worker = member->AsWorker()) worker->GetRecord().SetSalaryLevel(level);
}

bool Crew::ConditionHolds(const Worker& owner, int32_t type, const std::string& parameter) const {
    switch (type) {
    case 0: return true;
    case 1: return owner.IsChief();
    case 2: return CountMatchingWorkers("", "") < std::atoi(parameter.c_str());
    // "More than" is above the parameter.
    case 3: return CountMatchingWorkers("", "") > std::atoi(parameter.c_str());
    case 4:
        return std::any_of(m_members.begin(), m_members.end(), [&](const CrewMember* member) {
            const Worker* worker = member->AsWorker();
            return worker && worker->GetRecord().IsEmployed() && worker->GetRecord().GetFullName() == parameter;
        });
    case 5: return IsCoeducational();
    // What a worker is working on comes with the work he performs.
    default: return false;
    }
}

void Crew::RecomputeCoefficients() {
    m_effective.fill(1.0f);
    for (int32_t id : m_bonuses)
        if (const BonusModel* bonus = BonusCatalog::GetInstance().FindBonus(id))
            for (size_t i = 0; i < m_effective.size(); ++i) m_effective[i] *= bonus->GetCoefficients()[i];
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

void Crew::EvaluateTask(const SubTaskDemand& demand, bool& free, bool& allowed, bool& onFloor) const {
    free = !m_hold && (!m_chief || (!m_chief->IsWaitingToRejoin() && !m_chief->IsRejoining()));
    // A step without a work type is forbidden to no crew.
    const bool permitted = demand.workType < 0 || GetWorkPriority(demand.workType) != 0;
    if (demand.ignoreAffectation) {
        onFloor = true;
        allowed = free && permitted;
    } else {
        const int16_t floor = GetRallyBlock().floor;
        onFloor = floor == demand.workFloor || floor == demand.jobFloor;
        allowed = free && m_rallyMode == OnBuilding && permitted;
    }
}

bool Crew::IsEligibleFor(const SubTaskDemand& demand) const {
    bool free = false, allowed = false, onFloor = false;
    EvaluateTask(demand, free, allowed, onFloor);
    return free && allowed && onFloor;
}

bool Crew::IsBetterThan(const Crew& other, const SubTaskDemand& demand) const {
    auto priority = [&](const Crew& crew) {
        return crew.m_rallyMode == OnBuilding ? crew.GetWorkPriority(demand.workType) : 0;
    };
    const int32_t mine = priority(*this), theirs = priority(other);
    if (mine != theirs) return mine > theirs;
    const int a = CountForTask(demand, true, true);
    const int b = other.CountForTask(demand, true, true);
    return IsEligibleFor(demand) && ((IsRallyTask(demand.task.get()) && a > 0) || a > b);
}

bool Crew::CanDoHandling(int32_t kind, bool flag) const {
    switch (m_rallyMode) {
    case OnBuilding: return !flag && m_priorities[WasteHandling] != 0;
    case AtFacility: return kind == 1 && m_priorities[Handling] != 0;
    case OnSiteGround: return m_priorities[Handling] != 0;
    default: return false;
    }
}

bool Crew::CountDownOrder(float amount) {
    const float next = m_orderCountdown - amount / float(std::max<uint16_t>(m_workerCount, 1));
    m_orderCountdown = next > 0.0f ? next : 0.0f;
    return m_orderCountdown == 0.0f;
}

bool Crew::IsInterestedIn(unsigned id) const {
    return id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED || id == MSG_CREW_CHIEF_CHANGED ||
           id == MSG_TIME_CHANGED;
}

void Crew::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_TIME_CHANGED) {
        ++m_idleHours;
        // A required setting: without it (a settings file of old) crews never become idle.
        const int timer =
            Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/GAMEPLAY/REQUESTS/CREW_IDLE_TIMER_IN_HOURS", -1);
        if (timer >= 0 && int(m_idleHours) == timer + 1) SetIdle(true);
        if (auto* time = dynamic_cast<const TimeMessage*>(&message)) ExpireMeetingEffects(time->GetTime().GetSeconds());
        return;
    }
    auto* crew = dynamic_cast<const CrewMessage*>(&message);
    // Another crew's events are not this crew's.
    if (!crew || crew->crew != m_id) return;
    switch (message.GetId()) {
    case MSG_CREW_MEMBER_ADDED:
        if (m_gathering)
            if (Worker* worker = static_cast<CrewMember*>(crew->object)->AsWorker()) worker->RejoinCrew(*this);
        break;
    case MSG_CREW_MEMBER_REMOVED:
        if (m_gathering) --m_arrivals;
        break;
    case MSG_CREW_CHIEF_CHANGED:
        if (m_meetingPending && m_members.size() > 1 && m_chief) {
            m_meetingPending = false;
            // The chief's walk back starts the gathering.
            StartGathering();
        }
        break;
    default: break;
    }
}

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
        if (none > 1) s.Refuse("A crew member's switch " + std::to_string(none));
        if (!none) {
            const auto& find = ReferenceLookups::Get().findWorkerInfo;
            WorkerInfo* record = find ? find(first, last) : nullptr;
            if (!record || !record->GetWorker()) s.Refuse("The crew member " + first + " " + last + ", not hired,");
            member = record->GetWorker();
        }
    }
    s.Mark("EndWorker");
}

void Crew::Serialize(GameSerializer& s) {
    s.Mark("Crew");
    uint8_t id = m_id;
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
    // The members: resolved at once, since the worker records are read before the crews.
    s.Mark("SerializePtrCollection_Begin");
    uint32_t count = uint32_t(m_members.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 1, "crew members");
        m_members.assign(count, nullptr);
    }
    for (CrewMember*& member : m_members) SerializeCrewMemberRef(s, member);
    if (s.IsReading()) m_memberSet = std::unordered_set<const CrewMember*>(m_members.begin(), m_members.end());
    s.Mark("SerializePtrCollection_End");
    s.Mark("SerializePtrCollection_Begin");
    uint32_t tools = 0;
    s.SerializeInt(tools);
    if (tools != 0) s.Refuse("A crew's " + std::to_string(tools) + " tools, which this game has not,");
    s.Mark("SerializePtrCollection_End");
    CrewMember* chief = m_chief;
    SerializeCrewMemberRef(s, chief);
    s.ReadWrite16(m_workerCount);
    if (s.IsReading()) {
        m_chief = chief ? chief->AsWorker() : nullptr;
        if (m_chief && !HasMember(m_chief)) s.Refuse("A crew's chief who is not a member");
        if (m_chief) m_chief->SetChief(true);
        if (m_workerCount != CountMatchingWorkers("", "")) s.Refuse("A crew's worker count");
    }
    uint32_t bonuses = uint32_t(m_bonuses.size());
    s.SerializeInt(bonuses);
    if (s.IsWriting()) {
        for (int32_t bonus : m_bonuses) s.SerializeInt(bonus);
    } else {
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
            int32_t k = key;
            s.SerializeInt(k);
            s.SerializeByte(value);
        }
    } else {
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
    if (s.GetVersion() >= SaveVersion::CrewGathering) {
        s.SerializeByte(m_gathering);
        s.SerializeByte(m_spare);
    } else if (s.IsReading()) {
        m_gathering = false;
        m_spare = 0;
    }
    s.SerializeInt(m_arrivals);
    for (int32_t& priority : m_priorities) s.SerializeInt(priority);
    for (size_t i = 0; i < SlotCount; ++i) {
        s.SerializeInt(m_effective[i]);
        s.SerializeInt(m_advisor[i]);
        if (s.GetVersion() >= SaveVersion::CrewGathering)
            s.SerializeInt(m_meeting[i]);
        else if (s.IsReading())
            m_meeting[i] = 1.0f;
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

} // namespace Build
