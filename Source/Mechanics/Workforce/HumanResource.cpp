/*
 * Reads the workers on offer from a file, hires and dismisses them, and gives offered sub-tasks to
 * workers of the crew that CrewManagement picks. Messages drive it: an offer leads to a choice of
 * crew and worker, a sequence of steps and an entry in m_assignments, which the report of the
 * finished work takes out again. A record is owned by m_employed or m_candidates and changes list
 * without changing address, while groups and the name index point to it. Reading a save replaces
 * the records, so those pointers are dropped or marked stale first.
 */
#include "Mechanics/Workforce/HumanResource.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <cstdlib>
#include "Construction/BuildingSite.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/NeedChangedMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Messenger.h"
#include "ActorMessage.h"
#include "Animatronics.h"
#include "Entities/IActorEx.h"
#include "Entities/ITool.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "BaseActor.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "SequenceElement.h"
#include "Text/TextResourceReader.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// A missing attribute reads as an empty string. The reference points into the map or to the shared
// empty string, so it must not outlive the map.
const std::string& Attribute(const HumanResource::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// Turns a member function into a plain function that the reader can store; the object comes back
// through the reader's owner.
template <void (HumanResource::*Handler)(const HumanResource::Attributes&)>
Tarnwick::ZobrelItem* On(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                         Tarnwick::Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<HumanResource>()->*Handler)(attributes);
    return nullptr;
}

// The same for elements nested in a MAN: the handler runs on the record that ReadMan made last,
// and LastRecord throws when there is none yet.
template <void (WorkerInfo::*Handler)(const HumanResource::Attributes&)>
Tarnwick::ZobrelItem* OnDetail(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                               Tarnwick::Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<HumanResource>()->LastRecord("a worker's detail").*Handler)(attributes);
    return nullptr;
}

std::string Localized(const std::string& id) {
    const Tarnwick::UnicodeString text =
        Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(id.c_str()));
    // GetUtf8 may give null, from which a std::string must not be built, hence the test.
    return text.GetUtf8() ? text.GetUtf8() : "";
}

// Sequence element types and properties of the work.
enum : uint32_t {
    TurnElement = 3,
    WalkElement = 4,
    WorkElement = 9,
    FetchElement = 24,
    DepositElement = 25,
    WaitMaterialElement = 38
};

// Adds an element without a performer; callers fill in its numbered properties and its performer
// through the returned pointer.
Tarnwick::SequenceElement* Append(Tarnwick::Sequence& sequence, uint32_t type) {
    auto* element = new Tarnwick::SequenceElement(nullptr, type, Tarnwick::Properties());
    sequence.AddElement(element);
    return element;
}

} // namespace

HumanResource::UnknownWorker::UnknownWorker(const std::string& name)
    : Error("The worker " + name + " doesn't exist", __FILE__, __LINE__, TARNWICK_STAMP) {}

HumanResource::UnknownCareer::UnknownCareer(const std::string& name)
    : Error("The career " + name + " doesn't exist", __FILE__, __LINE__, TARNWICK_STAMP) {}

// Handlers are registered before the file is read, as reading calls them. The subscription comes
// last, so that no message arrives while records and look-ups are still being set up.
HumanResource::HumanResource(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("CAREER").function = &On<&HumanResource::ReadCareer>;
    reader.RegisterHandler("SPECIALITY").function = &On<&HumanResource::ReadSpeciality>;
    reader.RegisterHandler("RANK").function = &On<&HumanResource::ReadRank>;
    reader.RegisterHandler("MAN").function = &On<&HumanResource::ReadMan>;
    reader.RegisterHandler("STAR").function = &OnDetail<&WorkerInfo::ReadStars>;
    reader.RegisterHandler("SALARY").function = &OnDetail<&WorkerInfo::ReadSalary>;
    reader.RegisterHandler("COST").function = &OnDetail<&WorkerInfo::ReadCost>;
    reader.RegisterHandler("MODIFIER").function = &OnDetail<&WorkerInfo::ReadModifier>;
    reader.RegisterHandler("CONDITION").function = &OnDetail<&WorkerInfo::ReadCondition>;
    reader.RegisterHandler("COEFFICIENTS").function = &OnDetail<&WorkerInfo::ReadCoefficients>;
    reader.Read(fileName);
    // m_last has a meaning during the reading alone. Cleared here, it can't point to a record that
    // a loaded save has replaced.
    m_last = nullptr;
    ReferenceLookups& lookups = ReferenceLookups::Get();
    // The look-ups are shared by the whole program. The former ones are kept so that the
    // destructor can put them back; with several objects alive, they must go in the reverse order
    // of their making for this to come out right.
    m_previousWorkerNames = lookups.workerNames;
    m_previousFindWorkerInfo = lookups.findWorkerInfo;
    lookups.workerNames = [](const WorkerInfo& record) {
        return std::make_pair(record.GetFirstName(), record.GetLastName());
    };
    // This look-up holds a bare pointer to the object, so it must not stay installed after the
    // destructor.
    lookups.findWorkerInfo = [this](const std::string& first, const std::string& last) {
        return FindWorkerInfo(first, last);
    };
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

HumanResource::~HumanResource() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    ReferenceLookups& lookups = ReferenceLookups::Get();
    lookups.workerNames = m_previousWorkerNames;
    lookups.findWorkerInfo = m_previousFindWorkerInfo;
}

float HumanResource::GetPriority(unsigned id) const {
    (void)id;
    return Priority;
}

