/*
 * Shows or hides a tooltip on demand and picks its size by wrapping the text into more and more
 * lines until the shape is compact enough. getTextSize_impl raises the line count, and for each
 * count getTextSize searches for a width that wraps the text into that many lines.
 */
#include "TooltipEx.h"
#include <CEGUI/Font.h>
#include "TLText.h"
#include "TLTooltipRenderer.h"

namespace CEGUI {

const unsigned TooltipEx::MaxWrapTrials = 32;

namespace TooltipExProperties {

TextColourProperty::TextColourProperty()
    : TLProperty("TextColour", "Defines the color of text in the tooltip.", "00000000", "TooltipEx",
                 &TLProperty::SetAs<TooltipEx, Colour, &TooltipEx::setTextColour>,
                 &TLProperty::GetAs<TooltipEx, Colour, &TooltipEx::getTextColour>) {}

} // namespace TooltipExProperties

namespace {
TooltipExProperties::TextColourProperty textColourProperty;
} // namespace

TooltipEx::TooltipEx(const String& type, const String& name) : Tooltip(type, name), d_textColour(0, 0, 0, 0) {
    addProperty(&textColourProperty);
    setWindowRenderer(TLTooltipRenderer::Name);
}

TooltipEx::~TooltipEx() = default;

void TooltipEx::setTextColour(const Colour& colour) {
    d_textColour = colour;
    invalidate();
}

void TooltipEx::forceActivation(Window* window) {
    if (d_active || !window) return;
    setTargetWindow(window);
    switchToActiveState();
}

void TooltipEx::forceDeactivaction() {
    if (!d_active) return;
    hide();
    switchToInactiveState();
}

Sizef TooltipEx::getTextSize(unsigned lines) const {
    const Font* font = getFont();
    if (!font) return Sizef(0, 0);
    const String& text = getText();
    float width = font->getTextExtent(text, 1.0f);
    TLText::Measure measure =
        TLText::MeasureFormatted(*this, *font, text, width, TLTextFormatting::WordWrapLeftAligned);
    // The counts may swing round the one asked for: the trials are bounded.
    for (unsigned trial = 0; measure.lines != lines && trial < MaxWrapTrials; ++trial) {
        // If 400 gives one line when two are asked for, the next width is 200; if that gives
        // three, the next is 300.
        width = measure.lines < lines ? width * 0.5f : width * 1.5f;
        const TLText::Measure next =
            TLText::MeasureFormatted(*this, *font, text, width, TLTextFormatting::WordWrapLeftAligned);
        // A step that leaves the line count as it was ends the search, perhaps at another count
        // than the one asked for.
        const bool unchanged = next.lines == measure.lines;
        measure = next;
        if (unchanged) break;
    }
    return Sizef(measure.width, font->getLineSpacing(1.0f) * measure.lines);
}

Sizef TooltipEx::getTextSize_impl() const {
    Sizef size = Tooltip::getTextSize_impl();
    if (getText().empty()) return size;
    // A text of 600 by 20 has a ratio of 30; two lines at 300 by 40 give 7.5, and three at 225 by
    // 60 give 3.75, which ends the loop.
    for (unsigned lines = 2; size.d_height > 0 && size.d_width / size.d_height > 5.0f && lines <= MaxWrapTrials;
         ++lines) {
        const Sizef wrapped = getTextSize(lines);
        // No narrower than before, as with one long word: the earlier size is kept.
        if (wrapped.d_width >= size.d_width) break;
        size = wrapped;
    }
    return size;
}

} // namespace CEGUI
