#pragma once
#include <CEGUI/widgets/MultiLineEditbox.h>
#include "TLFrame.h"
#include "TLMultiLineEditboxRenderer.h"
#include "TLSelectionColours.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The multi-line edit box look: frame and background, the text lines with
// their selection, the carat, and the two scrollbars. It keeps the text and
// selection colours that the old multi-line edit box had.
class TLMultiLineEditBox : public MultiLineEditbox,
                           public TLLook,
                           public TLMultiLineEditboxLook,
                           public TLSelectionColours<TLMultiLineEditBox> {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[],
        LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char BackgroundImageName[];
    static const char CaratImageName[];
    static const char SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const Colour ReadWriteBackgroundColour, ReadOnlyBackgroundColour;
    static const Colour NormalTextColour, SelectedTextColour, NormalSelectionColour, InactiveSelectionColour;
    static const char HorzScrollbarTypeName[];
    static const char VertScrollbarTypeName[];

    TLMultiLineEditBox(const String& type, const String& name);
    ~TLMultiLineEditBox() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    // In window pixels: inside the frame, ending at a visible bar.
    Rectf getTextRenderArea() const override;

    void drawLook() override;

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    virtual Scrollbar* createVertScrollbar(const String& name) const;
    virtual Scrollbar* createHorzScrollbar(const String& name) const;
    void cacheEditboxBaseImagery();
    void cacheTextLines(const Rectf& textArea);
    void cacheCaratImagery(const Rectf& textArea);

private:
    TLFrame d_frame;
    const Image* d_carat;
    const Image* d_background;
    float d_leftWidth;
    float d_rightWidth;
    float d_topHeight;
    float d_bottomHeight;
};

TL_DECLARE_FACTORY(TLMultiLineEditBox);

} // namespace CEGUI
