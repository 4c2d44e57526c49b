#pragma once
#include <CEGUI/Window.h>
#include <exception>
#include <list>
#include <memory>
#include <string>
#include "TLLook.h"
#include "TLProperty.h"

namespace CEGUI {

class ScrollablePane;

// The properties that every tree view carries; the colour ones publish their
// default as DefaultTextColour.
namespace TreeViewProperties {

class PixelIndentProperty : public TLProperty {
public:
    PixelIndentProperty();
};
class NormalTitleTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    NormalTitleTextColourProperty();
};
class HoverTitleTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    HoverTitleTextColourProperty();
};
class SelectedTitleTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    SelectedTitleTextColourProperty();
};
class NormalLeafTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    NormalLeafTextColourProperty();
};
class HoverLeafTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    HoverLeafTextColourProperty();
};
class SelectedLeafTextColourProperty : public TLProperty {
public:
    static const char DefaultTextColour[];
    SelectedLeafTextColourProperty();
};
class PixelNodeHeightProperty : public TLProperty {
public:
    PixelNodeHeightProperty();
};
class TitleFontProperty : public TLProperty {
public:
    TitleFontProperty();
};

} // namespace TreeViewProperties

// A tree of text lines drawn by the window itself (no window per node) and
// scrolled through a scrollable pane. Nodes with children are titles, which
// open and close; nodes without are leaves. The look supplies the node class,
// the pane and the drawing.
class TreeView : public Window, public TLLook {
public:
    class Node;

    // The arguments of every tree view event; the node may be null for the focus event.
    class ItemEventArgs : public EventArgs {
    public:
        explicit ItemEventArgs(Node* node) : node(node) {}
        Node* node;
    };

    class OutOfBound : public std::exception {
    public:
        explicit OutOfBound(const std::string& message) : d_message(message) {}
        const char* what() const noexcept override { return d_message.c_str(); }

    private:
        std::string d_message;
    };

    class Node {
    public:
        using NodeList = std::list<std::shared_ptr<Node>>;

        virtual ~Node();

        void SetName(const String& name) { d_name = name; }
        const String& GetName() const { return d_name; }
        // Text and icon changes redraw the tree view that last drew the node.
        void SetText(const String& text);
        const String& GetText() const { return d_text; }
        void SetIcon(const Image* icon);
        const Image* GetIcon() const { return d_icon; }
        void SetData(void* data) { d_data = data; }
        void* GetData() const { return d_data; }
        Node* GetParent() const { return d_parent; }
        int GetDepth() const;
        bool IsLeaf() const { return d_children.empty(); }
        bool IsOpened() const { return IsLeaf() || d_opened; }
        bool IsSelected() const { return d_selected; }
        bool isHovered() const { return d_hovered; }
        bool isVisible() const { return d_visible; }
        // The text ran past the right edge of the clipping area on the last draw.
        bool IsClipped() const { return d_clipped; }
        // The line's hit area on screen, as the last draw left it.
        const Rectf& getRect() const { return d_rect; }
        void SetIconWidth(unsigned width) { d_iconWidth = width; }
        unsigned GetIconWidth() const { return d_iconWidth; }
        // Recursive gives every descendant this node's height as well; 0 takes it from the font.
        void SetPixelHeight(unsigned height, bool recursive);
        unsigned GetPixelHeight() const { return d_pixelHeight; }

        int GetNbChildren() const { return static_cast<int>(d_children.size()); }
        int GetNbDescendants() const;
        const NodeList& GetChildren() const { return d_children; }
        // The position among the direct children, -1 for another node.
        int GetChildIndex(const Node* child) const;
        // Null when out of range or not found; both move the cursor.
        Node* GetChild(int index);
        Node* GetChild(const String& name);
        // The cursor over the direct children.
        Node* GetFirstChild();
        Node* GetLastChild();
        bool HasNextChild() const;
        Node* GetNextChild();
        bool HasPreviousChild() const;
        Node* GetPreviousChild();

        // Pre-order searches of the subtree, this node first.
        Node* GetNode(const String& name);
        Node* GetSelectedNode();
        // The visible node whose line holds the point (edges included); onMarker
        // tells whether the point is on a title's marker.
        Node* GetNodeAt(const Vector2f& point, bool& onMarker);
        // Hovers the node at the point and no other node of the subtree.
        Node* UpdateHoveringState(const Vector2f& point);

        void Select(bool selected, bool recursive);
        // Opens or closes the whole subtree; the root stays open.
        virtual void SetOpened(bool open);

        // The tree keeps the new child; the caller gets a plain pointer.
        virtual Node* Add(const String& name, const String& text, void* data);
        // Removes and destroys the first match found, depth first; false when none is.
        virtual bool Remove(Node* node);
        virtual bool Remove(const String& name);
        virtual void RemoveAll();
        // Draws the node's line and its open subtree from a screen point; returns the rectangle covered.
        virtual Rectf Render(const Vector2f& point, const Rectf& clip, TreeView& tree, float z) = 0;

    protected:
        Node(const String& name, const String& text, Node* parent, void* data);
        virtual Node* CreateNode(const String& name, const String& text, Node* parent, void* data) = 0;
        bool IsRoot() const { return d_parent == nullptr; }
        void requestRedraw();

