#pragma once
// A stand-in for the machines, which the demo's hires do not drive on the
// building yet: the work of every task a machine does is completed at once
// as soon as its schema may start.
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Mechanics/Workforce/TaskMaster.h"

namespace GameTests {

inline void CompleteMachineTasks(Build::TaskMaster& jobs) {
    for (bool again = true; again;) {
        again = false;
        for (const auto& job : jobs.GetJobs()) {
            for (const auto& schema : job->GetSchemas()) {
                if (!schema->CanStart(jobs.GetJobs(), nullptr)) continue;
                for (const auto& task : schema->GetTasks()) {
                    bool machine = false;
                    for (const Build::MetaSubTask& sub : task->GetMetaTask().subTasks)
                        machine |= sub.engine != Build::EngineNone;
                    if (!machine) continue;
                    jobs.CompleteTask(task, true, Build::SubTask::LiveMode);
                    again = true;
                    break;
                }
                if (again) break;
            }
            if (again) break;
        }
    }
}

} // namespace GameTests
