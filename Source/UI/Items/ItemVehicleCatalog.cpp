/*
 * Shows a vehicle model on offer, known to the item only by its name, and looks it up in the park
 * whenever it has to draw. Refresh fills pictures, texts and rent and ends with UpdateCost, which
 * deals with the facility credit alone. A change of the building site reaches HandleMessage and
 * repeats just that last part. The constructor builds the windows before it fills them and
 * subscribes when both are done.
 */
#include "UI/Items/ItemVehicleCatalog.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemVehicleCatalog::ItemVehicleCatalog(const std::string& model, const std::string& itemName)
    : ItemBase(itemName), m_model(model) {
    // Runs before the name is built and before Refresh, which does nothing until the widgets are
    // bound.
    Create(ModeNormal);
    m_registeredName = BuildRegisteredName(BuildParameters(model, itemName));
    Refresh();
    Subscribe();
}

ItemVehicleCatalog::~ItemVehicleCatalog() { Unsubscribe(); }

std::vector<std::string> ItemVehicleCatalog::BuildParameters(const std::string& model, const std::string& itemName) {
    return {Key, model, itemName};
}

// Item name before model name, the reverse of the parameter list: {"_ItemVehicleCatalog", "Crane",
// "List"} becomes "_ItemVehicleCatalog|List|Crane".
std::string ItemVehicleCatalog::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 2), ItemWidgets::Entry(p, 1)});
}

// The model is not looked up here, so a name the park does not list still yields an item; its
// Refresh then returns without filling anything.
std::unique_ptr<IItem> ItemVehicleCatalog::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemVehicleCatalog>(ItemWidgets::Entry(p, 1), ItemWidgets::Entry(p, 2));
}

const VehicleModel* ItemVehicleCatalog::FindModel() const {
    VehiclePark* park = ItemServices::Get().vehiclePark;
    if (!park) return nullptr;
    // Takes the first model of that name. Callers use the pointer at once and do not store it, so
    // a later change of the park cannot leave the item with a stale one.
    for (const VehicleModel& model : park->GetModels())
        if (model.GetName() == m_model) return &model;
    return nullptr;
}

void ItemVehicleCatalog::Create(int32_t mode) {
    IItem::Create(mode);
    SetDragInformation(BuildParameters(m_model, m_itemName));
}

void ItemVehicleCatalog::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.ReadWriteString(m_model);
    // The name goes through a copy, so that reading cannot overwrite the member it is checked
    // against. A save whose second name differs from the item's own is refused.
    std::string itemName = m_itemName;
    s.ReadWriteString(itemName);
    if (s.IsReading() && itemName != m_itemName)
        s.Refuse("A vehicle model's item is named \"" + m_itemName + "\" and \"" + itemName + "\"");
}

void ItemVehicleCatalog::BindWidgets() {
    m_icon = GetChildWidget("_itemVehicleCatalog_vehicleIcon");
    m_shortName = GetChildWidget("_itemVehicleCatalog_shortNameText");
    m_fullName = GetChildWidget("_itemVehicleCatalog_fullNameText");
    m_cost = GetChildWidget("_itemVehicleCatalog_costText");
    m_view = GetChildWidget("_itemVehicleCatalog_3dViewIcon");
    m_description = GetChildWidget("_itemVehicleCatalog_descriptionScrollpane");
    m_changeMode = GetChildWidget("_itemVehicleCatalog_changeModeButton");
    BindChangeModeButton(m_changeMode);
}

void ItemVehicleCatalog::ResetWidgets() {
    DisconnectAll();
    m_icon = m_shortName = m_fullName = m_cost = m_view = m_description = m_changeMode = nullptr;
}

void ItemVehicleCatalog::Refresh() {
    const VehicleModel* model = FindModel();
    // The icon stands for the whole set of widgets, which are bound and cleared together.
    if (!model || !m_icon) return;
    ItemWidgets::SetImage(m_icon, ItemWidgets::Lists, model->GetImage());
    ItemWidgets::SetImage(m_view, ItemWidgets::Lists, model->GetImage());
    const CEGUI::String shortName = ItemWidgets::Text(model->GetText());
    m_shortName->setText(shortName);
    m_fullName->setText(shortName + " " + ItemWidgets::Text(model->GetModelExtension()));
    m_cost->setText(std::to_string(model->GetRent()) + " C");
    if (!model->GetDescription().empty()) m_description->setText(ItemWidgets::Text(model->GetDescription()));
    // Last, because the cost depends on the building site as well as on the model.
    UpdateCost();
}

// Called from Refresh and on its own for site changes, so it finds the model itself and does
// nothing when there is none.
void ItemVehicleCatalog::UpdateCost() {
    if (const VehicleModel* model = FindModel())
        ItemWidgets::ShowCost(m_itemName, *model, ItemServices::Get().buildingSite, m_shownCost);
}

// Has to name the same message as HandleMessage below.
bool ItemVehicleCatalog::IsInterestedIn(unsigned id) const { return id == MSG_BUILDING_SITE_CHANGED; }

void ItemVehicleCatalog::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_BUILDING_SITE_CHANGED) UpdateCost();
}

} // namespace Build
