#pragma once
#include "TLWindowFactory.h"
#include "TreeViewMultiColumnListEx.h"

namespace CEGUI {

// The node of the look: a marker and the text, one line per list row.
class TLNodeIndex : public TreeViewMultiColumnListEx::NodeIndex {
public:
    TLNodeIndex(const String& name, const String& text, TreeViewMultiColumnListEx* widget, Node* parent, void* data)
        : NodeIndex(name, text, widget, parent, data) {}

    Rectf Render(const Vector2f& point, const Rectf& clip, TreeView& tree, float z) override;

protected:
    NodeIndex* CreateNodeIndex(const String& name, const String& text, TreeViewMultiColumnListEx* widget, Node* parent,
                               void* data) override;
};

// The look of the tree with its list: the tree view's markers, a scrollable
// pane of the look, and white, magenta and yellow lines.
class TLTreeViewMultiColumnListEx : public TreeViewMultiColumnListEx {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char* const LeafNodeImage;
    static const char* const OpenedNodeImage;
    static const char* const ClosedNodeImage;
    static const unsigned IncrementPixelWidth;
    // A frame the look does not draw.
    static const char* const TopLeftImage;
    static const char* const TopImage;
    static const char* const TopRightImage;
    static const char* const LeftImage;
    static const char* const RightImage;
    static const char* const BottomLeftImage;
    static const char* const BottomImage;
    static const char* const BottomRightImage;
    static const Colour NormalTextColour, HoverTextColour, SelectedTextColour;

    TLTreeViewMultiColumnListEx(const String& type, const String& name) : TreeViewMultiColumnListEx(type, name) {}
    ~TLTreeViewMultiColumnListEx() override;

    void initialiseComponents() override;
    void drawLook() override;

protected:
    Node* CreateRootNode() override;
    ScrollablePane* CreateScrollablePane() override;
    // The pane round the tree's lines, the list right of it and the widget
    // round both, from what the last drawing covered; done between drawings,
    // as CEGUI loses what changes while it draws.
    void updateSelf(float elapsed) override;
};

TL_DECLARE_FACTORY(TLTreeViewMultiColumnListEx);

} // namespace CEGUI
