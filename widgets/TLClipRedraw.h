#pragma once
#include <CEGUI/RenderingContext.h>
#include <CEGUI/Window.h>

namespace CEGUI {

// The looks draw with their clip rectangle and draw nothing while it is empty,
// as the old looks did, whose windows were drawn again whenever they or a
// parent moved. CEGUI 0.8 keeps a window's drawing and only shifts it, so a
// list row scrolled into view would stay as it was drawn out of view (empty)
// or at the pane's edge (cut): a look window whose clip rectangle has changed
// against the window since it was drawn is drawn again when the interface is.
template <class Base>
class TLClipRedraw : public Base {
public:
    using Base::Base;

protected:
    void drawSelf(const RenderingContext& ctx) override {
        if (!Base::d_needsRedraw && LocalClip() != d_drawnClip) Base::d_needsRedraw = true;
        Base::drawSelf(ctx);
    }
    void onRenderingStarted(WindowEventArgs& e) override {
        d_drawnClip = LocalClip();
        Base::onRenderingStarted(e);
    }

private:
    // The clip rectangle in the window's own coordinates; none while the
    // window is clipped away, wherever it is.
    Rectf LocalClip() const {
        const Rectf clip = Base::getOuterRectClipper();
        if (clip.getWidth() <= 0.0f || clip.getHeight() <= 0.0f) return Rectf();
        const Vector2f origin = Base::getUnclippedOuterRect().get().getPosition();
        return Rectf(clip.getPosition() - origin, clip.getSize());
    }

    Rectf d_drawnClip;
};

} // namespace CEGUI
