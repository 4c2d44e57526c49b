#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Build {

// A sector type's definition, as far as the architect reads it: the key-factor
// weights of the type (its FACTORS element).
class SectorDefinition {
public:
    // 1.0 for a key factor the type does not list.
    float GetFactorWeight(int32_t keyFactor) const {
        auto found = factorWeights.find(keyFactor);
        return found == factorWeights.end() ? 1.0f : found->second;
    }

    std::string name;
    std::map<int32_t, float> factorWeights;
};

// A sector type of the project, as far as the architect uses it: its name, its
// definition, and for a player-made copy the type it was copied from.
class SectorInfo {
public:
    SectorInfo() = default;
    SectorInfo(const std::string& name, const SectorDefinition& definition, const std::string& baseTypeName = "")
        : m_name(name), m_definition(definition), m_baseTypeName(baseTypeName) {
        m_definition.name = name;
    }

    const std::string& GetName() const { return m_name; }
    const SectorDefinition& GetDefinition() const { return m_definition; }
    // Empty for a type of the project file.
    const std::string& GetBaseTypeName() const { return m_baseTypeName; }

private:
    std::string m_name;
    SectorDefinition m_definition;
    std::string m_baseTypeName;
};

} // namespace Build
