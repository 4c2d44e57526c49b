#include "UI/Organization/PaneChildAdder.h"
#include <CEGUI/widgets/ScrollablePane.h>
#include <CEGUI/widgets/ScrolledContainer.h>

namespace Build {

PaneChildAdder::PaneChildAdder(CEGUI::Window* pane) : m_parent(pane) {
    auto* scrollable = dynamic_cast<CEGUI::ScrollablePane*>(pane);
    if (!scrollable) return;
    // The pane keeps its children in its content, which tells the pane of each change.
    m_content = const_cast<CEGUI::ScrolledContainer*>(scrollable->getContentPane());
    if (!m_content) return;
    m_wasMuted = m_content->isMuted();
    m_autoSized = m_content->isContentPaneAutoSized();
    m_content->setMutedState(true);
    m_content->setContentPaneAutoSized(false);
    m_hold = std::make_unique<CEGUI::StaticLayout::ZOrderNoticeHold>(*m_content);
}

PaneChildAdder::~PaneChildAdder() { Finish(); }

void PaneChildAdder::Add(CEGUI::Window& window) {
    if (!m_parent) return;
    m_parent->addChild(&window);
    m_added = true;
}

void PaneChildAdder::Finish() {
    m_hold.reset();
    if (!m_content) return;
    CEGUI::ScrolledContainer* content = m_content;
    m_content = nullptr;
    // Measured again, still muted; then the pane hears of it, once.
    content->setContentPaneAutoSized(m_autoSized);
    content->setMutedState(m_wasMuted);
    if (!m_added || m_wasMuted) return;
    CEGUI::WindowEventArgs args(content);
    content->fireEvent(CEGUI::ScrolledContainer::EventContentChanged, args, CEGUI::ScrolledContainer::EventNamespace);
}

} // namespace Build
