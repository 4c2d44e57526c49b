// Finished work changing the building: each effect kind's pieces, marks and
// path-finder calls on a recording scene, the floor, layer and material an
// effect works with, scaffolds and stairs, digging, trenches and walls, and
// the building operations they are made of.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Rules/BuildingEffects.h"
#include "Construction/Rules/MetaEffect.h"
#include "JobFixture.h"
#include "Tools/Error.h"

using namespace Build;
namespace D = LegoDirections;
using JobFixture::Ground;

namespace {

struct Cell {
    int16_t x, z;
    int32_t side = 8, value = 0;
    uint8_t flag = 0;
};

// A tile of the cells given (all present), or of its whole rectangle.
Tile MakeTile(int16_t x0, int16_t z0, int16_t width, int16_t depth, int32_t code, const std::vector<Cell>& cells = {},
              int32_t side = 8, int32_t value = 0) {
    Tile tile(GridPoint(x0, z0), Tile::PresenceWords{0, 0, 0, 0}, GridPoint(width, depth), code, "");
    if (cells.empty())
        for (int16_t x = x0; x < x0 + width; ++x)
            for (int16_t z = z0; z < z0 + depth; ++z) tile.SetCell(GridPoint(x, z), true, side, value, 0);
    for (const Cell& c : cells) tile.SetCell(GridPoint(c.x, c.z), true, c.side, c.value, c.flag);
    return tile;
}

MetaEffect Effect(int32_t kind, const RuleAttributes::AttributeMap& more = {}) {
    RuleAttributes::AttributeMap attributes = more;
    attributes["type"] = EffectKindNames[kind];
    return MetaEffect(attributes);
}

// The choice-set and option names as they were: the effects' textures register names.
struct RegistryNames {
    ~RegistryNames() {
        NameRegistry::ChoiceSets().Replace(sets);
        NameRegistry::Options().Replace(options);
    }
    const std::vector<std::string> sets = NameRegistry::ChoiceSets().GetNames();
    const std::vector<std::string> options = NameRegistry::Options().GetNames();
};

struct Effects : ::testing::Test {
    Effects() { site().sizes[{LegoKind::ScaffoldCross, D::Unspecified}] = GridPoint(2, 2); }
    ~Effects() override { SetPathFindingEnabled(false); }

    SiteFakes::FakeSite& site() { return level.floors.site; }
    static BuildingConstruction::BuildingManager& Manager() { return JobFixture::Level::Manager(); }

    void Apply(const MetaEffect& effect, const Tile& tile, int16_t floor, int32_t mode = EffectContext::LiveMode,
               int16_t span = 0, int32_t choiceSet = NameRegistry::NoChoiceSet) {
        EffectContext context;
        context.tile = tile;
        context.floor = floor;
        context.floorSpan = span;
        context.mode = mode;
        context.choiceSet = choiceSet;
        context.preview = mode != EffectContext::LiveMode;
        effect.Apply(context);
    }
    // Every piece of the scene, "x,floor,z@layer type/direction", sorted.
    std::vector<std::string> Pieces() {
        std::vector<std::string> pieces;
        for (const auto& [key, lego] : site().legos)
            for (const auto& [type, direction] : lego.components)
                pieces.push_back(Where(key) + " " + std::to_string(type) + "/" + std::to_string(direction));
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }
    // The marks of the cells that have one.
    std::vector<std::string> Marks() {
        std::vector<std::string> marks;
        for (const auto& [key, lego] : site().legos)
            if (lego.GetSettledTag() != 0) marks.push_back(Where(key) + " " + std::to_string(lego.GetSettledTag()));
        std::sort(marks.begin(), marks.end());
        return marks;
    }
    std::string Material(int x, int floor, int z, int layer, LegoComponentType type, LegoDirection d, int face = 4) {
        return site().At(x, floor, z, layer).faces[{type, d}].GetFaceMaterialName(face);
    }
    std::vector<std::string>& Calls() { return site().path.calls; }
    static std::string Where(const SiteFakes::FakeSite::Key& k) {
        return std::to_string(std::get<0>(k)) + "," + std::to_string(std::get<1>(k)) + "," +
               std::to_string(std::get<2>(k)) + "@" + std::to_string(std::get<3>(k));
    }
    static std::string Piece(const char* where, LegoComponentType type, LegoDirection d) {
        return std::string(where) + " " + std::to_string(type) + "/" + std::to_string(d);
    }

    RegistryNames names;
    JobFixture::Level level;
};

using Texts = std::vector<std::string>;

} // namespace