// Careers, specialities and ranks are nested by order of reading: a new career forgets the
// speciality and rank before it, so that a following MAN can't inherit them from another career.
void HumanResource::ReadCareer(const Attributes& attributes) {
    m_currentCareer = Attribute(attributes, "name");
    m_careers[m_currentCareer] = Attribute(attributes, "text");
    m_currentSpeciality.clear();
    m_currentRank.clear();
}

void HumanResource::ReadSpeciality(const Attributes& attributes) {
    m_currentSpeciality = Attribute(attributes, "name");
    m_specialities[m_currentSpeciality] = Attribute(attributes, "text");
    m_currentRank.clear();
}

void HumanResource::ReadRank(const Attributes& attributes) {
    m_currentRank = Attribute(attributes, "name");
    m_ranks[m_currentRank] = Attribute(attributes, "text");
}

// Builds a candidate from the attributes and from the career, speciality and rank read before it.
// The profession's name is career, underscore, speciality, so a speciality "general" in a career
// "x" is looked up as "x_general".
void HumanResource::ReadMan(const Attributes& attributes) {
    const int32_t rank = Toolbox::GetEnumFromString(WorkerInfo::RankNames, m_currentRank);
    const int32_t profession = Toolbox::GetEnumFromString(ProfessionNames, m_currentCareer + "_" + m_currentSpeciality);
    auto record = std::make_unique<WorkerInfo>(attributes);
    record->SetCareer(profession, m_currentCareer, m_currentSpeciality);
    record->SetRank(rank, m_currentRank);
    m_last = record.get();
    // The look-up adds an empty entry for a new group number, which the next line fills. The group
    // gets a bare pointer, while m_candidates takes over the ownership below; moving the
    // unique_ptr leaves the record where it is.
    std::shared_ptr<WorkerInfoGroup>& group = m_groups[record->GetWorkerGroup()];
    if (!group) group = std::make_shared<WorkerInfoGroup>(record->GetWorkerGroup());
    group->AddMember(record.get());
    m_candidates.push_back(std::move(record));
    InvalidateNameIndex();
}

// Stops the reading with an error that names the element, where a null record would otherwise be
// used.
WorkerInfo& HumanResource::LastRecord(const char* element) {
    if (!m_last) throw TARNWICK_ERROR(WorkforceDataError, std::string(element) + " comes before any MAN");
    return *m_last;
}

// The career is what stands before the first underscore. Without one, find gives npos and substr
// returns the whole name.
std::string HumanResource::GetCareerName(int32_t profession) {
    const std::string name = GetProfessionName(profession);
    return name.substr(0, name.find('_'));
}

std::string HumanResource::GetCareerIconName(const std::string& career) {
    return career + "_" + WorkerInfo::RankNames[0];
}

// The speciality is all that follows the first underscore, further underscores included; empty
// when there is none.
std::string HumanResource::GetSpecialityName(int32_t profession) {
    const std::string name = GetProfessionName(profession);
    const size_t at = name.find('_');
    return at == std::string::npos ? std::string() : name.substr(at + 1);
}

std::string HumanResource::GetProfessionName(int32_t profession) {
    return Toolbox::GetStringFromEnum(ProfessionNames, profession);
}

std::string HumanResource::GetRankName(int32_t rank) { return Toolbox::GetStringFromEnum(WorkerInfo::RankNames, rank); }

// Not symmetric: a is what the worker is and b what is asked for. ProfessionWorkerAll accepts
// everyone when it is b, but has no such effect as a. Otherwise two professions match when they
// share a career, whatever the speciality.
bool HumanResource::ProfessionMatches(int32_t a, int32_t b) {
    if (b == ProfessionWorkerAll || a == b) return true;
    // Both values index the careers array below, so values outside 0 to ProfessionNone - 1 must
    // leave here. Equal values have already matched above, even outside that range.
    if (a < 0 || a >= ProfessionNone || b < 0 || b >= ProfessionNone) return false;
    // Asked for every member of every crew at each offer: the careers are compared by number.
    static const std::array<int32_t, ProfessionNone> careers = [] {
        // Gives a profession the number of the lowest profession with the same career. If 2 and 5
        // share one, both hold 2 and compare equal. The table is built once, at the first call
        // that gets this far.
        std::array<int32_t, ProfessionNone> numbers{};
        for (int32_t p = 0; p < ProfessionNone; ++p) {
            numbers[size_t(p)] = p;
            for (int32_t q = 0; q < p; ++q)
                if (GetCareerName(q) == GetCareerName(p)) {
                    numbers[size_t(p)] = numbers[size_t(q)];
                    break;
                }
        }
        return numbers;
    }();
    return careers[size_t(a)] == careers[size_t(b)];
}

// Stricter than ProfessionMatches: the same career isn't enough, and a "_general" profession
// doesn't count even when both are equal.
bool HumanResource::IsExactSpecialist(int32_t a, int32_t b) {
    return a == b && GetProfessionName(a).find("_general") == std::string::npos;
}

namespace {
// The zero character between the names keeps pairs apart that would join to the same text, such as
// "ab" with "c" and "a" with "bc".
std::string NamesKey(const std::string& first, const std::string& last) {
    std::string key;
    key.reserve(first.size() + last.size() + 1);
    key.append(first).push_back('\0');
    key.append(last);
    return key;
}
} // namespace

