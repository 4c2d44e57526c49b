/*
 * Arranges child windows by the chosen layout kind and lets a layout be dragged onto drop targets.
 * Property texts are parsed into setters, and most setters, like resizing and adding or removing
 * children, lead through layoutIfUnmuted to DoLayout, which hands the local inner rectangle to one
 * of the do...Layout methods. Mouse handlers drive d_gesture and setDragging, which mutes the
 * parent for the length of a drag. The dragged layout and the chain of z-order holds are static
 * state shared by all layouts, so the destructor has to take a dying layout out of both.
 */
#include "StaticLayout.h"
#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/PropertyHelper.h>
#include <CEGUI/WindowManager.h>
#include <algorithm>
#include <cstdlib>
#include "TLMetrics.h"

namespace CEGUI {

namespace StaticLayoutProperties {

StaticLayout& StaticLayoutProperty::Layout(PropertyReceiver* receiver) { return *static_cast<StaticLayout*>(receiver); }

Layout::Layout() : StaticLayoutProperty("Layout", "Property to change the StaticLayout layout.", "DefaultLayout") {}
String Layout::get(const PropertyReceiver*) const { return ""; }
void Layout::set(PropertyReceiver* receiver, const String& value) {
    // An unknown word selects DefaultLayout, under which DoLayout leaves the children where they
    // are.
    StaticLayout::Layout layout = StaticLayout::DefaultLayout;
    if (value == "FillLayout")
        layout = StaticLayout::FillLayout;
    else if (value == "BorderLayout")
        layout = StaticLayout::BorderLayout;
    else if (value == "GridLayout")
        layout = StaticLayout::GridLayout;
    else if (value == "FlowLayout")
        layout = StaticLayout::FlowLayout;
    // Inside this class the plain name Layout means the class itself, so the inherited helper has
    // to be qualified. The sibling properties can call it unqualified.
    StaticLayoutProperty::Layout(receiver).SetLayout(layout);
}

Border::Border() : StaticLayoutProperty("Border", "Property to change the current Border.", "CenterBorder") {}
String Border::get(const PropertyReceiver*) const { return ""; }
void Border::set(PropertyReceiver* receiver, const String& value) {
    // "WestBorder" is not compared for: it is the value left when nothing else matches, so an
    // unknown word selects it too.
    StaticLayout::Border border = StaticLayout::WestBorder;
    if (value == "CenterBorder")
        border = StaticLayout::CenterBorder;
    else if (value == "NorthBorder")
        border = StaticLayout::NorthBorder;
    else if (value == "SouthBorder")
        border = StaticLayout::SouthBorder;
    else if (value == "EastBorder")
        border = StaticLayout::EastBorder;
    // Only remembers the slot. The next child added under BorderLayout takes it and resets it to
    // NoBorder.
    Layout(receiver).SetCurrentBorder(border);
}

Margin::Margin() : StaticLayoutProperty("Margin", "Property to change the StaticLayout margins.", "0") {}
String Margin::get(const PropertyReceiver*) const { return "0"; }
void Margin::set(PropertyReceiver* receiver, const String& value) {
    Layout(receiver).SetMargin(PropertyHelper<uint>::fromString(value));
}

FlowLayoutHorizontalAlignment::FlowLayoutHorizontalAlignment()
    : StaticLayoutProperty("FlowLayoutHorizontalAlignment", "Property to change the horizontal alignment.", "Left") {}
String FlowLayoutHorizontalAlignment::get(const PropertyReceiver*) const { return ""; }
void FlowLayoutHorizontalAlignment::set(PropertyReceiver* receiver, const String& value) {
    // Any text other than "Right" means left. The setter only stores the value, so the children
    // move at the next layout pass.
    Layout(receiver).SetFlowLayoutHorizontalAlignment(value == "Right" ? HA_RIGHT : HA_LEFT);
}

GridSize::GridSize() : StaticLayoutProperty("GridSize", "Property to change the grid size.", "rows:1 cols:1") {}
String GridSize::get(const PropertyReceiver*) const { return ""; }
void GridSize::set(PropertyReceiver* receiver, const String& value) {
    int rows, columns;
    Parse(value, rows, columns);
    // Parse has raised both counts to at least 1, so the casts to unsigned cannot wrap.
    Layout(receiver).SetGridSize(static_cast<unsigned>(rows), static_cast<unsigned>(columns));
}

namespace {
// The integer written at pos (decimal, up to the first non-digit); 0 beyond the text.
int ReadInteger(const std::string& text, size_t pos) {
    // Keeps the pointer handed to strtol within the text, since callers compute pos without
    // checking the length.
    if (pos >= text.size()) return 0;
    const long value = std::strtol(text.c_str() + pos, nullptr, 10);
    // Limits the value before it is narrowed to int: 5000000 becomes 1000000 and -7 becomes -1,
    // which Parse then turns into 1. Text without digits gives 0 from strtol.
    return static_cast<int>(std::max(-1L, std::min(value, 1000000L)));
}
} // namespace

void GridSize::Parse(const String& text, int& rows, int& columns) {
    const std::string value = text.c_str();
    // The 5 skips "rows:". In "rows:3 cols:4" the row count is read at index 5, where strtol stops
    // at the blank.
    rows = ReadInteger(value, 5);
    // A text without a blank names no column count.
    const size_t blank = value.find(' ');
    // The 6 skips the blank and "cols:". In "rows:3 cols:4" the blank is at index 6, so the column
    // count is read at index 12.
    columns = blank == std::string::npos ? 0 : ReadInteger(value, blank + 6);
    if (rows <= 0) rows = 1;
    if (columns <= 0) columns = 1;
}

} // namespace StaticLayoutProperties

const String StaticLayout::EventMyDrag("MyDragEvent");
const String StaticLayout::EventDrop("DropEvent");
const String StaticLayout::EventDropCancel("DropEventCancel");
const unsigned StaticLayout::muiSquaredThreshold = 50;
// Set and cleared together with mbDraggingInProgress, in setDragging and the destructor, so the
// two agree on whether a drag is running.
StaticLayout* StaticLayout::mplayoutModifier = nullptr;
// Head of the chain of live holds, the newest first, each linked to the one before it through
// d_outer.
StaticLayout::ZOrderNoticeHold* StaticLayout::s_zOrderHold = nullptr;

// Holds nest like a stack. They must be released in the reverse order of their creation, because
// the destructor simply puts d_outer back as the head.
StaticLayout::ZOrderNoticeHold::ZOrderNoticeHold(Window& parent) : d_parent(&parent), d_outer(s_zOrderHold) {
    s_zOrderHold = this;
}

StaticLayout::ZOrderNoticeHold::~ZOrderNoticeHold() {
    // Leaves the chain before giving the notice; otherwise onZChange_impl would find this hold
    // again and keep the notice back. An outer hold for the same parent may still take it over.
    s_zOrderHold = d_outer;
    if (!d_held) return;
    // The last layout may have moved to another parent since, and its destructor sets d_last to
    // null if it died, so its parent is checked before it is used.
    StaticLayout* teller = d_last && d_last->getParent() == d_parent ? d_last : nullptr;
    // The last one left: another layout still there tells them all.
    for (size_t i = 0; !teller && i < d_parent->getChildCount(); ++i)
        teller = dynamic_cast<StaticLayout*>(d_parent->getChildAtIdx(i));
    if (teller) {
        teller->onZChange_impl();
        return;
    }
    // No layout left to tell: as a window added would.
    for (size_t i = 0; i < d_parent->getChildCount(); ++i) {
        Window* child = d_parent->getChildAtIdx(i);
        WindowEventArgs args(child);
        child->getGUIContext().markAsDirty();
        child->fireEvent(Window::EventZOrderChanged, args, Window::EventNamespace);
    }
    d_parent->getGUIContext().updateWindowContainingMouse();
}

void StaticLayout::onZChange_impl() {
    // The innermost hold for this parent takes the notice and the base class is not called. Holds
    // for other parents are passed over, and a layout without a parent is never held back.
    for (ZOrderNoticeHold* hold = s_zOrderHold; hold; hold = hold->d_outer)
        if (d_parent && hold->d_parent == d_parent) {
            hold->d_last = this;
            hold->d_held = true;
            return;
        }
    Static::onZChange_impl();
}
bool StaticLayout::mbDraggingInProgress = false;
// One object per property serves all layouts, so these hold no per-window state; the receiver
// argument tells set which layout to change.
StaticLayoutProperties::Layout StaticLayout::d_layoutProperty;
StaticLayoutProperties::Border StaticLayout::d_borderProperty;
StaticLayoutProperties::Margin StaticLayout::d_marginProperty;
StaticLayoutProperties::FlowLayoutHorizontalAlignment StaticLayout::d_flowAlignmentProperty;
StaticLayoutProperties::GridSize StaticLayout::d_gridSizeProperty;

StaticLayout::StaticLayout(const String& type, const String& name)
    : Static(type, name), d_layout(DefaultLayout), d_margin(0), d_flowAlignment(HA_LEFT), d_gridRows(1),
      d_gridColumns(1), d_borders{}, d_currentBorder(NoBorder), d_dragAuthorized(false), d_dragging(false) {
    addProperty(&d_layoutProperty);
    addProperty(&d_borderProperty);
    addProperty(&d_marginProperty);
    addProperty(&d_flowAlignmentProperty);
    addProperty(&d_gridSizeProperty);
    addEvent(EventMyDrag);
    addEvent(EventDropCancel);
}

StaticLayout::~StaticLayout() {
    // A hold may outlive this layout. Only the pointer is cleared: d_held stays set, so the
    // release still informs the remaining children.
    for (ZOrderNoticeHold* hold = s_zOrderHold; hold; hold = hold->d_outer)
        if (hold->d_last == this) hold->d_last = nullptr;
    ClearDropTargets();
    // Keeps the static pointer from dangling if the layout is destroyed while it still counts as
    // the dragged one.
    if (mplayoutModifier == this) {
        mplayoutModifier = nullptr;
        mbDraggingInProgress = false;
    }
}

void StaticLayout::initialiseComponents() {
    Static::initialiseComponents();
    setFrameEnabled(false);
    // Values given before this call are lost, so layout kind, margin, grid and borders have to be
    // set after it.
    d_layout = DefaultLayout;
    d_margin = 0;
    d_flowAlignment = HA_LEFT;
    d_gridRows = d_gridColumns = 1;
    std::fill(std::begin(d_borders), std::end(d_borders), nullptr);
    d_currentBorder = NoBorder;
    d_dragAuthorized = false;
    d_gesture.release();
    d_dragging = false;
    // subscribeEvent adds a further subscription at each call, so running this twice on one layout
    // would make every handler run twice.
    subscribeEvent(Window::EventMouseButtonDown, Event::Subscriber(&StaticLayout::MouseDown, this));
    subscribeEvent(Window::EventMouseMove, Event::Subscriber(&StaticLayout::MouseMove, this));
    subscribeEvent(Window::EventMouseButtonUp, Event::Subscriber(&StaticLayout::MouseUp, this));
}

void StaticLayout::layoutIfUnmuted() {
    // Muting postpones arranging, which lets a caller make many changes for the cost of one pass.
    // Unmuting triggers no pass here, so the caller needs DoLayout or a later change. A parent
    // layout muted by setDragging likewise does not rearrange its children during the drag.
    if (!isMuted()) DoLayout();
}

void StaticLayout::SetLayout(Layout layout) {
    d_layout = layout;
    layoutIfUnmuted();
}

void StaticLayout::SetMargin(unsigned margin) {
    d_margin = margin;
    layoutIfUnmuted();
}

void StaticLayout::SetGridSize(unsigned rows, unsigned columns) {
    // A grid without rows or columns would divide by zero; one is the least it has.
    d_gridRows = std::max(rows, 1u);
    d_gridColumns = std::max(columns, 1u);
    layoutIfUnmuted();
}

void StaticLayout::addChildWindowInBorder(Window* window, Border border) {
    // Has to precede addChild, which reaches addChild_impl, where the current border is read.
    SetCurrentBorder(border);
    addChild(window);
}

void StaticLayout::addChildWindowInBorder(const String& windowName, Border border) {
    Window* window = nullptr;
    // Compares plain window names over all windows and takes the first match. If there is none, it
    // throws before any border or child has changed.
    for (WindowManager::WindowIterator it = WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
        if ((*it)->getName() == windowName) {
            window = *it;
            break;
        }
    if (!window)
        throw UnknownObjectException("WindowManager::getWindow - A Window object with the name '" + windowName +
                                     "' does not exist within the system");
    addChildWindowInBorder(window, border);
}

StaticLayout::Border StaticLayout::GetBorderForChild(const Window* window) const {
    for (int slot = NorthBorder; slot < NoBorder; ++slot)
        if (d_borders[slot] == window) return static_cast<Border>(slot);
    return NoBorder;
}

void StaticLayout::addChild_impl(Element* element) {
    Window* child = dynamic_cast<Window*>(element);
    if (d_layout == BorderLayout) {
        // Checked before anything is stored, so a refused child is neither in a slot nor among the
        // children.
        if (d_currentBorder < NorthBorder || d_currentBorder >= NoBorder)
            throw LayoutException("BorderLayout error : trying to add " + (child ? child->getName() : String()) +
                                  "  in " + getName() + " without specified border");
        d_borders[d_currentBorder] = child;
        // The border counts for one child only; adding a second one needs SetCurrentBorder again,
        // or the check above throws.
        d_currentBorder = NoBorder;
    }
    Static::addChild_impl(element);
    layoutIfUnmuted();
}

void StaticLayout::removeChild_impl(Element* element) {
    // The slot is emptied before the base class removes the child, so that a layout pass set off
    // by the removal no longer touches it.
    for (Window*& slot : d_borders)
        if (slot == element) {
            slot = nullptr;
            break;
        }
    Static::removeChild_impl(element);
}

void StaticLayout::onSized(ElementEventArgs& e) {
    layoutIfUnmuted();
    Static::onSized(e);
}

void StaticLayout::onChildAdded(ElementEventArgs& e) {
    layoutIfUnmuted();
    Static::onChildAdded(e);
}

void StaticLayout::onChildRemoved(ElementEventArgs& e) {
    layoutIfUnmuted();
    Static::onChildRemoved(e);
}

void StaticLayout::onDestructionStarted(WindowEventArgs& e) {
    // A layout that dies while it is dragged gives its parent its events back
    // and leaves no dragged layout behind.
    if (d_dragging || mplayoutModifier == this) setDragging(false);
    Static::onDestructionStarted(e);
}

void StaticLayout::placeChild(Window& child, float x, float y) {
    // CEGUI 0.8 places client children from the inner rectangle's corner.
    const Rectf base = child.isNonClient() ? getUnclippedOuterRect().get() : getUnclippedInnerRect().get();
    // Callers give x and y from the outer corner, while CEGUI adds the base corner itself, so the
    // difference is taken off. With the outer corner at (100, 100) and the inner at (104, 104), x
    // = 10 becomes position 6 for a client child and stays 10 for a non-client one.
    const Vector2f origin = base.getPosition() - getUnclippedOuterRect().get().getPosition();
    child.setPosition(TLMetrics::AbsolutePoint(x - origin.d_x, y - origin.d_y));
}

void StaticLayout::DoLayout() {
    const Rectf inner = getLocalInnerRect();
    switch (d_layout) {
    case FlowLayout: doFlowLayout(inner); break;
    case FillLayout: doFillLayout(inner); break;
    case GridLayout: doGridLayout(inner); break;
    case BorderLayout: doBorderLayout(inner); break;
    default: break;
    }
}

namespace {
// Sizes below zero (margins wider than the area) become zero.
float NotNegative(float value) { return value > 0.0f ? value : 0.0f; }
// Drops the fraction towards zero, so that sizes and positions fall on whole pixels.
float Truncated(float value) { return static_cast<float>(static_cast<int>(value)); }
} // namespace

void StaticLayout::doFillLayout(const Rectf& inner) {
    const float m = static_cast<float>(d_margin);
    // All children get the same rectangle and so lie on top of each other. An area 200 wide with
    // margin 10 gives each a width of 180.
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window& child = *getChildAtIdx(i);
        placeChild(child, inner.left() + m, inner.top() + m);
        child.setSize(
            TLMetrics::AbsoluteSize(NotNegative(inner.getWidth() - 2 * m), NotNegative(inner.getHeight() - 2 * m)));
    }
}

void StaticLayout::doGridLayout(const Rectf& inner) {
    const float m = static_cast<float>(d_margin);
    const unsigned columns = std::max(d_gridColumns, 1u), rows = std::max(d_gridRows, 1u);
    // A margin stands before, between and after the columns, hence columns + 1. With width 320, 3
    // columns and margin 5, cells are (320 - 20) / 3 = 100 wide and start 5, 110 and 215 from the
    // left. Pixels lost by rounding down stay free at the right.
    const float cellWidth = std::floor(NotNegative(Truncated(inner.getWidth()) - (columns + 1) * m) / columns);
    const float cellHeight = std::floor(NotNegative(Truncated(inner.getHeight()) - (rows + 1) * m) / rows);
    const float left = Truncated(inner.left()) + m;
    float x = left, y = Truncated(inner.top()) + m;
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window& child = *getChildAtIdx(i);
        placeChild(child, x, y);
        child.setSize(TLMetrics::AbsoluteSize(cellWidth, cellHeight));
        // Only the column count breaks rows. The row count just sets the cell height, so surplus
        // children continue below the last planned row. Hidden children use up a cell too.
        if ((i + 1) % columns != 0) {
            x += m + cellWidth;
        } else {
            x = left;
            y += m + cellHeight;
        }
    }
}

