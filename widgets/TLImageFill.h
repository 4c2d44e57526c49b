#pragma once
#include <CEGUI/ColourRect.h>
#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Image.h>
#include <CEGUI/Rect.h>
#include <CEGUI/falagard/Enums.h>

namespace CEGUI {

// One image placed in an area: stretched, tiled, centred or aligned on each
// axis. Stands where the old renderable image stood.
class TLImageFill {
public:
    TLImageFill();

    void setImage(const Image* image) { d_image = image; }
    const Image* getImage() const { return d_image; }
    void setHorzFormatting(HorizontalFormatting formatting) { d_horzFormatting = formatting; }
    void setVertFormatting(VerticalFormatting formatting) { d_vertFormatting = formatting; }
    HorizontalFormatting getHorzFormatting() const { return d_horzFormatting; }
    VerticalFormatting getVertFormatting() const { return d_vertFormatting; }
    void setColours(const ColourRect& colours) { d_colours = colours; }
    const ColourRect& getColours() const { return d_colours; }

    // Draws into area (window coordinates) with the image's own colours.
    void draw(GeometryBuffer& buffer, const Rectf& area, const Rectf* clip) const;
    void draw(GeometryBuffer& buffer, const Rectf& area, const Rectf* clip, const ColourRect& colours) const;

private:
    const Image* d_image;
    HorizontalFormatting d_horzFormatting;
    VerticalFormatting d_vertFormatting;
    ColourRect d_colours;
};

// An image stretched over a rectangle.
inline void TLDrawStretched(GeometryBuffer& buffer, const Image* image, const Rectf& area, const Rectf* clip,
                            const ColourRect& colours) {
    if (image && area.getWidth() > 0.0f && area.getHeight() > 0.0f) image->render(buffer, area, clip, colours);
}

// An image stretched over a rectangle, mirrored left to right and or top to
// bottom; clipped like CEGUI clips its images.
void TLDrawMirrored(GeometryBuffer& buffer, const Image& image, const Rectf& area, bool mirrorX, bool mirrorY,
                    const Rectf* clip, const ColourRect& colours);

} // namespace CEGUI
