/*
 * Draws the coloured highlight behind a menu item that is open, pushed or hovered over. The
 * constructor loads the frame and background and measures the edges. Each draw then picks one
 * colour from the item's state, fits the frame to the item's current size and fills the space
 * inside it. The item supplies the geometry buffer and alpha, and its owner must call draw before
 * the text is drawn for the text to lie on top.
 */
#include "TLMenuItemHighlight.h"
#include "ClassicMenuItem.h"
#include "TLColours.h"
#include "TLLook.h"

namespace CEGUI {

const char TLMenuItemImages::ImagesetName[] = "TambleLook";
const char TLMenuItemImages::TopLeftFrameImageName[] = "MenuTopLeft";
const char TLMenuItemImages::TopRightFrameImageName[] = "MenuTopRight";
const char TLMenuItemImages::BottomLeftFrameImageName[] = "MenuBottomLeft";
const char TLMenuItemImages::BottomRightFrameImageName[] = "MenuBottomRight";
const char TLMenuItemImages::LeftFrameImageName[] = "MenuLeft";
const char TLMenuItemImages::RightFrameImageName[] = "MenuRight";
const char TLMenuItemImages::TopFrameImageName[] = "MenuTop";
const char TLMenuItemImages::BottomFrameImageName[] = "MenuBottom";
const char TLMenuItemImages::BackgroundImageName[] = "Background";
const Colour TLMenuItemImages::NormalTextColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLMenuItemImages::HoverColour = TLColours::FromARGB(0x00A7C7FF);
const Colour TLMenuItemImages::PushedColour = TLColours::FromARGB(0x0087A7DF);

TLMenuItemHighlight::TLMenuItemHighlight() : d_leftWidth(0), d_rightWidth(0), d_topHeight(0), d_bottomHeight(0) {
    storeFrameSizes();
    // The order is fixed by position and differs from the declaration: after the corners come
    // left, top, right, bottom. Following the declared order instead would put the right edge's
    // image at the top.
    const char* const frameNames[8] = {TopLeftFrameImageName,     TopRightFrameImageName, BottomLeftFrameImageName,
                                       BottomRightFrameImageName, LeftFrameImageName,     TopFrameImageName,
                                       RightFrameImageName,       BottomFrameImageName};
    d_frame = TLFrameOfImages(ImagesetName, frameNames);
    d_background.setImage(TLLook::ImageOf(ImagesetName, BackgroundImageName));
    // Stretching lets one image fill whatever space the item leaves inside the frame.
    d_background.setHorzFormatting(HF_STRETCHED);
    d_background.setVertFormatting(VF_STRETCHED);
}

// Static because the colours are class constants; an item can call it without a highlight object.
// Draw later reads the hover and pushed colours back from the item, so a colour changed on the
// item afterwards is the one used.
void TLMenuItemHighlight::applyColours(ClassicMenuItem& item) {
    item.setNormalTextColour(NormalTextColour);
    item.setHoverColour(HoverColour);
    item.setPushedColour(PushedColour);
}

// Measures the edges only; the frame and background keep the images they were given in the
// constructor.
void TLMenuItemHighlight::storeFrameSizes() {
    d_leftWidth = TLImageWidth(TLLook::ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(TLLook::ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(TLLook::ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(TLLook::ImageOf(ImagesetName, BottomFrameImageName));
}

bool TLMenuItemHighlight::draw(ClassicMenuItem& item) {
    // An open pop-up keeps its colour wherever the pointer is.
    const Colour* state = item.isOpened()     ? &item.getOpenedColour()
                          : item.isPushed()   ? &item.getPushedColour()
                          : item.isHovering() ? &item.getHoverColour()
                                              : nullptr;
    // An item at rest gets no geometry at all, and the caller learns that from the result.
    if (!state) return false;
    const Sizef size = item.getPixelSize();
    // One colour for all four corners, with the item's alpha worked in, so the highlight fades
    // along with the item.
    const ColourRect colours = TLColours::Uniform(*state, item.getEffectiveAlpha());
    GeometryBuffer& buffer = item.getGeometryBuffer();
    // Set on every draw, since nothing tells this object when the item is resized. An item of 100
    // by 24 with edges of 3 leaves a fill of 94 by 18 at (3, 3).
    d_frame.setSize(size);
    d_frame.setColours(colours);
    d_frame.draw(buffer, Vector2f(0.0f, 0.0f), nullptr);
    d_background.draw(buffer,
                      Rectf(Vector2f(d_leftWidth, d_topHeight), Sizef(size.d_width - d_leftWidth - d_rightWidth,
                                                                      size.d_height - d_topHeight - d_bottomHeight)),
                      nullptr, colours);
    return true;
}

} // namespace CEGUI
