#pragma once
#include "Diagram.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The diagram look: the button frame round the graph, the module's
// scrollbars, a legend laid out one item per row, and red marks.
class TLDiagram : public Diagram {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char FrameTopLeftImageName[], FrameTopRightImageName[], FrameBottomLeftImageName[],
        FrameBottomRightImageName[], FrameLeftImageName[], FrameTopImageName[], FrameRightImageName[],
        FrameBottomImageName[];

    TLDiagram(const String& type, const String& name) : Diagram(type, name) {}
    ~TLDiagram() override;

    void initialiseComponents() override;

protected:
    Measurement* createMeasurement(const String& name, const String& legendText, const Colour& colour,
                                   unsigned index) override;
    StaticLayout* createLegendLayout() override;
    Scrollbar* createVerticalScrollbar() override;
    Scrollbar* createHorizontalScrollbar() override;
    void UpdateLegendLayout() override;
    void drawMark(const Rectf& rect) override;
};

TL_DECLARE_FACTORY(TLDiagram);

} // namespace CEGUI
