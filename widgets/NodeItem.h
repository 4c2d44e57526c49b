#pragma once
#include <CEGUI/Window.h>
#include <list>
#include "TLLook.h"
#include "TLProperty.h"

namespace CEGUI {

namespace NodeItemProperties {

// "ChildAlignment": "Top", "Bottom", "Centre" or "Inherit"; another name changes nothing.
class ChildAlignmentProperty : public TLProperty {
public:
    // The names by alignment value, ended by "end".
    static const char* const AlignmentValues[];
    ChildAlignmentProperty();
};
class ChildIndentationProperty : public TLProperty {
public:
    ChildIndentationProperty();
};
class ChildMarginProperty : public TLProperty {
public:
    ChildMarginProperty();
};
class MultiSelectionProperty : public TLProperty {
public:
    MultiSelectionProperty();
};

} // namespace NodeItemProperties

// A tree node that is itself a window: its child windows of its own type are
// its child nodes, other children are decoration. A node lays its child nodes
// out around itself and shows them only while it is selected; selecting a node
// selects its ancestors and unselects its siblings.
class NodeItem : public Window, public TLLook {
public:
    enum ChildAlignment { Top, Bottom, Centre, Inherit };
    static const ChildAlignment DefaultChildAlignment; // Bottom

    static const String EventTitleSelectedStateChanged; // "NodeItemTitleSelectedChanged"
    static const String EventLeafSelectedStateChanged;  // "NodeItemLeafSelectedChanged"

    NodeItem(const String& type, const String& name);
    ~NodeItem() override;

    bool IsRoot() const;
    NodeItem* GetRoot();
    const NodeItem* GetRoot() const;
    // A root counts as selected whatever its flag.
    bool IsSelected() const;
    bool IsLeaf() const;
    // The child windows that are not extended buttons.
    unsigned GetNbChildren() const;
    std::list<NodeItem*> GetChildren() const;
    NodeItem* GetChildAtIdx(unsigned index) const;
    // The number of child nodes for a node that is not one of them.
    unsigned GetChildIndex(const NodeItem* node) const;

    void AddNode(NodeItem* node);
    // The index counts every child window.
    void AddNodeAtIndex(NodeItem* node, unsigned index);
    // Removed nodes are detached, not destroyed.
    virtual void RemoveChildAtIdx(unsigned index);
    virtual void RemoveChild(Window* window);
    virtual void DestroyChildAtIdx(unsigned index);
    virtual void RemoveAllNodeItems();
    void DestroyChildrenNodes();

    virtual void SetSelected(bool selected);
    // Told the new number of children whenever a child node is added or any child window removed.
    virtual void NbChildrenChanged(unsigned count) = 0;

    void SetChildAlignment(ChildAlignment alignment) { d_childAlignment = alignment; }
    // Inherit takes the root's alignment; a root left at Inherit gives Bottom.
    ChildAlignment GetChildAlignment() const;
    void SetChildIndentation(float indentation) { d_childIndentation = indentation; }
    float GetChildIndentation() const { return d_childIndentation; }
    void SetChildMargin(float margin) { d_childMargin = margin; }
    float GetChildMargin() const { return d_childMargin; }
    void SetMultiSelectionEnabled(bool enabled) { d_multiSelection = enabled; }
    bool isMultiSelectionEnabled() const { return d_multiSelection; }

    void drawLook() override {}

protected:
    // Lays the subtree out, deepest first.
    virtual void DoLayout();

    bool isNode(const Window* window) const { return window && window->getType() == getType(); }
    // The parent node, or null for a root.
    NodeItem* getParentNode() const;

    void onSized(ElementEventArgs& e) override;
    void onMouseClicked(MouseEventArgs& e) override;
    void addChild_impl(Element* element) override;
    void removeChild_impl(Element* element) override;

private:
    bool d_selected;
    bool d_multiSelection;
    ChildAlignment d_childAlignment;
    float d_childIndentation;
    float d_childMargin;
};

} // namespace CEGUI
