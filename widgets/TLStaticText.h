#pragma once
#include "StaticText.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The static text look: the static frame and background, bluish-grey text and
// the module's scrollbars.
class TLStaticText : public StaticText {
public:
    static const char WidgetTypeName[];
    static const char HorzScrollbarTypeName[];
    static const char VertScrollbarTypeName[];

    TLStaticText(const String& type, const String& name) : StaticText(type, name) {}
    ~TLStaticText() override;

    void initialiseComponents() override;

protected:
    Scrollbar* createVertScrollbar(const String& name) const override;
    Scrollbar* createHorzScrollbar(const String& name) const override;
};

TL_DECLARE_FACTORY(TLStaticText);

} // namespace CEGUI
