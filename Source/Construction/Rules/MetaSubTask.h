#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Rules/MetaPlace.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

// Materials of one kind of a sub-task (input, output or on place), by material type:
// a quantity and the key factors that scale it.
struct MaterialTable {
    std::map<int32_t, int16_t> quantities;
    std::map<int32_t, std::vector<int32_t>> keyFactors;
};

// One unit of work repeated on every tile of a task (a SUBTASK element).
class MetaSubTask {
public:
    MetaSubTask() = default;
    explicit MetaSubTask(const RuleAttributes::AttributeMap& attributes);
    // A further SUBTASK element of the same name.
    void Read(const RuleAttributes::AttributeMap& attributes);

    bool HasPerformer() const { return profession != ProfessionNone || engine != EngineNone; }
    bool HasCustomRepresentation(int32_t materialType) const { return customRepresentations.count(materialType) != 0; }
    const std::string& GetCustomRepresentation(int32_t materialType) const {
        return customRepresentations.at(materialType);
    }

    int32_t profession = ProfessionNone;
    int32_t engine = EngineNone;
    std::vector<MetaPlace> places;
    int32_t experienceGain = 0;
    std::string name;
    bool usesTool = false;
    std::string tool;
    std::string animationState;
    std::string animationPosture;
    std::string animationAction;
    float accidentProbability = 0.0f;
    std::string accidentText;
    float tiredness = 1.0f;
    float wearout = 0.0f;
    std::vector<MetaEffect> effects;
    MaterialTable inputMaterials;
    MaterialTable outputMaterials;
    MaterialTable onPlaceMaterials;
    float workQuantity = 1.0f;
    std::vector<int32_t> workKeyFactors;
    std::map<int32_t, std::string> customRepresentations;
    int32_t weight = 0;
};

} // namespace Build
