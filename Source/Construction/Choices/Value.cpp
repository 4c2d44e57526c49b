/*
 * Holds what one value of an option is worth and when it may be chosen. Construction registers the
 * name for an id and then reads texts and scores through ReadAttributes, which later elements can
 * call again to override parts. Scores are kept by their position in ScoreAttributes, so the order
 * of that table is also the order of the saved scores.
 */
#include "Construction/Choices/Value.h"
#include "Construction/Choices/ChoiceItems.h"
#include "Construction/Choices/NameRegistry.h"
#include "Serializer.h"

namespace Build {

const char* const Value::ScoreAttributes[ScoreCount] = {
    "life_quality", "usage", "security", "durability", "energy", "acoustic", "air_quality", "lighting", "maintenance"};

Value::Value(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    m_name = Get(attributes, "name");
    m_id = NameRegistry::Values().GetId(m_name, true);
    ReadAttributes(attributes);
}

void Value::ReadAttributes(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    if (Has(attributes, "text")) m_text = Get(attributes, "text");
    if (Has(attributes, "tooltip")) m_tooltip = Get(attributes, "tooltip");
    for (int i = 0; i < ScoreCount; ++i)
        if (Has(attributes, ScoreAttributes[i])) m_scores[size_t(i)] = Real(Get(attributes, ScoreAttributes[i]));
}

bool Value::IsAvailable() const {
    // The lock wins over every condition; the conditions themselves are alternatives, so one that
    // holds is enough.
    if (m_locked) return false;
    if (m_conditions.empty()) return true;
    for (const OptionCondition& condition : m_conditions)
        if (condition.Evaluate()) return true;
    return false;
}

void Value::Serialize(Tarnwick::Serializer& serializer, const Architect* owner) {
    serializer.Mark("Value");
    serializer.SerializeInt(m_id);
    // Checked right after the id is read, before the rest of the value follows.
    RequireRegistered(serializer, NameRegistry::Values(), m_id, "value");
    serializer.ReadWriteString(m_name);
    serializer.ReadWriteString(m_text);
    serializer.ReadWriteString(m_tooltip);
    serializer.SerializeByte(m_locked);
    // At least two ids, an empty text and a comparison each.
    SerializeChoiceItems(serializer, m_conditions, 14, "value conditions", owner);
    for (float& score : m_scores) serializer.SerializeInt(score);
    serializer.Mark("EndValue");
}

} // namespace Build