// The small kinds, each on a fresh scene: the pieces they leave, the cells'
// marks and the path finder's calls.
TEST_F(Effects, EachKindPlacesItsPiecesMarksAndPathCalls) {
    const int16_t f = Ground;
    const int16_t up = GetComponentTypeForFloor(LegoKind::Lift_Engine, f, Ground);
    const struct {
        const char* name;
        MetaEffect effect;
        Tile tile;
        int32_t mode;
        Texts pieces;
        Texts marks;
        Texts calls;
    } cases[] = {
        {"ceil, live: walkable on the floor above",
         Effect(EffectCeil),
         MakeTile(2, 3, 1, 2, 8),
         9,
         {Piece("2,6,3@4", LegoKind::Ceiling_Beam, D::Unspecified),
          Piece("2,6,4@4", LegoKind::Ceiling_Beam, D::Unspecified)},
         {"2,6,3@4 29", "2,6,4@4 29"},
         {"add 25,180,35 0000", "add 25,180,45 0000"}},
        {"ceil, preview into the blueprint layer: the path is left alone",
         Effect(EffectCeil),
         MakeTile(2, 3, 1, 1, 8),
         3,
         {Piece("2,6,3@3", LegoKind::Ceiling_Beam_Preview, D::Unspecified)},
         {"2,6,3@3 29"},
         {}},
        {"pier on an east side stands at the cell's east corner",
         Effect(EffectBuildPier),
         MakeTile(4, 4, 1, 1, 8, {}, 1),
         9,
         {Piece("5,5,4@4", LegoKind::Pier, D::Unspecified)},
         {},
         {}},
        {"cross beam of 2 x 3 on a north side at odd x: long, second type",
         Effect(EffectBuildCrossBeam),
         MakeTile(3, 0, 2, 3, 0),
         9,
         {Piece("3,5,0@4", LegoKind::Long_CrossBeam_Type2, D::North)},
         {},
         {}},
        {"cross beam of 1 x 3 at even x",
         Effect(EffectBuildCrossBeam),
         MakeTile(2, 0, 1, 3, 0),
         9,
         {Piece("2,5,0@4", LegoKind::CrossBeam, D::North)},
         {},
         {}},
        {"cross beam of 1 x 1 on the east side at odd z",
         Effect(EffectBuildCrossBeam),
         MakeTile(2, 1, 1, 1, 1),
         9,
         {Piece("2,5,1@4", LegoKind::CrossBeam_Type2, D::East)},
         {},
         {}},
        {"cross beam on a tile that faces no side: nothing",
         Effect(EffectBuildCrossBeam),
         MakeTile(2, 1, 1, 1, 5),
         9,
         {},
         {},
         {}},
        {"between beams on every cell of the rectangle, present or not",
         Effect(EffectBuildBetweenBeam),
         MakeTile(0, 0, 2, 1, 1, {{0, 0}}),
         9,
         {Piece("0,5,0@4", LegoKind::BetweenBeam, D::East), Piece("1,5,0@4", LegoKind::BetweenBeam, D::East)},
         {},
         {}},
        {"parallel beams on the middle row of a tile wider than deep",
         Effect(EffectBuildParallelBeam),
         MakeTile(0, 0, 5, 3, 8, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {3, 2}}),
         3,
         {Piece("0,5,1@3", LegoKind::Ceiling_Beam_Steel_Preview, D::Unspecified),
          Piece("1,5,1@3", LegoKind::Ceiling_Beam_Steel_Preview, D::Unspecified),
          Piece("2,5,1@3", LegoKind::Ceiling_Beam_Steel_Preview, D::Unspecified)},
         {"0,5,1@3 29", "1,5,1@3 29", "2,5,1@3 29"},
         {}},
        {"build_lift changes nothing", Effect(EffectBuildLift), MakeTile(0, 0, 2, 2, 0), 9, {}, {}, {}},
        {"lift machinery at the origin, facing the tile's side",
         Effect(EffectBuildLiftMachinery),
         MakeTile(6, 7, 2, 2, 2),
         9,
         {Piece("6,5,7@4", up, D::South)},
         {},
         {}},
        {"a lamp at the origin",
         Effect(EffectBuildLamp),
         MakeTile(1, 1, 1, 1, 3),
         9,
         {Piece("1,5,1@4", LegoKind::Lamp, D::West)},
         {},
         {}},
        {"banch pieces of the cells' values facing their sides",
         Effect(EffectInstallBanch),
         MakeTile(0, 0, 2, 1, 0, {{0, 0, 3, LegoKind::BanchWall}, {1, 0, 5, LegoKind::BanchWall_Concave}}),
         9,
         {Piece("0,5,0@4", LegoKind::BanchWall, D::West), Piece("1,5,0@4", LegoKind::BanchWall_Concave, D::NorthWest)},
         {},
         {}},
        {"appearance over the footprint, each cell facing its side",
         Effect(EffectAppearance, {{"lego_custom", "Door_Middle"}}),
         MakeTile(0, 0, 1, 2, 0, {{0, 0, 0}, {0, 1, 2}}),
         9,
         {Piece("0,5,0@4", LegoKind::Door_Middle, D::North), Piece("0,5,1@4", LegoKind::Door_Middle, D::South)},
         {},
         {}},
        {"texture_ground_with_borders without material: border and inner by place",
         Effect(EffectTextureGroundWithBorders, {{"lego_component_texture_border", "TilePavingBorder"},
                                                 {"lego_component_texture_inner", "TilePavingInner"}}),
         MakeTile(0, 0, 3, 1, 0, {{0, 0}, {1, 0}}),
         9,
         {Piece("0,5,0@4", LegoKind::TilePavingBorder, D::NorthWest),
          Piece("1,5,0@4", LegoKind::TilePavingBorder, D::North)},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        site().legos.clear();
        Calls().clear();
        Apply(c.effect, c.tile, f, c.mode);
        EXPECT_EQ(Pieces(), c.pieces);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_FALSE(IsPathFindingEnabled());
    }
}

TEST_F(Effects, CofferedPostsAndSiteAreaAndBeamMaterials) {
    const Tile tile = MakeTile(2, 2, 3, 2, 0, {{2, 2}, {3, 2}, {3, 3}});
    for (int32_t kind : {EffectCofferedPostBanchPose, EffectCofferedPostConcreteFill, EffectCofferedPostBanchTakeAway})
        Apply(Effect(kind), tile, Ground);
    // The anchor is the first present cell of the last column that has one, on the default layer.
    EXPECT_EQ(Pieces(), Texts{Piece("3,5,2@0", LegoKind::CofferedPost_Final, D::Unspecified)});

    Apply(Effect(EffectUpdateAreaAvailabilityForBuildingSite, {{"add_available_building_site_area", "true"}}),
          MakeTile(1, 1, 2, 1, 0), Ground);
    EXPECT_EQ(site().reserved.GetArea(), 2);
    Apply(Effect(EffectUpdateAreaAvailabilityForBuildingSite), MakeTile(1, 1, 1, 1, 0), Ground);
    EXPECT_EQ(site().released.GetArea(), 1);

    site().legos.clear();
    site().materials = {"Mat_Beam"};
    Apply(Effect(EffectBuildBetweenBeam, {{"texture", "Mat_Beam"}}), MakeTile(0, 0, 2, 1, 1), Ground);
    EXPECT_EQ(Material(0, Ground, 0, 4, LegoKind::BetweenBeam, D::East), "");
    EXPECT_EQ(Material(1, Ground, 0, 4, LegoKind::BetweenBeam, D::East), "Mat_Beam");
    // A pier on a north side stands on the cell's corner and is registered on that side.
    level.Trace("Office", Rectangle(2, 2, 8, 6));
    Apply(Effect(EffectBuildPier, {{"texture", "Mat_Beam"}}), MakeTile(4, 4, 1, 1, 8, {}, 0), Ground);
    EXPECT_EQ(Material(4, Ground, 4, 4, LegoKind::Pier, D::Unspecified), "Mat_Beam");
    EXPECT_TRUE(Manager().HasRegisteredObject(Ground, GridPoint(4, 4), 0, BuildingConstruction::RegistryRow::Pier));
}

