#include "TLEditbox.h"
#include <CEGUI/CoordConverter.h>
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLText.h"

namespace CEGUI {

const char TLEditbox::WidgetTypeName[] = "TambleLook/Editbox";
const char TLEditbox::ImagesetName[] = "TambleLook";
const char TLEditbox::TopLeftFrameImageName[] = "EditFrameTopLeft";
const char TLEditbox::TopRightFrameImageName[] = "EditFrameTopRight";
const char TLEditbox::BottomLeftFrameImageName[] = "EditFrameBottomLeft";
const char TLEditbox::BottomRightFrameImageName[] = "EditFrameBottomRight";
const char TLEditbox::LeftFrameImageName[] = "EditFrameLeft";
const char TLEditbox::RightFrameImageName[] = "EditFrameRight";
const char TLEditbox::TopFrameImageName[] = "EditFrameTop";
const char TLEditbox::BottomFrameImageName[] = "EditFrameBottom";
const char TLEditbox::BackgroundImageName[] = "Background";
const char TLEditbox::CaratImageName[] = "EditBoxCarat";
const char TLEditbox::SelectionBrushImageName[] = "Background";
const char TLEditbox::MouseCursorImageName[] = "MouseTextBar";
const Colour TLEditbox::ReadWriteBackgroundColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLEditbox::ReadOnlyBackgroundColour = TLColours::FromARGB(0x00DFDFDF);
const Colour TLEditbox::NormalTextColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLEditbox::SelectedTextColour = TLColours::FromARGB(0x00B7D162);
const Colour TLEditbox::NormalSelectionColour = TLColours::FromARGB(0x00607FFF);
const Colour TLEditbox::InactiveSelectionColour = TLColours::FromARGB(0x00808080);
const float TLEditbox::TextPaddingRatio = 1.0f;
const unsigned TLEditbox::ContainerLayer = 1;
const unsigned TLEditbox::SelectionLayer = 2;
const unsigned TLEditbox::TextLayer = 3;
const unsigned TLEditbox::CaratLayer = 4;

TLEditbox::TLEditbox(const String& type, const String& name)
    : EditboxEx(type, name), d_background(nullptr), d_carat(nullptr), d_selectionBrush(nullptr), d_leftWidth(0),
      d_topHeight(0), d_rightWidth(0), d_bottomHeight(0), d_lastTextOffset(0) {
    setWindowRenderer(TLEditboxRenderer::Name);
    const char* const frameNames[8] = {TopLeftFrameImageName,     TopRightFrameImageName, BottomLeftFrameImageName,
                                       BottomRightFrameImageName, LeftFrameImageName,     TopFrameImageName,
                                       RightFrameImageName,       BottomFrameImageName};
    d_frame = TLFrameOfImages(ImagesetName, frameNames);
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    d_carat = ImageOf(ImagesetName, CaratImageName);
    d_selectionBrush = ImageOf(ImagesetName, SelectionBrushImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    storeFrameSizes();
    setNormalTextColour(NormalTextColour);
    setSelectedTextColour(SelectedTextColour);
    setNormalSelectBrushColour(NormalSelectionColour);
    setInactiveSelectBrushColour(InactiveSelectionColour);
}

TLEditbox::~TLEditbox() = default;

void TLEditbox::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

float TLEditbox::getTextPaddingPixels() const { return static_cast<float>(static_cast<int>(d_leftWidth + 0.5f)); }

void TLEditbox::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    d_frame.setSize(getPixelSize());
    ++e.handled;
}

void TLEditbox::onAlphaChanged(WindowEventArgs& e) {
    Window::onAlphaChanged(e);
    d_frame.setAlpha(getEffectiveAlpha());
}

String TLEditbox::displayedText() const {
    if (isTextMasked()) return String(getText().length(), getMaskCodePoint());
    return getText();
}

size_t TLEditbox::getTextIndexFromPosition(const Vector2f& point) const {
    const Font* font = getFont();
    if (!font) return 0;
    float x = CoordConverter::screenToWindowX(*this, point.d_x);
    // The text's origin as drawSelf places it.
    if (isFrameEnabled()) x -= d_leftWidth;
    x -= d_lastTextOffset;
    return font->getCharAtPixel(displayedText(), x);
}

void TLEditbox::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const bool focused = hasInputFocus();
    Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const float alpha = getEffectiveAlpha();
    const ColourRect background =
        TLColours::Uniform(isReadOnly() ? ReadOnlyBackgroundColour : ReadWriteBackgroundColour, alpha);

    if (isFrameEnabled()) {
        d_frame.draw(buffer, area.getPosition(), nullptr);
        area = Rectf(area.left() + d_leftWidth, area.top() + d_topHeight, area.right() - d_rightWidth,
                     area.bottom() - d_bottomHeight);
        TLDrawStretched(buffer, d_background, area, nullptr, background);
    }

    const Font* font = getFont();
    if (!font) return;
    const String text = displayedText();
    const size_t caret = std::min(getCaretIndex(), text.length());
    const float caratExtent = font->getTextExtent(text.substr(0, caret));
    const float caratWidth = TLImageWidth(d_carat);

    // Without input focus the text keeps its last scroll.
    float offset = d_lastTextOffset;
    if (focused) {
        if (offset + caratExtent < 0.0f)
            offset = -caratExtent;
        else if (offset + caratExtent >= area.getWidth() - caratWidth)
            offset = area.getWidth() - caratExtent - caratWidth;
    }
    const Rectf clip = ToLocal(*this, getOuterRectClipper()).getIntersection(area);

    const float textTop = area.top() + TLText::CentredLineOffset(area.getHeight(), *font);
    const size_t selectionStart = std::min(getSelectionStartIndex(), text.length());
    const size_t selectionLength = std::min(getSelectionLength(), text.length() - selectionStart);
    const size_t selectionEnd = selectionStart + selectionLength;

    // Layers from below: selection brush, text, carat.
    if (selectionLength != 0) {
        const float x1 = font->getTextExtent(text.substr(0, selectionStart));
        const float x2 = font->getTextExtent(text.substr(0, selectionEnd));
        const Colour& brush = focused && !isReadOnly() ? getNormalSelectBrushColour() : getInactiveSelectBrushColour();
        TLDrawStretched(
            buffer, d_selectionBrush,
            Rectf(area.left() + offset + x1, textTop, area.left() + offset + x2, textTop + font->getLineSpacing()),
            &clip, TLColours::Uniform(brush, alpha));
    }

    float x = area.left() + offset;
    const struct {
        size_t from, length;
        const Colour& colour;
    } runs[] = {{0, selectionStart, getNormalTextColour()},
                {selectionStart, selectionLength, getSelectedTextColour()},
                {selectionEnd, text.length() - selectionEnd, getNormalTextColour()}};
    for (const auto& run : runs) {
        if (run.length == 0) continue;
        const String part = text.substr(run.from, run.length);
        font->drawText(buffer, part, Vector2f(x, textTop), &clip, TLColours::Uniform(run.colour, alpha));
        x += font->getTextExtent(part);
    }

    if (!isReadOnly() && focused)
        TLDrawStretched(
            buffer, d_carat,
            Rectf(Vector2f(area.left() + offset + caratExtent, area.top()), Sizef(caratWidth, area.getHeight())), &clip,
            background);

    d_lastTextOffset = offset;
}

} // namespace CEGUI
