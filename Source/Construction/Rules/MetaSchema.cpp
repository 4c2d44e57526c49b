/*
 * Reads a schema's attributes and finds its tasks by name. Schema names become registry ids here,
 * so a need can refer to a schema that is read later. Reading is cumulative: need lists grow,
 * while single values change when their attribute is present.
 */
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Choices/NameRegistry.h"

namespace Build {

MetaSchema::MetaSchema(const RuleAttributes::AttributeMap& attributes) { Read(attributes); }

void MetaSchema::Read(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    NameRegistry& names = NameRegistry::Schemas();
    name = Get(attributes, "name");
    nameId = names.GetId(name, true);
    static const char* const NeedAttributes[NeedLevelCount] = {"need_below", "need_current", "need_above"};
    static const char* const ExplicitAttributes[NeedLevelCount] = {"explicit_need_below", "explicit_need_current",
                                                                   "explicit_need_above"};
    // The two name tables follow the order below, current, above, because the level is also the
    // index into needs and explicitNeeds.
    for (int level = 0; level < NeedLevelCount; ++level) {
        // An attribute that is present but empty still adds one id, since Split returns one empty
        // part for it.
        if (Has(attributes, NeedAttributes[level]))
            for (const std::string& part : Split(Get(attributes, NeedAttributes[level])))
                needs[level].push_back(names.GetId(part, true));
        if (Has(attributes, ExplicitAttributes[level]))
            for (const std::string& part : Split(Get(attributes, ExplicitAttributes[level])))
                explicitNeeds[level].push_back(names.GetId(part, true));
    }
    if (Has(attributes, "task_concurrency"))
        taskConcurrency = ReadWord(ConcurrencyScopeNames, Get(attributes, "task_concurrency"));
    if (Has(attributes, "build_step")) buildStep = ReadWord(BuildStepNames, Get(attributes, "build_step"));
}

// The pointer aims into tasks and can dangle once a task is added.
MetaTask* MetaSchema::FindTask(const std::string& taskName) {
    for (MetaTask& task : tasks)
        if (task.name == taskName) return &task;
    return nullptr;
}

} // namespace Build
