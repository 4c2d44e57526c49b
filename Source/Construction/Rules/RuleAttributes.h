#pragma once
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// How the construction files write their values: an absent attribute reads as the
// empty text, numbers are read leniently (leading digits, else 0), lists are
// ","-separated.
namespace Build::RuleAttributes {

using AttributeMap = std::map<std::string, std::string>;

// Elements have a handful of attributes: a walk in key order finds one without
// building a key string.
inline const std::string* Find(const AttributeMap& attributes, const char* name) {
    for (const auto& [key, value] : attributes) {
        const int order = key.compare(name);
        if (order == 0) return &value;
        if (order > 0) break;
    }
    return nullptr;
}

inline const std::string& Get(const AttributeMap& attributes, const char* name) {
    static const std::string empty;
    const std::string* value = Find(attributes, name);
    return value ? *value : empty;
}

inline bool Has(const AttributeMap& attributes, const char* name) { return Find(attributes, name) != nullptr; }

// The rule definitions take "true" and "yes"; the architect's own elements only "true".
inline bool IsYes(const std::string& text) { return text == "true" || text == "yes"; }
inline bool IsTrue(const std::string& text) { return text == "true"; }

inline int32_t Int(const std::string& text) { return static_cast<int32_t>(std::atoi(text.c_str())); }
inline int16_t Short(const std::string& text) { return static_cast<int16_t>(std::atoi(text.c_str())); }
inline float Real(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Every part between separators, empty parts included; an empty text gives one empty part.
inline std::vector<std::string> Split(const std::string& text, char separator = ',') {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace Build::RuleAttributes
