/*
 * Holds an option's values and the index of the selected one. SelectValue is the path by which a
 * selection takes effect: it stores the index, has the owning set re-validate, then tells the
 * other sets if asked. Lookups go by value id and throw for an absent one, while the selection is
 * kept as a position, so changes to the list must keep the two in step.
 */
#include "Construction/Choices/Option.h"
#include <memory>
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceItems.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/UnknownChoiceParameters.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

// Listed in the order of SheathingKind, since the position found becomes the kind.
const char* const SheathingKindNames[] = {"WallSheathing", "FloorSheathing", "OnFloorSheathing", "GroundFloorSheathing",
                                          "end"};

namespace {
int32_t SheathingKindOf(const std::string& name) {
    for (int32_t i = 0; i < NoSheathing; ++i)
        if (name == SheathingKindNames[i]) return i;
    return NoSheathing;
}
} // namespace

Option::Option(int32_t set, const std::string& name, const std::string& text, Architect* owner)
    : m_owner(owner), m_set(set), m_id(NameRegistry::Options().GetId(name, true)), m_text(text),
      m_sheathingKind(SheathingKindOf(name)) {}

// Values, selection, weights and owner are copied; only the set id differs.
Option::Option(const Option& other, int32_t newSet) : Option(other) { m_set = newSet; }

size_t Option::IndexOf(int32_t value) const {
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].GetId() == value) return i;
    return m_values.size();
}

Value& Option::GetValue(int32_t value) {
    size_t index = IndexOf(value);
    if (index == m_values.size()) throw UNKNOWN_CHOICE(m_set, m_id, value);
    return m_values[index];
}

const Value& Option::GetValue(int32_t value) const { return const_cast<Option*>(this)->GetValue(value); }

bool Option::HasValue(int32_t value) const { return IndexOf(value) != m_values.size(); }

// There is no value id to report here, so the error carries -1, which its text shows as "#-1".
const Value& Option::GetCurrentValue() const {
    if (m_selected >= m_values.size()) throw UNKNOWN_CHOICE(m_set, m_id, -1);
    return m_values[m_selected];
}

// The value is matched by id, so it may come from another copy of the option. The index is stored
// first because re-validation reads it. Without an owner the selection changes silently.
void Option::SelectValue(const Value& value, bool notify) {
    const size_t index = IndexOf(value.GetId());
    if (index == m_values.size()) throw UNKNOWN_CHOICE(m_set, m_id, value.GetId());
    m_selected = static_cast<uint16_t>(index);
    if (!m_owner) return;
    ChoiceSet& set = m_owner->GetChoiceSet(m_set);
    set.OnOptionChanged(*this);
    if (notify) {
        PointerMessage changed(MSG_CHOICE_CHANGED, &set);
        Tarnwick::PostMessage(changed);
    }
}

// A default value makes the own set re-validate, but this selection posts no message 110.
void Option::AddValue(const Value& value, bool isDefault) {
    m_values.push_back(value);
    if (isDefault) SelectValue(m_values.back(), false);
}

void Option::RemoveValue(int32_t value) {
    const size_t index = IndexOf(value);
    if (index == m_values.size()) throw UNKNOWN_CHOICE(m_set, m_id, value);
    // With index 3 selected, removing index 1 moves the selected value to index 2, and the
    // selection follows it.
    if (index < m_selected) --m_selected;
    m_values.erase(m_values.begin() + long(index));
}

void Option::LockUnselectedValues() {
    for (size_t i = 0; i < m_values.size(); ++i)
        if (i != m_selected) m_values[i].SetLocked(true);
}

void Option::Serialize(Tarnwick::Serializer& serializer, Architect* owner) {
    serializer.Mark("Option");
    serializer.SerializeInt(m_id);
    serializer.SerializeInt(m_set);
    RequireRegistered(serializer, NameRegistry::Options(), m_id, "option");
    RequireRegistered(serializer, NameRegistry::ChoiceSets(), m_set, "choice set");
    serializer.ReadWriteString(m_text);
    serializer.ReadWrite16(m_selected);
    serializer.SerializeInt(m_sheathingKind);
    // At least an id, three empty texts, the lock, a condition count and nine scores each.
    SerializeChoiceItems(serializer, m_values, 57, "option values", owner);
    // Options are read into fresh items, so with older saves their weights stay 0.
    if (serializer.GetVersion() >= SaveVersion::OptionWeights)
        for (float& weight : m_weights) serializer.SerializeInt(weight);
    if (serializer.IsReading()) {
        // A selection past the values would be read as a value that is not there.
        if (m_selected >= m_values.size() && !(m_values.empty() && m_selected == 0)) {
            // Index 0 with no values is accepted, as that is the state of an option before its
            // first AddValue.
            serializer.Refuse("Option " + NameRegistry::Options().Describe(m_id) + " selects value " +
                              std::to_string(m_selected) + " of " + std::to_string(m_values.size()));
        }
        // NoSheathing is itself a valid kind, so 0 to 4 pass.
        if (m_sheathingKind < WallSheathing || m_sheathingKind > NoSheathing) {
            serializer.Refuse("Option " + NameRegistry::Options().Describe(m_id) + " has an unknown sheathing kind");
        }
        m_owner = owner;
    }
    serializer.Mark("EndOption");
}

} // namespace Build
