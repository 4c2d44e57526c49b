/*
 * Supplies the vertical scrollbar of a scrolling text item and takes its width off the text area
 * while it is visible.
 */
#include "TLTextItemEx.h"
#include "TLMetrics.h"
#include "TLScrollablePane.h"

namespace CEGUI {

const char TLTextItemEx::WidgetTypeName[] = "TambleLook/TextItemEx";

TLTextItemEx::~TLTextItemEx() = default;

Rectf TLTextItemEx::getTextRenderArea() const {
    Rectf area = TextItemEx::getTextRenderArea();
    if (const Scrollbar* bar = getVertScrollbar())
        if (bar->isVisible()) area.d_max.d_x -= bar->getPixelSize().d_width;
    return area;
}

Scrollbar* TLTextItemEx::CreateVertScrollbar() {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(
        TLScrollablePane::VertScrollbarTypeName, getName() + "_auto__vertScroll"));
    bar->setAutoWindow(true);
    const float thickness = static_cast<float>(TLScrollablePane::ScrollbarThickness);
    bar->setMaxSize(TLMetrics::AbsoluteSize(thickness, 5000.0f));
    // With equal minimum and maximum widths the bar keeps its thickness, although the size set
    // next is zero.
    bar->setMinSize(TLMetrics::AbsoluteSize(thickness, 0.0f));
    TLMetrics::SetAbsoluteSize(*bar, Sizef(0.0f, 0.0f));
    // Starts hidden, so getTextRenderArea takes off no width until the bar is shown.
    bar->setVisible(false);
    return bar;
}

} // namespace CEGUI
