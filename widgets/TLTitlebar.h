/*
 * Declares a title bar that joins CEGUI's Titlebar with the TLLook drawing interface and holds its
 * own frame, fill and border sizes.
 */
#pragma once
#include <CEGUI/widgets/Titlebar.h>
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The title bar look: its own frame round a stretched fill, and the frame
// window's text as the caption.
class TLTitlebar : public Titlebar, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftImageName[], RightImageName[], TopImageName[], BottomImageName[];
    static const char FillImageName[];
    static const char NormalCursorImageName[], NoDragCursorImageName[];
    static const Colour ActiveColour, InactiveColour, CaptionColour;

    TLTitlebar(const String& type, const String& name);
    ~TLTitlebar() override;

    void drawLook() override;
    // Refers to the bar's own member, so it must not outlive the bar; its size and colours are
    // those of the last drawing.
    const TLFrame& getFrame() const { return d_frame; }

protected:
    void onDraggingModeChanged(WindowEventArgs& e) override;
    Rectf getOuterRectClipper_impl() const override { return ComponentClipper(*this); }

private:
    TLFrame d_frame;
    TLImageFill d_fill;
    // Copied from d_frame in the constructor; drawLook insets the fill by them.
    float d_leftWidth, d_rightWidth, d_topHeight, d_bottomHeight;
};

TL_DECLARE_FACTORY(TLTitlebar);

} // namespace CEGUI