// The floor, layer, material and live run an effect works with.
TEST_F(Effects, FloorLayerAndMaterialOfAnEffect) {
    site().materials = {"Mat_Floor002"};
    // The floor modifier adds with a 16-bit wrap.
    Apply(Effect(EffectTextureGround, {{"texture", "Mat_Floor002"}, {"floor_effect_modifier", "1"}}),
          MakeTile(0, 0, 1, 1, 0), int16_t(32767));
    EXPECT_EQ(Pieces(), Texts{Piece("0,-32768,0@4", LegoKind::Floor02, D::Unspecified)});
    EXPECT_EQ(Material(0, -32768, 0, 4, LegoKind::Floor02, D::Unspecified), "Mat_Floor002");

    // Live, the effect's own output room; a preview, the mode's layer.
    site().legos.clear();
    const MetaEffect future = Effect(EffectTextureGround, {{"texture", "Mat_Floor002"}, {"output_room", "future"}});
    Apply(future, MakeTile(0, 0, 1, 1, 0), Ground);
    Apply(future, MakeTile(1, 0, 1, 1, 0), Ground, 3);
    EXPECT_EQ(Pieces(), (Texts{Piece("0,5,0@5", LegoKind::Floor02, D::Unspecified),
                               Piece("1,5,0@3", LegoKind::Floor_Preview, D::Unspecified)}));

    // A material given to the borders kind: nothing.
    site().legos.clear();
    Apply(Effect(EffectTextureGroundWithBorders,
                 {{"texture", "Mat_Floor002"}, {"lego_component_texture_border", "TilePavingBorder"}}),
          MakeTile(0, 0, 2, 2, 0), Ground);
    EXPECT_TRUE(Pieces().empty());

    // texture_ground with a border type takes the borders away first.
    site().At(0, Ground, 0, 4).GetOrCreateComponent(LegoKind::TilePavingBorder, D::NorthWest);
    Apply(Effect(EffectTextureGround,
                 {{"texture", "Mat_Floor002"}, {"lego_component_texture_border", "TilePavingBorder"}}),
          MakeTile(0, 0, 1, 1, 0), Ground);
    EXPECT_EQ(Pieces(), Texts{Piece("0,5,0@4", LegoKind::Floor02, D::Unspecified)});
}

TEST_F(Effects, ATextureNamesAMaterialOrASheathingChoice) {
    const int32_t office = ArchitectFakes::SetId("Office");
    const MetaEffect wall = Effect(EffectTextureGround, {{"texture", "WallSheathing"}});
    EXPECT_EQ(wall.ResolveTexture("Office"), "PlasterPlate");
    EXPECT_EQ(Effect(EffectTextureGround, {{"texture", "Office,WallSheathing"}}).ResolveTexture(""), "PlasterPlate");
    // Neither a material nor an option of the set: empty, and the texturing kinds change nothing.
    const MetaEffect unknown = Effect(EffectTextureWall, {{"texture", "NoSuchOption"}});
    EXPECT_EQ(unknown.ResolveTexture("Office"), "");
    site().At(0, Ground, 0, 4).GetOrCreateComponent(LegoKind::Wall_Main, D::North);
    const Tile cell = MakeTile(0, 0, 1, 1, 0, {}, 0);
    for (int32_t kind : {EffectTextureWall, EffectTextureDoublesidedWall, EffectTextureFrame, EffectTextureGround,
                         EffectTextureAllSidesOfWall}) {
        SCOPED_TRACE(EffectKindNames[kind]);
        Apply(Effect(kind, {{"texture", "NoSuchOption"}}), cell, Ground, 9, 0, office);
        EXPECT_EQ(Pieces(), Texts{Piece("0,5,0@4", LegoKind::Wall_Main, D::North)});
        EXPECT_EQ(Material(0, Ground, 0, 4, LegoKind::Wall_Main, D::North, 1), "");
    }
    // The choice set of the context names the sheathing.
    Apply(Effect(EffectTextureWall, {{"texture", "WallSheathing"}}), cell, Ground, 9, 0, office);
    EXPECT_EQ(Material(0, Ground, 0, 4, LegoKind::Wall_Main, D::North, 1), "PlasterPlate");
}

TEST_F(Effects, TheLiveSwitchIsOnlyUpDuringALiveRunHoweverItEnds) {
    // The path finder sees the switch as the scene's cells do.
    Apply(Effect(EffectCeil), MakeTile(0, 0, 1, 1, 0), Ground);
    Apply(Effect(EffectExcavation), MakeTile(0, 0, 1, 1, 0), Ground, 3);
    // The preview's digging adds walkable blocks too, with the switch down.
    const std::vector<bool>& seen = site().path.switchSeen;
    ASSERT_GT(seen.size(), 1u);
    EXPECT_TRUE(seen.front());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 1);
    EXPECT_FALSE(IsPathFindingEnabled());
    // A choice set the architect does not hold raises its error after the switch went up.
    const int32_t unknown = NameRegistry::ChoiceSets().GetId("NotAChoiceSetOfTheRules", true);
    EXPECT_THROW(Apply(Effect(EffectTextureWall, {{"texture", "WallSheathing"}}), MakeTile(0, 0, 1, 1, 0), Ground, 9, 0,
                       unknown),
                 Tarnwick::Error);
    EXPECT_FALSE(IsPathFindingEnabled());
}

// Wall texturing: faces by the component's direction, both sides, the
// neighbour's side of a double-sided wall, frames and previews.
TEST_F(Effects, WallTexturesGoOnTheFacesTheWallsShow) {
    site().materials = {"Mat_Frontage01"};
    const auto wall = [&](int x, int z, LegoComponentType t, LegoDirection d, int layer = 4) {
        site().At(x, Ground, z, layer).GetOrCreateComponent(t, d);
    };
    wall(1, 1, LegoKind::Wall_Main, D::North);
    wall(1, 0, LegoKind::Wall_Partition, D::South);
    wall(2, 1, LegoKind::Window_Middle, D::North);
    // A cell on the north side: its own north wall takes the material on face 1.
    Apply(Effect(EffectTextureWall, {{"texture", "Mat_Frontage01"}}), MakeTile(1, 1, 1, 1, 0, {}, 0), Ground);
    EXPECT_EQ(Material(1, Ground, 1, 4, LegoKind::Wall_Main, D::North, 1), "Mat_Frontage01");
    EXPECT_EQ(Material(1, Ground, 1, 4, LegoKind::Wall_Main, D::North, 0), "");
    // The neighbour's wall facing back is shared: the other face.
    EXPECT_EQ(Material(1, Ground, 0, 4, LegoKind::Wall_Partition, D::South, 0), "Mat_Frontage01");
    // A frame textures windows and doors only.
    Apply(Effect(EffectTextureFrame, {{"texture", "Mat_Frontage01"}}), MakeTile(1, 1, 2, 1, 0, {}, 0), Ground);
    EXPECT_EQ(Material(2, Ground, 1, 4, LegoKind::Window_Middle, D::North, 3), "Mat_Frontage01");
    EXPECT_EQ(Material(1, Ground, 1, 4, LegoKind::Wall_Main, D::North, 3), "");
    // All sides: the whole piece.
    wall(5, 5, LegoKind::Wall_Main, D::East);
    Apply(Effect(EffectTextureAllSidesOfWall, {{"texture", "Mat_Frontage01"}}), MakeTile(5, 5, 1, 1, 0, {}, 1), Ground);
    EXPECT_EQ(Material(5, Ground, 5, 4, LegoKind::Wall_Main, D::East, 4), "Mat_Frontage01");
    // Double-sided: the cell beyond the side is textured as a cell of the mirrored side.
    wall(8, 8, LegoKind::Wall_Main, D::East);
    wall(9, 8, LegoKind::Wall_Main, D::West);
    Apply(Effect(EffectTextureDoublesidedWall, {{"texture", "Mat_Frontage01"}}), MakeTile(8, 8, 1, 1, 0, {}, 1),
          Ground);
    EXPECT_EQ(Material(9, Ground, 8, 4, LegoKind::Wall_Main, D::West, 1), "Mat_Frontage01");
    // In a preview only the preview pieces of the mode's layer are looked for.
    wall(3, 3, LegoKind::Wall_Main_Preview, D::North, 3);
    Apply(Effect(EffectTextureWall, {{"texture", "Mat_Frontage01"}}), MakeTile(3, 3, 1, 1, 0, {}, 0), Ground, 3);
    EXPECT_EQ(Material(3, Ground, 3, 3, LegoKind::Wall_Main_Preview, D::North, 1), "Mat_Frontage01");
}

