/*
 * Draws a tree beside a multi-column list and fits the two together. drawLook starts the drawing,
 * in which each TLNodeIndex draws its line and open children and reports the area covered. Between
 * drawings updateSelf fits the pane to its content, puts the list at the pane's right edge and
 * widens or narrows the widget to hold both. The markers and the pane come from TLTreeView.
 */
#include "TLTreeViewMultiColumnListEx.h"
#include <CEGUI/Font.h>
#include <CEGUI/widgets/ScrollablePane.h>
#include <algorithm>
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLTreeView.h"

namespace CEGUI {

const char TLTreeViewMultiColumnListEx::WidgetTypeName[] = "TambleLook/TreeViewMultiColumnListEx";
const char TLTreeViewMultiColumnListEx::ImagesetName[] = "TambleLook";
// These point at TLTreeView's arrays, so the names are set in one place. The address of a static
// array is a constant, so the order in which files initialise their statics does not matter.
const char* const TLTreeViewMultiColumnListEx::LeafNodeImage = TLTreeView::LeafNodeImage;
const char* const TLTreeViewMultiColumnListEx::OpenedNodeImage = TLTreeView::OpenedNodeImage;
const char* const TLTreeViewMultiColumnListEx::ClosedNodeImage = TLTreeView::ClosedNodeImage;
const unsigned TLTreeViewMultiColumnListEx::IncrementPixelWidth = 15;
const char* const TLTreeViewMultiColumnListEx::TopLeftImage = TLTreeView::TopLeftImage;
const char* const TLTreeViewMultiColumnListEx::TopImage = TLTreeView::TopImage;
const char* const TLTreeViewMultiColumnListEx::TopRightImage = TLTreeView::TopRightImage;
const char* const TLTreeViewMultiColumnListEx::LeftImage = TLTreeView::LeftImage;
const char* const TLTreeViewMultiColumnListEx::RightImage = TLTreeView::RightImage;
const char* const TLTreeViewMultiColumnListEx::BottomLeftImage = TLTreeView::BottomLeftImage;
const char* const TLTreeViewMultiColumnListEx::BottomImage = TLTreeView::BottomImage;
const char* const TLTreeViewMultiColumnListEx::BottomRightImage = TLTreeView::BottomRightImage;
const Colour TLTreeViewMultiColumnListEx::NormalTextColour(1, 1, 1, 1);
const Colour TLTreeViewMultiColumnListEx::HoverTextColour(1, 0, 1, 1);
const Colour TLTreeViewMultiColumnListEx::SelectedTextColour(1, 1, 0, 1);

TLTreeViewMultiColumnListEx::~TLTreeViewMultiColumnListEx() = default;

void TLTreeViewMultiColumnListEx::initialiseComponents() {
    TreeViewMultiColumnListEx::initialiseComponents();
    // Moves the whole widget, not just its lines, down by the height of the list's header. The
    // list must exist by now.
    setYPosition(TLMetrics::Absolute(getList()->GetAbsoluteHeaderSize().d_height));
    SetPixelIndent(IncrementPixelWidth);
    SetNormalTitleTextColour(NormalTextColour);
    SetHoverTitleTextColour(HoverTextColour);
    SetSelectedTitleTextColour(SelectedTextColour);
    SetNormalLeafTextColour(NormalTextColour);
    SetHoverLeafTextColour(HoverTextColour);
    SetSelectedLeafTextColour(SelectedTextColour);
}

// The empty text keeps the root from drawing a line, so the top nodes start unindented.
TreeView::Node* TLTreeViewMultiColumnListEx::CreateRootNode() {
    return new TLNodeIndex(getName() + "_root", "", this, nullptr, nullptr);
}

ScrollablePane* TLTreeViewMultiColumnListEx::CreateScrollablePane() { return TLTreeView::CreateLookPane(*this); }

void TLTreeViewMultiColumnListEx::drawLook() {
    const Rectf pixels = getOuterRectClipper();
    // When the widget is clipped away no drawing starts, and this method leaves the nodes' hit
    // areas as they were.
    if (pixels.getWidth() > 0.0f && pixels.getHeight() > 0.0f) RenderNodes(0.0f, 0.0f, 0.0f);
}

void TLTreeViewMultiColumnListEx::updateSelf(float elapsed) {
    TreeViewMultiColumnListEx::updateSelf(elapsed);
    ScrollablePane* pane = getScrollablePane();
    MultiColumnListEx* list = getList();
    const float paneWidth = pane->getContentPaneArea().getWidth() + 30.0f;
    // Here and below, a setter is called only on a difference, so a settled layout is left alone
    // at each update.
    if (pane->getPixelSize().d_width != paneWidth) pane->setWidth(TLMetrics::Absolute(paneWidth));
    const Vector2f panePosition = TLMetrics::GetAbsolutePosition(*pane);
    // Cut to whole pixels before the comparison: a pane at 0.6 that is 200.5 wide puts the list at
    // 201.
    const Vector2f listPosition(static_cast<float>(static_cast<int>(panePosition.d_x + paneWidth)),
                                static_cast<float>(static_cast<int>(panePosition.d_y)));
    const Sizef own = getPixelSize();
    if (TLMetrics::GetAbsolutePosition(*list) != listPosition) TLMetrics::SetAbsolutePosition(*list, listPosition);
    // Height passes from the widget to the list, while width passes from the list to the widget.
    if (list->getPixelSize().d_height != own.d_height) list->setHeight(TLMetrics::Absolute(own.d_height));
    // A list 300 wide at x 201 makes the widget 501 wide.
    const float width = list->getPixelSize().d_width + listPosition.d_x;
    if (own.d_width != width) setWidth(TLMetrics::Absolute(width));
}

// Creates the same class again, so deeper nodes are drawn by this Render too.
TreeViewMultiColumnListEx::NodeIndex* TLNodeIndex::CreateNodeIndex(const String& name, const String& text,
                                                                   TreeViewMultiColumnListEx* widget, Node* parent,
                                                                   void* data) {
    auto* node = new TLNodeIndex(name, text, widget, parent, data);
    node->SetTreeViewMultiColumnListExParent(widget);
    return node;
}

// Walks the tree as TLTreeViewNode::Render does, but draws no icon and does not set d_clipped.
Rectf TLNodeIndex::Render(const Vector2f& point, const Rectf& clip, TreeView& tree, float) {
    d_owner = &tree;
    const ColourRect textColours(*tree.GetColour(IsLeaf(), d_selected, d_hovered));
    const Font* font = !IsLeaf() && tree.hasTitleFont() ? tree.GetTitleFont() : tree.getFont(true);
    const Image* marker = TLTreeView::MarkerImage(*this);
    float x = point.d_x;
    float y = point.d_y;
    float right = point.d_x;
    if (!d_text.empty() && font) {
        const float baseline = font->getBaseline(1.0f);
        const Sizef markerSize = marker->getRenderedSize();
        // The marker stands on the font's baseline even when a pixel height sets the line step:
        // with a baseline of 13 and a pixel height of 18, it ends 13 below the top and the next
        // line starts at 18.
        tree.drawImage(*marker, Vector2f(x, y + baseline - markerSize.d_height), clip, TLColours::OpaqueWhite());
        tree.drawText(*font, d_text, Vector2f(x + markerSize.d_width, y), clip, textColours);
        y += d_pixelHeight ? static_cast<float>(d_pixelHeight) : static_cast<float>(static_cast<int>(baseline));
        right = x + markerSize.d_width + font->getTextExtent(d_text, 1.0f);
        // Uses the y already moved to the next line, and the x not yet indented, so it must stay
        // between the two steps. From a top of 100 with a baseline of 13, y is 113 and the area
        // runs from 103 to 112; with a pixel height of 18 it runs from 108 to 117.
        d_rect = Rectf(x, y - baseline + 3, right, y - 1);
        x += tree.GetPixelIndent();
    }
    if (!IsLeaf() && IsOpened()) {
        const float childX = d_text.empty() ? point.d_x : x;
        for (auto& child : d_children) {
            const Rectf covered = child->Render(Vector2f(childX, y), clip, tree, 0.0f);
            y += covered.getHeight();
            // Heights add up, but the right edge is that of the widest line.
            right = std::max(right, covered.right());
        }
    }
    return Rectf(point.d_x, point.d_y, right, y);
}

} // namespace CEGUI
