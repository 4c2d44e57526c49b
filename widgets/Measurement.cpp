#include "Measurement.h"
#include <algorithm>
#include <cmath>
#include "Diagram.h"

namespace CEGUI {

Measurement::Measurement(const String& name, const String& legendText, const Colour& colour, unsigned index,
                         Diagram& diagram)
    : d_name(name), d_legendText(legendText), d_colour(colour), d_index(index), d_minX(0), d_maxX(0),
      d_diagram(diagram), d_legendItem(nullptr) {}

Measurement::~Measurement() = default;

void Measurement::buildLegendItem() { d_legendItem = createLegendItem(); }

float Measurement::valueAt(float x) const {
    const auto exact = d_values.find(x);
    if (exact != d_values.end()) return exact->second;
    const auto hi = d_values.upper_bound(x);
    if (hi == d_values.end() || hi == d_values.begin()) return 0.0f;
    const auto lo = std::prev(hi);
    const double y = lo->second + (static_cast<double>(x) - lo->first) / (static_cast<double>(hi->first) - lo->first) *
                                      (static_cast<double>(hi->second) - lo->second);
    // Up to the next hundredth; a value on a hundredth stays there despite the
    // rounding of the division (0.3 is not taken up to 0.31).
    return static_cast<float>(std::ceil(y * 100.0 - 1e-6) / 100.0);
}

float Measurement::stackedValueAt(float x) const {
    float value = valueAt(x);
    if (d_index > 0 && d_index - 1 < d_diagram.getMeasurementCount())
        value += d_diagram.getMeasurement(d_index - 1)->stackedValueAt(x);
    return value;
}

void Measurement::setValue(float x, float y) {
    d_minX = std::min(d_minX, x);
    d_maxX = std::max(d_maxX, x);
    d_values[x] = y;
}

void Measurement::clearValues() {
    d_values.clear();
    d_minX = d_maxX = 0;
}

} // namespace CEGUI
