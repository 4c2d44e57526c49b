/*
 * Builds a tree from CEGUI's own window hierarchy: a node finds its parent and children by
 * comparing window types and keeps no list of its own. SetSelected spreads a selection sideways to
 * siblings, down to children and up to ancestors, and sets the children's visibility on the way.
 * DoLayout lets the child nodes lay themselves out, adds up their heights and then places them in
 * a column. The addChild_impl and removeChild_impl hooks keep layout and child count current, also
 * when a window is added or removed through CEGUI's plain calls.
 */
#include "NodeItem.h"
#include <CEGUI/CoordConverter.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/PropertyHelper.h>
#include <CEGUI/WindowManager.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "TLMetrics.h"

namespace CEGUI {

namespace NodeItemProperties {

namespace {
// The cast is unchecked, so these properties may only be added to a NodeItem.
NodeItem& Node(PropertyReceiver* receiver) { return *static_cast<NodeItem*>(receiver); }
} // namespace

// The order must match the ChildAlignment enumeration, since the setter casts the index and the
// getter indexes by the value: "Centre" is at 2, as Centre is. A new name goes before "end", which
// stops the search.
const char* const ChildAlignmentProperty::AlignmentValues[] = {"Top", "Bottom", "Centre", "Inherit", "end"};

ChildAlignmentProperty::ChildAlignmentProperty()
    : TLProperty(
          "ChildAlignment", "Switch between Top, Bottom or Center alignment for children", "Bottom", "NodeItem",
          [](PropertyReceiver* r, const String& value) {
              for (int i = 0; String(AlignmentValues[i]) != "end"; ++i)
                  if (value == AlignmentValues[i]) Node(r).SetChildAlignment(static_cast<NodeItem::ChildAlignment>(i));
          },
          [](const PropertyReceiver* r) {
              // The getter resolves inheritance, so a node set to "Inherit" reads back as the
              // alignment in effect, such as "Bottom".
              return String(AlignmentValues[static_cast<const NodeItem*>(r)->GetChildAlignment()]);
          }) {}

ChildIndentationProperty::ChildIndentationProperty()
    : TLProperty(
          "ChildIndentation", "Ajust, in absolute pixel value, the child indentation", "0", "NodeItem",
          [](PropertyReceiver* r, const String& v) {
              // Text that is not a number gives 0. The setter only stores the value; the children
              // move at the next DoLayout.
              Node(r).SetChildIndentation(static_cast<float>(std::atof(v.c_str())));
          },
          &ReadsEmpty) {}

ChildMarginProperty::ChildMarginProperty()
    : TLProperty(
          "ChildMargin", "Ajust, in absolute pixel value, the inter-child margin", "0", "NodeItem",
          [](PropertyReceiver* r, const String& v) {
              Node(r).SetChildMargin(static_cast<float>(std::atof(v.c_str())));
          },
          &ReadsEmpty) {}

MultiSelectionProperty::MultiSelectionProperty()
    : TLProperty("MultiSelectionEnabled", "Enable/disable the multi selection option.", "False", "NodeItem",
                 &TLProperty::SetAs<NodeItem, bool, &NodeItem::SetMultiSelectionEnabled>, &ReadsEmpty) {}

} // namespace NodeItemProperties

namespace {
// One object of each property serves all nodes. The constructor registers their addresses, so they
// have to outlive the nodes.
NodeItemProperties::ChildAlignmentProperty childAlignmentProperty;
NodeItemProperties::ChildIndentationProperty childIndentationProperty;
NodeItemProperties::ChildMarginProperty childMarginProperty;
NodeItemProperties::MultiSelectionProperty multiSelectionProperty;

// The button of a smart node and the text inside it are not children that count.
const char ButtonType[] = "TambleLook/ButtonEx";
} // namespace

const NodeItem::ChildAlignment NodeItem::DefaultChildAlignment = NodeItem::Bottom;
const String NodeItem::EventTitleSelectedStateChanged("NodeItemTitleSelectedChanged");
const String NodeItem::EventLeafSelectedStateChanged("NodeItemLeafSelectedChanged");

NodeItem::NodeItem(const String& type, const String& name)
    : Window(type, name), d_selected(false), d_multiSelection(false), d_childAlignment(Inherit),
      d_childIndentation(10.0f), d_childMargin(0.0f) {
    addEvent(EventTitleSelectedStateChanged);
    addEvent(EventLeafSelectedStateChanged);
    for (Property* property : std::initializer_list<Property*>{&childAlignmentProperty, &childIndentationProperty,
                                                               &childMarginProperty, &multiSelectionProperty})
        addProperty(property);
    setWindowRenderer(TLLook::RendererName);
}

NodeItem::~NodeItem() = default;

NodeItem* NodeItem::getParentNode() const {
    Window* parent = getParent();
    // A parent of another window type ends the tree, which is how a node placed in an ordinary
    // window becomes a root.
    return isNode(parent) ? dynamic_cast<NodeItem*>(parent) : nullptr;
}

bool NodeItem::IsRoot() const { return getParentNode() == nullptr; }

NodeItem* NodeItem::GetRoot() {
    NodeItem* node = this;
    while (NodeItem* parent = node->getParentNode()) node = parent;
    return node;
}

const NodeItem* NodeItem::GetRoot() const { return const_cast<NodeItem*>(this)->GetRoot(); }

bool NodeItem::IsSelected() const { return d_selected || IsRoot(); }

bool NodeItem::IsLeaf() const {
    for (size_t i = 0; i < getChildCount(); ++i)
        if (isNode(getChildAtIdx(i))) return false;
    return true;
}

// Counts by exclusion: a decorative child that is not a button is included, so the result can
// exceed the number of nodes GetChildAtIdx can reach.
unsigned NodeItem::GetNbChildren() const {
    unsigned count = 0;
    for (size_t i = 0; i < getChildCount(); ++i)
        if (getChildAtIdx(i)->getType() != ButtonType) ++count;
    return count;
}

std::list<NodeItem*> NodeItem::GetChildren() const {
    std::list<NodeItem*> children;
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window* child = getChildAtIdx(i);
        if (child->getType() == ButtonType) continue;
        // Accepts a NodeItem of whatever window type, whereas GetChildAtIdx and DoLayout want this
        // node's own type.
        if (auto* node = dynamic_cast<NodeItem*>(child)) children.push_back(node);
    }
    return children;
}