// Rebuilds both indexes when a change has marked them stale, so several changes in a row cost one
// rebuild. Employed records go in first: where an employed worker and a candidate share a name,
// the look-ups find the employed one. The indexes hold bare pointers, so whatever adds, moves or
// replaces records must call InvalidateNameIndex.
void HumanResource::RefreshNameIndex() const {
    if (!m_namesStale) return;
    m_byNames.clear();
    m_byFullName.clear();
    // emplace keeps the first record of a name.
    for (const Records* list : {&m_employed, &m_candidates})
        for (const auto& record : *list) {
            m_byNames.emplace(NamesKey(record->GetFirstName(), record->GetLastName()), record.get());
            m_byFullName.emplace(record->GetFullName(), record.get());
        }
    m_namesStale = false;
}

// Gives null for unknown names, unlike GetWorkerInfo, which throws UnknownWorker.
WorkerInfo* HumanResource::FindWorkerInfo(const std::string& first, const std::string& last) const {
    RefreshNameIndex();
    auto found = m_byNames.find(NamesKey(first, last));
    return found == m_byNames.end() ? nullptr : found->second;
}

WorkerInfo& HumanResource::GetWorkerInfo(const std::string& fullName) const {
    RefreshNameIndex();
    auto found = m_byFullName.find(fullName);
    if (found == m_byFullName.end()) throw UnknownWorker(fullName);
    return *found->second;
}

// The index is the career's place in the order in which m_careers is walked, the same order in
// which GetCareers lists them.
int HumanResource::GetCareerIndex(const std::string& name) const {
    auto found = m_careers.find(name);
    if (found == m_careers.end()) throw UnknownCareer(name);
    return int(std::distance(m_careers.begin(), found));
}

// Appends to what the caller's vector already holds.
void HumanResource::GetCareers(std::vector<std::pair<std::string, std::string>>& careers) const {
    for (const auto& career : m_careers) careers.push_back(career);
}

// Joins the texts as "career (speciality)". The brackets are left out when the speciality is
// unknown or has no text.
std::string HumanResource::GetProfessionText(int32_t profession) const {
    if (profession == ProfessionWorkerAll) return Localized("_2125");
    auto career = m_careers.find(GetCareerName(profession));
    std::string text = career == m_careers.end() ? std::string() : Localized(career->second);
    auto speciality = m_specialities.find(GetSpecialityName(profession));
    if (speciality != m_specialities.end() && !speciality->second.empty())
        text += " (" + Localized(speciality->second) + ")";
    return text;
}

std::shared_ptr<SubTask> HumanResource::GetWorkerSubTask(const Worker* worker) const {
    for (const auto& [held, subTask] : m_assignments)
        if (held == worker) return subTask;
    return nullptr;
}

// Counts by career through ProfessionMatches, so workers of another speciality in the same career
// are included, and then by the name filter.
int HumanResource::CountEmployed(int32_t profession, const std::string& first, const std::string& last) const {
    return int(std::count_if(m_employed.begin(), m_employed.end(), [&](const auto& record) {
        return ProfessionMatches(record->GetProfession(), profession) && record->MatchesFilter(first, last);
    }));
}

void HumanResource::RegisterGroups(AvailabilityRegistry& registry) {
    for (auto& [number, group] : m_groups) {
        // A group can be null here: a save may hold a number without a group, and Serialize keeps
        // it so.
        if (!group) continue;
        registry.Add(*group);
        if (group->IsOpenFromStart()) registry.Unlock(*group);
    }
}

// Pays, puts the worker on the site, sends him walking, and moves his record to the employed. A
// second hire of the same worker returns him without another payment; a payment that nobody
// handles returns null and leaves everything as it was. An unknown name throws UnknownWorker.
Worker* HumanResource::Hire(const std::string& fullName) {
    WorkerInfo& record = GetWorkerInfo(fullName);
    if (record.IsEmployed()) return record.GetWorker();
    const float salary = record.GetCharacteristic(WorkerInfo::CurrentSalary);
    // The amount is cut to a whole number: a salary of 120.9 is paid as 120.
    PaymentMessage payment(MSG_PAY_RECURRING, 0, record.GetProfession(), uint32_t(std::trunc(salary)));
    Tarnwick::Messenger::GetInstance().Post(payment);
    if (!payment.IsHandled()) return nullptr;
    Tarnwick::ExceptionLog::GetInstance().Trace("Hired " + record.GetFirstName() + " " + record.GetLastName() +
                                                " at a salary of " + std::to_string(payment.GetAmount()));
    // Must come after the payment, so that a refused hire leaves nobody on the site, and before
    // the lines below, which use the worker.
    record.PutOnSite();
    if (Tarnwick::BaseActor* actor = record.GetWorker()->GetActor(); actor && m_services.nextArrivalPoint)
        if (const auto point = m_services.nextArrivalPoint()) {
            auto* sequence = new Tarnwick::Sequence(0);
            Append(*sequence, WalkElement)->SetVector3(3, *point);
            sequence->GetFront()->SetPerformer(actor);
            Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
        }
    // New workers start in crew 0, the crew that also takes the members of deleted crews.
    if (m_crews) m_crews->AssignToCrew(record.GetWorker(), 0);
    auto held =
        std::find_if(m_candidates.begin(), m_candidates.end(), [&](const auto& r) { return r.get() == &record; });
    // Moving the unique_ptr doesn't move the record, so the reference and the groups' pointers
    // stay good. The emptied slot is erased next, before anything walks the list and meets a null.
    m_employed.push_back(std::move(*held));
    m_candidates.erase(held);
    InvalidateNameIndex();
    return record.GetWorker();
}

