#pragma once
#include "MultiColumnListEx.h"
#include "TreeView.h"

namespace CEGUI {

// A tree view with a list of hidden rows to its right: every node owns the
// row whose id is the node's place in a pre-order count of the tree (its
// general index; the root's is -1), so each line of the tree goes on as a
// row of cells. Closing a title hides its descendants' rows, opening shows
// them again; the tree is drawn at the list's row height and scrolls with it.
class TreeViewMultiColumnListEx : public TreeView {
public:
    // A node that keeps its general index and its row: adding and removing
    // nodes adds and removes rows and numbers the whole tree afresh, so that
    // every row stays with its node wherever a node is added or removed.
    class NodeIndex : public Node {
    public:
        ~NodeIndex() override;

        int GetGeneralIndex() const { return d_generalIndex; }
        void SetTreeViewMultiColumnListExParent(TreeViewMultiColumnListEx* widget) { d_widget = widget; }
        TreeViewMultiColumnListEx* getTreeViewMultiColumnListExParent() const { return d_widget; }

        // The new last child, with its row; hidden while an ancestor is closed.
        NodeIndex* Add(const String& name, const String& text, void* data) override;
        // A descendant and its subtree, bottom-up, each with its row.
        bool Remove(Node* node) override;
        virtual bool Remove(NodeIndex* node);
        // The direct child at that position or of that name; false when none is.
        virtual bool Remove(unsigned childIndex);
        bool Remove(const String& name) override;
        void RemoveAll() override;
        virtual bool HasChild(const String& name, NodeIndex*& child);
        bool HasChild(const String& name);
        // Also shows or hides the rows of the node's descendants.
        void SetOpened(bool open) override;

    protected:
        NodeIndex(const String& name, const String& text, TreeViewMultiColumnListEx* widget, Node* parent, void* data);
        virtual NodeIndex* CreateNodeIndex(const String& name, const String& text, TreeViewMultiColumnListEx* widget,
                                           Node* parent, void* data) = 0;
        Node* CreateNode(const String& name, const String& text, Node* parent, void* data) override;

    private:
        // True when every ancestor is open: the node's line and row show.
        bool isShown() const;
        void SetGeneralIndex(int index) { d_generalIndex = index; }
        // Numbers the node's descendants in pre-order from its own index + 1.
        static int UpdateGeneralIndexInChildrenNodes(NodeIndex& node);
        // Numbers every node of the node's tree afresh.
        static void UpdateGeneralIndexInFollowingNodes(NodeIndex& node);

        int d_generalIndex;
        TreeViewMultiColumnListEx* d_widget;
    };

    TreeViewMultiColumnListEx(const String& type, const String& name);
    ~TreeViewMultiColumnListEx() override;

    // The tree view's own parts, then the list beside the tree.
    void initialiseComponents() override;

    void AddColumn(const String& heading, uint columnId, float width);
    void RemoveColumn(uint columnIndex);
    uint GetColumnCount() const;
    uint GetRowCount() const;
    // A text in the row (hidden or not); the list owns the item.
    void SetValue(const String& text, uint rowId, uint column);
    // The text of a row's cell, hidden or not; empty for an empty cell.
    String GetValue(uint rowId, uint column) const;
    MultiColumnListEx* getList() const { return d_list; }
    float getTreeWidth() const { return d_treeWidth; }
    // The tree follows the list's vertical scrolling.
    bool ListScrolled(const EventArgs& e);

    // The text colour of the items that SetValue makes.
    static const Colour ValueTextColour;

protected:
    void AddRow(uint rowId);
    void RemoveRow(uint rowId);
    void ShowRows(uint first, uint last);
    void HideRows(uint first, uint last);
    // Draws the tree beside the list's rows, one line per row, then places the
    // list right of the tree.
    void RenderNodes(float z, float xOffset, float yOffset);

private:
    MultiColumnListEx* d_list;
    float d_treeWidth;
};

} // namespace CEGUI
