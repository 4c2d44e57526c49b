/*
 * Places images in rectangles in two ways. A fill works out a start, a tile size and a tile count
 * for each axis on its own, then renders the resulting grid, so an image can be stretched across
 * and tiled down. Mirrored drawing instead builds its own textured quad, because the flip is made
 * in the texture co-ordinates.
 */
#include "TLImageFill.h"
#include <CEGUI/BasicImage.h>
#include <CEGUI/CoordConverter.h>
#include <CEGUI/Texture.h>
#include <CEGUI/Vertex.h>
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
    // An image without a size would make the tile counts below divide by zero.
    if (natural.d_width <= 0.0f || natural.d_height <= 0.0f) return;

    float x = area.left(), w = natural.d_width, xCount = 1;
    switch (d_horzFormatting) {
    case HF_STRETCHED: w = area.getWidth(); break;
    // An image larger than the area gets a negative offset and overhangs both sides equally: 40
    // wide in 30 starts 5 to the left.
    case HF_CENTRE_ALIGNED: x = area.left() + (area.getWidth() - w) * 0.5f; break;
    case HF_RIGHT_ALIGNED: x = area.right() - w; break;
    // Rounded up so that the last tile covers the remainder: 100 across with tiles of 30 gives 4,
    // the last cut to 10.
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

namespace {
// CEGUI's basic image keeps its texture and area to itself.
struct BasicImageAccess : BasicImage {
    using BasicImage::d_area;
    using BasicImage::d_texture;
};
} // namespace

void TLDrawMirrored(GeometryBuffer& buffer, const Image& image, const Rectf& area, bool mirrorX, bool mirrorY,
                    const Rectf* clip, const ColourRect& colours) {
    const auto* basic = dynamic_cast<const BasicImage*>(&image);
    // Other image types do not give access to a texture and source area, so they are rendered
    // unmirrored.
    if (!basic || (!mirrorX && !mirrorY)) {
        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f) image.render(buffer, area, clip, colours);
        return;
    }
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f) return;
    // A using declaration still names the base's member, so the pointer has type BasicImage::* and
    // applies to a plain BasicImage without a cast.
    const Rectf& source = basic->*(&BasicImageAccess::d_area);
    Texture* texture = basic->*(&BasicImageAccess::d_texture);
    Rectf drawn = clip ? area.getIntersection(*clip) : area;
    if (drawn.getWidth() == 0.0f || drawn.getHeight() == 0.0f) return;
    // Source pixels per screen pixel, taken from the whole area rather than the clipped part, so
    // clipping cuts the image and does not squeeze it.
    const float perPixelX = source.getWidth() / area.getWidth(), perPixelY = source.getHeight() / area.getHeight();
    // Texture co-ordinates of a screen point, measured from the mirrored side.
    const auto u = [&](float x) {
        // With the area from 100 to 150 and the source from 0 to 25, mirrored x 100 gives 25 and x
        // 150 gives 0.
        return mirrorX ? source.right() - (x - area.left()) * perPixelX : source.left() + (x - area.left()) * perPixelX;
    };
    const auto v = [&](float y) {
        return mirrorY ? source.bottom() - (y - area.top()) * perPixelY : source.top() + (y - area.top()) * perPixelY;
    };
    const Vector2f& scale = texture->getTexelScaling();
    // On a mirrored axis the first co-ordinate is the larger one; that reversal is the flip and
    // must not be normalised.
    const Rectf tex(u(drawn.left()) * scale.d_x, v(drawn.top()) * scale.d_y, u(drawn.right()) * scale.d_x,
                    v(drawn.bottom()) * scale.d_y);
    // Aligned after the texture co-ordinates are taken, which therefore belong to the unrounded
    // edges.
    drawn = Rectf(CoordConverter::alignToPixels(drawn.left()), CoordConverter::alignToPixels(drawn.top()),
                  CoordConverter::alignToPixels(drawn.right()), CoordConverter::alignToPixels(drawn.bottom()));
    const auto vertex = [](float x, float y, float tu, float tv, const Colour& colour) {
        Vertex result;
        result.position = Vector3f(x, y, 0.0f);
        result.tex_coords = Vector2f(tu, tv);
        result.colour_val = colour;
        return result;
    };
    // Two triangles sharing the diagonal from top left to bottom right. Colours belong to the
    // screen corners and are not mirrored with the image.
    const Vertex quad[6] = {
        vertex(drawn.left(), drawn.top(), tex.left(), tex.top(), colours.d_top_left),
        vertex(drawn.left(), drawn.bottom(), tex.left(), tex.bottom(), colours.d_bottom_left),
        vertex(drawn.right(), drawn.bottom(), tex.right(), tex.bottom(), colours.d_bottom_right),
        vertex(drawn.right(), drawn.top(), tex.right(), tex.top(), colours.d_top_right),
        vertex(drawn.left(), drawn.top(), tex.left(), tex.top(), colours.d_top_left),
        vertex(drawn.right(), drawn.bottom(), tex.right(), tex.bottom(), colours.d_bottom_right),
    };
    // The texture has to be set first, as the buffer ties appended vertices to the one active at
    // that time.
    buffer.setActiveTexture(texture);
    buffer.appendGeometry(quad, 6);
}

} // namespace CEGUI
