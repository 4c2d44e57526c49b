// The special-area catalogue: SpecialArea.xml, the landscaping zones, and the
// look-ups between kinds, names and texts.
#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "TestFiles.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using TestFiles::TempDir;

namespace {

// The program's component catalogue, in the test's working folder: the
// storage mark covers 2 by 3 cells.
void WriteLegoCatalogue() {
    // The path is relative, so the file lands in the working folder and stays there. Folders that
    // already exist are no error, which lets each test write the catalogue again.
    std::filesystem::create_directories("Data/Configuration");
    TestFiles::WriteFile("Data/Configuration/Lego.xml", R"(<LEGO>
      <LEGO_COMPONENT name="Blockmark_SpecialAreaStorage01"><UNSPECIFIED model="Mark.mesh" width="2" height="3"/></LEGO_COMPONENT>
    </LEGO>)");
}

// A catalogue loaded from the given SPECIAL_AREA elements, with the component file written first
// because a definition can take its minimum size from its component. An error thrown by the load
// leaves through the constructor, which is what the error cases below wait for.
struct Catalogue {
    TempDir dir;
    SpecialAreaCatalog catalogue;
    explicit Catalogue(const std::string& areas,
                       const std::vector<SpecialAreaCatalog::LandscapingZoneType>& zones = {}) {
        WriteLegoCatalogue();
        dir.Write("SpecialArea.xml", "<SPECIAL_AREAS>" + areas + "</SPECIAL_AREAS>");
        catalogue.Load(dir.File("SpecialArea.xml"), zones);
    }
};

} // namespace

// Five elements and two zones make five definitions: kinds 0, 1 and 4 from the file, 5 and 8 from
// the zones. The second erasor and the Garden zone each replace an earlier entry instead of adding
// one.
TEST(SpecialAreaCatalogTest, DefinitionsFromTheFileWithTheirSizes) {
    Catalogue c(R"(
      <SPECIAL_AREA type="stock" legoSubType="SPECIAL_AREA_STOCK" legoComponentType="Blockmark_SpecialAreaStorage"
                    text="Area_2300" image="Stock" category="Logistics" description="_2305" minWidth="4"/>
      <SPECIAL_AREA type="ballast" legoSubType="SPECIAL_AREA_BALLAST" legoComponentType="Blockmark_SpecialAreaStorage"
                    minWidth="5x" minHeight="6"/>
      <SPECIAL_AREA type="erasor" text="First"/>
      <SPECIAL_AREA type="erasor" legoComponentType="" text="Cut_2304"/>
      <SPECIAL_AREA type="Garden" text="FileGarden_2310"/>
    )",
                {{"Garden", LegoKind::Blockmark_SpecialAreaCrane01, GridPoint(3, 4)}, {"Parking", 661, std::nullopt}});

    const SpecialArea& stock = c.catalogue.GetSpecialArea(0);
    EXPECT_EQ(stock.GetKind(), 0);
    EXPECT_EQ(stock.GetSubtype(), 7);
    EXPECT_EQ(stock.GetComponentType(), LegoKind::Blockmark_SpecialAreaStorage01);
    EXPECT_EQ(stock.GetText(), "Area_2300");
    EXPECT_EQ(stock.GetImage(), "Stock");
    EXPECT_EQ(stock.GetCategory(), "Logistics");
    EXPECT_EQ(stock.GetDescription(), "_2305");
    EXPECT_EQ(stock.GetMinimumSize(), GridPoint(2, 3)) << "minWidth without minHeight keeps the component's size";
    EXPECT_EQ(stock.GetFlag(), 0);
    // With both attributes given, the file's size wins over the 2 by 3 of the storage component.
    EXPECT_EQ(c.catalogue.GetSpecialArea(1).GetMinimumSize(), GridPoint(5, 6)) << "leading digits";

    const SpecialArea& cut = c.catalogue.GetSpecialArea(4);
    EXPECT_EQ(cut.GetText(), "Cut_2304") << "the later element replaces the earlier";
    // An element without legoSubType gets subtype 28, as the landscaping zone below does.
    EXPECT_EQ(cut.GetSubtype(), 28);
    EXPECT_EQ(cut.GetComponentType(), LegoKind::NoComponent);
    EXPECT_EQ(cut.GetMinimumSize(), GridPoint(1, 1));

    const SpecialArea& garden = c.catalogue.GetSpecialArea(5);
    EXPECT_EQ(garden.GetText(), "Garden") << "the landscaping zone replaces the file's entry";
    EXPECT_EQ(garden.GetCategory(), "Landscaping");
    EXPECT_EQ(garden.GetSubtype(), 28);
    EXPECT_EQ(garden.GetComponentType(), LegoKind::Blockmark_SpecialAreaCrane01);
    EXPECT_EQ(garden.GetMinimumSize(), GridPoint(3, 4));
    // The flag tells a landscaping zone, 1, from an area defined by the file, 0.
    EXPECT_EQ(garden.GetFlag(), 1);
    // Parking's zone brings no size of its own, so it gets one cell.
    EXPECT_EQ(c.catalogue.GetSpecialArea(8).GetMinimumSize(), GridPoint(1, 1));
    EXPECT_EQ(c.catalogue.GetDefinitions().size(), 5u);
}

