/*
 * Drives a diagram widget through its setters and checks what it reports back: interpolated
 * values, axis ranges, unit sizes, scrollbars, label bands and the quads it draws. Each test
 * starts from a fresh, empty diagram placed on the root window. Ranges are read straight after a
 * setter, while the quads and the count of drawn steps are read after a drawing has been made. The
 * expected pixel numbers rest on the graph size that the fixture arranges.
 */
#include <cmath>
#include <string>
#include <vector>
#include "NullGui.h"
#include "StaticLayout.h"
#include "TLDiagram.h"

using namespace CEGUI;

namespace {

// A diagram whose graph is 400 x 200 pixels: the legend and the frame take the rest.
class DiagramTest : public TambleLookTest::NullGui {
protected:
    // The base set-up runs first because Create, Root and the image lookup are used right after
    // it. The legend adds to the width only, the frame to both directions, so what remains for the
    // graph is 400 x 200.
    void SetUp() override {
        NullGui::SetUp();
        diagram = static_cast<TLDiagram*>(Create(TLDiagram::WidgetTypeName, "Costs"));
        Root()->addChild(diagram);
        const TLFrame frame = TLFrameOfImages("TambleLook", Frame());
        diagram->setArea(UVector2(UDim(0, 10), UDim(0, 10)),
                         USize(UDim(0, 400 + Diagram::LegendWidth + frame.getLeftWidth() + frame.getRightWidth()),
                               UDim(0, 200 + frame.getTopHeight() + frame.getBottomHeight())));
    }
    // The order is the four corners (top left, top right, bottom left, bottom right), then left,
    // top, right, bottom. The array is static because only a pointer to it is returned, and that
    // pointer carries no length.
    static const char* const* Frame() {
        static const char* const names[8] = {TLDiagram::FrameTopLeftImageName,    TLDiagram::FrameTopRightImageName,
                                             TLDiagram::FrameBottomLeftImageName, TLDiagram::FrameBottomRightImageName,
                                             TLDiagram::FrameLeftImageName,       TLDiagram::FrameTopImageName,
                                             TLDiagram::FrameRightImageName,      TLDiagram::FrameBottomImageName};
        return names;
    }
    // The quads drawn inside the graph, but for the thin pieces of the frame.
    std::vector<Rectf> Areas() {
        const Rectf graph = diagram->getGraphRect();
        std::vector<Rectf> inside;
        for (const Rectf& quad : DrawnQuads(diagram)) {
            // Checked before the filter, since a comparison with NaN is false and such a quad
            // would otherwise drop out unnoticed.
            EXPECT_TRUE(std::isfinite(quad.left()) && std::isfinite(quad.top()));
            if (quad.left() >= graph.left() && quad.right() <= graph.right() && quad.top() >= graph.top() &&
                quad.bottom() <= graph.bottom() && quad.getWidth() > 8 && quad.getHeight() > 8)
                inside.push_back(quad);
        }
        // A quad of 8 pixels or less in either direction is left out too, so tests that count
        // areas need values that give larger ones.
        return inside;
    }

