/*
 * Fills its list from the free icons of CrewManagement and then follows crew messages: a created
 * crew takes its offer away, a deleted one brings an offer back. An offer is identified by crew
 * name and icon together, and the name is derived from the icon when the list is filled. The
 * maximize and minimize buttons are hidden again after each step that may show them.
 */
#include "UI/Organization/OrganizationColumnCrewCreation.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "UI/Items/ItemCrewCreation.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnCrewCreation::OrganizationColumnCrewCreation(OrganizationWindow& owner, const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    std::list<IItem*> items;
    // The offers are collected first and added in one call, once the window exists.
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

// Adds no offers itself; the factory calls Serialize next to restore the column.
OrganizationColumnCrewCreation::OrganizationColumnCrewCreation(OrganizationWindow& owner)
    : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnCrewCreation::~OrganizationColumnCrewCreation() { UnsubscribeFromMessenger(); }

bool OrganizationColumnCrewCreation::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_CREATED || id == MSG_CREW_DELETED;
}

void OrganizationColumnCrewCreation::CreateHeader() {
    GetMaximizeButton()->setVisible(false);
    GetMinimizeButton()->setVisible(false);
}

void OrganizationColumnCrewCreation::CreateWindow() {
    IOrganizationColumn::CreateWindow();
    // Hidden after the base call, so the result does not depend on how the base left the buttons.
    GetMaximizeButton()->setVisible(false);
    GetMinimizeButton()->setVisible(false);
}

// The icon gives a number and the number gives the name, so the same icon leads to the same crew
// name.
std::string OrganizationColumnCrewCreation::GetCrewNameOfIcon(const std::string& icon) {
    return CrewManagement::MakeCrewName(CrewManagement::GetIconNumber(icon));
}

void OrganizationColumnCrewCreation::FillItems(std::list<IItem*>& items) {
    CrewManagement* crews = GetOwner().GetServices().crews;
    // Without crew management the list is left as it was passed in.
    if (!crews) return;
    for (const std::string& icon : crews->GetFreeIcons())
        if (IItem* item = GetCreationItem(GetCrewNameOfIcon(icon), icon)) items.push_back(item);
}

IItem* OrganizationColumnCrewCreation::GetCreationItem(const std::string& crewName,
                                                                 const std::string& icon) {
    return GetItem({"_ItemCrewCreation", crewName, icon,
                    GetPrefix() + "_itemCrewCreation_crewName_" + crewName + "_crewIcon_" + icon});
}

IItem* OrganizationColumnCrewCreation::FindCreationItem(const std::string& crewName,
                                                                  const std::string& icon) const {
    for (IItem* item : GetItems())
        if (const auto* creation = dynamic_cast<const ItemCrewCreation*>(item);
            creation && creation->GetCrewName() == crewName && creation->GetCrewIcon() == icon)
            return item;
    // When nothing matches, the last offer stands in for the one sought; null comes back only from
    // an empty list.
    return GetItems().empty() ? nullptr : GetItems().back();
}

void OrganizationColumnCrewCreation::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    if (message.GetId() != MSG_CREW_CREATED && message.GetId() != MSG_CREW_DELETED) return;
    const auto& crew = static_cast<const CrewMessage&>(message);
    if (message.GetId() == MSG_CREW_CREATED) {
        // The name is derived from the icon rather than taken from the message, because FillItems
        // named the offers that way.
        RemoveItem(FindCreationItem(GetCrewNameOfIcon(crew.iconName), crew.iconName), true);
    } else {
        AddItem(GetCreationItem(crew.name, crew.iconName), true);
    }
}

void OrganizationColumnCrewCreation::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnCrewCreation");
    IOrganizationColumn::Serialize(s);
    s.Mark("OrganizationColumnCrewCreationEnd");
    // The display mode read shows a button the column never shows.
    if (s.IsReading()) {
        GetMaximizeButton()->setVisible(false);
        GetMinimizeButton()->setVisible(false);
    }
}

} // namespace Build
