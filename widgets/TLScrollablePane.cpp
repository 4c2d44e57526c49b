/*
 * Builds a scrollable pane from its own content window and two bars, and keeps the bars in place.
 * The constructor swaps the content, initialiseComponents adds the bars, and each later layout
 * runs LayoutScrollbarPair after CEGUI's own. For each child that is not an automatic window, the
 * pane holds one connection to its always-on-top event, made when the child is added and dropped
 * when it is removed or the pane goes.
 */
#include "TLScrollablePane.h"
#include <CEGUI/widgets/Scrollbar.h>
#include "TLMetrics.h"
#include "TLScrolledContainer.h"

namespace CEGUI {

const char TLScrollablePane::WidgetTypeName[] = "TambleLook/ScrollablePane";
const unsigned TLScrollablePane::ScrollbarThickness = 23;
const char TLScrollablePane::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLScrollablePane::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";

namespace {
// Matches the marker anywhere in the name. The pane's own parts carry it, so they are not
// subscribed to; the bars' own changes in alwaysOnTopHandle therefore do not come back to it.
bool IsAutoName(const Window& window) { return window.getName().find("__auto_") != String::npos; }
} // namespace

TLScrollablePane::TLScrollablePane(const String& type, const String& name) : ScrollablePane(type, name) {
    // CEGUI's pane made CEGUI's content; ours takes its place, under its
    // name, before anything listens to it.
    WindowManager& windows = WindowManager::getSingleton();
    Window* made = getChild(ScrolledContainerName);
    // Frees the name, which the new content window takes over among the pane's children.
    removeChild(made);
    windows.destroyWindow(made);
    Window* content = windows.createWindow(TLScrolledContainer::WidgetTypeName, ScrolledContainerName);
    // Must come before addChild: CEGUI's pane passes children that are not automatic on to its
    // content window, and this is that window.
    content->setAutoWindow(true);
    addChild(content);
    setWindowRenderer(TLScrollablePaneRenderer::Name);
}

TLScrollablePane::~TLScrollablePane() {
    // A child that outlives the pane must not call back into it.
    for (auto& entry : d_alwaysOnTopConnections) entry.second->disconnect();
    d_alwaysOnTopConnections.clear();
}

void TLScrollablePane::initialiseComponents() {
    // The bars have to be children before the base call, which looks them up by name.
    AddComponents(*this, {createHorizontalScrollbar(HorzScrollbarName), createVerticalScrollbar(VertScrollbarName)});
    ScrollablePane::initialiseComponents();
    performChildWindowLayout();
}

Scrollbar* TLScrollablePane::createHorizontalScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(HorzScrollbarTypeName, name));
    bar->setVisible(false);
    // Equal minimum and maximum heights hold the bar at ScrollbarThickness whatever height the
    // layout asks for; only its width can vary.
    bar->setMinSize(TLMetrics::AbsoluteSize(0.0f, static_cast<float>(ScrollbarThickness)));
    bar->setMaxSize(TLMetrics::AbsoluteSize(5000.0f, static_cast<float>(ScrollbarThickness)));
    return bar;
}

Scrollbar* TLScrollablePane::createVerticalScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(VertScrollbarTypeName, name));
    bar->setVisible(false);
    bar->setMinSize(TLMetrics::AbsoluteSize(static_cast<float>(ScrollbarThickness), 0.0f));
    bar->setMaxSize(TLMetrics::AbsoluteSize(static_cast<float>(ScrollbarThickness), 5000.0f));
    return bar;
}

// Sizes come before positions because each size is read back in pixels after the bar's limits have
// been applied. In an owner of 400 by 200, 5% would be 20, but a bar held at 23 gives a vw of
// 0.0575. The horizontal bar then gets a height of 0.115, again 23 pixels, and beside a visible
// vertical bar a width of 0.9425.
void LayoutScrollbarPair(Window& owner, Scrollbar& vertical, Scrollbar& horizontal) {
    const Sizef size = owner.getPixelSize();
    vertical.setSize(TLMetrics::RelativeSize(0.05f, 1.0f));
    const float vw = TLMetrics::ToRelativeX(owner, vertical.getPixelSize().d_width);
    // Turns the vertical bar's thickness from a fraction of the width into one of the height; an
    // owner without height gets 0 rather than a division by zero.
    const float height = size.d_height != 0.0f ? size.d_width * vw / size.d_height : 0.0f;
    horizontal.setSize(TLMetrics::RelativeSize(vertical.isVisible() ? 1.0f - vw : 1.0f, height));
    const float hh = TLMetrics::ToRelativeY(owner, horizontal.getPixelSize().d_height);
    vertical.setPosition(TLMetrics::RelativePoint(1.0f - vw, 0.0f));
    horizontal.setPosition(TLMetrics::RelativePoint(0.0f, 1.0f - hh));
}

void TLScrollablePane::performChildWindowLayout(bool nonclient_sized_hint, bool client_sized_hint) {
    // CEGUI 0.8 computes the window's own pixel size here, so it runs first.
    ScrollablePane::performChildWindowLayout(nonclient_sized_hint, client_sized_hint);
    // Layout can run before initialiseComponents has added the bars, and fetching a missing child
    // would throw.
    if (!isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    LayoutScrollbarPair(*this, *getVertScrollbar(), *getHorzScrollbar());
}

// Only visible bars take space: a pane of 400 by 200 with just the vertical bar showing leaves 377
// by 200.
Rectf TLScrollablePane::getViewableArea() const {
    Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const Scrollbar* vertical = getVertScrollbar();
    const Scrollbar* horizontal = getHorzScrollbar();
    if (vertical->isVisible()) area.d_max.d_x -= vertical->getPixelSize().d_width;
    if (horizontal->isVisible()) area.d_max.d_y -= horizontal->getPixelSize().d_height;
    return area;
}

bool TLScrollablePane::alwaysOnTopHandle(const EventArgs& e) {
    const Window* child = static_cast<const WindowEventArgs&>(e).window;
    // The bars take the opposite of the child's state, and the child whose state changed last
    // decides for both.
    const bool barsOnTop = !child->isAlwaysOnTop();
    getHorzScrollbar()->setAlwaysOnTop(barsOnTop);
    getVertScrollbar()->setAlwaysOnTop(barsOnTop);
    return true;
}

void TLScrollablePane::addChild_impl(Element* element) {
    Window* child = dynamic_cast<Window*>(element);
    if (child && !IsAutoName(*child)) {
        auto found = d_alwaysOnTopConnections.find(child);
        // Adding the same child again replaces its connection, so that one change does not call
        // the handler twice.
        if (found != d_alwaysOnTopConnections.end()) found->second->disconnect();
        d_alwaysOnTopConnections[child] = child->subscribeEvent(
            Window::EventAlwaysOnTopChanged, Event::Subscriber(&TLScrollablePane::alwaysOnTopHandle, this));
    }
    ScrollablePane::addChild_impl(element);
}

void TLScrollablePane::removeChild_impl(Element* element) {
    Window* child = dynamic_cast<Window*>(element);
    if (child && !IsAutoName(*child)) {
        auto found = d_alwaysOnTopConnections.find(child);
        if (found != d_alwaysOnTopConnections.end()) {
            // A removed child may live on elsewhere and must no longer move this pane's bars.
            // Erasing the entry also keeps the map from holding a pointer to a window that is
            // later destroyed.
            found->second->disconnect();
            d_alwaysOnTopConnections.erase(found);
        }
    }
    ScrollablePane::removeChild_impl(element);
}

} // namespace CEGUI
