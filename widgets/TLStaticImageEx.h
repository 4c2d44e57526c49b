#pragma once
#include "StaticImageEx.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The registered identity of the static image with several images; it keeps
// CEGUI's own static defaults (no frame, no background).
class TLStaticImageEx : public StaticImageEx {
public:
    static const char WidgetTypeName[];

    TLStaticImageEx(const String& type, const String& name) : StaticImageEx(type, name) {}
    ~TLStaticImageEx() override;
};

TL_DECLARE_FACTORY(TLStaticImageEx);

} // namespace CEGUI
