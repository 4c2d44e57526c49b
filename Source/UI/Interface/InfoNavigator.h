#pragma once
#include <cstdint>

namespace CEGUI {
class Window;
}

namespace Build {

// A page navigator of the info window: its position among the things of its
// kind and the item panel of the thing shown. A stand-in until the item
// panels are built: it has one page and no panel; its position is kept.
class InfoNavigator {
public:
    virtual ~InfoNavigator() = default;
    virtual bool HasNext() const { return false; }
    virtual bool HasPrevious() const { return false; }
    virtual void Next() {}
    virtual void Previous() {}
    virtual void SetIndex(uint16_t position) { m_position = position; }
    virtual CEGUI::Window* GetPanel() const { return nullptr; }
    virtual void Refresh() { ++m_refreshes; }

    uint16_t GetPosition() const { return m_position; }
    int GetRefreshCount() const { return m_refreshes; }
    // The current panel's window into the container, or out of it.
    void AttachPanel(CEGUI::Window* container);
    void DetachPanel(CEGUI::Window* container);

protected:
    uint16_t m_position = 0;
    int m_refreshes = 0;
};

} // namespace Build