// The way back from Hire: the record returns to the candidates and can be hired again. A worker
// who isn't employed is left alone, while an unknown name throws.
void HumanResource::Dismiss(const std::string& fullName) {
    WorkerInfo& record = GetWorkerInfo(fullName);
    if (!record.IsEmployed()) return;
    if (Worker* worker = record.GetWorker()) {
        // A driver gets out of his machine before he walks off.
        if (worker->GetVehicle()) {
            auto* sequence = new Tarnwick::Sequence(2);
            LeaveVehicle(*worker, *sequence);
            Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
        }
        // The crews and the assignments hold bare worker pointers, so they let go of him before
        // his record takes him off the site.
        if (m_crews) m_crews->RemoveFromCrews(worker);
        m_assignments.remove_if([&](const Assignment& entry) { return entry.first == worker; });
    }
    record.RemoveFromSite();
    auto held = std::find_if(m_employed.begin(), m_employed.end(), [&](const auto& r) { return r.get() == &record; });
    m_candidates.push_back(std::move(*held));
    m_employed.erase(held);
    InvalidateNameIndex();
}

int HumanResource::DismissAll() {
    // Names are collected first, because a dismissal takes its record out of m_employed and would
    // break a walk over that list. Going through messages lets other receivers learn of the
    // dismissals too. The result counts the requests posted.
    std::vector<std::string> names;
    for (const auto& record : m_employed) names.push_back(record->GetFullName());
    for (const std::string& name : names) {
        WorkerMessage dismiss(MSG_DISMISS_WORKER);
        dismiss.SetName(name);
        Tarnwick::Messenger::GetInstance().Post(dismiss);
    }
    return int(names.size());
}

// Looks for an available worker of the crew and reports in level how far the search got: 0 for no
// such profession among the employed, 1 when one exists, 2 when one is in the crew and stays, 3
// when one is available. A worker on foot with empty hands is returned at once; failing that, the
// last available one, who may have to leave a machine or change tools.
Worker* HumanResource::FindWorkerForProfession(int32_t profession, const Crew& crew, int& level) {
    level = 0;
    Worker* result = nullptr;
    // Membership looked up in a set: the walk stays linear in the workers.
    const std::unordered_set<const CrewMember*> members(crew.GetMembers().begin(), crew.GetMembers().end());
    // A worker who quits here leaves the employed list: the walk goes over a copy.
    std::vector<WorkerInfo*> employed;
    employed.reserve(m_employed.size());
    for (const auto& record : m_employed) employed.push_back(record.get());
    for (WorkerInfo* record : employed) {
        Worker* worker = record->GetWorker();
        // A worker who quits during the walk may leave a record without a worker, so the null test
        // is needed even for records taken from the employed list.
        if (!worker || !ProfessionMatches(record->GetProfession(), profession)) continue;
        level = std::max(level, 1);
        // CheckLeave can make a worker quit, so it is asked of the crew's own members alone: count
        // is tested first and cuts the rest short.
        if (!members.count(worker) || worker->CheckLeave()) continue;
        level = std::max(level, 2);
        if (!worker->IsAvailable()) continue;
        level = 3;
        result = worker;
        if (!worker->GetVehicle() && !worker->HoldsTool()) return worker;
    }
    return result;
}

// Takes the first available member in the order of the employed list, whatever his profession.
Worker* HumanResource::FindToolOperator(const Crew& crew) const {
    for (const auto& record : m_employed) {
        Worker* worker = record->GetWorker();
        if (!worker || !record->IsEmployed() || !crew.HasMember(worker) || !worker->IsAvailable()) continue;
        return worker;
    }
    return nullptr;
}

// Last check before a sub-task is given: a worker who is present and can work, a crew that isn't
// on hold, and the tool. A null worker is allowed and gives false, which AssignSubTask relies on
// when its search finds nobody.
bool HumanResource::CanWorkerDoSubTask(const SubTask& subTask, const Worker* worker) const {
    if (!worker || !worker->CanWork()) return false;
    if (m_crews)
        if (Crew* crew = m_crews->FindCrewOfMember(worker); crew && crew->IsOnHold()) return false;
    const MetaSubTask& definition = subTask.GetMetaSubTask();
    if (definition.usesTool) {
        const Tarnwick::BaseActor* held = worker->GetTool();
        // A tool already in hand is enough if its model is the one asked for. Otherwise the site
        // must have one for him; without a current site the answer is no.
        if (held && held->GetModelName() == definition.tool) return true;
        const BuildingSite* site = BuildingSite::GetCurrent();
        return site && site->FindTool(*worker, definition.tool);
    }
    return true;
}

// Compares the model names of the needed and the held tool, with an empty name for none. Equal
// names need no step. A held tool of another model is offered back first, then the needed one is
// fetched, so the steps stand in that order in the sequence.
void HumanResource::AssignToolForSubTask(Worker& worker, const SubTask& subTask, Tarnwick::Sequence& sequence) {
    const MetaSubTask& definition = subTask.GetMetaSubTask();
    const std::string needed = definition.usesTool ? definition.tool : std::string();
    const std::string held = worker.GetTool() ? worker.GetTool()->GetModelName() : std::string();
    if (needed == held) return;
    BuildingSite* site = BuildingSite::GetCurrent();
    if (!site) return;
    if (!held.empty()) site->ReturnToolIfIdle(worker, sequence);
    if (needed.empty()) return;
    Tarnwick::BaseActor* tool = site->FindTool(worker, needed);
    if (!tool) return;
    site->TakeTool(worker, *tool, sequence);
    // A tool that belongs to no crew joins the crew of the worker who takes it; one that has an
    // owner stays with it.
    if (m_crews && !m_crews->FindCrewOfTool(tool))
        if (Crew* crew = m_crews->FindCrewOfMember(&worker)) crew->AddTool(tool);
}

