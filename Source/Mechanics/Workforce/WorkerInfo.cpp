/*
 * Turns the attributes of a worker file or the fields of a save into one person's record, and ties
 * that record to a worker on the site. A record built from a file is constructed first and then
 * completed by the Read methods, where conditions and coefficients go to the modifier set opened
 * last. PutOnSite makes or recalls the worker. RemoveFromSite only sends a worker with an actor
 * away, and HandleMessage finishes the job when he arrives. Experience flows through AddExperience
 * to medals, ranks and the chief's ability points, and in a career the first five characteristics
 * are mirrored in the player's profile.
 */
#include "Mechanics/Workforce/WorkerInfo.h"
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include "ActorMessage.h"
#include "BaseActor.h"
#include "Construction/BuildingSite.h"
#include "Core/GameTimeSource.h"
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/ITool.h"
#include "IBrain.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Text/TextResourceReader.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "Settings.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

// Indexed by Rank, so the order must follow that enum; "end" stands at the place of NoRank.
const char* const WorkerInfo::RankNames[] = {"apprentice", "journeyman", "master", "end"};

namespace {

// A missing attribute reads as an empty string. That string is static because the function returns
// a reference, which must outlive the call.
const std::string& Attribute(const WorkerInfo::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// The fallback serves only a missing attribute: one that is present but holds no number gives 0,
// as strtof does.
float Decimal(const WorkerInfo::Attributes& attributes, const char* name, float absent) {
    auto found = attributes.find(name);
    return found == attributes.end() ? absent : std::strtof(found->second.c_str(), nullptr);
}

// The comparison is exact, so "True" or "1" counts as false.
bool IsTrueWord(const std::string& word) { return word == "true" || word == "yes"; }

// The text id of a text name: its trailing digits.
int32_t TextId(const std::string& name) {
    // Walks back from the end over the digits: "name_12" gives 12, "a3b7" gives 7, and a name
    // without digits at its end gives 0.
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    return int32_t(std::strtol(name.c_str() + start, nullptr, 10));
}

// A name that is no text id is the name itself.
std::string LocalisedName(const std::string& id) {
    try {
        const Tarnwick::UnicodeString text =
            Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(id.c_str()));
        // A std::string must not be built from a null pointer, hence the test.
        return text.GetUtf8() ? text.GetUtf8() : "";
    } catch (const Tarnwick::TextResourceReader::BadID&) {
        return id;
    }
}

// The career's profile, where a worker's experience and medals outlast the
// project; none in a free game.
PlayerProfile* CareerProfile() {
    // Callers must expect null, which makes reading from and writing to the profile do nothing
    // outside a career.
    if (ProjectManager::GetInstance().GetMode() != ProjectManager::CareerMode) return nullptr;
    return PlayerProfile::GetCurrent();
}

} // namespace

WorkerInfo::WorkerInfo() = default;

// The worker id packs the first name's text id into the upper 16 bits and the last name's into the
// lower 16: ids 3 and 5 give 3 * 65536 + 5 = 196613. Members are initialised in the order of their
// declaration, so the profile must stay declared before the gender, and both names before the id.
WorkerInfo::WorkerInfo(const Attributes& attributes)
    : m_mesh(Attribute(attributes, "mesh")), m_profile(Attribute(attributes, "profile")),
      m_gender(m_profile == "Woman" ? 1 : 0), m_firstName(Attribute(attributes, "firstname")),
      m_lastName(Attribute(attributes, "lastname")),
      m_workerId(int32_t((uint32_t(TextId(m_firstName)) << 16) | (uint32_t(TextId(m_lastName)) & 0xFFFF))),
      m_description(Attribute(attributes, "description")), m_image("WorkerButton" + Attribute(attributes, "image")),
      m_initialCrew(int16_t(std::atoi(Attribute(attributes, "initial_crew").c_str()))),
      m_cvColumn(IsTrueWord(Attribute(attributes, "cvColumn"))),
      m_workerGroup(std::atoi(Attribute(attributes, "workergroup").c_str())) {
    const float motivation = Decimal(attributes, "motivation", 0.0f);
    m_characteristics[BaseMotivation] = motivation;
    m_characteristics[Motivation] = motivation;
    // The id must be set by now, since it is the key into the profile. The medals are left to
    // ReadStars, which would overwrite them here.
    TakeFromProfile(Experience, AbilityPoints);
}

