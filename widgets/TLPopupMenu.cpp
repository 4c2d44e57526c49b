/*
 * Draws a pop-up menu's frame and background and keeps its entries inside the frame. The
 * constructor picks the images and measures the four sides once; the item area, the size fitted to
 * the content and the drawing all build on those stored sizes. Drawing goes from drawLook to
 * populateRenderCache, which lays the gradient over the frame first and then over the inner part.
 */
#include "TLPopupMenu.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLPopupMenu::WidgetTypeName[] = "TambleLook/PopupMenu";
const char TLPopupMenu::ImagesetName[] = "TambleLook";
const char TLPopupMenu::BackgroundImageName[] = "Background";
const char TLPopupMenu::TopLeftFrameImageName[] = "PopupMenuFrameTopLeft";
const char TLPopupMenu::TopRightFrameImageName[] = "PopupMenuFrameTopRight";
const char TLPopupMenu::BottomLeftFrameImageName[] = "PopupMenuFrameBottomLeft";
const char TLPopupMenu::BottomRightFrameImageName[] = "PopupMenuFrameBottomRight";
const char TLPopupMenu::LeftFrameImageName[] = "PopupMenuFrameLeft";
const char TLPopupMenu::RightFrameImageName[] = "PopupMenuFrameRight";
const char TLPopupMenu::TopFrameImageName[] = "PopupMenuFrameTop";
const char TLPopupMenu::BottomFrameImageName[] = "PopupMenuFrameBottom";

TLPopupMenu::TLPopupMenu(const String& type, const String& name)
    : PopupMenu(type, name),
      d_backgroundColours(Colour(0xFFF4F3F5), Colour(0xFFF2F2FF), Colour(0xFFF4F3F5), Colour(0xFFF4F3F5)),
      d_leftWidth(0), d_rightWidth(0), d_topHeight(0), d_bottomHeight(0) {
    setWindowRenderer(TLItemListRenderer::Name);
    // The order counts, since the names are handed on by position: the four corners, then left,
    // top, right and bottom.
    const char* const frameNames[8] = {TopLeftFrameImageName,     TopRightFrameImageName, BottomLeftFrameImageName,
                                       BottomRightFrameImageName, LeftFrameImageName,     TopFrameImageName,
                                       RightFrameImageName,       BottomFrameImageName};
    d_frame = TLFrameOfImages(ImagesetName, frameNames);
    d_background.setImage(ImageOf(ImagesetName, BackgroundImageName));
    d_background.setHorzFormatting(HF_STRETCHED);
    d_background.setVertFormatting(VF_STRETCHED);
    storeFrameSizes();
}

TLPopupMenu::~TLPopupMenu() = default;

void TLPopupMenu::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

void TLPopupMenu::setBackgroundColours(const ColourRect& colours) {
    d_backgroundColours = colours;
    // The colours are read only while drawing, so without this the menu would keep showing the old
    // ones.
    invalidate();
}

// The reverse of sizeToContent_impl: what that adds for the frame is taken off here, so the two
// must use the same four sizes.
Rectf TLPopupMenu::getItemRenderArea() const {
    const Sizef size = getPixelSize();
    return Rectf(Vector2f(d_leftWidth, d_topHeight),
                 Sizef(size.d_width - d_leftWidth - d_rightWidth, size.d_height - d_topHeight - d_bottomHeight));
}

void TLPopupMenu::sizeToContent_impl() {
    const Sizef content = getContentSize();
    // With sides 4 wide and 3 high, content of 100 by 60 gives a menu of 108 by 66, and
    // getItemRenderArea then returns 100 by 60 again.
    TLMetrics::SetAbsoluteSize(
        *this, Sizef(content.d_width + d_leftWidth + d_rightWidth, content.d_height + d_topHeight + d_bottomHeight));
}

void TLPopupMenu::populateRenderCache() {
    const Sizef size = getPixelSize();
    // The gradient fractions below divide by both sizes, so an empty menu has to leave here.
    if (size.d_width <= 0.0f || size.d_height <= 0.0f) return;
    // The gradient runs across the whole menu, frame included, at its own alpha.
    d_frame.setSize(size);
    d_frame.setColours(d_backgroundColours);
    d_frame.draw(getGeometryBuffer(), Vector2f(0.0f, 0.0f), nullptr);
    const Sizef inner(size.d_width - d_leftWidth - d_rightWidth, size.d_height - d_topHeight - d_bottomHeight);
    // Cuts out the part of the gradient that lies under the inner area, so that the colours meet
    // those of the frame. The fractions go left, right, top, bottom: at a width of 200 with sides
    // of 4 they run from 0.02 to 0.98 across.
    const ColourRect colours = d_backgroundColours.getSubRectangle(
        d_leftWidth / size.d_width, (d_leftWidth + inner.d_width) / size.d_width, d_topHeight / size.d_height,
        (d_topHeight + inner.d_height) / size.d_height);
    d_background.draw(getGeometryBuffer(), Rectf(Vector2f(d_leftWidth, d_topHeight), inner), nullptr, colours);
}

} // namespace CEGUI
