#pragma once
#include <string>
#include <vector>

namespace Build {

// A sheathing of FinishingsMaterials.xml: a name and the materials it is made of;
// the first material is the one a sheathing choice records.
struct SheathingType {
    std::string name;
    std::vector<std::string> materials;
};

} // namespace Build
