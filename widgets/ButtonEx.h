#pragma once
#include <string>
#include "ClassicPushButton.h"
#include "DragEventArgs.h"
#include "MultiImage.h"
#include "TLDragGesture.h"
#include "TLDropTargets.h"
#include "TLFrame.h"
#include "TLProperty.h"

namespace CEGUI {

namespace ButtonExProperties {

// "VerticalTextAlignment": "Top", "Middle", any other text "Bottom"; reads back empty.
class VerticalTextAlignmentProperty : public TLProperty {
public:
    VerticalTextAlignmentProperty();
};

} // namespace ButtonExProperties

// The module's general button: a frame and a background per state, extra
// images over it, a word-wrapped label placed at the top, middle or bottom,
// dragging onto registered drop targets, and click and drop sounds.
class ButtonEx : public ClassicPushButton, public MultiImage {
public:
    enum VerticalTextAlignment { Top, Middle, Bottom };

    static const String EventMyDrag;     // "MyDragEvent", on the button when a drag starts
    static const String EventDrop;       // "DropEvent", on the target a drag ends over
    static const String EventDropCancel; // "DropEventCancel", on the button when a drag ends elsewhere

    ButtonEx(const String& type, const String& name);
    ~ButtonEx() override;

    // Resets the drag state and the backgrounds.
    void initialiseComponents() override;

    // Standard imagery off; the state images prefix + "Normal" (flag 1), "Focus"
    // (2), "Clicked" (4) and "Disabled" (8), centred, from the imageset.
    void SetStandardizedFrame(const std::string& imageset, const std::string& prefix, int flags);
    void SetNormalFrame(const TLFrame& frame);
    void SetHoverFrame(const TLFrame& frame);
    void SetPushedFrame(const TLFrame& frame);
    void SetDisabledFrame(const TLFrame& frame);
    const TLFrame& getNormalFrame() const { return d_normalFrame; }
    const TLFrame& getHoverFrame() const { return d_hoverFrame; }
    const TLFrame& getPushedFrame() const { return d_pushedFrame; }
    const TLFrame& getDisabledFrame() const { return d_disabledFrame; }
    // The image inside the state's frame; none draws neither frame nor background.
    void SetNormalBackground(const Image* image);
    void SetHoverBackground(const Image* image);
    void SetPushedBackground(const Image* image);
    void SetDisabledBackground(const Image* image);
    const Image* getNormalBackground() const { return d_normalBackground; }
    const Image* getHoverBackground() const { return d_hoverBackground; }
    const Image* getPushedBackground() const { return d_pushedBackground; }
    const Image* getDisabledBackground() const { return d_disabledBackground; }
    void setDisabledColour(const Colour& colour) { d_disabledColour = colour; }
    const Colour& getDisabledColour() const { return d_disabledColour; }
    void SetVerticalTextAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalTextAlignment() const { return d_verticalTextAlignment; }

    // Withdrawing the authorisation ends a running drag as cancelled.
    void SetDragAuthorized(bool authorized);
    bool isDragAuthorized() const { return d_dragAuthorized; }
    bool isDragging() const { return d_dragging; }
    unsigned getAccumulatedMovement() const { return d_gesture.getAccumulatedMovement(); }
    void AddDropTarget(Window* window) { d_dropTargets.add(window); }
    void ClearDropTargets() { d_dropTargets.clear(); }
    // Takes the "DropEvent" and its subscribers off the window; it stays a target.
    void RemoveDropTarget(Window* window);
    bool isDropTarget(const Window* window) const { return d_dropTargets.contains(window); }
    void SetSourceDragInfo(const std::string& info) { d_sourceDragInfo = info; }
    std::string GetSourceDragInfo() const { return d_sourceDragInfo; }

    void setStandardImageryEnabled(bool setting) override;

    Rectf GetLocalUnclippedInnerRect() const override;
    Rectf GetLocalInnerRect() const override;
    void MyOnSized() override;
    void MyRequestRedraw() override { invalidate(); }
    Rectf MyGetInnerRect() const override { return getInnerRectClipper(); }

    void drawLook() override { populateRenderCache(); }

protected:
    // One state step: pushed over hover over disabled over normal.
    virtual void populateRenderCache();
    void drawNormal();
    void drawHover();
    void drawPushed();
    void drawDisabled();
    // The frame at the button's size and the background inside its edges.
    void drawStandardImagery(const TLFrame& frame, const Image* background);
    void drawText(const Colour& colour);

    // The push button's own state hooks draw nothing: populateRenderCache does.
    void drawNormal(float) override {}
    void drawHover(float) override {}
    void drawPushed(float) override {}
    void drawDisabled(float) override {}

    // Inside the normal frame while standard imagery is on.
    Rectf getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const override;
    void onSized(ElementEventArgs& e) override;
    void onMouseButtonDown(MouseEventArgs& e) override;
    void onMouseMove(MouseEventArgs& e) override;
    // A drag ends before CEGUI's click test, so that a button dropped elsewhere is not clicked.
    void onMouseButtonUp(MouseEventArgs& e) override;
    void onDestructionStarted(WindowEventArgs& e) override;

    std::string d_clickSound;
    std::string d_dropSound;
    std::string d_cancelSound;

private:
    void drawState(const TLFrame& frame, const Image* background, const TLImageFill* customImage,
                   const Colour& textColour, bool clipCustomImage);
    void innerRectChanged();
    // The flag, the parent's muting, the clipping and the modality of a drag in one step.
    void setDragging(bool dragging);
    // Puts the button back; with drop, delivers it to the target under the cursor.
    void endDrag(bool drop);

    TLFrame d_normalFrame, d_hoverFrame, d_pushedFrame, d_disabledFrame;
    const Image* d_normalBackground;
    const Image* d_hoverBackground;
    const Image* d_pushedBackground;
    const Image* d_disabledBackground;
    Colour d_disabledColour;
    bool d_dragAuthorized;
    bool d_dragging;
    TLDragGesture d_gesture;
    TLDropTargets d_dropTargets;
    std::string d_sourceDragInfo;
    VerticalTextAlignment d_verticalTextAlignment;

    static const unsigned muiSquaredThreshold;
    static ButtonExProperties::VerticalTextAlignmentProperty d_verticalTextAlignmentProperty;
};

} // namespace CEGUI
