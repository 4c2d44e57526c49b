#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Build {

class SubTask;
class Task;

// What choosing a crew asks of a sub-task: who may do it, where, in which
// work type, and which professions and machines its task needs.
struct SubTaskDemand {
    int32_t profession = 19; // 19: none
    int32_t engine = 6;      // 6: none
    int32_t workType = -1;   // -1: the schema's build step has no work type
    int16_t workFloor = 0;
    int16_t jobFloor = 0;
    bool ignoreAffectation = false;
    // The distinct professions and engines of the task's sub-task definitions, in order.
    std::vector<int32_t> taskProfessions;
    std::vector<int32_t> taskEngines;
    // The task, compared with crews' rally tasks; may be null in tests.
    std::shared_ptr<Task> task;

    static SubTaskDemand Of(const SubTask& subTask);
};

} // namespace Build