// Both ends are included. A value the profile doesn't hold leaves the one already in the record.
void WorkerInfo::TakeFromProfile(size_t first, size_t last) {
    PlayerProfile* profile = CareerProfile();
    if (!profile) return;
    for (size_t index = first; index <= last; ++index)
        if (profile->HasWorkerValue(uint32_t(m_workerId), uint32_t(index)))
            m_characteristics[index] = profile->GetWorkerValue(uint32_t(m_workerId), uint32_t(index));
}

void WorkerInfo::KeepInProfile(size_t index) const {
    // Only Experience to Gold, the indices 0 to 4, are kept, so SetCharacteristic may pass on
    // whatever index it was given.
    if (index > Gold) return;
    if (PlayerProfile* profile = CareerProfile())
        profile->SetWorkerValue(uint32_t(m_workerId), uint32_t(index), m_characteristics[index]);
}

// The messenger must not keep a receiver that is gone. A worker that lives in an actor outlasts
// the record and has to drop its link to it; the owned one is destroyed along with the record.
WorkerInfo::~WorkerInfo() {
    Unsubscribe();
    if (m_worker && m_worker != m_ownedWorker.get()) m_worker->ForgetRecord();
}

void WorkerInfo::ReadStars(const Attributes& attributes) {
    m_characteristics[Bronze] = Decimal(attributes, "bronze", 0.0f);
    m_characteristics[Silver] = Decimal(attributes, "silver", 0.0f);
    m_characteristics[Gold] = Decimal(attributes, "gold", 0.0f);
    // Comes after the file's values, so that medals earned earlier in the career win over them.
    TakeFromProfile(Bronze, Gold);
}

void WorkerInfo::ReadSalary(const Attributes& attributes) {
    m_characteristics[SalaryMinimum] = Decimal(attributes, "minimum", 0.0f);
    m_characteristics[SalaryNormal] = Decimal(attributes, "normal", 0.0f);
    m_characteristics[SalaryMaximum] = Decimal(attributes, "maximum", 0.0f);
    // A motivation coefficient that is left out is 1, whereas a salary left out is 0.
    m_characteristics[MotivationAtMinimum] = Decimal(attributes, "motivation_min", 1.0f);
    m_characteristics[MotivationAtNormal] = Decimal(attributes, "motivation_normal", 1.0f);
    m_characteristics[MotivationAtMaximum] = Decimal(attributes, "motivation_max", 1.0f);
    // A new record starts at the minimum salary with the coefficient that belongs to it, the same
    // state as SetSalaryLevel(2).
    m_characteristics[CurrentSalary] = m_characteristics[SalaryMinimum];
    m_characteristics[CurrentMotivationCoefficient] = m_characteristics[MotivationAtMinimum];
}

void WorkerInfo::ReadCost(const Attributes& attributes) {
    for (size_t kind = 0; kind < KindCount; ++kind)
        SetCost(kind, std::atoi(Attribute(attributes, KindNames[kind]).c_str()));
}

void WorkerInfo::ReadModifier(const Attributes& attributes) {
    const int32_t range = Toolbox::GetEnumFromString(WorkerModifiers::RangeNames, Attribute(attributes, "range"));
    // A second MODIFIER of the same range replaces the first one's set. The pointer taken next
    // stays valid while other ranges are added, because a std::map doesn't move its elements.
    m_modifiers[range] = WorkerModifiers(range);
    m_currentModifiers = &m_modifiers[range];
}

WorkerModifiers& WorkerInfo::CurrentModifiers(const char* element) {
    if (!m_currentModifiers)
        throw TARNWICK_ERROR(WorkforceDataError, std::string(element) + " of the worker " + m_firstName + " " +
                                                     m_lastName + " comes before any MODIFIER");
    return *m_currentModifiers;
}

void WorkerInfo::ReadCondition(const Attributes& attributes) {
    WorkerModifiers& modifiers = CurrentModifiers("CONDITION");
    WorkerModifierCondition condition;
    // The owner's names come from the record, not from the element's attributes.
    condition.ownerFirstName = m_firstName;
    condition.ownerLastName = m_lastName;
    condition.type = Toolbox::GetEnumFromString(WorkerModifierCondition::TypeNames, Attribute(attributes, "type"));
    condition.negation = IsTrueWord(Attribute(attributes, "negation"));
    condition.parameter = Attribute(attributes, "parameter");
    modifiers.AddCondition(condition);
}

