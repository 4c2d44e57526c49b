#include "TLMultiLineEditBox.h"
#include <CEGUI/Font.h>
#include <CEGUI/widgets/Scrollbar.h>
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLScrollablePane.h"
#include "TLOwnedScrollbars.h"

namespace CEGUI {

const char TLMultiLineEditBox::WidgetTypeName[] = "TambleLook/MultiLineEditbox";
const char TLMultiLineEditBox::ImagesetName[] = "TambleLook";
const char TLMultiLineEditBox::TopLeftImageName[] = "EditFrameTopLeft";
const char TLMultiLineEditBox::TopRightImageName[] = "EditFrameTopRight";
const char TLMultiLineEditBox::BottomLeftImageName[] = "EditFrameBottomLeft";
const char TLMultiLineEditBox::BottomRightImageName[] = "EditFrameBottomRight";
const char TLMultiLineEditBox::LeftEdgeImageName[] = "EditFrameLeft";
const char TLMultiLineEditBox::RightEdgeImageName[] = "EditFrameRight";
const char TLMultiLineEditBox::TopEdgeImageName[] = "EditFrameTop";
const char TLMultiLineEditBox::BottomEdgeImageName[] = "EditFrameBottom";
const char TLMultiLineEditBox::BackgroundImageName[] = "Background";
const char TLMultiLineEditBox::CaratImageName[] = "EditBoxCarat";
const char TLMultiLineEditBox::SelectionBrushImageName[] = "Background";
const char TLMultiLineEditBox::MouseCursorImageName[] = "MouseTextBar";
const Colour TLMultiLineEditBox::ReadWriteBackgroundColour = TLColours::FromARGB(0xFFFFFFFF);
const Colour TLMultiLineEditBox::ReadOnlyBackgroundColour = TLColours::FromARGB(0xFFDFDFDF);
const Colour TLMultiLineEditBox::NormalTextColour = TLColours::FromARGB(0xFF000000);
const Colour TLMultiLineEditBox::SelectedTextColour = TLColours::FromARGB(0xFFFFFFFF);
const Colour TLMultiLineEditBox::NormalSelectionColour = TLColours::FromARGB(0xFF607FFF);
const Colour TLMultiLineEditBox::InactiveSelectionColour = TLColours::FromARGB(0xFF808080);
const char TLMultiLineEditBox::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLMultiLineEditBox::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";

namespace {
ColourRect AtAlpha(const Colour& colour, float alpha) {
    ColourRect rect(colour);
    rect.modulateAlpha(alpha);
    return rect;
}
} // namespace

TLMultiLineEditBox::TLMultiLineEditBox(const String& type, const String& name)
    : MultiLineEditbox(type, name),
      TLSelectionColours(NormalTextColour, SelectedTextColour, NormalSelectionColour, InactiveSelectionColour),
      d_carat(nullptr), d_background(nullptr), d_leftWidth(0), d_rightWidth(0), d_topHeight(0), d_bottomHeight(0) {
    setWindowRenderer(TLMultiLineEditboxRenderer::Name);
    storeFrameSizes();
    d_frame = TLFrameOfLook<TLMultiLineEditBox>();
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    setSelectionBrushImage(ImageOf(ImagesetName, SelectionBrushImageName));
    d_carat = ImageOf(ImagesetName, CaratImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLMultiLineEditBox::~TLMultiLineEditBox() = default;

void TLMultiLineEditBox::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftEdgeImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightEdgeImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopEdgeImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomEdgeImageName));
}

void TLMultiLineEditBox::initialiseComponents() {
    AddComponents(*this, {createVertScrollbar(VertScrollbarName), createHorzScrollbar(HorzScrollbarName)});
    MultiLineEditbox::initialiseComponents();
}

Scrollbar* TLMultiLineEditBox::createVertScrollbar(const String& name) const {
    return CreateOwnedScrollbar(VertScrollbarTypeName, name, true);
}

Scrollbar* TLMultiLineEditBox::createHorzScrollbar(const String& name) const {
    return CreateOwnedScrollbar(HorzScrollbarTypeName, name, false);
}

void TLMultiLineEditBox::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    MultiLineEditbox::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (!isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    LayoutScrollbarPair(*this, *getVertScrollbar(), *getHorzScrollbar());
}

Rectf TLMultiLineEditBox::getTextRenderArea() const {
    // Before its bars exist the box lays out as if they were hidden.
    return AreaBeforeOwnedScrollbars(getPixelSize(), d_leftWidth, d_topHeight, d_rightWidth, d_bottomHeight,
                                     isChild(VertScrollbarName) ? getVertScrollbar() : nullptr,
                                     isChild(HorzScrollbarName) ? getHorzScrollbar() : nullptr);
}

