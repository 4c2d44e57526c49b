/*
 * Shows a fixed localized text for the building site and sets it again whenever the site changes.
 * The panel opens in the info mode, is filled once, and then stays subscribed until it is
 * destroyed.
 */
#include "UI/Items/ItemBuildingSite.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/MessageIds.h"
#include "Serializer.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemBuildingSite::ItemBuildingSite(const std::string& itemName) : IItem(itemName) {
    m_registeredName = ItemWidgets::Join({"_ItemBuildingSite", itemName});
    Create(ModeInfo);
    Refresh();
    Subscribe();
}

ItemBuildingSite::~ItemBuildingSite() { Unsubscribe(); }

// The item has no values of its own to store, so the two marks stand next to each other.
void ItemBuildingSite::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemBuildingSite");
    s.Mark("EndItemBuildingSite");
}

void ItemBuildingSite::BindWidgets() {
    m_text = GetChildWidget("_itemBuildingSite_buildingSiteText");
    m_icon = GetChildWidget("_itemBuildingSite_buildingSiteIcon");
}

void ItemBuildingSite::ResetWidgets() { m_text = m_icon = nullptr; }

void ItemBuildingSite::Refresh() {
    // The text pointer is null while no widgets are bound; a refresh then does nothing.
    if (m_text) m_text->setText(ItemWidgets::Text("_533"));
}

bool ItemBuildingSite::IsInterestedIn(unsigned id) const { return id == MSG_BUILDING_SITE_CHANGED; }

void ItemBuildingSite::HandleMessage(const Tarnwick::Message&) { Refresh(); }

} // namespace Build
