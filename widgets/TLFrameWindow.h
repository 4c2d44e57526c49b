#pragma once
#include "FrameWindowEx.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The frame window look: the window frame (its top edge only while the title
// bar is off) round a stretched client brush, the look's title bar and
// close, minimise and titleize buttons, and the minimise and restore
// animation that draws the frame on its way to and from the task bar.
class TLFrameWindow : public FrameWindowEx {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char ClientBrushImageName[];
    static const char CloseButtonNormalImageName[], CloseButtonHoverImageName[], CloseButtonPushedImageName[];
    static const char MinimizeButtonNormalImageName[], MinimizeButtonHoverImageName[], MinimizeButtonPushedImageName[];
    static const char TitleizeButtonNormalImageName[], TitleizeButtonHoverImageName[], TitleizeButtonPushedImageName[];
    static const char NormalCursorImageName[], NorthSouthCursorImageName[], EastWestCursorImageName[],
        NWestSEastCursorImageName[], NEastSWestCursorImageName[];
    static const float TitlebarXOffset, TitlebarYOffset, TitlebarTextPadding;
    static const char* const TitlebarType;
    static const char* const CloseButtonType;
    static const char* const ContentPaneType;
    static const Colour ActiveColour, InactiveColour;
    static const Colour ClientTopLeftColour, ClientTopRightColour, ClientBottomLeftColour, ClientBottomRightColour;

    TLFrameWindow(const String& type, const String& name);
    ~TLFrameWindow() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    Rectf getSizingRect() const override { return d_frameRect; }
    void drawLook() override;

    const TLFrame& getFrame() const { return d_frame; }
    const Rectf& getClientBrushArea() const { return d_clientArea; }

protected:
    Titlebar* createTitlebar(const String& name) const override;
    PushButton* createCloseButton(const String& name) const override;
    PushButton* createMinimizeButton() const override;
    PushButton* createTitleizeButton() const override;
    Window* createContentPane() const override;

    Rectf getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const override;
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    void onClippingChanged(WindowEventArgs& e) override;
    void onActivated(ActivationEventArgs& e) override;
    void onDeactivated(ActivationEventArgs& e) override;

private:
    // A frame button of the look under the name, with its three images.
    PushButton* createButton(const String& name, const char* normal, const char* hover, const char* pushed) const;
    bool componentDisabledHandler(const EventArgs& e);
    bool componentEnabledHandler(const EventArgs& e);
    // The frame's images, with or without its top edge.
    void setFrameImages(bool withTop);
    // The height above the frame: the title bar's, else the close button's, else none.
    float titleHeight() const;
    // The frame drawn part of the way between the window and its task-bar
    // rectangle: weight 0 is the window, 40 the task bar.
    void drawAnimationFrame(uint32_t towardsTaskbar);

    TLFrame d_frame;
    TLImageFill d_clientBrush;
    Rectf d_frameRect;
    Rectf d_clientArea;
    float d_leftSize, d_rightSize, d_topSize, d_bottomSize;
};

TL_DECLARE_FACTORY(TLFrameWindow);

} // namespace CEGUI