void StaticLayout::doFlowLayout(const Rectf& inner) {
    const float m = static_cast<float>(d_margin);
    const bool right = d_flowAlignment == HA_RIGHT;
    float x = right ? inner.right() - m : inner.left() + m;
    float y = inner.top() + m;
    float rowHeight = 0.0f;
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window& child = *getChildAtIdx(i);
        // Positions count from the aligned edge, so a centred or right-aligned child would land
        // elsewhere than the computed spot.
        child.setHorizontalAlignment(HA_LEFT);
        child.setVerticalAlignment(VA_TOP);
        // Hidden children take no room, and the visible ones close up.
        if (!child.isVisible()) continue;
        const Sizef size = child.getPixelSize();
        const float width = Truncated(size.d_width), height = Truncated(size.d_height);
        // Updated before the row can break, so the current child counts towards the height of its
        // own row.
        rowHeight = std::max(rowHeight, height);
        if (right) {
            // Rows fill from the right edge towards the left.
            x -= width;
            placeChild(child, x, y);
            x -= m;
            if (x <= inner.left()) {
                y += rowHeight + m;
                x = inner.right() - m;
                rowHeight = 0.0f;
            }
        } else {
            placeChild(child, x, y);
            x += width + m;
            // Looks only at where the next child would start, not at its width. With an inner area
            // from 0 to 200, margin 5 and children 95 wide, the first goes to 5 and the second to
            // 105; x is then 205 and a new row starts.
            if (x >= inner.right()) {
                y += rowHeight + m;
                x = inner.left() + m;
                rowHeight = 0.0f;
            }
        }
    }
}

