/*
 * Builds sector blueprint catalogues from XML and checks which table of component kinds a
 * category, a name or a sector type gets. Three tests write a small blueprint file to a temporary
 * directory, and the last reads the one under Data. An entry can hold a variable-size and a
 * fixed-size table, asked for as 0 and 1. GetTable answers a missing table with null, while the
 * lookups by type and by component throw MissingBlueprint. The test of fixed component numbers
 * needs no file, as it calls static functions.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "LogReader.h"
#include "TestFiles.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::CurrentProject;

namespace {
// Each oddity serves a test: SectorHome appears twice, NoSuchComponent is no known kind, Balcony
// is no category, round is no known geometry type, and reduce_set is once yes and once True.
// Changing one changes what the tests below expect.
const char* const Blueprints = R"(<BLUEPRINTS>
  <SECTOR_BLUEPRINT category="SectorHome">
    <GEOMETRY type="variable_size" legoComponentTypeBorder="BlockMark_Sector05"
      legoComponentTypeConvex="BlockMark_Sector05ConvexCorner" legoComponentTypeConcav="NoSuchComponent"
      legoComponentTypeDoorSecondPart="BlockMark_Sector05_DoorSecondPart"
      legoComponentTypeWindowInternal="BlockMark_Sector05_WindowInternal"/>
    <GEOMETRY type="fixed_size" legoComponentTypeBorder="BlockMark_SectorFixedOk"
      legoComponentTypeNotOk="BlockMark_SectorFixedNotOk"
      legoComponentTypeArrowBorderSecondPartSectorFixedOk="BlockMark_SectorFixedOkArrowBorderSecondPart"/>
  </SECTOR_BLUEPRINT>
  <SECTOR_BLUEPRINT category="SectorRoofs">
    <GEOMETRY type="variable_size" reduce_set="yes" legoComponentTypeBorder="BlockMark_Sector08"
      legoComponentTypeDoorFirstPart="BlockMark_Sector08_DoorFirstPart"/>
    <GEOMETRY type="round" legoComponentTypeBorder="BlockMark_Sector01"/>
  </SECTOR_BLUEPRINT>
  <SECTOR_BLUEPRINT category="Balcony">
    <GEOMETRY type="variable_size" reduce_set="True" legoComponentTypeBorder="BlockMark_Sector03"/>
    <GEOMETRY type="round" legoComponentTypeBorder="BlockMark_SectorFixedOk"/>
  </SECTOR_BLUEPRINT>
  <SECTOR_BLUEPRINT category="SectorHome">
    <GEOMETRY type="fixed_size" legoComponentTypeBorder="BlockMark_SectorShaft"/>
  </SECTOR_BLUEPRINT>
</BLUEPRINTS>)";

// The file has to be written before the catalogue is made from it, so the catalogue sits behind a
// pointer and is built in the constructor body. The directory is declared first and so outlives
// it.
struct Catalogue {
    Catalogue() {
        dir.Write("SectorBlueprint.xml", Blueprints);
        catalog = std::make_unique<SectorBlueprintCatalog>(dir.File("SectorBlueprint.xml"));
    }
    TestFiles::TempDir dir;
    std::unique_ptr<SectorBlueprintCatalog> catalog;
};
} // namespace

TEST(SectorBlueprintCatalogTest, TablesFollowTheirBlueprintElement) {
    Catalogue c;
    const SectorBlueprintCatalog& catalog = *c.catalog;
    const auto home = catalog.GetTable(SectorCategories::Home, 0);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->GetShape(), SectorBlueprint::VariableSizeSet);
    EXPECT_EQ(home->GetBorderType(), LegoKind::BlockMark_Sector05);
    EXPECT_EQ(home->GetConvexType(), LegoKind::BlockMark_Sector05ConvexCorner);
    EXPECT_EQ(home->GetConcaveType(), LegoKind::NoKind); // a name that is no component
    EXPECT_EQ(home->Get(SectorBlueprint::DoorFirstPart), LegoKind::NoKind);
    EXPECT_EQ(home->Get(SectorBlueprint::DoorSecondPart), LegoKind::BlockMark_Sector05_DoorSecondPart);
    EXPECT_EQ(home->Get(SectorBlueprint::WindowInternal), LegoKind::BlockMark_Sector05_WindowInternal);
    // The later fixed-size geometry of the same category replaces the first.
    const auto homeFixed = catalog.GetTable(SectorCategories::Home, 1);
    ASSERT_TRUE(homeFixed);
    EXPECT_EQ(homeFixed->GetShape(), SectorBlueprint::FixedSizeSet);
    EXPECT_EQ(homeFixed->GetBorderType(), LegoKind::BlockMark_SectorShaft);
    // The first fixed-size geometry had a NotOk component. The replacement names none, and nothing
    // is carried over.
    EXPECT_EQ(homeFixed->Get(SectorBlueprint::NotOk), LegoKind::NoKind);

    const auto roofs = catalog.GetTable(SectorCategories::Roofs, 0);
    ASSERT_TRUE(roofs);
    EXPECT_EQ(roofs->GetShape(), SectorBlueprint::ReducedSet);
    // The XML does name a DoorFirstPart component here, but the reduced set is a shape without
    // that field, so the name is ignored.
    EXPECT_FALSE(roofs->HasField(SectorBlueprint::DoorFirstPart));
    EXPECT_EQ(roofs->Get(SectorBlueprint::DoorFirstPart), LegoKind::NoKind);
    EXPECT_FALSE(catalog.GetTable(SectorCategories::Roofs, 1)); // a geometry of no known type adds nothing
    // 5 is neither table index, and SectorPublic has no blueprint in the file; both give null, not
    // an exception.
    EXPECT_FALSE(catalog.GetTable(SectorCategories::Home, 5));
    EXPECT_FALSE(catalog.GetTable(SectorCategories::Public, 0));

    // A text that is no category names a blueprint; there any other type makes a fixed-size table.
    ASSERT_EQ(catalog.GetNamedEntries().count("Balcony"), 1u);
    const SectorBlueprintCatalog::Entry& balcony = catalog.GetNamedEntries().at("Balcony");
    EXPECT_EQ(balcony.variableSize->GetShape(), SectorBlueprint::VariableSizeSet); // "True" is not true
    EXPECT_EQ(balcony.fixedSize->GetBorderType(), LegoKind::BlockMark_SectorFixedOk);
    // The text is first tried as a category, and that failed try leaves this line in the log.
    EXPECT_NE(ReadLog().find("GetCategoryFromString failed with category Balcony"), std::string::npos);
}

TEST(SectorBlueprintCatalogTest, ATypeTakesItsCustomBlueprintOrItsCategory) {
    Catalogue c;
    CurrentProject project;
    SectorInfo& flat = project.AddType("Flat");
    SectorInfo& balcony = project.AddType("Terrace", {{"category", "SectorRoofs"}, {"custom_blueprint", "Balcony"}});
    SectorInfo& shaft = project.AddType("Shaft", {{"geometry", "fixedsize"}, {"size", "1,1"}});
    EXPECT_EQ(c.catalog->GetBorderType(flat), LegoKind::BlockMark_Sector05);
    // The custom blueprint wins over the category, which would have given BlockMark_Sector08.
    EXPECT_EQ(c.catalog->GetBorderType(balcony), LegoKind::BlockMark_Sector03);
    EXPECT_EQ(c.catalog->GetBorderType(shaft), LegoKind::BlockMark_SectorShaft);
    // Asking for a table by index ignores the type's own geometry: the shaft gets the
    // variable-size table of SectorHome, though GetBorderType picked the fixed-size one.
    EXPECT_EQ(c.catalog->GetTableFor(shaft, 0)->GetBorderType(), LegoKind::BlockMark_Sector05);
    EXPECT_EQ(c.catalog->GetTableFor(balcony, 1)->GetBorderType(), LegoKind::BlockMark_SectorFixedOk);
}

// What the file lacks is an error that names it, not an empty table.
TEST(SectorBlueprintCatalogTest, MissingBlueprintsAreNamed) {
    Catalogue c;
    CurrentProject project;
    SectorInfo& hall = project.AddType("Hall", {{"category", "SectorPublic"}});
    // A type without a category falls under SectorHome, which has both tables, yet a custom name
    // that is missing must not fall back to them.
    SectorInfo& lost = project.AddType("Lost", {{"custom_blueprint", "Porch"}});
    // The second geometry of SectorRoofs is of type round and adds no table, so a fixed-size roof
    // type finds none.
    SectorInfo& roofStairs =
        project.AddType("RoofStairs", {{"category", "SectorRoofs"}, {"geometry", "fixedsize"}, {"size", "2,2"}});
    struct Case {
        // Kept as a function so that the lookup runs inside the try below and not while the cases
        // are being filled in.
        std::function<void()> lookUp;
        std::string message;
    };
    const std::string file = c.dir.File("SectorBlueprint.xml");
    const Case cases[] = {
        {[&] { c.catalog->GetBorderType(hall); }, "No variable-size blueprint for category SectorPublic in " + file},
        {[&] { c.catalog->GetConcaveType(SectorCategories::Empty, 1); },
         "No fixed-size blueprint for category SectorEmpty in " + file},
        {[&] { c.catalog->GetTableFor(lost, 0); },
         "No variable-size blueprint named Porch (sector type Lost) in " + file},
        {[&] { c.catalog->GetConvexType(roofStairs); }, "No fixed-size blueprint for category SectorRoofs in " + file},
    };
    for (const Case& k : cases) {
        try {
            k.lookUp();
            ADD_FAILURE() << k.message;
        } catch (const SectorBlueprintCatalog::MissingBlueprint& e) {
            EXPECT_EQ(e.GetMessage(), k.message);
        }
    }
}

TEST(SectorBlueprintCatalogTest, FixedComponentTypes) {
    using C = SectorBlueprintCatalog;
    struct Case {
        LegoComponentType got, expected;
    };
    // The flag shifts a number by a fixed step: 3 for ceiling beams, 1 for the main wall, 6 for
    // window and door parts. Windows single out parts 6 and 7 and give 20 for part 3, and 20 + 6 =
    // 26 for part 0 with the flag. Doors single out 3 and 4; part 6 gives 17, and part 5 with the
    // flag 23.
    const Case cases[] = {
        {C::GetEmptySectorOutsideMark(), 74},    {C::GetCeilingBeamType(false), 190},
        {C::GetCeilingBeamType(true), 193},      {C::GetSteelCeilingBeamType(false), 192},
        {C::GetSteelCeilingBeamType(true), 195}, {C::GetMainWallType(false), 9},
        {C::GetMainWallType(true), 10},          {C::GetWindowPartType(6, false), 19},
        {C::GetWindowPartType(7, false), 21},    {C::GetWindowPartType(3, false), 20},
        {C::GetWindowPartType(6, true), 25},     {C::GetWindowPartType(7, true), 27},
        {C::GetWindowPartType(0, true), 26},     {C::GetDoorPartType(3, false), 16},
        {C::GetDoorPartType(4, false), 18},      {C::GetDoorPartType(6, false), 17},
        {C::GetDoorPartType(4, true), 24},       {C::GetDoorPartType(3, true), 22},
        {C::GetDoorPartType(5, true), 23},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
}

// Every component the demo blueprints name is a lego kind.
TEST(SectorBlueprintCatalogTest, DemoBlueprintsNameLegoKinds) {
    const SectorBlueprintCatalog catalog(
        (std::filesystem::path(SOURCE_ROOT) / "Data" / SectorBlueprintCatalog::FileName).string());
    size_t tables = 0;
    auto check = [&](const std::shared_ptr<SectorBlueprint>& table, const std::string& where) {
        if (!table) return;
        ++tables;
        for (int field = 0; field < SectorBlueprint::FieldCount; ++field)
            if (table->HasField(SectorBlueprint::Field(field))) {
                // Get gives NoKind both for an unknown component and for an attribute left out, so
                // a table must name each field its shape has.
                EXPECT_NE(table->Get(SectorBlueprint::Field(field)), LegoKind::NoKind)
                    << where << " " << SectorBlueprint::AttributeNames[field];
            }
    };
    for (const auto& [category, entry] : catalog.GetCategoryEntries()) {
        check(entry.variableSize, GetCategoryName(category));
        check(entry.fixedSize, GetCategoryName(category));
    }
    for (SectorCategory category = 0; category < SectorCategories::Count; ++category)
        EXPECT_TRUE(catalog.GetTable(category, 0)) << GetCategoryName(category);
    EXPECT_TRUE(catalog.GetTable(SectorCategories::Communication, 1));
    // Pins how many tables were checked, since the lambda passes over missing ones in silence.
    // Adding or removing a geometry of a category can change this number.
    EXPECT_EQ(tables, 11u);
}