TEST(EffectDirections, DirectionsAroundASideAndTrenchEnds) {
    EXPECT_EQ(MetaEffect::DirectionsAroundSide(D::NorthEast),
              (std::vector<LegoDirection>{D::North, D::NorthEast, D::NorthWest, D::East, D::SouthEast}));
    EXPECT_EQ(MetaEffect::DirectionsAroundSide(D::West),
              (std::vector<LegoDirection>{D::West, D::NorthWest, D::SouthWest}));
    EXPECT_TRUE(MetaEffect::DirectionsAroundSide(D::Unspecified).empty());
    EXPECT_TRUE(MetaEffect::DirectionsAroundSide(D::None).empty());
    EXPECT_EQ(DirectionFromSideCode(5), D::NorthWest);
    EXPECT_EQ(DirectionFromSideCode(10), D::None);
    EXPECT_EQ(MirrorSideCode(4), 7);
    EXPECT_EQ(MirrorSideCode(-1), 9);
    EXPECT_EQ(CombineSides(1, 0), 4);
    EXPECT_EQ(CombineSides(3, 2), 7);
    EXPECT_EQ(CombineSides(6, 2), 2);
    const struct {
        LegoDirection d;
        bool alongX, nearEnd, farEnd;
        std::vector<LegoDirection> out;
    } ends[] = {
        {D::NorthWest, true, true, false, {D::South}},
        {D::East, true, true, false, {}},
        {D::North, true, true, true, {D::West, D::East}},
        {D::SouthEast, true, false, true, {D::North}},
        {D::West, true, true, true, {}},
        {D::NorthWest, false, true, false, {D::East}},
        {D::North, false, true, false, {}},
        {D::SouthWest, false, false, true, {D::East}},
        {D::East, false, true, true, {D::North, D::South}},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.d);
        EXPECT_EQ(TrenchEndDirections(e.d, e.alongX, !e.alongX, e.nearEnd, e.farEnd), e.out);
    }
}

TEST(EffectDirections, TheDiggingBorderTable) {
    const LegoComponentType W = 1, c = 3, d = 5;
    const struct {
        LegoComponentType existing;
        LegoDirection existingDirection;
        std::vector<BuildingEffects::Piece> byNewDirection;
    } rows[] = {
        {0, D::None, {{c, 0}, {W, 1}, {c, 2}, {W, 3}, {c, 4}, {W, 5}, {c, 6}, {W, 7}, {661, 8}}},
        {W, 1, {{W, 1}, {W, 1}, {W, 1}, {d, 2}, {d, 2}, {W, 5}, {d, 0}, {d, 0}, {W, 8}}},
        {W, 3, {{c, 0}, {d, 2}, {W, 3}, {W, 3}, {W, 3}, {d, 4}, {c, 6}, {W, 7}, {W, 8}}},
        {W, 5, {{d, 6}, {W, 1}, {d, 4}, {d, 4}, {W, 5}, {W, 5}, {W, 5}, {d, 6}, {W, 8}}},
        {W, 7, {{W, 7}, {d, 0}, {c, 2}, {W, 3}, {c, 4}, {d, 6}, {W, 7}, {W, 7}, {W, 8}}},
        {W, 4, {{c, 0}, {W, 1}, {c, 2}, {W, 3}, {c, 4}, {W, 5}, {c, 6}, {W, 7}, {W, 8}}},
        {c, 0, {{c, 0}, {W, 1}, {c, 2}, {W, 3}, {c, 4}, {d, 6}, {c, 6}, {W, 7}, {W, 8}}},
        {c, 2, {{c, 0}, {W, 1}, {c, 2}, {W, 3}, {c, 4}, {d, 4}, {c, 6}, {W, 7}, {W, 8}}},
        {c, 4, {{c, 0}, {d, 2}, {c, 2}, {W, 3}, {c, 4}, {W, 5}, {c, 6}, {W, 7}, {W, 8}}},
        {c, 6, {{c, 0}, {d, 0}, {c, 2}, {W, 3}, {c, 4}, {W, 5}, {c, 6}, {W, 7}, {W, 8}}},
        {c, 5, {{c, 0}, {W, 1}, {c, 2}, {W, 3}, {c, 4}, {W, 5}, {c, 6}, {W, 7}, {W, 8}}},
        {d, 3, {{d, 3}, {d, 3}, {d, 3}, {d, 3}, {d, 3}, {d, 3}, {d, 3}, {d, 3}, {d, 3}}},
    };
    for (const auto& row : rows)
        for (LegoDirection n = 0; n < 9; ++n) {
            SCOPED_TRACE(std::to_string(row.existing) + "/" + std::to_string(row.existingDirection) + " new " +
                         std::to_string(n));
            EXPECT_EQ(BuildingEffects::ResolveBorderCorner(row.existingDirection, row.existing, n, W, c, d),
                      row.byNewDirection[size_t(n)]);
        }
    EXPECT_EQ(BuildingEffects::ResolveBorderCorner(0, 0, D::None, W, c, d).first, NoLegoComponent);
}

TEST_F(Effects, NoDiggingBorderPieceInsideTheExcavation) {
    Manager().GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 30, 30)));
    EXPECT_EQ(BuildingEffects::ResolveDiggingBorderPiece(GridPoint(3, 3), 1, 1, 3, 1, 3, 5).first, NoLegoComponent);
    EXPECT_EQ(BuildingEffects::ResolveDiggingBorderPiece(GridPoint(31, 3), D::None, 0, 1, 1, 3, 5),
              BuildingEffects::Piece(1, 1));
}

// ---- scaffolds and stairs

