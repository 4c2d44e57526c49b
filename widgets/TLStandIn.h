#pragma once
#include <CEGUI/widgets/DefaultWindow.h>

namespace CEGUI {

// A plain window registered under a module type whose own class is not there
// yet, so that layouts naming the type still load.
class TLStandIn : public DefaultWindow {
public:
    TLStandIn(const String& type, const String& name) : DefaultWindow(type, name) {}
};

} // namespace CEGUI
