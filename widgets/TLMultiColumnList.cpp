#include "TLMultiColumnList.h"
#include <CEGUI/CoordConverter.h>
#include <CEGUI/Font.h>
#include "TLColours.h"
#include "TLListItems.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLMultiColumnList::WidgetTypeName[] = "TambleLook/MultiColumnList";
const char TLMultiColumnList::ImagesetName[] = "TambleLook";
const char TLMultiColumnList::TopLeftImageName[] = "StaticFrameTopLeft";
const char TLMultiColumnList::TopRightImageName[] = "StaticFrameTopRight";
const char TLMultiColumnList::BottomLeftImageName[] = "StaticFrameBottomLeft";
const char TLMultiColumnList::BottomRightImageName[] = "StaticFrameBottomRight";
const char TLMultiColumnList::LeftEdgeImageName[] = "StaticFrameLeft";
const char TLMultiColumnList::RightEdgeImageName[] = "StaticFrameRight";
const char TLMultiColumnList::TopEdgeImageName[] = "StaticFrameTop";
const char TLMultiColumnList::BottomEdgeImageName[] = "StaticFrameBottom";
const char TLMultiColumnList::BackgroundImageName[] = "Background";
const char TLMultiColumnList::SelectionBrushImageName[] = "Background";
const char TLMultiColumnList::MouseCursorImageName[] = "MouseArrow";
const char TLMultiColumnList::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";
const char TLMultiColumnList::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLMultiColumnList::ListHeaderTypeName[] = "TambleLook/ListHeader";

TLMultiColumnList::TLMultiColumnList(const String& type, const String& name)
    : MultiColumnList(type, name), d_framePosition(0, 0), d_backgroundArea(0, 0, 0, 0) {
    setWindowRenderer(TLMultiColumnListRenderer::Name);
    d_frame = TLFrameOfLook<TLMultiColumnList>();
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftEdgeImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightEdgeImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopEdgeImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomEdgeImageName));
    d_background.setImage(ImageOf(ImagesetName, BackgroundImageName));
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLMultiColumnList::~TLMultiColumnList() = default;

void TLMultiColumnList::storeFrameSizes() { d_leftWidth = d_rightWidth = d_topHeight = d_bottomHeight = 2.0f; }

void TLMultiColumnList::initialiseComponents() {
    AddComponents(*this, {createListHeader(ListHeaderName), createVertScrollbar(VertScrollbarName),
                          createHorzScrollbar(HorzScrollbarName)});
    MultiColumnList::initialiseComponents();
}

ListHeader* TLMultiColumnList::createListHeader(const String& name) const {
    Window* header = WindowManager::getSingleton().createWindow(ListHeaderTypeName, name);
    header->setMinSize(TLMetrics::RelativeSize(0.0f, 0.014f));
    header->setMaxSize(TLMetrics::RelativeSize(1.0f, 1.0f));
    return static_cast<ListHeader*>(header);
}

Scrollbar* TLMultiColumnList::createVertScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(VertScrollbarTypeName, name));
    bar->setMinSize(TLMetrics::AbsoluteSize(25.0f, 0.0f));
    bar->setMaxSize(TLMetrics::AbsoluteSize(25.0f, 5000.0f));
    bar->setVisible(false);
    // A subscriber owns its functor: one each.
    auto* self = const_cast<TLMultiColumnList*>(this);
    bar->subscribeEvent(Window::EventShown, Event::Subscriber(&TLMultiColumnList::OnVertScrollVisibilityChange, self));
    bar->subscribeEvent(Window::EventHidden, Event::Subscriber(&TLMultiColumnList::OnVertScrollVisibilityChange, self));
    return bar;
}

Scrollbar* TLMultiColumnList::createHorzScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(HorzScrollbarTypeName, name));
    bar->setMinSize(TLMetrics::AbsoluteSize(0.0f, 25.0f));
    bar->setMaxSize(TLMetrics::AbsoluteSize(5000.0f, 25.0f));
    return bar;
}

