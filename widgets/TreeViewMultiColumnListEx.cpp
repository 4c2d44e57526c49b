/*
 * Keeps a tree and a list of cells in step by giving each node a number that is also its row in
 * the list. Adding or removing a node changes list and tree together and then renumbers from the
 * root, so a number read before such a change may be stale after it. Opening and closing turn a
 * node's run of descendants into a range of rows to show or hide. The list's scrollbar drives both
 * halves: its event moves the tree's pane, and drawing reads its position. The list exists once
 * initialiseComponents has run, which the column, row and value calls rely on.
 */
#include "TreeViewMultiColumnListEx.h"
#include <CEGUI/WindowManager.h>
#include <CEGUI/widgets/ListboxTextItem.h>
#include <CEGUI/widgets/ScrollablePane.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <algorithm>
#include <cmath>
#include "TLMetrics.h"

namespace CEGUI {

// --- nodes -------------------------------------------------------------------

TreeViewMultiColumnListEx::NodeIndex::NodeIndex(const String& name, const String& text,
                                                TreeViewMultiColumnListEx* widget, Node* parent, void* data)
    : Node(name, text, parent, data), d_generalIndex(-1), d_widget(widget) {}

TreeViewMultiColumnListEx::NodeIndex::~NodeIndex() = default;

TreeView::Node* TreeViewMultiColumnListEx::NodeIndex::CreateNode(const String& name, const String& text, Node* parent,
                                                                 void* data) {
    // The new node takes over this node's widget, so both act on the same list.
    return CreateNodeIndex(name, text, d_widget, parent, data);
}

// The node's own open state plays no part, and a node without a parent counts as shown.
bool TreeViewMultiColumnListEx::NodeIndex::isShown() const {
    for (const Node* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (!ancestor->IsOpened()) return false;
    return true;
}

// Returns the first number after the subtree, where the caller's next child goes on. From a root
// at -1 with children A and B, where A has one child, A gets 0, its child 1 and B 2, and the call
// returns 3. The node's own number must be right beforehand, as it is only read here.
int TreeViewMultiColumnListEx::NodeIndex::UpdateGeneralIndexInChildrenNodes(NodeIndex& node) {
    int next = node.d_generalIndex + 1;
    for (auto& child : node.d_children) {
        auto& index = static_cast<NodeIndex&>(*child);
        index.d_generalIndex = next;
        next = UpdateGeneralIndexInChildrenNodes(index);
    }
    return next;
}

// Any node of the tree will do as the start, since the climb ends at the root; the root keeps its
// own number.
void TreeViewMultiColumnListEx::NodeIndex::UpdateGeneralIndexInFollowingNodes(NodeIndex& node) {
    NodeIndex* root = &node;
    while (root->GetParent()) root = static_cast<NodeIndex*>(root->GetParent());
    UpdateGeneralIndexInChildrenNodes(*root);
}

TreeViewMultiColumnListEx::NodeIndex* TreeViewMultiColumnListEx::NodeIndex::Add(const String& name, const String& text,
                                                                                void* data) {
    // The new row goes right behind this node's last descendant: a node at 1 with descendants at 2
    // and 3 gives 1 + 2 + 1 = 4. This has to be worked out before the child joins d_children, or
    // the child would be counted too.
    const int index = d_generalIndex + GetNbDescendants() + 1;
    std::shared_ptr<Node> child(CreateNodeIndex(name, text, d_widget, this, data));
    auto& added = static_cast<NodeIndex&>(*child);
    added.d_pixelHeight = d_pixelHeight;
    added.d_generalIndex = index;
    if (d_widget) d_widget->AddRow(static_cast<uint>(index));
    d_children.push_back(child);
    // Until this runs, nodes behind the new one still hold numbers that are one too low for their
    // rows.
    UpdateGeneralIndexInFollowingNodes(added);
    if (d_widget && !added.isShown()) d_widget->HideRows(static_cast<uint>(index), static_cast<uint>(index));
    requestRedraw();
    return &added;
}

// Null, this node itself and nodes outside its subtree are refused before anything changes. A node
// at 2 with children at 3 and 4 loses row 4, then 3, then 2; each step renumbers, so the number
// read for the next row is current. The last step names Node::Remove outright, because a plain
// virtual call would come back through the override for Node pointers and recurse.
bool TreeViewMultiColumnListEx::NodeIndex::Remove(NodeIndex* node) {
    if (!node || node == this) return false;
    bool inSubtree = false;
    for (const Node* ancestor = node->GetParent(); ancestor && !inSubtree; ancestor = ancestor->GetParent())
        inSubtree = ancestor == this;
    if (!inSubtree) return false;
    // The subtree goes bottom-up, each node with its row.
    while (node->GetNbChildren() > 0) Remove(static_cast<NodeIndex*>(node->d_children.back().get()));
    // The row goes while the node still exists to give its number.
    if (d_widget && node->d_generalIndex >= 0) d_widget->RemoveRow(static_cast<uint>(node->d_generalIndex));
    // Found among its parent's own children; the siblings passed on the way
    // refuse it, as it is not in their subtrees.
    node->GetParent()->Node::Remove(static_cast<Node*>(node));
    // Starts from this node, since the removed one may already be destroyed.
    UpdateGeneralIndexInFollowingNodes(*this);
    return true;
}

// A null pointer or a node of another class leaves the cast as null, which the NodeIndex overload
// refuses.
bool TreeViewMultiColumnListEx::NodeIndex::Remove(Node* node) {
    // Removing through the tree view takes the rows along as well.
    return Remove(dynamic_cast<NodeIndex*>(node));
}

bool TreeViewMultiColumnListEx::NodeIndex::Remove(unsigned childIndex) {
    // Tested first because stepping an iterator past the end is undefined.
    if (childIndex >= d_children.size()) return false;
    return Remove(static_cast<NodeIndex*>(std::next(d_children.begin(), childIndex)->get()));
}

bool TreeViewMultiColumnListEx::NodeIndex::Remove(const String& name) {
    NodeIndex* child = nullptr;
    return HasChild(name, child) && Remove(child);
}

void TreeViewMultiColumnListEx::NodeIndex::RemoveAll() {
    while (!d_children.empty()) Remove(static_cast<NodeIndex*>(d_children.back().get()));
}

// On a miss the child argument stays as it was, so callers start it at null. Of several children
// with the same name, the first is found.
bool TreeViewMultiColumnListEx::NodeIndex::HasChild(const String& name, NodeIndex*& child) {
    for (auto& candidate : d_children)
        if (candidate->GetName() == name) {
            child = static_cast<NodeIndex*>(candidate.get());
            return true;
        }
    return false;
}

bool TreeViewMultiColumnListEx::NodeIndex::HasChild(const String& name) {
    NodeIndex* child = nullptr;
    return HasChild(name, child);
}

// The base state changes first, since the test below reads it back through IsOpened. Pre-order
// numbering leaves no gaps, so a node at 2 with three descendants covers rows 3 to 5. Without
// descendants, or with a negative number as the root has, the list is left alone.
void TreeViewMultiColumnListEx::NodeIndex::SetOpened(bool open) {
    Node::SetOpened(open);
    const int descendants = GetNbDescendants();
    if (!d_widget || descendants == 0 || d_generalIndex < 0) return;
    const uint first = static_cast<uint>(d_generalIndex + 1), last = static_cast<uint>(d_generalIndex + descendants);
    // Under a closed ancestor the rows stay hidden whatever this node does.
    if (open && isShown() && IsOpened())
        d_widget->ShowRows(first, last);
    else if (!open)
        d_widget->HideRows(first, last);
}

// --- widget ------------------------------------------------------------------

const Colour TreeViewMultiColumnListEx::ValueTextColour(0.227f, 0.18f, 0.125f, 1.0f);

TreeViewMultiColumnListEx::TreeViewMultiColumnListEx(const String& type, const String& name)
    : TreeView(type, name), d_list(nullptr), d_treeWidth(200.0f) {}

TreeViewMultiColumnListEx::~TreeViewMultiColumnListEx() = default;

void TreeViewMultiColumnListEx::initialiseComponents() {
    // The list must exist before its scrollbar can be subscribed to below; RenderNodes draws
    // nothing while d_list is null.
    d_list = static_cast<MultiColumnListEx*>(
        WindowManager::getSingleton().createWindow("TambleLook/MultiColumnListEx", getName() + "_MultiColumnListEx"));
    d_list->setAutoWindow(true);
    addChild(d_list);
    TreeView::initialiseComponents();
    d_treeWidth = 200.0f;
    d_list->setArea(TLMetrics::AbsolutePoint(d_treeWidth, 0), TLMetrics::AbsoluteSize(300, 400));
    d_list->GetVerticalScrollbar()->subscribeEvent(Scrollbar::EventScrollPositionChanged,
                                                   Event::Subscriber(&TreeViewMultiColumnListEx::ListScrolled, this));
    d_list->setShowVertScrollbar(false);
    getScrollablePane()->setShowVertScrollbar(false);
}

void TreeViewMultiColumnListEx::AddColumn(const String& heading, uint columnId, float width) {
    d_list->addColumn(heading, columnId, TLMetrics::Absolute(width));
}

void TreeViewMultiColumnListEx::RemoveColumn(uint columnIndex) { d_list->removeColumn(columnIndex); }
uint TreeViewMultiColumnListEx::GetColumnCount() const { return d_list->getColumnCount(); }
uint TreeViewMultiColumnListEx::GetRowCount() const { return d_list->getRowCount(); }

void TreeViewMultiColumnListEx::SetValue(const String& text, uint rowId, uint column) {
    // Auto-deleted: the list frees it when the cell changes or the row goes.
    auto* item = new ListboxTextItem(text, 0, nullptr, false, true);
    item->setTextColours(ValueTextColour);
    // Until setRecordItem returns, the item still belongs to this method, so a throw has to free
    // it here before passing on.
    try {
        d_list->setRecordItem(item, rowId, column);
    } catch (...) {
        delete item;
        throw;
    }
}

String TreeViewMultiColumnListEx::GetValue(uint rowId, uint column) const {
    const ListboxItem* item = d_list->getItemAtGridReference(MCLGridRef(rowId, column));
    return item ? item->getText() : String();
}

bool TreeViewMultiColumnListEx::ListScrolled(const EventArgs&) {
    const Scrollbar* bar = d_list->GetVerticalScrollbar();
    // The pane takes its position as a fraction of the scrollable range: a document of 500 with a
    // page of 200 scrolled to 150 gives 150 / 300 = 0.5. When everything fits, the range is not
    // positive and 0 is used instead of dividing.
    const float range = bar->getDocumentSize() - bar->getPageSize();
    getScrollablePane()->setVerticalScrollPosition(range > 0 ? bar->getScrollPosition() / range : 0.0f);
    invalidate();
    return true;
}

// These four are protected, yet NodeIndex can call them because a nested class has access to its
// enclosing class.
void TreeViewMultiColumnListEx::AddRow(uint rowId) { d_list->addRow(rowId); }
void TreeViewMultiColumnListEx::RemoveRow(uint rowId) { d_list->RemoveRow(rowId); }
void TreeViewMultiColumnListEx::ShowRows(uint first, uint last) { d_list->ShowRows(first, last); }
void TreeViewMultiColumnListEx::HideRows(uint first, uint last) { d_list->HideRows(first, last); }

void TreeViewMultiColumnListEx::RenderNodes(float z, float xOffset, float yOffset) {
    Node* root = GetRootNode();
    ScrollablePane* pane = getScrollablePane();
    if (!root || !pane || !d_list) return;
    const Rectf inner = getUnclippedInnerRect().get();
    const Rectf content = pane->getContentPaneArea();
    // The lines start level with the list's first row and scroll with it.
    const float rowsTop = d_list->getUnclippedOuterRect().get().top() + d_list->getListRenderArea().top();
    const Vector2f start(inner.left() - pane->getHorizontalScrollPosition() * content.getWidth() + xOffset,
                         rowsTop - d_list->GetVerticalScrollbar()->getScrollPosition() + yOffset);
    // Without rows, a line is as high as the font makes it.
    const uint rows = d_list->getRowCount();
    // The tree takes the list's average row height, cut to whole pixels: 91 pixels over 5 rows
    // give 18. The test for rows also prevents a division by zero.
    const unsigned line = rows ? static_cast<unsigned>(std::trunc(d_list->GetTotalRowsHeight() / rows)) : 0u;
    root->SetPixelHeight(line, true);
    Rectf clip = getInnerRectClipper();
    // Long titles are cut where the tree's share ends, so they don't run into the cells: with the
    // inner edge at 10 and a width of 200, nothing is drawn beyond 210.
    clip.d_max.d_x = std::min(clip.right(), inner.left() + d_treeWidth);
    const Rectf covered = root->Render(start, clip, *this, z);
    const Rectf area(0, 0, covered.getWidth(), covered.getHeight());
    // The pane is told of a new extent only when it differs, so that drawing an unchanged tree
    // doesn't set it again each time.
    if (area != content) pane->setContentPaneArea(area);
}

} // namespace CEGUI
