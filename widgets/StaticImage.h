#pragma once
#include "Static.h"
#include "TLImageFill.h"

namespace CEGUI {

// The old static image, gone from CEGUI 0.8: a static showing one image in its
// inner rectangle, stretched unless told otherwise.
class StaticImage : public Static {
public:
    StaticImage(const String& type, const String& name);

    void setImage(const Image* image);
    const Image* getImage() const { return d_image.getImage(); }
    void setFormatting(HorizontalFormatting horizontal, VerticalFormatting vertical);
    HorizontalFormatting getHorizontalFormatting() const { return d_image.getHorzFormatting(); }
    VerticalFormatting getVerticalFormatting() const { return d_image.getVertFormatting(); }
    void setImageColours(const ColourRect& colours);
    const ColourRect& getImageColours() const { return d_image.getColours(); }

    // Formatting words of the old layouts ("HorzStretched", "VertCentred", ...).
    void setHorzFormattingText(const String& text);
    String getHorzFormattingText() const;
    void setVertFormattingText(const String& text);
    String getVertFormattingText() const;

protected:
    // Frame and background, then the image.
    void populateRenderCache() override;

private:
    TLImageFill d_image;
};

} // namespace CEGUI
