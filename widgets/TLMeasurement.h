#pragma once
#include "Measurement.h"

namespace CEGUI {

// The measurement of the diagram look: areas of "DiagramBase" with a
// "DiagramCorner" on top, and a legend item of a coloured square and the text.
class TLMeasurement : public Measurement {
public:
    TLMeasurement(const String& name, const String& legendText, const Colour& colour, unsigned index, Diagram& diagram)
        : Measurement(name, legendText, colour, index, diagram) {}

    void drawStep(const Step& values, const Step& pixels, bool stacked) override;

protected:
    Window* createLegendItem() override;

private:
    // The area between the zero line and the straight line from ya to yb;
    // split where it crosses zero.
    void drawArea(const Step& values, const Step& pixels, float ya, float yb);
};

} // namespace CEGUI
