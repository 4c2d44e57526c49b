/*
 * Offers one crew, given by name and icon, and creates it when its button is clicked. The panel
 * keeps only these two strings; the click turns the icon name into a number and hands both to the
 * crew management. BindWidgets connects the button and ResetWidgets disconnects it, so the handler
 * lives just as long as the binding.
 */
#include "UI/Items/ItemCrewCreation.h"
#include <CEGUI/CEGUI.h>
#include "Core/CEGUIStringForm.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemCrewCreation::ItemCrewCreation(const std::string& crewName, const std::string& crewIcon,
                                   const std::string& itemName)
    : IItem(itemName), m_crewName(crewName), m_crewIcon(crewIcon) {
    Create(ModeNormal);
    m_registeredName = BuildRegisteredName({Key, crewName, crewIcon, itemName});
    Refresh();
    Subscribe();
}

ItemCrewCreation::~ItemCrewCreation() { Unsubscribe(); }

// The item name is last in the list but comes right after the key here: {"_ItemCrewCreation",
// "Red", "icon2", "list"} joins the key, "list", "crewName", "Red", "crewIcon" and "icon2". The
// constructor must pass its list in this same order.
std::string ItemCrewCreation::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join(
        {Key, ItemWidgets::Entry(p, 3), "crewName", ItemWidgets::Entry(p, 1), "crewIcon", ItemWidgets::Entry(p, 2)});
}

std::unique_ptr<IItem> ItemCrewCreation::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemCrewCreation>(ItemWidgets::Entry(p, 1), ItemWidgets::Entry(p, 2),
                                              ItemWidgets::Entry(p, 3));
}

void ItemCrewCreation::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemCrewCreation");
    SerializeCEGUIString(s, m_crewName);
    SerializeCEGUIString(s, m_crewIcon);
    s.Mark("EndItemCrewCreation");
}

void ItemCrewCreation::SetDisplayMode(int32_t mode, bool force) {
    (void)mode;
    // The force flag is still passed on; only the mode is replaced.
    IItem::SetDisplayMode(ModeNormal, force);
}

void ItemCrewCreation::BindWidgets() {
    m_icon = GetChildWidget("_itemCrewCreation_crewIcon");
    m_button = GetChildWidget("_itemCrewCreation_creationButton");
    AddConnection(m_button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                           CEGUI::Event::Subscriber(&ItemCrewCreation::OnCreate, this)));
}

void ItemCrewCreation::ResetWidgets() {
    // Disconnects the click handler before the button pointer is lost.
    DisconnectAll();
    m_icon = m_button = nullptr;
}

void ItemCrewCreation::Refresh() {
    if (m_icon) ItemWidgets::SetImage(m_icon, ItemWidgets::Advisors, m_crewIcon);
}

// Without a crew management the click has no effect. The event counts as handled either way, and
// the panel itself is not changed here.
bool ItemCrewCreation::OnCreate(const CEGUI::EventArgs&) {
    if (CrewManagement* crews = ItemServices::Get().crews)
        crews->CreateCrew(uint8_t(CrewManagement::GetIconNumber(m_crewIcon)), m_crewName);
    return true;
}

} // namespace Build
