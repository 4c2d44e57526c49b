#include "UI/Organization/PaneChildAdder.h"
#include <CEGUI/widgets/ScrollablePane.h>
#include <CEGUI/widgets/ScrolledContainer.h>
#include <algorithm>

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

void PaneChildAdder::Expect(const CEGUI::Rectf& area) {
    // A content muted by someone else hears of nothing, now or at Finish; a
    // content area set by hand stays as it was set.
    if (!m_content || m_wasMuted || !m_autoSized) return;
    // Never less than the content covers now: the bars keep their positions.
    const CEGUI::Rectf now = m_content->getContentArea();
    const CEGUI::Rectf united(std::min(now.left(), area.left()), std::min(now.top(), area.top()),
                              std::max(now.right(), area.right()), std::max(now.bottom(), area.bottom()));
    if (united == now) return;
    m_content->setContentArea(united);
    m_content->setMutedState(false);
    CEGUI::WindowEventArgs args(m_content);
    m_content->fireEvent(CEGUI::ScrolledContainer::EventContentChanged, args, CEGUI::ScrolledContainer::EventNamespace);
    m_content->setMutedState(true);
    m_expected = true;
}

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
    // Told to expect more, the pane learns what came, even nothing.
    if (!(m_added || m_expected) || m_wasMuted) return;
    CEGUI::WindowEventArgs args(content);
    content->fireEvent(CEGUI::ScrolledContainer::EventContentChanged, args, CEGUI::ScrolledContainer::EventNamespace);
}

} // namespace Build
