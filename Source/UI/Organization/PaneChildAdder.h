#pragma once
#include <CEGUI/Rect.h>
#include <memory>
#include "StaticLayout.h"

namespace CEGUI {
class ScrolledContainer;
class Window;
} // namespace CEGUI

namespace Build {

// Adds many windows to a scrollable pane and lets the pane and its content
// hear of them once, at Finish: otherwise each window added makes the pane
// measure all its content and set its bars again, and tells every window
// already there of the new drawing order. Any other parent takes its windows
// one by one as usual.
class PaneChildAdder {
public:
    explicit PaneChildAdder(CEGUI::Window* pane);
    ~PaneChildAdder();
    PaneChildAdder(const PaneChildAdder&) = delete;
    PaneChildAdder& operator=(const PaneChildAdder&) = delete;

    // Before the windows join: the area they and the windows already there
    // will cover. The pane sets its bars for it while it holds only the
    // windows already there: a bar that shows or hides makes the pane lay out
    // every window it holds, and the new ones, added after, are then spared.
    // Finish measures the content again all the same.
    void Expect(const CEGUI::Rectf& area);
    void Add(CEGUI::Window& window);
    // The content measured once and heard by the pane; the drawing order told.
    void Finish();

private:
    CEGUI::Window* m_parent;
    CEGUI::ScrolledContainer* m_content = nullptr;
    bool m_wasMuted = false, m_autoSized = false, m_added = false, m_expected = false;
    std::unique_ptr<CEGUI::StaticLayout::ZOrderNoticeHold> m_hold;
};

} // namespace Build
