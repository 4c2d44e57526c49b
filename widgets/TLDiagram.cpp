/*
 * Supplies the parts that a diagram is put together from: its frame images, measurements, legend
 * and scrollbars, along with the drawing of a mark. The create methods return new objects and keep
 * no pointer to them, so placing and owning them is left to the caller. The legend is arranged
 * separately, by UpdateLegendLayout, once it has its entries.
 */
#include "TLDiagram.h"
#include "TLMeasurement.h"
#include "TLStaticLayout.h"

namespace CEGUI {

const char TLDiagram::WidgetTypeName[] = "TambleLook/Diagram";
const char TLDiagram::ImagesetName[] = "TambleLook";
const char TLDiagram::FrameTopLeftImageName[] = "ButtonNormalTopLeft";
const char TLDiagram::FrameTopRightImageName[] = "ButtonNormalTopRight";
const char TLDiagram::FrameBottomLeftImageName[] = "ButtonNormalBottomLeft";
const char TLDiagram::FrameBottomRightImageName[] = "ButtonNormalBottomRight";
const char TLDiagram::FrameLeftImageName[] = "ButtonNormalLeft";
const char TLDiagram::FrameTopImageName[] = "ButtonNormalTop";
const char TLDiagram::FrameRightImageName[] = "ButtonNormalRight";
const char TLDiagram::FrameBottomImageName[] = "ButtonNormalBottom";

TLDiagram::~TLDiagram() = default;

void TLDiagram::initialiseComponents() {
    Diagram::initialiseComponents();
    // The names are told apart by position alone: the four corners first, then left, top, right
    // and bottom. Swapping two entries would put an image on the wrong side.
    const char* const frame[8] = {FrameTopLeftImageName,     FrameTopRightImageName, FrameBottomLeftImageName,
                                  FrameBottomRightImageName, FrameLeftImageName,     FrameTopImageName,
                                  FrameRightImageName,       FrameBottomImageName};
    d_frame = TLFrameOfImages(ImagesetName, frame);
}

Measurement* TLDiagram::createMeasurement(const String& name, const String& legendText, const Colour& colour,
                                          unsigned index) {
    return new TLMeasurement(name, legendText, colour, index, *this);
}

StaticLayout* TLDiagram::createLegendLayout() {
    // The legend's name contains the diagram's name, so a lookup by name has to build the same
    // string.
    auto* layout = static_cast<StaticLayout*>(
        WindowManager::getSingleton().createWindow(TLStaticLayout::WidgetTypeName, "__auto_LegendLayout_" + getName()));
    layout->SetLayout(StaticLayout::GridLayout);
    layout->setFrameEnabled(false);
    return layout;
}

Scrollbar* TLDiagram::createVerticalScrollbar() {
    return static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow("TambleLook/VerticalScrollbar",
                                                                              "__auto_vertScrollBar_" + getName()));
}

Scrollbar* TLDiagram::createHorizontalScrollbar() {
    return static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow("TambleLook/HorizontalScrollbar",
                                                                              "__auto_horzScrollBar_" + getName()));
}

void TLDiagram::UpdateLegendLayout() {
    StaticLayout* legend = getLegendLayout();
    // The grid is one cell per child by one: five entries give (5, 1). An empty legend gives (1,
    // 1), which keeps the grid from having a size of zero. The count is taken at this moment, so
    // the method has to run again after entries are added or removed.
    legend->SetGridSize(static_cast<unsigned>(std::max<size_t>(legend->getChildCount(), 1)), 1);
    legend->DoLayout();
}

void TLDiagram::drawMark(const Rectf& rect) {
    // CEGUI's Colour takes red, green, blue and alpha, so the mark's image is drawn in opaque red.
    drawImage(*ImageOf(ImagesetName, "DiagramBase"), rect, false, false, nullptr, Colour(1, 0, 0, 1));
}

} // namespace CEGUI