void WorkerInfo::ReadCoefficients(const Attributes& attributes) {
    WorkerModifiers& modifiers = CurrentModifiers("COEFFICIENTS");
    // All eight are set each time, so a second COEFFICIENTS element for the same set puts the
    // multipliers it leaves out back to 1.
    for (size_t i = 0; i < 8; ++i)
        modifiers.SetMultiplier(i, Decimal(attributes, WorkerModifiers::CoefficientNames[i], 1.0f));
}

void WorkerInfo::SetCareer(int32_t profession, const std::string& career, const std::string& speciality) {
    m_profession = profession;
    m_careerName = career;
    m_specialityName = speciality;
}

namespace {
// These settings have fallbacks where they are read: 1000 for XP_STEP, 0.1 for AP_COEFFICIENT,
// 1000 for AP_STEP and 6 for RANK_STEP.
constexpr const char* XpStepKey = "/SETTINGS/GAMEPLAY/XP/XP_STEP";
constexpr const char* ApCoefficientKey = "/SETTINGS/GAMEPLAY/XP/AP_COEFFICIENT";
constexpr const char* ApStepKey = "/SETTINGS/GAMEPLAY/XP/AP_STEP";
constexpr const char* RankStepKey = "/SETTINGS/GAMEPLAY/XP/RANK_STEP";
} // namespace

// With a step of 1000, a worker at 800 who gains 2500 stands at 3300: three medal steps are taken
// and 300 remains. The chief's share is taken from the 2500, whatever the medals did, and comes to
// 250.
void WorkerInfo::AddExperience(uint32_t amount) {
    if (!m_employed) return;
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // A step of 0 or below would never use the experience up.
    const float step = float(std::max(1, settings.GetInt(XpStepKey, 1000)));
    const int32_t rankStep = settings.GetInt(RankStepKey, 6);
    float& experience = m_characteristics[Experience];
    experience += float(amount);
    while (experience >= step) {
        // Once every medal is there, the steps left change nothing.
        if (m_characteristics[Bronze] >= float(rankStep) && m_characteristics[Silver] >= float(rankStep)) {
            // The remainder is what the repeated subtraction would leave, without running the loop
            // for a large amount.
            experience = std::fmod(experience, step);
            break;
        }
        experience -= step;
        MedalStep(rankStep);
    }
    // What is left once the steps are taken: kept before them, it would give the next project a medal again.
    KeepInProfile(Experience);
    CrewManagement* crews = ActorServices::Get().crews;
    // A record without a worker on the site has no crew to look up, so no chief gains from it.
    const Crew* crew = crews && m_worker ? crews->FindCrewOfMember(m_worker) : nullptr;
    Worker* chief = crew ? crew->GetChief() : nullptr;
    if (chief && chief != m_worker)
        chief->GetRecord().AddAbilityPoints(uint32_t(float(amount) * settings.GetFloat(ApCoefficientKey, 0.1f)));
}

// With a rank step of 6, the sixth bronze medal makes a journeyman and the sixth silver one a
// master. Further steps return early, without a message.
void WorkerInfo::MedalStep(int32_t rankStep) {
    float& bronze = m_characteristics[Bronze];
    float& silver = m_characteristics[Silver];
    const float r = float(rankStep);
    if (bronze < r)
        bronze += 1, KeepInProfile(Bronze);
    else if (silver < r)
        silver += 1, KeepInProfile(Silver);
    else
        return;
    // The test for no silver keeps the later silver steps from setting the journeyman's rank
    // again.
    if (bronze == r && silver == 0)
        SetRank(Journeyman, RankNames[Journeyman]);
    else if (silver == r)
        SetRank(Master, RankNames[Master]);
    // Posted last, when the medal and the rank it brings are already in the record.
    PostLevelUp();
}

void WorkerInfo::AddAbilityPoints(uint32_t amount) {
    float& points = m_characteristics[AbilityPoints];
    float& gold = m_characteristics[Gold];
    if (!((m_rank == Journeyman && gold < 2) || m_rank == Master)) {
        // Apprentices, unranked workers and journeymen with two gold medals end here. Their points
        // are cleared in the profile too, or the next project would bring them back.
        points = 0;
        KeepInProfile(AbilityPoints);
        return;
    }
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    points += float(amount);
    const float step = float(std::max(1, settings.GetInt(ApStepKey, 1000)));
    const bool reached = points >= step;
    // One step at most is taken and the rest stays: 900 points plus 2300 at a step of 1000 give
    // one medal and leave 2200 for later calls.
    if (reached) points -= step;
    KeepInProfile(AbilityPoints);
    if (!reached) return;
    // Once the gold medals are complete the step is still used up, but brings neither a medal nor
    // a message.
    if (gold < float(settings.GetInt(RankStepKey, 6))) {
        gold += 1;
        KeepInProfile(Gold);
        PostLevelUp();
    }
}

