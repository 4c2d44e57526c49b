#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Choices/OptionCondition.h"
#include "Construction/Rules/RuleAttributes.h"

namespace Build {

// One value an option offers, with its texts, its key-factor scores and the
// alternatives that make it available.
class Value {
public:
    static constexpr int ScoreCount = 9;
    // life_quality, usage, security, durability, energy, acoustic, air_quality, lighting, maintenance
    static const char* const ScoreAttributes[ScoreCount];

    Value() = default;
    explicit Value(const RuleAttributes::AttributeMap& attributes);

    // Texts and scores present in the element replace the current ones.
    void ReadAttributes(const RuleAttributes::AttributeMap& attributes);
    // Not locked, and no conditions or one that holds.
    bool IsAvailable() const;
    void AddCondition(const OptionCondition& condition) { m_conditions.push_back(condition); }
    void Serialize(Tarnwick::Serializer& serializer, const Architect* owner);

    int32_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetTooltip() const { return m_tooltip; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    float GetScore(int index) const { return m_scores[size_t(index)]; }
    const std::vector<OptionCondition>& GetConditions() const { return m_conditions; }

private:
    int32_t m_id = 0;
    std::string m_name;
    std::string m_text;
    std::string m_tooltip;
    bool m_locked = false;
    std::array<float, ScoreCount> m_scores{};
    std::vector<OptionCondition> m_conditions;
};

} // namespace Build
