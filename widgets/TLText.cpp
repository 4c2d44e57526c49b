/*
 * Formats, measures and draws text through CEGUI's rendered strings. Measuring and drawing both
 * parse the text with the window's parser, wrap the result in the formatter for the wanted
 * alignment and format it to a width, so a measurement matches what is drawn with the same
 * arguments. No result is kept between calls.
 */
#include "TLText.h"
#include <CEGUI/CentredRenderedString.h>
#include <CEGUI/DefaultRenderedStringParser.h>
#include <CEGUI/JustifiedRenderedString.h>
#include <CEGUI/LeftAlignedRenderedString.h>
#include <CEGUI/RenderedStringWordWrapper.h>
#include <CEGUI/RightAlignedRenderedString.h>
#include <memory>

namespace CEGUI {
namespace TLText {

namespace {

// The formatter refers to the given text instead of copying it, so the caller must keep the parsed
// string alive as long as the formatter.
std::unique_ptr<FormattedRenderedString> MakeFormatter(const RenderedString& text, TLTextFormatting formatting) {
    switch (formatting) {
    case TLTextFormatting::RightAligned: return std::make_unique<RightAlignedRenderedString>(text);
    case TLTextFormatting::Centred: return std::make_unique<CentredRenderedString>(text);
    case TLTextFormatting::Justified: return std::make_unique<JustifiedRenderedString>(text);
    case TLTextFormatting::WordWrapLeftAligned:
        return std::make_unique<RenderedStringWordWrapper<LeftAlignedRenderedString>>(text);
    case TLTextFormatting::WordWrapRightAligned:
        return std::make_unique<RenderedStringWordWrapper<RightAlignedRenderedString>>(text);
    case TLTextFormatting::WordWrapCentred:
        return std::make_unique<RenderedStringWordWrapper<CentredRenderedString>>(text);
    case TLTextFormatting::WordWrapJustified:
        return std::make_unique<RenderedStringWordWrapper<JustifiedRenderedString>>(text);
    // Covers LeftAligned as well as a value outside the enumeration, so the result is never null.
    default: return std::make_unique<LeftAlignedRenderedString>(text);
    }
}

RenderedString Parse(const Window& window, const Font& font, const String& text) {
    // The colours are applied when drawing; the parsed text stays white.
    const ColourRect white(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    return window.getRenderedStringParser().parse(text, &font, &white);
}

} // namespace

float CentredLineOffset(float height, const Font& font) {
    // For a height of 30 and a line spacing of 17, 6.5 + 0.5 gives 7. A line taller than the area
    // gives a negative offset and sticks out at both ends.
    return static_cast<float>(static_cast<int>((height - font.getLineSpacing(1.0f)) * 0.5f + 0.5f));
}

size_t GetLineCount(const Window& window, const Font& font, const String& text, float width,
                    TLTextFormatting formatting) {
    // Does the full formatting work, so a caller that also needs the width does better to call
    // MeasureFormatted once.
    return MeasureFormatted(window, font, text, width, formatting).lines;
}

Measure MeasureFormatted(const Window& window, const Font& font, const String& text, float width,
                         TLTextFormatting formatting) {
    const RenderedString parsed = Parse(window, font, text);
    std::unique_ptr<FormattedRenderedString> formatter = MakeFormatter(parsed, formatting);
    // The height can be 0 because the formatters align and wrap by width alone.
    formatter->format(&window, Sizef(width, 0.0f));
    return Measure{formatter->getFormattedLineCount(), formatter->getHorizontalExtent(&window)};
}

float Draw(const Window& window, GeometryBuffer& buffer, const Font& font, const String& text, const Rectf& area,
           TLTextFormatting formatting, const ColourRect& colours, const Rectf* clip) {
    if (text.empty()) return 0.0f;
    const RenderedString parsed = Parse(window, font, text);
    std::unique_ptr<FormattedRenderedString> formatter = MakeFormatter(parsed, formatting);
    formatter->format(&window, area.getSize());
    formatter->draw(&window, buffer, area.getPosition(), &colours, clip);
    // This is the height of all formatted lines, even where they run past the area or are cut by
    // clip.
    return formatter->getVerticalExtent(&window);
}

} // namespace TLText
} // namespace CEGUI