bool TLMultiColumnList::OnVertScrollVisibilityChange(const EventArgs& e) {
    if (!isChild(ListHeaderName) || getColumnCount() == 0) return true;
    const Window* bar = static_cast<const WindowEventArgs&>(e).window;
    ListHeader* header = getListHeader();
    const uint last = getColumnCount() - 1;
    const float width = CoordConverter::asAbsolute(header->getColumnWidth(last), header->getPixelSize().d_width);
    const float change = bar->getPixelSize().d_width + 5.0f;
    header->setColumnWidth(last, TLMetrics::Absolute(bar->isVisible() ? width - change : width + change));
    return true;
}

void TLMultiColumnList::onSized(ElementEventArgs& e) {
    MultiColumnList::onSized(e);
    const Sizef size = getPixelSize();
    const float header = isChild(ListHeaderName) ? getListHeader()->getPixelSize().d_height : 0.0f;
    d_frame.setSize(Sizef(size.d_width, size.d_height - header));
    d_framePosition = Vector2f(0, header);
    // Inside the frame, so that no strip of the list is left bare along its edges.
    d_backgroundArea =
        Rectf(Vector2f(d_leftWidth, header + d_topHeight),
              Sizef(size.d_width - d_leftWidth - d_rightWidth, size.d_height - header - d_topHeight - d_bottomHeight));
}

Rectf TLMultiColumnList::getListRenderArea() const {
    const Sizef size = getPixelSize();
    const Scrollbar* vertical = getVertScrollbar();
    const Scrollbar* horizontal = getHorzScrollbar();
    const float header = getListHeader()->getPixelSize().d_height;
    const float right = vertical->isVisible() ? size.d_width - (vertical->getPixelSize().d_width + d_rightWidth)
                                              : size.d_width - d_rightWidth;
    const float bottom = horizontal->isVisible()
                             ? size.d_height - 5 - (horizontal->getPixelSize().d_height + d_bottomHeight)
                             : size.d_height - 5 - d_bottomHeight;
    return Rectf(d_leftWidth + 5, header + d_topHeight + 5, right, bottom);
}

void TLMultiColumnList::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    MultiColumnList::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (!isChild(ListHeaderName) || !isChild(VertScrollbarName) || !isChild(HorzScrollbarName)) return;
    ListHeader* header = getListHeader();
    Scrollbar* vertical = getVertScrollbar();
    Scrollbar* horizontal = getHorzScrollbar();
    const Sizef size = getPixelSize();
    const Font* font = getFont();
    const float lineSpacing = font ? font->getLineSpacing(1.0f) : 0.0f;

    const Vector2f a = TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, d_bottomHeight));
    const Vector2f b = TLMetrics::ToRelative(*this, Vector2f(d_rightWidth, d_topHeight));
    header->setPosition(TLMetrics::RelativePoint(0, 0));
    const Sizef headerSize = TLMetrics::ToRelative(*this, Sizef(size.d_width, 1.8f * lineSpacing));
    header->setSize(TLMetrics::RelativeSize(headerSize.d_width, headerSize.d_height));
    const Sizef h = TLMetrics::ToRelative(*this, header->getPixelSize());

    vertical->setSize(TLMetrics::RelativeSize(0.05f, 1.0f - h.d_height - a.d_y - b.d_y));
    const Sizef v = TLMetrics::ToRelative(*this, vertical->getPixelSize());
    const float barHeight = size.d_height != 0.0f ? size.d_width * v.d_width / size.d_height : 0.0f;
    horizontal->setSize(
        TLMetrics::RelativeSize((vertical->isVisible() ? 1.0f - v.d_width : 1.0f) - (b.d_x + a.d_x), barHeight));
    const Sizef s = TLMetrics::ToRelative(*this, horizontal->getPixelSize());

    vertical->setPosition(TLMetrics::RelativePoint(1.0f - v.d_width - a.d_x, h.d_height + b.d_y));
    horizontal->setPosition(TLMetrics::RelativePoint(a.d_x, 1.0f - s.d_height - a.d_y));
}

void TLMultiColumnList::cacheListboxBaseImagery() {
    TLDrawFramedBackground(getGeometryBuffer(), d_background, d_backgroundArea, d_frame, d_framePosition,
                           getEffectiveAlpha());
}

void TLMultiColumnList::drawLook() {
    if (IsClippedAway(*this)) return;
    cacheListboxBaseImagery();
    TLListItems::DrawMultiColumnList(*this, getListRenderArea());
}

} // namespace CEGUI
