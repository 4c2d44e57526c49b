/*
 * Paints a darkened fill inside the list's frame and supplies the frame and scrollbar that the
 * base class asks for through its virtual methods.
 */
#include "TLWidgetDropDownList.h"
#include "TLColours.h"
#include "TLImageFill.h"

namespace CEGUI {

const char TLWidgetDropDownList::WidgetTypeName[] = "TambleLook/WidgetDropDownList";
const Colour TLWidgetDropDownList::FillColour(0.45f, 0.38f, 0.28f);

TLWidgetDropDownList::~TLWidgetDropDownList() = default;

// The names are positional: four corners, then left, top, right and bottom edges.
// TLWidgetDropDownListbox uses the same frame.
TLFrame TLDropDownFrame() {
    const char* const names[8] = {"StaticFrameTopLeft",     "StaticFrameTopRight", "StaticFrameBottomLeft",
                                  "StaticFrameBottomRight", "StaticFrameLeft",     "StaticFrameTop",
                                  "StaticFrameRight",       "StaticFrameBottom"};
    return TLFrameOfImages("TambleLook", names);
}

void TLWidgetDropDownList::initialiseComponents() {
    WidgetDropDownList::initialiseComponents();
    d_fill = ImageOf("TambleLook", "StaticFrameFill");
}

TLFrame TLWidgetDropDownList::InitialiseFrame() { return TLDropDownFrame(); }

// The cast is unchecked, so the type registered under this name must derive from Scrollbar.
Scrollbar* TLWidgetDropDownList::CreateVertScrollbar() {
    return static_cast<Scrollbar*>(
        WindowManager::getSingleton().createWindow("TambleLook/VerticalScrollbar", getName() + "_vertscrollbar"));
}

void TLWidgetDropDownList::drawLook() {
    if (!IsClippedAway(*this)) {
        const Rectf inner = ToLocal(*this, getUnclippedInnerRect().get());
        TLDrawStretched(getGeometryBuffer(), d_fill, inner, nullptr,
                        TLColours::Uniform(FillColour, getEffectiveAlpha()));
    }
    // Comes after the fill, which would otherwise cover what the base draws.
    WidgetDropDownList::drawLook();
}

} // namespace CEGUI
