/*
 * Hires the whole candidate pool by posting one message per name, and relies on each message
 * carrying its result back when Post returns.
 */
#include "Core/Level/StandInHiring.h"
#include <string>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Mechanics/Projects/Budget.h"
#include "Messenger.h"
#include "Tools/ExceptionLog.h"

namespace Build {

int StandInHiring::HireAll(HumanResource& workers, uint8_t crew) {
    // The names are copied first, so the loop does not walk the candidate list while hire messages
    // are being handled.
    std::vector<std::string> names;
    for (const auto& record : workers.GetCandidates()) names.push_back(record->GetFullName());
    int hired = 0;
    for (const std::string& name : names) {
        WorkerMessage hire(MSG_HIRE_WORKER);
        hire.SetName(name);
        Tarnwick::Messenger::GetInstance().Post(hire);
        // No worker in the message means this hire did not happen; the loop goes on with the next
        // name.
        if (!hire.GetWorker()) continue;
        ++hired;
        // Without a crew management the worker still counts as hired, but joins no crew.
        if (CrewManagement* crews = workers.GetCrewManagement()) crews->AssignToCrew(hire.GetWorker(), crew);
    }
    std::string trace =
        "Hired at the level's start: " + std::to_string(hired) + " workers into crew " + std::to_string(crew);
    if (Budget::Exists()) trace += ", money left " + std::to_string(Budget::GetInstance().GetMoney());
    Tarnwick::ExceptionLog::GetInstance().Trace(trace);
    return hired;
}

} // namespace Build
