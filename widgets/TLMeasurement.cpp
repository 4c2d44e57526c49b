/*
 * Draws one step of a diagram's measurement as a filled area between the zero line and a sloping
 * top, and builds the matching legend entry. drawStep picks the plain or the stacked values at
 * both ends of the step, and drawArea turns them into a rectangle with a corner image on it. Both
 * the areas and the legend icon use the measurement's colour.
 */
#include "TLMeasurement.h"
#include <CEGUI/WindowManager.h>
#include <algorithm>
#include <cmath>
#include "Diagram.h"
#include "TLDiagram.h"
#include "TLMetrics.h"
#include "TLStaticImage.h"
#include "TLTextItem.h"

namespace CEGUI {

void TLMeasurement::drawStep(const Step& values, const Step& pixels, bool stacked) {
    const float ya = stacked ? stackedValueAt(values.left) : valueAt(values.left);
    const float yb = stacked ? stackedValueAt(values.right) : valueAt(values.right);
    drawArea(values, pixels, ya, yb);
}

void TLMeasurement::drawArea(const Step& values, const Step& pixels, float ya, float yb) {
    // With ends on opposite sides of zero the step is cut at the crossing. For ya 3 and yb -1, t
    // is 3 / 4, so a step from pixel 100 to 140 splits at 130. Each half has one end at exactly 0,
    // so its product is 0 and the recursion stops after one level.
    if (ya * yb < 0) {
        const float t = ya / (ya - yb);
        const float valueSplit = values.left + t * (values.right - values.left);
        const float pixelSplit = pixels.left + t * (pixels.right - pixels.left);
        drawArea({values.left, valueSplit, values.top, values.bottom},
                 {pixels.left, pixelSplit, pixels.top, pixels.bottom}, ya, 0);
        drawArea({valueSplit, values.right, values.top, values.bottom},
                 {pixelSplit, pixels.right, pixels.top, pixels.bottom}, 0, yb);
        return;
    }
    // A flat range (all values 0) has no height to draw into.
    if (values.top == values.bottom) return;
    const float height = pixels.bottom - pixels.top;
    // Pixels grow downwards, so the smallest value lands on pixels.bottom. With values 0 to 10
    // over pixels 200 to 0, a value of 5 gives 200 - 200 * 5 / 10 = 100.
    const auto py = [&](float v) {
        return pixels.bottom - height * (v - values.bottom) / (values.top - values.bottom);
    };
    const float pa = py(ya), pb = py(yb), pz = py(0);
    // High and low are meant as seen on screen: high is the smaller pixel coordinate.
    const float high = std::min(pa, pb), low = std::max(pa, pb);
    // After a split one end is 0 and says nothing about the side, so the end further from zero
    // decides.
    const bool positive = (std::fabs(ya) > std::fabs(yb) ? ya : yb) >= 0;
    Diagram& diagram = getDiagram();
    const Rectf graph = diagram.getGraphRect();
    const Image& base = *TLLook::ImageOf(TLDiagram::ImagesetName, "DiagramBase");
    const Image& corner = *TLLook::ImageOf(TLDiagram::ImagesetName, "DiagramCorner");
    if (positive) {
        // The rectangle reaches from zero to the end nearer zero and the corner covers the rest.
        // In the 0 to 10 range above, ends of 2 and 6 lie at 160 and 80: the base fills 160 to
        // 200, the corner 80 to 160.
        diagram.drawImage(base, Rectf(pixels.left, low, pixels.right, pz), false, false, &graph, getColour());
        diagram.drawImage(corner, Rectf(pixels.left, high, pixels.right, low), ya >= yb, false, &graph, getColour());
    } else {
        // Below the zero line: the corner hangs upside down.
        diagram.drawImage(base, Rectf(pixels.left, pz, pixels.right, high), false, false, &graph, getColour());
        diagram.drawImage(corner, Rectf(pixels.left, high, pixels.right, low), yb > ya, true, &graph, getColour());
    }
}

Window* TLMeasurement::createLegendItem() {
    WindowManager& manager = WindowManager::getSingleton();
    // The diagram's name is part of the prefix so that measurements of the same name in two
    // diagrams get different window names.
    const String prefix = "__auto_" + getDiagram().getName() + getName();
    Window* item = manager.createWindow("DefaultWindow", prefix + "_legendItem");
    auto* icon =
        static_cast<TLStaticImage*>(manager.createWindow(TLStaticImage::WidgetTypeName, prefix + "_legendIcon"));
    icon->setImage(TLLook::ImageOf(TLDiagram::ImagesetName, "DiagramBase"));
    icon->setImageColours(ColourRect(getColour()));
    icon->setVerticalAlignment(VA_CENTRE);
    icon->setSize(TLMetrics::AbsoluteSize(24, 24));
    auto* text = static_cast<TLTextItem*>(manager.createWindow(TLTextItem::WidgetTypeName, prefix + "_legendText"));
    text->setVerticalAlignment(VA_CENTRE);
    // The text starts at 24 because the icon takes up the first 24 pixels.
    text->setArea(TLMetrics::AbsolutePoint(24, 0), TLMetrics::AbsoluteSize(100, 24));
    text->setText(getLegendText());
    item->addChild(icon);
    item->addChild(text);
    // The item has no parent yet; attaching and placing it is left to the caller, and the icon and
    // text go with it as its children.
    return item;
}

} // namespace CEGUI
