#pragma once
#include <CEGUI/widgets/ScrollablePane.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's scrollable pane asks of its renderer; the pane look answers.
class TLScrollablePaneLook {
public:
    virtual ~TLScrollablePaneLook() = default;
    virtual Rectf getViewableArea() const = 0;
};

class TLScrollablePaneRenderer : public TLLookRenderer<ScrollablePaneWindowRenderer> {
public:
    static const char Name[];
    explicit TLScrollablePaneRenderer(const String& name) : TLLookRenderer<ScrollablePaneWindowRenderer>(name) {}
    Rectf getViewableArea() const override {
        return dynamic_cast<const TLScrollablePaneLook&>(*d_window).getViewableArea();
    }
};

} // namespace CEGUI
