/*
 * Turns what a dragged item says of itself into the model object it names. The drag information is
 * a list of strings: the item kind's key first, then the two values that identify the object.
 * DraggedWorker and DraggedVehicle check key and length before reading further, and
 * WorkerParameters builds the list that DraggedWorker takes apart. Hire goes through the messenger
 * and gets its answer back in the message it posted.
 */
#include "UI/Organization/OrganizationDrops.h"
#include <exception>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehiclePark.h"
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
    // An item of another kind leaves without a trace here; the trace below is for a worker item
    // that is too short or matches no record.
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
    // The worker is read from the local message, so the request must have been handled by the time
    // Post returns.
    return hire.GetWorker();
}

bool IsHurt(const WorkerInfo& record) {
    (void)record;
    return false;
}

std::vector<std::string> WorkerParameters(const WorkerInfo& record, const std::string& itemName) {
    return {"_ItemWorker", record.GetFirstName(), record.GetLastName(), itemName};
}

bool ParseVehicleNumber(const std::string& text, uint16_t& number) {
    try {
        size_t used = 0;
        const unsigned long value = std::stoul(text, &used);
        // stoul stops at the first character that is no digit, so "12a" uses 2 of 3 characters and
        // fails; "65536" exceeds 16 bits. Text without a number throws. On failure the caller's
        // number stays untouched.
        if (used != text.size() || value > 0xFFFF) return false;
        number = uint16_t(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Vehicle* DraggedVehicle(const OrganizationWindow& window, const std::vector<std::string>& info) {
    VehiclePark* park = window.GetServices().vehicles;
    uint16_t number = 0;
    if (!park || info.size() < 3 || info[0] != "_ItemVehicle" || !ParseVehicleNumber(info[2], number)) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A dropped item names no vehicle");
        return nullptr;
    }
    try {
        return park->GetVehicle(info[1], number);
    } catch (const VehiclePark::UnknownVehicle&) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A dropped vehicle is unknown to the park: " + info[1] + " " +
                                                    info[2]);
        return nullptr;
    }
}

} // namespace OrganizationDrops

} // namespace Build
