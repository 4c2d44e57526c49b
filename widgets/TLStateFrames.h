#pragma once
#include <CEGUI/widgets/ButtonBase.h>
#include "TLFrame.h"
#include "TLLook.h"

namespace CEGUI {

// Declares in a look class the frame image names TLStateFrames::setImagesOf reads.
#define TL_STATE_FRAME_IMAGE_NAMES                                                                                     \
    static const char NormalLeftImageName[], NormalRightImageName[], NormalTopImageName[], NormalBottomImageName[],    \
        NormalTopLeftImageName[], NormalTopRightImageName[], NormalBottomLeftImageName[],                              \
        NormalBottomRightImageName[];                                                                                  \
    static const char HoverLeftImageName[], HoverRightImageName[], HoverTopImageName[], HoverBottomImageName[],        \
        HoverTopLeftImageName[], HoverTopRightImageName[], HoverBottomLeftImageName[], HoverBottomRightImageName[];    \
    static const char PushedLeftImageName[], PushedRightImageName[], PushedTopImageName[], PushedBottomImageName[],    \
        PushedTopLeftImageName[], PushedTopRightImageName[], PushedBottomLeftImageName[], PushedBottomRightImageName[]

// The state a button draws: pushed over hover over disabled over normal.
enum class TLButtonState { Normal, Hover, Pushed, Disabled };
TLButtonState TLButtonStateOf(const ButtonBase& button);

// The frames of the button-like looks: a fill inside a frame per state, the
// disabled state drawn in the normal frame. The fill's inset is the normal
// frame's edges.
class TLStateFrames {
public:
    TLStateFrames();

    // Takes the images a look publishes: ImagesetName, BackgroundImageName and
    // the Normal, Hover and Pushed frame image names.
    template <class Look>
    void setImagesOf() {
#define TL_STATE_FRAME_NAMES(State)                                                                                    \
    {                                                                                                                  \
        Look::State##TopLeftImageName, Look::State##TopRightImageName, Look::State##BottomLeftImageName,               \
            Look::State##BottomRightImageName, Look::State##LeftImageName, Look::State##TopImageName,                  \
            Look::State##RightImageName, Look::State##BottomImageName                                                  \
    }
        const char* const names[3][8] = {TL_STATE_FRAME_NAMES(Normal), TL_STATE_FRAME_NAMES(Hover),
                                         TL_STATE_FRAME_NAMES(Pushed)};
#undef TL_STATE_FRAME_NAMES
        setImages(Look::ImagesetName, names, Look::BackgroundImageName);
    }

    void setSize(const Sizef& size);
    void setAlpha(float alpha);

    const TLFrame& getNormalFrame() const { return d_normal; }
    const TLFrame& getHoverFrame() const { return d_hover; }
    const TLFrame& getPushedFrame() const { return d_pushed; }
    const TLFrame& getFrame(TLButtonState state) const;

    // Fills the area inside the frame's edges, then draws the frame round the area.
    void drawFill(GeometryBuffer& buffer, const Rectf& area, const ColourRect& colours) const;
    void drawFrame(GeometryBuffer& buffer, const TLFrame& frame, const Rectf& area) const;

private:
    // Per frame in TLFrame's order: top-left, top-right, bottom-left, bottom-right, left, top, right, bottom.
    void setImages(const char* imageset, const char* const names[3][8], const char* background);

    TLFrame d_normal;
    TLFrame d_hover;
    TLFrame d_pushed;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
    const Image* d_background;
};

} // namespace CEGUI
