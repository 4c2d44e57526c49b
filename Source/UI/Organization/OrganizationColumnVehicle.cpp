/*
 * Keeps a crew's vehicle items in step with its members and handles vehicles dropped on the
 * column. A drop only changes the model: it assigns the vehicle to the crew, after renting it
 * first if it came from the catalogue. The items themselves are added and removed in
 * HandleMessage, when a member message for this crew arrives. Header changes take a separate path,
 * from bonus and meeting messages to UpdateTitle. The crew number ties all of this together, so a
 * loaded column matches its crew only once Serialize has read it.
 */
#include "UI/Organization/OrganizationColumnVehicle.h"
#include <CEGUI/CEGUI.h>
#include <exception>
#include "Construction/BuildingSite.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Settings.h"
#include "StaticLayout.h"
#include "Tools/ExceptionLog.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemVehicle.h"
#include "UI/Organization/OrganizationDrops.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

namespace {

void Voice(const OrganizationWindow& window) {
    if (window.GetServices().voice) window.GetServices().voice("OrgaWin10_", nullptr);
}

} // namespace

OrganizationColumnVehicle::OrganizationColumnVehicle(OrganizationWindow& owner, const std::string& name,
                                                     uint8_t crew)
    : IOrganizationColumn(owner, name), m_crew(crew) {
    CreateWindow();
    // Starts with no items; vehicles come in one by one through MSG_CREW_MEMBER_ADDED.
    AddItems({}, true);
    SubscribeToMessenger();
}

OrganizationColumnVehicle::OrganizationColumnVehicle(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnVehicle::~OrganizationColumnVehicle() { UnsubscribeFromMessenger(); }

bool OrganizationColumnVehicle::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED ||
           id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN || id == MSG_CREW_MEETING_STARTED ||
           id == MSG_CREW_MEETING_ENDED;
}

void OrganizationColumnVehicle::UpdateTitle() {
    CrewManagement* crews = GetOwner().GetServices().crews;
    m_header.Fill(crews ? crews->FindCrew(m_crew) : nullptr, "_1622");
}

bool OrganizationColumnVehicle::OnMaximizeClicked(const CEGUI::EventArgs& args) {
    // The crew's header has a large and a small form, switched here before the base handles the
    // click.
    m_header.ShowLarge(true);
    return IOrganizationColumn::OnMaximizeClicked(args);
}

bool OrganizationColumnVehicle::OnMinimizeClicked(const CEGUI::EventArgs& args) {
    m_header.ShowLarge(false);
    return IOrganizationColumn::OnMinimizeClicked(args);
}

// The crew number is part of the item's name, so a vehicle that changes crew gets a different item
// in each crew's column.
IItem* OrganizationColumnVehicle::GetVehicleItem(const Vehicle& vehicle) {
    const std::string& model = vehicle.GetVehicleModelName();
    return GetItem(ItemVehicle::BuildParameters(model, vehicle.GetNumber(),
                                                GetOwner().GetVehicleItemName(m_crew, model, vehicle.GetNumber())));
}

bool OrganizationColumnVehicle::CanRentVehicle(const VehicleModel& model, bool checkCredits) const {
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    // Credits are checked only when asked for and when there is a site; the limit below is checked
    // either way.
    if (checkCredits && services.site && !services.site->HasFacilityCredits(model)) return false;
    int held = 0;
    // Sums the vehicles of every crew except number 0. With a limit of 20, crews holding 12 and 7
    // give 19 and one more may be rented; at 20 the answer is no. Without crew management the sum
    // stays 0.
    if (services.crews)
        for (size_t i = 0; i < services.crews->GetCrewCount(); ++i)
            if (Crew* crew = services.crews->GetCrewAt(i); crew && crew->GetId() != 0) held += crew->CountVehicles();
    return held < Tarnwick::Settings::GetInstance().GetInt(MaxRentKey, DefaultMaxRent);
}

bool OrganizationColumnVehicle::OnItemDropped(CEGUI::StaticLayout& dragged) {
    const std::vector<std::string>& info = dragged.GetSourceDragInfo();
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    if (info.size() < 2 || !services.vehicles || !services.crews) return false;
    if (info[0] == "_ItemVehicle") {
        Vehicle* vehicle = OrganizationDrops::DraggedVehicle(GetOwner(), info);
        if (!vehicle) return false;
        // A vehicle already in this crew is refused, so dropping it back on its own column changes
        // nothing. One held by no crew is still accepted.
        Crew* holder = services.crews->FindCrewOfMember(vehicle);
        if (holder && holder->GetId() == m_crew) return false;
        services.crews->AssignToCrew(vehicle, m_crew);
        Voice(GetOwner());
        return true;
    }
    if (info[0] != "_ItemVehicleCatalog") return false;
    const VehicleModel* model = nullptr;
    // The model is looked up by name in the park's list, and an unknown name ends the drop before
    // anything is rented.
    for (const VehicleModel& candidate : services.vehicles->GetModels())
        if (candidate.GetName() == info[1]) model = &candidate;
    if (!model || !CanRentVehicle(*model, true)) return false;
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = info[1];
    // The answer comes back in the message itself: the rented vehicle is read from rent.vehicle
    // right after Post, so the request must be handled before Post returns. If the field is still
    // null, the drop fails with a trace and nothing is assigned.
    Tarnwick::Messenger::GetInstance().Post(rent);
    if (!rent.vehicle) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A rent of " + info[1] + " brought no vehicle");
        return false;
    }
    services.crews->AssignToCrew(rent.vehicle, m_crew);
    Voice(GetOwner());
    return true;
}

void OrganizationColumnVehicle::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    // Meeting messages are FlagsMessage with the crew number as their byte, while the ids handled
    // further down are CrewMessage. The id must be tested before each cast, as static_cast checks
    // nothing.
    if (id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED) {
        if (static_cast<const FlagsMessage&>(message).GetByte() == m_crew) UpdateTitle();
        return;
    }
    if (id != MSG_CREW_MEMBER_ADDED && id != MSG_CREW_MEMBER_REMOVED && id != MSG_CREW_BONUS_ASSIGNED &&
        id != MSG_CREW_BONUS_WITHDRAWN)
        return;
    const auto& crewMessage = static_cast<const CrewMessage&>(message);
    if (crewMessage.crew != m_crew) return;
    if (id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN) {
        UpdateTitle();
        return;
    }
    // Members that are not vehicles give null here and leave the column as it is.
    auto* vehicle = dynamic_cast<Vehicle*>(static_cast<CrewMember*>(crewMessage.object));
    if (!vehicle) return;
    IItem* item = GetVehicleItem(*vehicle);
    if (!item) return;
    if (id == MSG_CREW_MEMBER_ADDED) {
        AddItem(item, true);
        return;
    }
    // The column lets go of the item before it is unregistered, or it would be left holding a dead
    // pointer.
    RemoveItem(item, true);
    // The vehicle item dies here; the vehicle's next crew makes its own.
    ItemManager::GetInstance().UnregisterItem(item->GetRegisteredName());
}

void OrganizationColumnVehicle::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnVehicle_Begin");
    s.SerializeByte(m_crew);
    s.SerializeByte(m_crewDeleted);
    s.SerializeByte(m_removable);
    s.Mark("OrganizationColumnVehicle_End");
    // The base's data comes after the three bytes above, and reading depends on the same order.
    IOrganizationColumn::Serialize(s);
}

} // namespace Build
