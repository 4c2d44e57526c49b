#pragma once
#include "ClassicMenuItem.h"
#include "TLMenuItemHighlight.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// An entry of the menu bar: its centred text over the highlight of its state.
class TLMenubarItem : public ClassicMenuItem, public TLMenuItemImages {
public:
    static const char WidgetTypeName[];

    TLMenubarItem(const String& type, const String& name);
    ~TLMenubarItem() override;

protected:
    void drawSelf(float z) override;
    void drawBackground(float z);
    void storeFrameSizes() { d_highlight.storeFrameSizes(); }

private:
    TLMenuItemHighlight d_highlight;
};

TL_DECLARE_FACTORY(TLMenubarItem);

} // namespace CEGUI
