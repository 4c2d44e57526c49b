#include "UI/Interface/AttachedWidget.h"
#include <CEGUI/Window.h>

namespace Build {

void AttachedWidget::SetVisible(bool visible) {
    m_visible = visible;
    if (CEGUI::Window* window = GetWindow()) window->setVisible(visible);
}

int AttachedWidget::NewTypeId() {
    static int next = 0;
    return next++;
}

int& AttachedWidget::SectorViewType() {
    static int type = -1;
    return type;
}

std::set<int>& AttachedWidget::NeedViewTypes() {
    static std::set<int> types;
    return types;
}

} // namespace Build
