/*
 * Places a bar along the bottom of the display, draws it in three pieces and lines up one button
 * for each shown or minimised window. The constructor fixes the bar's area and the width of its
 * middle piece from the display size, and drawLook relies on that width. The layoutButtons pass
 * also keeps each shown button's selection and its window's minimise rectangle in step.
 */
#include "TLTaskbar.h"
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include "TLColours.h"
#include "TLFrame.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLTaskbar::WidgetTypeName[] = "TambleLook/Taskbar";
const char TLTaskbar::ImagesetName[] = "TambleLook";
const char TLTaskbar::LeftFrameImageName[] = "TaskbarLeft";
const char TLTaskbar::RightFrameImageName[] = "TaskbarRight";
const char TLTaskbar::MiddleFrameImageName[] = "TaskbarMiddle";

TLTaskbar::TLTaskbar(const String& type, const String& name) : Taskbar(type, name), d_buttonOffset(4, 4) {
    d_left.setImage(ImageOf(ImagesetName, LeftFrameImageName));
    d_right.setImage(ImageOf(ImagesetName, RightFrameImageName));
    d_middle.setImage(ImageOf(ImagesetName, MiddleFrameImageName));
    d_middle.setHorzFormatting(HF_TILED);
    d_middle.setVertFormatting(VF_TOP_ALIGNED);
    const Sizef display = System::getSingleton().getRenderer()->getDisplaySize();
    // The left image sets the height of the whole bar, so the images must be assigned before this.
    // On a display of 1024 by 768 with ends 32 high and 10 wide, the bar starts at y 736 and its
    // middle is 1004 wide.
    const float height = TLImageHeight(d_left.getImage());
    setArea(TLMetrics::AbsolutePoint(0, display.d_height - height), TLMetrics::AbsoluteSize(display.d_width, height));
    d_middleWidth = display.d_width - (TLImageWidth(d_left.getImage()) + TLImageWidth(d_right.getImage()));
    setAlwaysOnTop(true);
}

TLTaskbar::~TLTaskbar() = default;

void TLTaskbar::drawLook() {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), getEffectiveAlpha());
    const float height = TLImageHeight(d_left.getImage());
    float x = 0;
    const struct {
        const TLImageFill* image;
        float width;
    } pieces[] = {{&d_left, TLImageWidth(d_left.getImage())},
                  {&d_middle, d_middleWidth},
                  {&d_right, TLImageWidth(d_right.getImage())}};
    for (const auto& piece : pieces) {
        piece.image->draw(buffer, Rectf(x, 0, x + piece.width, height), nullptr, white);
        x += piece.width;
    }
}

void TLTaskbar::layoutButtons() {
    // Stable: windows with equal numbers keep their order.
    d_entries.sort([](const Entry& a, const Entry& b) { return a.order < b.order; });
    Vector2f cursor = d_buttonOffset;
    const Vector2f barPosition = getUnclippedOuterRect().get().getPosition();
    for (Entry& entry : d_entries) {
        TaskbarButton& button = *entry.button;
        // A minimised window is not visible but still needs its button. A skipped entry leaves the
        // cursor alone, so the next button closes the gap.
        if (!entry.window->isEffectiveVisible() && !entry.window->isMinimized()) {
            button.setVisible(false);
            continue;
        }
        button.setVisible(true);
        TLMetrics::SetAbsolutePosition(button, cursor);
        const Rectf rect(cursor, button.getPixelSize());
        // The cursor is relative to the bar, while the window needs screen coordinates. With the
        // bar at (0, 736), the offset (4, 4) and a first button 100 wide, the second button sits
        // at (104, 4) and its window gets (104, 740).
        entry.window->setRectangleOnTaskbar(Rectf(rect.getPosition() + barPosition, rect.getSize()));
        cursor.d_x += rect.getWidth();
        button.setSelected(entry.window->isActive());
    }
}

} // namespace CEGUI
