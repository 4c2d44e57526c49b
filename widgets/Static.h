#pragma once
#include <CEGUI/Window.h>
#include "TLClipRedraw.h"
#include "TLFrame.h"
#include "TLLook.h"

namespace CEGUI {

// The old static widget, gone from CEGUI 0.8: a window with an optional frame
// and an optional background image. Its inner rectangle lies inside the frame
// while the frame is on.
class Static : public TLClipRedraw<Window>, public TLLook {
public:
    Static(const String& type, const String& name);

    void setFrameEnabled(bool setting);
    bool isFrameEnabled() const { return d_frameEnabled; }
    // CEGUI's frame order: top-left, top-right, bottom-left, bottom-right, left, top, right, bottom.
    void setFrameImages(const Image* topLeft, const Image* topRight, const Image* bottomLeft, const Image* bottomRight,
                        const Image* left, const Image* top, const Image* right, const Image* bottom);
    void setFrameColours(const ColourRect& colours);
    const ColourRect& getFrameColours() const { return d_frameColours; }
    const TLFrame& getFrame() const { return d_frame; }

    void setBackgroundEnabled(bool setting);
    bool isBackgroundEnabled() const { return d_backgroundEnabled; }
    void setBackgroundImage(const Image* image);
    const Image* getBackgroundImage() const { return d_background; }
    void setBackgroundColours(const ColourRect& colours);
    const ColourRect& getBackgroundColours() const { return d_backgroundColours; }

    void drawLook() override { populateRenderCache(); }

protected:
    // Frame, then background inside it.
    virtual void populateRenderCache();
    // Draws the frame at the window's top-left corner.
    void drawFrame();

    Rectf getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const override;
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;

    // The window's inner rectangle in its own coordinates.
    Rectf getLocalInnerRect() const;

private:
    void innerRectChanged();

    bool d_frameEnabled;
    TLFrame d_frame;
    ColourRect d_frameColours;
    bool d_backgroundEnabled;
    const Image* d_background;
    ColourRect d_backgroundColours;
};

} // namespace CEGUI
