#pragma once
#include <CEGUI/widgets/Listbox.h>
#include "TLListRenderer.h"
#include "TLProperty.h"

namespace CEGUI {

namespace ListboxExProperties {

// "BackgroundImage": the list's background, as CEGUI's image text.
class BackgroundImageProperty : public TLProperty {
public:
    BackgroundImageProperty();
};

} // namespace ListboxExProperties

// CEGUI's list box with a background image that layouts can set.
class ListboxEx : public Listbox {
public:
    ListboxEx(const String& type, const String& name);

    virtual void setBackgroundImage(const Image* image) = 0;
    virtual const Image* getBackgroundImage() const = 0;

    // CEGUI's initialisation, then the background property.
    void initialiseComponents() override;
};

} // namespace CEGUI
