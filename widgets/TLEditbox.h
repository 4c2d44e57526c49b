#pragma once
#include "EditboxEx.h"
#include "TLEditboxRenderer.h"
#include "TLFrame.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The single-line edit box look: frame and background, the text in three runs
// around the selection, the selection brush and the carat, the text kept
// scrolled so that the carat stays in view.
class TLEditbox : public EditboxEx, public TLLook, public TLEditboxLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    static const char CaratImageName[];
    static const char SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const Colour ReadWriteBackgroundColour, ReadOnlyBackgroundColour;
    static const Colour NormalTextColour, SelectedTextColour, NormalSelectionColour, InactiveSelectionColour;
    static const float TextPaddingRatio;
    static const unsigned ContainerLayer, SelectionLayer, TextLayer, CaratLayer;

    TLEditbox(const String& type, const String& name);
    ~TLEditbox() override;

    // The character under a screen point, in the displayed text.
    size_t getTextIndexFromPosition(const Vector2f& point) const override;
    // The left frame width in whole pixels.
    float getTextPaddingPixels() const;
    // The text's horizontal scroll, kept from one draw to the next.
    float getLastTextOffset() const { return d_lastTextOffset; }

    void drawLook() override { drawSelf(0.0f); }

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    using Window::drawSelf;
    void drawSelf(float z);

private:
    // The text as drawn: the mask code point in place of each character of a masked box.
    String displayedText() const;

    TLFrame d_frame;
    const Image* d_background;
    const Image* d_carat;
    const Image* d_selectionBrush;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
    float d_lastTextOffset;
};

TL_DECLARE_FACTORY(TLEditbox);

} // namespace CEGUI
