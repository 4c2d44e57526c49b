/*
 * Gathers into one plain record what a sub-task asks of a crew, climbing from its definition to
 * its task, schema and job. The task, the schema and the job may each be missing; the fields that
 * depend on a missing one keep their defaults, such as a workType of -1 without a schema.
 */
#include "Mechanics/Workforce/SubTaskDemand.h"
#include <algorithm>
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Mechanics/Workforce/Crew.h"

namespace Build {

SubTaskDemand SubTaskDemand::Of(const SubTask& subTask) {
    SubTaskDemand demand;
    const MetaSubTask& definition = subTask.GetMetaSubTask();
    demand.profession = definition.profession;
    demand.engine = definition.engine;
    demand.task = subTask.GetTask();
    if (!demand.task) return demand;
    const Task& task = *demand.task;
    demand.workFloor = task.GetWorkFloor();
    for (const MetaSubTask& other : task.GetMetaTask().subTasks) {
        // Values from none upwards are left out and repeats are dropped, so professions 4, 7, 4
        // give the list 4, 7.
        auto add = [](std::vector<int32_t>& list, int32_t value, int32_t none) {
            if (value < none && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
        };
        add(demand.taskProfessions, other.profession, ProfessionNone);
        add(demand.taskEngines, other.engine, EngineNone);
    }
    if (const std::shared_ptr<Schema>& schema = task.GetSchema()) {
        demand.workType = Crew::GetWorkTypeOfStep(schema->GetMetaSchema().buildStep);
        if (const std::shared_ptr<Job>& job = schema->GetJob()) {
            demand.jobFloor = job->GetFloor();
            demand.ignoreAffectation = job->GetMetaJob().ignoreAffectation;
        }
    }
    return demand;
}

} // namespace Build
