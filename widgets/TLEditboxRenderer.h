#pragma once
#include <CEGUI/widgets/Editbox.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's edit box asks of its renderer; the edit box look answers.
class TLEditboxLook {
public:
    virtual ~TLEditboxLook() = default;
    virtual size_t getTextIndexFromPosition(const Vector2f& point) const = 0;
};

class TLEditboxRenderer : public TLLookRenderer<EditboxWindowRenderer> {
public:
    static const char Name[];
    explicit TLEditboxRenderer(const String& name) : TLLookRenderer<EditboxWindowRenderer>(name) {}
    size_t getTextIndexFromPosition(const Vector2f& point) const override {
        return dynamic_cast<const TLEditboxLook&>(*d_window).getTextIndexFromPosition(point);
    }
};

} // namespace CEGUI
