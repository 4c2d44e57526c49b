#pragma once
#include <CEGUI/widgets/PopupMenu.h>
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLItemListRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The pop-up menu look: a frame and a background under one gradient that runs
// across the whole menu.
class TLPopupMenu : public PopupMenu, public TLLook, public TLItemListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char BackgroundImageName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];

    TLPopupMenu(const String& type, const String& name);
    ~TLPopupMenu() override;

    // The background colours the old menu base kept.
    void setBackgroundColours(const ColourRect& colours);
    const ColourRect& getBackgroundColours() const { return d_backgroundColours; }

    // Inside the frame.
    Rectf getItemRenderArea() const override;
    void drawLook() override { populateRenderCache(); }

protected:
    void storeFrameSizes();
    void sizeToContent_impl() override;
    virtual void populateRenderCache();

private:
    ColourRect d_backgroundColours;
    TLFrame d_frame;
    TLImageFill d_background;
    float d_leftWidth;
    float d_rightWidth;
    float d_topHeight;
    float d_bottomHeight;
};

TL_DECLARE_FACTORY(TLPopupMenu);

} // namespace CEGUI
