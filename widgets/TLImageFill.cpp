#include "TLImageFill.h"
#include <cmath>

namespace CEGUI {

TLImageFill::TLImageFill()
    : d_image(nullptr), d_horzFormatting(HF_STRETCHED), d_vertFormatting(VF_STRETCHED),
      d_colours(Colour(1.0f, 1.0f, 1.0f, 1.0f)) {}

void TLImageFill::draw(GeometryBuffer& buffer, const Rectf& area, const Rectf* clip) const {
    draw(buffer, area, clip, d_colours);
}

void TLImageFill::draw(GeometryBuffer& buffer, const Rectf& area, const Rectf* clip, const ColourRect& colours) const {
    if (!d_image || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f) return;
    const Sizef natural = d_image->getRenderedSize();
    if (natural.d_width <= 0.0f || natural.d_height <= 0.0f) return;

    float x = area.left(), w = natural.d_width, xCount = 1;
    switch (d_horzFormatting) {
    case HF_STRETCHED: w = area.getWidth(); break;
    case HF_CENTRE_ALIGNED: x = area.left() + (area.getWidth() - w) * 0.5f; break;
    case HF_RIGHT_ALIGNED: x = area.right() - w; break;
    case HF_TILED: xCount = std::ceil(area.getWidth() / w); break;
    default: break;
    }
    float y = area.top(), h = natural.d_height, yCount = 1;
    switch (d_vertFormatting) {
    case VF_STRETCHED: h = area.getHeight(); break;
    case VF_CENTRE_ALIGNED: y = area.top() + (area.getHeight() - h) * 0.5f; break;
    case VF_BOTTOM_ALIGNED: y = area.bottom() - h; break;
    case VF_TILED: yCount = std::ceil(area.getHeight() / h); break;
    default: break;
    }

    // Tiles beyond the area are cut to it.
    Rectf tileClip = clip ? clip->getIntersection(area) : area;
    const bool tiled = xCount > 1 || yCount > 1;
    for (int row = 0; row < yCount; ++row)
        for (int column = 0; column < xCount; ++column)
            d_image->render(buffer, Rectf(Vector2f(x + column * w, y + row * h), Sizef(w, h)), tiled ? &tileClip : clip,
                            colours);
}

} // namespace CEGUI
