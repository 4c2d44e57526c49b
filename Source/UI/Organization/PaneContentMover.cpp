#include "UI/Organization/PaneContentMover.h"
#include <CEGUI/Window.h>

namespace Build {

void PaneContentMover::Move(CEGUI::Window& window, const CEGUI::UVector2& position) {
    if (window.getPosition() == position) return;
    // Muted, the window's own move is still laid out (its screen area and its
    // children's); only the move's event, which the pane's content listens
    // to, is held back.
    const bool muted = window.isMuted();
    window.setMutedState(true);
    window.setPosition(position);
    window.setMutedState(muted);
    m_lastMoved = &window;
}

void PaneContentMover::Finish() {
    if (!m_lastMoved) return;
    // One move heard: the content measures its children once.
    CEGUI::ElementEventArgs args(m_lastMoved);
    m_lastMoved->fireEvent(CEGUI::Element::EventMoved, args, CEGUI::Element::EventNamespace);
    m_lastMoved = nullptr;
}

} // namespace Build
