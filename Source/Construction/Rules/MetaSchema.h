#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

// A stage of a rule: tasks that run together, with the schemas they wait for (a SCHEMA element).
class MetaSchema {
public:
    MetaSchema() = default;
    explicit MetaSchema(const RuleAttributes::AttributeMap& attributes);
    // Also runs for a further SCHEMA element of the same name; need lists grow.
    void Read(const RuleAttributes::AttributeMap& attributes);

    MetaTask* FindTask(const std::string& taskName);

    std::string name;
    int32_t nameId = 0; // in the schema-name registry
    // Schema-name ids by NeedLevel (below, current, above).
    std::array<std::vector<int32_t>, NeedLevelCount> needs;
    std::array<std::vector<int32_t>, NeedLevelCount> explicitNeeds;
    int32_t taskConcurrency = ConcurrencyAll;
    int32_t buildStep = StepNone;
    std::vector<MetaTask> tasks;
};

} // namespace Build
