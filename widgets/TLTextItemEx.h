#pragma once
#include "TLWindowFactory.h"
#include "TextItemEx.h"

namespace CEGUI {

// The scrolling, vertically aligned text item's look: the module's vertical
// scrollbar, and a text area that gives way to it while it shows.
class TLTextItemEx : public TextItemEx {
public:
    static const char WidgetTypeName[];

    TLTextItemEx(const String& type, const String& name) : TextItemEx(type, name) {}
    ~TLTextItemEx() override;

    Rectf getTextRenderArea() const override;

protected:
    Scrollbar* CreateVertScrollbar() override;
};

TL_DECLARE_FACTORY(TLTextItemEx);

} // namespace CEGUI