void WorkerInfo::PostLevelUp() {
    WorkerMessage message(MSG_WORKER_LEVEL_UP);
    message.SetWorker(m_worker);
    Tarnwick::Messenger::GetInstance().Post(message);
}

void WorkerInfo::SetRank(int32_t rank, const std::string& name) {
    m_rank = rank;
    m_rankName = name;
}

float WorkerInfo::GetCharacteristic(size_t index) const {
    // An index past the last characteristic throws std::out_of_range. The stored value itself may
    // stay negative; only the result is raised to 0.
    const float value = m_characteristics.at(index);
    return value < 0.0f ? 0.0f : value;
}

float WorkerInfo::GetModifier(int32_t range, size_t index, const WorkerModifiers::ConditionTest& test) const {
    auto found = m_modifiers.find(range);
    if (found == m_modifiers.end() || !found->second.Holds(test)) return 1.0f;
    return found->second.GetMultipliers().at(index);
}

bool WorkerInfo::ApplyModifiers(int32_t range, std::array<float, 8>& values,
                                const WorkerModifiers::ConditionTest& test) const {
    auto found = m_modifiers.find(range);
    // A range without a set is an empty set: it holds, and multiplies by 1.
    if (found == m_modifiers.end()) return true;
    // The values are left untouched when the conditions fail, and the result tells the caller so.
    if (!found->second.Holds(test)) return false;
    for (size_t i = 0; i < values.size(); ++i) values[i] *= found->second.GetMultipliers()[i];
    return true;
}

bool WorkerInfo::MatchesFilter(const std::string& first, const std::string& last) const {
    return (first.empty() || first == m_firstName) && (last.empty() || last == m_lastName);
}

void WorkerInfo::SetSalaryLevel(int32_t level) {
    if (level < 0 || level > 2) return;
    // Levels count down from the maximum: level 0 picks index 7, level 1 index 6 and level 2 index
    // 5. The matching motivation coefficient lies three places further, at 10, 9 or 8, so the
    // order of these six enumerators must not change.
    const size_t salary = size_t(SalaryMaximum) - size_t(level);
    m_characteristics[CurrentSalary] = m_characteristics[salary];
    m_characteristics[CurrentMotivationCoefficient] = m_characteristics[salary + 3];
}

int32_t WorkerInfo::GetSalaryLevel() const {
    const float current = m_characteristics[CurrentSalary];
    // The level isn't stored but found by comparing amounts. Where maximum and minimum are equal
    // the answer is 0, and a salary equal to neither counts as normal.
    if (current == m_characteristics[SalaryMaximum]) return 0;
    if (current == m_characteristics[SalaryMinimum]) return 2;
    return 1;
}

// Serves three cases: a record without a worker gets one, a worker on his way out is called back,
// and one already there is made available again.
void WorkerInfo::PutOnSite() {
    m_employed = true;
    if (!m_worker) {
        if (ActorExFactory::GetMaker()) {
            Tarnwick::BaseActor* actor = ActorExFactory::Create("Worker", m_profile, m_mesh, true);
            m_worker = dynamic_cast<Worker*>(actor);
            if (!m_worker) {
                // The actor is taken out of the world again before the error is thrown, since the
                // record won't refer to it.
                actor->Unregister();
                throw ActorExFactory::NotAValidActorName("Worker");
            }
            m_worker->SetRecord(*this);
            BrainFactory::Create("WorkingClassHero", actor)->Start();
            if (const auto& entry = ActorServices::Get().entryPoint) {
                const Tarnwick::Vector3D<float> at = entry();
                actor->PlaceAt(Tarnwick::BaseActor::Point3(at.x, at.y, at.z));
            }
            actor->SetVisible(true);
        } else {
            // Without a maker there is no scene, so the worker is a plain object that the record
            // owns and that has no actor.
            m_ownedWorker = std::make_unique<Worker>(*this);
            m_worker = m_ownedWorker.get();
        }
    } else if (Tarnwick::BaseActor* actor = m_worker->GetActor()) {
        // RemoveFromSite switched the brain off; a worker hired again before he reached the exit
        // needs it back.
        if (Tarnwick::IBrain* brain = actor->GetBrain(); brain && !brain->IsActive()) brain->Activate();
    }
    // A subscribed record still waits for its worker at the exit. The walk is stopped and the
    // subscription ended, as an arrival would now hide an employed worker.
    if (m_subscribed) {
        if (Tarnwick::BaseActor* actor = m_worker->GetActor()) actor->Stop();
        m_worker->SetMustLeave(false);
        Unsubscribe();
    }
    m_worker->SetMustLeave(false);
    m_worker->SetAvailable(true);
}