NodeItem* NodeItem::GetChildAtIdx(unsigned index) const {
    unsigned position = 0;
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window* child = getChildAtIdx(i);
        if (!isNode(child)) continue;
        if (position++ == index) return dynamic_cast<NodeItem*>(child);
    }
    return nullptr;
}

unsigned NodeItem::GetChildIndex(const NodeItem* node) const {
    unsigned position = 0;
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window* child = getChildAtIdx(i);
        if (!isNode(child)) continue;
        if (child == node) return position;
        ++position;
    }
    return position;
}

void NodeItem::AddNode(NodeItem* node) {
    addChild(node);
    DoLayout();
}

// Children can only be appended, so the nodes from index on are taken out and put back behind the
// new one. With three nodes and index 1, two come out, the new one goes in second and the two
// follow; NbChildrenChanged hears 2, 1, 2, 3, 4.
void NodeItem::AddNodeAtIndex(NodeItem* node, unsigned index) {
    std::vector<Window*> taken;
    if (index < getChildCount()) {
        // A window at the position that is not a node stays there, and is looked at again.
        const size_t looks = getChildCount() - index;
        // The index stays put because each removal moves the next window into its place; the
        // number of looks is fixed beforehand since the child count shrinks.
        for (size_t look = 0; look < looks && index < getChildCount(); ++look) {
            Window* child = getChildAtIdx(index);
            if (!isNode(child)) continue;
            removeChild(child);
            taken.push_back(child);
        }
    }
    addChild(node);
    for (Window* child : taken) addChild(child);
    DoLayout();
}

// Here the index counts nodes only, unlike in AddNodeAtIndex; one past the last node removes
// nothing.
void NodeItem::RemoveChildAtIdx(unsigned index) {
    if (NodeItem* child = GetChildAtIdx(index)) removeChild(child);
    DoLayout();
}

void NodeItem::RemoveChild(Window* window) {
    if (window && isChild(window)) removeChild(window);
    DoLayout();
}

void NodeItem::DestroyChildAtIdx(unsigned index) {
    if (NodeItem* child = GetChildAtIdx(index)) WindowManager::getSingleton().destroyWindow(child);
    DoLayout();
}

void NodeItem::RemoveAllNodeItems() {
    while (NodeItem* child = GetChildAtIdx(0)) removeChild(child);
    DoLayout();
}

// destroyWindow takes the window out of its parent at once, which is what brings the loop to an
// end. Children that are not nodes stay.
void NodeItem::DestroyChildrenNodes() {
    while (NodeItem* child = GetChildAtIdx(0)) WindowManager::getSingleton().destroyWindow(child);
    DoLayout();
}

// Asks the root directly and passes over the nodes between: under a Top root, an inheriting node
// gets Top even if its parent is set to Centre.
NodeItem::ChildAlignment NodeItem::GetChildAlignment() const {
    if (d_childAlignment != Inherit) return d_childAlignment;
    const NodeItem* root = GetRoot();
    return root->d_childAlignment == Inherit ? DefaultChildAlignment : root->d_childAlignment;
}

