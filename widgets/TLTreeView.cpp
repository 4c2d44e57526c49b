/*
 * Draws a tree in which each line has a leaf, open or closed marker, an optional icon and the
 * text. A node's Render draws its own line, then its open children below it, and returns the
 * rectangle covered so that the caller knows where to go on. The nodes are created here as
 * TLTreeViewNode, so that this Render is the one called. Drawing also stores each node's hit area,
 * which therefore dates from the last time the node was drawn.
 */
#include "TLTreeView.h"
#include <CEGUI/Font.h>
#include <CEGUI/PropertyHelper.h>
#include <CEGUI/widgets/ScrollablePane.h>
#include <algorithm>
#include "TLColours.h"

namespace CEGUI {

const char TLTreeView::WidgetTypeName[] = "TambleLook/TreeView";
const char TLTreeView::ImagesetName[] = "TambleLook";
const char TLTreeView::LeafNodeImage[] = "NavigatePoint";
const char TLTreeView::OpenedNodeImage[] = "NavigateOpen";
const char TLTreeView::ClosedNodeImage[] = "NavigateClose";
const unsigned TLTreeView::IncrementPixelWidth = 15;
const char TLTreeView::TopLeftImage[] = "StaticFrameListTopLeft";
const char TLTreeView::TopImage[] = "StaticFrameListTop";
const char TLTreeView::TopRightImage[] = "StaticFrameListTopRight";
const char TLTreeView::LeftImage[] = "StaticFrameListLeft";
const char TLTreeView::RightImage[] = "StaticFrameListRight";
const char TLTreeView::BottomLeftImage[] = "StaticFrameListBottomLeft";
const char TLTreeView::BottomImage[] = "StaticFrameListBottom";
const char TLTreeView::BottomRightImage[] = "StaticFrameListBottomRight";

TLTreeView::~TLTreeView() = default;

void TLTreeView::initialiseComponents() {
    // Runs first, so an indent or colours set by the base are replaced below.
    TreeView::initialiseComponents();
    SetPixelIndent(IncrementPixelWidth);
    using namespace TreeViewProperties;
    // Parses the properties' own default strings, so a change to a default takes effect here too.
    SetNormalTitleTextColour(PropertyHelper<Colour>::fromString(NormalTitleTextColourProperty::DefaultTextColour));
    SetHoverTitleTextColour(PropertyHelper<Colour>::fromString(HoverTitleTextColourProperty::DefaultTextColour));
    SetSelectedTitleTextColour(PropertyHelper<Colour>::fromString(SelectedTitleTextColourProperty::DefaultTextColour));
    SetNormalLeafTextColour(PropertyHelper<Colour>::fromString(NormalLeafTextColourProperty::DefaultTextColour));
    SetHoverLeafTextColour(PropertyHelper<Colour>::fromString(HoverLeafTextColourProperty::DefaultTextColour));
    SetSelectedLeafTextColour(PropertyHelper<Colour>::fromString(SelectedLeafTextColourProperty::DefaultTextColour));
}

// The root has no text, so Render draws no line for it and its children start at its own point,
// without indent.
TreeView::Node* TLTreeView::CreateRootNode() { return new TLTreeViewNode(getName() + "_root", "", nullptr, nullptr); }

ScrollablePane* TLTreeView::CreateScrollablePane() { return CreateLookPane(*this); }

// Static and open to other windows, as TLTreeViewMultiColumnListEx makes its pane here too. The
// cast is unchecked, so the type name must be registered to a ScrollablePane.
ScrollablePane* TLTreeView::CreateLookPane(const Window& tree) {
    return static_cast<ScrollablePane*>(
        WindowManager::getSingleton().createWindow("TambleLook/ScrollablePane", tree.getName() + "_scrollablePane"));
}

// The leaf test comes first, so a leaf keeps its marker whatever its opened state.
const Image* TLTreeView::MarkerImage(const Node& node) {
    return TLLook::ImageOf(ImagesetName, node.IsLeaf()     ? LeafNodeImage
                                         : node.IsOpened() ? OpenedNodeImage
                                                           : ClosedNodeImage);
}

void TLTreeView::drawLook() {
    const Rectf pixels = getOuterRectClipper();
    if (pixels.getWidth() > 0.0f && pixels.getHeight() > 0.0f) RenderNodes(0.0f);
}

TreeView::Node* TLTreeViewNode::CreateNode(const String& name, const String& text, Node* parent, void* data) {
    return new TLTreeViewNode(name, text, parent, data);
}

Rectf TLTreeViewNode::Render(const Vector2f& point, const Rectf& clip, TreeView& tree, float z) {
    d_owner = &tree;
    const ColourRect textColours(*tree.GetColour(IsLeaf(), d_selected, d_hovered));
    const Font* font = !IsLeaf() && tree.hasTitleFont() ? tree.GetTitleFont() : tree.getFont(true);
    const Image* marker = TLTreeView::MarkerImage(*this);
    float y = point.d_y;
    float pen = point.d_x;
    float childColumn = point.d_x;
    if (!d_text.empty() && font) {
        // A pixel height other than zero sets the line height; otherwise the font's baseline is
        // used, cut to whole pixels, so 13.8 gives 13.
        const float h = d_pixelHeight ? static_cast<float>(d_pixelHeight)
                                      : static_cast<float>(static_cast<int>(font->getBaseline(1.0f)));
        const Sizef markerSize = marker->getRenderedSize();
        // Marker and icon stand on the line's bottom: with h at 16, a 10 high marker starts 6
        // below the top.
        tree.drawImage(*marker, Vector2f(pen, y + h - markerSize.d_height), clip, TLColours::OpaqueWhite());
        d_iconWidth = static_cast<unsigned>(markerSize.d_width);
        pen += markerSize.d_width;
        if (d_icon) {
            const Sizef iconSize = d_icon->getRenderedSize();
            tree.drawImage(*d_icon, Vector2f(pen, y + h - iconSize.d_height), clip, TLColours::OpaqueWhite());
            pen += iconSize.d_width;
        }
        tree.drawText(*font, d_text, Vector2f(pen, y), clip, textColours);
        pen += font->getTextExtent(d_text, 1.0f);
        // pen is now the right end of the text, so this is true when the line runs past the clip.
        d_clipped = pen > clip.right();
        // The hit area starts 3 pixels below the line's top.
        d_rect = Rectf(point.d_x, y + 3, pen, y + h);
        y += h;
        // Children are indented only under a drawn line: from x 10 with an indent of 15 they start
        // at 25.
        childColumn = point.d_x + tree.GetPixelIndent();
    }
    float right = pen;
    if (!IsLeaf() && IsOpened()) {
        for (auto& child : d_children) {
            const Rectf covered = child->Render(Vector2f(childColumn, y), clip, tree, z);
            // The height covers the child's open descendants too, so the next child lands below
            // the whole subtree.
            y += covered.getHeight();
            right = std::max(right, covered.right());
        }
    }
    // A node that draws neither a line nor children returns zero height and takes up no room.
    return Rectf(point.d_x, point.d_y, right, y);
}

} // namespace CEGUI
