/*
 * Tests the reading of a building-block catalogue from XML into definitions, looked up by kind and
 * direction. The catalogue is written to a temporary directory and given to a selector, whose
 * constructor reads it. One large catalogue covers fallbacks, defaults, repeated components and
 * ignored entries; short ones cover words that must make the reading fail.
 */
#include <gtest/gtest.h>
#include "Construction/Lego/ComponentSelector.h"
#include "TestFiles.h"
#include "Tools/ZobrelError.h"
#include "model/GeometryPrinters.h"

using namespace Build;
using Definition = LegoComponentDefinition;
using TestFiles::TempDir;

namespace {
// PATHFINDING and STAIRPART may stand inside a direction or after it. In the second case they
// belong to the direction read before them in the same component, here the EAST entry of the
// stairs.
const char* const Catalogue = R"(<LEGO>
  <LEGO_COMPONENT name="Wall_Main">
    <UNSPECIFIED model="Wall.mesh" pos_x="0.5" pos_z="-0.25" mesh_front="1" mesh_back="2" width="2"
                 plane_occluder="true,2.5">
      <PATHFINDING walkable="false,true,undef,false" walkable_top="true" top_is_ground="true"/>
    </UNSPECIFIED>
    <NORTH model="WallNorth.mesh" height="3" plane_occluder="false,2.5"/>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="ScaffoldStairsPart1">
    <EAST model="Stairs.mesh" plane_occluder="true" mesh_frame="3"/>
    <PATHFINDING current_is_ground="true" bottom_is_ground="yes"/>
    <STAIRPART is_stair="true" position="0,0.5,1"/>
    <STAIRPART is_stair="yes" position="1,-1"/>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="NoSuchKind">
    <NORTH model="Lost.mesh"/>
  </LEGO_COMPONENT>
  <NORTH model="Outside.mesh"/>
  <STAIRPART is_stair="true" position="9,9,9"/>
  <LEGO_COMPONENT name="Pier">
    <SOUTH pos_y="1"/>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="ScaffoldStairsPart1">
    <EAST model="Stairs2.mesh" mesh_top="4"/>
  </LEGO_COMPONENT>
</LEGO>
)";

// The file has to exist before the selector is constructed, since errors in it are thrown from the
// constructor.
ComponentSelector Read(const TempDir& dir, const std::string& text) {
    dir.Write("Lego.xml", text);
    return ComponentSelector(dir.File("Lego.xml"));
}
} // namespace

