/*
 * Draws measurements in steps over a shared x axis, with a legend at the left, labels, marks, a
 * frame and two scrollbars. Setters store data, widen the x range where an x comes in, and call
 * changed(), which settles the scrollbars and asks for a redraw. Geometry comes from getGraphRect
 * and getUnitSize, computed afresh on each call from the labels, frame, bars and ranges.
 * updateScrollbars and the drawing both use them, so the two agree. initialiseComponents has to
 * run before measurements are added or drawn, because it creates the legend and the bars.
 */
#include "Diagram.h"
#include <CEGUI/Exceptions.h>
#include <CEGUI/Font.h>
#include <algorithm>
#include <cmath>
#include "StaticLayout.h"
#include "TLMetrics.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLText.h"

namespace CEGUI {

// Pixels kept free for the legend: its layout is pinned to this width, and getGraphRect starts the
// graph to the right of it.
const float Diagram::LegendWidth = 100.0f;
const float Diagram::ScrollsThickness = 15.0f;

// A unit size of -1 by -1 means that both axes are fitted to the graph until setUnitPixelSize
// gives positive values.
Diagram::Diagram(const String& type, const String& name)
    : TLClipRedraw<Window>(type, name), d_unitPixelSize(-1, -1), d_horzScrollbar(nullptr), d_vertScrollbar(nullptr),
      d_superimposed(true), d_xStep(1), d_minX(0), d_maxX(0), d_xLabelHeight(0), d_yLabelWidth(0),
      d_legendLayout(nullptr), d_drawnSteps(0) {
    setWindowRenderer(TLLook::RendererName);
}

Diagram::~Diagram() = default;

void Diagram::initialiseComponents() {
    Window::initialiseComponents();
    d_legendLayout = createLegendLayout();
    d_vertScrollbar = createVerticalScrollbar();
    d_horzScrollbar = createHorizontalScrollbar();
    d_legendLayout->setSize(USize(TLMetrics::Relative(0), TLMetrics::Relative(1)));
    // Equal minimum and maximum widths override the relative width of 0, so the legend is 100
    // pixels wide at any window size. The bars get their thickness of 15 the same way, while their
    // length stays free for updateScrollbars to set.
    d_legendLayout->setMinSize(TLMetrics::AbsoluteSize(LegendWidth, 0));
    d_legendLayout->setMaxSize(TLMetrics::AbsoluteSize(LegendWidth, 10000));
    d_horzScrollbar->setMinSize(TLMetrics::AbsoluteSize(0, ScrollsThickness));
    d_horzScrollbar->setMaxSize(TLMetrics::AbsoluteSize(10000, ScrollsThickness));
    d_vertScrollbar->setMinSize(TLMetrics::AbsoluteSize(ScrollsThickness, 0));
    d_vertScrollbar->setMaxSize(TLMetrics::AbsoluteSize(ScrollsThickness, 10000));
    for (Scrollbar* bar : {d_horzScrollbar, d_vertScrollbar})
        bar->subscribeEvent(Scrollbar::EventScrollPositionChanged, Event::Subscriber(&Diagram::OnGraphScrolled, this));
    TLLook::AddComponents(*this, {d_legendLayout, d_vertScrollbar, d_horzScrollbar});
    updateScrollbars();
}

Measurement* Diagram::find(const String& name) const {
    for (const auto& measurement : d_measurements)
        if (measurement->getName() == name) return measurement.get();
    return nullptr;
}

// Called after the data has been stored, because the bars are worked out from the new ranges and
// labels.
void Diagram::changed() {
    updateScrollbars();
    invalidate();
}

void Diagram::addMeasurement(const String& name, const String& legendText, const Colour& colour) {
    // Checked before anything is stored, so a duplicate name leaves the diagram unchanged.
    if (find(name)) throw AlreadyExistsException("Exception : measurements names must be unique.");
    // The last argument is the number of measurements already there: the first one gets 0, the
    // third gets 2.
    d_measurements.emplace_back(
        createMeasurement(name, legendText, colour, static_cast<unsigned>(d_measurements.size())));
    Measurement& measurement = *d_measurements.back();
    measurement.buildLegendItem();
    if (Window* item = measurement.getLegendItem()) d_legendLayout->addChild(item);
    UpdateLegendLayout();
    changed();
}

void Diagram::UpdateLegendLayout() { d_legendLayout->DoLayout(); }

void Diagram::getMeasurements(std::vector<String>& names) const {
    for (const auto& measurement : d_measurements) names.push_back(measurement->getName());
}

// The range starts as 0 to 0 and so contains 0 throughout: values at 5 and 8 give 0 to 8, and a
// further one at -3 gives -3 to 8.
void Diagram::widenXRange(float x) {
    d_minX = std::min(d_minX, x);
    d_maxX = std::max(d_maxX, x);
}

void Diagram::setValue(const String& name, float x, float y) {
    widenXRange(x);
    Measurement* measurement = find(name);
    if (!measurement) throw UnknownMeasurement("Exception : trying to set a value in an unknown measurement.");
    measurement->setValue(x, y);
    changed();
}

float Diagram::getValue(const String& name, float x) const {
    const Measurement* measurement = find(name);
    if (!measurement) throw UnknownMeasurement("Exception : trying to get a value from an unknown measurement.");
    return measurement->valueAt(x);
}

void Diagram::clearValues(const String& name) {
    // An unknown name is no error here, unlike in setValue and getValue; the range is still taken
    // afresh.
    if (Measurement* measurement = find(name)) measurement->clearValues();
    // The range is taken afresh from what widened it and is still there, 0 included.
    d_minX = d_maxX = 0;
    for (const auto& measurement : d_measurements) {
        widenXRange(measurement->getMinX());
        widenXRange(measurement->getMaxX());
    }
    for (const auto& label : d_xLabels) widenXRange(label.first);
    for (float mark : d_xMarks) widenXRange(mark);
    changed();
}

void Diagram::setXLabel(const String& text, float x) {
    widenXRange(x);
    // Room for the labels above the graph, which getGraphRect takes off its top. Without a font
    // the former height stays.
    if (const Font* font = getFont()) d_xLabelHeight = font->getBaseline(1.0f) + font->getLineSpacing(1.0f);
    d_xLabels[x] = text;
    changed();
}

void Diagram::setYLabel(const String& text, float y) {
    // The column is as wide as the widest label set since the last clearYLabels; replacing a label
    // by a shorter one does not narrow it.
    if (const Font* font = getFont()) d_yLabelWidth = std::max(d_yLabelWidth, font->getTextExtent(text, 1.0f));
    d_yLabels[y] = text;
    changed();
}

void Diagram::clearXLabels() {
    d_xLabels.clear();
    // Gives the band above the graph back, so changed() then works with a taller graph.
    d_xLabelHeight = 0;
    changed();
}

void Diagram::clearYLabels() {
    d_yLabels.clear();
    d_yLabelWidth = 0;
    changed();
}

void Diagram::setXMark(float x) {
    widenXRange(x);
    d_xMarks.push_back(x);
    changed();
}

void Diagram::setYMark(float y) {
    d_yMarks.push_back(y);
    changed();
}

void Diagram::clearXMarks() {
    d_xMarks.clear();
    changed();
}

void Diagram::clearYMarks() {
    d_yMarks.clear();
    changed();
}

float Diagram::getXMin() const {
    float value = d_minX;
    for (const auto& label : d_xLabels) value = std::min(value, label.first);
    return value;
}

float Diagram::getXMax() const {
    float value = d_maxX;
    for (const auto& label : d_xLabels) value = std::max(value, label.first);
    return value;
}

// Starting from 0 keeps the zero line in the range even when all values are positive. Stacked, a
// point counts with the stacked value at its x in place of its own y. Each call walks all the
// points, which is why populateRenderCache takes both bounds once, ahead of its step loop.
float Diagram::getYMin(bool stacked) const {
    float value = 0;
    for (const auto& measurement : d_measurements)
        for (const auto& point : measurement->getValues())
            value = std::min(value, stacked ? measurement->stackedValueAt(point.first) : point.second);
    for (const auto& label : d_yLabels) value = std::min(value, label.first);
    return value;
}

float Diagram::getYMax(bool stacked) const {
    float value = 0;
    for (const auto& measurement : d_measurements)
        for (const auto& point : measurement->getValues())
            value = std::max(value, stacked ? measurement->stackedValueAt(point.first) : point.second);
    for (const auto& label : d_yLabels) value = std::max(value, label.first);
    return value;
}

// A width or height of 0 or less fits that axis to the graph; the two are independent.
void Diagram::setUnitPixelSize(const Sizef& size) {
    d_unitPixelSize = size;
    changed();
}

void Diagram::setSuperImposed(bool superimposed) {
    d_superimposed = superimposed;
    changed();
}

// What is left of the window after the legend, the labels, the frame and the visible bars. A 500
// by 300 window with 30 pixels of y labels, 24 of x labels, no frame and no bars gives 130, 24 to
// 500, 300. The bars are tested for null because they exist only from initialiseComponents on.
Rectf Diagram::getGraphRect() const {
    const Sizef size = getPixelSize();
    Rectf rect(0, 0, size.d_width, size.d_height);
    rect.d_min.d_x += LegendWidth + d_yLabelWidth;
    rect.d_min.d_y += d_xLabelHeight;
    if (d_frame.getTopLeftImage()) {
        rect.d_min.d_x += d_frame.getLeftWidth();
        rect.d_max.d_x -= d_frame.getRightWidth();
        rect.d_min.d_y += d_frame.getTopHeight();
        rect.d_max.d_y -= d_frame.getBottomHeight();
    }
    if (d_vertScrollbar && d_vertScrollbar->isVisible()) rect.d_max.d_x -= d_vertScrollbar->getPixelSize().d_width;
    if (d_horzScrollbar && d_horzScrollbar->isVisible()) rect.d_max.d_y -= d_horzScrollbar->getPixelSize().d_height;
    return rect;
}

Sizef Diagram::getUnitSize() const {
    Sizef unit = d_unitPixelSize;
    const Rectf graph = getGraphRect();
    if (unit.d_width <= 0) {
        const float range = d_maxX - d_minX;
        // A range of 50 in a graph 400 pixels wide gives 8 pixels per unit. An empty range gives
        // 0, which avoids the division and makes populateRenderCache draw no steps.
        unit.d_width = range > 0 ? graph.getWidth() / range : 0.0f;
    }
    if (unit.d_height <= 0) {
        const float range = getYMax() - getYMin();
        unit.d_height = range > 0 ? graph.getHeight() / range : 0.0f;
    }
    return unit;
}

// A fitted axis fills the graph exactly, so the tolerance of one pixel keeps rounding from
// bringing up a bar. With a fixed unit of 10 pixels, a range of 60 needs 600 pixels, and a graph
// of 400 gets the bar.
bool Diagram::isHorzScrollNeeded() const {
    return (d_maxX - d_minX) * getUnitSize().d_width - getGraphRect().getWidth() >= 1.0f;
}

bool Diagram::isVertScrollNeeded() const {
    return (getYMax() - getYMin()) * getUnitSize().d_height - getGraphRect().getHeight() >= 1.0f;
}

void Diagram::updateScrollbars() {
    // Sizing can come before initialiseComponents has made the bars.
    if (!d_vertScrollbar || !d_horzScrollbar) return;
    // The order matters: a visible vertical bar narrows the graph, and the horizontal test that
    // follows already sees that.
    d_vertScrollbar->setVisible(isVertScrollNeeded());
    d_horzScrollbar->setVisible(isHorzScrollNeeded());
    // The horizontal bar takes height from the graph.
    if (d_horzScrollbar->isVisible() && !d_vertScrollbar->isVisible())
        d_vertScrollbar->setVisible(isVertScrollNeeded());
    // A hidden bar goes back to the start, so that it does not reappear at an old position.
    for (Scrollbar* bar : {d_horzScrollbar, d_vertScrollbar})
        if (!bar->isVisible()) bar->setScrollPosition(0);

    // Taken only now, since both depend on which bars ended up visible.
    const Rectf graph = getGraphRect();
    const Sizef unit = getUnitSize();
    const float vertWidth = d_vertScrollbar->isVisible() ? d_vertScrollbar->getPixelSize().d_width : 0.0f;
    d_horzScrollbar->setArea(
        TLMetrics::AbsolutePoint(graph.left(), graph.bottom()),
        TLMetrics::AbsoluteSize(graph.getWidth() + vertWidth, d_horzScrollbar->getPixelSize().d_height));
    d_vertScrollbar->setArea(TLMetrics::AbsolutePoint(graph.right(), graph.top()),
                             TLMetrics::AbsoluteSize(d_vertScrollbar->getPixelSize().d_width, graph.getHeight()));
    d_horzScrollbar->setDocumentSize((d_maxX - d_minX) * unit.d_width);
    // The page is the bar's own length, so it has to be read after setArea has set that length.
    d_horzScrollbar->setPageSize(d_horzScrollbar->getPixelSize().d_width);
    d_vertScrollbar->setDocumentSize((getYMax() - getYMin()) * unit.d_height);
    d_vertScrollbar->setPageSize(d_vertScrollbar->getPixelSize().d_height);
}

// The position is not stored: the next draw reads it from the bars. Returning true marks the event
// as handled.
bool Diagram::OnGraphScrolled(const EventArgs&) {
    invalidate();
    return true;
}

void Diagram::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    updateScrollbars();
}

