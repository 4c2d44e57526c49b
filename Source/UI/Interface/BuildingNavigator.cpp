/*
 * Creates the site's page, applies the display mode to it and only then shows it.
 */
#include "UI/Interface/BuildingNavigator.h"
#include "UI/Items/ItemBuildingSite.h"

namespace Build {

BuildingNavigator::BuildingNavigator(int32_t displayMode)
    : InfoNavigator(displayMode), m_item(std::make_unique<ItemBuildingSite>(ItemName)) {
    ApplyMode(*m_item);
    m_item->Show();
}

// Defined here, where the item's type is complete, as its unique_ptr needs.
BuildingNavigator::~BuildingNavigator() = default;

IItem* BuildingNavigator::GetPanel() const { return m_item.get(); }

} // namespace Build
