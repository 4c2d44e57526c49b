/*
 * Draws a tooltip as a frame round a middle image, with wrapped text inside. initialiseComponents
 * loads the images and stores the border sizes, onSized adds them to the text's size and makes
 * room for wrapped lines, and drawLook paints into the rectangle that innerRect gives to both.
 */
#include "TLTooltip.h"
#include <CEGUI/Font.h>
#include <cmath>
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLText.h"

namespace CEGUI {

const char TLTooltip::WidgetTypeName[] = "TambleLook/Tooltip";

TLTooltip::~TLTooltip() = default;

void TLTooltip::initialiseComponents() {
    TooltipEx::initialiseComponents();
    const char* const frame[8] = {"TooltipTopLeft",  "TooltipTopRight", "TooltipBottomLeft", "TooltipBottomRight",
                                  "TooltipLeftEdge", "TooltipTopEdge",  "TooltipRightEdge",  "TooltipBottomEdge"};
    d_frame = TLFrameOfImages("TambleLook", frame);
    d_leftSize = d_frame.getLeftWidth();
    d_rightSize = d_frame.getRightWidth();
    d_topSize = d_frame.getTopHeight();
    d_bottomSize = d_frame.getBottomHeight();
    d_middle.setImage(ImageOf("TambleLook", "TooltipMiddle"));
}

Rectf TLTooltip::innerRect() const {
    const Sizef size = getPixelSize();
    return Rectf(d_leftSize, d_topSize, size.d_width - d_rightSize, size.d_height - d_bottomSize);
}

void TLTooltip::onSized(ElementEventArgs& e) {
    // The text's size comes in; the frame goes round it. No second size event.
    const Sizef text = getPixelSize();
    // Relies on the bare text size at each call, as the borders are added every time. Text of 100
    // by 20 with borders of 4.3 becomes 109 by 29, each pair being summed before it is rounded.
    Sizef size(text.d_width + std::round(d_leftSize + d_rightSize),
               text.d_height + std::round(d_topSize + d_bottomSize));
    setArea_impl(getPosition(), TLMetrics::AbsoluteSize(size), false, false);
    const Font* font = getFont();
    if (d_target && font && !getText().empty()) {
        const Rectf inner = innerRect();
        // Width and formatting must match those in drawLook, or the count would differ from the
        // lines drawn.
        const size_t lines =
            TLText::GetLineCount(*this, *font, getText(), inner.getWidth(), TLTextFormatting::WordWrapLeftAligned);
        // Three lines of 15 need 45; if the inner height is less, the tooltip becomes 45 plus both
        // borders high.
        const float needed = lines * font->getLineSpacing(1.0f);
        if (needed > inner.getHeight()) {
            size.d_height = needed + d_topSize + d_bottomSize;
            setArea_impl(getPosition(), TLMetrics::AbsoluteSize(size), false, false);
        }
    }
    // Comes after both resizes, so the frame gets the final size.
    d_frame.setSize(getPixelSize());
    TooltipEx::onSized(e);
    ++e.handled;
}

void TLTooltip::drawLook() {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const float alpha = getEffectiveAlpha();
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), alpha);
    const Rectf inner = innerRect();
    d_frame.setSize(getPixelSize());
    d_frame.setColours(white);
    d_frame.draw(buffer, Vector2f(0, 0), nullptr);
    d_middle.draw(buffer, inner, nullptr, white);
    const Font* font = getFont();
    if (!d_target || !font) return;
    // The inner rectangle both wraps and clips the text, which keeps it off the borders.
    TLText::Draw(*this, buffer, *font, getText(), inner, TLTextFormatting::WordWrapLeftAligned,
                 TLColours::Uniform(getTextColour(), alpha), &inner);
}

} // namespace CEGUI
