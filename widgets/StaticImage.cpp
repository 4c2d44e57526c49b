#include "StaticImage.h"
#include <CEGUI/PropertyHelper.h>

namespace CEGUI {

namespace {
const char* const horzWords[] = {"LeftAligned", "HorzCentred", "RightAligned", "HorzStretched", "HorzTiled"};
const char* const vertWords[] = {"TopAligned", "VertCentred", "BottomAligned", "VertStretched", "VertTiled"};
} // namespace

StaticImage::StaticImage(const String& type, const String& name) : Static(type, name) {
    const String propertyOrigin = "StaticImage";
    CEGUI_DEFINE_PROPERTY(StaticImage, Image*, "Image", "Property to get/set the image of the static.",
                          &StaticImage::setImage, &StaticImage::getImage, nullptr);
    CEGUI_DEFINE_PROPERTY(StaticImage, ColourRect, "ImageColours", "Property to get/set the colours of the image.",
                          &StaticImage::setImageColours, &StaticImage::getImageColours,
                          ColourRect(Colour(1, 1, 1, 1)));
    CEGUI_DEFINE_PROPERTY(StaticImage, String, "HorzFormatting", "Property to get/set the horizontal formatting.",
                          &StaticImage::setHorzFormattingText, &StaticImage::getHorzFormattingText,
                          "HorzStretched");
    CEGUI_DEFINE_PROPERTY(StaticImage, String, "VertFormatting", "Property to get/set the vertical formatting.",
                          &StaticImage::setVertFormattingText, &StaticImage::getVertFormattingText,
                          "VertStretched");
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
    ColourRect colours = d_image.getColours();
    colours.modulateAlpha(getEffectiveAlpha());
    d_image.draw(getGeometryBuffer(), getLocalInnerRect(), nullptr, colours);
}

} // namespace CEGUI
