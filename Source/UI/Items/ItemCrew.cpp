/*
 * Shows a crew's icon, name and member counts, and follows members joining or leaving. SetCrew
 * takes a snapshot of the crew, and Refresh draws it: icon and name are read from the live crew,
 * the counts from the stored fields. The crew is held by number and looked up each time, so a crew
 * that has gone leads to no access through an old pointer.
 */
#include "UI/Items/ItemCrew.h"
#include <CEGUI/CEGUI.h>
#include "Core/CEGUIStringForm.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

// SetCrew ends in a Refresh, which draws nothing until widgets are bound, so Create comes first.
ItemCrew::ItemCrew(const Crew& crew, const std::string& itemName) : IItem(itemName) {
    Create(ModeInfo);
    SetCrew(crew);
    Subscribe();
}

ItemCrew::~ItemCrew() { Unsubscribe(); }

void ItemCrew::SetCrew(const Crew& crew) {
    m_crew = crew.GetId();
    m_name = crew.GetName();
    m_icon = crew.GetIconName();
    int workers = 0, vehicles = 0;
    crew.CountMembers(workers, vehicles);
    m_workers = workers;
    m_vehicles = vehicles;
    // The name contains the crew number, so it changes whenever the panel is given another crew.
    m_registeredName = ItemWidgets::Join({"_ItemCrew", m_itemName, std::to_string(m_crew)});
    Refresh();
}

void ItemCrew::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemCrew");
    SerializeCEGUIString(s, m_name);
    SerializeCEGUIString(s, m_icon);
    s.SerializeByte(m_crew);
    s.SerializeInt(m_workers);
    s.SerializeInt(m_vehicles);
    s.Mark("EndItemCrew");
}

void ItemCrew::BindWidgets() {
    m_iconWidget = GetChildWidget("_itemCrew_crewIcon");
    m_nameText = GetChildWidget("_itemCrew_crewNameText");
    m_workersText = GetChildWidget("_itemCrew_nbWorkersText");
    m_vehiclesText = GetChildWidget("_itemCrew_nbVehiclesText");
}

void ItemCrew::ResetWidgets() { m_iconWidget = m_nameText = m_workersText = m_vehiclesText = nullptr; }

void ItemCrew::Refresh() {
    CrewManagement* crews = ItemServices::Get().crews;
    const Crew* crew = crews ? crews->FindCrew(m_crew) : nullptr;
    // The icon widget stands for all four, since BindWidgets and ResetWidgets set and clear them
    // together.
    if (!crew || !m_iconWidget) return;
    ItemWidgets::SetImage(m_iconWidget, ItemWidgets::Advisors, crew->GetIconName());
    m_nameText->setText(crew->GetName());
    m_workersText->setText("Nb ouvriers : " + std::to_string(m_workers));
    m_vehiclesText->setText("Nb vehicules : " + std::to_string(m_vehicles));
}

bool ItemCrew::IsInterestedIn(unsigned id) const {
    return id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED;
}

void ItemCrew::HandleMessage(const Tarnwick::Message& message) {
    const auto* changed = dynamic_cast<const CrewMessage*>(&message);
    // Messages of another type and changes in other crews are ignored.
    if (!changed || changed->crew != m_crew) return;
    // A member came or went: the counts shown are the crew's own again.
    CrewManagement* crews = ItemServices::Get().crews;
    // The recount has to precede Refresh, which only prints the stored numbers. If the crew cannot
    // be found, the old counts stay and Refresh leaves the widgets as they are.
    if (const Crew* crew = crews ? crews->FindCrew(m_crew) : nullptr) {
        int workers = 0, vehicles = 0;
        crew->CountMembers(workers, vehicles);
        m_workers = workers;
        m_vehicles = vehicles;
    }
    Refresh();
}

} // namespace Build
