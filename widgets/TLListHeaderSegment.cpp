/*
 * Draws a column heading, once at rest and a second time, fainter, at the drag offset while it is
 * being moved. Both passes go through the same routine, which takes position, alpha and clip as
 * arguments. It lays down backdrop, splitter, frame, sort arrow and caption in that order. The
 * images are looked up once in the constructor and kept as pointers for later draws.
 */
#include "TLListHeaderSegment.h"
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLText.h"

namespace CEGUI {

const char TLListHeaderSegment::WidgetTypeName[] = "TambleLook/ListHeaderSegment";
const char TLListHeaderSegment::ImagesetName[] = "TambleLook";
const char TLListHeaderSegment::TopLeftImageName[] = "StaticFrameTopLeft";
const char TLListHeaderSegment::TopRightImageName[] = "StaticFrameTopRight";
const char TLListHeaderSegment::BottomLeftImageName[] = "StaticFrameBottomLeft";
const char TLListHeaderSegment::BottomRightImageName[] = "StaticFrameBottomRight";
const char TLListHeaderSegment::LeftEdgeImageName[] = "StaticFrameLeft";
const char TLListHeaderSegment::RightEdgeImageName[] = "StaticFrameRight";
const char TLListHeaderSegment::TopEdgeImageName[] = "StaticFrameTop";
const char TLListHeaderSegment::BottomEdgeImageName[] = "StaticFrameBottom";
const char TLListHeaderSegment::SplitterImageName[] = "HeaderSplitter";
const char TLListHeaderSegment::SortUpImageName[] = "SmallUpArrow";
const char TLListHeaderSegment::SortDownImageName[] = "SmallDownArrow";
const char TLListHeaderSegment::BackdropImageName[] = "ButtonNormalFill";
const char TLListHeaderSegment::NormalMouseCursor[] = "MouseArrow";
const char TLListHeaderSegment::SizingMouseCursor[] = "MouseEsWeCursor";
const char TLListHeaderSegment::MovingMouseCursor[] = "MouseMoveCursor";
const Colour TLListHeaderSegment::BackdropNormalColour = TLColours::FromARGB(0x00DDDDDD);
const Colour TLListHeaderSegment::BackdropHighlightColour = TLColours::FromARGB(0x00EFEFEF);
const Colour TLListHeaderSegment::SplitterNormalColour = TLColours::FromARGB(0x00DDDDDD);
const Colour TLListHeaderSegment::SplitterHighlightColour = TLColours::FromARGB(0x00EFEFEF);

TLListHeaderSegment::TLListHeaderSegment(const String& type, const String& name)
    : ListHeaderSegment(type, name), d_splitter(ImageOf(ImagesetName, SplitterImageName)),
      d_sortUp(ImageOf(ImagesetName, SortUpImageName)), d_sortDown(ImageOf(ImagesetName, SortDownImageName)),
      d_backdrop(ImageOf(ImagesetName, BackdropImageName)) {
    setWindowRenderer(TLLook::RendererName);
    setSizingCursorImage(ImageOf(ImagesetName, SizingMouseCursor));
    setMovingCursorImage(ImageOf(ImagesetName, MovingMouseCursor));
    // Pieces are matched by position: the four corners, then left, top, right and bottom edges.
    const char* const frame[8] = {TopLeftImageName,  TopRightImageName, BottomLeftImageName, BottomRightImageName,
                                  LeftEdgeImageName, TopEdgeImageName,  RightEdgeImageName,  BottomEdgeImageName};
    d_frame = TLFrameOfImages(ImagesetName, frame);
    setMouseCursor(ImageOf(ImagesetName, NormalMouseCursor));
}

TLListHeaderSegment::~TLListHeaderSegment() = default;

void TLListHeaderSegment::drawLook() {
    const Rectf clip(Vector2f(0, 0), getPixelSize());
    const float alpha = getEffectiveAlpha();
    // The test covers the resting segment alone; a copy being dragged is still drawn when the
    // segment itself is clipped away.
    if (!IsClippedAway(*this)) renderSegmentImagery(Vector2f(0, 0), alpha, &clip);
    // CEGUI clips the copy to the segment's own area, as its own looks do.
    if (isBeingDragMoved()) renderSegmentImagery(getDragMoveOffset(), alpha * 0.5f, nullptr);
}

void TLListHeaderSegment::renderSegmentImagery(const Vector2f& position, float alpha, const Rectf* clip) {
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(position, getPixelSize());
    // A tinted backdrop under the caption, lighter while the segment can be
    // clicked and is hovered or pushed (not both), and the splitter at the
    // right edge, lighter while hovered.
    const bool highlight = isClickable() && !isSplitterHovering() && (isSegmentHovering() != isSegmentPushed());
    // The fill keeps inside the frame's edges. If the segment is narrower than both edges
    // together, the width turns negative and nothing is filled.
    TLDrawStretched(buffer, d_backdrop,
                    Rectf(area.left() + d_frame.getLeftWidth(), area.top() + d_frame.getTopHeight(),
                          area.right() - d_frame.getRightWidth(), area.bottom() - d_frame.getBottomHeight()),
                    clip, TLColours::Uniform(highlight ? BackdropHighlightColour : BackdropNormalColour, alpha));
    const float splitter = TLImageWidth(d_splitter);
    TLDrawStretched(buffer, d_splitter, Rectf(area.right() - splitter, area.top(), area.right(), area.bottom()), clip,
                    TLColours::Uniform(isSplitterHovering() ? SplitterHighlightColour : SplitterNormalColour, alpha));
    // One frame object serves both passes, so size and alpha are set again before each draw;
    // otherwise the resting segment would take over the faded alpha of the copy.
    d_frame.setSize(area.getSize());
    d_frame.setAlpha(alpha);
    d_frame.draw(buffer, position, clip);

    Rectf text = area;
    // A left margin of half the up arrow's width, rounded: 9 wide gives 5. It is the same for both
    // sort directions and when there is no arrow.
    text.d_min.d_x = area.left() + static_cast<int>(0.5f * TLImageWidth(d_sortUp) + 0.5f);
    // Taken before the text area moves right, so this one clip serves both arrow and caption. A
    // null clip leaves the text area as the limit.
    const Rectf arrowClip = clip ? text.getIntersection(*clip) : text;
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), alpha);
    const Image* arrow = getSortDirection() == Ascending    ? d_sortUp
                         : getSortDirection() == Descending ? d_sortDown
                                                            : nullptr;
    if (arrow) {
        const Sizef size = arrow->getRenderedSize();
        // Half the arrow's own height below the top edge, not centred in the segment: 8 high
        // starts at 4.
        arrow->render(buffer, Vector2f(text.left(), area.top() + static_cast<int>(0.5f * size.d_height + 0.5f)),
                      &arrowClip, white);
        // Moves the caption past the arrow and half its width more: 9 wide moves it by 14. Without
        // an arrow the caption stays at the margin.
        text.d_min.d_x += static_cast<int>(1.5f * size.d_width + 0.5f);
    }

    // The segment's own font comes first, then the parent's. With neither, the caption is left out
    // but everything above has been drawn.
    const Font* font = getFont();
    if (!font && getParent()) font = getParent()->getFont();
    if (!font || getText().empty()) return;
    text.d_min.d_x += 5;
    // Centres one line: a height of 20 with a spacing of 14 moves it down 3. A line taller than
    // the segment gives a negative shift and starts above it.
    text.d_min.d_y += static_cast<int>((text.getHeight() - font->getLineSpacing(1.0f)) * 0.5f + 0.5f);
    TLText::Draw(*this, buffer, *font, getText(), text, TLTextFormatting::LeftAligned, white, &arrowClip);
}

} // namespace CEGUI
