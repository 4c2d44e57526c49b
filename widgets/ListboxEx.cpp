#include "ListboxEx.h"

namespace CEGUI {

namespace ListboxExProperties {

BackgroundImageProperty::BackgroundImageProperty()
    : TLProperty("BackgroundImage", "Property to change the background image.", "", "ListboxEx",
                 &TLProperty::SetAs<ListboxEx, Image*, &ListboxEx::setBackgroundImage>,
                 &TLProperty::GetAs<ListboxEx, Image*, &ListboxEx::getBackgroundImage>) {}

} // namespace ListboxExProperties

namespace {
ListboxExProperties::BackgroundImageProperty backgroundImageProperty;
} // namespace

ListboxEx::ListboxEx(const String& type, const String& name) : Listbox(type, name) {
    setWindowRenderer(TLListboxRenderer::Name);
}

void ListboxEx::initialiseComponents() {
    Listbox::initialiseComponents();
    addProperty(&backgroundImageProperty);
}

} // namespace CEGUI
