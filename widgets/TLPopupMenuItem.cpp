/*
 * Draws a menu entry in layers: the highlight, then the sub-menu arrow, then the text from
 * ClassicMenuItem. The constructor sets up the colours, the text offset and both arrow images, and
 * drawing picks one arrow by whether the sub-menu is open.
 */
#include "TLPopupMenuItem.h"
#include "TLColours.h"

namespace CEGUI {

const char TLPopupMenuItem::WidgetTypeName[] = "TambleLook/PopupMenuItem";
const char TLPopupMenuItem::ArrowLeftImageName[] = "PopupMenuArrowLeft";
const char TLPopupMenuItem::ArrowRightImageName[] = "PopupMenuArrowRight";

TLPopupMenuItem::TLPopupMenuItem(const String& type, const String& name) : ClassicMenuItem(type, name) {
    TLMenuItemHighlight::applyColours(*this);
    setTextXOffset(20.0f);
    for (TLImageFill* arrow : {&d_leftArrow, &d_rightArrow}) {
        arrow->setHorzFormatting(HF_CENTRE_ALIGNED);
        arrow->setVertFormatting(VF_CENTRE_ALIGNED);
    }
    d_leftArrow.setImage(ImageOf(ImagesetName, ArrowLeftImageName));
    d_rightArrow.setImage(ImageOf(ImagesetName, ArrowRightImageName));
}

TLPopupMenuItem::~TLPopupMenuItem() = default;

Sizef TLPopupMenuItem::getItemPixelSize() const {
    Sizef size = ClassicMenuItem::getItemPixelSize();
    size.d_width += TLImageWidth(d_rightArrow.getImage());
    return size;
}

void TLPopupMenuItem::drawSelf(float z) {
    // Comes before the text, which would otherwise be covered by the highlight.
    drawBackground(z);
    useTextColour(isDisabled() ? getDisabledTextColour() : getNormalTextColour());
    ClassicMenuItem::drawSelf(z);
}

void TLPopupMenuItem::drawBackground(float) {
    // A disabled entry shows neither highlight nor arrow, just its text in the disabled colour.
    if (IsClippedAway(*this) || isDisabled()) return;
    d_highlight.draw(*this);
    if (!getPopupMenu()) return;
    // Pointing left while its sub-menu is open.
    const Sizef size = getPixelSize();
    const TLImageFill& arrow = isOpened() ? d_leftArrow : d_rightArrow;
    // The arrow is centred in a square as wide as the entry is high: an entry of 120 by 20 has it
    // between 100 and 120.
    arrow.draw(getGeometryBuffer(),
               Rectf(Vector2f(size.d_width - size.d_height, 0.0f), Sizef(size.d_height, size.d_height)), nullptr,
               TLColours::Uniform(Colour(0.0f, 0.0f, 0.0f), getEffectiveAlpha()));
}

} // namespace CEGUI
