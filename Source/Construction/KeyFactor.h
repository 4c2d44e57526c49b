#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Build {

class Architect;

// A factor that follows a choice (a KEYFACTOR element): the value selected in an
// option of a set, or of the set of the sector type asked for, gives the factor.
class KeyFactor {
public:
    KeyFactor() = default;
    // Registers the name in the key-factor registry.
    KeyFactor(const std::string& name, int32_t set, int32_t option);

    // The factor of the selected value, 1.0 when it lists none. A key factor of the
    // empty-name set follows the set named like the context (registered when new).
    float GetValue(const Architect& architect, const std::string& contextName) const;

    int32_t GetId() const { return m_id; }
    int32_t GetSet() const { return m_set; }
    int32_t GetOption() const { return m_option; }
    std::map<int32_t, float>& GetFactors() { return m_factors; }
    const std::map<int32_t, float>& GetFactors() const { return m_factors; }

private:
    int32_t m_id = 0;
    int32_t m_set = 0;
    int32_t m_option = 0;
    std::map<int32_t, float> m_factors; // by value id
};

} // namespace Build
