#pragma once
#include "Static.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The content pane of a tab control, drawn from six pieces in the warm white
// of the selected tab. CEGUI 0.8 has no tab pane class: it stands on the old
// static widget, as the old one did.
class TLTabPane : public Static {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char LeftImageName[], MiddleImageName[], RightImageName[];
    static const char LowerLeftImageName[], LowerImageName[], LowerRightImageName[];

    TLTabPane(const String& type, const String& name);
    ~TLTabPane() override;

    void drawLook() override { drawSelf(0.0f); }

protected:
    using Window::drawSelf;
    void drawSelf(float z);

private:
    const Image* d_left;
    const Image* d_middle;
    const Image* d_right;
    const Image* d_lowerLeft;
    const Image* d_lowerRight;
    const Image* d_lower;
};

TL_DECLARE_FACTORY(TLTabPane);

} // namespace CEGUI
