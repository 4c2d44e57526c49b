#pragma once
#include <CEGUI/Window.h>
#include <cstdint>
#include <list>
#include <vector>
#include "FrameWindowEx.h"
#include "TaskbarButton.h"
#include "TLLook.h"

namespace CEGUI {

// A bar that holds a button for each frame window it watches. A button shows
// while its window is shown or minimised; clicking it minimises, restores or
// activates the window, and the window's minimise animation runs into it.
// Buttons stand in the order their windows were last shown. A window or a
// button that is destroyed leaves the bar.
class Taskbar : public Window, public TLLook {
public:
    struct Entry {
        FrameWindowEx* window;
        TaskbarButton* button;
        int32_t order; // 0 while the window is hidden
        std::vector<Event::Connection> connections;
        // Left alone while their own event fires: they go with it.
        Event::Connection windowDestroyed, buttonDestroyed;
    };

    Taskbar(const String& type, const String& name);
    ~Taskbar() override;

    // The window gets a button showing the image (with its "Focus", "Select"
    // and "SelectFocus" forms) of the imageset.
    void monitorWindow(FrameWindowEx* window, const String& imageset, const String& image);
    virtual void layoutButtons() = 0;
    virtual void setButtonPositionOffset(const Vector2f& offset) = 0;

    const std::list<Entry>& getEntries() const { return d_entries; }

protected:
    virtual bool onWindowClosed(const EventArgs& e);
    virtual bool onWindowMinimized(const EventArgs& e);
    virtual bool onWindowShown(const EventArgs& e);
    virtual bool onWindowActivated(const EventArgs& e);
    virtual bool onButtonChanged(const EventArgs& e);

    TaskbarButton* GrabButtonByWindow(const Window* window) const;
    FrameWindowEx* GrabWindowByButton(const Window* button) const;
    void setWindowPriorityIfNeeded(Entry& entry);
    void resetWindowPriority(Entry& entry);

    std::list<Entry> d_entries;

private:
    Entry* find(const Window* window);
    bool onWindowDestroyed(const EventArgs& e);
    bool onButtonDestroyed(const EventArgs& e);
    // Drops the entry; the destruction connection of the window that is
    // being destroyed, if any, is CEGUI's to release.
    void forget(std::list<Entry>::iterator entry, const Window* dying);
};

} // namespace CEGUI
