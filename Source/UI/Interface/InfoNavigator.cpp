/*
 * Sets a navigator's position and passes its current item panel to or from a container window;
 * before the first item there is no panel and nothing happens.
 */
#include "UI/Interface/InfoNavigator.h"
#include <CEGUI/Window.h>
#include "UI/Items/IItem.h"

namespace Build {

void InfoNavigator::SetIndex(uint16_t position) {
    m_position = position;
    Refresh();
}

void InfoNavigator::AttachPanel(CEGUI::Window* container) {
    if (IItem* panel = GetPanel()) panel->AttachTo(container);
}

void InfoNavigator::DetachPanel(CEGUI::Window* container) {
    if (IItem* panel = GetPanel()) panel->DetachFrom(container);
}

void InfoNavigator::ApplyMode(IItem& item) const { item.SetDisplayMode(m_displayMode, false); }

} // namespace Build
