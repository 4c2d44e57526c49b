#pragma once
#include <CEGUI/widgets/TabControl.h>
#include "TLTabControlRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The tab control look: its tab buttons and content pane by the module's
// types, and a filler along the strip right of the last tab.
class TLTabControl : public TabControl, public TLLook, public TLTabControlLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char FillerImageName[];
    static const char TabContentPaneType[];
    static const char TabButtonType[];

    TLTabControl(const String& type, const String& name);
    ~TLTabControl() override;

    void initialiseComponents() override;
    TabButton* createTabButton(const String& name) const override;

    // Where the filler goes, in the tab control's pixels.
    Rectf getFillerArea() const { return Rectf(Vector2f(d_fillerPosition.d_x, d_fillerPosition.d_y), d_fillerSize); }

    void drawLook() override { drawSelf(0.0f); }

protected:
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    virtual Window* createTabContentPane(const String& name) const;
    // CEGUI's tab control draws nothing; this one draws its filler.
    void drawSelf(const RenderingContext& ctx) override { Window::drawSelf(ctx); }
    void drawSelf(float z);

private:
    // The tab height, which CEGUI leaves unset until the first tab.
    UDim tabHeight() const;

    const Image* d_filler;
    Vector3f d_fillerPosition;
    Sizef d_fillerSize;
};

TL_DECLARE_FACTORY(TLTabControl);

} // namespace CEGUI
