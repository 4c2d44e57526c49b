/*
 * Dresses the drop-down list box by answering the base class's requests for a frame, a button and
 * a list, and by setting the field's fill.
 */
#include "TLWidgetDropDownListbox.h"
#include "TLButtonEx.h"
#include "TLWidgetDropDownList.h"

namespace CEGUI {

const char TLWidgetDropDownListbox::WidgetTypeName[] = "TambleLook/WidgetDropDownListbox";

TLWidgetDropDownListbox::~TLWidgetDropDownListbox() = default;

void TLWidgetDropDownListbox::initialiseComponents() {
    WidgetDropDownListbox::initialiseComponents();
    d_fieldFill = ImageOf("TambleLook", "StaticFrameFill");
    // The same colour as the opened list, so field and list match.
    d_fieldColour = TLWidgetDropDownList::FillColour;
}

TLFrame TLWidgetDropDownListbox::InitialiseFrame() { return TLDropDownFrame(); }

// Both creators name their child after this window and cast unchecked, so the registered types
// must derive from the returned classes.
ButtonEx* TLWidgetDropDownListbox::CreateDropDownButton() {
    return static_cast<ButtonEx*>(
        WindowManager::getSingleton().createWindow(TLButtonEx::WidgetTypeName, getName() + "droplistButton"));
}

WidgetDropDownList* TLWidgetDropDownListbox::CreateDropDownList() {
    return static_cast<WidgetDropDownList*>(
        WindowManager::getSingleton().createWindow(TLWidgetDropDownList::WidgetTypeName, getName() + "_dropdownList"));
}

} // namespace CEGUI