// Records the need at the sub-task's first place, or at a default point when it has none. Without
// the service or a parent task nothing is recorded.
void HumanResource::RecordNeed(const SubTask& subTask, int32_t state, int32_t profession) {
    if (!m_services.updateWorkerNeed || !subTask.GetTask()) return;
    const WorkerNeed need(subTask.GetPlaces().empty() ? INeed::Point() : subTask.GetPlacePosition(0), state,
                          profession);
    m_services.updateWorkerNeed(subTask.GetTask()->GetWorkFloor(), need);
}

// Takes an offered sub-task if somebody can do it: picks crew and worker, builds the sequence of
// leaving a machine, changing tools, walking, turning, waiting for materials and working, then
// enters the assignment and starts it. The message is marked only when the sub-task was taken; the
// earlier returns leave it unmarked, though a need may have been recorded.
void HumanResource::AssignSubTask(const TaskMessage& message) {
    auto subTask = std::dynamic_pointer_cast<SubTask>(message.GetTask());
    if (!subTask || !m_crews) return;
    const int32_t profession = subTask->GetMetaSubTask().profession;
    if (profession == ProfessionNone) return;
    Worker* worker = nullptr;
    Crew* crew = nullptr;
    try {
        crew = &m_crews->FindCrewForSubTask(*subTask);
        int level = 0;
        worker = FindWorkerForProfession(profession, *crew, level);
    } catch (const CrewManagement::UnManageableTask& failure) {
        // The three reasons are tested in a fixed order, and the first that is set decides which
        // need is recorded: nobody has the profession, then nobody can take the sub-task, then
        // nobody is free.
        if (failure.first) {
            const Project* project = ProjectManager::GetInstance().GetCurrentProject();
            // In a project with a tutorial the advisor's message is left out, but the need is
            // recorded all the same.
            if (!(project && project->HasTutorial())) {
                // A level without the message (or its file) still records the need.
                try {
                    InfoMessageManager& messages = InfoMessageManager::GetInstance();
                    auto info = messages.CreateInfoMessage(AdvisorHumanResources, 3);
                    info->SetParameter("%floor_number", std::to_string(subTask->GetTask()->GetEffectFloor()));
                    info->SetParameter("%profession_name", GetProfessionText(failure.profession));
                    messages.Send(info, false);
                } catch (const Tarnwick::Error&) {}
            }
            RecordNeed(*subTask, NeedStates::MustHireOrRent, failure.profession);
        } else if (failure.third) {
            RecordNeed(*subTask, NeedStates::AtWrongFloor, failure.profession);
        } else if (failure.second) {
            RecordNeed(*subTask, NeedStates::OnHisWayToCome, failure.profession);
        }
        return;
    }
    if (!CanWorkerDoSubTask(*subTask, worker)) return;
    // The unique_ptr owns the sequence until the manager takes it, so a throw on the way, or a
    // worker without an actor, doesn't leak it.
    auto owned = std::make_unique<Tarnwick::Sequence>(2);
    Tarnwick::Sequence& sequence = *owned;
    // A driver gets out of his machine first.
    if (worker->GetVehicle()) LeaveVehicle(*worker, sequence);
    AssignToolForSubTask(*worker, *subTask, sequence);
    const Tarnwick::Vector3D<float> destination =
        subTask->GetPlaces().empty() ? worker->GetPosition() : subTask->GetPlacePosition(0);
    const Tarnwick::Vector3D<float> look = subTask->GetTileCentre();
    Append(sequence, WalkElement)->SetVector3(3, destination);
    // With the target at the very spot where he stands there is no direction to turn to, so the
    // step is left out.
    if (!(look == destination)) Append(sequence, TurnElement)->SetVector3(2, look);
    if (subTask->NeedsMaterials())
        for (int32_t material = 0; material < 23; ++material) {
            // A material with something missing is requested and waited for. One with nothing
            // missing but something provided has its origin set and is waited for too. With 0 of
            // both, no step is added.
            const int32_t missing = subTask->GetMissingQuantity(material);
            const int32_t provided = subTask->GetProvidedQuantity(material);
            // The worker waits for it at the place: its arrival lets him go on.
            if (missing > 0) {
                MaterialMessage request(MSG_MATERIAL_REQUEST, material, missing);
                request.task = subTask;
                Tarnwick::Messenger::GetInstance().Post(request);
                subTask->AddProvidedQuantity(material, missing, worker->GetActor());
            } else if (provided > 0) {
                subTask->SetMaterialOrigin(material, worker->GetActor());
            }
            if (missing > 0 || provided > 0) Append(sequence, WaitMaterialElement);
        }
    // Appended after the waits, so the work can't begin before the materials' steps are over.
    BuildWorkSequence(*subTask, *worker, sequence);
    m_crews->SetCurrentTaskOfMember(worker, subTask->GetTask());
    worker->SetAvailable(false);
    // Taken before the sequence starts: its first elements may run at once,
    // and the wait for materials asks after the assignment.
    m_assignments.emplace_back(worker, subTask);
    // The worker's actor performs the sequence; a worker without one (no
    // scene) performs nothing, and the sub-task stays taken.
    if (Tarnwick::BaseActor* actor = worker->GetActor()) {
        // The tool's steps keep the performers they were bound to.
        for (Tarnwick::SequenceElement* element : sequence.GetElements())
            if (!element->GetPerformer()) element->SetPerformer(actor);
        // release hands the sequence over to the manager; from here on it must not be used, as it
        // may already be running.
        Tarnwick::SequenceManager::GetInstance().AddSequence(owned.release());
    }
    // Adds one to the need on the icon's floor. ReleaseWorker and OnWorkStepDone post the matching
    // -1.
    NeedChangedMessage need(MSG_NEED_CHANGED, 1, subTask->GetTask()->GetIconFloor());
    Tarnwick::Messenger::GetInstance().Post(need);
    // Tells the sender that the sub-task is taken. HandleMessage passes over messages with this
    // value, so the same message isn't taken for an offer again.
    message.first = 1;
}

