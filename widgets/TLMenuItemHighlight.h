#pragma once
#include "TLFrame.h"
#include "TLImageFill.h"

namespace CEGUI {

class ClassicMenuItem;

// The images and colours the two menu item looks share; each look publishes
// them as its own.
struct TLMenuItemImages {
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    // The colours the looks give their items: normal text, hover and pushed.
    static const Colour NormalTextColour, HoverColour, PushedColour;
};

// The state highlight of those looks: a frame of the "Menu" images round a
// stretched background, both in the colour of the state.
class TLMenuItemHighlight : public TLMenuItemImages {
public:
    TLMenuItemHighlight();

    // Sets the look's colours on the item.
    static void applyColours(ClassicMenuItem& item);

    void storeFrameSizes();
    // Draws the highlight of the item's state, if it is in one; tells whether it was.
    bool draw(ClassicMenuItem& item);

    float getLeftWidth() const { return d_leftWidth; }
    float getRightWidth() const { return d_rightWidth; }
    float getTopHeight() const { return d_topHeight; }
    float getBottomHeight() const { return d_bottomHeight; }

private:
    TLFrame d_frame;
    TLImageFill d_background;
    float d_leftWidth;
    float d_rightWidth;
    float d_topHeight;
    float d_bottomHeight;
};

} // namespace CEGUI