void WorkerInfo::RemoveFromSite() {
    // Cleared first, because HandleMessage tells by it whether an arriving worker is gone for good
    // or only away.
    m_employed = false;
    if (!m_worker) return;
    Tarnwick::BaseActor* actor = m_worker->GetActor();
    if (!actor) {
        // Without a body to walk off, the worker leaves at once.
        m_worker = nullptr;
        m_ownedWorker.reset();
        return;
    }
    if (Tarnwick::IBrain* brain = actor->GetBrain(); brain && brain->IsActive()) brain->Deactivate();
    m_worker->SetMustLeave(true);
    // The worker stays linked until the arrival is heard; HandleMessage then lets go of him.
    Subscribe();
}

void WorkerInfo::Subscribe() {
    // The flag keeps the record from being entered with the messenger twice, and lets Unsubscribe
    // be called at any time.
    if (m_subscribed) return;
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_subscribed = true;
}

void WorkerInfo::Unsubscribe() {
    if (!m_subscribed) return;
    Tarnwick::Messenger::GetInstance().Unsubscribe(this);
    m_subscribed = false;
}

void WorkerInfo::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != 8 || !m_worker) return;
    auto* arrived = dynamic_cast<const Tarnwick::ActorMessage*>(&message);
    Tarnwick::BaseActor* actor = m_worker->GetActor();
    // Other actors arrive too; only this record's own worker counts.
    if (!arrived || !actor || arrived->GetActor() != actor) return;
    if (m_employed) {
        // The subscription stays in place, and so does the worker, who can be put back by
        // PutOnSite.
        actor->SetVisible(false);
        return;
    }
    Unsubscribe();
    // The tool he held stays on the site, which may save it: it names him no more.
    if (Tarnwick::BaseActor* tool = m_worker->GetTool()) {
        // The tool is released only if it still names this actor, so that another worker's hold on
        // it isn't undone.
        if (auto* held = dynamic_cast<ITool*>(tool); held && held->GetWorker() == actor) held->SetWorker(nullptr);
        m_worker->SetTool(nullptr);
    }
    if (BuildingSite* site = BuildingSite::GetCurrent()) site->ForgetWorker(actor);
    // The link goes before the actor does, and the local pointer serves for the last call, after
    // which the actor must not be used.
    m_worker = nullptr;
    // The graphics engine deletes the actor once it leaves the world.
    actor->Unregister();
}

std::string WorkerInfo::GetDescription() const {
    std::string text = LocalisedName(m_firstName) + " " + LocalisedName(m_lastName) + "\n" +
                       LocalisedName(m_careerName) + " (" + LocalisedName(m_specialityName) + ")\n" +
                       LocalisedName(m_rankName);
    CrewManagement* crews = ActorServices::Get().crews;
    // A crew with the id 0 is not named in the text.
    if (const Crew* crew = m_employed && crews && m_worker ? crews->FindCrewOfMember(m_worker) : nullptr;
        crew && crew->GetId() != 0)
        text += "\n" + crew->GetName();
    return text;
}

void WorkerInfo::SendInfoMessage(int32_t id) const {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && project->HasTutorial()) return;
    // A message that can't be made or sent is dropped, so that callers such as SetCharacteristic
    // carry on with their work.
    try {
        InfoMessageManager& messages = InfoMessageManager::GetInstance();
        auto info = messages.CreateInfoMessage(AdvisorHumanResources, id);
        info->SetParameter("%worker_name", LocalisedName(m_firstName) + " " + LocalisedName(m_lastName));
        messages.Send(info, false);
    } catch (const Tarnwick::Error&) {}
}

