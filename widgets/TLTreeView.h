#pragma once
#include "TLWindowFactory.h"
#include "TreeView.h"

namespace CEGUI {

// The tree view's node of the look: its line is a marker, the icon and the text.
class TLTreeViewNode : public TreeView::Node {
public:
    TLTreeViewNode(const String& name, const String& text, Node* parent, void* data) : Node(name, text, parent, data) {}

    Rectf Render(const Vector2f& point, const Rectf& clip, TreeView& tree, float z) override;

protected:
    Node* CreateNode(const String& name, const String& text, Node* parent, void* data) override;
};

// The tree view look: markers from the imageset, a scrollable pane of the look
// and white, magenta and yellow lines.
class TLTreeView : public TreeView {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char LeafNodeImage[];
    static const char OpenedNodeImage[];
    static const char ClosedNodeImage[];
    static const unsigned IncrementPixelWidth;
    // A frame the tree view does not draw.
    static const char TopLeftImage[], TopImage[], TopRightImage[], LeftImage[], RightImage[];
    static const char BottomLeftImage[], BottomImage[], BottomRightImage[];

    TLTreeView(const String& type, const String& name) : TreeView(type, name) {}
    ~TLTreeView() override;

    void initialiseComponents() override;
    void drawLook() override;

    // The marker at the head of a node's line, from the imageset.
    static const Image* MarkerImage(const Node& node);
    // The look's scrollable pane for a tree, named after it.
    static ScrollablePane* CreateLookPane(const Window& tree);

protected:
    Node* CreateRootNode() override;
    ScrollablePane* CreateScrollablePane() override;
};

TL_DECLARE_FACTORY(TLTreeView);

} // namespace CEGUI
