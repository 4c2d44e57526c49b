#pragma once
#include <CEGUI/widgets/MultiLineEditbox.h>
#include "TLFrame.h"
#include "TLMultiLineEditboxRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The multi-line edit box look: frame and background, the text lines with
// their selection, the carat, and the two scrollbars. It keeps the text and
// selection colours that the old multi-line edit box had.
class TLMultiLineEditBox : public MultiLineEditbox, public TLLook, public TLMultiLineEditboxLook {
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

    void setNormalTextColour(const Colour& colour);
    void setSelectedTextColour(const Colour& colour);
    void setNormalSelectBrushColour(const Colour& colour);
    void setInactiveSelectBrushColour(const Colour& colour);
    const Colour& getNormalTextColour() const { return d_normalTextColour; }
    const Colour& getSelectedTextColour() const { return d_selectTextColour; }
    const Colour& getNormalSelectBrushColour() const { return d_selectBrushColour; }
    const Colour& getInactiveSelectBrushColour() const { return d_inactiveSelectBrushColour; }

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
    Colour d_normalTextColour;
    Colour d_selectTextColour;
    Colour d_selectBrushColour;
    Colour d_inactiveSelectBrushColour;
};

TL_DECLARE_FACTORY(TLMultiLineEditBox);

} // namespace CEGUI
