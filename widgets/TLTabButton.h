#pragma once
#include <CEGUI/widgets/TabButton.h>
#include "ClassicButton.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// A tab drawn from nine pieces; the selected tab, three pixels taller than
// the others and without their lower edge, joins the pane below it.
class TLTabButton : public ClassicButton<TabButton> {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char LeftNormalImageName[], MiddleNormalImageName[], RightNormalImageName[];
    static const char UpperLeftNormalImageName[], UpperNormalImageName[], UpperRightNormalImageName[];
    static const char LowerLeftNormalImageName[], LowerNormalImageName[], LowerRightNormalImageName[];
    static const char LeftSelectedImageName[], MiddleSelectedImageName[], RightSelectedImageName[];
    static const char UpperLeftSelectedImageName[], UpperSelectedImageName[], UpperRightSelectedImageName[];

    TLTabButton(const String& type, const String& name);
    ~TLTabButton() override;

    // Hover over selected over pushed, as the old tab button chose.
    void drawLook() override;

protected:
    void drawNormal(float z) override;
    void drawHover(float z) override;
    void drawPushed(float z) override;

private:
    // The selected pieces, from the given drop below the area's top.
    void drawSelectedPieces(float drop, const ColourRect& middle);
    void drawLabel(float offset, const Colour& colour);

    const Image* d_left;
    const Image* d_middle;
    const Image* d_right;
    const Image* d_upperRight;
    const Image* d_upperLeft;
    const Image* d_lowerRight;
    const Image* d_lowerLeft;
    const Image* d_upper;
    const Image* d_lower;
    const Image* d_leftSelected;
    const Image* d_middleSelected;
    const Image* d_rightSelected;
    const Image* d_upperRightSelected;
    const Image* d_upperLeftSelected;
    const Image* d_upperSelected;
};

TL_DECLARE_FACTORY(TLTabButton);

} // namespace CEGUI
