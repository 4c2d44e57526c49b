#include <gtest/gtest.h>
#include <filesystem>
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
