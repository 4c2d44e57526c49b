#pragma once
#include <CEGUI/widgets/ListHeaderSegment.h>
#include "TLFrame.h"
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// A column heading of the lists: the static frame, the sort arrow and the
// caption; while dragged to a new place, a faded copy at the pointer.
class TLListHeaderSegment : public ListHeaderSegment, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char SplitterImageName[], SortUpImageName[], SortDownImageName[];
    // The fill behind the caption, tinted by the backdrop colours.
    static const char BackdropImageName[];
    static const char NormalMouseCursor[], SizingMouseCursor[], MovingMouseCursor[];
    static const Colour BackdropNormalColour, BackdropHighlightColour, SplitterNormalColour, SplitterHighlightColour;

    TLListHeaderSegment(const String& type, const String& name);
    ~TLListHeaderSegment() override;

    void drawLook() override;

protected:
    // Draws the segment with its top-left corner at position (window pixels).
    void renderSegmentImagery(const Vector2f& position, float alpha, const Rectf* clip);

private:
    const Image* d_splitter;
    const Image* d_sortUp;
    const Image* d_sortDown;
    const Image* d_backdrop;
    TLFrame d_frame;
};

TL_DECLARE_FACTORY(TLListHeaderSegment);

} // namespace CEGUI
