/*
 * Shows a crew's name, the column's title and the crew's coefficients in a column header. Load
 * runs first, finding each widget by the column's prefix; until then Fill and ShowLarge return at
 * once, using the name widget as the sign that loading is done.
 */
#include "UI/Organization/CrewHeaderPanel.h"
#include <CEGUI/CEGUI.h>
#include <sstream>
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/Crew.h"
#include "Text/LocalizedWidgetManager.h"

namespace Build {

// Entry i names the widget that Fill gives values[i], so this order must match that of the crew's
// coefficients.
const char* const CrewHeaderPanel::IndicatorNames[8] = {"_crewQuickness", "_crewQuality", "_crewMotivation",
                                                         "_crewStamina",    "_crewSecurity", "_crewCleaness",
                                                         "_crewEducation",  "_crewMaintenance"};

void CrewHeaderPanel::Load(const std::string& columnName, CEGUI::Window* headerInfoPanel) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    CEGUI::Window* root = widgets.LoadLayout(Layout, columnName);
    m_name = widgets.GetWidget(columnName + "_nameText");
    m_type = widgets.GetWidget(columnName + "_typeColumnText");
    for (size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = widgets.GetWidget(columnName + IndicatorNames[i] + "Text");
    m_destroy = widgets.GetWidget(columnName + "_destroyCrewButton");
    m_indicators = widgets.GetWidget(columnName + "_IndicatorsPanel");
    // A root that already hangs in the panel is not added a second time.
    if (root && headerInfoPanel && root->getParent() != headerInfoPanel) headerInfoPanel->addChild(root);
}

void CrewHeaderPanel::Fill(const Crew* crew, const char* titleTextId) {
    if (!m_name) return;
    m_type->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextForName(titleTextId));
    // The title is already set here, so without a crew only the name and the values keep their
    // last text.
    if (!crew) return;
    m_name->setText(reinterpret_cast<const CEGUI::utf8*>(crew->GetName().c_str()));
    const Crew::Coefficients& values = crew->GetEffectiveCoefficients();
    for (size_t i = 0; i < m_values.size(); ++i) {
        // At most seven significant digits.
        std::ostringstream out;
        // For example, 0.5 stays 0.5 and 1234.56789 becomes 1234.568.
        out.precision(7);
        out << values[i];
        m_values[i]->setText(out.str());
    }
}

void CrewHeaderPanel::ShowLarge(bool large) {
    if (!m_name) return;
    m_type->setVisible(!large);
    m_indicators->setVisible(large);
    m_name->setVisible(large);
}

} // namespace Build
