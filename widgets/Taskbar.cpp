/*
 * Keeps one entry for each monitored window, tying it to the button made for it. The windows'
 * events update the button's selection and the entry's order, and the button's click event drives
 * the window in return. The handlers find their entry by the window carried in the event
 * arguments, and ignore one that has none. Placing the buttons is left to the derived class
 * through layoutButtons. When either partner is destroyed, the entry goes and its remaining
 * connections are cut.
 */
#include "Taskbar.h"
#include <CEGUI/WindowManager.h>
#include <algorithm>

namespace CEGUI {

namespace {
TaskbarButton* ButtonOf(const Taskbar::Entry* entry) { return entry ? entry->button : nullptr; }
} // namespace

Taskbar::Taskbar(const String& type, const String& name) : Window(type, name) {
    setWindowRenderer(TLLook::RendererName);
}

Taskbar::~Taskbar() {
    // The windows outlive the bar: they must not call back into it.
    for (auto it = d_entries.begin(); it != d_entries.end();) forget(it++, nullptr);
}

// Creates the button, then subscribes to both partners. A null window is ignored.
void Taskbar::monitorWindow(FrameWindowEx* window, const String& imageset, const String& image) {
    if (!window) return;
    auto* button = static_cast<TaskbarButton*>(
        WindowManager::getSingleton().createWindow("TambleLook/TaskbarButton", window->getName() + "_minimized"));
    try {
        addChild(button);
        button->setText(image);
        button->setCustomBitmap(imageset, image);
    } catch (...) {
        // Until the entry is stored nothing else tracks the button, so a failure here has to
        // destroy it before passing the exception on.
        WindowManager::getSingleton().destroyWindow(button);
        throw;
    }
    // The order starts at 0; onWindowShown gives the entry its number.
    Entry entry{window, button, 0, {}, {}, {}};
    entry.connections.push_back(window->subscribeEvent(FrameWindowEx::EventMinimizeClicked,
                                                       Event::Subscriber(&Taskbar::onWindowMinimized, this)));
    entry.connections.push_back(
        window->subscribeEvent(Window::EventHidden, Event::Subscriber(&Taskbar::onWindowClosed, this)));
    entry.connections.push_back(
        window->subscribeEvent(Window::EventShown, Event::Subscriber(&Taskbar::onWindowShown, this)));
    entry.connections.push_back(
        window->subscribeEvent(Window::EventActivated, Event::Subscriber(&Taskbar::onWindowActivated, this)));
    entry.connections.push_back(button->subscribeEvent(TaskbarButton::EventExplicitlyClicked,
                                                       Event::Subscriber(&Taskbar::onButtonChanged, this)));
    entry.windowDestroyed =
        window->subscribeEvent(Window::EventDestructionStarted, Event::Subscriber(&Taskbar::onWindowDestroyed, this));
    entry.buttonDestroyed =
        button->subscribeEvent(Window::EventDestructionStarted, Event::Subscriber(&Taskbar::onButtonDestroyed, this));
    d_entries.push_back(std::move(entry));
    layoutButtons();
}

// Accepts either partner, the window or its button, whereas the two Grab methods below each match
// one side only.
Taskbar::Entry* Taskbar::find(const Window* window) {
    for (Entry& entry : d_entries)
        if (entry.window == window || entry.button == window) return &entry;
    return nullptr;
}

TaskbarButton* Taskbar::GrabButtonByWindow(const Window* window) const {
    for (const Entry& entry : d_entries)
        if (entry.window == window) return entry.button;
    return nullptr;
}

FrameWindowEx* Taskbar::GrabWindowByButton(const Window* button) const {
    for (const Entry& entry : d_entries)
        if (entry.button == button) return entry.window;
    return nullptr;
}

// Puts a newly shown window last. With orders 1, 0 and 3, the entry at 0 gets 4; if all are 0 it
// gets 1. An entry that already has a number keeps its place when shown again.
void Taskbar::setWindowPriorityIfNeeded(Entry& entry) {
    if (entry.order != 0) return;
    int32_t highest = 0;
    for (const Entry& other : d_entries) highest = std::max(highest, other.order);
    entry.order = highest + 1;
}

void Taskbar::resetWindowPriority(Entry& entry) { entry.order = 0; }

// Changing the selection here does not fire EventExplicitlyClicked, so onButtonChanged is not run
// in answer to the window's own event.
bool Taskbar::onWindowMinimized(const EventArgs& e) {
    if (TaskbarButton* button = GrabButtonByWindow(static_cast<const WindowEventArgs&>(e).window))
        button->setSelected(false);
    return true;
}

bool Taskbar::onWindowActivated(const EventArgs& e) {
    if (TaskbarButton* button = GrabButtonByWindow(static_cast<const WindowEventArgs&>(e).window))
        button->setSelected(true);
    return true;
}

bool Taskbar::onWindowClosed(const EventArgs& e) {
    // Reset before layoutButtons, so that a layout reading the orders sees the window as hidden.
    if (Entry* entry = find(static_cast<const WindowEventArgs&>(e).window)) resetWindowPriority(*entry);
    layoutButtons();
    return true;
}

bool Taskbar::onWindowShown(const EventArgs& e) {
    if (Entry* entry = find(static_cast<const WindowEventArgs&>(e).window)) setWindowPriorityIfNeeded(*entry);
    layoutButtons();
    return true;
}

// Applies the button's state to the window. TaskbarButton toggles before it fires the event, so a
// click on a selected button arrives here as deselected and minimises the window; the next click
// selects it and restores the window. A release that toggled nothing applies the current state
// again.
bool Taskbar::onButtonChanged(const EventArgs& e) {
    const Window* button = static_cast<const WindowEventArgs&>(e).window;
    FrameWindowEx* window = GrabWindowByButton(button);
    if (!window) return true;
    // The lookup cannot give null here, as GrabWindowByButton has just found the entry.
    if (ButtonOf(find(button))->isSelected()) {
        if (window->isMinimized())
            window->restore(true);
        else
            window->activate();
    } else if (!window->isMinimized()) {
        window->minimize(true);
    }
    return true;
}

// Cuts the entry's connections and erases it, which invalidates the iterator. With a null dying,
// as in the destructor, both destruction connections are cut too.
void Taskbar::forget(std::list<Entry>::iterator entry, const Window* dying) {
    for (Event::Connection& connection : entry->connections) connection->disconnect();
    if (entry->window != dying) entry->windowDestroyed->disconnect();
    if (entry->button != dying) entry->buttonDestroyed->disconnect();
    d_entries.erase(entry);
}

bool Taskbar::onWindowDestroyed(const EventArgs& e) {
    const Window* window = static_cast<const WindowEventArgs&>(e).window;
    for (auto it = d_entries.begin(); it != d_entries.end(); ++it)
        if (it->window == window) {
            // Saved first because forget erases the entry. It also cuts the button's destruction
            // connection, so destroying the button does not lead into onButtonDestroyed.
            TaskbarButton* button = it->button;
            forget(it, window);
            WindowManager::getSingleton().destroyWindow(button);
            layoutButtons();
            break;
        }
    return true;
}

// The window lives on, no longer monitored. The loop must end after forget, since its iterator is
// gone.
bool Taskbar::onButtonDestroyed(const EventArgs& e) {
    const Window* button = static_cast<const WindowEventArgs&>(e).window;
    for (auto it = d_entries.begin(); it != d_entries.end(); ++it)
        if (it->button == button) {
            forget(it, button);
            break;
        }
    return true;
}

} // namespace CEGUI
