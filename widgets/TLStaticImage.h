#pragma once
#include "StaticImage.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The static image look: the static frame, drawn once more over the image.
class TLStaticImage : public StaticImage {
public:
    static const char WidgetTypeName[];

    TLStaticImage(const String& type, const String& name) : StaticImage(type, name) {}
    ~TLStaticImage() override;

    void initialiseComponents() override;

protected:
    void populateRenderCache() override;
};

TL_DECLARE_FACTORY(TLStaticImage);

} // namespace CEGUI
