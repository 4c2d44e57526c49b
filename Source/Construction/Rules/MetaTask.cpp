/*
 * Reads a task's tiling, floor and order settings, and decides whether its conditions hold on a
 * floor. Read may run again for the same task: it appends to lists such as workerModifiers, while
 * order and the vehicle flag are set anew each time. Exclusions live in two parallel vectors, one
 * of names and one of floor offsets, that must change together. ConditionsHold compares the
 * architect's current choice values with the condition texts through registry ids.
 */
#include "Construction/Rules/MetaTask.h"
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"

namespace Build {

MetaTask::MetaTask() = default;

MetaTask::MetaTask(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    // The talus texts are taken here and not in Read, so a further element of the same name leaves
    // them as they were.
    startTalusProgress = Get(attributes, "start_talus_progress");
    endTalusProgress = Get(attributes, "end_talus_progress");
    Read(attributes);
}

void MetaTask::Read(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    name = Has(attributes, "name") ? Get(attributes, "name") : std::string("default");
    evacuateVehicles = IsYes(Get(attributes, "evacuate_vehicles"));
    if (Has(attributes, "worker_modifiers"))
        for (const std::string& part : Split(Get(attributes, "worker_modifiers"))) workerModifiers.push_back(part);
    if (Has(attributes, "exclude_from_tiling")) {
        for (const std::string& part : Split(Get(attributes, "exclude_from_tiling"))) {
            // A leading '#' means the floor below: "#x" is stored as the name x with offset -1,
            // and plain "x" as x with offset 0.
            const bool below = !part.empty() && part[0] == '#';
            tilingExclusionNames.push_back(below ? part.substr(1) : part);
            tilingExclusionFloorOffsets.push_back(below ? -1 : 0);
        }
    }
    // Inclusions come after exclusions, so they can cancel entries just added as well as older
    // ones. Name and offset must both match: after excluding "x,#x", including "#x" leaves x with
    // offset 0.
    if (Has(attributes, "include_in_tiling")) {
        for (const std::string& part : Split(Get(attributes, "include_in_tiling"))) {
            const bool below = !part.empty() && part[0] == '#';
            const std::string excluded = below ? part.substr(1) : part;
            const int16_t offset = below ? -1 : 0;
            for (size_t i = 0; i < tilingExclusionNames.size(); ++i) {
                if (tilingExclusionNames[i] == excluded && tilingExclusionFloorOffsets[i] == offset) {
                    // Both vectors lose the same index to stay parallel. The loop stops there, so
                    // each included part removes at most one entry and no shifted index is used.
                    tilingExclusionNames.erase(tilingExclusionNames.begin() + long(i));
                    tilingExclusionFloorOffsets.erase(tilingExclusionFloorOffsets.begin() + long(i));
                    break;
                }
            }
        }
    }
    if (Has(attributes, "patch")) {
        std::vector<std::string> parts = Split(Get(attributes, "patch"));
        patchWidth = Short(parts[0]);
        // A single number sets the depth to 0, not to the default 1: "3,2" gives 3 by 2, "3" gives
        // 3 by 0.
        patchDepth = parts.size() > 1 ? Short(parts[1]) : int16_t(0);
    }
    if (Has(attributes, "section")) section = Short(Get(attributes, "section"));
    if (Has(attributes, "where")) where = ReadWord(WhereKindNames, Get(attributes, "where"));
    order = Has(attributes, "order") ? ReadWord(TaskOrderNames, Get(attributes, "order")) : int32_t(OrderReading);
    if (Has(attributes, "affect_floor")) {
        for (int32_t mask : ReadFloorMasks(Get(attributes, "affect_floor"))) affectedFloors.push_back(mask);
    } else {
        affectedFloors.push_back(AllFloorsMask);
    }
    if (Has(attributes, "working_room")) workingRoom = ReadWord(RuleRoomLayerNames, Get(attributes, "working_room"));
    if (Has(attributes, "height_duplication")) {
        const std::string& text = Get(attributes, "height_duplication");
        // Any text other than "up" or "down" means no duplication.
        heightDuplication = text == "up" ? DuplicateUp : text == "down" ? DuplicateDown : DuplicateSingle;
    }
    if (Has(attributes, "floor_work_modifier")) floorWorkModifier = Short(Get(attributes, "floor_work_modifier"));
    if (Has(attributes, "floor_effect_modifier")) floorEffectModifier = Short(Get(attributes, "floor_effect_modifier"));
    floorIconProgressionModifier = Short(Get(attributes, "floor_icon_progression_modifier"));
    if (Has(attributes, "floor_tiling_modifier")) floorTilingModifier = Short(Get(attributes, "floor_tiling_modifier"));
    // The flag tells a fixed value of 0 from no fixed value. The text is read as a real number and
    // cut toward zero, so "2.7" gives 2.
    hasFloorIconFixed = Has(attributes, "floor_icon_fixed");
    floorIconFixed = hasFloorIconFixed ? static_cast<int16_t>(Real(Get(attributes, "floor_icon_fixed"))) : int16_t(0);
}

bool MetaTask::ConditionsHold(const Architect& architect, int16_t floor, int32_t ownSet, int32_t substituteSet) const {
    for (const TaskCondition& condition : conditions) {
        // A floor outside the condition's selection makes the whole test fail; the condition is
        // not skipped.
        if (!architect.MatchesFloorSelection(floor, condition.floors)) return false;
        const int32_t set = condition.choiceSet == ownSet && substituteSet != NameRegistry::NoChoiceSet
                                ? substituteSet
                                : condition.choiceSet;
        const int32_t selected = architect.GetChoiceSet(set).GetOption(condition.option).GetCurrentValue().GetId();
        bool holds = false;
        // One matching part is enough, while all conditions must hold. With "x,!y", the selected
        // value x passes, y fails, and any other value passes through "!y".
        for (const std::string& part : RuleAttributes::Split(condition.values)) {
            const bool negated = !part.empty() && part[0] == '!';
            const int32_t id = NameRegistry::Values().GetId(negated ? part.substr(1) : part, true);
            if ((id == selected) != negated) {
                holds = true;
                break;
            }
        }
        if (!holds) return false;
    }
    return true;
}

MetaSubTask* MetaTask::FindSubTask(const std::string& subTaskName) {
    for (MetaSubTask& subTask : subTasks)
        if (subTask.name == subTaskName) return &subTask;
    return nullptr;
}

} // namespace Build
