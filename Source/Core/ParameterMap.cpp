/*
 * Compares an element's properties with stored text criteria under one of two match modes, and
 * carries both the criteria and the mode through assignment and the save stream.
 */
#include "Core/ParameterMap.h"
#include "Serializer.h"

namespace Build {

ParameterMap& ParameterMap::operator=(const ParameterMap& other) {
    if (this != &other) m_entries = other.m_entries;
    m_matchMode = other.m_matchMode;
    return *this;
}

// The loop walks the given properties, not the criteria, so a criterion without a counterpart is
// ignored. With no properties at all, mode 0 answers true and mode 1 false.
bool ParameterMap::Matches(const Entries& properties) const {
    for (const auto& [key, value] : properties) {
        auto found = m_entries.find(key);
        bool matched = found != m_entries.end() && found->second == value;
        if (m_matchMode == 0 && !matched) return false;
        if (m_matchMode == 1 && matched) return true;
    }
    return m_matchMode == 0;
}

void ParameterMap::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("MapCollection");
    uint32_t count = static_cast<uint32_t>(m_entries.size());
    serializer.SerializeInt(count);
    if (serializer.IsWriting()) {
        for (auto& [key, value] : m_entries) {
            std::string k = key;
            serializer.ReadWriteString(k);
            serializer.ReadWriteString(value);
        }
    } else {
        // Each entry holds at least its two 4-byte lengths.
        serializer.RequireCount(count, 8, "parameter map");
        // Cleared only after the count has been checked; a key that occurs twice in the stream
        // keeps its last value.
        m_entries.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::string key, value;
            serializer.ReadWriteString(key);
            serializer.ReadWriteString(value);
            Set(key, value);
        }
    }
    serializer.Mark("EndMapCollection");
    serializer.SerializeInt(m_matchMode);
}

} // namespace Build