// Maps a value to window pixels, with y turned round because pixels grow downwards. With the graph
// at 140, 20, units of 10 by 2, a least x of -5 and a greatest y of 50, the value 3, 30 lands at
// 220, 60; scrolling right by 30 moves it to 190.
Vector2f Diagram::GetPixelFromValue(const Vector2f& value) const {
    const Sizef unit = getUnitSize();
    const Rectf graph = getGraphRect();
    Vector2f origin(graph.left(), graph.top());
    if (d_horzScrollbar->isVisible()) origin.d_x -= d_horzScrollbar->getScrollPosition();
    if (d_vertScrollbar->isVisible()) origin.d_y -= d_vertScrollbar->getScrollPosition();
    // Measured from the range's start, as the areas are.
    return Vector2f(origin.d_x + (value.d_x - d_minX) * unit.d_width,
                    origin.d_y + (getYMax() - value.d_y) * unit.d_height);
}

void Diagram::drawImage(const Image& image, const Rectf& area, bool mirrorX, bool mirrorY, const Rectf* clip,
                        const Colour& colour) {
    ColourRect colours(colour);
    // Multiplies rather than replaces: a colour at alpha 0.5 in a window at 0.5 is drawn at 0.25.
    colours.modulateAlpha(getEffectiveAlpha());
    TLDrawMirrored(getGeometryBuffer(), image, area, mirrorX, mirrorY, clip, colours);
}

