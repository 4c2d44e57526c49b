#pragma once
#include <CEGUI/widgets/ItemEntry.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's item entries ask of their renderer; the item looks answer.
class TLItemEntryLook {
public:
    virtual ~TLItemEntryLook() = default;
    virtual Sizef getItemPixelSize() const = 0;
};

class TLItemEntryRenderer : public TLLookRenderer<ItemEntryWindowRenderer> {
public:
    static const char Name[];
    explicit TLItemEntryRenderer(const String& name) : TLLookRenderer<ItemEntryWindowRenderer>(name) {}
    Sizef getItemPixelSize() const override {
        return dynamic_cast<const TLItemEntryLook&>(*d_window).getItemPixelSize();
    }
};

} // namespace CEGUI
