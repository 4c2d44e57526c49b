/*
 * Shows a rented machine in a panel while holding only its model name and number, so no pointer
 * into the vehicle park outlives a call. Each Refresh looks the machine up again and fills the
 * widgets that BindWidgets found. The same two values feed the registered name, the drag
 * parameters and the save data, and CreateFrom turns a parameter list back into an item.
 * Construction builds the windows first, then the name, then the contents, and subscribes last.
 */
#include "UI/Items/ItemVehicle.h"
#include <CEGUI/CEGUI.h>
#include "Core/ParameterMap.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

namespace {
// The rented vehicle's brain, or null.
const Tarnwick::IBrain* RentedBrain(const std::string& model, uint16_t number) {
    // The services are asked at each call because the park can be another one, or null, by the
    // next.
    VehiclePark* park = ItemServices::Get().vehiclePark;
    if (!park) return nullptr;
    try {
        const Vehicle* vehicle = park->GetVehicle(model, number);
        return vehicle ? vehicle->GetBrain() : nullptr;
    } catch (const VehiclePark::UnknownVehicle&) {
        return nullptr;
    }
}

// The model of the machine; null when the park has neither.
VehicleModel* FindModel(const std::string& model, uint16_t number) {
    VehiclePark* park = ItemServices::Get().vehiclePark;
    if (!park) return nullptr;
    try {
        // The result is dropped on purpose: the call is there for its exception, so that a machine
        // the park no longer knows gives null even while its model is still listed.
        park->GetVehicle(model, number);
        return &park->GetModel(model);
    } catch (const VehiclePark::UnknownVehicle&) {
        return nullptr;
    } catch (const Tarnwick::Error&) {
        return nullptr;
    }
}
} // namespace

ItemVehicle::ItemVehicle(const Vehicle& vehicle, const std::string& itemName)
    : ItemBase(itemName), m_model(vehicle.GetVehicleModelName()), m_number(vehicle.GetNumber()) {
    // Create already puts the model and number into the drag information, so both have to be set
    // in the initialiser list.
    Create(ModeNormal);
    m_registeredName = BuildRegisteredName(BuildParameters(m_model, m_number, itemName));
    Refresh();
    Subscribe();
}

ItemVehicle::~ItemVehicle() { Unsubscribe(); }

std::vector<std::string> ItemVehicle::BuildParameters(const std::string& model, uint16_t number,
                                                      const std::string& itemName) {
    return {Key, model, std::to_string(number), itemName};
}

// The item name moves ahead of the model here: {"_ItemVehicle", "Crane", "7", "List"} becomes
// "_ItemVehicle|List|Crane|7". The number is parsed and written again, so "007" and "7" give the
// same name.
std::string ItemVehicle::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join(
        {Key, ItemWidgets::Entry(p, 3), ItemWidgets::Entry(p, 1), std::to_string(uint16_t(ItemWidgets::Number(p, 2)))});
}

std::unique_ptr<IItem> ItemVehicle::CreateFrom(const std::vector<std::string>& p) {
    VehiclePark* park = ItemServices::Get().vehiclePark;
    // A missing park is reported as an unknown machine, which leaves callers one exception type
    // for both.
    if (!park) throw VehiclePark::UnknownVehicle();
    const Vehicle* vehicle = park->GetVehicle(ItemWidgets::Entry(p, 1), uint16_t(ItemWidgets::Number(p, 2)));
    return std::make_unique<ItemVehicle>(*vehicle, ItemWidgets::Entry(p, 3));
}

void ItemVehicle::Create(int32_t mode) {
    IItem::Create(mode);
    SetDragInformation(BuildParameters(m_model, m_number, m_itemName));
}

// Reading and writing share these calls, so their order is the save format.
void ItemVehicle::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemVehicle_Begin");
    s.ReadWriteString(m_model);
    s.ReadWrite16(m_number);
    s.Mark("ItemVehicle_End");
}

// The windows stay and only the identity changes. Name and drag information are both derived from
// the model and number, so they are rebuilt after those two are set, and Refresh comes last
// because it looks up the new machine.
void ItemVehicle::SetVehicle(const Vehicle& vehicle) {
    m_model = vehicle.GetVehicleModelName();
    m_number = vehicle.GetNumber();
    m_registeredName = BuildRegisteredName(BuildParameters(m_model, m_number, m_itemName));
    SetDragInformation(BuildParameters(m_model, m_number, m_itemName));
    Refresh();
}

void ItemVehicle::BindWidgets() {
    m_icon = GetChildWidget("_itemVehicle_vehicleIcon");
    m_shortName = GetChildWidget("_itemVehicle_shortNameText");
    m_fullName = GetChildWidget("_itemVehicle_fullNameText");
    m_cost = GetChildWidget("_itemVehicle_costText");
    m_wear = GetChildWidget("_itemVehicle_usuryText");
    m_view = GetChildWidget("_itemVehicle_3dViewIcon");
    m_description = GetChildWidget("_itemVehicle_descriptionScrollpane");
    m_changeMode = GetChildWidget("_itemVehicle_changeModeButton");
    BindChangeModeButton(m_changeMode);
}

void ItemVehicle::ResetWidgets() {
    // The connections go first, while the windows they belong to are still known.
    DisconnectAll();
    m_icon = m_shortName = m_fullName = m_cost = m_wear = m_view = m_description = m_changeMode = nullptr;
}

void ItemVehicle::Refresh() {
    const VehicleModel* model = FindModel(m_model, m_number);
    // BindWidgets sets the widget pointers together and ResetWidgets clears them together, so
    // testing the icon stands for the others.
    if (!model || !m_icon) return;
    ItemWidgets::SetImage(m_icon, ItemWidgets::Lists, model->GetImage());
    ItemWidgets::SetImage(m_view, ItemWidgets::Lists, model->GetImage());
    const CEGUI::String shortName = ItemWidgets::Text(model->GetText());
    m_shortName->setText(shortName);
    m_fullName->setText(shortName + " " + ItemWidgets::Text(model->GetModelExtension()));
    m_cost->setText(std::to_string(model->GetRent()) + " C");
    // Item windows are reused: a machine without a brain shows no wear of another's.
    const auto* brain = dynamic_cast<const BrainVehicle*>(RentedBrain(m_model, m_number));
    m_wear->setText(brain ? ItemWidgets::Decimal(brain->GetWear()) : CEGUI::String());
    if (!model->GetDescription().empty()) m_description->setText(ItemWidgets::Text(model->GetDescription()));
}

// Only the "task" entry is looked at. Without it, or once the machine is gone from the park,
// nothing matches.
bool ItemVehicle::MatchesCriteria(const ParameterMap& criteria) const {
    const auto found = criteria.GetEntries().find("task");
    if (found == criteria.GetEntries().end()) return false;
    const VehicleModel* model = FindModel(m_model, m_number);
    return model && found->second == model->GetTaskName();
}

} // namespace Build
