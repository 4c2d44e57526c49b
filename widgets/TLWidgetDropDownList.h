#pragma once
#include "TLWindowFactory.h"
#include "WidgetDropDownList.h"

namespace CEGUI {

// The drop-down list look: the static frame round the static fill.
class TLWidgetDropDownList : public WidgetDropDownList {
public:
    static const char WidgetTypeName[];
    // The static fill is the light paper of the panels, and the items are
    // written in white: under a list it is darkened so that they read.
    static const Colour FillColour;

    TLWidgetDropDownList(const String& type, const String& name) : WidgetDropDownList(type, name) {}
    ~TLWidgetDropDownList() override;

    void initialiseComponents() override;
    void drawLook() override;

protected:
    TLFrame InitialiseFrame() override;
    Scrollbar* CreateVertScrollbar() override;

private:
    const Image* d_fill = nullptr;
};

TL_DECLARE_FACTORY(TLWidgetDropDownList);

// The frame of the drop-down looks.
TLFrame TLDropDownFrame();

} // namespace CEGUI
