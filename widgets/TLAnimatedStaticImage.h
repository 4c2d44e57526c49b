#pragma once
#include "AnimatedStaticImage.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The animated image look: drawn as the static image look draws.
class TLAnimatedStaticImage : public AnimatedStaticImage {
public:
    static const char WidgetTypeName[];

    TLAnimatedStaticImage(const String& type, const String& name) : AnimatedStaticImage(type, name) {}
    ~TLAnimatedStaticImage() override;

    void initialiseComponents() override;

protected:
    void populateRenderCache() override;
};

TL_DECLARE_FACTORY(TLAnimatedStaticImage);

} // namespace CEGUI
