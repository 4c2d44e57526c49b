#pragma once
#include <CEGUI/ColourRect.h>
#include <CEGUI/Font.h>
#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Rect.h>
#include <CEGUI/String.h>
#include <CEGUI/Window.h>

namespace CEGUI {

// Text formatting as the old fonts offered it.
enum class TLTextFormatting {
    LeftAligned,
    RightAligned,
    Centred,
    Justified,
    WordWrapLeftAligned,
    WordWrapRightAligned,
    WordWrapCentred,
    WordWrapJustified
};

namespace TLText {

// The top of a text rectangle moved down so that one line sits in its middle,
// rounded to whole pixels.
float CentredLineOffset(float height, const Font& font);

// Formatted line count of a text in an area of the given width.
size_t GetLineCount(const Window& window, const Font& font, const String& text, float width,
                    TLTextFormatting formatting);

// Line count and widest line of a text formatted in an area of the given width.
struct Measure {
    size_t lines;
    float width;
};
Measure MeasureFormatted(const Window& window, const Font& font, const String& text, float width,
                         TLTextFormatting formatting);

// Draws the text into area (window coordinates), line after line from its top;
// returns the height drawn.
float Draw(const Window& window, GeometryBuffer& buffer, const Font& font, const String& text, const Rectf& area,
           TLTextFormatting formatting, const ColourRect& colours, const Rectf* clip);

} // namespace TLText
} // namespace CEGUI
