#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/RuleAttributes.h"

namespace Build {

// A construction rule (a RULE element): how a sector type, the excavation or a
// linking is built, schema by schema. Copied whole when a rule is made from another.
class MetaJob {
public:
    MetaJob() = default;
    explicit MetaJob(const RuleAttributes::AttributeMap& attributes);

    MetaSchema* FindSchema(const std::string& schemaName);
    // Task conditions that test the set `from` test `to` instead.
    void ReplaceConditionSet(int32_t from, int32_t to);

    bool isFoundation = false;
    bool isBallast = false;
    bool ignoreAffectation = false;
    std::string name;
    std::string finish; // ","-separated rule names
    std::vector<MetaSchema> schemas;
    bool playerMade = false;
};

} // namespace Build
