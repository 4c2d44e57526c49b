#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace CEGUI {
class StaticLayout;
}

namespace Build {

class Vehicle;
class Worker;
class WorkerInfo;
class OrganizationWindow;

// What the worker columns share: the dragged worker's record, the hire
// request and the worker items' parameter lists.
namespace OrganizationDrops {

// The record of a dragged worker item; null (logged) for another item, a
// drag information too short or names no worker has.
WorkerInfo* DraggedWorker(const OrganizationWindow& window, CEGUI::StaticLayout& dragged);
// Posts the hire request for a candidate with the window's voice; the hired
// worker, or null when the hire was refused.
Worker* Hire(const OrganizationWindow& window, WorkerInfo& record);
// Whether the worker is hurt; nobody is hurt yet.
bool IsHurt(const WorkerInfo& record);
// A vehicle number of a drag information (16 bits); false for text that is none.
bool ParseVehicleNumber(const std::string& text, uint16_t& number);
// The vehicle a dragged vehicle item names; null (logged) for another item, a
// drag information too short or not numbers, or a vehicle the park lacks.
Vehicle* DraggedVehicle(const OrganizationWindow& window, const std::vector<std::string>& info);
// The worker item's parameters for a record and an item name.
std::vector<std::string> WorkerParameters(const WorkerInfo& record, const std::string& itemName);

} // namespace OrganizationDrops

} // namespace Build
