/*
 * Draws the list of a combo box inside a frame made of images. The constructor measures the
 * frame's edges, and these sizes inset both the background and the area for the rows. The frame
 * object keeps its own size and alpha, which the event handlers pass on when the window's change.
 * On drawing, the background and frame go into the buffer first and the rows after them.
 */
#include "TLComboDropList.h"
#include <CEGUI/widgets/Scrollbar.h>
#include "TLListItems.h"
#include "TLScrollablePane.h"
#include "TLOwnedScrollbars.h"

namespace CEGUI {

const char TLComboDropList::WidgetTypeName[] = "TambleLook/ComboDropList";
const char TLComboDropList::ImagesetName[] = "TambleLook";
const char TLComboDropList::TopLeftImageName[] = "StaticFrameTopLeft";
const char TLComboDropList::TopRightImageName[] = "StaticFrameTopRight";
const char TLComboDropList::BottomLeftImageName[] = "StaticFrameBottomLeft";
const char TLComboDropList::BottomRightImageName[] = "StaticFrameBottomRight";
const char TLComboDropList::LeftEdgeImageName[] = "StaticFrameLeft";
const char TLComboDropList::RightEdgeImageName[] = "StaticFrameRight";
const char TLComboDropList::TopEdgeImageName[] = "StaticFrameTop";
const char TLComboDropList::BottomEdgeImageName[] = "StaticFrameBottom";
const char TLComboDropList::BackgroundImageName[] = "Background";
const char TLComboDropList::SelectionBrushImageName[] = "Background";
const char TLComboDropList::MouseCursorImageName[] = "MouseArrow";
const char TLComboDropList::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLComboDropList::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";

TLComboDropList::TLComboDropList(const String& type, const String& name)
    : ComboDropList(type, name), d_leftWidth(0), d_rightWidth(0), d_topHeight(0), d_bottomHeight(0) {
    setWindowRenderer(TLListboxRenderer::Name);
    // The edge sizes are read from the images once; the background and the row area both rely on
    // them, so other edge images would need another call.
    storeFrameSizes();
    d_frame = TLFrameOfLook<TLComboDropList>();
    d_background.setImage(ImageOf(ImagesetName, BackgroundImageName));
    d_background.setHorzFormatting(HF_STRETCHED);
    d_background.setVertFormatting(VF_STRETCHED);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    // It opens below the combo box, wherever its parent ends.
    setClippedByParent(false);
}

TLComboDropList::~TLComboDropList() = default;

void TLComboDropList::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftEdgeImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightEdgeImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopEdgeImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomEdgeImageName));
}

void TLComboDropList::initialiseComponents() {
    // The bars have to be added before the base call, because CEGUI's listbox fetches both by name
    // there to connect their events.
    AddComponents(*this, {createVertScrollbar(VertScrollbarName), createHorzScrollbar(HorzScrollbarName)});
    ComboDropList::initialiseComponents();
}

Scrollbar* TLComboDropList::createVertScrollbar(const String& name) const {
    return CreateOwnedScrollbar(VertScrollbarTypeName, name, true);
}

Scrollbar* TLComboDropList::createHorzScrollbar(const String& name) const {
    return CreateOwnedScrollbar(HorzScrollbarTypeName, name, false);
}

void TLComboDropList::onSized(ElementEventArgs& e) {
    Listbox::onSized(e);
    const Sizef size = getPixelSize();
    // The frame does not follow the window by itself: without this it would be drawn at the size
    // it had before.
    d_frame.setSize(size);
}

void TLComboDropList::onAlphaChanged(WindowEventArgs& e) {
    Window::onAlphaChanged(e);
    // The effective alpha already includes that of the parents where it is inherited, so the frame
    // fades along with the combo box.
    d_frame.setAlpha(getEffectiveAlpha());
}

Rectf TLComboDropList::getListRenderArea() const {
    return AreaBeforeOwnedScrollbars(getPixelSize(), d_leftWidth, d_topHeight, d_rightWidth, d_bottomHeight,
                                     getVertScrollbar(), getHorzScrollbar());
}

void TLComboDropList::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    ComboDropList::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    // A layout can be asked for before initialiseComponents has added the bars, and CEGUI's
    // getters throw for a child that does not exist.
    if (!isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    // The bars are placed after the base's layout, so that this placement is the one that stands.
    LayoutScrollbarPair(*this, *getVertScrollbar(), *getHorzScrollbar());
}

void TLComboDropList::cacheListboxBaseImagery() {
    const Sizef size = getPixelSize();
    // The background covers only the inside of the frame: a 200 by 100 window with edges of 5 on
    // each side gets a background of 190 by 90 at (5, 5). The frame itself starts at the window's
    // corner.
    TLDrawFramedBackground(
        getGeometryBuffer(), d_background,
        Rectf(Vector2f(d_leftWidth, d_topHeight),
              Sizef(size.d_width - d_leftWidth - d_rightWidth, size.d_height - d_topHeight - d_bottomHeight)),
        d_frame, Vector2f(0, 0), getEffectiveAlpha());
}

void TLComboDropList::drawLook() {
    if (IsClippedAway(*this)) return;
    cacheListboxBaseImagery();
    // The rows must come after the background, which would otherwise cover them.
    TLListItems::DrawListbox(*this, getListRenderArea());
}

} // namespace CEGUI
