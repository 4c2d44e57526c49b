/*
 * Checks the sector types and connexions that a project reads from XML, mainly the shipped demo
 * project. The first three tests load that file into their own CurrentProject and then look at its
 * definitions, its links to blueprints and texts, and a traced area sent through a save. The last
 * test writes small XML files of its own to provoke read errors and to check factor weights. In
 * each test ReadSectorTypes must run before types are looked up by name.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/SectorArea.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "LogReader.h"
#include "SaveBytes.h"
#include "TestFiles.h"
#include "Text/TextResourceReader.h"
#include "Tools/ZobrelError.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::CurrentProject;

namespace {
const std::filesystem::path Root = SOURCE_ROOT;
// Built from Root, so it must stay below it: constants of one source file are initialised in the
// order they are written.
const std::string DemoTypes = (Root / "Data/Projects/DemoSectorTypes.xml").string();
} // namespace

TEST(DemoSectorTypesTest, TheDemoProjectsTypesAndConnexions) {
    CurrentProject project;
    project.ReadSectorTypes(DemoTypes);
    std::vector<std::string> names;
    for (const auto& type : project.GetSectorInfos()) names.push_back(type->GetName());
    // The comparison is order-sensitive, so moving a type within the XML fails here even if
    // nothing is added or removed.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Hall", "Office", "Flat", "StairCore", "Porch", "Balcony", "Roof", "Cellar"}));
    const SectorDefinition& hall = project.GetSectorInfo("Hall").GetDefinition();
    EXPECT_EQ(hall.affectFloor, std::vector<int32_t>{4});
    EXPECT_EQ(hall.minArea, 12);
    EXPECT_EQ(hall.maxArea, 200);
    EXPECT_EQ(hall.minThickness, 3);
    EXPECT_EQ(hall.maxThickness, -1);
    EXPECT_TRUE(project.GetSectorInfo("Flat").GetDefinition().allowBalcony);
    const SectorDefinition& stairs = project.GetSectorInfo("StairCore").GetDefinition();
    EXPECT_TRUE(stairs.IsFixedSize() && stairs.isStairs && !stairs.tracable);
    EXPECT_EQ(stairs.size, GridPoint(2, 3));
    EXPECT_EQ(stairs.stackedOver, std::vector<std::string>{"StairCore"});
    EXPECT_TRUE(stairs.IsStackable());
    // The porch goes on the ground floor's ring, outside the building.
    const SectorDefinition& porch = project.GetSectorInfo("Porch").GetDefinition();
    EXPECT_TRUE(porch.IsFixedSize() && porch.external && !porch.inside);
    EXPECT_EQ(porch.size, GridPoint(3, 2));
    EXPECT_EQ(porch.placementMeshOk, "Sector05.mesh");
    // Balconies lie on the floor's edge, outside, and carry nothing.
    const SectorDefinition& balcony = project.GetSectorInfo("Balcony").GetDefinition();
    EXPECT_TRUE(balcony.isBalcony && !balcony.inside && !balcony.canBuildOn && balcony.tracable);
    // The roof, traced over the floors above ground, carries nothing: confirmed, it fixes the top floor.
    const SectorDefinition& roof = project.GetSectorInfo("Roof").GetDefinition();
    EXPECT_TRUE(!roof.canBuildOn && !roof.inside && roof.tracable);
    EXPECT_EQ(roof.affectFloor, std::vector<int32_t>{8});
    // Cellars fill the pit's floors, the lowest and those between it and the ground.
    EXPECT_EQ(project.GetSectorInfo("Cellar").GetDefinition().affectFloor, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(project.GetConnexions().size(), 9u);
    std::list<const SectorConnexion*> between;
    project.GetConnexionsBetween(project.GetSectorInfo("StairCore"), project.GetSectorInfo("Flat"), between);
    ASSERT_EQ(between.size(), 2u); // the door to the stairs and the flat's window to anywhere
    // The checks rely on the order of the list: the door comes first and the window last.
    EXPECT_EQ(between.front()->GetType(), ConnexionTypes::Door);
    EXPECT_TRUE(between.front()->IsMandatory());
    EXPECT_EQ(between.back()->GetType(), ConnexionTypes::Window);
}

// Each demo type has its blueprints and its name in both languages.
TEST(DemoSectorTypesTest, EveryTypeHasItsBlueprintsAndTexts) {
    CurrentProject project;
    project.ReadSectorTypes(DemoTypes);
    const SectorBlueprintCatalog catalog((Root / "Data" / SectorBlueprintCatalog::FileName).string());
    Tarnwick::TextResourceReader english, french;
    // A text file that fails to load stops the test here, instead of reporting each type's text as
    // missing.
    ASSERT_TRUE(english.Load((Root / "1033/Data/Text/locatedTexts.xml").string()));
    ASSERT_TRUE(french.Load((Root / "1036/Data/Text/locatedTexts.xml").string()));
    for (const auto& type : project.GetSectorInfos()) {
        EXPECT_NE(catalog.GetBorderType(*type), LegoKind::NoKind) << type->GetName();
        EXPECT_TRUE(catalog.GetTableFor(*type, SectorBlueprintCatalog::VariableSizeKind)) << type->GetName();
        // The definition holds a text id, not the shown name, and the same id is looked up in both
        // languages.
        const Tarnwick::UnicodeString id(type->GetDefinition().text);
        EXPECT_GT(english.GetTextForWidget(id).GetLength(), 0) << type->GetName();
        EXPECT_GT(french.GetTextForWidget(id).GetLength(), 0) << type->GetName();
    }
}

// A stair core placed in the hall of the demo, through a save.
TEST(DemoSectorTypesTest, AHallWithItsStairsRoundTrips) {
    SectorFixtures::RecordingServices services;
    CurrentProject project;
    project.ReadSectorTypes(DemoTypes);
    SectorInfo& hall = static_cast<SectorInfo&>(project.GetSectorInfo("Hall"));
    SectorInfo& stairs = static_cast<SectorInfo&>(project.GetSectorInfo("StairCore"));
    SectorArea area(5);
    // The two rectangles touch along x = 4 between 0 and 3, which lets them merge into one
    // L-shaped hall.
    SectorArea::RectangleList traced = {Rectangle(0, 0, 4, 5), Rectangle(4, 0, 8, 3)};
    area.ForEachSectorList(traced, &hall, &SectorArea::AddAndMergeSectors, SectorArea::OnlyTheType, 0);
    auto fixed = SectorFixtures::MakeFixed(stairs, 1, 1, 5);
    uint32_t target = 0;
    // FindStackTarget fills in the target that StackFixedSector then takes, so the search has to
    // succeed first.
    ASSERT_TRUE(area.FindStackTarget(*fixed, target));
    ASSERT_TRUE(area.StackFixedSector(fixed, target));
    EXPECT_EQ(hall.GetCount(5), 1);
    EXPECT_EQ(stairs.GetCount(5), 1);
    const auto bytes = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { area.Serialize(s); });
    // Built without the 5 given to the first area, so what the checks below find in it was read
    // from the bytes.
    SectorArea loaded;
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    // One sector, not two or three: the rectangles were merged, and the stairs are kept in the
    // hall's list of fixed sectors.
    ASSERT_EQ(loaded.GetSectorCount(), 1);
    const auto sector = loaded.GetSectorByIndex(0);
    // 4 x 5 = 20 cells plus 4 x 3 = 12 give 32; the 2 x 3 cells under the stairs are not taken
    // off. The hall's bounds are 12 to 200, so the area is accepted.
    EXPECT_EQ(sector->GetArea(), 32);
    EXPECT_TRUE(sector->IsAreaInBounds());
    ASSERT_EQ(sector->GetFixedSectors().size(), 1u);
    // Placed at (1, 1) with size (2, 3), the stairs end at (1 + 2, 1 + 3) = (3, 4).
    EXPECT_EQ(sector->GetFixedSectors()[0]->GetFootprint(), Rectangle(1, 1, 3, 4));
    // Addresses are compared: the loaded area must refer to the project's own hall type, not to an
    // equal copy.
    EXPECT_EQ(&loaded.GetSectorTypeAt(GridPoint(8, 3)), &hall);
}

TEST(DemoSectorTypesTest, ChildElementsNeedTheirSectorBefore) {
    TestFiles::TempDir dir;
    struct Case {
        // The XML content itself, not a path; it is written to project.xml for each case.
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"<P><SURFACE min=\"2\"/><SECTOR name=\"A\" category=\"SectorHome\"/></P>", "SURFACE node without a SECTOR"},
        {"<P><FACTORS energy=\"2\"/></P>", "FACTORS node without a SECTOR"},
        {"<P><SECTOR name=\"A\" category=\"SectorHome\"/><CONNECTION sector_a=\"B\"/></P>", "value is B"},
    };
    for (const Case& c : cases) {
        dir.Write("project.xml", c.file);
        // A new project for each case keeps types read before an error, such as A in the third
        // case, out of the next one.
        CurrentProject project;
        try {
            project.ReadSectorTypes(dir.File("project.xml"));
            ADD_FAILURE() << c.text;
        } catch (const Tarnwick::ZobrelError& e) {
            // The reason is looked for in the log, not in the exception. The three texts differ,
            // so an entry left by an earlier case cannot satisfy a later one.
            EXPECT_NE(ReadLog().find(c.text), std::string::npos) << c.text;
        }
    }
    // FACTORS weighs the key factors it names, registering the new ones.
    dir.Write("project.xml",
              "<P><SECTOR name=\"A\" category=\"SectorHome\"><FACTORS sector_test_energy=\"2\"/></SECTOR></P>");
    CurrentProject project;
    project.ReadSectorTypes(dir.File("project.xml"));
    // Looked up after the read, because reading the FACTORS element is what registers the name.
    const int32_t energy = NameRegistry::KeyFactors().GetId("sector_test_energy", false);
    EXPECT_EQ(project.GetSectorInfo("A").GetDefinition().GetFactorWeight(energy), 2.0f);
}