void StaticLayout::doBorderLayout(const Rectf& inner) {
    const float m = static_cast<float>(d_margin);
    const float L = inner.left(), T = inner.top(), W = inner.getWidth(), H = inner.getHeight();
    // An empty slot counts as 0, so its neighbours take over the space, though the margins beside
    // it remain.
    auto height = [this](Border slot) {
        return d_borders[slot] ? Truncated(d_borders[slot]->getPixelSize().d_height) : 0.0f;
    };
    auto width = [this](Border slot) {
        return d_borders[slot] ? Truncated(d_borders[slot]->getPixelSize().d_width) : 0.0f;
    };
    // All four sizes are read before any child is resized. North and south keep their height, west
    // and east their width; the other dimension is stretched.
    const float n = height(NorthBorder), s = height(SouthBorder), w = width(WestBorder), e = width(EastBorder);
    // With H = 300, n = 40, s = 20 and m = 5, the middle band is 300 - 70 = 230 high: north covers
    // 0 to 40, the band 45 to 275 and south 280 to 300. No margin is kept at the outer edges.
    const float middleHeight = NotNegative(H - (n + s + 2 * m));
    auto set = [this](Border slot, float x, float y, float sw, float sh) {
        if (!d_borders[slot]) return;
        placeChild(*d_borders[slot], x, y);
        d_borders[slot]->setSize(TLMetrics::AbsoluteSize(NotNegative(sw), NotNegative(sh)));
    };
    set(NorthBorder, L, T, W, n);
    set(SouthBorder, L, T + H - s, W, s);
    set(WestBorder, L, T + n + m, w, middleHeight);
    set(EastBorder, L + W - e, T + n + m, e, middleHeight);
    set(CenterBorder, L + w + m, T + n + m, W - (w + 2 * m + e), middleHeight);
}

