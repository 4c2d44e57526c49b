/*
 * Keeps a list of attached widgets it does not own and shows, hides and places them on each
 * refresh. A widget must be unregistered before it is destroyed.
 */
#include "UI/Interface/AttachedWidgets.h"
#include <algorithm>
#include "Settings.h"
#include "UI/Interface/AttachedWidget.h"

namespace Build {

void AttachedWidgets::Register(AttachedWidget& widget) {
    // Registering twice has no effect.
    if (std::find(m_widgets.begin(), m_widgets.end(), &widget) == m_widgets.end()) m_widgets.push_back(&widget);
}

void AttachedWidgets::Unregister(AttachedWidget& widget) {
    m_widgets.erase(std::remove(m_widgets.begin(), m_widgets.end(), &widget), m_widgets.end());
}

void AttachedWidgets::Refresh(int16_t displayedFloor) {
    const bool help = Tarnwick::Settings::GetInstance().GetBool(ShowSettingKey, true);
    // Nothing called in this loop may register or unregister a widget, as that would invalidate
    // the iteration.
    for (AttachedWidget* widget : m_widgets) {
        const bool shown =
            help && widget->GetBlock().floor == displayedFloor && m_shownType && m_shownType(widget->GetTypeId());
        widget->SetVisible(shown);
        if (shown) widget->UpdateScreenPosition();
    }
}

} // namespace Build
