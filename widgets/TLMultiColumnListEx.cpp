#include "TLMultiColumnListEx.h"
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLListHeader.h"
#include "TLListItems.h"
#include "TLMetrics.h"
#include "TLOwnedScrollbars.h"

namespace CEGUI {

const char TLMultiColumnListEx::WidgetTypeName[] = "TambleLook/MultiColumnListEx";
const char TLMultiColumnListEx::ImagesetName[] = "TambleLook";
const char TLMultiColumnListEx::TopLeftImageName[] = "StaticFrameTopLeft";
const char TLMultiColumnListEx::TopRightImageName[] = "StaticFrameTopRight";
const char TLMultiColumnListEx::BottomLeftImageName[] = "StaticFrameBottomLeft";
const char TLMultiColumnListEx::BottomRightImageName[] = "StaticFrameBottomRight";
const char TLMultiColumnListEx::LeftEdgeImageName[] = "StaticFrameLeft";
const char TLMultiColumnListEx::RightEdgeImageName[] = "StaticFrameRight";
const char TLMultiColumnListEx::TopEdgeImageName[] = "StaticFrameTop";
const char TLMultiColumnListEx::BottomEdgeImageName[] = "StaticFrameBottom";
const char TLMultiColumnListEx::BackgroundImageName[] = "Background";
const char TLMultiColumnListEx::SelectionBrushImageName[] = "Background";
const char TLMultiColumnListEx::MouseCursorImageName[] = "MouseArrow";
const char* const TLMultiColumnListEx::ListHeaderTypeName = TLListHeader::WidgetTypeName;
const char* const TLMultiColumnListEx::VertScrollbarTypeName = "TambleLook/VerticalScrollbar";
const char* const TLMultiColumnListEx::HorzScrollbarTypeName = "TambleLook/HorizontalScrollbar";

TLMultiColumnListEx::TLMultiColumnListEx(const String& type, const String& name) : MultiColumnListEx(type, name) {
    d_frame = TLFrameOfLook<TLMultiColumnListEx>();
    d_background.setImage(ImageOf(ImagesetName, BackgroundImageName));
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    storeFrameSizes();
}

TLMultiColumnListEx::~TLMultiColumnListEx() = default;

void TLMultiColumnListEx::storeFrameSizes() { d_leftWidth = d_rightWidth = d_topHeight = d_bottomHeight = 4.0f; }

void TLMultiColumnListEx::initialiseComponents() {
    Window* header = WindowManager::getSingleton().createWindow(ListHeaderTypeName, ListHeaderName);
    header->setMinSize(TLMetrics::RelativeSize(0.0f, 0.014f));
    header->setMaxSize(TLMetrics::RelativeSize(1.0f, 1.0f));
    AddComponents(*this, {header, CreateOwnedScrollbar(VertScrollbarTypeName, VertScrollbarName, true),
                          CreateOwnedScrollbar(HorzScrollbarTypeName, HorzScrollbarName, false)});
    MultiColumnListEx::initialiseComponents();
}

void TLMultiColumnListEx::onSized(ElementEventArgs& e) {
    MultiColumnListEx::onSized(e);
    d_frame.setSize(getPixelSize());
}

Rectf TLMultiColumnListEx::getListRenderArea() const {
    return AreaBeforeOwnedScrollbars(getPixelSize(), d_leftWidth,
                                     getListHeader()->getPixelSize().d_height + d_topHeight, d_rightWidth,
                                     d_bottomHeight, getVertScrollbar(), getHorzScrollbar());
}

void TLMultiColumnListEx::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    MultiColumnListEx::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (!isChild(ListHeaderName) || !isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    ListHeader* header = getListHeader();
    Scrollbar* vertical = getVertScrollbar();
    Scrollbar* horizontal = getHorzScrollbar();
    const Sizef size = getPixelSize();
    const Font* font = getFont();
    const float lineSpacing = font ? font->getLineSpacing(1.0f) : 0.0f;

    const Vector2f headerPosition = TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, d_topHeight));
    header->setPosition(TLMetrics::RelativePoint(headerPosition.d_x, headerPosition.d_y));
    const Sizef headerSize =
        TLMetrics::ToRelative(*this, Sizef(size.d_width - d_leftWidth - d_rightWidth, 1.5f * lineSpacing));
    header->setSize(TLMetrics::RelativeSize(headerSize.d_width, headerSize.d_height));
    const Sizef h = TLMetrics::ToRelative(*this, header->getPixelSize());

    vertical->setSize(TLMetrics::RelativeSize(0.05f, 1.0f - h.d_height - headerPosition.d_y));
    const Sizef v = TLMetrics::ToRelative(*this, vertical->getPixelSize());
    const float barHeight = size.d_height != 0.0f ? size.d_width * v.d_width / size.d_height : 0.0f;
    horizontal->setSize(TLMetrics::RelativeSize(vertical->isVisible() ? 1.0f - v.d_width : 1.0f, barHeight));
    const Sizef s = TLMetrics::ToRelative(*this, horizontal->getPixelSize());

    vertical->setPosition(TLMetrics::RelativePoint(1.0f - v.d_width, headerPosition.d_y + h.d_height));
    horizontal->setPosition(TLMetrics::RelativePoint(0.0f, 1.0f - s.d_height));
}

void TLMultiColumnListEx::cacheListboxBaseImagery() {
    const Sizef size = getPixelSize();
    // Inside the frame, so that no strip of the list is left bare along its edges.
    TLDrawFramedBackground(
        getGeometryBuffer(), d_background,
        Rectf(Vector2f(d_leftWidth, d_topHeight),
              Sizef(size.d_width - d_leftWidth - d_rightWidth, size.d_height - d_topHeight - d_bottomHeight)),
        d_frame, Vector2f(0, 0), getEffectiveAlpha());
}

void TLMultiColumnListEx::drawLook() {
    if (IsClippedAway(*this)) return;
    cacheListboxBaseImagery();
    TLListItems::DrawMultiColumnList(*this, getListRenderArea());
}

} // namespace CEGUI
