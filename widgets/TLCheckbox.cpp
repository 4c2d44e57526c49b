/*
 * Draws a toggle button in four states. Each state method picks a box image and a text colour and
 * hands both to drawState, which adds the box, then the check mark, then the label to the window's
 * geometry buffer. The images are looked up once, in the constructor, and the text colours are set
 * there too.
 */
#include "TLCheckbox.h"
#include "TLColours.h"
#include "TLFrame.h"
#include "TLText.h"

namespace CEGUI {

const char TLCheckbox::WidgetTypeName[] = "TambleLook/Checkbox";
const char TLCheckbox::ImagesetName[] = "TambleLook";
const char TLCheckbox::NormalImageName[] = "CheckboxNormal";
const char TLCheckbox::HighlightImageName[] = "CheckboxHover";
const char TLCheckbox::CheckMarkImageName[] = "CheckboxMark";
const float TLCheckbox::LabelPadding = 4.0f;
// The alpha byte of 00 does not hide the label: Uniform replaces it with the window's effective
// alpha when drawing.
const Colour TLCheckbox::EnabledTextLabelColour = TLColours::FromARGB(0x00000000);
const Colour TLCheckbox::DisabledTextLabelColour = TLColours::FromARGB(0x00888888);

TLCheckbox::TLCheckbox(const String& type, const String& name)
    : ClassicButton<ToggleButton>(type, name), d_normalImage(ImageOf(ImagesetName, NormalImageName)),
      d_hoverImage(ImageOf(ImagesetName, HighlightImageName)),
      d_checkMarkImage(ImageOf(ImagesetName, CheckMarkImageName)) {
    setNormalTextColour(EnabledTextLabelColour);
    setHoverTextColour(EnabledTextLabelColour);
    setPushedTextColour(EnabledTextLabelColour);
    setDisabledTextColour(DisabledTextLabelColour);
}

TLCheckbox::~TLCheckbox() = default;

void TLCheckbox::drawNormal(float) { drawState(d_normalImage, getNormalTextColour()); }
void TLCheckbox::drawHover(float) { drawState(d_hoverImage, getHoverTextColour()); }
void TLCheckbox::drawPushed(float) { drawState(d_normalImage, getPushedTextColour()); }
void TLCheckbox::drawDisabled(float) { drawState(d_normalImage, getDisabledTextColour()); }

void TLCheckbox::drawState(const Image* box, const Colour& textColour) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const float alpha = getEffectiveAlpha();
    const ColourRect white = TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), alpha);

    // A box taller than the window starts above it and is clipped.
    const float boxTop =
        area.top() + static_cast<float>(static_cast<int>((area.getHeight() - TLImageHeight(box)) * 0.5f + 0.5f));
    // boxTop is half the spare height, rounded to a whole pixel: a 16 pixel box in a 25 pixel
    // window gives 4.5 + 0.5, so 5. The mark shares this position, and has to come second to lie
    // over the box.
    box->render(buffer, Vector2f(area.left(), boxTop), nullptr, white);
    if (isSelected()) d_checkMarkImage->render(buffer, Vector2f(area.left(), boxTop), nullptr, white);

    const Font* font = getFont();
    // The box and the mark are already in the buffer here, so a check box with no font or text
    // still shows its state.
    if (!font || getText().empty()) return;
    Rectf label = area;
    label.d_min.d_y += TLText::CentredLineOffset(area.getHeight(), *font);
    label.d_min.d_x += TLImageWidth(box) + LabelPadding;
    TLText::Draw(*this, buffer, *font, getText(), label, TLTextFormatting::LeftAligned,
                 TLColours::Uniform(textColour, alpha), nullptr);
}

} // namespace CEGUI
