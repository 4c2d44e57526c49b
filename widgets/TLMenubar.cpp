/*
 * Draws the menu bar's gradient background and sizes the bar to its entries. The renderer set in
 * the constructor calls drawLook for each redraw, which fills the whole window.
 */
#include "TLMenubar.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLMenubar::WidgetTypeName[] = "TambleLook/Menubar";
const char TLMenubar::ImagesetName[] = "TambleLook";
const char TLMenubar::BackgroundImageName[] = "Background";

TLMenubar::TLMenubar(const String& type, const String& name)
    : Menubar(type, name),
      d_backgroundColours(Colour(0xFFDFEFF5), Colour(0xFFDFDFF5), Colour(0xFFF4F3F5), Colour(0xFFF4F3F5)) {
    // The factory of this name must be registered before a bar is created, or CEGUI throws.
    setWindowRenderer(TLItemListRenderer::Name);
}

TLMenubar::~TLMenubar() = default;

void TLMenubar::setBackgroundColours(const ColourRect& colours) {
    d_backgroundColours = colours;
    invalidate();
}

Rectf TLMenubar::getItemRenderArea() const { return Rectf(Vector2f(0.0f, 0.0f), getPixelSize()); }

void TLMenubar::sizeToContent_impl() { TLMetrics::SetAbsoluteSize(*this, getContentSize()); }

void TLMenubar::populateRenderCache() {
    // A copy, because the alpha is multiplied in: on the member itself, an alpha of 0.5 would
    // become 0.25 at the second redraw.
    ColourRect colours = d_backgroundColours;
    colours.modulateAlpha(getEffectiveAlpha());
    // The whole window, wherever the bar sits in its parent.
    TLDrawStretched(getGeometryBuffer(), ImageOf(ImagesetName, BackgroundImageName),
                    Rectf(Vector2f(0.0f, 0.0f), getPixelSize()), nullptr, colours);
}

} // namespace CEGUI
