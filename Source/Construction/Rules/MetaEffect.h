#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Rules/EffectContext.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

class BuildingEffects;

// A change a finished sub-task makes to the building (an EFFECT element), and
// its execution: applied live it changes the building-site scene on the cells
// of the sub-task's tile and the path finder's walkable space; applied as a
// preview it draws the same pieces into another room layer.
class MetaEffect {
public:
    MetaEffect() = default;
    explicit MetaEffect(const RuleAttributes::AttributeMap& attributes);

    // Applies the effect; kinds outside the table do nothing. The path-finding
    // switch is on during a live run, and off again however the run ends.
    void Apply(EffectContext context) const;
    // The material the effect's texture names: the texture when it is empty or
    // a material, else the sheathing material of the choice it names; empty
    // when none matches. An unknown choice set raises the architect's error.
    std::string ResolveTexture(const std::string& contextName) const;
    // The lego directions of the wall pieces a cell facing that way can hold.
    static std::vector<LegoDirection> DirectionsAroundSide(LegoDirection direction);
    // The stairs-table row of the effect's first custom type; 0 when none matches.
    int GetStairsTableRow() const;

    int32_t type = EffectNone;
    std::string texture;
    int32_t outputRoom = RuleRoomLayerBuilding;
    int16_t floorEffectModifier = 0;
    // Every effect read from the file has it; the scaffold-stairs effects set it themselves.
    bool entrance = true;
    int32_t legoCustom[2] = {NoLegoComponent, NoLegoComponent};
    int32_t borderLego = NoLegoComponent;
    int32_t innerLego = NoLegoComponent;
    bool addsAvailableBuildingSiteArea = false;

private:
    struct Run;

    void Dispatch(Run& run) const;
    // ---- texturing
    void TextureWall(Run& run, const Tile& tile, int32_t face, bool doubleSided, bool internal) const;
    void TextureGround(Run& run) const;
    void TextureGroundWithBorders(Run& run) const;
    // ---- scaffolds and stairs
    void PlaceScaffoldBorder(Run& run, const Tile& tile, int16_t floor, int32_t mark, LegoComponentType wall,
                             LegoComponentType concave, bool add) const;
    LegoComponentType PlaceScaffoldCell(Run& run, const GridPosition& cell, const Tile& tile, bool add,
                                        LegoComponentType wall, LegoComponentType concave) const;
    void Scaffold(Run& run) const;
    void ScaffoldCage(Run& run) const;
    void UninstallScaffoldCage(Run& run) const;
    void PlaceScaffoldStairs(Run& run, const Tile& tile, int16_t floor, bool add, bool rail) const;
    void PlaceStairsFoot(Run& run, const GridPosition& cell, LegoDirection d, bool add, bool rail) const;
    void PlaceStairsHead(Run& run, const GridPosition& cell, LegoDirection d, bool add, bool rail) const;
    void BuildStairs(Run& run, bool large) const;
    void AddOutsideStairsPortal(Run& run) const;
    // ---- ground works and walls
    void Excavate(Run& run, bool vertical, bool outsideOnly) const;
    void Ballast(Run& run) const;
    void DigCells(Run& run, int16_t floor, int16_t step, bool clamp, bool vertical, bool outsideOnly, bool fill) const;
    void PlaceWallBySide(Run& run, bool add, int32_t side, const GridPoint& cell, int16_t floor,
                         LegoComponentType sideType, LegoComponentType cornerType, bool bothSides, int32_t searchLayer,
                         bool pathFlag, const std::vector<LegoComponentType>& further, bool pathUpdate) const;
    void DigTrench(Run& run) const;
    void FillTrench(Run& run) const;
    void TrenchEnd(Run& run, const GridPosition& cell, LegoDirection d, bool alongX, bool nearEnd, bool farEnd,
                   LegoComponentType wall) const;
    void FillConcrete(Run& run) const;
    void AdvanceWall(Run& run, LegoComponentType wall) const;
    void BuildBorderWall(Run& run, LegoComponentType wall) const;
};

// Which trench-end walls a cell of a trench gets toward its ends, by its direction.
std::vector<LegoDirection> TrenchEndDirections(LegoDirection direction, bool alongX, bool alongZ, bool nearEnd,
                                               bool farEnd);

} // namespace Build
