/*
 * Lists the vehicle models open for rent and takes back vehicles dropped on it. The list is
 * computed from the vehicle park by FillItems, once when a new column is made and again through
 * RefreshItems whenever the column is shown. Giving a vehicle back is a message posted from
 * OnItemDropped, after which the crew's item for that vehicle is unregistered. The column has no
 * saved fields of its own.
 */
#include "UI/Organization/OrganizationColumnVehicleCatalog.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "StaticLayout.h"
#include "Tools/ExceptionLog.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemVehicle.h"
#include "UI/Items/ItemVehicleCatalog.h"
#include "UI/Organization/OrganizationDrops.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnVehicleCatalog::OrganizationColumnVehicleCatalog(OrganizationWindow& owner,
                                                                   const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    std::list<IItem*> items;
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnVehicleCatalog::OrganizationColumnVehicleCatalog(OrganizationWindow& owner)
    : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnVehicleCatalog::~OrganizationColumnVehicleCatalog() { UnsubscribeFromMessenger(); }

bool OrganizationColumnVehicleCatalog::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_ADVISOR_HIGHLIGHT_ON ||
           id == MSG_ADVISOR_HIGHLIGHT_OFF;
}

IItem* OrganizationColumnVehicleCatalog::GetModelItem(const std::string& model) {
    return GetItem(ItemVehicleCatalog::BuildParameters(model, GetPrefix() + "_" + model));
}

void OrganizationColumnVehicleCatalog::FillItems(std::list<IItem*>& items) {
    VehiclePark* park = GetOwner().GetServices().vehicles;
    // Without a vehicle park the list simply stays empty.
    if (!park) return;
    for (const VehicleModel& model : park->GetModels())
        if (!model.IsLocked() && !model.IsCrane())
            if (IItem* item = GetModelItem(model.GetName())) items.push_back(item);
}

void OrganizationColumnVehicleCatalog::RefreshItems() {
    // The models opened or closed since: no message tells them yet.
    std::list<IItem*> available;
    FillItems(available);
    // Walks a copy, because RemoveItem changes the list being walked. Items are compared by
    // pointer, which works as long as GetItem gives the same item for the same model. With A and B
    // shown and B and C available, A is removed, then B and C are passed to AddItem.
    for (IItem* item : std::list<IItem*>(GetItems()))
        if (std::find(available.begin(), available.end(), item) == available.end()) RemoveItem(item, false);
    for (IItem* item : available) AddItem(item, false);
    IOrganizationColumn::RefreshItems();
}

void OrganizationColumnVehicleCatalog::SetVisible(bool visible) {
    // Refreshed before the base shows the column, so models locked or opened while it was hidden
    // are right from the start.
    if (visible) RefreshItems();
    IOrganizationColumn::SetVisible(visible);
}

void OrganizationColumnVehicleCatalog::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    // Advisor messages about vehicles highlight the items here; other messages of interest are
    // left to the base.
    HighlightItems(message, AdvisorVehicles);
}

bool OrganizationColumnVehicleCatalog::OnItemDropped(CEGUI::StaticLayout& dragged) {
    const std::vector<std::string>& info = dragged.GetSourceDragInfo();
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    if (info.empty() || info[0] != "_ItemVehicle" || !services.vehicles || !services.crews) return false;
    Vehicle* vehicle = OrganizationDrops::DraggedVehicle(GetOwner(), info);
    Crew* holder = vehicle ? services.crews->FindCrewOfMember(vehicle) : nullptr;
    // Only a vehicle that belongs to a crew can be given back, since the crew's number is needed
    // below to find its item.
    if (!holder) {
        if (vehicle) Tarnwick::ExceptionLog::GetInstance().Trace("A vehicle given back is in no crew: " + info[1]);
        return false;
    }
    // Model, number and crew are copied before the message is posted: handling the return may end
    // the vehicle or take it out of its crew, so neither pointer is used after Post.
    const std::string model = info[1];
    const uint16_t number = vehicle->GetNumber();
    const uint8_t crew = holder->GetId();
    VehicleMessage back(MSG_RETURN_VEHICLE);
    back.modelName = model;
    back.number = number;
    Tarnwick::Messenger::GetInstance().Post(back);
    // Rebuilds the name under which the crew's vehicle column registered the item. The model,
    // number and crew must be put together just as in GetVehicleItem of that column, or another
    // name results and the item is not found.
    ItemManager::GetInstance().UnregisterItem(ItemManager::GetRegisteredName(
        IItem::KindVehicle,
        ItemVehicle::BuildParameters(model, number, GetOwner().GetVehicleItemName(crew, model, number))));
    return true;
}

} // namespace Build