TEST_F(Effects, ScaffoldBordersWithRailsAndEntryWalls) {
    const int16_t lowest = Manager().GetLowestFloor();
    const int16_t f = int16_t(lowest + 1);
    // A north side of three cells and a concave corner: walls face the
    // building (south), the corner cell its concave type, the rail above.
    const Tile border = MakeTile(0, 0, 3, 1, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 4, LegoKind::ScaffoldConcaveWall}});
    Apply(Effect(EffectScaffold), border, f);
    const std::string F = std::to_string(f), U = std::to_string(f + 1);
    const auto at = [](int x, const std::string& floor) { return std::to_string(x) + "," + floor + ",0@4"; };
    Texts expected = {
        Piece(at(0, F).c_str(), LegoKind::ScaffoldCross, D::South),
        Piece(at(0, F).c_str(), LegoKind::ScaffoldWall, D::South),
        Piece(at(0, U).c_str(), LegoKind::ScaffoldSecurity, D::South),
        Piece(at(1, F).c_str(), LegoKind::ScaffoldWall, D::South),
        Piece(at(1, U).c_str(), LegoKind::ScaffoldSecurity, D::South),
        Piece(at(2, F).c_str(), LegoKind::ScaffoldConcaveWall, D::SouthWest),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Pieces(), expected);
    EXPECT_EQ(Marks(), (Texts{at(0, F) + " 23", at(0, U) + " 24", at(1, F) + " 23", at(1, U) + " 24", at(2, F) + " 23",
                              at(2, U) + " 24"}));

    // Taken down: nothing left, marks 0.
    Apply(Effect(EffectUninstallScaffold), border, f);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(Marks().empty());

    // On the lowest floor entry walls, whatever the custom type; a custom type gets no bracing.
    site().legos.clear();
    Apply(Effect(EffectScaffoldWithoutSecurity, {{"lego_custom", "ScaffoldSmallWall"}}), MakeTile(0, 0, 2, 1, 0, {}, 0),
          lowest);
    const std::string L = std::to_string(lowest);
    EXPECT_EQ(Pieces(), (Texts{Piece(at(0, L).c_str(), LegoKind::ScaffoldEntryWall, D::South),
                               Piece(at(1, L).c_str(), LegoKind::ScaffoldEntryWall, D::South)}));
    site().legos.clear();
    Apply(Effect(EffectScaffoldWithoutSecurity, {{"lego_custom", "ScaffoldSmallWall"}}), MakeTile(0, 0, 2, 1, 0, {}, 0),
          f);
    EXPECT_EQ(Pieces(), (Texts{Piece(at(0, F).c_str(), LegoKind::ScaffoldSmallWall, D::South),
                               Piece(at(1, F).c_str(), LegoKind::ScaffoldSmallWall, D::South)}));
}

TEST_F(Effects, ScaffoldStairsWithFootHeadAndPortal) {
    const int16_t f = int16_t(Manager().GetLowestFloor() + 1);
    const std::string F = std::to_string(f), U = std::to_string(f + 1);
    // A line of five stairs cells climbing north, with a scaffold wall behind the foot.
    std::vector<Cell> cells;
    const LegoComponentType parts[5] = {LegoKind::ScaffoldStairsPart5, LegoKind::ScaffoldStairsPart4,
                                        LegoKind::ScaffoldStairsPart3, LegoKind::ScaffoldStairsPart2,
                                        LegoKind::ScaffoldStairsPart1};
    for (int16_t z = 0; z < 5; ++z) cells.push_back({4, int16_t(z + 1), 0, parts[z]});
    const Tile stairs = MakeTile(4, 1, 1, 5, 0, cells);
    site().At(4, f, 6, 4).GetOrCreateComponent(LegoKind::ScaffoldWall, D::North);
    Apply(Effect(EffectScaffoldStairs), stairs, f);
    EXPECT_TRUE(site().At(4, f, 5, 4).Has(LegoKind::ScaffoldStairsPart1, D::North));
    EXPECT_TRUE(site().At(4, f, 1, 4).Has(LegoKind::ScaffoldStairsPart5, D::North));
    EXPECT_TRUE(site().At(4, f, 3, 4).Has(LegoKind::ScaffoldStairsPart3, D::North));
    EXPECT_TRUE(site().At(4, f + 1, 3, 4).Has(LegoKind::ScaffoldSecurity, D::North));
    // The foot opens the wall behind it; the head's landing is the next cell, whose rail faces the stairs.
    EXPECT_EQ(site().At(4, f, 6, 4).components,
              (std::vector<SiteFakes::FakeLego::Component>{{LegoKind::ScaffoldStairEntranceWall, D::North}}));
    EXPECT_TRUE(site().At(4, f + 1, 2, 4).Has(LegoKind::ScaffoldSecurity, D::North));
    EXPECT_TRUE(site().At(4, f + 1, 1, 4).Has(LegoKind::ScaffoldSecurity, D::NorthWest));
    EXPECT_EQ(site().At(4, f, 3, 4).GetSettledTag(), 25);
    EXPECT_EQ(site().At(4, f + 1, 3, 4).GetSettledTag(), 25);
    // One portal, from the floor below the head's landing level up to it.
    const std::string fy = std::to_string(30 * f);
    EXPECT_EQ(Calls(), Texts{"stairs 85," + fy + ",15a 80," + fy + ",15s 50," + std::to_string(30 * (f + 1)) +
                             ",15s 45," + std::to_string(30 * (f + 1)) + ",15a"});

    // Taken down: the wall behind the foot is restored, the portal removed.
    Calls().clear();
    Apply(Effect(EffectUninstallScaffoldStairs), stairs, f);
    EXPECT_EQ(site().At(4, f, 6, 4).components,
              (std::vector<SiteFakes::FakeLego::Component>{{LegoKind::ScaffoldWall, D::North}}));
    EXPECT_FALSE(site().At(4, f, 3, 4).HasComponents());
    EXPECT_EQ(Calls(), Texts{"portal 85," + fy + ",15 45," + std::to_string(30 * (f + 1)) + ",15"});

    // A preview adds no portal; without entrance the wall behind stays.
    site().legos.clear();
    Calls().clear();
    Apply(Effect(EffectScaffoldStairs), stairs, f, 3);
    EXPECT_TRUE(Calls().empty());
    site().At(4, f, 6, 4).GetOrCreateComponent(LegoKind::ScaffoldWall, D::North);
    Apply(Effect(EffectScaffoldStairsNoEntrance), stairs, f);
    EXPECT_TRUE(site().At(4, f, 6, 4).Has(LegoKind::ScaffoldWall, D::North));
    EXPECT_FALSE(site().At(4, f + 1, 3, 4).Has(LegoKind::ScaffoldSecurity, D::North));
}

