#pragma once
#include <cstdint>

namespace CEGUI {
class Window;
}

namespace Build {

class IItem;

// A page navigator of the info window: its position among the things of its
// kind (crews, a crew's members, floors, a floor's sectors, the building,
// the site's facilities), whether a next or previous page exists, and the
// item panel of the thing at its position, made on first use under a fixed
// item name and set to the next thing afterwards. It owns its items.
class InfoNavigator {
public:
    // The items are shown in the display mode given.
    explicit InfoNavigator(int32_t displayMode) : m_displayMode(displayMode) {}
    virtual ~InfoNavigator() = default;
    InfoNavigator(const InfoNavigator&) = delete;
    InfoNavigator& operator=(const InfoNavigator&) = delete;

    virtual bool HasNext() const { return true; }
    virtual bool HasPrevious() const { return true; }
    virtual void Next() = 0;
    virtual void Previous() = 0;
    // The position, then Refresh.
    virtual void SetIndex(uint16_t position);
    // The item shown now; null before the first.
    virtual IItem* GetPanel() const = 0;
    // Shows the item of the thing at the position.
    virtual void Refresh() = 0;

    uint16_t GetPosition() const { return m_position; }
    int32_t GetDisplayMode() const { return m_displayMode; }
    // The current panel's window into the container, or out of it.
    void AttachPanel(CEGUI::Window* container);
    void DetachPanel(CEGUI::Window* container);

protected:
    // A new item takes the navigator's mode.
    void ApplyMode(IItem& item) const;

    uint16_t m_position = 0;
    int32_t m_displayMode;
};

} // namespace Build
