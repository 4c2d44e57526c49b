#pragma once
#include "StaticLayout.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The static layout look: the static frame, on; the frame fill kept as the
// background, off.
class TLStaticLayout : public StaticLayout {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImage[], TopImage[], TopRightImage[], LeftImage[], RightImage[];
    static const char BottomLeftImage[], BottomImage[], BottomRightImage[], BackgroundImage[];

    TLStaticLayout(const String& type, const String& name) : StaticLayout(type, name) {}
    ~TLStaticLayout() override;

    void initialiseComponents() override;
};

TL_DECLARE_FACTORY(TLStaticLayout);

} // namespace CEGUI
