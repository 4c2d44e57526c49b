/*
 * Builds the row of widgets for one output material of a plant and turns its radio buttons into a
 * share of production. The constructor loads a layout under a name made from the owner's and the
 * material's, fills in icon and title, and adds the share buttons. A left click on a button goes
 * to the owner's BalanceOutputs with this element, and GetShare and SetShare translate between a
 * button's index and a fraction. No share is stored apart from the buttons.
 */
#include "UI/Advisors/OutputElement.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Core/Shell/GameEngine.h"
#include "RadioButtonEx.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorElementBuildingSiteWorkFacility.h"

namespace Build {

namespace {
Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }
} // namespace

OutputElement::OutputElement(AdvisorElementBuildingSiteWorkFacility* owner, int32_t materialType)
    : m_owner(owner), m_name(owner->GetName() + "_outputWidgets_" + Logistics::GetStringFromMaterialType(materialType)),
      m_material(materialType) {
    CreateWidgets();
}

OutputElement::~OutputElement() {
    // The click handlers are bound to this object, so they go first: the windows may outlive it in
    // the widget handler.
    for (CEGUI::Event::Connection& connection : m_connections)
        if (connection.isValid()) connection->disconnect();
    // Without a window manager the GUI is already down and the root must not be touched.
    if (m_root && CEGUI::WindowManager::getSingletonPtr()) {
        if (m_root->getParent()) m_root->getParent()->removeChild(m_root);
        Widgets().DestroyWidget(m_root, true);
    }
}

void OutputElement::CreateWidgets() {
    m_root = Widgets().LoadLayout(Layout, m_name);
    // With no layout the button list stays empty: GetShare then gives 0 and SetShare does nothing.
    if (!m_root) return;
    if (m_root->getParent()) m_root->getParent()->removeChild(m_root);
    const std::string materialName = Logistics::GetStringFromMaterialType(m_material);
    Widgets().GetWidget(m_name + "_workFacilityOutputIcon")->setProperty("Image", "Lists/Material" + materialName);
    if (Logistics* logistics = GameEngine::GetInstance().GetLogistics()) {
        const std::string& text = logistics->GetMaterial(m_material)->GetText();
        // An empty text id leaves the title as the layout has it, as does a missing Logistics.
        if (!text.empty())
            Widgets()
                .GetWidget(m_name + "_workFacilityOutputTitle")
                ->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(text));
    }
    CEGUI::Window* grid = Widgets().GetWidget(m_name + "_workFacilityOutputButtonGrid");
    // The index is the share in quarters, so the order of m_buttons matters: k = 3 makes the
    // button "75%", which GetShare reads as 0.75.
    for (int k = 0; k < ShareSteps; ++k) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%d%%", 25 * k);
        auto* button =
            static_cast<CEGUI::RadioButtonEx*>(Widgets().CreateWidget("TambleLook/RadioButton", m_name + percent));
        button->setText(percent);
        grid->addChild(button);
        // Only mouse clicks are listened to, so a selection made by SetShare does not start
        // another balancing.
        m_connections.push_back(button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                                       CEGUI::Event::Subscriber(&OutputElement::OnShareClicked, this)));
        m_buttons.push_back(button);
    }
    m_buttons.front()->setSelected(true);
}

bool OutputElement::OnShareClicked(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) m_owner->BalanceOutputs(*this);
    return true;
}

float OutputElement::GetShare() const {
    for (size_t k = 0; k < m_buttons.size(); ++k)
        if (m_buttons[k]->isSelected()) return 0.25f * float(k);
    return 0.0f;
}

void OutputElement::SetShare(float share) {
    // The cast drops the fraction: 0.6 gives 2.4, then 2, the 50% button. 1.25 gives 5, past the
    // last button, and changes nothing.
    const int index = int(share * 4.0f);
    if (index >= 0 && index < int(m_buttons.size())) m_buttons[size_t(index)]->setSelected(true);
}

} // namespace Build
