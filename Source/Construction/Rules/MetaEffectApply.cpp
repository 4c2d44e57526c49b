// The execution of an effect: its floor, layer and material, the dispatch
// over the effect kinds, and the wall and ground texturing.
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Rules/MetaEffectRun.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaTask.h"

namespace Build {

namespace D = LegoDirections;

namespace {

// The path-finding switch raised for a live run, and lowered again on every way out.
class LiveSwitch {
public:
    // A preview leaves the switch untouched at both ends. The destructor sets it to off and
    // restores no earlier value, so a live run nested in another would leave it off for the rest
    // of the outer one.
    explicit LiveSwitch(bool live) : m_live(live) {
        if (m_live) SetPathFindingEnabled(true);
    }
    ~LiveSwitch() {
        if (m_live) SetPathFindingEnabled(false);
    }
    // A copy would turn path finding off at the end of its own scope, while the run still needs
    // it.
    LiveSwitch(const LiveSwitch&) = delete;
    LiveSwitch& operator=(const LiveSwitch&) = delete;

private:
    bool m_live;
};

// A 1 by 1 tile whose single cell is present and carries the given side code, which lets
// TextureWall call itself for one neighbour cell.
Tile OneCellTile(const GridPoint& cell, int32_t side) {
    Tile tile(cell, Tile::PresenceWords{1, 0, 0, 0}, GridPoint(1, 1), 8, std::string());
    tile.SetCell(cell, true, side, 0, 0);
    return tile;
}

} // namespace

void MetaEffect::Apply(EffectContext context) const {
    // Declared before the run and the texture lookup, so the switch is lowered last and also when
    // one of the later steps throws.
    LiveSwitch live(!context.preview);
    Run run(context);
    // With context floor 2 and a modifier of -1 the effect works on floor 1. Mode 9 selects
    // outputRoom, while a mode such as 3 is used directly as the room layer.
    run.floor = int16_t(context.floor + floorEffectModifier);
    run.layer = context.mode == EffectContext::LiveMode ? outputRoom : context.mode;
    run.preview = context.preview;
    run.entrance = entrance;
    std::string contextName;
    if (context.subTask) {
        const std::shared_ptr<Task>& task = context.subTask->GetTask();
        const std::shared_ptr<Job>& job = task->GetSchema()->GetJob();
        run.jobDirection = job->GetDirection();
        run.internalWalls =
            task->GetMetaTask().where == WhereInternalWallInner || task->GetMetaTask().where == WhereInternalWallOuter;
        // The name under which a texture without a comma is looked up: an explicit choice set
        // wins, else the job's name serves. With neither a sub-task nor a choice set it stays
        // empty.
        if (context.choiceSet == NameRegistry::NoChoiceSet) contextName = job->GetMetaJob().name;
    }
    if (context.choiceSet != NameRegistry::NoChoiceSet)
        contextName = NameRegistry::ChoiceSets().GetName(context.choiceSet);
    // Resolved for every kind of effect, also those that use no material, and before Dispatch, so
    // an error raised by the lookup comes before any piece is placed.
    run.material = ResolveTexture(contextName);
    Dispatch(run);
}

std::string MetaEffect::ResolveTexture(const std::string& contextName) const {
    if (texture.empty() || ISiteScene::Get().HasMaterial(texture)) return texture;
    // "facade,brick" asks for option brick in choice set facade; plain "brick" asks for the same
    // option in the set called contextName.
    const size_t comma = texture.find(',');
    const std::string setName = comma == std::string::npos ? contextName : texture.substr(0, comma);
    const std::string optionName = comma == std::string::npos ? texture : texture.substr(comma + 1);
    const int32_t set = NameRegistry::ChoiceSets().GetId(setName, true);
    const int32_t option = NameRegistry::Options().GetId(optionName, true);
    const Architect& architect = RuleContext::TheArchitect();
    const ChoiceSet& choices = architect.GetChoiceSet(set);
    std::string result;
    for (const Option& o : choices.GetOptions()) {
        const int32_t kind = o.GetSheathingKind();
        // The kind is used as an index into the set's materials below, so kinds outside the
        // sheathing range must be dropped here. The loop does not stop at a match: if several
        // options fit, the last one decides, and a set with no materials gives an empty name.
        if (o.GetId() != option || kind < WallSheathing || kind > GroundFloorSheathing) continue;
        auto materials = architect.GetSheathingMaterials().find(set);
        result = materials == architect.GetSheathingMaterials().end() ? std::string() : materials->second[size_t(kind)];
    }
    return result;
}

// A straight side yields itself and the two corners that touch it. A corner yields five: itself,
// its two sides and the far corners of those sides, so NorthWest includes NorthEast and SouthWest
// but not SouthEast. Any other direction gives an empty list, and callers that loop over it then
// do nothing for the cell.
std::vector<LegoDirection> MetaEffect::DirectionsAroundSide(LegoDirection direction) {
    switch (direction) {
    case D::NorthWest: return {D::North, D::NorthEast, D::NorthWest, D::West, D::SouthWest};
    case D::North: return {D::North, D::NorthEast, D::NorthWest};
    case D::NorthEast: return {D::North, D::NorthEast, D::NorthWest, D::East, D::SouthEast};
    case D::East: return {D::East, D::NorthEast, D::SouthEast};
    case D::SouthEast: return {D::South, D::SouthEast, D::SouthWest, D::East, D::NorthEast};
    case D::South: return {D::South, D::SouthEast, D::SouthWest};
    case D::SouthWest: return {D::South, D::SouthEast, D::SouthWest, D::West, D::NorthWest};
    case D::West: return {D::West, D::NorthWest, D::SouthWest};
    default: return {};
    }
}

int MetaEffect::GetStairsTableRow() const {
    // The first column of the table is the key and the first matching row wins. A result of 0 can
    // mean either the first row or no match, so callers cannot tell the two apart.
    for (int row = 0; row < BuildingEffects::StairsRowCount; ++row)
        if (BuildingEffects::StairsTable[row][0] == legoCustom[0]) return row;
    return 0;
}

void MetaEffect::Dispatch(Run& run) const {
    const Tile& tile = run.tile();
    BuildingEffects& site = run.site;
    const int16_t f = run.floor;
    const int32_t l = run.layer;
    const bool p = run.preview;
    const bool noMaterial = run.material.empty();
    switch (type) {
    case EffectExcavation: Excavate(run, false, false); break;
    case EffectScaffoldCage: ScaffoldCage(run); break;
    case EffectUninstallScaffoldCage: UninstallScaffoldCage(run); break;
    case EffectScaffold:
    case EffectScaffoldWithoutSecurity:
    case EffectUninstallScaffold: Scaffold(run); break;
    case EffectScaffoldStairs:
    case EffectScaffoldStairsWithoutSecurity:
        // The stairs kinds overwrite the entrance value that Apply copied from the effect, so it
        // must be set before PlaceScaffoldStairs is called. Of the kinds that put stairs up,
        // EffectScaffoldStairs alone asks for the rail; both kinds that take stairs down pass it
        // as true.
        run.entrance = true;
        PlaceScaffoldStairs(run, tile, f, true, type == EffectScaffoldStairs);
        break;
    case EffectUninstallScaffoldStairs:
        run.entrance = true;
        PlaceScaffoldStairs(run, tile, f, false, true);
        break;
    case EffectScaffoldStairsNoEntrance:
        run.entrance = false;
        PlaceScaffoldStairs(run, tile, f, true, false);
        break;
    case EffectUninstallScaffoldStairsNoEntrance:
        run.entrance = false;
        PlaceScaffoldStairs(run, tile, f, false, true);
        break;
    case EffectAdvanceWall: AdvanceWall(run, legoCustom[0]); break;
    case EffectCeil:
        site.PlaceCeiling(tile, f, p ? LegoKind::Ceiling_Beam_Preview : LegoKind::Ceiling_Beam, l, p);
        break;
    case EffectDigTrench: DigTrench(run); break;
    case EffectFillTrench: FillTrench(run); break;
    case EffectVerticalExcavation: Excavate(run, true, false); break;
    case EffectBallast: Ballast(run); break;
    case EffectBuildSmallWall: BuildBorderWall(run, site.ForFloor(LegoKind::TrenchWalls01, f)); break;
    case EffectBuildRoofWall: AdvanceWall(run, LegoKind::Wall_Roof); break;
    case EffectTextureWall:
        if (!noMaterial) TextureWall(run, tile, 1, false, run.internalWalls);
        break;
    case EffectTextureDoublesidedWall:
        if (!noMaterial) TextureWall(run, tile, 4, true, run.internalWalls);
        break;
    case EffectTextureFrame:
        if (!noMaterial) TextureWall(run, tile, 3, false, run.internalWalls);
        break;
    case EffectTextureAllSidesOfWall:
        if (!noMaterial) TextureWall(run, tile, 4, false, run.internalWalls);
        break;
    case EffectTextureGround:
        if (!noMaterial) TextureGround(run);
        break;
    case EffectTextureGroundWithBorders:
        if (noMaterial) TextureGroundWithBorders(run);
        break;
    case EffectAppearance: site.AppearComponents(tile, f, run.jobDirection, legoCustom[0], l); break;
    case EffectDisappearance: site.DisappearComponents(tile, f, legoCustom[0], l); break;
    case EffectBuildPier: site.PlacePier(tile, run.material, f, l); break;
    case EffectBuildCrossBeam: site.PlaceCrossBeam(tile, run.material, f, l); break;
    case EffectBuildBetweenBeam: site.PlaceBetweenBeams(tile, run.material, f, l); break;
    case EffectBuildParallelBeam:
        // These beams go one floor below the effect floor: an effect on floor 3 places them on
        // floor 2.
        site.PlaceParallelBeam(tile, int16_t(f - 1),
                               p ? LegoKind::Ceiling_Beam_Steel_Preview : LegoKind::Ceiling_Beam_Steel, l, p);
        break;
    case EffectBuildStairs: BuildStairs(run, false); break;
    case EffectBuildLargeStairs: BuildStairs(run, true); break;
    case EffectBuildOutsideStairs:
        site.AppearComponents(tile, f, run.jobDirection, legoCustom[0], l);
        // A preview shows the stairs but must not open a way through them for the path finder.
        if (run.live()) AddOutsideStairsPortal(run);
        break;
    case EffectBuildLift: break;
    case EffectBuildLiftMachinery: site.PlaceFixture(tile, f, l, LegoKind::Lift_Engine); break;
    case EffectBuildPenthouseFence: BuildBorderWall(run, site.ForFloor(LegoKind::Wall_Balcony, f)); break;
    case EffectInstallBanch: site.ApplyTileComponents(true, tile, f, l); break;
    case EffectFillConcrete: FillConcrete(run); break;
    case EffectUninstallBanch: site.ApplyTileComponents(false, tile, f, l); break;
    case EffectCofferedPostBanchPose: site.PoseCofferedPostBanch(tile, f); break;
    case EffectCofferedPostConcreteFill: site.FillCofferedPost(tile, f); break;
    case EffectCofferedPostBanchTakeAway: site.TakeAwayCofferedPostBanch(tile, f); break;
    case EffectBuildSmallBassin:
    case EffectBuildLargeBassin:
    case EffectBuildRadiatorElectric:
    case EffectBuildRadiatorWater:
    case EffectBuildLamp:
    case EffectBuildElectricBox:
    case EffectBuildAlarmBox:
    case EffectBuildCamera:
        // One formula serves all eight fixtures, so their effect kinds and their lego kinds must
        // be numbered in the same order without gaps: the effect two after EffectBuildSmallBassin
        // places the piece SmallBassin + 2. A new fixture has to be inserted at the same place in
        // both lists.
        site.PlaceFixture(tile, f, l, LegoKind::SmallBassin + (type - EffectBuildSmallBassin));
        break;
    case EffectExcavationExternalLinking: Excavate(run, false, true); break;
    case EffectUpdateAreaAvailabilityForBuildingSite:
        site.UpdateSiteAreaAvailability(tile, addsAvailableBuildingSiteArea);
        break;
    default: break;
    }
}

// ---- texturing

void MetaEffect::TextureWall(Run& run, const Tile& tile, int32_t face, bool doubleSided, bool internal) const {
    // Chooses the face for pieces found in the direction searched (first) and for those found in
    // the opposite one (second). Face 1, and face 4 when double sided, start with the back; face 0
    // starts with the front. Any other face is used unchanged for both, as with 3 for frames.
    int32_t first = face, second = face;
    if (face == 1 || (face == 4 && doubleSided)) {
        first = ILegoComponent::FaceBack;
        second = ILegoComponent::FaceFront;
    } else if (face == 0) {
        first = ILegoComponent::FaceFront;
        second = ILegoComponent::FaceBack;
    }
    const bool bothSides = face == 4;
    std::vector<LegoComponentType> types;
    if (run.preview) {
        // Texturing frames leaves out the plain walls, so just window and door pieces are
        // searched. Previews have their own piece types, which is why the two lists must not be
        // mixed.
        if (face != ILegoComponent::FaceFrame) types = {LegoKind::Wall_Main_Preview, LegoKind::Wall_Partition_Preview};
        types.insert(types.end(),
                     {LegoKind::Window_Left_Preview, LegoKind::Window_Middle_Preview, LegoKind::Window_Right_Preview,
                      LegoKind::Door_Left_Preview, LegoKind::Door_Middle_Preview, LegoKind::Door_Right_Preview});
    } else {
        if (face != ILegoComponent::FaceFrame)
            types = {LegoKind::Wall_Main, LegoKind::Wall_Roof, LegoKind::Wall_Partition, LegoKind::Wall_Balcony};
        types.insert(types.end(), {LegoKind::Window_Left, LegoKind::Window_Middle, LegoKind::Window_Right,
                                   LegoKind::Door_Left, LegoKind::Door_Middle, LegoKind::Door_Right});
    }
    const GridPoint o = tile.GetOrigin();
    for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z)
        for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x) {
            const GridPoint p(x, z);
            if (!tile.GetCell(p)) continue;
            const int32_t side = tile.GetCellValue(p);
            const LegoDirection own = DirectionFromSideCode(side);
            const GridPosition cell(x, run.floor, z);
            for (LegoDirection d : DirectionsAroundSide(own))
                for (LegoComponentType t : types) {
                    ILego* node = nullptr;
                    ILegoComponent* component = nullptr;
                    LegoDirection e = D::None;
                    // The piece may be found under another direction than the one asked for, and e
                    // reports which. If it is the opposite one, front and back change places, so
                    // first and second are swapped below; a piece found in any other direction
                    // keeps its material.
                    if (!run.site.FindSharedComponent(cell, {{t, d}}, run.layer, node, component, &e) || !component)
                        continue;
                    const bool corner =
                        e == D::NorthWest || e == D::NorthEast || e == D::SouthEast || e == D::SouthWest;
                    // Internal texturing leaves corner pieces on the building's edge alone, since
                    // they also belong to the outside.
                    if (internal && corner && BuildingEffects::IsCornerOnBuildingEdge(cell, e)) continue;
                    if (e == d) {
                        component->SetFaceMaterial(run.material, first);
                        if (bothSides) component->SetFaceMaterial(run.material, second);
                    } else if (e == GetOppositeDirection(d)) {
                        component->SetFaceMaterial(run.material, second);
                        if (bothSides) component->SetFaceMaterial(run.material, first);
                    }
                    // Once a piece is found, the cell across the wall is textured too, with the
                    // mirrored side code. The inner call passes face 1, which fails this test, so
                    // the recursion ends after one step; further pieces of the same cell merely
                    // set the same material again.
                    if (face == 4 && doubleSided) {
                        const GridPoint step = GetDirectionOffset(own);
                        const GridPoint next(int16_t(x + step.x), int16_t(z + step.z));
                        TextureWall(run, OneCellTile(next, MirrorSideCode(side)), 1, true, internal);
                    }
                }
        }
}

void MetaEffect::TextureGround(Run& run) const {
    // Real component types lie below NoLegoComponent, so this test means that a border type was
    // given. The borders are done before the cells.
    if (borderLego < NoLegoComponent)
        run.site.TextureTileBorders(run.tile(), run.floor, borderLego, innerLego, run.layer, true);
    run.site.TextureTileCells(run.tile(), run.floor, run.material, run.layer, run.preview, false);
}

// The order is the reverse of TextureGround, cells first and borders after, and each call gets the
// opposite last flag.
void MetaEffect::TextureGroundWithBorders(Run& run) const {
    run.site.TextureTileCells(run.tile(), run.floor, run.material, run.layer, run.preview, true);
    run.site.TextureTileBorders(run.tile(), run.floor, borderLego, innerLego, run.layer, false);
}

} // namespace Build