// Appends the work step, with the tool's own steps before and after it, and sets the properties
// that govern the whole sequence on its first and last element. It must be called after the steps
// of the way and the materials have been added.
void HumanResource::BuildWorkSequence(const SubTask& subTask, const Worker& worker, Tarnwick::Sequence& sequence) {
    const MetaSubTask& definition = subTask.GetMetaSubTask();
    // Fetches and deposits need the floors' supply areas' storages, which come with logistics' handling.
    const auto [repetitions, each] = SplitWork(subTask.GetWorkQuantity());
    // Null when the sub-task needs no tool, when the worker holds none or when the held actor is
    // no ITool; the tool's own steps are then left out.
    ITool* tool = definition.usesTool ? dynamic_cast<ITool*>(worker.GetTool()) : nullptr;
    if (tool) tool->AppendPreSequence(sequence);
    Tarnwick::SequenceElement* work = Append(sequence, WorkElement);
    // The work animation of the sub-task in the worker's model, when he has one that plays it.
    if (const Tarnwick::BaseActor* actor = worker.GetActor())
        if (const Tarnwick::Animatronics* table = actor->GetAnimatronics()) try {
                // A model without this animation throws; the property then stays unset and the
                // work goes on without it.
                work->SetInt(18, int32_t(table->GetAnimationId(definition.animationPosture,
                                                                definition.animationState,
                                                                definition.animationAction)));
            } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {}
    work->SetInt(19, repetitions);
    work->SetFloat(20, each);
    work->SetBool(25, IsExactSpecialist(worker.GetRecord().GetProfession(), definition.profession));
    if (tool) tool->AppendPostSequence(sequence);
    // The front belongs to the whole sequence, not to the work: it can be the step of getting out
    // of a machine, or the walk.
    if (Tarnwick::SequenceElement* first = sequence.GetFront()) first->SetInt(0, 2);
    Tarnwick::SequenceElement* last = sequence.GetElements().empty() ? work : sequence.GetElements().back();
    // Experience and tiredness go on the very last element. If the tool has steps after the work,
    // that is the last of those and not the work step itself.
    last->SetInt(49, subTask.GetExperienceGain());
    last->SetBool(24, true);
    last->SetFloat(45, definition.tiredness);
    last->SetInt(1, 0);
}

// Splits a quantity into whole repetitions of equal size, so that their product is the quantity
// again: 2.5 gives 2 repetitions of 1.25. The minimum of 1 avoids a division by zero: 0.4 gives 1
// of 0.4, and 0 gives 1 of 0.
std::pair<int32_t, float> HumanResource::SplitWork(float quantity) {
    const int32_t repetitions = std::max(1, int32_t(std::floor(quantity)));
    return {repetitions, quantity / float(repetitions)};
}

// Finds a driver whose profession suits the machine's model. A worker on foot with empty hands
// ends the search; otherwise the last suitable one is taken, even from another machine. Null when
// there is no park or nobody suits.
Worker* HumanResource::ChooseDriver(const Vehicle& machine) const {
    VehiclePark* park = VehiclePark::GetCurrent();
    if (!park) return nullptr;
    const int32_t required = park->GetModelOfVehicle(machine).GetDriverProfession();
    const Crew* crew = m_crews ? m_crews->FindCrewOfMember(&machine) : nullptr;
    // A machine in crew 0 or in no crew may take a driver from any crew; one in another crew takes
    // its own members alone.
    const bool ownCrew = crew && crew->GetId() != 0;
    Worker* result = nullptr;
    for (const auto& record : m_employed) {
        Worker* worker = record->GetWorker();
        // Only a worker with a body can get in.
        if (!worker || !worker->GetActor() || !ProfessionMatches(record->GetProfession(), required)) continue;
        if (ownCrew && !crew->HasMember(worker)) continue;
        if (!worker->IsAvailable() || !worker->CanWork()) continue;
        result = worker;
        if (!worker->GetVehicle() && !worker->HoldsTool()) break;
    }
    return result;
}

// Makes the choice and, if the driver sits in another machine, adds his getting out to the
// caller's sequence, which has to come before he boards the new one. The actor can't be null, as
// ChooseDriver passes over workers without one.
Tarnwick::BaseActor* HumanResource::FindDriver(Vehicle& machine, Tarnwick::Sequence& sequence) {
    Worker* driver = ChooseDriver(machine);
    if (!driver) return nullptr;
    if (driver->GetVehicle()) LeaveVehicle(*driver, sequence);
    return driver->GetActor();
}

// The same choice as FindDriver but without side effects, so it can be asked at will. An actor
// that is no Vehicle gives false.
bool HumanResource::HasDriverFor(const Tarnwick::BaseActor& machine) const {
    const auto* vehicle = dynamic_cast<const Vehicle*>(&machine);
    return vehicle && ChooseDriver(*vehicle);
}

