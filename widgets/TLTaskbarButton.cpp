/*
 * Draws a task-bar button in one of two ways, chosen by d_customBitmap: a custom bitmap without a
 * label, or the stock image with a selection mark and text beside it. Both ways read the same
 * button state and selected flag and place their images through drawImage, which centres them
 * vertically.
 */
#include "TLTaskbarButton.h"
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLStateFrames.h"
#include "TLText.h"

namespace CEGUI {

const char TLTaskbarButton::WidgetTypeName[] = "TambleLook/TaskbarButton";
const char TLTaskbarButton::ImagesetName[] = "TambleLook";
const char TLTaskbarButton::NormalImageName[] = "TaskbarButtonNormal";
const char TLTaskbarButton::HighlightImageName[] = "TaskbarButtonHover";
const char TLTaskbarButton::SelectMarkImageName[] = "TaskbarButtonMark";
const float TLTaskbarButton::LabelPadding = 4;
const Colour TLTaskbarButton::EnabledTextLabelColour = TLColours::FromARGB(0x00000000);
const Colour TLTaskbarButton::DisabledTextLabelColour = TLColours::FromARGB(0x00888888);

// The custom images stay null until setCustomBitmap fills them, and all states but the disabled
// one start with the same label colour.
TLTaskbarButton::TLTaskbarButton(const String& type, const String& name)
    : TaskbarButton(type, name), d_normal(ImageOf(ImagesetName, NormalImageName)),
      d_hover(ImageOf(ImagesetName, HighlightImageName)), d_mark(ImageOf(ImagesetName, SelectMarkImageName)),
      d_customBitmap(false), d_custom(nullptr), d_customFocus(nullptr), d_customSelect(nullptr),
      d_customSelectFocus(nullptr), d_normalColour(EnabledTextLabelColour), d_hoverColour(EnabledTextLabelColour),
      d_pushedColour(EnabledTextLabelColour), d_disabledColour(DisabledTextLabelColour) {}

TLTaskbarButton::~TLTaskbarButton() = default;

void TLTaskbarButton::setCustomBitmap(const String& imageset, const String& image) {
    // All four images are looked up before a member changes, so a lookup that throws leaves the
    // former look whole. For "Chat" the names are "Chat", "ChatFocus", "ChatSelect" and
    // "ChatSelectFocus".
    const Image* plain = ImageOf(imageset, image);
    const Image* focus = ImageOf(imageset, image + "Focus");
    const Image* select = ImageOf(imageset, image + "Select");
    const Image* selectFocus = ImageOf(imageset, image + "SelectFocus");
    d_custom = plain;
    d_customFocus = focus;
    d_customSelect = select;
    d_customSelectFocus = selectFocus;
    d_customBitmap = true;
    TLMetrics::SetAbsoluteSize(*this, plain->getRenderedSize());
    invalidate();
}

void TLTaskbarButton::drawImage(const Image* image, const ColourRect& colours) {
    if (!image) return;
    const float height = image->getRenderedSize().d_height;
    // Adding 0.5 before the cast rounds to whole pixels, which keeps the image sharp. In a button
    // 32 high, an image 21 high gives 5.5 + 0.5, so y is 6.
    const float y = static_cast<float>(static_cast<int>((getPixelSize().d_height - height) * 0.5f + 0.5f));
    image->render(getGeometryBuffer(), Vector2f(0, y), nullptr, colours);
}

void TLTaskbarButton::drawLook() {
    if (IsClippedAway(*this)) return;
    const float alpha = getEffectiveAlpha();
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), alpha);
    const TLButtonState state = TLButtonStateOf(*this);
    if (d_customBitmap) {
        switch (state) {
        case TLButtonState::Normal: drawImage(isSelected() ? d_customSelect : d_custom, white); break;
        // As the old look had it: "Focus" when selected, "SelectFocus" when not.
        case TLButtonState::Hover:
        case TLButtonState::Pushed: drawImage(isSelected() ? d_customFocus : d_customSelectFocus, white); break;
        // A disabled button with a custom bitmap shows nothing at all.
        case TLButtonState::Disabled: break;
        }
        return;
    }
    // Pushed and disabled buttons share the normal image and differ from it by label colour alone.
    const Image* image = state == TLButtonState::Hover ? d_hover : d_normal;
    drawImage(image, white);
    // Drawn after the image so that the mark lies on top of it.
    if (isSelected()) drawImage(d_mark, white);
    const Font* font = getFont();
    if (!font || getText().empty()) return;
    const Colour& colour = state == TLButtonState::Hover      ? d_hoverColour
                           : state == TLButtonState::Pushed   ? d_pushedColour
                           : state == TLButtonState::Disabled ? d_disabledColour
                                                              : d_normalColour;
    const Sizef size = getPixelSize();
    // The label starts past the image in use: an image 24 wide puts it at 28. The rectangle below
    // takes edges, not a size, so its right side is the button's own width.
    const float x = TLImageWidth(image) + LabelPadding;
    const float y = TLText::CentredLineOffset(size.d_height, *font);
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), Rectf(x, y, size.d_width, size.d_height),
                 TLTextFormatting::LeftAligned, TLColours::Uniform(colour, alpha), nullptr);
}

} // namespace CEGUI
