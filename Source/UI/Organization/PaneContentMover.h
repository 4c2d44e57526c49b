#pragma once
#include <CEGUI/UDim.h>

namespace CEGUI {
class Window;
}

namespace Build {

// Moves many windows of one parent, a scrollable pane's content, and lets the
// pane hear of its content's change once, at Finish: a pane that
// hears of each window moved measures all its content again each time, and
// a column of many items or a window of many columns would pay for that once
// per window moved. Windows that stay where they are are not touched.
class PaneContentMover {
public:
    void Move(CEGUI::Window& window, const CEGUI::UVector2& position);
    // The content hears of the last window moved, if any.
    void Finish();

private:
    CEGUI::Window* m_lastMoved = nullptr;
};

} // namespace Build
