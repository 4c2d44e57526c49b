#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/InfoMessages/InfoMessageChoice.h"
#include "Core/InfoMessages/InfoMessageParameter.h"
#include "Core/ParameterMap.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A notice an advisor shows the player, with its answers. Templates come from
// the info message file; senders take a copy from the manager, fill its
// placeholders and send it.
class InfoMessage : public std::enable_shared_from_this<InfoMessage> {
public:
    enum State : int32_t { Open = 1, Closed = 2 };

    // Advisor none, sent time 0.
    InfoMessage();
    // A template read from the file: open, sent at the construction time.
    InfoMessage(AdvisorType advisor, int32_t id, const std::string& text, bool initial);
    // A fresh copy: the template's values and criteria, new choices of the same
    // texts, no parameters, not a tutorial message.
    std::shared_ptr<InfoMessage> Copy() const;

    void SetParameter(const std::string& name, const std::string& value);
    // The localised text with, for each parameter in name order, the first
    // occurrence of its name replaced by its value.
    std::string GetText() const;
    // The localised text of a choice; throws std::out_of_range outside the choices.
    std::string GetChoiceText(size_t index) const;
    bool HasChoices() const { return !m_choices.empty(); }
    const ParameterMap& GetCriteria() const { return m_criteria; }
    ParameterMap& GetCriteria() { return m_criteria; }
    void AddChoice(const std::string& text);

    // Stamps the sent time and hands the message to the info message manager;
    // answers whether an advisor showed it. The message must be shared.
    bool Send();
    // This sent message against a candidate: same advisor, id and position,
    // and each of this one's parameters and choices found in the candidate.
    bool Equals(const InfoMessage& candidate) const;

    void Serialize(Tarnwick::Serializer& serializer);

    AdvisorType GetAdvisor() const { return m_advisor; }
    int32_t GetId() const { return m_id; }
    const std::string& GetTextName() const { return m_text; }
    bool IsInitial() const { return m_initial; }
    bool IsTutorial() const { return m_tutorial; }
    void SetTutorial(bool tutorial) { m_tutorial = tutorial; }
    int64_t GetSentTime() const { return m_sentTime; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    int32_t GetSelectedChoice() const { return m_selectedChoice; }
    void SetSelectedChoice(int32_t choice) { m_selectedChoice = choice; }
    const std::vector<std::shared_ptr<InfoMessageChoice>>& GetChoices() const { return m_choices; }
    const std::map<std::string, std::shared_ptr<InfoMessageParameter>>& GetParameters() const { return m_parameters; }
    int16_t GetX() const { return m_x; }
    int16_t GetFloor() const { return m_floor; }
    int16_t GetZ() const { return m_z; }

private:
    AdvisorType m_advisor = AdvisorNone;
    int32_t m_id = 0;
    std::string m_text;
    ParameterMap m_criteria{1};
    bool m_initial = false;
    bool m_tutorial = false;
    int16_t m_x = -1, m_floor = -1, m_z = -1;
    int64_t m_sentTime = 0;
    int32_t m_state = Open;
    std::vector<std::shared_ptr<InfoMessageChoice>> m_choices;
    std::map<std::string, std::shared_ptr<InfoMessageParameter>> m_parameters;
    int32_t m_selectedChoice = 0;
};

} // namespace Build
