/*
 * Loads message templates from XML, hands out copies of them and decides which messages reach an
 * advisor. Load gathers everything in a Reading through the element handlers and takes it over
 * only after the whole file was read. Senders get a copy from CreateInfoMessage, fill it in and
 * send it back through Send, which filters by project kind, earlier messages and the show flag.
 * Delivery and hiding go through the hooks in InfoMessageServices, and do nothing while those are
 * unset.
 */
#include "Core/InfoMessages/InfoMessageManager.h"
#include <boost/format.hpp>
#include <cstdlib>
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageServices.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Settings.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelError.h"

namespace Build {

namespace {
std::unique_ptr<InfoMessageManager>& Instance() {
    static std::unique_ptr<InfoMessageManager> instance;
    return instance;
}

// No current project counts as a project without a tutorial.
bool CurrentProjectIsTutorial() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    return project && project->HasTutorial();
}
} // namespace

// What one reading builds; the manager takes it only once the whole file was read.
struct InfoMessageManager::Reading {
    std::string file;
    std::map<int32_t, std::shared_ptr<InfoMessageRegistry>> registries;
    std::shared_ptr<InfoMessage> current;
    // Starts as the manager's present value, so a file without this setting keeps it.
    int64_t sendFrequency;

    // The returned reference points into the attribute map and lives only as long as that map. A
    // missing attribute ends the reading with an error that names the file, with line and column
    // given as 0.
    const std::string& Required(AttributeMap& attributes, const char* name, const char* element) const {
        auto found = attributes.find(name);
        if (found == attributes.end())
            throw Tarnwick::ZobrelError(
                (boost::format("Parse error in XML file %s (%s), at line %d at column %d") % file %
                 (std::string("Attribut ") + name + " manquant dans <" + element + ">.") % 0 % 0)
                    .str(),
                "InfoMessageManager", 169, TARNWICK_STAMP);
        return found->second;
    }
    // Criteria and choices belong to the message read last, so one that comes before any message
    // is an error.
    InfoMessage& Current(const char* element) const {
        if (!current)
            throw TARNWICK_ERROR(
                ProjectDataError,
                ProjectDataError::Text(element, file, std::string(element) + " must follow an INFO_MESSAGE"));
        return *current;
    }

    // The owner is the Reading whose address Load passes to the reader.
    static Reading& Of(Tarnwick::Zobrel* reader) { return *reader->GetOwner<Reading>(); }

    static Tarnwick::ZobrelItem* OnSetting(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                           AttributeMap& attributes) {
        auto found = attributes.find("send_frequency_in_seconds");
        // atoi gives 0 for text that does not start with a number; a closed message is then
        // forgotten once its age passes 0 seconds.
        if (found != attributes.end()) Of(reader).sendFrequency = std::atoi(found->second.c_str());
        return nullptr;
    }
    static Tarnwick::ZobrelItem* OnMessage(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                           AttributeMap& attributes) {
        Reading& reading = Of(reader);
        const std::string& advisorName = reading.Required(attributes, "advisor", "INFO_MESSAGE");
        const std::string& id = reading.Required(attributes, "id", "INFO_MESSAGE");
        const std::string& text = reading.Required(attributes, "text", "INFO_MESSAGE");
        // A missing attribute is inserted as empty and so counts as not initial. Inserting into a
        // std::map leaves the references taken above valid.
        const std::string& initial = attributes["initial"];
        const AdvisorType advisor = GetAdvisorTypeFromString(advisorName);
        auto message =
            std::make_shared<InfoMessage>(advisor, std::atoi(id.c_str()), text, initial == "true" || initial == "yes");
        // A second message with the same advisor and id replaces the first.
        reading.registries[advisor]->templates[message->GetId()] = message;
        reading.current = message;
        return nullptr;
    }
    static Tarnwick::ZobrelItem* OnCriterion(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                             AttributeMap& attributes) {
        Reading& reading = Of(reader);
        const std::string& name = reading.Required(attributes, "name", "PAGE_UI_CRITERION");
        const std::string& value = reading.Required(attributes, "value", "PAGE_UI_CRITERION");
        reading.Current("PAGE_UI_CRITERION").GetCriteria().Set(name, value);
        return nullptr;
    }
    static Tarnwick::ZobrelItem* OnChoice(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                          AttributeMap& attributes) {
        Reading& reading = Of(reader);
        const std::string& text = reading.Required(attributes, "text", "INFO_MESSAGE_CHOICE");
        reading.Current("INFO_MESSAGE_CHOICE").AddChoice(text);
        return nullptr;
    }
};

InfoMessageManager& InfoMessageManager::GetInstance() {
    std::unique_ptr<InfoMessageManager>& instance = Instance();
    if (!instance) {
        // Kept only once its file was read, so that a failed first use is tried again.
        std::unique_ptr<InfoMessageManager> made(new InfoMessageManager());
        made->Load(File);
        instance = std::move(made);
    }
    return *instance;
}

