#pragma once
#include <CEGUI/widgets/ComboDropList.h>
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLListRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The list that opens under a combo box: a framed list with a stretched
// background and the module's scrollbars, free to show outside the combo box.
class TLComboDropList : public ComboDropList, public TLLook, public TLListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char BackgroundImageName[], SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const char HorzScrollbarTypeName[], VertScrollbarTypeName[];

    TLComboDropList(const String& type, const String& name);
    ~TLComboDropList() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    // Inside the frame, ending at a visible bar.
    Rectf getListRenderArea() const override;
    void drawLook() override;

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    virtual Scrollbar* createVertScrollbar(const String& name) const;
    virtual Scrollbar* createHorzScrollbar(const String& name) const;
    // The background, then the frame.
    void cacheListboxBaseImagery();

private:
    TLFrame d_frame;
    TLImageFill d_background;
    float d_leftWidth;
    float d_rightWidth;
    float d_topHeight;
    float d_bottomHeight;
};

TL_DECLARE_FACTORY(TLComboDropList);

} // namespace CEGUI
