#pragma once
#include <map>
#include <string>

namespace Build {

// The lego component types that show a stack at each of its four steps, keyed
// by material name and step: "Piles_1" .. "Banches_4" for the unloading-area
// look and "Piles_1x1_1" .. "Banches_1x1_4" for the one-cell look (92 entries
// each).
class MaterialStepTables {
public:
    static const std::map<std::string, int>& Steps();
    static const std::map<std::string, int>& Steps1x1();
};

} // namespace Build
