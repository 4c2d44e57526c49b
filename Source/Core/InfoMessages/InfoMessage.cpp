/*
 * Fills, compares, sends and serializes advisor messages. A message stores text names, which are
 * looked up in the text resources only when its text is asked for, and parameters are put in at
 * that point. Sending stamps the time and passes the shared message to the manager, which uses
 * Equals to hold back repeats.
 */
#include "Core/InfoMessages/InfoMessage.h"
#include <algorithm>
#include <stdexcept>
#include "Core/CEGUIStringForm.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/InfoMessages/InfoMessageServices.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"

namespace Build {

namespace {
std::string LocalisedText(const std::string& name) {
    const Tarnwick::UnicodeString text =
        Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(name));
    // GetUtf8 may answer null, from which a std::string must not be built.
    return text.GetUtf8() ? text.GetUtf8() : "";
}
} // namespace

InfoMessage::InfoMessage() = default;

InfoMessage::InfoMessage(AdvisorType advisor, int32_t id, const std::string& text, bool initial)
    : m_advisor(advisor), m_id(id), m_text(text), m_initial(initial), m_sentTime(InfoMessageServices::Get().Now()) {}

std::shared_ptr<InfoMessage> InfoMessage::Copy() const {
    auto copy = std::make_shared<InfoMessage>();
    copy->m_advisor = m_advisor;
    copy->m_id = m_id;
    copy->m_text = m_text;
    copy->m_criteria = m_criteria;
    copy->m_initial = m_initial;
    copy->m_x = m_x;
    copy->m_floor = m_floor;
    copy->m_z = m_z;
    copy->m_sentTime = m_sentTime;
    copy->m_state = m_state;
    copy->m_selectedChoice = m_selectedChoice;
    // Choices are rebuilt through AddChoice, so the copy shares no choice objects with its source.
    // Parameters are left out because each sender fills in its own.
    for (const auto& choice : m_choices) copy->AddChoice(choice->text);
    return copy;
}

void InfoMessage::SetParameter(const std::string& name, const std::string& value) {
    auto& parameter = m_parameters[name];
    // An existing parameter object is kept and only its value changes, so whoever shares the
    // pointer sees the new value.
    if (!parameter) parameter = std::make_shared<InfoMessageParameter>(InfoMessageParameter{name, ""});
    parameter->value = value;
}

std::string InfoMessage::GetText() const {
    std::string text = LocalisedText(m_text);
    for (const auto& [name, parameter] : m_parameters) {
        // An empty name would be found at position 0 and put its value in front of the text.
        if (name.empty()) continue;
        const size_t at = text.find(name);
        // With "%n" set to 3, "%n of %n" becomes "3 of %n". A name that does not occur in the text
        // is passed over.
        if (at != std::string::npos) text.replace(at, name.size(), parameter->value);
    }
    return text;
}

std::string InfoMessage::GetChoiceText(size_t index) const {
    if (index >= m_choices.size())
        throw std::out_of_range("Info message " + m_text + " has no choice " + std::to_string(index));
    return LocalisedText(m_choices[index]->text);
}

void InfoMessage::AddChoice(const std::string& text) {
    m_choices.push_back(std::make_shared<InfoMessageChoice>(InfoMessageChoice{text}));
}

bool InfoMessage::Send() {
    // Stamped before the manager sees the message, because the manager measures the age of sent
    // messages from this time. The stamp stays even if the message is then refused.
    m_sentTime = InfoMessageServices::Get().Now();
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the message.
    return InfoMessageManager::GetInstance().Send(shared_from_this(), m_tutorial);
}

// The comparison runs one way: extra parameters or choices in the candidate do not matter. A sent
// message without parameters therefore equals a candidate with "%floor_number" set, if advisor, id
// and position agree and its choices are found there. Text name, state and times are not compared.
bool InfoMessage::Equals(const InfoMessage& candidate) const {
    if (m_advisor != candidate.m_advisor || m_id != candidate.m_id) return false;
    if (m_x != candidate.m_x || m_floor != candidate.m_floor || m_z != candidate.m_z) return false;
    for (const auto& [name, parameter] : m_parameters) {
        auto found = candidate.m_parameters.find(name);
        if (found == candidate.m_parameters.end() || found->second->value != parameter->value) return false;
    }
    for (const auto& choice : m_choices) {
        const bool present = std::any_of(candidate.m_choices.begin(), candidate.m_choices.end(),
                                         [&](const auto& other) { return other->text == choice->text; });
        if (!present) return false;
    }
    return true;
}

// Reading and writing share these calls, so their order is the stored format and a change must
// suit both directions.
void InfoMessage::Serialize(Tarnwick::Serializer& serializer) {
    serializer.SerializeInt(m_advisor);
    serializer.SerializeInt(m_id);
    serializer.ReadWriteString(m_text);
    m_criteria.Serialize(serializer);
    serializer.SerializeByte(m_initial);
    serializer.ReadWrite16(m_x);
    serializer.ReadWrite16(m_floor);
    serializer.ReadWrite16(m_z);
    // The signed time travels in an unsigned variable, which is copied back afterwards in both
    // directions.
    uint64_t sent = uint64_t(m_sentTime);
    serializer.ReadWrite64(sent);
    m_sentTime = int64_t(sent);
    serializer.SerializeInt(m_state);

    serializer.Mark("MapCollection");
    uint32_t count = uint32_t(m_parameters.size());
    serializer.SerializeInt(count);
    if (serializer.IsWriting()) {
        for (auto& [key, parameter] : m_parameters) {
            // Map keys are const, while ReadWriteString works on a modifiable string, so a copy is
            // passed.
            std::string name = key;
            serializer.ReadWriteString(name);
            serializer.ReadWriteString(parameter->name);
            SerializeCEGUIString(serializer, parameter->value);
        }
    } else {
        // Each entry holds at least two string lengths and a text length.
        serializer.RequireCount(count, 12, "info message parameters");
        // Reading replaces the parameters the message had; it does not merge with them.
        m_parameters.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::string key;
            auto parameter = std::make_shared<InfoMessageParameter>();
            serializer.ReadWriteString(key);
            serializer.ReadWriteString(parameter->name);
            SerializeCEGUIString(serializer, parameter->value);
            m_parameters[key] = parameter;
        }
    }
    serializer.Mark("EndMapCollection");

    uint32_t choices = uint32_t(m_choices.size());
    serializer.SerializeInt(choices);
    if (serializer.IsWriting()) {
        for (auto& choice : m_choices) serializer.ReadWriteString(choice->text);
    } else {
        // A choice is one string, so it takes at least the 4 bytes of a length.
        serializer.RequireCount(choices, 4, "info message choices");
        m_choices.clear();
        for (uint32_t i = 0; i < choices; ++i) {
            std::string text;
            serializer.ReadWriteString(text);
            AddChoice(text);
        }
    }
    serializer.SerializeInt(m_selectedChoice);
}

} // namespace Build
