#pragma once
#include <CEGUI/widgets/Thumb.h>
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The slider's thumb: one image stretched over it, lit while hovered or
// pushed, greyed while disabled.
class TLSliderThumb : public Thumb, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalImageName[];
    static const char HighlightImageName[];
    static const char MouseCursorImageName[];

    TLSliderThumb(const String& type, const String& name);
    ~TLSliderThumb() override;

    void drawLook() override;

protected:
    void drawNormal(float z);
    void drawHover(float z);
    void drawPushed(float z);
    void drawDisabled(float z);

private:
    void drawImage(const Image* image, float shade);

    const Image* d_normalImage;
    const Image* d_hoverImage;
};

TL_DECLARE_FACTORY(TLSliderThumb);

} // namespace CEGUI
