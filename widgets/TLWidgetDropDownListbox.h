#pragma once
#include "TLWindowFactory.h"
#include "WidgetDropDownListbox.h"

namespace CEGUI {

// The drop-down list box look: the static frame and fill, an extended
// button and a list of the look.
class TLWidgetDropDownListbox : public WidgetDropDownListbox {
public:
    static const char WidgetTypeName[];

    TLWidgetDropDownListbox(const String& type, const String& name) : WidgetDropDownListbox(type, name) {}
    ~TLWidgetDropDownListbox() override;

    void initialiseComponents() override;

protected:
    TLFrame InitialiseFrame() override;
    ButtonEx* CreateDropDownButton() override;
    WidgetDropDownList* CreateDropDownList() override;
};

TL_DECLARE_FACTORY(TLWidgetDropDownListbox);

} // namespace CEGUI
