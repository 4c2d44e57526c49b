/*
 * Paints the background of a tab's content area as a left, a middle and a right column, each with
 * a lower edge piece and none with an upper one. The images are looked up once at construction,
 * while the piece rectangles are worked out from the current pixel size on each draw.
 */
#include "TLTabPane.h"
#include "TLColours.h"
#include "TLImageFill.h"

namespace CEGUI {

const char TLTabPane::WidgetTypeName[] = "TambleLook/TabPane";
const char TLTabPane::ImagesetName[] = "TambleLook";
const char TLTabPane::LeftImageName[] = "TabPaneLeft";
const char TLTabPane::MiddleImageName[] = "TabPaneMiddle";
const char TLTabPane::RightImageName[] = "TabPaneRight";
const char TLTabPane::LowerLeftImageName[] = "TabPaneLowerLeft";
const char TLTabPane::LowerImageName[] = "TabPaneLower";
const char TLTabPane::LowerRightImageName[] = "TabPaneLowerRight";

TLTabPane::TLTabPane(const String& type, const String& name)
    : Static(type, name), d_left(ImageOf(ImagesetName, LeftImageName)),
      d_middle(ImageOf(ImagesetName, MiddleImageName)), d_right(ImageOf(ImagesetName, RightImageName)),
      d_lowerLeft(ImageOf(ImagesetName, LowerLeftImageName)), d_lowerRight(ImageOf(ImagesetName, LowerRightImageName)),
      d_lower(ImageOf(ImagesetName, LowerImageName)) {}

TLTabPane::~TLTabPane() = default;

void TLTabPane::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // One tint for all six pieces keeps their seams invisible, and it carries the window's
    // effective alpha.
    const ColourRect warmWhite = TLColours::Uniform(Colour(0.97645f, 0.97255f, 0.9451f), getEffectiveAlpha());
    const float lw = TLImageWidth(d_left), rw = TLImageWidth(d_right), lh = TLImageHeight(d_lower);
    // The side and lower images keep their own thickness and the middle takes what is left. For a
    // pane of 200 by 100 with sides 4 wide and a lower edge 5 high, midW is 192, midH is 95, right
    // is 196 and lower is 95.
    const float midW = area.getWidth() - lw - rw, midH = area.getHeight() - lh;
    const float right = area.right() - rw, lower = area.top() + midH;
    const struct {
        const Image* image;
        Rectf rect;
    } pieces[] = {
        {d_left, Rectf(Vector2f(area.left(), area.top()), Sizef(lw, midH))},
        {d_lowerLeft, Rectf(Vector2f(area.left(), lower), Sizef(lw, lh))},
        {d_middle, Rectf(Vector2f(area.left() + lw, area.top()), Sizef(midW, midH))},
        {d_lower, Rectf(Vector2f(area.left() + lw, lower), Sizef(midW, lh))},
        {d_right, Rectf(Vector2f(right, area.top()), Sizef(rw, midH))},
        {d_lowerRight, Rectf(Vector2f(right, lower), Sizef(rw, lh))},
    };
    for (const auto& piece : pieces) TLDrawStretched(buffer, piece.image, piece.rect, nullptr, warmWhite);
}

} // namespace CEGUI
