/*
 * Keeps a tree of text lines, draws it at the offset of a scrollable pane and turns mouse input
 * into selection, opening and focus events. The root and the pane exist only after
 * initialiseComponents, so code that uses them checks for null first. Nodes own their children,
 * while parent and focus pointers are plain ones. Hit testing reads the screen rectangles the
 * nodes hold from the last draw, so the mouse works on the tree as it was last drawn. Drawing also
 * sets the pane's content size, and scrolling the pane asks for the next draw.
 */
#include "TreeView.h"
#include <CEGUI/Font.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/PropertyHelper.h>
#include <CEGUI/widgets/ScrollablePane.h>
#include <iterator>
#include "TLMetrics.h"

namespace CEGUI {

namespace TreeViewProperties {

namespace {
// The casts hold because the property objects of this module are added to tree views alone, in
// initialiseComponents.
TreeView& Tree(PropertyReceiver* receiver) { return *static_cast<TreeView*>(receiver); }
const TreeView& Tree(const PropertyReceiver* receiver) { return *static_cast<const TreeView*>(receiver); }
} // namespace

// Defines a property's default text and its constructor. The name given must match a Set and Get
// pair of TreeView: NormalLeafTextColour binds SetNormalLeafTextColour and
// GetNormalLeafTextColour.
#define TL_TREE_COLOUR_PROPERTY(Name, Help, Default)                                                                   \
    const char Name##Property::DefaultTextColour[] = Default;                                                          \
    Name##Property::Name##Property()                                                                                   \
        : TLProperty(#Name, Help, Default, "TreeView", &TLProperty::SetAs<TreeView, Colour, &TreeView::Set##Name>,     \
                     &TLProperty::GetAs<TreeView, Colour, &TreeView::Get##Name>) {}

TL_TREE_COLOUR_PROPERTY(NormalTitleTextColour, "Property to change the normal text colour of titles.", "FFFFFFFF")
TL_TREE_COLOUR_PROPERTY(HoverTitleTextColour, "Property to change the hover text colour of titles.", "FFFF00FF")
TL_TREE_COLOUR_PROPERTY(SelectedTitleTextColour, "Property to change the selected text colour of titles.", "FFFFFF00")
TL_TREE_COLOUR_PROPERTY(NormalLeafTextColour, "Property to change the normal text colour of leaves.", "FFFFFFFF")
TL_TREE_COLOUR_PROPERTY(HoverLeafTextColour, "Property to change the hover text colour of leaves.", "FFFF00FF")
TL_TREE_COLOUR_PROPERTY(SelectedLeafTextColour, "Property to change the selected text colour of leaves.", "FFFFFF00")
#undef TL_TREE_COLOUR_PROPERTY

PixelIndentProperty::PixelIndentProperty()
    : TLProperty("PixelIndent", "Property to change the indentation in pixels.", "15", "TreeView",
                 &TLProperty::SetAs<TreeView, uint, &TreeView::SetPixelIndent>,
                 &TLProperty::GetAs<TreeView, uint, &TreeView::GetPixelIndent>) {}

PixelNodeHeightProperty::PixelNodeHeightProperty()
    : TLProperty("PixelNodeHeight", "Specify a height for the nodes.", "0", "TreeView",
                 &TLProperty::SetAs<TreeView, uint, &TreeView::SetPixelNodeHeight>,
                 &TLProperty::GetAs<TreeView, uint, &TreeView::GetPixelNodeHeight>) {}

TitleFontProperty::TitleFontProperty()
    : TLProperty(
          "TitleFont", "Property to change the font used for titles.", "", "TreeView",
          [](PropertyReceiver* r, const String& v) { Tree(r).SetTitleFont(v); },
          // The window's own font is read back, not the title font.
          [](const PropertyReceiver* r) {
              const Window& window = Tree(r);
              const Font* font = window.getFont(true);
              // getFont(true) falls back to the context's default font, so that font is taken to
              // mean that none was chosen and reads back as empty text.
              if (!font || font == window.getGUIContext().getDefaultFont()) return String();
              return font->getName();
          }) {}

} // namespace TreeViewProperties

namespace {
// One object of each property serves all tree views; the values themselves live in the tree views.
// They are static because each tree view is handed their addresses.
TreeViewProperties::PixelIndentProperty pixelIndentProperty;
TreeViewProperties::NormalTitleTextColourProperty normalTitleTextColourProperty;
TreeViewProperties::HoverTitleTextColourProperty hoverTitleTextColourProperty;
TreeViewProperties::SelectedTitleTextColourProperty selectedTitleTextColourProperty;
TreeViewProperties::NormalLeafTextColourProperty normalLeafTextColourProperty;
TreeViewProperties::HoverLeafTextColourProperty hoverLeafTextColourProperty;
TreeViewProperties::SelectedLeafTextColourProperty selectedLeafTextColourProperty;
TreeViewProperties::PixelNodeHeightProperty pixelNodeHeightProperty;
TreeViewProperties::TitleFontProperty titleFontProperty;
} // namespace

// --- nodes -------------------------------------------------------------------

TreeView::Node::Node(const String& name, const String& text, Node* parent, void* data)
    : d_parent(parent), d_owner(nullptr), d_hovered(false), d_visible(true), d_clipped(false), d_name(name),
      d_text(text), d_icon(nullptr), d_data(data), d_rect(0, 0, 0, 0), d_pixelHeight(0), d_selected(false),
      d_opened(true), d_iconWidth(0), d_cursor(d_children.end()) {}

TreeView::Node::~Node() = default;

// A node has no owner when it is created, and until it gets one its changes ask for no redraw.
void TreeView::Node::requestRedraw() {
    if (d_owner) d_owner->invalidate();
}

void TreeView::Node::SetText(const String& text) {
    d_text = text;
    requestRedraw();
}

void TreeView::Node::SetIcon(const Image* icon) {
    d_icon = icon;
    requestRedraw();
}

int TreeView::Node::GetDepth() const {
    int depth = 0;
    // Counts the parents up to the root: the root has depth 0, its direct children 1.
    for (const Node* node = d_parent; node; node = node->d_parent) ++depth;
    return depth;
}

void TreeView::Node::SetPixelHeight(unsigned height, bool recursive) {
    d_pixelHeight = height;
    if (!recursive) return;
    for (auto& child : d_children) child->SetPixelHeight(height, true);
}

int TreeView::Node::GetNbDescendants() const {
    int count = 0;
    // A node with two children, one of which has three leaves, counts (1 + 3) + (1 + 0) = 5.
    for (const auto& child : d_children) count += 1 + child->GetNbDescendants();
    return count;
}

int TreeView::Node::GetChildIndex(const Node* child) const {
    int index = 0;
    for (const auto& candidate : d_children) {
        if (candidate.get() == child) return index;
        ++index;
    }
    return -1;
}

TreeView::Node* TreeView::Node::GetChild(int index) {
    if (index < 0 || index >= GetNbChildren()) return nullptr;
    // The children are a linked list, so each call walks from the front. To visit them all,
    // GetFirstChild and GetNextChild are cheaper than an index loop.
    d_cursor = std::next(d_children.begin(), index);
    return d_cursor->get();
}

TreeView::Node* TreeView::Node::GetChild(const String& name) {
    for (auto it = d_children.begin(); it != d_children.end(); ++it)
        if ((*it)->d_name == name) {
            d_cursor = it;
            return it->get();
        }
    // Without a match the cursor stays where it was.
    return nullptr;
}

TreeView::Node* TreeView::Node::GetFirstChild() {
    // With no children, begin is also the end position, so the cursor then stands on no child.
    d_cursor = d_children.begin();
    return d_children.empty() ? nullptr : d_cursor->get();
}

TreeView::Node* TreeView::Node::GetLastChild() {
    if (d_children.empty()) return nullptr;
    d_cursor = std::prev(d_children.end());
    return d_cursor->get();
}

bool TreeView::Node::HasNextChild() const {
    // The end position has no next child, so a forward walk has to start with GetFirstChild or
    // another call that puts the cursor on a child. With three children and the cursor on the
    // third, the answer is false.
    return d_cursor != d_children.end() && std::next(d_cursor) != d_children.end();
}

TreeView::Node* TreeView::Node::GetNextChild() {
    if (!HasNextChild()) throw OutOfBound("outOfBounds exception : no more child for the current treeNode");
    ++d_cursor;
    return d_cursor->get();
}

// Unlike the forward test, this one accepts the end position when there are children:
// GetPreviousChild then steps back to the last child.
bool TreeView::Node::HasPreviousChild() const { return !d_children.empty() && d_cursor != d_children.begin(); }

TreeView::Node* TreeView::Node::GetPreviousChild() {
    if (!HasPreviousChild()) throw OutOfBound("outOfBounds exception : no child before the current node");
    --d_cursor;
    return d_cursor->get();
}

TreeView::Node* TreeView::Node::GetNode(const String& name) {
    if (d_name == name) return this;
    // Depth first: a whole branch is searched before the next sibling, so with duplicate names the
    // first in that order wins.
    for (auto& child : d_children)
        if (Node* found = child->GetNode(name)) return found;
    return nullptr;
}

TreeView::Node* TreeView::Node::GetSelectedNode() {
    if (d_selected) return this;
    for (auto& child : d_children)
        if (Node* found = child->GetSelectedNode()) return found;
    return nullptr;
}

TreeView::Node* TreeView::Node::GetNodeAt(const Vector2f& point, bool& onMarker) {
    // A line never drawn has no area, not the screen's corner.
    const bool drawn = d_rect.getWidth() > 0.0f;
    if (d_visible && drawn && point.d_x >= d_rect.left() && point.d_x <= d_rect.right() && point.d_y >= d_rect.top() &&
        point.d_y <= d_rect.bottom()) {
        // With the line's left edge at 10 and an icon width of 16, points up to and including x =
        // 26 are on the marker. A leaf has no marker. Without a hit onMarker is not written, so
        // callers set it to false beforehand.
        onMarker = !IsLeaf() && point.d_x <= d_rect.left() + d_iconWidth;
        return this;
    }
    // The children are searched even when this node is hidden or was never drawn; each one is
    // judged by its own flag and rectangle.
    for (auto& child : d_children)
        if (Node* hit = child->GetNodeAt(point, onMarker)) return hit;
    return nullptr;
}

void TreeView::Node::clearHovering() {
    d_hovered = false;
    for (auto& child : d_children) child->clearHovering();
}

TreeView::Node* TreeView::Node::UpdateHoveringState(const Vector2f& point) {
    bool onMarker = false;
    Node* hit = GetNodeAt(point, onMarker);
    // The old hover is cleared whether or not there is a hit, so a point off every line leaves no
    // node hovered.
    clearHovering();
    if (hit) hit->d_hovered = true;
    return hit;
}

void TreeView::Node::Select(bool selected, bool recursive) {
    d_selected = selected;
    if (!recursive) return;
    for (auto& child : d_children) child->Select(selected, true);
}

void TreeView::Node::SetVisible(bool visible) {
    d_visible = visible;
    for (auto& child : d_children) child->SetVisible(visible);
}

void TreeView::Node::SetOpened(bool open) {
    if (d_opened == open) return;
    // The root ignores a close, so its children remain visible while the close is still passed on
    // to each of them.
    d_opened = IsRoot() ? true : open;
    for (auto& child : d_children) {
        // Visibility goes to the child's whole subtree first; the child's own SetOpened then
        // adjusts the levels below it.
        child->SetVisible(IsOpened());
        child->SetOpened(open);
    }
}

TreeView::Node* TreeView::Node::Add(const String& name, const String& text, void* data) {
    std::shared_ptr<Node> child(CreateNode(name, text, this, data));
    // A new child starts with its parent's height, so a height given to the whole tree also
    // reaches nodes added later.
    child->d_pixelHeight = d_pixelHeight;
    d_children.push_back(child);
    requestRedraw();
    return child.get();
}

void TreeView::Node::forgetChild(NodeList::iterator child) {
    // Erasing from a list invalidates only the iterators to the erased element, so a cursor on
    // another child can stay.
    if (d_cursor == child) d_cursor = d_children.end();
}

bool TreeView::Node::Remove(Node* node) {
    for (auto it = d_children.begin(); it != d_children.end(); ++it) {
        if (it->get() == node) {
            forgetChild(it);
            d_children.erase(it);
            requestRedraw();
            return true;
        }
        // The search goes through this child's subtree before the next sibling. The node on which
        // Remove is called is never matched itself, so the root cannot be removed this way.
        if ((*it)->Remove(node)) return true;
    }
    return false;
}

bool TreeView::Node::Remove(const String& name) {
    for (auto it = d_children.begin(); it != d_children.end(); ++it) {
        if ((*it)->d_name == name) {
            forgetChild(it);
            d_children.erase(it);
            requestRedraw();
            return true;
        }
        if ((*it)->Remove(name)) return true;
    }
    return false;
}

void TreeView::Node::RemoveAll() {
    d_children.clear();
    // The cursor may have stood on a destroyed child, so it goes back to the end position.
    d_cursor = d_children.end();
    requestRedraw();
}

// --- tree view ---------------------------------------------------------------

const String TreeView::EventNamespace("TreeView");
const String TreeView::EventLeafItemClicked("TreeViewLeafItemClicked");
const String TreeView::EventLeafItemDoubleClicked("TreeViewLeafItemDoubleClicked");
const String TreeView::EventTitleItemClicked("TreeViewTitleItemClicked");
const String TreeView::EventTitleItemDoubleClicked("TreeViewTitleItemDoubleClicked");
const String TreeView::EventTitleOpenStateChanged("TreeViewTitleStateChanged");
const String TreeView::EventTitleFocusedItemChanged("TreeViewFocusedItemChanged");

TreeView::TreeView(const String& type, const String& name)
    : Window(type, name), d_pane(nullptr), d_pixelIndent(0), d_titleFont(nullptr), d_pixelNodeHeight(0),
      d_focused(nullptr) {
    setWindowRenderer(TLLook::RendererName);
}

TreeView::~TreeView() = default;

void TreeView::initialiseComponents() {
    Window::initialiseComponents();
    // Created here and not in the constructor because CreateRootNode is pure virtual, and a
    // derived class's version cannot be reached while the base is being constructed.
    // CreateScrollablePane has to wait for the same reason.
    d_root.reset(CreateRootNode());
    d_focused = nullptr;
    // Picks up a height that was set before there was a root; children added later copy it from
    // their parent.
    if (d_pixelNodeHeight != 0) d_root->SetPixelHeight(d_pixelNodeHeight, false);

    d_pane = CreateScrollablePane();
    d_pane->setInheritsTooltipText(true);
    d_pane->setAutoWindow(true);
    addChild(d_pane);
    d_pane->setArea(UVector2(TLMetrics::Relative(0), TLMetrics::Relative(0)), TLMetrics::RelativeSize(1, 1));
    // The lines are not child windows, so the pane has nothing to measure. RenderNodes sets the
    // content area from what was drawn.
    d_pane->setContentPaneAutoSized(false);
    d_pane->subscribeEvent(ScrollablePane::EventContentPaneScrolled, Event::Subscriber(&TreeView::Update, this));
    // The pane lies over the whole tree: the tree's lines take the mouse, the pane's bars their own.
    d_pane->setMousePassThroughEnabled(true);
    // Letting the mouse through is a setting of each window, so the container inside the pane
    // needs it as well as the pane.
    d_pane->getChild(ScrollablePane::ScrolledContainerName)->setMousePassThroughEnabled(true);

    for (const String* event :
         {&EventLeafItemClicked, &EventLeafItemDoubleClicked, &EventTitleItemClicked, &EventTitleItemDoubleClicked,
          &EventTitleOpenStateChanged, &EventTitleFocusedItemChanged})
        addEvent(*event);
    for (Property* property : std::initializer_list<Property*>{
             &pixelIndentProperty, &normalTitleTextColourProperty, &hoverTitleTextColourProperty,
             &selectedTitleTextColourProperty, &normalLeafTextColourProperty, &hoverLeafTextColourProperty,
             &selectedLeafTextColourProperty, &pixelNodeHeightProperty, &titleFontProperty})
        addProperty(property);
    d_titleFont = nullptr;
}

TreeView::Node* TreeView::GetSelectedNode() const { return d_root ? d_root->GetSelectedNode() : nullptr; }

void TreeView::fireItemEvent(const String& name, Node* node) {
    ItemEventArgs args(node);
    fireEvent(name, args, EventNamespace);
}

void TreeView::SetSelectionByNode(Node* node) {
    if (!node || !d_root) return;
    // Clearing the whole tree first keeps at most one node selected, which GetSelectedNode relies
    // on, as it stops at the first one it finds.
    d_root->Select(false, true);
    node->Select(true, false);
    invalidate();
    fireItemEvent(node->IsLeaf() ? EventLeafItemClicked : EventTitleItemClicked, node);
}

void TreeView::SetSelectionByName(const String& name) {
    if (d_root) SetSelectionByNode(d_root->GetNode(name));
}

TreeView::Node* TreeView::GetNodeForName(const String& name, Node* start) const {
    if (!start) start = d_root.get();
    return start ? start->GetNode(name) : nullptr;
}

bool TreeView::RemoveNode(Node* node) {
    if (!d_root) return false;
    // A focused node that goes is no longer focused, so that a later node at its address is.
    for (Node* ancestor = d_focused; ancestor; ancestor = ancestor->GetParent())
        if (ancestor == node) {
            d_focused = nullptr;
            break;
        }
    const bool found = d_root->Remove(node);
    if (found) invalidate();
    return found;
}

void TreeView::SetPixelNodeHeight(unsigned height) {
    // Stored as well as passed on, so that a root created later can take it.
    d_pixelNodeHeight = height;
    if (d_root) d_root->SetPixelHeight(height, true);
}

void TreeView::SetTitleFont(const String& name) {
    // The font manager throws for a name it does not know, and the title font then stays as it
    // was.
    d_titleFont = name.empty() ? nullptr : &FontManager::getSingleton().get(name);
}

const Font* TreeView::GetTitleFont() const { return d_titleFont ? d_titleFont : getFont(true); }

const Colour* TreeView::GetColour(bool isLeaf, bool selected, bool hovered) const {
    if (isLeaf) return selected ? &d_selectedLeafColour : hovered ? &d_hoverLeafColour : &d_normalLeafColour;
    return selected ? &d_selectedTitleColour : hovered ? &d_hoverTitleColour : &d_normalTitleColour;
}

bool TreeView::Update(const EventArgs&) {
    invalidate();
    return true;
}

void TreeView::drawImage(const Image& image, const Vector2f& screenPosition, const Rectf& screenClip,
                         const ColourRect& colours) {
    const Rectf clip = ToLocal(*this, screenClip);
    // ToLocal converts rectangles, so the point travels as one of zero size and only its position
    // is used.
    image.render(getGeometryBuffer(), ToLocal(*this, Rectf(screenPosition, Sizef(0, 0))).getPosition(), &clip, colours);
}

void TreeView::drawText(const Font& font, const String& text, const Vector2f& screenPosition, const Rectf& screenClip,
                        const ColourRect& colours) {
    const Rectf clip = ToLocal(*this, screenClip);
    font.drawText(getGeometryBuffer(), text, ToLocal(*this, Rectf(screenPosition, Sizef(0, 0))).getPosition(), &clip,
                  colours);
}

void TreeView::RenderNodes(float z) {
    if (!d_root || !d_pane) return;
    const Rectf inner = getUnclippedInnerRect().get();
    const Rectf content = d_pane->getContentPaneArea();
    // Scroll positions are fractions of the content size. With the inner top at 100, a content
    // height of 800 and a position of 0.25, drawing starts at 100 - 200 = -100, and the clipper
    // cuts off what lies above the view.
    const Vector2f start(inner.left() - d_pane->getHorizontalScrollPosition() * content.getWidth(),
                         inner.top() - d_pane->getVerticalScrollPosition() * content.getHeight());
    const Rectf covered = d_root->Render(start, getInnerRectClipper(), *this, z);
    const Font* font = getFont(true);
    // One line of the window's font is added below the last node, so the content ends a little
    // after the text.
    const Rectf area(0, 0, covered.getWidth(), covered.getHeight() + (font ? font->getLineSpacing(1.0f) : 0.0f));
    // Set only on a change, so that drawing a steady tree leaves the pane alone.
    if (area != content) d_pane->setContentPaneArea(area);
}

void TreeView::onMouseButtonDown(MouseEventArgs& e) {
    if (!d_root) return;
    bool onMarker = false;
    Node* hit = d_root->GetNodeAt(e.position, onMarker);
    // A press off every line keeps the selection, fires no item event and is not marked as handled
    // here.
    if (!hit) return;
    Window::onMouseButtonDown(e);
    ++e.handled;
    d_root->Select(false, true);
    hit->Select(true, false);
    if (hit->IsLeaf()) {
        fireItemEvent(EventLeafItemClicked, hit);
    } else {
        // A press on the marker fires two events, first the state change and then the click, and
        // the node is already selected and toggled when they arrive. A press elsewhere on the
        // title fires only the click.
        if (onMarker) {
            hit->SetOpened(!hit->IsOpened());
            fireItemEvent(EventTitleOpenStateChanged, hit);
        }
        fireItemEvent(EventTitleItemClicked, hit);
    }
    invalidate();
}

void TreeView::onMouseDoubleClicked(MouseEventArgs& e) {
    if (!d_root) return;
    bool onMarker = false;
    // Only reports the node under the mouse; selecting and opening are left to the button press
    // handler.
    if (Node* hit = d_root->GetNodeAt(e.position, onMarker))
        fireItemEvent(hit->IsLeaf() ? EventLeafItemDoubleClicked : EventTitleItemDoubleClicked, hit);
}

void TreeView::onMouseMove(MouseEventArgs& e) {
    if (!d_root) return;
    Node* hit = d_root->UpdateHoveringState(e.position);
    invalidate();
    // Each move redraws for the hover colours, but the tooltip and the event follow only when
    // another node is reached.
    if (hit == d_focused) return;
    d_focused = hit;
    const String tip = hit ? hit->GetText() : String();
    setTooltipText(tip);
    // The pane lies over the tree, so it gets the same tip.
    if (d_pane) d_pane->setTooltipText(tip);
    // The node is null when the mouse has moved off the lines, so handlers must allow for that.
    fireItemEvent(EventTitleFocusedItemChanged, hit);
}

void TreeView::onMouseLeaves(MouseEventArgs& e) {
    Window::onMouseLeaves(e);
    // A point off the screen serves to clear the hovering. The focused node is kept, so coming
    // back to the same line fires no new focus event.
    if (d_root) d_root->UpdateHoveringState(Vector2f(-20, -20));
    invalidate();
}

void TreeView::onMouseWheel(MouseEventArgs& e) {
    if (d_pane) d_pane->setVerticalScrollPosition(d_pane->getVerticalScrollPosition() + e.wheelChange / 10.0f);
}

} // namespace CEGUI
