/*
 * Tests one selection, looked up through the architect at each call, against a stored text.
 * Nothing is cached, so the answer follows the selection of the moment.
 */
#include "Construction/Choices/OptionCondition.h"
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceItems.h"
#include "Serializer.h"

namespace Build {

OptionCondition::OptionCondition(int32_t set, int32_t option, const std::string& valueText, ConditionOperator op,
                                 const Architect* owner)
    : m_set(set), m_option(option), m_valueText(valueText), m_operator(op), m_owner(owner) {}

// Order is that of strings, not numbers: "10" is less than "9" because "1" sorts before "9".
// Without an owner the condition does not hold; a set that lacks the option, or an option without
// values, makes the lookup throw.
bool OptionCondition::Evaluate() const {
    if (!m_owner) return false;
    const std::string& selected = m_owner->GetChoiceSet(m_set).GetOption(m_option).GetCurrentValue().GetName();
    switch (m_operator) {
    case OperatorEqual: return selected == m_valueText;
    case OperatorGreater: return selected > m_valueText;
    case OperatorLess: return selected < m_valueText;
    case OperatorDifferent: return selected != m_valueText;
    default: return false;
    }
}

void OptionCondition::Serialize(Tarnwick::Serializer& serializer, const Architect* owner) {
    serializer.Mark("OptionCondition");
    serializer.SerializeInt(m_set);
    serializer.SerializeInt(m_option);
    RequireRegistered(serializer, NameRegistry::ChoiceSets(), m_set, "choice set");
    RequireRegistered(serializer, NameRegistry::Options(), m_option, "option");
    serializer.ReadWriteString(m_valueText);
    uint16_t op = static_cast<uint16_t>(m_operator);
    serializer.ReadWrite16(op);
    if (serializer.IsReading()) {
        // The number is checked before the cast, so that m_operator is not given a value outside
        // the enumeration unnoticed.
        if (op >= OperatorCount) {
            serializer.Refuse("Unknown value condition comparison " + std::to_string(op));
        }
        m_operator = static_cast<ConditionOperator>(op);
        m_owner = owner;
    }
    serializer.Mark("EndOptionCondition");
}

} // namespace Build