TEST_F(Effects, StairsOnACornerSidePlaceTheirPartsAlone) {
    const int16_t f = int16_t(Manager().GetLowestFloor() + 1);
    const Tile corner =
        MakeTile(2, 2, 2, 1, 0, {{2, 2, 4, LegoKind::ScaffoldStairsPart1}, {3, 2, 4, LegoKind::ScaffoldStairsPart5}});
    Apply(Effect(EffectScaffoldStairs), corner, f);
    EXPECT_TRUE(site().At(2, f, 2, 4).Has(LegoKind::ScaffoldStairsPart1, D::NorthEast));
    EXPECT_TRUE(site().At(3, f, 2, 4).Has(LegoKind::ScaffoldStairsPart5, D::NorthEast));
    // No rail, no portal and no landing for a side that is not one of the four.
    EXPECT_FALSE(site().At(2, f + 1, 2, 4).HasComponents());
    EXPECT_FALSE(site().At(3, f + 1, 2, 4).HasComponents());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Effects, OnTheLowestFloorTheRemovedFootRestoresTheEntryWall) {
    const int16_t f = Manager().GetLowestFloor();
    const Tile foot = MakeTile(4, 5, 1, 1, 0, {{4, 5, 0, LegoKind::ScaffoldStairsPart1}});
    site().At(4, f, 6, 4).GetOrCreateComponent(LegoKind::ScaffoldEntryWall, D::North);
    Apply(Effect(EffectScaffoldStairs), foot, f);
    EXPECT_TRUE(site().At(4, f, 5, 4).Has(LegoKind::ScaffoldStairsPart1Entry, D::North));
    EXPECT_TRUE(site().At(4, f + 1, 5, 4).Has(LegoKind::ScaffoldSecurity, D::NorthEast));
    EXPECT_TRUE(site().At(4, f, 6, 4).Has(LegoKind::ScaffoldStairEntranceWall, D::North));
    Apply(Effect(EffectUninstallScaffoldStairs), foot, f);
    EXPECT_EQ(site().At(4, f, 6, 4).components,
              (std::vector<SiteFakes::FakeLego::Component>{{LegoKind::ScaffoldEntryWall, D::North}}));
}

TEST_F(Effects, ScaffoldCageSplitsIntoAWallLineAndAStairsLine) {
    const int16_t f = int16_t(Manager().GetLowestFloor() + 1);
    const struct {
        const char* name;
        Tile tile;
        // Cells of the wall line and of stairs parts 1 and 5.
        GridPoint wall, part1, part5;
        LegoDirection wallDirection;
    } cases[] = {
        {"2 wide: stairs along z on the second column", MakeTile(0, 0, 2, 5, 0), {0, 2}, {1, 0}, {1, 4}, D::East},
        {"2 x 2 is 2 wide", MakeTile(0, 0, 2, 2, 0), {0, 0}, {-1, -1}, {1, 1}, D::NorthEast},
        {"2 deep: stairs along x on the second row", MakeTile(0, 0, 5, 2, 0), {2, 0}, {0, 1}, {4, 1}, D::South},
        {"direction 6 puts the stairs on the first row", MakeTile(0, 0, 5, 2, 6), {2, 1}, {4, 0}, {0, 0}, D::North},
        // Past the fifth cell from part 5 the stairs line has no part.
        {"a strip of seven", MakeTile(0, 0, 2, 7, 0), {0, 3}, {1, 2}, {1, 6}, D::East},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        site().legos.clear();
        Apply(Effect(EffectScaffoldCage), c.tile, f);
        EXPECT_TRUE(site().At(c.wall.x, f, c.wall.z, 4).Has(LegoKind::ScaffoldWall, c.wallDirection));
        LegoDirection d = D::None;
        if (c.part1.x >= 0) {
            EXPECT_TRUE(site().At(c.part1.x, f, c.part1.z, 4).FindComponent(LegoKind::ScaffoldStairsPart1));
        }
        EXPECT_TRUE(site().At(c.part5.x, f, c.part5.z, 4).FindComponent(LegoKind::ScaffoldStairsPart5, &d));
    }
    // The cells of the seven-cell strip before part 1 get nothing.
    EXPECT_FALSE(site().At(1, f, 0, 4).HasComponents());
    EXPECT_FALSE(site().At(1, f, 1, 4).HasComponents());
    // A strip neither 2 wide nor 2 deep builds nothing.
    site().legos.clear();
    Apply(Effect(EffectScaffoldCage), MakeTile(0, 0, 3, 3, 0), f);
    EXPECT_TRUE(Pieces().empty());

    // Taking the cage down removes one piece per cell and the rails above.
    Apply(Effect(EffectScaffoldCage), MakeTile(0, 0, 2, 5, 0), f);
    Apply(Effect(EffectUninstallScaffoldCage), MakeTile(0, 0, 2, 5, 0), f);
    for (const std::string& piece : Pieces()) EXPECT_NE(piece.find(std::to_string(LegoKind::ScaffoldCross)), 0u);
    LegoDirection d = D::None;
    for (int16_t z = 0; z < 5; ++z)
        EXPECT_FALSE(site().At(0, f + 1, z, 4).FindComponent(LegoKind::ScaffoldSecurity, &d));
}

