#pragma once
#include <CEGUI/widgets/Thumb.h>
#include "TLAxis.h"
#include "TLLook.h"
#include "TLStateFrames.h"

namespace CEGUI {

// A scrollbar's thumb along either axis: an opaque fill in a frame per state,
// with a gripper while the thumb is long enough. The looks of both axes
// share these images and colours.
class TLScrollbarThumb : public Thumb, public TLLook {
public:
    static const char ImagesetName[];
    static const char BackgroundImageName[];
    TL_STATE_FRAME_IMAGE_NAMES;
    static const char MouseCursorImageName[];
    static const Colour NormalPrimaryColour, NormalSecondaryColour, HoverPrimaryColour, HoverSecondaryColour;
    static const Colour PushedPrimaryColour, PushedSecondaryColour, DisabledPrimaryColour, DisabledSecondaryColour;

    ~TLScrollbarThumb() override;

    void drawLook() override;

protected:
    // The gripper shows once the thumb is gripRatio times its length along the axis.
    TLScrollbarThumb(const String& type, const String& name, TLAxis axis, const char* gripperImageName,
                     float gripRatio);

    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;

private:
    void drawState(const TLFrame& frame);

    TLStateFrames d_frames;
    const Image* d_gripper;
    TLAxis d_axis;
    float d_gripRatio;
};

} // namespace CEGUI