TEST(SpecialAreaCatalogTest, LookUpsAndCopies) {
    Catalogue c(R"(<SPECIAL_AREA type="vehicle" legoSubType="SPECIAL_AREA_VEHICLE" text="Way_2302"/>
                   <SPECIAL_AREA type="crane" legoSubType="SPECIAL_AREA_CRANE" text="Crane_2302" minWidth="3" minHeight="2"/>)");
    // This is the stored definition itself, not a copy. The rectangle put into its zone shows that
    // a created area takes over the text and size but not the zone.
    SpecialArea& crane = c.catalogue.GetOrCreateDefinition(3);
    crane.GetZone().AddRectangle(Rectangle(0, 0, 2, 2));
    std::unique_ptr<SpecialArea> traced = c.catalogue.CreateSpecialArea(3);
    EXPECT_EQ(traced->GetText(), "Crane_2302");
    EXPECT_EQ(traced->GetMinimumSize(), GridPoint(3, 2));
    EXPECT_TRUE(traced->GetZone().IsEmpty()) << "a new area starts with an empty zone";

    // Both texts end in _2302, so vehicle, kind 2, answers before crane, kind 3.
    EXPECT_EQ(c.catalogue.FindTypeByTextId("_2302"), 2) << "the first in kind order";
    // 9 is the answer for a text no definition carries.
    EXPECT_EQ(c.catalogue.FindTypeByTextId("_9999"), 9);
    EXPECT_EQ(SpecialAreaCatalog::GetTypeName(0), "stock");
    EXPECT_EQ(SpecialAreaCatalog::GetTypeName(6), "Courtyard_1");
    // Kinds 6 and 12 share a name, so a name does not always lead back to the number it came from.
    EXPECT_EQ(SpecialAreaCatalog::GetTypeName(12), "Courtyard_1");
    EXPECT_EQ(SpecialAreaCatalog::GetTypeNumber("Parking"), 8);
    // Names are matched with their case: Garden is a kind, garden is not.
    EXPECT_THROW(SpecialAreaCatalog::GetTypeNumber("garden"), Tarnwick::Error);
    // Stock is a known name, but this file does not define it. Reading an undefined kind throws,
    // whereas GetOrCreateDefinition makes one.
    EXPECT_THROW(c.catalogue.GetSpecialArea(0), Tarnwick::Error);

    const SpecialArea& fresh = c.catalogue.GetOrCreateDefinition(7);
    // A definition made on demand does not take the kind asked for: 7 was requested and it reports
    // 9, with an empty minimum size.
    EXPECT_EQ(fresh.GetKind(), 9);
    EXPECT_EQ(fresh.GetSubtype(), 28);
    EXPECT_EQ(fresh.GetComponentType(), 0);
    EXPECT_EQ(fresh.GetMinimumSize(), GridPoint(0, 0));
}

TEST(SpecialAreaCatalogTest, WordsOutsideTheirTablesAreErrorsNamingThem) {
    // In turn: a type in the wrong case, no type at all, a subtype outside the table, and a
    // component written with its number, where the file expects the name without 01.
    const char* const cases[] = {
        R"(<SPECIAL_AREA type="Stock"/>)",
        R"(<SPECIAL_AREA legoSubType="SPECIAL_AREA_STOCK"/>)",
        R"(<SPECIAL_AREA type="stock" legoSubType="SPECIAL_AREA_GARDEN"/>)",
        R"(<SPECIAL_AREA type="crane" legoComponentType="Blockmark_SpecialAreaCrane01"/>)",
    };
    for (const char* area : cases) EXPECT_THROW(Catalogue c(area), Tarnwick::ZobrelError) << area;
    // Zone names handed in by the caller are checked too, even when the file defines nothing.
    EXPECT_THROW(Catalogue c("", {{"Lawn", 0, std::nullopt}}), Tarnwick::Error);
}

TEST(SpecialAreaCatalogTest, TheShippedFileDefinesTheFiveSiteAreas) {
    WriteLegoCatalogue();
    SpecialAreaCatalog catalogue;
    catalogue.Load(std::string(SOURCE_ROOT) + "/Data/Configuration/SpecialArea.xml");
    // Stops here on a wrong count, since the loop would throw on an undefined kind. No zones are
    // passed, so all five come from the file.
    ASSERT_EQ(catalogue.GetDefinitions().size(), 5u);
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(catalogue.GetSpecialArea(kind).GetKind(), kind);
        // The round trip holds only while each text suffix is unique: of two areas sharing one,
        // the lower kind would answer for both.
        EXPECT_EQ(catalogue.FindTypeByTextId(catalogue.GetSpecialArea(kind).GetTextSuffix()), kind);
    }
    EXPECT_EQ(catalogue.GetSpecialArea(1).GetSubtype(), 8);
}
