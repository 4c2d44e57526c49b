#include "UI/Interface/InfoNavigator.h"
#include <CEGUI/Window.h>

namespace Build {

void InfoNavigator::AttachPanel(CEGUI::Window* container) {
    if (CEGUI::Window* panel = GetPanel()) container->addChild(panel);
}

void InfoNavigator::DetachPanel(CEGUI::Window* container) {
    CEGUI::Window* panel = GetPanel();
    if (panel && panel->getParent() == container) container->removeChild(panel);
}

} // namespace Build
