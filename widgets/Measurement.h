#pragma once
#include <CEGUI/Colour.h>
#include <CEGUI/String.h>
#include <map>

namespace CEGUI {

class Diagram;
class Window;

// A named series of (x, y) values of a diagram, drawn as an area step by
// step along x, with its item in the diagram's legend.
class Measurement {
public:
    // One step of the drawing, in values (top is the higher value) or in
    // pixels (top is the higher point on the screen).
    struct Step {
        float left, right, top, bottom;
    };

    Measurement(const String& name, const String& legendText, const Colour& colour, unsigned index, Diagram& diagram);
    virtual ~Measurement();
    Measurement(const Measurement&) = delete;
    Measurement& operator=(const Measurement&) = delete;

    void buildLegendItem();
    // Draws the area of one step into the diagram.
    virtual void drawStep(const Step& values, const Step& pixels, bool stacked) = 0;

    const String& getName() const { return d_name; }
    const String& getLegendText() const { return d_legendText; }
    const Colour& getColour() const { return d_colour; }
    unsigned getIndex() const { return d_index; }
    Diagram& getDiagram() const { return d_diagram; }
    Window* getLegendItem() const { return d_legendItem; }
    const std::map<float, float>& getValues() const { return d_values; }
    float getMinX() const { return d_minX; }
    float getMaxX() const { return d_maxX; }

    // The stored y at x; between two stored points the straight line between
    // them, rounded up to two decimals; 0 outside them.
    float valueAt(float x) const;
    // The value on top of the measurements before this one.
    float stackedValueAt(float x) const;
    // Stores y at x (replacing) and widens the own x range.
    void setValue(float x, float y);
    // No values, the own x range back at 0.
    void clearValues();

protected:
    virtual Window* createLegendItem() = 0;

private:
    String d_name;
    String d_legendText;
    Colour d_colour;
    unsigned d_index;
    std::map<float, float> d_values;
    float d_minX;
    float d_maxX;
    Diagram& d_diagram;
    Window* d_legendItem;
};

} // namespace CEGUI
