#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Rules/TaskCondition.h"

namespace Build {

class Architect;

// One kind of work of a schema, cut into tiles by its where kind (a TASK element).
class MetaTask {
public:
    enum HeightDuplication : int32_t { DuplicateUp = 0, DuplicateDown = 1, DuplicateSingle = 2 };

    MetaTask();
    explicit MetaTask(const RuleAttributes::AttributeMap& attributes);
    // Also runs for a further TASK element of the same name.
    void Read(const RuleAttributes::AttributeMap& attributes);

    // Every condition holds on that floor. A condition of the own choice set tests the
    // substitute set instead, unless that is the empty-name set.
    bool ConditionsHold(const Architect& architect, int16_t floor, int32_t ownSet, int32_t substituteSet) const;

    MetaSubTask* FindSubTask(const std::string& subTaskName);

    std::string name = "default";
    int16_t patchWidth = 1;
    int16_t patchDepth = 1;
    int16_t section = 1;
    int32_t where = WhereEach;
    std::vector<int32_t> affectedFloors;
    int32_t order = OrderReading;
    std::vector<TaskCondition> conditions;
    std::vector<MetaSubTask> subTasks;
    std::vector<std::string> workerModifiers;
    std::vector<std::string> tilingExclusionNames;
    std::vector<int16_t> tilingExclusionFloorOffsets; // parallel to the names: 0, or -1 for the floor below
    std::map<std::string, std::pair<int32_t, bool>> markerConditions; // name to (MarkerRange, required)
    std::map<std::string, bool> markerEffects;
    int32_t workingRoom = RuleRoomLayerDefault;
    int32_t heightDuplication = DuplicateSingle;
    int16_t floorEffectModifier = 0;
    int16_t floorIconProgressionModifier = 0;
    int16_t floorTilingModifier = 0;
    int16_t floorWorkModifier = 0;
    bool hasFloorIconFixed = false;
    int16_t floorIconFixed = 0;
    std::string startTalusProgress;
    std::string endTalusProgress;
    bool evacuateVehicles = false;
};

} // namespace Build
