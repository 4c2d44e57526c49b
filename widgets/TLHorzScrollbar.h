#pragma once
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/Thumb.h>
#include "TLFrame.h"
#include "TLScrollbarRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The horizontal scrollbar look: two arrow buttons, a thumb whose length
// shows the page, and the geometry CEGUI's scrollbar leaves to its look.
class TLHorzScrollbar : public Scrollbar, public TLLook, public TLScrollbarLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    static const char LeftButtonNormalImageName[], LeftButtonHighlightImageName[];
    static const char RightButtonNormalImageName[], RightButtonHighlightImageName[];
    static const char MouseCursorImageName[];
    static const float MinThumbWidth;
    static const Colour BackgroundColour;
    static const char* const ThumbWidgetType;
    static const char* const IncreaseButtonWidgetType;
    static const char* const DecreaseButtonWidgetType;

    TLHorzScrollbar(const String& type, const String& name);
    ~TLHorzScrollbar() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclient_sized_hint = false, bool client_sized_hint = false) override;

    void updateThumb() override;
    float getValueFromThumb() const override;
    float getAdjustDirectionFromPoint(const Vector2f& point) const override;

    void drawLook() override { drawSelf(0.0f); }

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    using Window::drawSelf;
    void drawSelf(float z);
    virtual PushButton* createIncreaseButton(const String& name) const;
    virtual PushButton* createDecreaseButton(const String& name) const;
    virtual Thumb* createThumb(const String& name) const;

private:
    TLFrame d_frame;
    const Image* d_background;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
};

TL_DECLARE_FACTORY(TLHorzScrollbar);

} // namespace CEGUI