TEST_F(Effects, BuildingStairsOpenTheFloorAndJoinTwoFloors) {
    const int16_t f = Ground;
    for (int16_t x = 0; x < 7; ++x)
        for (int16_t z = 0; z < 4; ++z)
            for (int layer : {0, 4}) site().At(x, f, z, layer).GetOrCreateComponent(LegoKind::Floor02, D::Unspecified);
    Apply(Effect(EffectBuildStairs), MakeTile(0, 0, 1, 1, 2), f);
    EXPECT_TRUE(site().At(0, f, 0, 4).Has(GetComponentTypeForFloor(LegoKind::Stairs_Small, f, Ground), D::South));
    // The well: two columns of the far half lose their floor on both layers.
    int open = 0;
    for (int16_t x = 0; x < 7; ++x)
        for (int16_t z = 0; z < 4; ++z)
            for (int layer : {0, 4}) open += !site().At(x, f, z, layer).Has(LegoKind::Floor02, D::Unspecified);
    EXPECT_EQ(open, 8);
    ASSERT_FALSE(Calls().empty());
    // The eight points go to the path finder, turned half round for direction 2.
    EXPECT_EQ(Calls().back(), "stairs 10,150,30a 20,150,30s 50,165,30s 60,165,30a 60,165,10a 50,165,10s 20,180,10s "
                              "10,180,10a");
    // A preview adds no portal and leaves the floor and the path alone.
    Calls().clear();
    Apply(Effect(EffectBuildLargeStairs), MakeTile(10, 10, 1, 1, 0), f, 3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(site().At(10, f, 10, 3).Has(GetComponentTypeForFloor(LegoKind::Stairs_Large, f, Ground), D::North));
}

TEST_F(Effects, OutsideStairsPortalTurnsAboutTheTileOrigin) {
    site().sizes[{LegoKind::Stairs_Outside_Normal, D::Unspecified}] = GridPoint(1, 3);
    const MetaEffect stairs = Effect(EffectBuildOutsideStairs, {{"lego_custom", "Stairs_Outside_Normal"}});
    Apply(stairs, MakeTile(4, 4, 1, 3, 0, {}, 0), Ground);
    EXPECT_TRUE(site().At(4, Ground, 4, 4).Has(LegoKind::Stairs_Outside_Normal, D::North));
    EXPECT_FALSE(site().At(4, Ground, 5, 4).HasComponents());
    EXPECT_EQ(Calls(), Texts{"stairs 45,150,45a 45,150,50s 45,150,70s 45,150,75a"});
    Calls().clear();
    Apply(stairs, MakeTile(4, 4, 1, 3, 2, {}, 2), Ground);
    EXPECT_EQ(Calls(), Texts{"stairs 35,150,35a 35,150,30s 35,150,10s 35,150,5a"});
}

// ---- ground works and walls

TEST_F(Effects, DiggingMakesFloorWallsAndWalkableCells) {
    const int16_t f = Ground;
    const int16_t below = int16_t(f - 1);
    const LegoComponentType wall = GetComponentTypeForFloor(LegoKind::ExcavationWall01, f, Ground);
    const LegoComponentType convex = GetComponentTypeForFloor(LegoKind::ExcavationWallConvex01, f, Ground);
    Apply(Effect(EffectExcavation), MakeTile(2, 2, 2, 1, 0), f);
    // The dug cells one floor down, dug ground with its material.
    const LegoComponentType floor = GetComponentTypeForFloor(LegoKind::Floor01, below, Ground);
    EXPECT_TRUE(site().At(2, below, 2, 0).Has(floor, D::Unspecified));
    EXPECT_EQ(Material(2, below, 2, 0, floor, D::Unspecified), "Mat_Floor001");
    EXPECT_EQ(site().At(3, below, 2, 0).GetSettledTag(), 1);
    // Around them, on the floor above: sides and the corners of two borders only.
    EXPECT_TRUE(site().At(1, f, 2, 0).Has(wall, D::West));
    EXPECT_TRUE(site().At(1, f, 1, 0).Has(convex, D::NorthWest));
    EXPECT_TRUE(site().At(2, f, 1, 0).Has(wall, D::North));
    EXPECT_TRUE(site().At(4, f, 3, 0).Has(convex, D::SouthEast));
    EXPECT_EQ(site().At(2, f, 1, 0).GetSettledTag(), 6);
    // No diagonal for a cell with only one border there.
    EXPECT_FALSE(site().Holds(2, f, 0, 0));
    // The cleared cells leave the graph, the dug ones join it, the walls close.
    EXPECT_EQ(Calls().front(), "remove 25,0,25 1111");
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "add 25,120,25 0000"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "remove 25,150,15 1111"), Calls().end());

    // Digging the next tile builds no wall toward the cells dug already.
    Apply(Effect(EffectExcavation), MakeTile(4, 2, 1, 1, 0), f);
    EXPECT_FALSE(site().At(3, f, 2, 0).HasComponents());
    EXPECT_TRUE(site().At(5, f, 2, 0).Has(wall, D::East));
}

TEST_F(Effects, BallastFillsAndTexturesTheFloorBelow) {
    const int16_t f = Ground;
    Apply(Effect(EffectBallast), MakeTile(0, 0, 1, 1, 0), f);
    EXPECT_EQ(Material(0, f - 1, 0, 0, LegoKind::Floor02, D::Unspecified), "Mat_Floor002");
    EXPECT_TRUE(site().At(0, f, 0, 0).Has(GetComponentTypeForFloor(LegoKind::Floor01, f, Ground), D::Unspecified));
}

