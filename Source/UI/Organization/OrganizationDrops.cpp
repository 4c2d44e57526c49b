#include "UI/Organization/OrganizationDrops.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "StaticLayout.h"
#include "Tools/ExceptionLog.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

namespace OrganizationDrops {

WorkerInfo* DraggedWorker(const OrganizationWindow& window, CEGUI::StaticLayout& dragged) {
    const std::vector<std::string>& info = dragged.GetSourceDragInfo();
    if (info.empty() || info.front() != "_ItemWorker") return nullptr;
    HumanResource* workers = window.GetServices().workers;
    WorkerInfo* record = info.size() >= 3 && workers ? workers->FindWorkerInfo(info[1], info[2]) : nullptr;
    if (!record)
        Tarnwick::ExceptionLog::GetInstance().Trace("A dropped worker item names no worker: " +
                                                    (info.size() >= 3 ? info[1] + " " + info[2] : std::string("-")));
    return record;
}

Worker* Hire(const OrganizationWindow& window, WorkerInfo& record) {
    if (window.GetServices().voice) window.GetServices().voice("OrgaWin01_", &record);
    WorkerMessage hire(MSG_HIRE_WORKER);
    hire.SetName(record.GetFirstName() + record.GetLastName());
    Tarnwick::Messenger::GetInstance().Post(hire);
    return hire.GetWorker();
}

bool IsHurt(const WorkerInfo& record) {
    (void)record;
    return false;
}

std::vector<std::string> WorkerParameters(const WorkerInfo& record, const std::string& itemName) {
    return {"_ItemWorker", record.GetFirstName(), record.GetLastName(), itemName};
}

} // namespace OrganizationDrops

} // namespace Build
