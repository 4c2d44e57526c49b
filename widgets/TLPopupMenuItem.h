#pragma once
#include "ClassicMenuItem.h"
#include "TLMenuItemHighlight.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// An entry of a pop-up menu: its text over the highlight of its state, and an
// arrow at its right when it opens a sub-menu.
class TLPopupMenuItem : public ClassicMenuItem, public TLMenuItemImages {
public:
    static const char WidgetTypeName[];
    static const char ArrowLeftImageName[];
    static const char ArrowRightImageName[];

    TLPopupMenuItem(const String& type, const String& name);
    ~TLPopupMenuItem() override;

    // The text item's size, wider by the right arrow whether there is a sub-menu or not.
    Sizef getItemPixelSize() const override;

protected:
    void drawSelf(float z) override;
    void drawBackground(float z);
    void storeFrameSizes() { d_highlight.storeFrameSizes(); }

private:
    TLMenuItemHighlight d_highlight;
    TLImageFill d_leftArrow;
    TLImageFill d_rightArrow;
};

TL_DECLARE_FACTORY(TLPopupMenuItem);

} // namespace CEGUI
