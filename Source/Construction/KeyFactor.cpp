/*
 * Turns the value currently selected in an architect's choice set into a multiplier, read anew on
 * each call so that it follows later changes of the choice.
 */
#include "Construction/KeyFactor.h"
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"

namespace Build {

KeyFactor::KeyFactor(const std::string& name, int32_t set, int32_t option)
    : m_id(NameRegistry::KeyFactors().GetId(name, true)), m_set(set), m_option(option) {}

float KeyFactor::GetValue(const Architect& architect, const std::string& contextName) const {
    // The resolved set is not stored, so one key factor can serve several contexts.
    const int32_t set =
        m_set == NameRegistry::NoChoiceSet ? NameRegistry::ChoiceSets().GetId(contextName, true) : m_set;
    const int32_t selected = architect.GetChoiceSet(set).GetOption(m_option).GetCurrentValue().GetId();
    auto found = m_factors.find(selected);
    return found == m_factors.end() ? 1.0f : found->second;
}

} // namespace Build