void StaticLayout::AddDropTarget(Window* window) { d_dropTargets.add(window); }

void StaticLayout::ClearDropTargets() { d_dropTargets.clear(); }

void StaticLayout::RemoveDropTarget(Window* window) {
    if (window) window->removeEvent(EventDrop);
}

void StaticLayout::setDragging(bool dragging) {
    // May be null for a layout without a parent. It is read anew at each call, so the layout must
    // keep its parent during a drag, or the mute set at the start would not be lifted from that
    // same window.
    Window* parent = getParent();
    if (dragging) {
        d_dragging = true;
        mbDraggingInProgress = true;
        mplayoutModifier = this;
        if (parent) parent->setMutedState(true);
        DragEventArgs args(this, parent);
        fireEvent(EventMyDrag, args, "");
        // Lets the layout be seen outside its parent while it moves; the modal state keeps mouse
        // input coming to it wherever the pointer goes.
        setClippedByParent(false);
        setModalState(true);
    } else {
        d_dragging = false;
        // Only the layout that holds the drag may unmute the parent and clear the shared state.
        if (mplayoutModifier == this) {
            if (parent) parent->setMutedState(false);
            mplayoutModifier = nullptr;
            mbDraggingInProgress = false;
        }
        setClippedByParent(true);
        setModalState(false);
    }
}

