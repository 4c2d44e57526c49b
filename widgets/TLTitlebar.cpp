/*
 * Draws a title bar from eight frame pieces, a fill and the text of the parent window. The
 * constructor loads the images and stores the border sizes, which drawLook then uses to place the
 * fill and the caption. The colour follows the parent's active state, and the cursor is chosen
 * again when the dragging mode changes.
 */
#include "TLTitlebar.h"
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLText.h"

namespace CEGUI {

const char TLTitlebar::WidgetTypeName[] = "TambleLook/Titlebar";
const char TLTitlebar::ImagesetName[] = "TambleLook";
const char TLTitlebar::TopLeftImageName[] = "TitlebarTopLeft";
const char TLTitlebar::TopRightImageName[] = "TitlebarTopRight";
const char TLTitlebar::BottomLeftImageName[] = "TitlebarBottomLeft";
const char TLTitlebar::BottomRightImageName[] = "TitlebarBottomRight";
const char TLTitlebar::LeftImageName[] = "TitlebarLeft";
const char TLTitlebar::RightImageName[] = "TitlebarRight";
const char TLTitlebar::TopImageName[] = "TitlebarTop";
const char TLTitlebar::BottomImageName[] = "TitlebarBottom";
const char TLTitlebar::FillImageName[] = "TitlebarFill";
const char TLTitlebar::NormalCursorImageName[] = "MouseMoveCursor";
const char TLTitlebar::NoDragCursorImageName[] = "MouseArrow";
const Colour TLTitlebar::ActiveColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLTitlebar::InactiveColour = TLColours::FromARGB(0x00808080);
const Colour TLTitlebar::CaptionColour = TLColours::FromARGB(0x00F5F7CC);

TLTitlebar::TLTitlebar(const String& type, const String& name) : Titlebar(type, name) {
    setWindowRenderer(TLLook::RendererName);
    // Four corners first, then the edges from the left clockwise; TLTooltip lists its pieces in
    // the same order.
    const char* const frame[8] = {TopLeftImageName, TopRightImageName, BottomLeftImageName, BottomRightImageName,
                                  LeftImageName,    TopImageName,      RightImageName,      BottomImageName};
    d_frame = TLFrameOfImages(ImagesetName, frame);
    d_fill.setImage(ImageOf(ImagesetName, FillImageName));
    setMouseCursor(ImageOf(ImagesetName, NormalCursorImageName));
    setAlwaysOnTop(false);
    // Read only after the frame has its images, and not refreshed later.
    d_leftWidth = d_frame.getLeftWidth();
    d_rightWidth = d_frame.getRightWidth();
    d_topHeight = d_frame.getTopHeight();
    d_bottomHeight = d_frame.getBottomHeight();
}

TLTitlebar::~TLTitlebar() = default;

void TLTitlebar::onDraggingModeChanged(WindowEventArgs& e) {
    setMouseCursor(ImageOf(ImagesetName, isDragged() ? NormalCursorImageName : NoDragCursorImageName));
    invalidate();
    ++e.handled;
}

void TLTitlebar::drawLook() {
    if (IsClippedAway(*this)) return;
    const Window* frameWindow = getParent();
    const float alpha = getEffectiveAlpha();
    // Without a parent the bar takes the inactive colour, and the caption is left out below.
    const bool active = frameWindow && frameWindow->isActive();
    const Sizef size = getPixelSize();
    GeometryBuffer& buffer = getGeometryBuffer();
    d_frame.setSize(size);
    d_frame.setColours(TLColours::Uniform(active ? ActiveColour : InactiveColour, alpha));
    d_frame.draw(buffer, Vector2f(0, 0), nullptr);
    // A 200 by 24 bar with borders of 4 gets a fill from (4, 4) to (196, 20).
    const Rectf fill(d_leftWidth, d_topHeight, size.d_width - d_rightWidth, size.d_height - d_bottomHeight);
    d_fill.draw(buffer, fill, nullptr, TLColours::Uniform(active ? ActiveColour : InactiveColour, alpha));

    const Font* font = getFont();
    if (!font || !frameWindow || frameWindow->getText().empty()) return;
    // Centres the line, rounds by adding a half before the cast, then lifts it by 3: a height of
    // 24 and a line spacing of 14 give 5.5, cut to 5, so y is 2.
    const float y =
        static_cast<float>(static_cast<int>((size.d_height - font->getLineSpacing(1.0f)) * 0.5f + 0.5f)) - 3;
    // The text area below runs to the bar's full width; this clip is what stops a long caption at
    // the right border.
    const Rectf clip(fill.left(), 0, fill.right(), size.d_height);
    TLText::Draw(*this, buffer, *font, frameWindow->getText(), Rectf(d_leftWidth, y, size.d_width, size.d_height),
                 TLTextFormatting::LeftAligned, TLColours::Uniform(CaptionColour, alpha), &clip);
}

} // namespace CEGUI