void TLMultiLineEditBox::onSized(ElementEventArgs& e) {
    MultiLineEditbox::onSized(e);
    d_frame.setSize(getPixelSize());
}

void TLMultiLineEditBox::onAlphaChanged(WindowEventArgs& e) {
    MultiLineEditbox::onAlphaChanged(e);
    d_frame.setAlpha(getEffectiveAlpha());
}

void TLMultiLineEditBox::drawLook() {
    if (IsClippedAway(*this)) return;
    cacheEditboxBaseImagery();
    const Rectf textArea = getTextRenderArea();
    cacheTextLines(textArea);
    if (hasInputFocus() && !isReadOnly()) cacheCaratImagery(textArea);
}

void TLMultiLineEditBox::cacheEditboxBaseImagery() {
    const ColourRect colours =
        AtAlpha(isReadOnly() ? ReadOnlyBackgroundColour : ReadWriteBackgroundColour, getEffectiveAlpha());
    d_frame.draw(getGeometryBuffer(), Vector2f(0.0f, 0.0f), nullptr);
    const Sizef size = getPixelSize();
    TLDrawStretched(getGeometryBuffer(), d_background,
                    Rectf(d_leftWidth, d_topHeight, size.d_width - d_rightWidth, size.d_height - d_bottomHeight),
                    nullptr, colours);
}

void TLMultiLineEditBox::cacheTextLines(const Rectf& textArea) {
    const Font* font = getFont();
    if (!font) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const float alpha = getEffectiveAlpha();
    const ColourRect normal = AtAlpha(getNormalTextColour(), alpha);
    const ColourRect selected = AtAlpha(getSelectedTextColour(), alpha);
    const ColourRect brush = AtAlpha(
        hasInputFocus() && !isReadOnly() ? getNormalSelectBrushColour() : getInactiveSelectBrushColour(), alpha);
    const float spacing = font->getLineSpacing();
    const float scrollY = getVertScrollbar()->getScrollPosition();
    const float left = textArea.left() - getHorzScrollbar()->getScrollPosition();
    const LineList& lines = getFormattedLines();
    const size_t selectionStart = getSelectionStartIndex(), selectionEnd = getSelectionEndIndex();
    const Image* selectionBrush = getSelectionBrushImage();

    // Only the lines in view.
    const size_t first = spacing > 0.0f ? static_cast<size_t>(scrollY / spacing) : 0;
    const size_t last =
        std::min(lines.size(), spacing > 0.0f ? first + 1 + static_cast<size_t>(textArea.getHeight() / spacing) : 0);
    for (size_t i = first; i < last; ++i) {
        const LineInfo& line = lines[i];
        const float top = textArea.top() - scrollY + spacing * static_cast<float>(i);
        const String text = getText().substr(line.d_startIdx, line.d_length);
        const size_t lineEnd = line.d_startIdx + line.d_length;
        if (!selectionBrush || selectionStart >= lineEnd || selectionEnd <= line.d_startIdx) {
            font->drawText(buffer, text, Vector2f(left, top), &textArea, normal);
            continue;
        }
        // Before, inside and after the selection.
        const size_t from = selectionStart > line.d_startIdx ? selectionStart - line.d_startIdx : 0;
        const size_t to = std::min(selectionEnd, lineEnd) - line.d_startIdx;
        const String before = text.substr(0, from), inside = text.substr(from, to - from), after = text.substr(to);
        const float x1 = left + font->getTextExtent(before);
        const float x2 = x1 + font->getTextExtent(inside);
        TLDrawStretched(buffer, selectionBrush, Rectf(x1, top, x2, top + spacing), &textArea, brush);
        font->drawText(buffer, before, Vector2f(left, top), &textArea, normal);
        font->drawText(buffer, inside, Vector2f(x1, top), &textArea, selected);
        font->drawText(buffer, after, Vector2f(x2, top), &textArea, normal);
    }
}

void TLMultiLineEditBox::cacheCaratImagery(const Rectf& textArea) {
    const Font* font = getFont();
    if (!font) return;
    const size_t line = getLineNumberFromIndex(getCaretIndex());
    const LineList& lines = getFormattedLines();
    if (line >= lines.size()) return;
    const size_t lineStart = lines[line].d_startIdx;
    const float x = font->getTextExtent(getText().substr(lineStart, getCaretIndex() - lineStart));
    const float y = static_cast<float>(line) * font->getLineSpacing();
    Rectf carat(Vector2f(textArea.left() + x, textArea.top() + y),
                Sizef(TLImageWidth(d_carat), font->getLineSpacing()));
    carat.offset(Vector2f(-getHorzScrollbar()->getScrollPosition(), -getVertScrollbar()->getScrollPosition()));
    TLDrawStretched(getGeometryBuffer(), d_carat, carat, &textArea,
                    TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha()));
}

} // namespace CEGUI
