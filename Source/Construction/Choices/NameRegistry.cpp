/*
 * Turns names into small integer ids and back, with a vector for the way from id to name and a
 * hash index for the other. Ids stay stable because GetId only appends; Replace alone can give
 * them a new meaning.
 */
#include "Construction/Choices/NameRegistry.h"
#include "Tools/ValueNotFoundError.h"

namespace Build {

// The order of these names must match WellKnownSet, as the code compares ids with those constants;
// the same holds for Options and Values below.
NameRegistry& NameRegistry::ChoiceSets() {
    static NameRegistry registry({"", "Structure", "Exterior", "foundation"});
    return registry;
}

NameRegistry& NameRegistry::Options() {
    static NameRegistry registry({"depth", "type", "groundWaterPullDown", "groundLinkage", "Resistance"});
    return registry;
}

NameRegistry& NameRegistry::Values() {
    static NameRegistry registry({"talus", "wells", "nothing", "piles"});
    return registry;
}

NameRegistry& NameRegistry::KeyFactors() {
    static NameRegistry registry;
    return registry;
}

NameRegistry& NameRegistry::Schemas() {
    static NameRegistry registry;
    return registry;
}

NameRegistry::NameRegistry(std::vector<std::string> names) { Replace(std::move(names)); }

int32_t NameRegistry::GetId(const std::string& name, bool create) {
    auto found = m_index.find(name);
    if (found != m_index.end()) return found->second;
    if (!create) throw TARNWICK_ERROR(Tarnwick::ValueNotFoundError, "Unknown name \"" + name + "\"");
    const int32_t id = static_cast<int32_t>(m_names.size());
    m_names.push_back(name);
    m_index.emplace(name, id);
    return id;
}

bool NameRegistry::Has(const std::string& name) const { return m_index.count(name) != 0; }

// The reference points into the vector, so a later GetId that appends a name may invalidate it.
const std::string& NameRegistry::GetName(int32_t id) const {
    if (id < 0 || size_t(id) >= m_names.size())
        throw TARNWICK_ERROR(Tarnwick::ValueNotFoundError, "No name has the id " + std::to_string(id));
    return m_names[size_t(id)];
}

std::string NameRegistry::Describe(int32_t id) const {
    if (id < 0 || size_t(id) >= m_names.size()) return "#" + std::to_string(id);
    return m_names[size_t(id)];
}

// For "a", "b", "a" the index gives 0 for "a", while id 2 still names "a" and the count stays 3.
void NameRegistry::Replace(std::vector<std::string> names) {
    m_names = std::move(names);
    m_index.clear();
    // A name listed twice keeps its first position, as a search in order would find it.
    for (size_t i = 0; i < m_names.size(); ++i) m_index.emplace(m_names[i], static_cast<int32_t>(i));
}

} // namespace Build
