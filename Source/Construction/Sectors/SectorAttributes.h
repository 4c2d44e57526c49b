#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Tools/Zobrel.h"

// How the sector files write their values: numbers as a leading decimal part
// of the text, flags as the exact words "true" or "yes", lists split at commas.
namespace Build {
namespace SectorAttributes {

using AttributeMap = Tarnwick::Zobrel::AttributeMap;

// The leading decimal integer (blanks and a sign may come first); 0 when the
// text starts with no digit. Out-of-range values saturate.
int32_t LeadingInteger(const std::string& text);
// The leading decimal number, whatever the process locale; 0 when there is none.
float LeadingNumber(const std::string& text);
bool IsTrueWord(const std::string& text);

// Split at every comma; empty items dropped, blanks kept.
std::vector<std::string> SplitList(const std::string& text);

// Two numbers separated by a comma, each truncated toward zero to 16 bits.
GridPoint ReadCommaPair(const std::string& text);

// The attribute's text, or null when the element does not have it.
const std::string* Find(const AttributeMap& attributes, const char* name);

} // namespace SectorAttributes
} // namespace Build
