/*
 * Builds and draws the framed list box. The constructor looks up the images and measures the
 * frame's edges, and initialiseComponents adds the two scrollbars before the base class looks for
 * them. From then on the stored edge sizes and the scrollbars decide the item area, which the
 * window renderer and drawLook both get from getListRenderArea. A redraw puts down the background
 * and frame first and the items last.
 */
#include "TLListbox.h"
#include "TLColours.h"
#include "TLListItems.h"
#include "TLScrollablePane.h"
#include "TLOwnedScrollbars.h"

namespace CEGUI {

const char TLListbox::WidgetTypeName[] = "TambleLook/Listbox";
const char TLListbox::ImagesetName[] = "TambleLook";
const char TLListbox::TopLeftImageName[] = "StaticFrameTopLeft";
const char TLListbox::TopRightImageName[] = "StaticFrameTopRight";
const char TLListbox::BottomLeftImageName[] = "StaticFrameBottomLeft";
const char TLListbox::BottomRightImageName[] = "StaticFrameBottomRight";
const char TLListbox::LeftEdgeImageName[] = "StaticFrameLeft";
const char TLListbox::RightEdgeImageName[] = "StaticFrameRight";
const char TLListbox::TopEdgeImageName[] = "StaticFrameTop";
const char TLListbox::BottomEdgeImageName[] = "StaticFrameBottom";
const char TLListbox::BackgroundImageName[] = "Background";
const char TLListbox::SelectionBrushImageName[] = "Background";
const char TLListbox::MouseCursorImageName[] = "MouseArrow";
const char TLListbox::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";
const char TLListbox::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";

TLListbox::TLListbox(const String& type, const String& name)
    : ListboxEx(type, name), d_leftWidth(0), d_rightWidth(0), d_topHeight(0), d_bottomHeight(0) {
    // The images must be loaded before a list box is created: ImageOf throws on a missing one, and
    // the exception leaves the constructor.
    storeFrameSizes();
    d_frame = TLFrameOfLook<TLListbox>();
    d_background.setImage(ImageOf(ImagesetName, BackgroundImageName));
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLListbox::~TLListbox() = default;

void TLListbox::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftEdgeImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightEdgeImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopEdgeImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomEdgeImageName));
}

void TLListbox::initialiseComponents() {
    // CEGUI's list box finds its scrollbars by exactly these names and subscribes to their events
    // while it initialises, so they have to be children by then.
    AddComponents(*this, {createVertScrollbar(VertScrollbarName), createHorzScrollbar(HorzScrollbarName)});
    ListboxEx::initialiseComponents();
}

// Virtual, and first called from initialiseComponents rather than the constructor, so a derived
// look's override takes effect.
Scrollbar* TLListbox::createVertScrollbar(const String& name) const {
    return CreateOwnedScrollbar(VertScrollbarTypeName, name, true);
}

Scrollbar* TLListbox::createHorzScrollbar(const String& name) const {
    return CreateOwnedScrollbar(HorzScrollbarTypeName, name, false);
}

void TLListbox::setBackgroundImage(const Image* image) {
    d_background.setImage(image);
    invalidate();
}

void TLListbox::onSized(ElementEventArgs& e) {
    Listbox::onSized(e);
    // The frame keeps a size of its own, and drawing passes it only a position, so it has to
    // follow the window here.
    d_frame.setSize(getPixelSize());
}

// Worked out anew on each call, so a change of size or of the scrollbars shows in the next layout
// or redraw without anything to reset.
Rectf TLListbox::getListRenderArea() const {
    return AreaBeforeOwnedScrollbars(getPixelSize(), d_leftWidth, d_topHeight, d_rightWidth, d_bottomHeight,
                                     getVertScrollbar(), getHorzScrollbar());
}

void TLListbox::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    ListboxEx::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    // A layout can be asked for before both scrollbars have been added, and looking up a missing
    // child by name throws.
    if (!isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    LayoutScrollbarPair(*this, *getVertScrollbar(), *getHorzScrollbar());
}

void TLListbox::cacheListboxBaseImagery() {
    const Sizef size = getPixelSize();
    // The background fills only the space between the edges: a 200 by 100 window with edges of 4
    // gets the rectangle from (4, 4) to (196, 96).
    TLDrawFramedBackground(getGeometryBuffer(), d_background,
                           Rectf(d_leftWidth, d_topHeight, size.d_width - d_rightWidth, size.d_height - d_bottomHeight),
                           d_frame, Vector2f(0, 0), getEffectiveAlpha());
}

void TLListbox::drawLook() {
    // Leaves before any geometry is added, so a list that is clipped away costs no item drawing
    // either.
    if (IsClippedAway(*this)) return;
    cacheListboxBaseImagery();
    TLListItems::DrawListbox(*this, getListRenderArea());
}

} // namespace CEGUI
