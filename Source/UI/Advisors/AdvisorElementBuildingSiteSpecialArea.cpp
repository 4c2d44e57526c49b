/*
 * Turns a choice in the building-site advisor into a zone-mode request for one kind of special
 * area. The constructor takes name, picture and filter criteria from the catalogue's definition,
 * and OnSelected looks the definition up again by kind to fill the details. A click on the button
 * or a folding window leads to Activate, which posts the request and then folds the window itself.
 * That fold comes back through OnRetractChanged, so m_activating has to span it.
 */
#include "UI/Advisors/AdvisorElementBuildingSiteSpecialArea.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorBuildingSite.h"

namespace Build {

namespace {
// An empty id gives an empty text without asking the text manager.
CEGUI::String Localized(const std::string& id) {
    return id.empty() ? CEGUI::String() : Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id);
}
} // namespace

AdvisorElementBuildingSiteSpecialArea::AdvisorElementBuildingSiteSpecialArea(const SpecialArea& definition,
                                                                             int32_t type,
                                                                             const SpecialAreaCatalog& catalog,
                                                                             class AdvisorBuildingSite* advisor)
    : AdvisorElement(definition.GetTextSuffix(), definition.GetImage(), DetailsLayout, advisor), m_siteAdvisor(advisor),
      m_catalog(&catalog), m_type(type) {
    // Both criteria are fixed here from the definition and the kind; Serialize changes m_type
    // without setting them again.
    SetCriterion("category", definition.GetCategory());
    SetCriterion("typeSpecial", SpecialAreaCatalog::GetTypeName(type));
}

void AdvisorElementBuildingSiteSpecialArea::Activate() {
    // Folding the window tells the selected element again: one request a click.
    if (m_activating) return;
    m_activating = true;
    // The kind is found through the name, which the constructor set to the definition's text
    // suffix, and not through m_type.
    m_requested = m_catalog->FindTypeByTextId(GetName());
    // The message carries an address, so the kind sits in a member that still exists after this
    // call returns, not in a local.
    PointerMessage zone(MSG_MODE_ZONE, &m_requested);
    Tarnwick::Messenger::GetInstance().Post(zone);
    // A notify value other than 0 makes OnRetractChanged call Activate again; the flag set above
    // stops that second call.
    m_siteAdvisor->SetRetracted(true, 1);
    m_activating = false;
}

void AdvisorElementBuildingSiteSpecialArea::OnRetractChanged(bool retracted, int notify) {
    if (retracted && notify != 0) Activate();
}

bool AdvisorElementBuildingSiteSpecialArea::OnSelected(const CEGUI::EventArgs& args) {
    AdvisorElement::OnSelected(args);
    class AdvisorBuildingSite& advisor = *m_siteAdvisor;
    if (advisor.HasWidget("_traceButton")) {
        CEGUI::Window* trace = advisor.GetWidget("_traceButton");
        trace->setText(Localized("_557"));
        trace->setEnabled(IsAvailable());
        advisor.AddConnection(trace->subscribeEvent(CEGUI::Window::EventMouseClick,
                                                    CEGUI::Event::Subscriber(
                                                        &AdvisorElementBuildingSiteSpecialArea::OnTraceClicked, this)),
                              true);
    }
    const SpecialAreaCatalog& catalog = *m_catalog;
    // Serialize accepts any kind from 0 to 8, whether or not the catalogue defines it. Without a
    // definition the button is still set up, but picture and description stay as they are.
    if (!catalog.GetDefinitions().count(m_type)) return true;
    const SpecialArea& definition = catalog.GetSpecialArea(m_type);
    if (advisor.HasWidget("_icon"))
        advisor.GetWidget("_icon")->setProperty(
            "Image", definition.GetImage().empty() ? "" : std::string(ListImageset) + "/" + definition.GetImage());
    // A missing description leaves the widget's text alone, whereas a missing picture clears the
    // image above.
    if (!definition.GetDescription().empty() && advisor.HasWidget("_description"))
        advisor.GetWidget("_description")->setText(Localized(definition.GetDescription()));
    return true;
}

bool AdvisorElementBuildingSiteSpecialArea::OnTraceClicked(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) Activate();
    return true;
}

void AdvisorElementBuildingSiteSpecialArea::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementBuildingSiteSpecialArea");
    int32_t type = m_type;
    s.SerializeInt(type);
    if (s.IsReading()) {
        // The value is read into a local first, so the range check comes before m_type changes.
        if (type < 0 || type > 8) s.Refuse("a building-site area element of an unknown kind");
        m_type = type;
    }
    s.Mark("EndAdvisorElementBuildingSiteSpecialArea");
}

} // namespace Build
