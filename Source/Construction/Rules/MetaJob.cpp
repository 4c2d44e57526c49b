/*
 * Fills a rule's flags and names from its element's attributes, looks up its schemas by name, and
 * redirects the conditions of its tasks from one choice set to another.
 */
#include "Construction/Rules/MetaJob.h"

namespace Build {

MetaJob::MetaJob(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    name = Get(attributes, "name");
    finish = Get(attributes, "finish");
    isFoundation = IsYes(Get(attributes, "is_foundation"));
    isBallast = IsYes(Get(attributes, "is_ballast"));
    ignoreAffectation = IsYes(Get(attributes, "ignore_affectation"));
}

// The pointer aims into schemas, so growing that vector can leave it dangling.
MetaSchema* MetaJob::FindSchema(const std::string& schemaName) {
    for (MetaSchema& schema : schemas)
        if (schema.name == schemaName) return &schema;
    return nullptr;
}

void MetaJob::ReplaceConditionSet(int32_t from, int32_t to) {
    for (MetaSchema& schema : schemas)
        for (MetaTask& task : schema.tasks)
            for (TaskCondition& condition : task.conditions)
                if (condition.choiceSet == from) condition.choiceSet = to;
}

} // namespace Build
