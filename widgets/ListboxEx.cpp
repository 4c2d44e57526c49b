#include "ListboxEx.h"

namespace CEGUI {

namespace ListboxExProperties {

BackgroundImageProperty::BackgroundImageProperty()
    : TLProperty(
          "BackgroundImage", "Property to change the background image.", "", "ListboxEx",
          [](PropertyReceiver* r, const String& v) {
              static_cast<ListboxEx*>(r)->setBackgroundImage(PropertyHelper<Image*>::fromString(v));
          },
          [](const PropertyReceiver* r) {
              return PropertyHelper<Image*>::toString(static_cast<const ListboxEx*>(r)->getBackgroundImage());
          }) {}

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
