#pragma once
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/Thumb.h>
#include "TLAxis.h"
#include "TLFrame.h"
#include "TLScrollbarRenderer.h"

namespace CEGUI {

// The scrollbar look along either axis: two arrow buttons, a thumb whose
// length shows the page, and the geometry CEGUI's scrollbar leaves to its
// look. The looks of both axes share these images and colours.
class TLScrollbar : public Scrollbar, public TLLook, public TLScrollbarLook {
public:
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    static const char MouseCursorImageName[];
    static const Colour BackgroundColour;
    static const char* const IncreaseButtonWidgetType;
    static const char* const DecreaseButtonWidgetType;

    ~TLScrollbar() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclient_sized_hint = false, bool client_sized_hint = false) override;

    void updateThumb() override;
    float getValueFromThumb() const override;
    float getAdjustDirectionFromPoint(const Vector2f& point) const override;

    void drawLook() override { drawSelf(0.0f); }

protected:
    // The arrow images of the decrease and increase buttons, as names in the imageset.
    struct ArrowImages {
        const char* decreaseNormal;
        const char* decreaseHighlight;
        const char* increaseNormal;
        const char* increaseHighlight;
    };
    TLScrollbar(const String& type, const String& name, TLAxis axis, const char* thumbWidgetType, float minThumbLength,
                const ArrowImages& arrows);

    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    using Window::drawSelf;
    void drawSelf(float z);
    virtual PushButton* createIncreaseButton(const String& name) const;
    virtual PushButton* createDecreaseButton(const String& name) const;
    virtual Thumb* createThumb(const String& name) const;

private:
    // Where the slide starts along the axis: past the decrease button and the frame.
    float slideStart() const;

    const TLAxis d_axis;
    const char* const d_thumbWidgetType;
    const float d_minThumbLength;
    const ArrowImages d_arrows;
    TLFrame d_frame;
    const Image* d_background;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
};

} // namespace CEGUI
