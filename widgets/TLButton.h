/*
 * Declares a push button whose state overrides differ only in what they hand to one private
 * drawing routine. The frames sit in a single member that the size and alpha handlers update
 * between draws, while the fill, image and label take the window's current values as they are
 * drawn.
 */
#pragma once
#include "ClassicPushButton.h"
#include "TLStateFrames.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The push-button look; also the arrow button that the composite looks create.
class TLButton : public ClassicPushButton {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char BackgroundImageName[];
    static const char MouseCursorImageName[];
    // Covers normal, hover and pushed. Each name declared here needs its definition beside the
    // colours in the source.
    TL_STATE_FRAME_IMAGE_NAMES;

    static const Colour NormalPrimaryColour, NormalSecondaryColour;
    static const Colour HoverPrimaryColour, HoverSecondaryColour;
    static const Colour PushedPrimaryColour, PushedSecondaryColour;
    static const Colour DisabledPrimaryColour, DisabledSecondaryColour;
    static const Colour EnabledTextLabelColour, DisabledTextLabelColour;

    TLButton(const String& type, const String& name);
    ~TLButton() override;

    const TLFrame& getNormalFrame() const { return d_frames.getNormalFrame(); }
    const TLFrame& getHoverFrame() const { return d_frames.getHoverFrame(); }
    const TLFrame& getPushedFrame() const { return d_frames.getPushedFrame(); }

    // The arrow-button recipe: a "TambleLook/Button" under the given name with
    // standard imagery, auto-sized custom imagery and a centred arrow image.
    static PushButton* CreateArrowButton(const String& name, const Image* normalArrow, const Image* highlightArrow,
                                         bool alwaysOnTop);

protected:
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    // The four state overrides ignore z, so the layering within a button comes from the drawing
    // order alone.
    void drawNormal(float z) override;
    void drawHover(float z) override;
    void drawPushed(float z) override;
    void drawDisabled(float z) override;

private:
    void drawState(const TLFrame& frame, const Colour& primary, const Colour& secondary, const TLImageFill* customImage,
                   const Colour& textColour);

    // Has to be sized before it is first drawn, which onSized does.
    TLStateFrames d_frames;
};

TL_DECLARE_FACTORY(TLButton);

} // namespace CEGUI
