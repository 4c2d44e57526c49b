#pragma once
#include "MultiColumnListEx.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The look of the list with hidden rows: a plain frame of fixed 4-pixel sides
// round a stretched background, the module's header and scrollbars.
class TLMultiColumnListEx : public MultiColumnListEx, public TLLook, public TLListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char BackgroundImageName[], SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const char* const ListHeaderTypeName;
    static const char* const VertScrollbarTypeName;
    static const char* const HorzScrollbarTypeName;

    TLMultiColumnListEx(const String& type, const String& name);
    ~TLMultiColumnListEx() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    Rectf getListRenderArea() const override;
    void drawLook() override;

protected:
    void storeFrameSizes();
    void cacheListboxBaseImagery();
    void onSized(ElementEventArgs& e) override;

private:
    TLFrame d_frame;
    TLImageFill d_background;
    float d_leftWidth, d_rightWidth, d_topHeight, d_bottomHeight;
};

TL_DECLARE_FACTORY(TLMultiColumnListEx);

} // namespace CEGUI