TEST(ComponentSelectorTest, ReadsDefinitionsByKindAndDirection) {
    TempDir dir;
    const ComponentSelector selector = Read(dir, Catalogue);

    const Definition* wall = selector.GetDefinition(LegoKind::Wall_Main, LegoDirections::East);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->model, "Wall.mesh"); // no EAST entry: the unspecified one
    // pos_y is not given and stays 0.
    EXPECT_EQ(std::vector<float>(wall->position, wall->position + 3), (std::vector<float>{0.5f, 0.f, -0.25f}));
    // The order is front, back, top, frame, with 0 for a face without a mesh.
    EXPECT_EQ(std::vector<int>(wall->faceSubMeshes, wall->faceSubMeshes + 4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_TRUE(wall->planeOccluder);
    EXPECT_FLOAT_EQ(wall->occluderDistance, 2.5f);
    EXPECT_EQ(wall->walkableState, Definition::WalkableTrue);
    // The words map to the numbers true 0, false 1 and undef 2, so "false,true,undef,false"
    // becomes 1, 0, 2, 1.
    EXPECT_EQ(std::vector<int>(wall->walkableSides, wall->walkableSides + 4), (std::vector<int>{1, 0, 2, 1}));
    EXPECT_EQ(wall->walkableTop, Definition::WalkableTrue);
    EXPECT_EQ(wall->walkableBottom, Definition::WalkableUndefined);
    EXPECT_TRUE(wall->topIsGround);
    EXPECT_FALSE(wall->bottomIsGround || wall->currentIsGround);
    // West has no entry and uses the unspecified one too: width 2, with a height of 1 where none
    // is given.
    EXPECT_EQ(selector.GetComponentSize(LegoKind::Wall_Main, LegoDirections::West), GridPoint(2, 1));

    const Definition* north = selector.GetDefinition(LegoKind::Wall_Main, LegoDirections::North);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->model, "WallNorth.mesh");
    EXPECT_FALSE(north->planeOccluder);
    // "false,2.5" drops the distance along with the occluder.
    EXPECT_EQ(north->occluderDistance, 0.f);
    // The pathfinding of the unspecified entry does not carry over to a direction that has an
    // entry of its own.
    EXPECT_EQ(north->walkableState, Definition::WalkableUndefined);
    EXPECT_EQ(selector.GetComponentSize(LegoKind::Wall_Main, LegoDirections::North), GridPoint(1, 3));

    // Read twice: what the second reading gives is replaced, the rest stays.
    const Definition* stairs = selector.GetDefinition(LegoKind::ScaffoldStairsPart1, LegoDirections::East);
    ASSERT_NE(stairs, nullptr);
    EXPECT_EQ(stairs->model, "Stairs2.mesh");
    EXPECT_FALSE(stairs->planeOccluder);
    // The frame mesh 3 comes from the first reading and the top mesh 4 from the second. The
    // occluder flag behaves differently: the second entry leaves it out, and that turns it off.
    EXPECT_EQ(std::vector<int>(stairs->faceSubMeshes, stairs->faceSubMeshes + 4), (std::vector<int>{0, 0, 4, 3}));
    EXPECT_TRUE(stairs->currentIsGround);
    EXPECT_FALSE(stairs->bottomIsGround); // only "true" is true
    ASSERT_EQ(stairs->stairParts.size(), 2u);
    EXPECT_TRUE(stairs->stairParts[0].isStair);
    EXPECT_EQ(std::vector<float>(stairs->stairParts[0].position, stairs->stairParts[0].position + 3),
              (std::vector<float>{0.f, 0.5f, 1.f}));
    EXPECT_FALSE(stairs->stairParts[1].isStair);
    // Only two coordinates were given, so the third is 0.
    EXPECT_EQ(std::vector<float>(stairs->stairParts[1].position, stairs->stairParts[1].position + 3),
              (std::vector<float>{1.f, -1.f, 0.f}));
    // Without an unspecified entry there is nothing to fall back on.
    EXPECT_EQ(selector.GetDefinition(LegoKind::ScaffoldStairsPart1, LegoDirections::West), nullptr);

    // Unknown names, elements outside a component and directions without a model add nothing.
    EXPECT_EQ(selector.GetCatalogue().size(), 2u);
    EXPECT_EQ(selector.GetDefinition(LegoKind::Pier, LegoDirections::South), nullptr);
    // A kind without any definition still has a size, one cell by one.
    EXPECT_EQ(selector.GetComponentSize(LegoKind::Floor01, LegoDirections::South), GridPoint(1, 1));
}

TEST(ComponentSelectorTest, WalkableWordsOutsideTheTableFail) {
    // In turn: a word that is not in the table, three sides where four are needed, and a capital
    // letter. Walkable words are stricter than the yes/no attributes, where "yes" simply counts as
    // false.
    for (const char* walkable :
         {R"(walkable="true,maybe,true,true")", R"(walkable="true,true,true")", R"(walkable_top="True")"}) {
        TempDir dir;
        const std::string text = std::string("<LEGO><LEGO_COMPONENT name=\"Pier\"><UNSPECIFIED model=\"p.mesh\"/>") +
                                 "<PATHFINDING " + walkable + "/></LEGO_COMPONENT></LEGO>";
        EXPECT_THROW(Read(dir, text), Tarnwick::ZobrelError) << walkable;
    }
}
