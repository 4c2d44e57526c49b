#pragma once
#include <CEGUI/ColourRect.h>
#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Image.h>
#include <CEGUI/Rect.h>
#include <CEGUI/Size.h>
#include <CEGUI/String.h>
#include <CEGUI/Vector.h>

namespace CEGUI {

// A nine-piece frame without its middle: four corners at their own size and
// four edges stretched between them. Stands where the old renderable frame
// stood; drawn into a window's geometry buffer in window coordinates.
class TLFrame {
public:
    TLFrame();

    // CEGUI's frame order: top-left, top-right, bottom-left, bottom-right, left, top, right, bottom.
    void setImages(const Image* topLeft, const Image* topRight, const Image* bottomLeft, const Image* bottomRight,
                   const Image* left, const Image* top, const Image* right, const Image* bottom);

    void setSize(const Sizef& size) { d_size = size; }
    const Sizef& getSize() const { return d_size; }
    void setColours(const ColourRect& colours) { d_colours = colours; }
    const ColourRect& getColours() const { return d_colours; }
    // Keeps the colours, changes their alpha.
    void setAlpha(float alpha) { d_colours.setAlpha(alpha); }

    const Image* getTopLeftImage() const { return d_topLeft; }
    const Image* getTopRightImage() const { return d_topRight; }
    const Image* getBottomLeftImage() const { return d_bottomLeft; }
    const Image* getBottomRightImage() const { return d_bottomRight; }
    const Image* getLeftImage() const { return d_left; }
    const Image* getTopImage() const { return d_top; }
    const Image* getRightImage() const { return d_right; }
    const Image* getBottomImage() const { return d_bottom; }

    // Widths and heights of the edge images; 0 for a missing image.
    float getLeftWidth() const;
    float getRightWidth() const;
    float getTopHeight() const;
    float getBottomHeight() const;

    void draw(GeometryBuffer& buffer, const Vector2f& position, const Rectf* clip) const;

private:
    const Image* d_topLeft;
    const Image* d_topRight;
    const Image* d_bottomLeft;
    const Image* d_bottomRight;
    const Image* d_left;
    const Image* d_top;
    const Image* d_right;
    const Image* d_bottom;
    Sizef d_size;
    ColourRect d_colours;
};

// A frame of the named images of an imageset, in CEGUI's frame order (see
// setImages); a null name leaves that image out.
TLFrame TLFrameOfImages(const String& imageset, const char* const names[8]);

// The frame of a look that publishes ImagesetName and TopLeftImageName,
// TopRightImageName, BottomLeftImageName, BottomRightImageName,
// LeftEdgeImageName, TopEdgeImageName, RightEdgeImageName and BottomEdgeImageName.
template <class Look>
TLFrame TLFrameOfLook() {
    const char* const names[8] = {Look::TopLeftImageName,     Look::TopRightImageName,  Look::BottomLeftImageName,
                                  Look::BottomRightImageName, Look::LeftEdgeImageName,  Look::TopEdgeImageName,
                                  Look::RightEdgeImageName,   Look::BottomEdgeImageName};
    return TLFrameOfImages(Look::ImagesetName, names);
}

class TLImageFill;
// A background over an area in white, then a frame at a position, both at an
// alpha, which the frame keeps: the ground the list looks draw their items on.
void TLDrawFramedBackground(GeometryBuffer& buffer, const TLImageFill& background, const Rectf& area, TLFrame& frame,
                            const Vector2f& position, float alpha);

// Width and height of an image, 0 for none.
inline float TLImageWidth(const Image* image) { return image ? image->getRenderedSize().d_width : 0.0f; }
inline float TLImageHeight(const Image* image) { return image ? image->getRenderedSize().d_height : 0.0f; }

} // namespace CEGUI