    TLDiagram* diagram = nullptr;
};

TEST_F(DiagramTest, ValuesAreInterpolatedAndRoundedUpToHundredths) {
    diagram->addMeasurement("Costs", "Costs", Colour(1, 0, 0));
    diagram->addMeasurement("Delay", "Delay", Colour(0, 1, 0));
    diagram->addMeasurement("Quality", "Quality", Colour(0, 0, 1));
    for (auto point : {std::make_pair(0.0f, 10.0f), std::make_pair(4.0f, 20.0f)})
        diagram->setValue("Costs", point.first, point.second);
    // Delay rises by 1 over 3 units, so at 1 it is 0.333..., which goes up to 0.34. Quality rises
    // by 3 over 10, so at 1 it is 0.3 and must stay there. Costs at 1 is 10 + 10 * 1/4 = 12.5, and
    // outside its points 0 to 4 the value is 0.
    diagram->setValue("Delay", 0, 0);
    diagram->setValue("Delay", 3, 1);
    diagram->setValue("Quality", 0, 0);
    diagram->setValue("Quality", 10, 3);
    const struct {
        const char* name;
        float x, value;
    } cases[] = {
        {"Costs", 1, 12.5f}, {"Costs", 4, 20},    {"Costs", 5, 0},
        {"Costs", -1, 0},    {"Delay", 1, 0.34f}, {"Quality", 1, 0.3f}, // on a hundredth: not taken up to 0.31
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(diagram->getValue(c.name, c.x), c.value) << c.name << " at " << c.x;
}

TEST_F(DiagramTest, MeasurementsAreStackedAndNamesAreChecked) {
    diagram->addMeasurement("Wages", "Wages", Colour(1, 0, 0));
    diagram->addMeasurement("Materials", "Materials", Colour(0, 0, 1));
    diagram->setValue("Wages", 0, 10);
    diagram->setValue("Materials", 0, 5);
    // Stacked, the top of the range is the sum 10 + 5 = 15. With stacking off it is the highest
    // single value, 10. getValue gives a measurement's own value in both cases, not the stacked
    // one.
    EXPECT_FLOAT_EQ(diagram->getYMax(), 15);
    EXPECT_FLOAT_EQ(diagram->getMeasurement(1)->stackedValueAt(0), 15);
    EXPECT_FLOAT_EQ(diagram->getValue("Materials", 0), 5);
    diagram->setSuperImposed(false);
    EXPECT_FLOAT_EQ(diagram->getYMax(), 10);

    EXPECT_THROW(diagram->addMeasurement("Wages", "Again", Colour()), AlreadyExistsException);
    // A try block instead of EXPECT_THROW, because the message is compared as well. FAIL() ends
    // the test if nothing is thrown.
    try {
        diagram->setValue("Rent", 50, 1);
        FAIL();
    } catch (const Diagram::UnknownMeasurement& error) {
        EXPECT_STREQ(error.what(), "Exception : trying to set a value in an unknown measurement.");
    }
    EXPECT_FLOAT_EQ(diagram->getXMax(), 50); // widened all the same
    EXPECT_THROW(diagram->getValue("Rent", 0), Diagram::UnknownMeasurement);
    // The vector starts with an entry to show that getMeasurements appends, in the order of
    // adding, and does not clear what the caller passed in.
    std::vector<String> names{"kept"};
    diagram->getMeasurements(names);
    EXPECT_EQ(names, (std::vector<String>{"kept", "Wages", "Materials"}));
    // One legend entry for each measurement; the refused second "Wages" must not leave one behind.
    EXPECT_EQ(diagram->getLegendLayout()->getChildCount(), 2u);
}

TEST_F(DiagramTest, AFixedUnitWidthScrollsWhatDoesNotFit) {
    diagram->addMeasurement("Costs", "Costs", Colour(1, 0, 0));
    // A width of 20 pixels per unit is fixed, while the negative height leaves that direction
    // automatic.
    diagram->setUnitPixelSize(Sizef(20, -1));
    diagram->setValue("Costs", 30, 5);
    // An assertion that stops the test, as the page size and the scrolling below are worked out
    // from these 400 pixels.
    ASSERT_EQ(diagram->getGraphRect().getWidth(), 400);
    // 30 units of 20 pixels in 400: 600 - 400.
    EXPECT_TRUE(diagram->getHorzScrollbar()->isVisible());
    EXPECT_FALSE(diagram->getVertScrollbar()->isVisible());
    EXPECT_EQ(diagram->getHorzScrollbar()->getDocumentSize(), 600);
    EXPECT_EQ(diagram->getHorzScrollbar()->getPageSize(), 400);
    // The automatic height fills the graph left above the bar: 5 units.
    EXPECT_FLOAT_EQ(diagram->getUnitSize().d_height, diagram->getGraphRect().getHeight() / 5);
}

TEST_F(DiagramTest, ClearingTheOnlyMeasurementLeavesAnEmptyRangeNotAnInvertedOne) {
    diagram->addMeasurement("Costs", "Costs", Colour(1, 0, 0));
    diagram->setValue("Costs", 2, 5);
    diagram->setValue("Costs", 12, 7);
    diagram->clearValues("Costs");
    // No exact range is demanded here, only that the minimum does not pass the maximum, which
    // would also turn the unit width negative.
    EXPECT_LE(diagram->getXMin(), diagram->getXMax());
    EXPECT_GE(diagram->getUnitSize().d_width, 0);
    EXPECT_FALSE(diagram->getHorzScrollbar()->isVisible());
    // With another measurement the range is taken from it.
    diagram->addMeasurement("Wages", "Wages", Colour(0, 1, 0));
    // While Costs holds a point at 20 the range reaches to 20. Once it is cleared, only the Wages
    // points at -3 and 8 count.
    diagram->setValue("Costs", 20, 1);
    diagram->setValue("Wages", -3, 1);
    diagram->setValue("Wages", 8, 1);
    diagram->clearValues("Costs");
    EXPECT_FLOAT_EQ(diagram->getXMin(), -3);
    EXPECT_FLOAT_EQ(diagram->getXMax(), 8);
}

TEST_F(DiagramTest, AStepAcrossZeroIsDrawnAsTwoHalvesAndAFlatRangeDrawsNoArea) {
    diagram->addMeasurement("Balance", "Balance", Colour(1, 0, 0));
    // All values 0: no height to draw into.
    diagram->setValue("Balance", 0, 0);
    diagram->setValue("Balance", 1, 0);
    EXPECT_TRUE(Areas().empty());
    // The step between 0 and 1 is still counted as drawn, although it yields no area.
    EXPECT_EQ(diagram->getDrawnStepCount(), 1u);

    diagram->setValue("Balance", 0, 2);
    diagram->setValue("Balance", 1, -2);
    // Values from 2 to -2 put the zero line halfway up the graph and the crossing halfway along
    // it: 200 pixels from the left and 100 from the top. The edges are compared exactly, so the
    // two areas may leave neither a gap nor an overlap there.
    const Rectf graph = diagram->getGraphRect();
    const float middle = graph.left() + graph.getWidth() / 2;
    const float zero = graph.top() + graph.getHeight() / 2;
    const std::vector<Rectf> areas = Areas();
    ASSERT_EQ(areas.size(), 2u); // the two corners, meeting at the zero line
    for (const Rectf& area : areas) {
        EXPECT_TRUE(area.right() == middle || area.left() == middle) << area.left() << " " << area.right();
        EXPECT_TRUE(area.bottom() == zero || area.top() == zero);
    }
}

TEST_F(DiagramTest, TheDrawingCostFollowsThePixelsNotTheRange) {
    diagram->addMeasurement("Costs", "Costs", Colour(1, 0, 0));
    diagram->setValue("Costs", 0, 1);
    diagram->setValue("Costs", 1000000, 3);
    // Drawn only to bring the step count up to date. A million units share 400 pixels, and the
    // limit is one step per pixel plus two.
    DrawnQuads(diagram);
    EXPECT_GT(diagram->getDrawnStepCount(), 100u);
    EXPECT_LE(diagram->getDrawnStepCount(), 402u);
    // Scrolled far along, only the steps over the graph are drawn.
    diagram->setUnitPixelSize(Sizef(20, -1));
    // The document is now 1000000 * 20 = 20000000 pixels wide, so this position lies at unit
    // 950000. The graph shows 400 / 20 = 20 units, and two more steps are allowed. The check for
    // more than 0 keeps an empty drawing from passing.
    diagram->getHorzScrollbar()->setScrollPosition(19000000);
    DrawnQuads(diagram);
    EXPECT_LE(diagram->getDrawnStepCount(), 22u);
    EXPECT_GT(diagram->getDrawnStepCount(), 0u);
}

TEST_F(DiagramTest, LabelsTakeTheirBandsAndMarksWidenTheRange) {
    diagram->setXLabel("June", 6);
    EXPECT_FLOAT_EQ(diagram->getXLabelBandHeight(),
                    diagram->getFont()->getBaseline() + diagram->getFont()->getLineSpacing());
    diagram->setYLabel("1000", 1000);
    EXPECT_FLOAT_EQ(diagram->getYLabelBandWidth(), diagram->getFont()->getTextExtent("1000"));
    // The labels alone set these limits, as no measurement has been added.
    EXPECT_FLOAT_EQ(diagram->getXMax(), 6);
    EXPECT_FLOAT_EQ(diagram->getYMax(), 1000);
    diagram->setXMark(9);
    EXPECT_FLOAT_EQ(diagram->getXMax(), 9);
    diagram->clearXLabels();
    // With its labels gone the band gives its whole height back.
    EXPECT_EQ(diagram->getXLabelBandHeight(), 0);
    EXPECT_FLOAT_EQ(diagram->getXMin(), 0); // 0 stays in the range
}

} // namespace
