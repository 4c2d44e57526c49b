/*
 * Keeps the advisors read from the configuration file by type, hires and dismisses them with a
 * message for each step, and charges their salaries. While the file is read, the handlers share
 * the m_current fields: TYPE, ADVISOR and UI fill them, COST creates the advisor from them, and
 * the effect elements add to him. He is announced, and hired if he is a default, only when the
 * next ADVISOR or the end of the file completes him, because his effects follow his COST. Loading
 * a saved game reads the file again and then hires the saved choices over the defaults.
 */
#include "Mechanics/Workforce/AdvisorManager.h"
#include <cstdlib>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

// An absent attribute reads as an empty string, which the atoi calls below turn into 0.
const std::string& Attribute(const AdvisorManager::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// Taking the method as a template argument makes a plain function of each handler, the form the
// reader's table takes. The manager comes back as the reader's owner, which Read passed as this.
template <void (AdvisorManager::*Handler)(const AdvisorManager::Attributes&)>
Tarnwick::ZobrelItem* On(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                         Tarnwick::Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<AdvisorManager>()->*Handler)(attributes);
    return nullptr;
}

template <class Effect>
Tarnwick::ZobrelItem* OnEffect(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                               Tarnwick::Zobrel::AttributeMap& attributes) {
    // The effect parses its attributes in its own constructor, so a malformed value throws before
    // ReadEffect looks for an advisor to own it.
    reader->GetOwner<AdvisorManager>()->ReadEffect(std::make_unique<Effect>(attributes));
    return nullptr;
}

