#include "TLStateFrames.h"
#include "TLImageFill.h"

namespace CEGUI {

TLButtonState TLButtonStateOf(const ButtonBase& button) {
    if (button.isPushed()) return TLButtonState::Pushed;
    if (button.isHovering()) return TLButtonState::Hover;
    if (button.isDisabled()) return TLButtonState::Disabled;
    return TLButtonState::Normal;
}

TLStateFrames::TLStateFrames()
    : d_leftWidth(0), d_topHeight(0), d_rightWidth(0), d_bottomHeight(0), d_background(nullptr) {}

void TLStateFrames::setImages(const char* imageset, const char* const names[3][8], const char* background) {
    TLFrame* frames[3] = {&d_normal, &d_hover, &d_pushed};
    for (int i = 0; i < 3; ++i) {
        const Image* image[8];
        for (int j = 0; j < 8; ++j) image[j] = TLLook::ImageOf(imageset, names[i][j]);
        frames[i]->setImages(image[0], image[1], image[2], image[3], image[4], image[5], image[6], image[7]);
    }
    d_leftWidth = d_normal.getLeftWidth();
    d_topHeight = d_normal.getTopHeight();
    d_rightWidth = d_normal.getRightWidth();
    d_bottomHeight = d_normal.getBottomHeight();
    d_background = TLLook::ImageOf(imageset, background);
}

void TLStateFrames::setSize(const Sizef& size) {
    d_normal.setSize(size);
    d_hover.setSize(size);
    d_pushed.setSize(size);
}

void TLStateFrames::setAlpha(float alpha) {
    d_normal.setAlpha(alpha);
    d_hover.setAlpha(alpha);
    d_pushed.setAlpha(alpha);
}

const TLFrame& TLStateFrames::getFrame(TLButtonState state) const {
    switch (state) {
    case TLButtonState::Hover: return d_hover;
    case TLButtonState::Pushed: return d_pushed;
    case TLButtonState::Normal:
    case TLButtonState::Disabled: break;
    }
    return d_normal;
}

void TLStateFrames::drawFill(GeometryBuffer& buffer, const Rectf& area, const ColourRect& colours) const {
    const Rectf inner(area.left() + d_leftWidth, area.top() + d_topHeight, area.right() - d_rightWidth,
                      area.bottom() - d_bottomHeight);
    TLDrawStretched(buffer, d_background, inner, nullptr, colours);
}

void TLStateFrames::drawFrame(GeometryBuffer& buffer, const TLFrame& frame, const Rectf& area) const {
    frame.draw(buffer, area.getPosition(), nullptr);
}

} // namespace CEGUI
