#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Build {

// A choice that a task needs (a TASKCONDITION element): the value selected in an
// option of a choice set must be one of the listed values ("!" negates a value).
struct TaskCondition {
    int32_t choiceSet = 0;
    int32_t option = 0;
    std::string values;
    std::vector<int32_t> floors; // floor selection codes; empty matches every floor
};

} // namespace Build
