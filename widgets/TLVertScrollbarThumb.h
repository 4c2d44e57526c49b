#pragma once
#include <CEGUI/widgets/Thumb.h>
#include "TLFrame.h"
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The vertical scrollbar's thumb: an opaque fill in a frame per state, with
// a gripper while the thumb is long enough.
class TLVertScrollbarThumb : public Thumb, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char BackgroundImageName[];
    static const char NormalLeftImageName[], NormalRightImageName[], NormalTopImageName[], NormalBottomImageName[];
    static const char NormalTopLeftImageName[], NormalTopRightImageName[], NormalBottomLeftImageName[],
        NormalBottomRightImageName[];
    static const char HoverLeftImageName[], HoverRightImageName[], HoverTopImageName[], HoverBottomImageName[];
    static const char HoverTopLeftImageName[], HoverTopRightImageName[], HoverBottomLeftImageName[],
        HoverBottomRightImageName[];
    static const char PushedLeftImageName[], PushedRightImageName[], PushedTopImageName[], PushedBottomImageName[];
    static const char PushedTopLeftImageName[], PushedTopRightImageName[], PushedBottomLeftImageName[],
        PushedBottomRightImageName[];
    static const char GripperImageName[];
    static const char MouseCursorImageName[];
    static const float MinimumHeightWithGripRatio;
    static const Colour NormalPrimaryColour, NormalSecondaryColour, HoverPrimaryColour, HoverSecondaryColour;
    static const Colour PushedPrimaryColour, PushedSecondaryColour, DisabledPrimaryColour, DisabledSecondaryColour;

    TLVertScrollbarThumb(const String& type, const String& name);
    ~TLVertScrollbarThumb() override;

    void drawLook() override;

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    void drawNormal(float z);
    void drawHover(float z);
    void drawPushed(float z);
    void drawDisabled(float z);

private:
    void drawState(const TLFrame& frame);

    TLFrame d_normalFrame;
    TLFrame d_hoverFrame;
    TLFrame d_pushedFrame;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
    const Image* d_background;
    const Image* d_gripper;
};

TL_DECLARE_FACTORY(TLVertScrollbarThumb);

} // namespace CEGUI