// Adds the steps of getting out to the sequence but cuts the links between worker and machine at
// once, before those steps run. The park is asked first, while the links still stand. Without a
// vehicle nothing happens.
void HumanResource::LeaveVehicle(Worker& worker, Tarnwick::Sequence& sequence) {
    Tarnwick::BaseActor* actor = worker.GetActor();
    if (!worker.GetVehicle()) return;
    if (VehiclePark* park = VehiclePark::GetCurrent(); park && actor) park->ReleaseDriver(actor, sequence);
    // Without the park (or a body) nobody gets out: the links go all the same.
    if (auto* machine = dynamic_cast<Vehicle*>(worker.GetVehicle())) machine->SetDriver(nullptr);
    worker.SetVehicle(nullptr);
    // BoardDriver hides a driver whose machine has no seat, so he is shown again here.
    if (actor) actor->SetVisible(true);
}

// Puts a driver into the machine his worker is already linked to; the link must therefore be made
// before the boarding message. Actors that aren't employed workers, or have no machine, are
// ignored.
void HumanResource::BoardDriver(Tarnwick::BaseActor* actor) {
    auto* worker = dynamic_cast<Worker*>(actor);
    if (!worker || !worker->HasRecord() || !worker->GetRecord().IsEmployed()) return;
    auto* machine = dynamic_cast<Vehicle*>(worker->GetVehicle());
    if (!machine) return;
    if (auto* body = dynamic_cast<IActorEx*>(actor)) body->DetachFromFloors();
    worker->SetSeated(true);
    VehicleAttachments& points = VehicleAttachments::GetInstance();
    const bool seat = points.HasAttachment(*machine, VehicleAttachments::Driver);
    const Tarnwick::Vector3D<float> at = points.GetAttachmentPosition(*machine, VehicleAttachments::Driver);
    actor->PlaceAt(Tarnwick::Graphics::Point3(at.x, at.y, at.z));
    // On a seat he shows, driving; a machine without one hides him inside.
    const std::string state = "drive " + machine->GetModelName();
    // The state's name ends with the machine's model, so the animation differs by machine. A body
    // without it is still placed on the seat and shown, just not animated.
    if (seat && actor->HasAnimation("drive", state, "drive")) actor->PlayAnimationByNames("drive", state, "drive");
    actor->SetVisible(seat);
}

// Frees a worker from his sub-task without reporting it as done, unlike OnWorkStepDone. A worker
// without an assignment is left untouched, his availability included.
void HumanResource::ReleaseWorker(Worker* worker) {
    auto entry = std::find_if(m_assignments.begin(), m_assignments.end(),
                              [&](const Assignment& a) { return a.first == worker; });
    if (entry == m_assignments.end()) return;
    // Copied before the erase, which destroys the entry and could otherwise take the last hold on
    // the sub-task with it.
    const std::shared_ptr<SubTask> subTask = entry->second;
    m_assignments.erase(entry);
    if (subTask && subTask->GetTask()) {
        NeedChangedMessage need(MSG_NEED_CHANGED, -1, subTask->GetTask()->GetIconFloor());
        Tarnwick::Messenger::GetInstance().Post(need);
    }
    worker->SetAvailable(true);
}

// Ends an assignment whose work is finished: frees the worker, reports the sub-task as done and
// takes one from the need. A worker without an assignment is ignored.
void HumanResource::OnWorkStepDone(Worker* worker) {
    auto entry = std::find_if(m_assignments.begin(), m_assignments.end(),
                              [&](const Assignment& a) { return a.first == worker; });
    if (entry == m_assignments.end()) return;
    // Kept in a copy, so that the sub-task lives through the messages below whatever their
    // receivers do to the list.
    const std::shared_ptr<SubTask> subTask = entry->second;
    worker->SetAvailable(true);
    TaskMessage done(MSG_TASK_STATE_CHANGED, subTask);
    // HandleMessage skips this value, so the report that the sub-task is done doesn't come back as
    // a new offer.
    done.first = 2;
    Tarnwick::Messenger::GetInstance().Post(done);
    if (subTask->GetTask()) {
        NeedChangedMessage need(MSG_NEED_CHANGED, -1, subTask->GetTask()->GetIconFloor());
        Tarnwick::Messenger::GetInstance().Post(need);
    }
    m_assignments.remove_if([&](const Assignment& a) { return a.first == worker; });
}

// Sends each kind of message to its method. A cast that fails, for a message with a known number
// but another class, ends in doing nothing.
void HumanResource::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_HIRE_WORKER:
    case MSG_DISMISS_WORKER: {
        auto* request = dynamic_cast<const WorkerMessage*>(&message);
        if (!request) break;
        // A name nobody has is the asker's mistake: the hire is answered without a worker.
        try {
            if (message.GetId() == MSG_HIRE_WORKER)
                request->SetWorker(Hire(request->GetName()));
            else
                Dismiss(request->GetName());
        } catch (const UnknownWorker& unknown) {
            Tarnwick::LogException(unknown);
        }
        break;
    }
    case MSG_DRIVER_BOARDING:
        if (auto* boarding = dynamic_cast<const Tarnwick::ActorMessage*>(&message)) BoardDriver(boarding->GetActor());
        break;
    case MSG_WORK_STEP_DONE:
        if (auto* step = dynamic_cast<const WorkerValueMessage*>(&message); step && step->GetValue() == 9)
            OnWorkStepDone(step->GetWorker());
        break;
    case MSG_TASK_STATE_CHANGED:
        // AssignSubTask sets 1 and OnWorkStepDone sends 2; a message with another value counts as
        // an offer.
        if (auto* state = dynamic_cast<const TaskMessage*>(&message); state && state->first != 1 && state->first != 2)
            AssignSubTask(*state);
        break;
    case MSG_COLLECT_EXPENSES:
        // Salaries are cut one by one before they are added: two workers at 100.6 cost 200, not
        // 201.
        if (auto* collection = dynamic_cast<const ExpenseMessage*>(&message))
            for (const auto& record : m_employed)
                collection->SpendAdding(0, record->GetProfession(),
                                        int32_t(std::trunc(record->GetCharacteristic(WorkerInfo::CurrentSalary))));
        break;
    default: break;
    }
}

