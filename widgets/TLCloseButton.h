#pragma once
#include "TLButton.h"

namespace CEGUI {

// The push-button look under its own type: the close, minimise and titleize
// buttons of the frame window, which lie outside its inner area and so are
// clipped by the window that holds the frame window.
class TLCloseButton : public TLButton {
public:
    static const char WidgetTypeName[];

    TLCloseButton(const String& type, const String& name) : TLButton(type, name) {}
    ~TLCloseButton() override;

protected:
    Rectf getOuterRectClipper_impl() const override { return ComponentClipper(*this); }
};

TL_DECLARE_FACTORY(TLCloseButton);

} // namespace CEGUI
