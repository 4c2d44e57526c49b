/*
 * Draws a toggle button whose four states all go through drawToggle. Each state passes its own
 * image, the image to draw when that one is set, a substitute for when it is not, and a label
 * colour. A state image takes the place of the label; without one, the substitute, if any, is
 * drawn with the label beside it.
 */
#include "TLToggleButton.h"
#include "TLColours.h"
#include "TLFrame.h"
#include "TLText.h"

namespace CEGUI {

const char TLToggleButton::WidgetTypeName[] = "TambleLook/ToggleButton";
const char TLToggleButton::ImagesetName[] = "TambleLook";
const char TLToggleButton::NormalImageName[] = "TaskbarButtonNormal";
const char TLToggleButton::HighlightImageName[] = "TaskbarButtonHover";
const char TLToggleButton::SelectMarkImageName[] = "TaskbarButtonMark";
const float TLToggleButton::LabelPadding = 4.0f;

TLToggleButton::~TLToggleButton() = default;

namespace {
const Image* ImageOfFill(const TLImageFill* fill) { return fill ? fill->getImage() : nullptr; }
// Rounds to the nearest whole pixel for values from zero up: 4.5 gives 5 and 4.4 gives 4.
float Rounded(float value) { return static_cast<float>(static_cast<int>(value + 0.5f)); }
} // namespace

// Selection shows only when a normal image is set. Without one the pushed image is not used, and
// the label is drawn alone.
void TLToggleButton::drawNormal(float) {
    drawToggle(getNormalImage(), isSelected() ? getPushedImage() : getNormalImage(), getNormalImage(),
               getNormalTextColour());
}

void TLToggleButton::drawHover(float) {
    drawToggle(getHoverImage(), isSelected() ? getPushedImage() : getHoverImage(), getHoverImage(),
               getHoverTextColour());
}

void TLToggleButton::drawPushed(float) {
    drawToggle(getPushedImage(), getPushedImage(), getNormalImage(), getPushedTextColour());
}

void TLToggleButton::drawDisabled(float) {
    drawToggle(getDisabledImage(), getDisabledImage(), getNormalImage(), getDisabledTextColour());
}

void TLToggleButton::drawToggle(const TLImageFill* stateImage, const TLImageFill* inUseImage,
                                const TLImageFill* otherImage, const Colour& textColour) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf clip = ToLocal(*this, getOuterRectClipper());
    const Rectf destination(Vector2f(0.0f, 0.0f), getPixelSize());
    const float alpha = getEffectiveAlpha();
    // Only the pointer is tested, so a fill that is set but holds no image would still leave the
    // label out.
    const bool inUse = stateImage != nullptr;
    const Image* drawn = ImageOfFill(inUse ? inUseImage : otherImage);
    // With the state's image in use, the normal image gives the height to centre by.
    const Image* sizer = inUse ? ImageOfFill(getNormalImage()) : drawn;
    // A 30 high button with a 21 high normal image gives 4.5, rounded to a top of 5, whatever the
    // height of the image drawn there.
    const float top = destination.top() + Rounded((destination.getHeight() - TLImageHeight(sizer)) * 0.5f);
    if (drawn)
        drawn->render(buffer, Vector2f(destination.left(), top), &clip,
                      TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), alpha));
    if (inUse) return;

    const Font* font = getFont();
    if (!font || getText().empty()) return;
    Rectf area = destination;
    // A 16 wide image puts the label at 20.
    area.d_min.d_x += TLImageWidth(drawn) + LabelPadding;
    area.d_min.d_y += Rounded((destination.getHeight() - font->getLineSpacing(1.0f)) * 0.5f);
    TLText::Draw(*this, buffer, *font, getText(), area, TLTextFormatting::LeftAligned,
                 TLColours::Uniform(textColour, alpha), &clip);
}

} // namespace CEGUI