namespace {
// One list of records between two marks, the count first. The count is checked against the size a
// record needs before the old list is dropped, so a damaged count is refused before the loop
// starts.
void SerializeRecords(GameSerializer& s, HumanResource::Records& records) {
    s.Mark("WorkerInfoCollection");
    uint32_t count = uint32_t(records.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& record : records) record->Serialize(s);
    } else {
        // The record's fixed fields alone take more than 100 bytes.
        s.RequireCount(count, 100, "worker records");
        // Deletes the old records, so nothing may point to them any more. Serialize has emptied
        // the assignments and groups and marked the name index stale before it calls this.
        records.clear();
        for (uint32_t i = 0; i < count; ++i) {
            records.push_back(std::make_unique<WorkerInfo>());
            records.back()->Serialize(s);
        }
    }
    s.Mark("EndWorkerInfoCollection");
}
} // namespace

// Writes and reads in one order: employed, candidates, assignments, groups. The records must come
// first, because an assignment refers to its worker by name and finds him among the records just
// read.
void HumanResource::Serialize(GameSerializer& s) {
    s.Mark("HumanResource");
    if (s.IsReading()) {
        // The crews refer to the workers about to be replaced: they are read again after.
        m_assignments.clear();
        m_groups.clear();
    }
    // Both before and after: a look-up while the records are read must not keep a half index.
    if (s.IsReading()) InvalidateNameIndex();
    SerializeRecords(s, m_employed);
    SerializeRecords(s, m_candidates);
    if (s.IsReading()) InvalidateNameIndex();
    // Keeps the rule the class rests on: the list a record stands in and its own state must agree.
    // A save that breaks it is refused.
    if (s.IsReading())
        for (const auto& record : m_employed)
            if (!record->IsEmployed()) s.Refuse("A hired worker who is not employed");
    uint32_t count = uint32_t(m_assignments.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [worker, subTask] : m_assignments) {
            // The serializer works through a reference of this exact type, for writing as for
            // reading, hence the local copies here and of the sub-task below.
            CrewMember* member = worker;
            SerializeCrewMemberRef(s, member);
            GameSerializer::Element element = subTask;
            s.SerializeSubTaskRef(element);
        }
    } else {
        // The sub-tasks are read with the task master's jobs, after this block: the
        // assignments are made once the stream has found them.
        s.RequireCount(count, 2, "assignments");
        // Shared, because the function given to ConnectPostLoad runs after this method has
        // returned. A list and not a vector, because its elements stay in place while it grows and
        // the reference passed to SerializeSubTaskRef has to stay good.
        auto loading = std::make_shared<std::list<std::pair<Worker*, GameSerializer::Element>>>();
        for (uint32_t i = 0; i < count; ++i) {
            CrewMember* member = nullptr;
            SerializeCrewMemberRef(s, member);
            if (!member) s.Refuse("An assignment without a worker");
            loading->emplace_back(member->AsWorker(), nullptr);
            s.SerializeSubTaskRef(loading->back().second);
        }
        // Holds a bare pointer to this object, which must therefore live until the loading is
        // complete.
        s.ConnectPostLoad([this, loading](Tarnwick::Serializer&) {
            for (auto& [worker, element] : *loading) {
                auto subTask = std::dynamic_pointer_cast<SubTask>(element);
                // An entry whose sub-task wasn't found is dropped, and its worker's availability
                // is left as it was read.
                if (!subTask) continue;
                worker->SetAvailable(false);
                m_assignments.emplace_back(worker, subTask);
            }
        });
    }
    s.Mark("MapCollection");
    uint32_t groups = uint32_t(m_groups.size());
    s.SerializeInt(groups);
    if (s.IsWriting()) {
        for (auto& [number, group] : m_groups) {
            int32_t key = number;
            s.SerializeInt(key);
            uint8_t none = group ? 0 : 1;
            s.SerializeByte(none);
            if (group) group->Serialize(s);
        }
    } else {
        // Five bytes is the least an entry takes: four for the key and one for the switch, when
        // the group is null.
        s.RequireCount(groups, 5, "worker groups");
        for (uint32_t i = 0; i < groups; ++i) {
            int32_t key = 0;
            uint8_t none = 0;
            s.SerializeInt(key);
            s.SerializeByte(none);
            // The switch is 1 for no group and 0 for a group that follows; another value means
            // that the stream is out of step.
            if (none > 1) s.Refuse("A worker group's switch " + std::to_string(none));
            std::shared_ptr<WorkerInfoGroup> group;
            if (!none) {
                group = std::make_shared<WorkerInfoGroup>();
                group->Serialize(s);
            }
            // A null group is stored under its number as well, so that a save written again holds
            // the same entries.
            m_groups[key] = group;
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("EndHumanResource");
}

} // namespace Build
