#include "TLFrame.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLLook.h"

namespace CEGUI {

TLFrame::TLFrame()
    : d_topLeft(nullptr), d_topRight(nullptr), d_bottomLeft(nullptr), d_bottomRight(nullptr), d_left(nullptr),
      d_top(nullptr), d_right(nullptr), d_bottom(nullptr), d_size(0.0f, 0.0f),
      d_colours(Colour(1.0f, 1.0f, 1.0f, 1.0f)) {}

void TLFrame::setImages(const Image* topLeft, const Image* topRight, const Image* bottomLeft, const Image* bottomRight,
                        const Image* left, const Image* top, const Image* right, const Image* bottom) {
    d_topLeft = topLeft;
    d_topRight = topRight;
    d_bottomLeft = bottomLeft;
    d_bottomRight = bottomRight;
    d_left = left;
    d_top = top;
    d_right = right;
    d_bottom = bottom;
}

float TLFrame::getLeftWidth() const { return TLImageWidth(d_left); }
float TLFrame::getRightWidth() const { return TLImageWidth(d_right); }
float TLFrame::getTopHeight() const { return TLImageHeight(d_top); }
float TLFrame::getBottomHeight() const { return TLImageHeight(d_bottom); }

void TLFrame::draw(GeometryBuffer& buffer, const Vector2f& position, const Rectf* clip) const {
    const float x = position.d_x, y = position.d_y;
    const float w = d_size.d_width, h = d_size.d_height;
    if (w <= 0.0f || h <= 0.0f) return;

    // Edges run between the corners; without a corner they reach the frame's corner.
    if (d_top) {
        const float from = x + TLImageWidth(d_topLeft), to = x + w - TLImageWidth(d_topRight);
        if (to > from) d_top->render(buffer, Rectf(from, y, to, y + TLImageHeight(d_top)), clip, d_colours);
    }
    if (d_bottom) {
        const float from = x + TLImageWidth(d_bottomLeft), to = x + w - TLImageWidth(d_bottomRight);
        if (to > from)
            d_bottom->render(buffer, Rectf(from, y + h - TLImageHeight(d_bottom), to, y + h), clip, d_colours);
    }
    if (d_left) {
        const float from = y + TLImageHeight(d_topLeft), to = y + h - TLImageHeight(d_bottomLeft);
        if (to > from) d_left->render(buffer, Rectf(x, from, x + TLImageWidth(d_left), to), clip, d_colours);
    }
    if (d_right) {
        const float from = y + TLImageHeight(d_topRight), to = y + h - TLImageHeight(d_bottomRight);
        if (to > from) d_right->render(buffer, Rectf(x + w - TLImageWidth(d_right), from, x + w, to), clip, d_colours);
    }
    if (d_topLeft) d_topLeft->render(buffer, Vector2f(x, y), clip, d_colours);
    if (d_topRight) d_topRight->render(buffer, Vector2f(x + w - TLImageWidth(d_topRight), y), clip, d_colours);
    if (d_bottomLeft) d_bottomLeft->render(buffer, Vector2f(x, y + h - TLImageHeight(d_bottomLeft)), clip, d_colours);
    if (d_bottomRight)
        d_bottomRight->render(buffer,
                              Vector2f(x + w - TLImageWidth(d_bottomRight), y + h - TLImageHeight(d_bottomRight)), clip,
                              d_colours);
}

TLFrame TLFrameOfImages(const String& imageset, const char* const names[8]) {
    const Image* image[8];
    for (int i = 0; i < 8; ++i) image[i] = names[i] ? TLLook::ImageOf(imageset, names[i]) : nullptr;
    TLFrame frame;
    frame.setImages(image[0], image[1], image[2], image[3], image[4], image[5], image[6], image[7]);
    return frame;
}

void TLDrawFramedBackground(GeometryBuffer& buffer, const TLImageFill& background, const Rectf& area, TLFrame& frame,
                            const Vector2f& position, float alpha) {
    background.draw(buffer, area, nullptr, TLColours::Uniform(Colour(1, 1, 1), alpha));
    frame.setAlpha(alpha);
    frame.draw(buffer, position, nullptr);
}

} // namespace CEGUI