void Post(unsigned id, HireableAdvisor& advisor) {
    PointerMessage message(id, &advisor);
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace

AdvisorManager::~AdvisorManager() {
    // Unsubscribes first, so that no collection message can reach the manager once its advisors
    // are going.
    Deactivate();
    Clear();
}

void AdvisorManager::Clear() {
    // m_completing shares ownership with the list; left set, it would keep a forgotten advisor
    // alive and the next CompleteAdvisor would announce him.
    m_completing.reset();
    m_advisors.clear();
}

void AdvisorManager::Load(const std::string& fileName) {
    // With advisors already present the file name is ignored and the current hirings stand.
    // Deactivate keeps the advisors, so Load after it only subscribes again.
    if (IsEmpty()) Read(fileName);
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (!messenger.IsSubscribed(this)) messenger.Subscribe(this);
}

void AdvisorManager::Deactivate() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void AdvisorManager::Read(const std::string& fileName) {
    // Kept for the error texts and for Serialize, which reads the same file again.
    m_fileName = fileName;
    // Clears what an earlier read left behind; AdvisorNone is what lets ReadCost notice a COST
    // without a TYPE.
    m_currentType = AdvisorNone;
    m_currentDefault = false;
    m_currentId = 0;
    m_currentTexts = HireableAdvisor::Texts();
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("TYPE").function = &On<&AdvisorManager::ReadType>;
    reader.RegisterHandler("ADVISOR").function = &On<&AdvisorManager::ReadAdvisor>;
    reader.RegisterHandler("UI").function = &On<&AdvisorManager::ReadUI>;
    reader.RegisterHandler("COST").function = &On<&AdvisorManager::ReadCost>;
    reader.RegisterHandler("CREW_COEFF").function = &OnEffect<CrewCoeffEffect>;
    reader.RegisterHandler("UNLOCK").function = &OnEffect<UnlockEffect>;
    reader.RegisterHandler("MISC").function = &OnEffect<MiscEffect>;
    try {
        reader.Read(fileName);
        // The last advisor is already in the list here, since ReadCost puts him there before he is
        // completed. GetDefaultAdvisor and DismissToDefault count on a default for each type that
        // has advisors; a TYPE without any has no entry and isn't checked.
        for (const auto& [type, advisors] : m_advisors) {
            bool hasDefault = false;
            for (const auto& advisor : advisors) hasDefault |= advisor->IsDefault();
            if (!hasDefault)
                throw TARNWICK_ERROR(WorkforceDataError, std::string("The advisor type ") + AdvisorTypeNames[type] +
                                                             " of " + fileName + " has no default advisor");
        }
    } catch (...) {
        // Leaves the list empty after a failure, so the next Load reads the file again instead of
        // keeping half of it.
        Clear();
        throw;
    }
    // No further ADVISOR element follows to complete the last one.
    CompleteAdvisor();
}

void AdvisorManager::ReadType(const Attributes& attributes) {
    m_currentType = GetAdvisorTypeFromString(Attribute(attributes, "type"));
}

void AdvisorManager::ReadAdvisor(const Attributes& attributes) {
    // The previous advisor has all his effects by now and is completed before the fields are
    // overwritten for the next.
    CompleteAdvisor();
    m_currentId = std::atoi(Attribute(attributes, "id").c_str());
    const std::string& isDefault = Attribute(attributes, "default");
    m_currentDefault = isDefault == "true" || isDefault == "yes";
}

void AdvisorManager::ReadUI(const Attributes& attributes) {
    // Filled by position, so the order has to match that of HireableAdvisor::Texts.
    m_currentTexts = {Attribute(attributes, "firstname"), Attribute(attributes, "lastname"),
                      Attribute(attributes, "description"), Attribute(attributes, "title"),
                      Attribute(attributes, "image")};
}

void AdvisorManager::ReadCost(const Attributes& attributes) {
    if (m_currentType == AdvisorNone) throw TARNWICK_ERROR(WorkforceDataError, "COST comes before any TYPE");
    m_completing = std::make_shared<HireableAdvisor>(*this, m_currentType, m_currentId, m_currentDefault,
                                                     m_currentTexts, std::atoi(Attribute(attributes, "salary").c_str()),
                                                     std::atoi(Attribute(attributes, "entreprise_points").c_str()));
    // The list and m_completing share one object, so effects read later reach the listed advisor.
    m_advisors[m_currentType].push_back(m_completing);
}

void AdvisorManager::ReadEffect(std::unique_ptr<AdvisorEffect> effect) {
    // CompleteAdvisor empties m_completing at each ADVISOR, so an effect placed between ADVISOR
    // and COST throws instead of landing on the advisor before.
    if (!m_completing) throw TARNWICK_ERROR(WorkforceDataError, "An advisor's effect comes before his COST");
    m_completing->AddEffect(std::move(effect));
}

void AdvisorManager::CompleteAdvisor() {
    if (!m_completing) return;
    // Moving empties m_completing before anything is posted or hired, so an advisor is completed
    // only once, even if a receiver leads back here.
    std::shared_ptr<HireableAdvisor> advisor = std::move(m_completing);
    Post(MSG_ADVISOR_AVAILABLE, *advisor);
    // If a type has two defaults, the later one takes the earlier one's place.
    if (advisor->IsDefault()) HireAdvisor(*advisor);
}

HireableAdvisor& AdvisorManager::GetAdvisor(int32_t type, int32_t id) const {
    auto found = m_advisors.find(type);
    if (found != m_advisors.end())
        for (const auto& advisor : found->second)
            if (advisor->GetId() == id) return *advisor;
    throw TARNWICK_ERROR(WorkforceDataError,
                         "No advisor " + std::to_string(id) + " of type " + std::to_string(type) + " in " + m_fileName);
}

HireableAdvisor& AdvisorManager::GetDefaultAdvisor(int32_t type) const {
    auto found = m_advisors.find(type);
    if (found != m_advisors.end())
        for (const auto& advisor : found->second)
            if (advisor->IsDefault()) return *advisor;
    throw TARNWICK_ERROR(WorkforceDataError,
                         "No default advisor of type " + std::to_string(type) + " in " + m_fileName);
}

bool AdvisorManager::FindHired(int32_t type, HireableAdvisor*& advisor) const {
    advisor = nullptr;
    auto found = m_advisors.find(type);
    if (found != m_advisors.end())
        for (const auto& held : found->second)
            if (held->IsHired()) {
                advisor = held.get();
                return true;
            }
    return false;
}

HireableAdvisor& AdvisorManager::GetHiredAdvisor(int32_t type) const {
    HireableAdvisor* advisor = nullptr;
    if (!FindHired(type, advisor))
        throw TARNWICK_ERROR(WorkforceDataError, "No advisor of type " + std::to_string(type) + " is hired");
    return *advisor;
}

void AdvisorManager::HireAdvisor(HireableAdvisor& advisor) {
    HireableAdvisor* hired = nullptr;
    // The hired advisor may be the very one passed in; he is then dismissed and hired anew.
    // Dismissing comes first because undoing a crew coefficient resets it to 1, which would wipe
    // out a newcomer's.
    if (FindHired(advisor.GetType(), hired)) {
        hired->Dismiss();
        Post(MSG_ADVISOR_DISMISSED, *hired);
    }
    advisor.Hire();
    Post(MSG_ADVISOR_HIRED, advisor);
}

void AdvisorManager::DismissToDefault(HireableAdvisor& advisor) {
    advisor.Dismiss();
    Post(MSG_ADVISOR_DISMISSED, advisor);
    // Read has made sure of a default, so this lookup doesn't fail after the dismissal. If the
    // default himself is passed in, he is hired straight back.
    HireableAdvisor& fallback = GetDefaultAdvisor(advisor.GetType());
    fallback.Hire();
    Post(MSG_ADVISOR_HIRED, fallback);
}

bool AdvisorManager::IsInterestedIn(unsigned id) const { return id == MSG_COLLECT_EXPENSES; }

void AdvisorManager::HandleMessage(const Tarnwick::Message& message) {
    auto* collection = dynamic_cast<const ExpenseMessage*>(&message);
    if (!collection) return;
    // Hired defaults are charged like the others.
    for (const auto& [type, advisors] : m_advisors)
        for (const auto& advisor : advisors)
            if (advisor->IsHired()) collection->SpendAdding(0, type, advisor->GetSalary());
}

void AdvisorManager::Serialize(Tarnwick::Serializer& s) {
    if (s.IsReading()) {
        // ReadCost appends to the lists, so without clearing first every advisor would be there
        // twice. Read then hires the defaults, the state on which the saved bytes build.
        Clear();
        Read(m_fileName);
    }
    // The map's ascending type numbers and the file's order within a type fix the layout, so
    // reordering advisors in the file gives a saved byte to someone else.
    for (auto& [type, advisors] : m_advisors) {
        int32_t saved = type;
        s.SerializeInt(saved);
        // No marks: a file with other types than the save's shifts every byte after.
        if (s.IsReading() && saved != type)
            s.Refuse("The advisor type " + std::to_string(saved) + " where the file has " + std::to_string(type));
        for (const auto& advisor : advisors) {
            // A hired default is written as 0, since Read hires him anyway. With default A and
            // hired C among A, B and C the bytes are 0, 0, 1, and reading hires C in A's place.
            uint8_t hired = advisor->IsHired() && !advisor->IsDefault() ? 1 : 0;
            s.SerializeByte(hired);
            if (s.IsReading()) {
                if (hired > 1) s.Refuse("An advisor's hired switch " + std::to_string(hired));
                if (hired) HireAdvisor(*advisor);
            }
        }
    }
    // Saves from before this version hold no such byte, and m_flag then keeps its value.
    if (s.GetVersion() >= SaveVersion::AdvisorManagerFlag) s.SerializeByte(m_flag);
}

} // namespace Build