void NodeItem::DoLayout() {
    std::vector<NodeItem*> children;
    for (size_t i = 0; i < getChildCount(); ++i)
        if (isNode(getChildAtIdx(i)))
            if (auto* node = dynamic_cast<NodeItem*>(getChildAtIdx(i))) children.push_back(node);

    float total = 0.0f;
    for (NodeItem* child : children) {
        // Children go first, so that a height an overriding DoLayout changes is the one added up.
        // Only the child's own height counts, not that of its subtree.
        child->DoLayout();
        total += child->getPixelSize().d_height + d_childMargin;
    }
    const float height = getPixelSize().d_height;
    float y = 0.0f;
    switch (GetChildAlignment()) {
    // The column ends one margin above the node. Heights 20 and 30 with margin 5 total 60, so the
    // children sit at -60 and -35 and the last ends at -5.
    case Top: y = -total; break;
    case Centre: {
        // Centred on the node, but never above its top edge nor ending below its bottom.
        const Rectf rect = getUnclippedOuterRect().get();
        const float top = CoordConverter::screenToWindowY(*this, rect.top());
        const float bottom = CoordConverter::screenToWindowY(*this, rect.bottom());
        // The top bound is applied last and wins when the children are taller than the node, so
        // they then run out below it.
        y = std::max(std::min((height - total) / 2.0f, bottom - total), top);
        break;
    }
    // For a node 40 high with margin 5, the first child is at 45 and, being 20 high, puts the next
    // at 70.
    default: y = height + d_childMargin; break;
    }
    for (NodeItem* child : children) {
        child->setPosition(TLMetrics::AbsolutePoint(d_childIndentation, y));
        y += child->getPixelSize().d_height + d_childMargin;
    }
}

void NodeItem::SetSelected(bool selected) {
    // This ends the recursion: the climb stops at the first ancestor already selected. A root
    // always counts as selected, so selecting it does nothing and fires no event.
    if (selected == IsSelected()) return;
    d_selected = selected;
    NodeItem* parent = getParentNode();
    // The node being selected decides by its own flag whether its siblings keep their selection;
    // the parent's flag is not asked.
    if (selected && !d_multiSelection && parent) {
        for (size_t i = 0; i < parent->getChildCount(); ++i) {
            Window* sibling = parent->getChildAtIdx(i);
            if (sibling == this || !isNode(sibling)) continue;
            if (auto* node = dynamic_cast<NodeItem*>(sibling)) node->SetSelected(false);
        }
    }
    for (size_t i = 0; i < getChildCount(); ++i) {
        Window* child = getChildAtIdx(i);
        if (!isNode(child)) continue;
        // Uses IsSelected and not the argument, because a root that is unselected still shows its
        // children. Unselecting also clears the children, so a branch opens collapsed the next
        // time.
        child->setVisible(IsSelected());
        if (!selected)
            if (auto* node = dynamic_cast<NodeItem*>(child)) node->SetSelected(false);
    }
    // The climb comes before this node's own event, so handlers hear of unselected siblings first,
    // then of ancestors, then of this node.
    if (selected && parent) parent->SetSelected(true);
    WindowEventArgs args(this);
    // The same event reports selecting and unselecting; a handler has to ask IsSelected.
    fireEvent(IsLeaf() ? EventLeafSelectedStateChanged : EventTitleSelectedStateChanged, args, "");
}

void NodeItem::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    // Starts at the root because a node's new height moves its siblings as well as its own
    // children.
    GetRoot()->DoLayout();
}

void NodeItem::onMouseClicked(MouseEventArgs& e) {
    Window::onMouseClicked(e);
    if (e.button != LeftButton) return;
    // A click only selects; clicking a selected node again leaves it selected.
    SetSelected(true);
    ++e.handled;
}

void NodeItem::addChild_impl(Element* element) {
    Window::addChild_impl(element);
    Window* child = dynamic_cast<Window*>(element);
    if (!isNode(child)) return;
    // Has to follow the base call, so that the count includes the new child. A node added under an
    // unselected parent is hidden straight away.
    NbChildrenChanged(GetNbChildren());
    child->setVisible(IsSelected());
    DoLayout();
}

void NodeItem::removeChild_impl(Element* element) {
    Window::removeChild_impl(element);
    // Reported for decoration too, while only the loss of a node changes the layout.
    NbChildrenChanged(GetNbChildren());
    if (isNode(dynamic_cast<Window*>(element))) DoLayout();
}

} // namespace CEGUI
