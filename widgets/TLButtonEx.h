#pragma once
#include "ButtonEx.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// Declares the nine image names of one state of a framed button look:
// State##LeftImageName ... State##BottomRightImageName and State##FillImageName.
#define TL_FRAMED_STATE_IMAGE_NAMES(State)                                                                             \
    static const char State##LeftImageName[], State##RightImageName[], State##TopImageName[],                          \
        State##BottomImageName[], State##TopLeftImageName[], State##TopRightImageName[], State##BottomLeftImageName[], \
        State##BottomRightImageName[], State##FillImageName[]

// The eight frame names of one state of such a look, in CEGUI's frame order.
#define TL_FRAMED_STATE_FRAME_NAMES(Look, State)                                                                       \
    {                                                                                                                  \
        Look::State##TopLeftImageName, Look::State##TopRightImageName, Look::State##BottomLeftImageName,               \
            Look::State##BottomRightImageName, Look::State##LeftImageName, Look::State##TopImageName,                  \
            Look::State##RightImageName, Look::State##BottomImageName                                                  \
    }

// Puts the frames and fills of such a look's Normal, Hover and Pushed states on
// a button, and those of its Disabled state when asked.
template <class Look>
void TLApplyFramedStates(ButtonEx& button, bool withDisabled) {
#define TL_APPLY_FRAMED_STATE(State)                                                                                   \
    {                                                                                                                  \
        const char* const names[8] = TL_FRAMED_STATE_FRAME_NAMES(Look, State);                                         \
        button.Set##State##Frame(TLFrameOfImages(Look::ImagesetName, names));                                          \
        button.Set##State##Background(TLLook::ImageOf(Look::ImagesetName, Look::State##FillImageName));                \
    }
    TL_APPLY_FRAMED_STATE(Normal)
    TL_APPLY_FRAMED_STATE(Hover)
    TL_APPLY_FRAMED_STATE(Pushed)
    if (withDisabled) TL_APPLY_FRAMED_STATE(Disabled)
#undef TL_APPLY_FRAMED_STATE
}

// The framed extended button.
class TLButtonEx : public ButtonEx {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    TL_FRAMED_STATE_IMAGE_NAMES(Normal);
    TL_FRAMED_STATE_IMAGE_NAMES(Hover);
    TL_FRAMED_STATE_IMAGE_NAMES(Pushed);
    TL_FRAMED_STATE_IMAGE_NAMES(Disabled);
    static const Colour NormalTextColour, HoverTextColour, PushedTextColour, DisabledTextColour;
    static const Colour DisabledBackgroundColour;

    TLButtonEx(const String& type, const String& name) : ButtonEx(type, name) {}
    ~TLButtonEx() override;

    void initialiseComponents() override;

    // The normal, hover and pushed frames and backgrounds of the look, which
    // the radio button look shares.
    static void applyStateImagery(ButtonEx& button);
};

TL_DECLARE_FACTORY(TLButtonEx);

} // namespace CEGUI
