#pragma once
#include <vector>

namespace CEGUI {
class Window;
}

namespace Build {

// Sends windows to the back of their parent's draw list one after the other,
// as CEGUI's moveToBack of each in turn would: the last one given ends behind
// all. CEGUI tells every sibling of each restack, so n restacks under a parent
// of k children cost n·k notifications, too many for every camera move; when
// the windows share a parent, are not always on top and keep z-ordering, the
// draw list is rewritten in one pass and the siblings told once, and nothing
// is done when it already reads so. Otherwise each window takes moveToBack.
// Keeps its working lists from one call to the next.
class WindowStacking {
public:
    void MoveToBackInTurn(const std::vector<CEGUI::Window*>& windows);

private:
    std::vector<CEGUI::Window*> m_sorted;
    std::vector<CEGUI::Window*> m_wanted;
};

} // namespace Build