TEST_F(Effects, TrenchesOverTheFloorSpan) {
    const int16_t f = Ground;
    const Tile trench = MakeTile(0, 0, 3, 1, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Span 0: the effect floor alone.
    Apply(Effect(EffectDigTrench), trench, f, 9, 0);
    const LegoComponentType mud = GetComponentTypeForFloor(LegoKind::MudFloor01, f, Ground);
    const LegoComponentType border = GetComponentTypeForFloor(LegoKind::MudBorder01, f, Ground);
    EXPECT_TRUE(site().At(1, f, 0, 4).Has(mud, D::Unspecified));
    EXPECT_TRUE(site().At(1, f, 0, 4).Has(border, D::North));
    EXPECT_TRUE(site().At(1, f, 0, 4).Has(border, D::South));
    EXPECT_FALSE(site().Holds(1, f - 1, 0, 4));
    // Span 1 fills one floor down too, with trench walls below ground.
    Apply(Effect(EffectFillTrench), trench, f, 9, 1);
    const int16_t below = int16_t(f - 1);
    EXPECT_TRUE(
        site().At(1, below, 0, 0).Has(GetComponentTypeForFloor(LegoKind::Floor01, below, Ground), D::Unspecified));
    EXPECT_TRUE(site()
                    .At(1, below, 0, 4)
                    .Has(GetComponentTypeForFloor(LegoKind::TrenchWallsCeil01, below, Ground), D::Unspecified));
    const LegoComponentType walls = GetComponentTypeForFloor(LegoKind::TrenchWalls01, below, Ground);
    // The ends get walls facing out of the trench.
    EXPECT_TRUE(site().At(0, below, 0, 4).Has(walls, D::West));
    EXPECT_TRUE(site().At(2, below, 0, 4).Has(walls, D::East));
}

TEST_F(Effects, WallsDoorsAndWindowsAlongASide) {
    const int16_t f = Ground;
    // A door registered beside the first cell's north side.
    level.Trace("Office", Rectangle(2, 2, 8, 6));
    Manager().SelectFloor(f);
    Manager().RegisterObject(BuildingConstruction::RegistryRow::DoorStart, GridPoint(2, 2), Orientations::North);
    const Tile side = MakeTile(2, 2, 2, 1, 0, {}, 0);
    Apply(Effect(EffectAdvanceWall), side, f);
    EXPECT_TRUE(site().At(2, f, 2, 4).Has(LegoKind::Door_Left, D::North));
    EXPECT_TRUE(site().At(2, f, 2, 4).Has(LegoKind::Wall_Main, D::NorthWest));
    EXPECT_FALSE(site().At(2, f, 2, 4).Has(LegoKind::Wall_Main, D::North));
    EXPECT_TRUE(site().At(3, f, 2, 4).Has(LegoKind::Wall_Main, D::North));
    EXPECT_EQ(site().At(3, f, 2, 4).GetSettledTag(), 20);
    // The wall closes the cell's north side on the path.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "remove 35,150,25 1000"), Calls().end());

    // A preview puts its walls on the building layer but adds no path call.
    Calls().clear();
    Apply(Effect(EffectAdvanceWall), MakeTile(6, 6, 1, 1, 0, {}, 0), f, 3);
    EXPECT_TRUE(site().At(6, f, 6, 4).Has(LegoKind::Wall_Main_Preview, D::North));
    EXPECT_TRUE(Calls().empty());

    // Small walls on a corner: the corner and both sides beside it.
    site().legos.clear();
    const LegoComponentType small = GetComponentTypeForFloor(LegoKind::TrenchWalls01, f, Ground);
    Apply(Effect(EffectBuildSmallWall), MakeTile(0, 0, 1, 1, 0, {}, 5), f);
    EXPECT_TRUE(site().At(0, f, 0, 4).Has(small, D::NorthWest));
    EXPECT_TRUE(site().At(0, f, 0, 4).Has(small, D::North));
    EXPECT_TRUE(site().At(0, f, 0, 4).Has(small, D::West));
}

TEST_F(Effects, OpeningPiecesAndAlignedScaffoldPieces) {
    BuildingEffects effects;
    // A left door piece with its corner wall; a right window piece with its own.
    effects.PlaceOpeningPiece(0, GridPoint(2, 2), Ground, 27, true, 4, false, 3);
    EXPECT_TRUE(site().At(2, Ground, 2, 4).Has(LegoKind::Door_Left, D::North));
    EXPECT_TRUE(site().At(2, Ground, 2, 4).Has(LegoKind::Wall_Main, D::NorthWest));
    EXPECT_EQ(site().At(2, Ground, 2, 4).GetSettledTag(), 27);
    effects.PlaceOpeningPiece(1, GridPoint(5, 5), Ground, 28, false, 4, true, 7);
    EXPECT_TRUE(site().At(5, Ground, 5, 4).Has(LegoKind::Window_Right_Preview, D::East));
    EXPECT_TRUE(site().At(5, Ground, 5, 4).Has(LegoKind::Wall_Main_Preview, D::SouthEast));
    // Other sides place nothing.
    site().legos.clear();
    effects.PlaceOpeningPiece(5, GridPoint(2, 2), Ground, 27, true, 4, false, 3);
    EXPECT_TRUE(Pieces().empty());

    // A cross of two cells goes at the aligned start when both are backed by walls.
    site().sizes[{LegoKind::ScaffoldCross, D::Unspecified}] = GridPoint(3, 3);
    for (int16_t x = 3; x < 6; ++x) {
        site().At(x, Ground, 0, 4).GetOrCreateComponent(LegoKind::ScaffoldWall, D::North);
        site().At(x, Ground, 0, 4).SetSettledTag(23);
    }
    effects.ApplyAlignedScaffoldComponent(GridPosition(5, Ground, 0), D::North, true, LegoKind::ScaffoldCross, 4);
    EXPECT_TRUE(site().At(3, Ground, 0, 4).Has(LegoKind::ScaffoldCross, D::North));
    // A node without the working mark gets nothing; nor does a start without a node.
    effects.ApplyAlignedScaffoldComponent(GridPosition(8, Ground, 3), D::North, true, LegoKind::ScaffoldCross, 4);
    EXPECT_FALSE(site().Holds(6, Ground, 3, 4));
    site().At(8, Ground, 3, 4).SetSettledTag(23);
    effects.ApplyAlignedScaffoldComponent(GridPosition(8, Ground, 3), D::North, true, LegoKind::ScaffoldCross, 4);
    EXPECT_FALSE(site().Holds(6, Ground, 3, 4));
    EXPECT_FALSE(site().At(8, Ground, 3, 4).HasComponents());
    effects.ApplyAlignedScaffoldComponent(GridPosition(3, Ground, 0), D::North, false, LegoKind::ScaffoldCross, 4);
    EXPECT_FALSE(site().At(3, Ground, 0, 4).Has(LegoKind::ScaffoldCross, D::North));
}

// A job of the demo rules completed at once: each sub-task applies its
// effects on its task's effect floor, with its rule's choices for textures.
TEST_F(Effects, CompletedSubTasksApplyTheirEffectsOnTheEffectFloor) {
    level.Trace("Office", Rectangle(2, 2, 8, 6));
    level.grid->Validate();
    ASSERT_EQ(level.JobRules().front(), "Office");
    const auto job = level.taskMaster.GetJobs().front();
    site().legos.clear();
    Calls().clear();
    job->ForceComplete(SubTask::LiveMode);
    int slabs = 0, floors = 0;
    for (int16_t x = 2; x < 8; ++x)
        for (int16_t z = 2; z < 6; ++z) {
            slabs += site().At(x, Ground + 1, z, 4).Has(LegoKind::Ceiling_Beam, D::Unspecified);
            floors += site().At(x, Ground, z, 4).Has(LegoKind::Floor02, D::Unspecified);
        }
    EXPECT_EQ(slabs, 24);
    EXPECT_EQ(floors, 24);
    // The ground floor's finish is the sheathing chosen for the office.
    const std::string sheathing =
        level.architect->GetSheathingMaterials().at(ArchitectFakes::SetId("Office"))[GroundFloorSheathing];
    EXPECT_FALSE(sheathing.empty());
    EXPECT_EQ(Material(2, Ground, 2, 4, LegoKind::Floor02, D::Unspecified), sheathing);
    // The slab made the floor above walkable.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "add 25,180,25 0000"), Calls().end());
}

// Internal walls keep their corner pieces bare at the edge of the building zone.
TEST_F(Effects, ACornerIsOnTheBuildingEdgeUnlessItsFourCellsAreInTheZone) {
    // The ground floor's zone is the 30 x 30 plot.
    EXPECT_FALSE(BuildingEffects::IsCornerOnBuildingEdge(GridPosition(5, Ground, 5), D::NorthWest));
    EXPECT_TRUE(BuildingEffects::IsCornerOnBuildingEdge(GridPosition(0, Ground, 5), D::NorthWest));
    EXPECT_FALSE(BuildingEffects::IsCornerOnBuildingEdge(GridPosition(0, Ground, 5), D::NorthEast));
    EXPECT_TRUE(BuildingEffects::IsCornerOnBuildingEdge(GridPosition(29, Ground, 29), D::SouthEast));
    // A floor without a grid has no zone.
    EXPECT_TRUE(BuildingEffects::IsCornerOnBuildingEdge(GridPosition(5, Ground + 3, 5), D::NorthWest));
}
