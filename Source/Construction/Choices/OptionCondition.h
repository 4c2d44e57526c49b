#pragma once
#include <cstdint>
#include <string>
#include "Construction/Rules/RuleVocabulary.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Architect;

// One alternative that makes a value available: the name of the value selected in
// an option of some set compares with a text.
class OptionCondition {
public:
    OptionCondition() = default;
    OptionCondition(int32_t set, int32_t option, const std::string& valueText, ConditionOperator op,
                    const Architect* owner);

    // Byte-wise string comparison of the selected value's name with the text.
    bool Evaluate() const;
    void Serialize(Tarnwick::Serializer& serializer, const Architect* owner);

    int32_t GetSet() const { return m_set; }
    int32_t GetOption() const { return m_option; }
    const std::string& GetValueText() const { return m_valueText; }
    ConditionOperator GetOperator() const { return m_operator; }

private:
    int32_t m_set = 0;
    int32_t m_option = 0;
    std::string m_valueText;
    ConditionOperator m_operator = OperatorEqual;
    const Architect* m_owner = nullptr;
};

} // namespace Build
