#include "TLTabButton.h"
#include "TLColours.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLText.h"

namespace CEGUI {

const char TLTabButton::WidgetTypeName[] = "TambleLook/TabButton";
const char TLTabButton::ImagesetName[] = "TambleLook";
const char TLTabButton::LeftNormalImageName[] = "TabButtonLeftNormal";
const char TLTabButton::MiddleNormalImageName[] = "TabButtonMiddleNormal";
const char TLTabButton::RightNormalImageName[] = "TabButtonRightNormal";
const char TLTabButton::UpperLeftNormalImageName[] = "TabButtonUpperLeftNormal";
const char TLTabButton::UpperNormalImageName[] = "TabButtonUpperNormal";
const char TLTabButton::UpperRightNormalImageName[] = "TabButtonUpperRightNormal";
const char TLTabButton::LowerLeftNormalImageName[] = "TabButtonLowerLeftNormal";
const char TLTabButton::LowerNormalImageName[] = "TabButtonLowerNormal";
const char TLTabButton::LowerRightNormalImageName[] = "TabButtonLowerRightNormal";
const char TLTabButton::LeftSelectedImageName[] = "TabButtonLeftSelected";
const char TLTabButton::MiddleSelectedImageName[] = "TabButtonMiddleSelected";
const char TLTabButton::RightSelectedImageName[] = "TabButtonRightSelected";
const char TLTabButton::UpperLeftSelectedImageName[] = "TabButtonUpperLeftSelected";
const char TLTabButton::UpperSelectedImageName[] = "TabButtonUpperSelected";
const char TLTabButton::UpperRightSelectedImageName[] = "TabButtonUpperRightSelected";

namespace {
// The unselected tabs start this many pixels below the selected one.
const float TabDrop = 3.0f;
const Colour WarmWhite(0.97645f, 0.97255f, 0.9451f);

// White at the top to the given grey at the bottom.
ColourRect VerticalGradient(float bottom, float alpha) {
    ColourRect rect(Colour(1.0f, 1.0f, 1.0f), Colour(1.0f, 1.0f, 1.0f), Colour(bottom, bottom, bottom),
                    Colour(bottom, bottom, bottom));
    rect.setAlpha(alpha);
    return rect;
}
} // namespace

TLTabButton::TLTabButton(const String& type, const String& name)
    : ClassicButton<TabButton>(type, name), d_left(ImageOf(ImagesetName, LeftNormalImageName)),
      d_middle(ImageOf(ImagesetName, MiddleNormalImageName)), d_right(ImageOf(ImagesetName, RightNormalImageName)),
      d_upperRight(ImageOf(ImagesetName, UpperRightNormalImageName)),
      d_upperLeft(ImageOf(ImagesetName, UpperLeftNormalImageName)),
      d_lowerRight(ImageOf(ImagesetName, LowerRightNormalImageName)),
      d_lowerLeft(ImageOf(ImagesetName, LowerLeftNormalImageName)),
      d_upper(ImageOf(ImagesetName, UpperNormalImageName)), d_lower(ImageOf(ImagesetName, LowerNormalImageName)),
      d_leftSelected(ImageOf(ImagesetName, LeftSelectedImageName)),
      d_middleSelected(ImageOf(ImagesetName, MiddleSelectedImageName)),
      d_rightSelected(ImageOf(ImagesetName, RightSelectedImageName)),
      d_upperRightSelected(ImageOf(ImagesetName, UpperRightSelectedImageName)),
      d_upperLeftSelected(ImageOf(ImagesetName, UpperLeftSelectedImageName)),
      d_upperSelected(ImageOf(ImagesetName, UpperSelectedImageName)) {
    const Colour black(0xFF000000);
    setNormalTextColour(black);
    setHoverTextColour(black);
    setPushedTextColour(black);
}

TLTabButton::~TLTabButton() = default;

void TLTabButton::drawLook() {
    if (isHovering()) return drawHover(0.0f);
    if (isSelected() || isPushed()) return drawPushed(0.0f);
    if (isDisabled()) return drawDisabled(0.0f);
    drawNormal(0.0f);
}

void TLTabButton::drawNormal(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const float alpha = getEffectiveAlpha();
    const ColourRect white = TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), alpha);
    // Twice the upper edge's width, not the corners'.
    const float midW = area.getWidth() - 2.0f * TLImageWidth(d_upper);
    const float midH = area.getHeight() - TLImageHeight(d_upper) - TLImageHeight(d_lower);
    const float top = area.top() + TabDrop;
    const float belowUpper = top + TLImageHeight(d_upperLeft);

    d_upperLeft->render(buffer, Vector2f(area.left(), top), nullptr, white);
    TLDrawStretched(buffer, d_left,
                    Rectf(Vector2f(area.left(), belowUpper), Sizef(TLImageWidth(d_left), midH - TabDrop)), nullptr,
                    white);
    d_lowerLeft->render(buffer, Vector2f(area.left(), belowUpper + midH - TabDrop), nullptr, white);

    const float middleLeft = area.left() + TLImageWidth(d_upperLeft);
    TLDrawStretched(buffer, d_upper, Rectf(Vector2f(middleLeft, top), Sizef(midW, TLImageHeight(d_upper))), nullptr,
                    white);
    TLDrawStretched(buffer, d_middle,
                    Rectf(Vector2f(middleLeft, top + TLImageHeight(d_upper)), Sizef(midW, midH - TabDrop)), nullptr,
                    VerticalGradient(0.75f, alpha));

    const float rightColumn = area.right() - TLImageWidth(d_upperRight);
    d_upperRight->render(buffer, Vector2f(rightColumn, top), nullptr, white);
    const float rightX = area.right() - TLImageWidth(d_right);
    const float belowUpperRight = top + TLImageHeight(d_upperRight);
    TLDrawStretched(buffer, d_right,
                    Rectf(Vector2f(rightX, belowUpperRight), Sizef(TLImageWidth(d_right), midH - TabDrop)), nullptr,
                    white);
    d_lowerRight->render(buffer, Vector2f(area.right() - TLImageWidth(d_lowerRight), belowUpperRight + midH - TabDrop),
                         nullptr, white);

    TLDrawStretched(buffer, d_lower,
                    Rectf(Vector2f(area.left() + TLImageWidth(d_lowerLeft), area.bottom() - TLImageHeight(d_lower)),
                          Sizef(midW, TLImageHeight(d_lower))),
                    nullptr, white);

    const Font* font = getFont();
    if (font) drawLabel(TLText::CentredLineOffset(area.getHeight(), *font), getNormalTextColour());
}

