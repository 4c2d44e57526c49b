/*
 * Checks an area definition from construction to save, using a selector read from a small
 * catalogue written to a temporary directory. The selector supplies the footprint that becomes the
 * area's first minimum size. A copy then shows which values travel with a definition and which
 * start afresh, and a save is read back and its length added up field by field.
 */
#include <gtest/gtest.h>
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Sectors/SpecialArea.h"
#include "SaveBytes.h"
#include "TestFiles.h"
#include "model/GeometryPrinters.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Cut marks three cells wide and two deep; storage marks without an unspecified footprint.
const char* const Catalogue = R"(<LEGO>
  <LEGO_COMPONENT name="Blockmark_SpecialAreaCut01">
    <UNSPECIFIED model="Cut.mesh" width="3" height="2"/>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="Blockmark_SpecialAreaStorage01">
    <NORTH model="Storage.mesh" width="4" height="4"/>
  </LEGO_COMPONENT>
</LEGO>
)";

// The order of the members matters: selector is initialised by Read(), which writes into dir, so
// dir has to be constructed first. Swapping them would use the directory before it exists.
struct SelectorFile {
    TestFiles::TempDir dir;
    ComponentSelector selector = Read();

    ComponentSelector Read() {
        dir.Write("Lego.xml", Catalogue);
        return ComponentSelector(dir.File("Lego.xml"));
    }
};
} // namespace

TEST(SpecialAreaTest, MinimumSizeComesFromTheComponent) {
    // A default area is not all zeros: kind and subtype start at 9 and 28, and without a component
    // the minimum size is (0, 0) rather than the (1, 1) fallback below.
    const SpecialArea plain;
    EXPECT_EQ(plain.GetKind(), 9);
    EXPECT_EQ(plain.GetSubtype(), 28);
    EXPECT_EQ(plain.GetComponentType(), 0);
    EXPECT_EQ(plain.GetMinimumSize(), GridPoint(0, 0));
    EXPECT_TRUE(plain.GetZone().IsEmpty());

    SelectorFile file;
    struct Case {
        LegoComponentType kind;
        GridPoint size;
    };
    const Case cases[] = {
        {LegoKind::Blockmark_SpecialAreaCut01, GridPoint(3, 2)},
        {LegoKind::Blockmark_SpecialAreaStorage01, GridPoint(1, 1)}, // no footprint for an unspecified direction
        {LegoKind::NoComponent, GridPoint(1, 1)},
        {LegoKind::NoComponent + 5, GridPoint(1, 1)},
    };
    // Both sizes come from the same lookup here, because nothing has overridden the minimum. The
    // cut mark gives its catalogue footprint (3, 2); a component with only a NORTH entry, no
    // component, or a kind the catalogue lacks falls back to one cell.
    for (const Case& c : cases) {
        const SpecialArea area(3, 40, c.kind, "_T_Cut", "cut.png", "_D_Cut", "Site", 0, &file.selector);
        EXPECT_EQ(area.GetMinimumSize(), c.size) << c.kind;
        EXPECT_EQ(area.GetComponentSize(), c.size) << c.kind;
    }
}

TEST(SpecialAreaTest, PlacedCopiesAndTheirTexts) {
    SelectorFile file;
    SpecialArea definition(3, 40, LegoKind::Blockmark_SpecialAreaCut01, "_SA_Cut_2", "cut.png", "_D_Cut", "Landscaping",
                           1, &file.selector);
    definition.GetZone().AddRectangle(Rectangle(0, 0, 4, 4));
    definition.SetPlacementValue(6);
    // Deliberately different from the component's (3, 2), so the copy below can show that the set
    // minimum is carried over while GetComponentSize still answers from the catalogue.
    definition.SetMinimumSize(GridPoint(5, 6));

    const SpecialArea placed(definition);
    EXPECT_EQ(placed.GetKind(), 3);
    EXPECT_EQ(placed.GetSubtype(), 40);
    EXPECT_EQ(placed.GetComponentType(), LegoKind::Blockmark_SpecialAreaCut01);
    EXPECT_EQ(placed.GetText(), "_SA_Cut_2");
    EXPECT_EQ(placed.GetImage(), "cut.png");
    EXPECT_EQ(placed.GetDescription(), "_D_Cut");
    EXPECT_EQ(placed.GetCategory(), "Landscaping");
    EXPECT_EQ(placed.GetFlag(), 1);
    EXPECT_EQ(placed.GetMinimumSize(), GridPoint(5, 6));
    EXPECT_TRUE(placed.GetZone().IsEmpty()); // a zone of its own
    EXPECT_EQ(placed.GetComponentSize(), GridPoint(3, 2));

    // The suffix starts at the last underscore and includes it, so "_SA_Cut_2" gives "_2" and not
    // "_Cut_2". A text without an underscore gives an empty suffix.
    EXPECT_EQ(placed.GetTextSuffix(), "_2");
    const SpecialArea bare(3, 40, LegoKind::NoComponent, "Cut", "", "", "", 0);
    EXPECT_EQ(bare.GetTextSuffix(), "");
}

TEST(SpecialAreaTest, SavedAndLoaded) {
    SpecialArea area(3, 40, LegoKind::NoComponent, "_SA_Cut_2", "cut.png", "_D_Cut", "Site", 1);
    area.GetZone().AddRectangle(Rectangle(2, 3, 6, 5));
    area.SetPlacementValue(-4);
    area.SetMinimumSize(GridPoint(2, 7));
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { area.Serialize(s); });

    SpecialArea loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetKind(), 3);
    EXPECT_EQ(loaded.GetSubtype(), 40);
    EXPECT_EQ(loaded.GetComponentType(), LegoKind::NoComponent);
    EXPECT_EQ(loaded.GetText(), "_SA_Cut_2");
    EXPECT_EQ(loaded.GetImage(), "cut.png");
    EXPECT_EQ(loaded.GetDescription(), "_D_Cut");
    EXPECT_EQ(loaded.GetCategory(), "Site");
    EXPECT_EQ(loaded.GetPlacementValue(), -4);
    EXPECT_EQ(loaded.GetZone().GetRectangles(), area.GetZone().GetRectangles());
    EXPECT_EQ(loaded.GetFlag(), 1);
    EXPECT_EQ(loaded.GetMinimumSize(), GridPoint(2, 7));

    // Three numbers, four texts, the placement value, the zone, the flag and the size; no marks of its own.
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    // An empty write measures what the stream itself adds. It is taken off here so that it counts
    // once in the sum below.
    const size_t zone = Fakes::Write([&](Tarnwick::Serializer& s) { area.GetZone().Serialize(s); }).size() - header;
    // Each text is a 4-byte length and its characters, so "_SA_Cut_2" takes 4 + 9. The numbers
    // take 3 x 4 bytes, the placement value 2, the flag 1 and the size 2 x 2: 61 bytes besides
    // header and zone.
    EXPECT_EQ(bytes.size(), header + 12 + (4 + 9) + (4 + 7) + (4 + 6) + (4 + 4) + 2 + zone + 1 + 4);
}
