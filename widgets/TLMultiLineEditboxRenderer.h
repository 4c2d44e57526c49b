#pragma once
#include <CEGUI/widgets/MultiLineEditbox.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's multi-line edit box asks of its renderer; its look answers.
class TLMultiLineEditboxLook {
public:
    virtual ~TLMultiLineEditboxLook() = default;
    virtual Rectf getTextRenderArea() const = 0;
};

class TLMultiLineEditboxRenderer : public TLLookRenderer<MultiLineEditboxWindowRenderer> {
public:
    static const char Name[];
    explicit TLMultiLineEditboxRenderer(const String& name) : TLLookRenderer<MultiLineEditboxWindowRenderer>(name) {}
    Rectf getTextRenderArea() const override {
        return dynamic_cast<const TLMultiLineEditboxLook&>(*d_window).getTextRenderArea();
    }
};

} // namespace CEGUI
