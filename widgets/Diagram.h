#pragma once
#include <CEGUI/Window.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Measurement.h"
#include "TLClipRedraw.h"
#include "TLFrame.h"
#include "TLLook.h"

namespace CEGUI {

class StaticLayout;

// A graph of named measurements drawn as filled areas along x, stacked on
// each other by default, with a legend on the left, labels along both axes,
// thin marks at chosen x and y, and scrollbars when the data does not fit.
class Diagram : public TLClipRedraw<Window>, public TLLook {
public:
    class UnknownMeasurement : public std::exception {
    public:
        explicit UnknownMeasurement(const std::string& message) : d_message(message) {}
        const char* what() const noexcept override { return d_message.c_str(); }

    private:
        std::string d_message;
    };

    static const float LegendWidth;      // 100
    static const float ScrollsThickness; // 15

    Diagram(const String& type, const String& name);
    ~Diagram() override;

    // The legend and the scrollbars.
    void initialiseComponents() override;

    // CEGUI's AlreadyExistsException for a name already there.
    void addMeasurement(const String& name, const String& legendText, const Colour& colour);
    // Appends the names, in order, to the vector.
    void getMeasurements(std::vector<String>& names) const;
    size_t getMeasurementCount() const { return d_measurements.size(); }
    Measurement* getMeasurement(size_t index) const { return d_measurements.at(index).get(); }

    // The x range takes in x even when the name is unknown.
    void setValue(const String& name, float x, float y);
    float getValue(const String& name, float x) const;
    // Empties the measurement; the x range is taken afresh from the others.
    void clearValues(const String& name);

    void setXLabel(const String& text, float x);
    void setYLabel(const String& text, float y);
    void clearXLabels();
    void clearYLabels();
    const std::map<float, String>& getXLabels() const { return d_xLabels; }
    const std::map<float, String>& getYLabels() const { return d_yLabels; }
    void setXMark(float x);
    void setYMark(float y);
    void clearXMarks();
    void clearYMarks();
    const std::vector<float>& getXMarks() const { return d_xMarks; }
    const std::vector<float>& getYMarks() const { return d_yMarks; }

    // With the labels' positions.
    float getXMin() const;
    float getXMax() const;
    float getYMin() const { return getYMin(d_superimposed); }
    float getYMax() const { return getYMax(d_superimposed); }

    // Pixels per x and y unit; 0 or less is worked out from the graph's size.
    void setUnitPixelSize(const Sizef& size);
    Sizef getUnitSize() const;
    void setSuperImposed(bool superimposed);
    bool isSuperImposed() const { return d_superimposed; }

    // The area the measurements are drawn in, in the diagram's own pixels.
    Rectf getGraphRect() const;
    bool isHorzScrollNeeded() const;
    bool isVertScrollNeeded() const;
    Scrollbar* getHorzScrollbar() const { return d_horzScrollbar; }
    Scrollbar* getVertScrollbar() const { return d_vertScrollbar; }
    StaticLayout* getLegendLayout() const { return d_legendLayout; }
    float getXLabelBandHeight() const { return d_xLabelHeight; }
    float getYLabelBandWidth() const { return d_yLabelWidth; }
    // Steps drawn on the last drawing, for the drawing's cost.
    size_t getDrawnStepCount() const { return d_drawnSteps; }

    void drawLook() override;

    // Draws an image into the diagram, in its own pixels.
    void drawImage(const Image& image, const Rectf& area, bool mirrorX, bool mirrorY, const Rectf* clip,
                   const Colour& colour);

protected:
    virtual Measurement* createMeasurement(const String& name, const String& legendText, const Colour& colour,
                                           unsigned index) = 0;
    virtual StaticLayout* createLegendLayout() = 0;
    virtual Scrollbar* createVerticalScrollbar() = 0;
    virtual Scrollbar* createHorizontalScrollbar() = 0;
    virtual void UpdateLegendLayout();
    virtual void drawMark(const Rectf& rect) = 0;

    // Labels, areas and marks; then the frame.
    virtual void populateRenderCache();
    void drawSelf();
    void onSized(ElementEventArgs& e) override;
    Vector2f GetPixelFromValue(const Vector2f& value) const;

    TLFrame d_frame;

private:
    float getYMin(bool stacked) const;
    float getYMax(bool stacked) const;
    Measurement* find(const String& name) const;
    void widenXRange(float x);
    void updateScrollbars();
    bool OnGraphScrolled(const EventArgs& e);
    void changed();

    Sizef d_unitPixelSize;
    std::vector<std::unique_ptr<Measurement>> d_measurements;
    Scrollbar* d_horzScrollbar;
    Scrollbar* d_vertScrollbar;
    bool d_superimposed;
    float d_xStep;
    float d_minX, d_maxX;
    float d_xLabelHeight, d_yLabelWidth;
    std::map<float, String> d_xLabels, d_yLabels;
    std::vector<float> d_xMarks, d_yMarks;
    StaticLayout* d_legendLayout;
    size_t d_drawnSteps;
};

} // namespace CEGUI
