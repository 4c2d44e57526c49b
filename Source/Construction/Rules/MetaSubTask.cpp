/*
 * Reads one unit of work from a SUBTASK element and checks that the result can be used. Read may
 * run several times on one object: most optional attributes change their fields only when present,
 * and the checks look at the merged state. A later element can therefore rely on the animation or
 * weight given by an earlier one.
 */
#include "Construction/Rules/MetaSubTask.h"
#include <cstring>
#include "Construction/Choices/NameRegistry.h"
#include "Tools/ZobrelError.h"

namespace Build {

namespace {
// The position of the word in the table, or -1.
int32_t Find(const char* const* table, const std::string& word) {
    // The word "end" closes a table, so it can't be found as a word itself.
    for (int32_t i = 0; table[i] && std::strcmp(table[i], "end") != 0; ++i)
        if (word == table[i]) return i;
    return -1;
}
} // namespace

MetaSubTask::MetaSubTask(const RuleAttributes::AttributeMap& attributes) { Read(attributes); }

void MetaSubTask::Read(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    if (!Has(attributes, "name"))
        throw TARNWICK_ERROR(Tarnwick::ZobrelError, "each SUBTASK node must have a \"name\" attribute.");
    name = Get(attributes, "name");
    if (Has(attributes, "accident")) {
        std::vector<std::string> parts = Split(Get(attributes, "accident"));
        // Split returns at least one part, so parts[0] exists even for an empty text; that reads
        // as probability 0.
        accidentProbability = Real(parts[0]);
        accidentText = parts.size() > 1 ? parts[1] : std::string();
    }
    if (Has(attributes, "who")) {
        const std::string& who = Get(attributes, "who");
        // Professions are tried before engines, and position 0 is a valid hit, hence the test
        // against -1. A word found in neither table, other than "none", changes nothing.
        if (int32_t p = Find(ProfessionNames, who); p >= 0) {
            profession = p;
        } else if (int32_t e = Find(EngineKindNames, who); e >= 0) {
            engine = e;
        } else if (who == "none") {
            profession = ProfessionNone;
            engine = EngineNone;
        }
    }
    experienceGain = Int(Get(attributes, "XP_gain"));
    if (Has(attributes, "tool")) {
        tool = Get(attributes, "tool");
        usesTool = tool != "none";
    }
    if (Has(attributes, "animation")) {
        std::vector<std::string> parts = Split(Get(attributes, "animation"));
        // Padding to three parts keeps the reads below in range; missing parts become empty and
        // are caught by the performer check further down.
        parts.resize(3);
        animationPosture = parts[0];
        animationState = parts[1];
        animationAction = parts[2];
    }
    if (Has(attributes, "work_quantity")) {
        std::vector<std::string> parts = Split(Get(attributes, "work_quantity"));
        workQuantity = Real(parts[0]);
        // Parts after the first are key factor names, and they are appended to those already held.
        for (size_t i = 1; i < parts.size(); ++i)
            workKeyFactors.push_back(NameRegistry::KeyFactors().GetId(parts[i], true));
    }
    if (HasPerformer() && (animationPosture.empty() || animationState.empty() || animationAction.empty()))
        throw TARNWICK_ERROR(Tarnwick::ZobrelError, "every SUBTASK node must have some \"animation\" defined.");
    if (Has(attributes, "weight")) weight = Int(Get(attributes, "weight"));
    // The default weight is 0, so the first element read must give a positive one.
    if (weight <= 0)
        throw TARNWICK_ERROR(Tarnwick::ZobrelError, "every SUBTASK node must have some \"weight\" > 0 defined.");
    if (Has(attributes, "tiredness")) tiredness = Real(Get(attributes, "tiredness"));
    if (Has(attributes, "wearout")) wearout = Real(Get(attributes, "wearout"));
}

} // namespace Build
