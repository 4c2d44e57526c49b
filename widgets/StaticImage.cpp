/*
 * Adds one formatted, tinted image to a static and publishes its settings as text properties. The
 * property setters end in typed setters that store into d_image and call invalidate, so that the
 * cached drawing is rebuilt. At that rebuild populateRenderCache lets the base class draw first
 * and then draws the image over it, fitted to the local inner rectangle.
 */
#include "StaticImage.h"
#include <CEGUI/PropertyHelper.h>
#include "TLProperty.h"

namespace CEGUI {

namespace {
// Each word's index is the numeric value of its enumerator, so the order here must follow CEGUI's
// HorizontalFormatting, and vertWords that of VerticalFormatting. "HorzStretched" sits at index 3
// and is cast to the enumerator of value 3.
const char* const horzWords[] = {"LeftAligned", "HorzCentred", "RightAligned", "HorzStretched", "HorzTiled"};
const char* const vertWords[] = {"TopAligned", "VertCentred", "BottomAligned", "VertStretched", "VertTiled"};
} // namespace

StaticImage::StaticImage(const String& type, const String& name) : Static(type, name) {
    // The property objects are function statics: built once, at the first construction, and shared
    // by all instances. Each instance still has to register them for itself with addProperty.
    static TLProperty image("Image", "Property to get/set the image of the static.", "", "StaticImage",
                            &TLProperty::SetAs<StaticImage, Image*, &StaticImage::setImage>,
                            &TLProperty::GetAs<StaticImage, Image*, &StaticImage::getImage>);
    static TLProperty imageColours("ImageColours", "Property to get/set the colours of the image.",
                                   PropertyHelper<ColourRect>::toString(ColourRect(Colour(1, 1, 1, 1))), "StaticImage",
                                   &TLProperty::SetAs<StaticImage, ColourRect, &StaticImage::setImageColours>,
                                   &TLProperty::GetAs<StaticImage, ColourRect, &StaticImage::getImageColours>);
    static TLProperty horzFormatting(
        "HorzFormatting", "Property to get/set the horizontal formatting.", "HorzStretched", "StaticImage",
        [](PropertyReceiver* r, const String& v) { static_cast<StaticImage*>(r)->setHorzFormattingText(v); },
        [](const PropertyReceiver* r) { return static_cast<const StaticImage*>(r)->getHorzFormattingText(); });
    static TLProperty vertFormatting(
        "VertFormatting", "Property to get/set the vertical formatting.", "VertStretched", "StaticImage",
        [](PropertyReceiver* r, const String& v) { static_cast<StaticImage*>(r)->setVertFormattingText(v); },
        [](const PropertyReceiver* r) { return static_cast<const StaticImage*>(r)->getVertFormattingText(); });
    for (Property* property : {&image, &imageColours, &horzFormatting, &vertFormatting}) addProperty(property);
}

void StaticImage::setImage(const Image* image) {
    d_image.setImage(image);
    invalidate();
}

void StaticImage::setFormatting(HorizontalFormatting horizontal, VerticalFormatting vertical) {
    d_image.setHorzFormatting(horizontal);
    d_image.setVertFormatting(vertical);
    invalidate();
}

void StaticImage::setImageColours(const ColourRect& colours) {
    d_image.setColours(colours);
    invalidate();
}

void StaticImage::setHorzFormattingText(const String& text) {
    // A word that matches no entry leaves the formatting as it was. The other axis is passed back
    // unchanged because setFormatting sets both.
    for (int i = 0; i < 5; ++i)
        if (text == horzWords[i]) setFormatting(static_cast<HorizontalFormatting>(i), getVerticalFormatting());
}

String StaticImage::getHorzFormattingText() const { return horzWords[getHorizontalFormatting()]; }

void StaticImage::setVertFormattingText(const String& text) {
    for (int i = 0; i < 5; ++i)
        if (text == vertWords[i]) setFormatting(getHorizontalFormatting(), static_cast<VerticalFormatting>(i));
}

String StaticImage::getVertFormattingText() const { return vertWords[getVerticalFormatting()]; }

void StaticImage::populateRenderCache() {
    Static::populateRenderCache();
    if (IsClippedAway(*this) || !d_image.getImage()) return;
    // Works on a copy, so the window's alpha is applied afresh at each redraw instead of piling up
    // in the stored colours.
    ColourRect colours = d_image.getColours();
    colours.modulateAlpha(getEffectiveAlpha());
    d_image.draw(getGeometryBuffer(), getLocalInnerRect(), nullptr, colours);
}

} // namespace CEGUI
