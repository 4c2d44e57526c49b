#include "UI/Interface/WindowStacking.h"
#include <CEGUI/Window.h>
#include <algorithm>

namespace Build {

namespace {

// Reaches the draw list and the z-order notice that CEGUI keeps for its
// windows' own use; never built.
class DrawListAccess : public CEGUI::Window {
public:
    using DrawList = ChildDrawList;
    static DrawList& Of(CEGUI::Window& window) { return window.*(&DrawListAccess::d_drawList); }
    static void NotifyZChange(CEGUI::Window& window) { (window.*(&DrawListAccess::onZChange_impl))(); }
};

bool CanRewrite(const std::vector<CEGUI::Window*>& windows) {
    CEGUI::Window* parent = windows.front() ? windows.front()->getParent() : nullptr;
    if (!parent) return false;
    return std::all_of(windows.begin(), windows.end(), [parent](const CEGUI::Window* window) {
        return window && window->getParent() == parent && !window->isAlwaysOnTop() && window->isZOrderingEnabled();
    });
}

void MoveToBackOneByOne(const std::vector<CEGUI::Window*>& windows) {
    for (CEGUI::Window* window : windows)
        if (window) window->moveToBack();
}

} // namespace

void WindowStacking::MoveToBackInTurn(const std::vector<CEGUI::Window*>& windows) {
    if (windows.empty()) return;
    if (!CanRewrite(windows)) return MoveToBackOneByOne(windows);
    CEGUI::Window* parent = windows.front()->getParent();
    DrawListAccess::DrawList& drawList = DrawListAccess::Of(*parent);
    m_sorted.assign(windows.begin(), windows.end());
    std::sort(m_sorted.begin(), m_sorted.end());
    // The moved windows backmost, last given first, then the others as they were.
    m_wanted.assign(windows.rbegin(), windows.rend());
    for (CEGUI::Window* window : drawList)
        if (!std::binary_search(m_sorted.begin(), m_sorted.end(), window)) m_wanted.push_back(window);
    // A window given twice: its last move is the one that counts.
    if (m_wanted.size() != drawList.size()) return MoveToBackOneByOne(windows);
    // As moveToBack does: a window sent back is no longer the active one.
    for (CEGUI::Window* window : windows)
        if (window->isActive()) window->deactivate();
    if (!std::equal(m_wanted.begin(), m_wanted.end(), drawList.begin())) {
        std::copy(m_wanted.begin(), m_wanted.end(), drawList.begin());
        DrawListAccess::NotifyZChange(*windows.back());
    }
    parent->moveToBack();
}

} // namespace Build
