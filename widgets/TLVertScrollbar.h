#pragma once
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/Thumb.h>
#include "TLFrame.h"
#include "TLScrollbarRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The vertical scrollbar look: two arrow buttons, a thumb whose length
// shows the page, and the geometry CEGUI's scrollbar leaves to its look.
class TLVertScrollbar : public Scrollbar, public TLLook, public TLScrollbarLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    static const char UpButtonNormalImageName[], UpButtonHighlightImageName[];
    static const char DownButtonNormalImageName[], DownButtonHighlightImageName[];
    static const char MouseCursorImageName[];
    static const float MinThumbHeight;
    static const Colour BackgroundColour;
    static const char* const ThumbWidgetType;
    static const char* const IncreaseButtonWidgetType;
    static const char* const DecreaseButtonWidgetType;

    TLVertScrollbar(const String& type, const String& name);
    ~TLVertScrollbar() override;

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

TL_DECLARE_FACTORY(TLVertScrollbar);

} // namespace CEGUI
