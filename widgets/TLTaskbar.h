#pragma once
#include "TLImageFill.h"
#include "TLWindowFactory.h"
#include "Taskbar.h"

namespace CEGUI {

// The task bar look: a bar across the bottom of the display, its left and
// right ends round a tiled middle, the buttons side by side from its corner.
class TLTaskbar : public Taskbar {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char LeftFrameImageName[], RightFrameImageName[], MiddleFrameImageName[];

    TLTaskbar(const String& type, const String& name);
    ~TLTaskbar() override;

    // The buttons by their windows' order, shown while their window is shown
    // or minimised; each gives its window the rectangle to minimise into.
    void layoutButtons() override;
    void setButtonPositionOffset(const Vector2f& offset) override { d_buttonOffset = offset; }
    const Vector2f& getButtonPositionOffset() const { return d_buttonOffset; }
    void drawLook() override;

protected:
    Rectf getOuterRectClipper_impl() const override { return ComponentClipper(*this); }

private:
    TLImageFill d_left, d_middle, d_right;
    float d_middleWidth;
    Vector2f d_buttonOffset;
};

TL_DECLARE_FACTORY(TLTaskbar);

} // namespace CEGUI
