#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "Construction/Lego/ComponentSelector.h"
#include "model/GeometryPrinters.h"

using namespace Build;

// The demo catalogue names only meshes that the demo data holds.
TEST(ComponentSelectorTest, DemoCatalogueNamesItsMeshes) {
    const std::filesystem::path root = SOURCE_ROOT;
    const ComponentSelector selector((root / ComponentSelector::FileName).string());
    for (LegoComponentType kind :
         {LegoKind::Floor01, LegoKind::Wall_Main, LegoKind::Door_Middle, LegoKind::Window_Middle, LegoKind::Pier,
          LegoKind::Ceiling_Beam, LegoKind::ScaffoldWall, LegoKind::ScaffoldStairsPart1, LegoKind::Stairs_Small})
        EXPECT_NE(selector.GetDefinition(kind, LegoDirections::North), nullptr) << kind;
    size_t definitions = 0;
    for (const auto& [kind, byDirection] : selector.GetCatalogue())
        for (const auto& [direction, definition] : byDirection) {
            ++definitions;
            // A staircase of one component is complete: both ends are access points.
            if (!definition.stairParts.empty()) {
                EXPECT_FALSE(definition.stairParts.front().isStair || definition.stairParts.back().isStair) << kind;
            }
            EXPECT_TRUE(std::filesystem::exists(root / "Data/Meshes" / definition.model))
                << kind << " " << direction << " " << definition.model;
        }
    EXPECT_GT(definitions, 20u);
}

// Every piece the demo rules' effects put into the building has a look, and
// every material they give a piece is one of the demo's materials.
TEST(ComponentSelectorTest, DemoCatalogueShowsWhatTheRulesBuild) {
    const std::filesystem::path root = SOURCE_ROOT;
    const ComponentSelector selector((root / ComponentSelector::FileName).string());
    using namespace LegoKind;
    const int16_t ground = 5;
    // Walls and slabs, scaffolds, beams, ground tiles and fixtures.
    std::vector<LegoComponentType> kinds = {Ceiling_Beam,      Ceiling_Beam_Preview, Wall_Main,
                                            Wall_Main_Preview, Wall_Partition,       Wall_Roof,
                                            Door_Left,         Door_Right,           Window_Left};
    kinds.insert(kinds.end(), {Window_Right, ScaffoldWall, ScaffoldEntryWall, ScaffoldConcaveWall,
                               ScaffoldStairEntranceWall, ScaffoldCross, ScaffoldSecurity, ScaffoldStairsPart1Entry});
    kinds.insert(kinds.end(), {ScaffoldStairsPart2, ScaffoldStairsPart3, ScaffoldStairsPart4, ScaffoldStairsPart5,
                               BetweenBeam, CrossBeam_Type2, Long_CrossBeam, Long_CrossBeam_Type2});
    kinds.insert(kinds.end(), {TechnicalShaft, TilePavingBorder, TilePavingInner, TileExcavationBorder,
                               TileExcavationInner, RadiatorWater, Lamp, ElectricBox, Stairs_Small, Pier});
    // Ground works are shown as the variant of the floor they are on.
    for (int16_t floor : {int16_t(ground - 2), int16_t(ground - 1), ground})
        for (LegoComponentType kind :
             {Floor01, ExcavationWall01, ExcavationWallConvex01, ExcavationWallConcave01, MudFloor01, MudBorder01,
              TrenchWallsCeil01, TrenchWalls01, TrenchWallsWithTrussRod01})
            kinds.push_back(GetComponentTypeForFloor(kind, floor, ground));
    for (LegoComponentType kind : kinds) EXPECT_FALSE(selector.GetCatalogue().count(kind) == 0) << kind;

    std::ifstream script(root / "Data/Meshes/Demo.material");
    std::set<std::string> materials;
    for (std::string line; std::getline(script, line);)
        if (line.rfind("material ", 0) == 0) materials.insert(line.substr(9));
    for (const char* name : {"Mat_Floor001", "Mat_Floor002", "Mat_Frontage01", "PlasterPlate", "Tiling", "Carpet"})
        EXPECT_EQ(materials.count(name), 1u) << name;
}