void TLTabButton::drawPushed(float) {
    if (IsClippedAway(*this)) return;
    drawSelectedPieces(0.0f, TLColours::Uniform(WarmWhite, getEffectiveAlpha()));
    if (const Font* font = getFont())
        drawLabel((getPixelSize().d_height - font->getLineSpacing()) * 0.5f, getPushedTextColour());
}

void TLTabButton::drawHover(float z) {
    // Hovering the selected tab changes nothing.
    if (isSelected()) return drawPushed(z);
    if (IsClippedAway(*this)) return;
    drawSelectedPieces(TabDrop, VerticalGradient(0.85f, getEffectiveAlpha()));
    if (const Font* font = getFont())
        drawLabel((getPixelSize().d_height - font->getLineSpacing()) * 0.5f, getPushedTextColour());
}

void TLTabButton::drawSelectedPieces(float drop, const ColourRect& middle) {
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const ColourRect white = TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha());
    const float midW = area.getWidth() - 2.0f * TLImageWidth(d_upperSelected);
    const float midH = area.getHeight() - TLImageHeight(d_upperSelected) - drop;
    const float top = area.top() + drop;

    d_upperLeftSelected->render(buffer, Vector2f(area.left(), top), nullptr, white);
    TLDrawStretched(buffer, d_leftSelected,
                    Rectf(Vector2f(area.left(), top + TLImageHeight(d_upperLeftSelected)),
                          Sizef(TLImageWidth(d_leftSelected), midH)),
                    nullptr, white);
    const float middleLeft = area.left() + TLImageWidth(d_upperLeftSelected);
    TLDrawStretched(buffer, d_upperSelected,
                    Rectf(Vector2f(middleLeft, top), Sizef(midW, TLImageHeight(d_upperSelected))), nullptr, white);
    TLDrawStretched(buffer, d_middleSelected,
                    Rectf(Vector2f(middleLeft, top + TLImageHeight(d_upperSelected)), Sizef(midW, midH)), nullptr,
                    middle);
    d_upperRightSelected->render(buffer, Vector2f(area.right() - TLImageWidth(d_upperRightSelected), top), nullptr,
                                 white);
    TLDrawStretched(
        buffer, d_rightSelected,
        Rectf(Vector2f(area.right() - TLImageWidth(d_rightSelected), top + TLImageHeight(d_upperRightSelected)),
              Sizef(TLImageWidth(d_rightSelected), midH)),
        nullptr, white);
}

void TLTabButton::drawLabel(float offset, const Colour& colour) {
    const Font* font = getFont();
    if (!font || getText().empty()) return;
    Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    area.d_min.d_y += offset;
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), area, TLTextFormatting::Centred,
                 TLColours::Uniform(colour, getEffectiveAlpha()), nullptr);
}

} // namespace CEGUI
