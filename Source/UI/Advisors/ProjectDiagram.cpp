/*
 * Saves and loads the contents of a diagram through one function that runs the same sequence in
 * both directions. Marks, labels and range pass through local copies, which start from the diagram
 * and are overwritten when reading. The diagram itself is changed only on reading, after the range
 * and the number of values have been checked. The values come last, measurement by measurement.
 */
#include "UI/Advisors/ProjectDiagram.h"
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "Core/CEGUIStringForm.h"
#include "Diagram.h"
#include "Serializer.h"

namespace Build {

namespace {

using Labels = std::map<float, CEGUI::String>;

// When writing, the labels go out in the map's order of x and the output list stays untouched.
// When reading, the map only supplies a first count, which the stream's replaces, and the pairs
// land in the list.
void SerializeLabels(Tarnwick::Serializer& s, const Labels& labels, std::vector<std::pair<float, std::string>>& read) {
    uint32_t count = uint32_t(labels.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // The x and the string's length at the least.
        s.RequireCount(count, 8, "diagram labels");
        read.assign(count, {});
        for (auto& label : read) {
            s.SerializeInt(label.first);
            SerializeCEGUIString(s, label.second);
        }
        return;
    }
    for (const auto& label : labels) {
        // Copied because a map's key is const, while the serializer needs a variable it could also
        // read into.
        float x = label.first;
        std::string text = label.second.c_str();
        s.SerializeInt(x);
        SerializeCEGUIString(s, text);
    }
}

CEGUI::String Utf8(const std::string& text) {
    // The cast selects the constructor that decodes UTF-8, so a character of several bytes stays
    // one character.
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

} // namespace

// The step is not saved, nor are the measurement names. The reader must pass the same non-zero
// step and a diagram with the same measurements in the same order, or values end up in the wrong
// place.
void ProjectDiagram::Serialize(Tarnwick::Serializer& s, CEGUI::Diagram& diagram, float step) {
    s.Mark("ProjectDiagram");
    std::vector<float> xMarks = diagram.getXMarks(), yMarks = diagram.getYMarks();
    s.VectorCollection(xMarks);
    s.VectorCollection(yMarks);
    std::vector<std::pair<float, std::string>> xLabels, yLabels;
    SerializeLabels(s, diagram.getXLabels(), xLabels);
    SerializeLabels(s, diagram.getYLabels(), yLabels);
    float xMin = diagram.getXMin(), xMax = diagram.getXMax();
    s.SerializeInt(xMin);
    s.SerializeInt(xMax);
    std::vector<CEGUI::String> names;
    diagram.getMeasurements(names);
    // x min, x min + step, ... up to x max, counted rather than stepped: a
    // damaged range whose step is lost in the float's precision still ends.
    const double count = xMax > xMin ? std::floor((double(xMax) - xMin) / step) + 1 : 0;
    if (s.IsReading()) {
        if (!std::isfinite(xMin) || !std::isfinite(xMax) || xMax < xMin)
            s.Refuse("a diagram whose x range is not a range");
        // Compared as a double, before the cast below to 32 bits, which could not hold a larger
        // product.
        if (count * double(names.size()) > 0xFFFFFFFF) s.Refuse("more diagram values than a stream holds");
        s.RequireCount(uint32_t(count * double(names.size())), 4, "diagram values");
        diagram.clearXMarks();
        diagram.clearYMarks();
        for (float x : xMarks) diagram.setXMark(x);
        for (float y : yMarks) diagram.setYMark(y);
        diagram.clearXLabels();
        diagram.clearYLabels();
        for (const auto& label : xLabels) diagram.setXLabel(Utf8(label.second), label.first);
        for (const auto& label : yLabels) diagram.setYLabel(Utf8(label.second), label.first);
        for (const CEGUI::String& name : names) diagram.clearValues(name);
    }
    for (const CEGUI::String& name : names)
        for (uint32_t i = 0; i < uint32_t(count); ++i) {
            // Computed from the index in double, so rounding errors do not add up over a long
            // range.
            const float x = float(double(xMin) + double(i) * step);
            float value = s.IsReading() ? 0.0f : diagram.getValue(name, x);
            s.SerializeInt(value);
            if (s.IsReading()) diagram.setValue(name, x, value);
        }
    s.Mark("EndProjectDiagram");
}

} // namespace Build
