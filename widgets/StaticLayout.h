#pragma once
#include <CEGUI/Exceptions.h>
#include <CEGUI/Property.h>
#include <cstdint>
#include <string>
#include <vector>
#include "DragEventArgs.h"
#include "TLDragGesture.h"
#include "Static.h"
#include "TLDropTargets.h"

namespace CEGUI {

class StaticLayout;

// The properties that every static layout carries.
namespace StaticLayoutProperties {

class StaticLayoutProperty : public Property {
public:
    StaticLayoutProperty(const String& name, const String& help, const String& defaultValue)
        : Property(name, help, defaultValue, true, "String", "StaticLayout") {}
    Property* clone() const override { return nullptr; }

protected:
    static StaticLayout& Layout(PropertyReceiver* receiver);
};

class Layout : public StaticLayoutProperty {
public:
    Layout();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
};

class Border : public StaticLayoutProperty {
public:
    Border();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
};

class Margin : public StaticLayoutProperty {
public:
    Margin();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
};

class FlowLayoutHorizontalAlignment : public StaticLayoutProperty {
public:
    FlowLayoutHorizontalAlignment();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
};

class GridSize : public StaticLayoutProperty {
public:
    GridSize();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
    // "rows:R cols:C"; counts of 0 or less, or missing ones, become 1.
    static void Parse(const String& text, int& rows, int& columns);
};

} // namespace StaticLayoutProperties

// A container that arranges its children by one of four layout kinds with a
// margin, and that can be dragged onto registered drop targets.
class StaticLayout : public Static {
public:
    enum Layout : int32_t { DefaultLayout, FlowLayout, FillLayout, GridLayout, BorderLayout };
    enum Border : int32_t { NorthBorder, SouthBorder, EastBorder, WestBorder, CenterBorder, NoBorder };

    class LayoutException : public Exception {
    public:
        explicit LayoutException(const String& message) : Exception(message, "CEGUI::StaticLayout::LayoutException") {}
    };

    static const String EventMyDrag;           // "MyDragEvent"
    static const String EventDrop;             // "DropEvent", fired on the drop target
    static const String EventDropCancel;       // "DropEventCancel"
    static const unsigned muiSquaredThreshold; // squared mouse movement that starts a drag

    StaticLayout(const String& type, const String& name);
    ~StaticLayout() override;

    void DoLayout();
    void SetLayout(Layout layout);
    Layout GetLayout() const { return d_layout; }
    void SetMargin(unsigned margin);
    unsigned GetMargin() const { return d_margin; }
    // A count of 0 is taken as 1.
    void SetGridSize(unsigned rows, unsigned columns);
    unsigned GetGridRows() const { return d_gridRows; }
    unsigned GetGridCols() const { return d_gridColumns; }
    void SetFlowLayoutHorizontalAlignment(HorizontalAlignment alignment) { d_flowAlignment = alignment; }
    HorizontalAlignment GetFlowLayoutHorizontalAlignment() const { return d_flowAlignment; }
    void SetCurrentBorder(Border border) { d_currentBorder = border; }
    Border GetCurrentBorder() const { return d_currentBorder; }
    void addChildWindowInBorder(Window* window, Border border);
    void addChildWindowInBorder(const String& windowName, Border border);
    Window* GetBorderWindow(Border border) const { return border < NoBorder ? d_borders[border] : nullptr; }

    void SetDragAuthorized(bool authorized) { d_dragAuthorized = authorized; }
    bool IsDragAuthorized() const { return d_dragAuthorized; }
    void AddDropTarget(Window* window);
    void ClearDropTargets();
    void RemoveDropTarget(Window* window);
    bool IsDropTarget(const Window* window) const { return d_dropTargets.contains(window); }
    std::vector<std::string>& GetSourceDragInfo() { return d_sourceDragInfo; }
    void ClearSourceDragInfo() { d_sourceDragInfo.clear(); }
    bool IsDragging() const { return d_dragging; }
    static bool IsDraggingOperationInProgress() { return mbDraggingInProgress; }
    static StaticLayout* GetDraggedLayout() { return mplayoutModifier; }
    unsigned GetAccumulatedMovement() const { return d_gesture.getAccumulatedMovement(); }

    // The old initialisation: frame off, fields reset, mouse handlers subscribed.
    void initialiseComponents() override;

    // While one is held for a parent, a layout added to that parent keeps its
    // siblings' notice of the new drawing order for the release, where they
    // all hear it once: each addition otherwise tells every child already
    // there, and many additions tell each child many times.
    class ZOrderNoticeHold {
    public:
        explicit ZOrderNoticeHold(Window& parent);
        ~ZOrderNoticeHold();
        ZOrderNoticeHold(const ZOrderNoticeHold&) = delete;
        ZOrderNoticeHold& operator=(const ZOrderNoticeHold&) = delete;

    private:
        friend class StaticLayout;
        Window* d_parent;
        // The last layout added while held: its notice, given at the release, reaches them all.
        StaticLayout* d_last = nullptr;
        // Whether any notice was held.
        bool d_held = false;
        ZOrderNoticeHold* d_outer;
    };

protected:
    void onSized(ElementEventArgs& e) override;
    void onChildAdded(ElementEventArgs& e) override;
    void onChildRemoved(ElementEventArgs& e) override;
    void onDestructionStarted(WindowEventArgs& e) override;
    void onZChange_impl() override;
    void addChild_impl(Element* element) override;
    void removeChild_impl(Element* element) override;

private:
    Border GetBorderForChild(const Window* window) const;
    void setDragging(bool dragging);
    bool MouseDown(const EventArgs& e);
    bool MouseMove(const EventArgs& e);
    bool MouseUp(const EventArgs& e);
    void layoutIfUnmuted();
    // Places a child with its top-left corner at (x, y) of this layout's area.
    void placeChild(Window& child, float x, float y);
    void doFlowLayout(const Rectf& inner);
    void doFillLayout(const Rectf& inner);
    void doGridLayout(const Rectf& inner);
    void doBorderLayout(const Rectf& inner);

    Layout d_layout;
    unsigned d_margin;
    HorizontalAlignment d_flowAlignment;
    unsigned d_gridRows;
    unsigned d_gridColumns;
    Window* d_borders[5];
    Border d_currentBorder;
    bool d_dragAuthorized;
    bool d_dragging;
    TLDragGesture d_gesture;
    TLDropTargets d_dropTargets;
    std::vector<std::string> d_sourceDragInfo;

    static StaticLayout* mplayoutModifier;
    static bool mbDraggingInProgress;
    static ZOrderNoticeHold* s_zOrderHold;
    static StaticLayoutProperties::Layout d_layoutProperty;
    static StaticLayoutProperties::Border d_borderProperty;
    static StaticLayoutProperties::Margin d_marginProperty;
    static StaticLayoutProperties::FlowLayoutHorizontalAlignment d_flowAlignmentProperty;
    static StaticLayoutProperties::GridSize d_gridSizeProperty;
};

} // namespace CEGUI