void InfoMessageManager::DestroyInstance() { Instance().reset(); }

InfoMessageManager::InfoMessageManager() : m_show(Tarnwick::Settings::GetInstance().GetBool(ShowAdvisorKey, true)) {}

InfoMessageManager::~InfoMessageManager() = default;

void InfoMessageManager::Load(const std::string& file) {
    // A local object takes the results, so an exception during reading leaves the manager's
    // members untouched.
    Reading reading{file, {}, nullptr, m_sendFrequency};
    // Each advisor gets a registry up front, as OnMessage uses it without checking, and an advisor
    // without messages keeps an empty one.
    for (int32_t advisor = 0; advisor < AdvisorCount; ++advisor)
        reading.registries[advisor] = std::make_shared<InfoMessageRegistry>();
    Tarnwick::Zobrel reader(&reading);
    reader.RegisterHandler("SETTING").function = &Reading::OnSetting;
    reader.RegisterHandler("INFO_MESSAGE").function = &Reading::OnMessage;
    reader.RegisterHandler("PAGE_UI_CRITERION").function = &Reading::OnCriterion;
    reader.RegisterHandler("INFO_MESSAGE_CHOICE").function = &Reading::OnChoice;
    reader.Read(file);

    m_file = file;
    m_registries = std::move(reading.registries);
    m_current = std::move(reading.current);
    // Forgetting the sent messages lets equal ones be shown again after a load.
    m_sent.clear();
    m_sendFrequency = reading.sendFrequency;
}

// Answers a copy so that a sender's parameters and state never reach the template.
std::shared_ptr<InfoMessage> InfoMessageManager::CreateInfoMessage(AdvisorType advisor, int32_t id) const {
    auto registry = m_registries.find(advisor);
    if (registry != m_registries.end()) {
        auto found = registry->second->templates.find(id);
        if (found != registry->second->templates.end()) return found->second->Copy();
    }
    // Guards the name table against values outside the six advisors; AdvisorNone is 6 and is
    // reported as "none".
    const char* name = advisor >= 0 && advisor < AdvisorCount ? AdvisorTypeNames[advisor] : "none";
    throw TARNWICK_ERROR(ProjectDataError,
                         ProjectDataError::Text("INFO_MESSAGE", m_file,
                                                "No info message " + std::to_string(id) + " for the advisor " + name));
}

void InfoMessageManager::GetAdvisorMessages(AdvisorType advisor,
                                            std::vector<std::shared_ptr<InfoMessage>>& messages) const {
    auto registry = m_registries.find(advisor);
    // An advisor without a registry adds nothing, and what the vector already holds stays.
    if (registry == m_registries.end()) return;
    for (const auto& entry : registry->second->templates) messages.push_back(entry.second->Copy());
}

bool InfoMessageManager::Send(const std::shared_ptr<InfoMessage>& message, bool tutorial) {
    const int64_t now = InfoMessageServices::Get().Now();
    // Only closed messages are forgotten, and their age counts from sending, not from closing.
    // With a frequency of 120, one sent at 1000 still blocks at 1120 and is dropped at 1121. This
    // runs before the comparison below so that expired messages no longer block.
    m_sent.remove_if([&](const std::shared_ptr<InfoMessage>& sent) {
        return sent->GetState() == InfoMessage::Closed && now - sent->GetSentTime() > m_sendFrequency;
    });
    if (tutorial != CurrentProjectIsTutorial()) return false;
    for (const auto& sent : m_sent)
        if (sent->Equals(*message)) return false;
    // A message stopped here is not recorded, so it can still be sent once the flag is on.
    if (!m_show) return false;
    // The list shares the object with the sender and the interface, so a state set to Closed
    // elsewhere is seen here. The message is recorded before delivery and stays recorded whatever
    // the interface answers.
    m_sent.push_back(message);
    const auto& deliver = InfoMessageServices::Get().deliver;
    return deliver ? deliver(message) : false;
}

// The id -1 stands for all messages in the hide hook.
void InfoMessageManager::HideAllMessages(AdvisorType advisor, bool tutorial) { Hide(advisor, -1, tutorial); }

void InfoMessageManager::HideMessage(AdvisorType advisor, int32_t id, bool tutorial) { Hide(advisor, id, tutorial); }

// Acts only on what the interface shows; the list of sent messages is not changed.
void InfoMessageManager::Hide(AdvisorType advisor, int32_t id, bool tutorial) {
    if (tutorial != CurrentProjectIsTutorial()) return;
    const auto& hide = InfoMessageServices::Get().hideAdvisorMessages;
    if (!hide) return;
    if (advisor == AdvisorNone) {
        // The hook takes one advisor at a time, so AdvisorNone is spread over all six.
        for (int32_t each = 0; each < AdvisorCount; ++each) hide(each, id);
    } else {
        hide(advisor, id);
    }
}

} // namespace Build