        Node* d_parent;
        Window* d_owner;
        bool d_hovered;
        bool d_visible;
        bool d_clipped;
        String d_name;
        String d_text;
        const Image* d_icon;
        void* d_data;
        Rectf d_rect;
        unsigned d_pixelHeight;
        bool d_selected;
        bool d_opened;
        unsigned d_iconWidth;
        NodeList d_children;

    private:
        void SetVisible(bool visible);
        void clearHovering();
        // Keeps the cursor off a child that is about to go.
        void forgetChild(NodeList::iterator child);

        NodeList::iterator d_cursor;
    };

    static const String EventNamespace;               // "TreeView"
    static const String EventLeafItemClicked;         // "TreeViewLeafItemClicked"
    static const String EventLeafItemDoubleClicked;   // "TreeViewLeafItemDoubleClicked"
    static const String EventTitleItemClicked;        // "TreeViewTitleItemClicked"
    static const String EventTitleItemDoubleClicked;  // "TreeViewTitleItemDoubleClicked"
    static const String EventTitleOpenStateChanged;   // "TreeViewTitleStateChanged"
    static const String EventTitleFocusedItemChanged; // "TreeViewFocusedItemChanged"

    TreeView(const String& type, const String& name);
    ~TreeView() override;

    // Creates the root and the pane, adds the events and the properties.
    void initialiseComponents() override;

    Node* GetRootNode() const { return d_root.get(); }
    Node* GetNode() const { return d_root.get(); }
    Node* GetSelectedNode() const;
    // Selects the node alone and fires its kind's clicked event; null does nothing.
    void SetSelectionByNode(Node* node);
    void SetSelectionByName(const String& name);
    Node* GetNodeForName(const String& name, Node* start = nullptr) const;
    bool RemoveNode(Node* node);
    // The node last reported under the mouse.
    Node* getFocusedNode() const { return d_focused; }
    ScrollablePane* getScrollablePane() const { return d_pane; }

    void SetPixelIndent(unsigned indent) { d_pixelIndent = indent; }
    unsigned GetPixelIndent() const { return d_pixelIndent; }
    // Given to every node as well.
    void SetPixelNodeHeight(unsigned height);
    unsigned GetPixelNodeHeight() const { return d_pixelNodeHeight; }
    // An empty name takes titles back to the window's font.
    void SetTitleFont(const String& name);
    const Font* GetTitleFont() const;
    bool hasTitleFont() const { return d_titleFont != nullptr; }

    void SetNormalTitleTextColour(const Colour& colour) { d_normalTitleColour = colour; }
    void SetHoverTitleTextColour(const Colour& colour) { d_hoverTitleColour = colour; }
    void SetSelectedTitleTextColour(const Colour& colour) { d_selectedTitleColour = colour; }
    void SetNormalLeafTextColour(const Colour& colour) { d_normalLeafColour = colour; }
    void SetHoverLeafTextColour(const Colour& colour) { d_hoverLeafColour = colour; }
    void SetSelectedLeafTextColour(const Colour& colour) { d_selectedLeafColour = colour; }
    const Colour& GetNormalTitleTextColour() const { return d_normalTitleColour; }
    const Colour& GetHoverTitleTextColour() const { return d_hoverTitleColour; }
    const Colour& GetSelectedTitleTextColour() const { return d_selectedTitleColour; }
    const Colour& GetNormalLeafTextColour() const { return d_normalLeafColour; }
    const Colour& GetHoverLeafTextColour() const { return d_hoverLeafColour; }
    const Colour& GetSelectedLeafTextColour() const { return d_selectedLeafColour; }
    // Selected over hovered over normal, from the leaf or the title colours.
    const Colour* GetColour(bool isLeaf, bool selected, bool hovered) const;

    // The pane scrolled: redraw.
    bool Update(const EventArgs& e);

    // Drawing for the nodes, from screen coordinates into the window's buffer.
    void drawImage(const Image& image, const Vector2f& screenPosition, const Rectf& screenClip,
                   const ColourRect& colours);
    void drawText(const Font& font, const String& text, const Vector2f& screenPosition, const Rectf& screenClip,
                  const ColourRect& colours);

protected:
    virtual Node* CreateRootNode() = 0;
    virtual ScrollablePane* CreateScrollablePane() = 0;

    void onMouseLeaves(MouseEventArgs& e) override;
    void onMouseMove(MouseEventArgs& e) override;
    void onMouseWheel(MouseEventArgs& e) override;
    void onMouseButtonDown(MouseEventArgs& e) override;
    void onMouseDoubleClicked(MouseEventArgs& e) override;

    // Draws the tree from the inner rectangle's corner, scrolled by the pane.
    void RenderNodes(float z);

private:
    void fireItemEvent(const String& name, Node* node);

    ScrollablePane* d_pane;
    unsigned d_pixelIndent;
    Colour d_normalTitleColour, d_hoverTitleColour, d_selectedTitleColour;
    Colour d_normalLeafColour, d_hoverLeafColour, d_selectedLeafColour;
    const Font* d_titleFont;
    unsigned d_pixelNodeHeight;
    std::unique_ptr<Node> d_root;
    Node* d_focused;
};

} // namespace CEGUI
