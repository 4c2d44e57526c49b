#pragma once
#include <CEGUI/widgets/ItemListBase.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's item lists (the menus) ask of their renderer; the looks answer.
class TLItemListLook {
public:
    virtual ~TLItemListLook() = default;
    virtual Rectf getItemRenderArea() const = 0;
};

class TLItemListRenderer : public TLLookRenderer<ItemListBaseWindowRenderer> {
public:
    static const char Name[];
    explicit TLItemListRenderer(const String& name) : TLLookRenderer<ItemListBaseWindowRenderer>(name) {}
    Rectf getItemRenderArea() const override {
        return dynamic_cast<const TLItemListLook&>(*d_window).getItemRenderArea();
    }
};

} // namespace CEGUI
