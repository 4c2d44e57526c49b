#pragma once
#include <cstdint>
#include <string>

namespace Build {

// The six advisors; AdvisorNone also stands for all six where an operation acts on advisors.
enum AdvisorType : int32_t {
    AdvisorHumanResources = 0,
    AdvisorVehicles = 1,
    AdvisorArchitect = 2,
    AdvisorBuildingSite = 3,
    AdvisorProject = 4,
    AdvisorLogistics = 5,
    AdvisorNone = 6,
    AdvisorCount = 6
};

// The advisors' names in data files, by type; ended by "end".
extern const char* const AdvisorTypeNames[];

// Throws Toolbox::ConversionError for a name outside the table.
AdvisorType GetAdvisorTypeFromString(const std::string& name);

} // namespace Build