bool StaticLayout::MouseDown(const EventArgs& e) {
    // Returning true marks the event as handled, even when dragging is not allowed.
    if (!d_dragAuthorized) return true;
    d_gesture.grab(*this, static_cast<const MouseEventArgs&>(e).position);
    return true;
}

bool StaticLayout::MouseMove(const EventArgs& e) {
    if (!d_dragAuthorized) return true;
    const MouseEventArgs& mouse = static_cast<const MouseEventArgs&>(e);
    if (d_dragging) {
        d_gesture.follow(*this, mouse.position);
    } else if (d_gesture.isHeld() && d_gesture.startsDrag(*this, mouse.moveDelta, muiSquaredThreshold)) {
        setDragging(true);
        // At the start of a drag subscribers hear EventMyDrag twice: from setDragging with the
        // parent, before the modal state is set, and here with null, once the drag is fully set
        // up.
        DragEventArgs args(this, nullptr);
        fireEvent(EventMyDrag, args, "");
    }
    return true;
}

bool StaticLayout::MouseUp(const EventArgs& e) {
    if (!d_dragAuthorized) return true;
    const MouseEventArgs& mouse = static_cast<const MouseEventArgs&>(e);
    // Released before the drag test, so a plain click also ends the hold and later moves cannot
    // start a drag.
    d_gesture.release();
    if (!d_dragging) return true;

    d_gesture.putBack(*this);
    // Ends the drag before the drop is dealt with, so by then the parent is unmuted and IsDragging
    // is already false.
    setDragging(false);
    d_dropTargets.dropAt(*this, mouse.position, EventDrop, EventDropCancel);
    setEnabled(true);
    return true;
}

} // namespace CEGUI