void Diagram::populateRenderCache() {
    const Rectf graph = getGraphRect();
    const Sizef unit = getUnitSize();
    const float yMax = getYMax(), yMin = getYMin();
    GeometryBuffer& buffer = getGeometryBuffer();
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), getEffectiveAlpha());

    if (const Font* font = getFont()) {
        // Labels are clipped to this band, so a wide one at the edge does not run into the legend.
        const Rectf xBand(graph.left() - d_yLabelWidth, graph.top() - d_xLabelHeight, graph.right(), graph.top());
        for (const auto& label : d_xLabels) {
            const float x = GetPixelFromValue(Vector2f(label.first, 0)).d_x;
            // The box reaches 100 pixels to either side only so that the text is centred on x.
            TLText::Draw(*this, buffer, *font, label.second, Rectf(x - 100, xBand.top(), x + 100, xBand.bottom()),
                         TLTextFormatting::Centred, white, &xBand);
        }
        const Rectf yBand(graph.left() - d_yLabelWidth, graph.top() - d_xLabelHeight, graph.left(), graph.bottom());
        for (const auto& label : d_yLabels) {
            const float y = GetPixelFromValue(Vector2f(0, label.first)).d_y;
            TLText::Draw(*this, buffer, *font, label.second, Rectf(yBand.left(), y - 10, yBand.right(), y + 10),
                         TLTextFormatting::RightAligned, white, &yBand);
        }
    }

    // One drawn step covers at least a pixel, and only the steps over the
    // graph are drawn: the cost follows the pixels, not the range.
    d_drawnSteps = 0;
    // Skips the steps for an empty range or a graph without width, where the divisions below would
    // have no usable result.
    if (unit.d_width > 0 && std::isfinite(unit.d_width)) {
        // At 0.3 pixels per unit and a step of 1, 1 / 0.3 rounds up to 4, so one drawn step spans
        // 4 units and 1.2 pixels. At 10 pixels per unit the factor stays 1.
        const float span = d_xStep * std::max(1.0f, std::ceil(1.0f / (unit.d_width * d_xStep)));
        const float pixelSpan = span * unit.d_width;
        const float scrollX = d_horzScrollbar->isVisible() ? d_horzScrollbar->getScrollPosition() : 0.0f;
        const float scrollY = d_vertScrollbar->isVisible() ? d_vertScrollbar->getScrollPosition() : 0.0f;
        const float left = graph.left() - scrollX;
        const float top = graph.top() - scrollY;
        // The bottom of the whole value range, which lies below the visible graph while there is
        // more to scroll to.
        const float bottom = top + (yMax - yMin) * unit.d_height;
        // Scrolled by 25 with steps of 10 pixels, drawing starts at step 2, whose left edge lies 5
        // pixels before the graph and which is still partly in view.
        const long first = std::max(0L, static_cast<long>(std::floor(scrollX / pixelSpan)));
        const float xMax = getXMax();
        // Stacked, each area reaches down to the zero line: the top of the
        // stack goes first so that every measurement keeps its own band.
        std::vector<Measurement*> order;
        for (const auto& measurement : d_measurements) order.push_back(measurement.get());
        // Measurements added as A, B, C are drawn C, B, A.
        if (d_superimposed) std::reverse(order.begin(), order.end());
        for (Measurement* measurement : order) {
            for (long k = first;; ++k) {
                // Computed from k each time instead of added up, so rounding errors do not grow
                // along the axis.
                const float valueLeft = d_minX + k * span;
                const float pixelLeft = left + k * pixelSpan;
                if (valueLeft + span > xMax || pixelLeft > graph.right()) break;
                measurement->drawStep({valueLeft, valueLeft + span, yMax, yMin},
                                      {pixelLeft, pixelLeft + pixelSpan, top, bottom}, d_superimposed);
                ++d_drawnSteps;
            }
        }
    }

    // Marks come after the areas, so that these do not cover them; each is a line one pixel thick
    // across the graph.
    for (float x : d_xMarks) {
        const float px = GetPixelFromValue(Vector2f(x, 0)).d_x;
        drawMark(Rectf(px, graph.top(), px + 1, graph.bottom()));
    }
    for (float y : d_yMarks) {
        const float py = GetPixelFromValue(Vector2f(0, y)).d_y;
        drawMark(Rectf(graph.left(), py, graph.right(), py + 1));
    }
}

// The frame is drawn last, over the graph, and starts to the right of the legend. Its size and
// alpha are set on each draw, as both follow the window.
void Diagram::drawSelf() {
    populateRenderCache();
    const Sizef size = getPixelSize();
    const Rectf clip(Vector2f(0, 0), size);
    d_frame.setSize(Sizef(size.d_width - (d_frame.getRightWidth() + LegendWidth), size.d_height));
    d_frame.setAlpha(getEffectiveAlpha());
    d_frame.draw(getGeometryBuffer(), Vector2f(LegendWidth, 0), &clip);
}

void Diagram::drawLook() {
    if (IsClippedAway(*this)) return;
    drawSelf();
}

} // namespace CEGUI
