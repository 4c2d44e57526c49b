#include "UI/Advisors/AdvisorElementSector.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Architect.h"
#include "Construction/Sectors/ISectorInfo.h"
#include <OGRE/OgreFrameListener.h>
#include "Core/Messages/MessageIds.h"
#include "Graphics/Engine.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorArchitect.h"

namespace Build {

AdvisorElementSector::AdvisorElementSector(ISectorInfo* type, const CEGUI::String& title, const std::string& imageName,
                                           class AdvisorArchitect* advisor)
    : AdvisorElementArchitect(Sector, type->GetName(), imageName, DetailsLayout, advisor), m_type(type) {
    SetCriterion("type", "sector");
    Architect* architect = advisor->GetArchitect();
    if (architect && architect->HasChoiceSet(type->GetName())) SetChoiceSetName(type->GetName());
    SetTitle(title);
}

bool AdvisorElementSector::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = AdvisorElementArchitect::OnSelected(args);
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (advisor.HasWidget("_traceButton")) {
        CEGUI::Window* trace = advisor.GetWidget("_traceButton");
        trace->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_557")));
        trace->setEnabled(IsRetractable());
        advisor.AddConnection(trace->subscribeEvent(CEGUI::Window::EventMouseClick,
                                                    CEGUI::Event::Subscriber(&AdvisorElementSector::StartSectorTrace, this)),
                              true);
    }
    return handled;
}

bool AdvisorElementSector::StartSectorTrace(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button == CEGUI::LeftButton) Trace();
    return true;
}

void AdvisorElementSector::OnRetractChanged(bool retracted, int notify) {
    if (retracted && notify != 0) Trace();
}

void AdvisorElementSector::Trace() {
    PointerMessage sector(MSG_MODE_SECTOR, m_type);
    Tarnwick::Messenger::GetInstance().Post(sector);
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (!advisor.IsRetracted()) advisor.SetRetracted(true, 0);
    // Closing the panel deselects this element, whose button's click may be
    // running: the panel closes at the next frame.
    m_closing = Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) {
        m_closing.disconnect();
        GetArchitectAdvisor().Open(false);
    });
}

} // namespace Build
