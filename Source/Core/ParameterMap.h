#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// Named text criteria that an element's own properties are matched against
// (advisor highlights, info messages).
class ParameterMap {
public:
    using Entries = std::map<std::string, std::string>;

    // 0: every property must be matched; 1: one matched property suffices.
    explicit ParameterMap(int32_t matchMode = 0) : m_matchMode(matchMode) {}
    ParameterMap(const ParameterMap&) = default;
    ParameterMap& operator=(const ParameterMap& other);

    void Set(const std::string& key, const std::string& value) { m_entries[key] = value; }
    bool Contains(const std::string& key) const { return m_entries.count(key) != 0; }
    // A property is matched when the criteria hold its key with the same value.
    bool Matches(const Entries& properties) const;

    const Entries& GetEntries() const { return m_entries; }
    int32_t GetMatchMode() const { return m_matchMode; }

    void Serialize(Tarnwick::Serializer& serializer);

private:
    Entries m_entries;
    int32_t m_matchMode;
};

} // namespace Build
