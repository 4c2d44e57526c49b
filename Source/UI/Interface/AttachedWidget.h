#pragma once
#include <cstdint>
#include <set>

namespace CEGUI {
class Window;
}

namespace Build {

// A window that the in-game interface keeps over a point of the 3D site,
// shown only while its floor is on display. An abstract base: a subclass
// gives the window and its run-time type id, registers with the interface
// and unregisters when it goes. A stand-in until attached widgets are built:
// it has no world point and places its window nowhere (UpdateScreenPosition
// does nothing), and no subclass exists yet.
class AttachedWidget {
public:
    explicit AttachedWidget(int16_t floor = 0) : m_floor(floor) {}
    AttachedWidget(const AttachedWidget&) = delete;
    AttachedWidget& operator=(const AttachedWidget&) = delete;
    virtual ~AttachedWidget() = default;

    virtual CEGUI::Window* GetWindow() const = 0;
    virtual void UpdateScreenPosition() {}
    // Stores the flag and shows or hides the window.
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return m_visible; }
    virtual int GetTypeId() const = 0;

    int16_t GetFloor() const { return m_floor; }
    void SetFloor(int16_t floor) { m_floor = floor; }

    // A new run-time type id, from a counter starting at 0.
    static int NewTypeId();
    // The types the interface shows: the sector view's in the sector mode,
    // the need views' in the others; each class enters its own id.
    static int& SectorViewType();
    static std::set<int>& NeedViewTypes();

private:
    int16_t m_floor;
    bool m_visible = true;
};

} // namespace Build
