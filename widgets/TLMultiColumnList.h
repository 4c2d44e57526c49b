#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLListRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The multi-column list look: a header across the top, the static frame round
// a stretched background below it, 25-pixel scrollbars, and a last column that
// narrows while the vertical scrollbar shows.
class TLMultiColumnList : public MultiColumnList, public TLLook, public TLListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char BackgroundImageName[], SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const char VertScrollbarTypeName[], HorzScrollbarTypeName[], ListHeaderTypeName[];

    TLMultiColumnList(const String& type, const String& name);
    ~TLMultiColumnList() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    Rectf getListRenderArea() const override;
    void drawLook() override;

    const TLFrame& getFrame() const { return d_frame; }

protected:
    virtual ListHeader* createListHeader(const String& name) const;
    virtual Scrollbar* createVertScrollbar(const String& name) const;
    virtual Scrollbar* createHorzScrollbar(const String& name) const;
    // The last column gives the vertical scrollbar room while it shows.
    bool OnVertScrollVisibilityChange(const EventArgs& e);
    void storeFrameSizes();
    void cacheListboxBaseImagery();
    void onSized(ElementEventArgs& e) override;

private:
    TLFrame d_frame;
    Vector2f d_framePosition;
    TLImageFill d_background;
    Rectf d_backgroundArea;
    float d_leftWidth, d_rightWidth, d_topHeight, d_bottomHeight;
};

TL_DECLARE_FACTORY(TLMultiColumnList);

} // namespace CEGUI