void WorkerInfo::SetCharacteristic(size_t index, float value, bool notify) {
    float& stored = m_characteristics.at(index);
    const float old = stored;
    stored = value;
    // Only the fall from above 0 to exactly 0 counts: going from 5 to 0 stamps the time, while
    // setting 0 again leaves the earlier time standing.
    if (index == Motivation && value == 0 && old > 0) {
        SendInfoMessage(1);
        m_zeroMotivationTime = GameTimeSource::Now().GetSeconds();
    }
    if (notify) KeepInProfile(index);
}

// The same calls write and read, so their order is the save format and both directions change
// together.
void WorkerInfo::Serialize(Tarnwick::Serializer& s) {
    s.Mark("WorkerInfo");
    // The worker's actor by its place in the level's actor list, read before the records.
    Tarnwick::BaseActor* actor = m_worker ? m_worker->GetActor() : nullptr;
    // Only a game save can refer to an actor. Elsewhere a null id takes its place, and reading
    // anything else is refused.
    if (auto* game = dynamic_cast<GameSerializer*>(&s)) {
        game->SerializeWorkerRef(actor);
    } else {
        s.Mark("Worker");
        uint32_t none = Tarnwick::Serializer::NullId;
        s.SerializeInt(none);
        if (s.IsReading() && none != Tarnwick::Serializer::NullId) s.Refuse("A worker actor outside a game save");
        s.Mark("EndWorker");
    }
    // Held apart from m_worker until the whole record is read, when the old worker is let go.
    Worker* savedWorker = nullptr;
    if (s.IsReading() && actor) {
        savedWorker = dynamic_cast<Worker*>(actor);
        if (!savedWorker) s.Refuse("A worker record's actor that is no worker");
    }
    s.ReadWriteString(m_firstName);
    s.ReadWriteString(m_lastName);
    s.ReadWriteString(m_mesh);
    s.ReadWriteString(m_profile);
    s.SerializeInt(m_gender);
    s.ReadWriteString(m_description);
    s.SerializeInt(m_profession);
    s.SerializeInt(m_rank);
    // NoRank is accepted, since a record without a rank carries it, as is 19, the profession a new
    // record starts with.
    if (s.IsReading() && (m_profession < 0 || m_profession > 19 || m_rank < 0 || m_rank > NoRank))
        s.Refuse("The profession " + std::to_string(m_profession) + " or rank " + std::to_string(m_rank) +
                 " of a worker");
    s.SerializeByte(m_employed);
    // Read into a local, because setting m_subscribed alone would claim a subscription the
    // messenger knows nothing of.
    bool subscribed = m_subscribed;
    s.SerializeByte(subscribed);
    s.SerializeInt(m_zeroMotivationTime);
    for (float& value : m_characteristics) {
        s.SerializeInt(value);
        if (s.IsReading() && !std::isfinite(value)) s.Refuse("A worker's characteristic that is not a number");
    }
    s.ReadWrite16(m_initialCrew);
    s.ReadWriteString(m_image);
    s.ReadWriteString(m_careerName);
    s.ReadWriteString(m_specialityName);
    s.ReadWriteString(m_rankName);
    s.SerializeByte(m_cvColumn);
    s.SerializeInt(m_workerGroup);
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_modifiers.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [range, modifiers] : m_modifiers) {
            // The map's key is constant and can't be handed to a call that may also read into it,
            // hence the copy.
            int32_t key = range;
            s.SerializeInt(key);
            modifiers.Serialize(s);
        }
    } else {
        // Key, range, an empty condition list and eight multipliers: 48 bytes at least.
        s.RequireCount(count, 48, "modifier sets");
        m_modifiers.clear();
        // It pointed into the map just cleared.
        m_currentModifiers = nullptr;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t key = 0;
            s.SerializeInt(key);
            WorkerModifiers modifiers;
            modifiers.Serialize(s);
            m_modifiers[key] = modifiers;
        }
    }
    s.Mark("EndMapCollection");
    if (s.GetVersion() >= SaveVersion::WorkerRecordCredits) ISiteBuyable::Serialize(s);
    s.Mark("EndWorkerInfo");
    if (s.IsReading()) {
        Unsubscribe();
        m_worker = nullptr;
        m_ownedWorker.reset();
        if (savedWorker) {
            m_worker = savedWorker;
            m_worker->SetRecord(*this);
        } else if (m_employed) {
            // An employed record saved without an actor gets a new worker, made as on hiring.
            PutOnSite();
        }
        // Must come last: PutOnSite takes a subscribed record for one whose worker is leaving, and
        // would end the subscription.
        if (subscribed) Subscribe();
    }
}

} // namespace Build
