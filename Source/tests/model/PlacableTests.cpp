/*
 * Drives a placeable item on a fake site through turning, checking its place, previewing it on the
 * plan and saving it. Every test creates the site before the item, sets the site's free zone where
 * the place matters, and then reads the site's recorded legos and meshes to see what the item's
 * plan graphics did. Moving or turning an item reaches its graphics only when it has some and they
 * are shown. The save tests write an item to bytes and read it into another one, including bytes
 * in the layout of an older version.
 */
#include <gtest/gtest.h>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Placeables/IPlacablePlanGraphicsLego.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SiteFakes.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {
constexpr int32_t Layer = 3;

// The 3 x 2 item with its corner at (10, 0, 20).
IPlacable Item() { return IPlacable(GridPosition(10, 0, 20), GridPoint(3, 2), 661, Layer, false); }
} // namespace

// The centre is the corner plus half the size in whole cells: 10 + 3 / 2 = 11 and 20 + 2 / 2 = 21.
// Turning swaps the sides about that centre, and since half of 2 and half of 3 are both 1, the
// footprint keeps its corner at (10, 20). One turn gives orientation 3 and three more come back to
// 1.
TEST(PlacableTest, TurningKeepsTheUnrotatedSizeAndGoesRoundInFourQuarters) {
    SiteFakes::FakeSite site;
    IPlacable item = Item();
    EXPECT_EQ(item.GetCentre(), GridPosition(11, 0, 21));
    EXPECT_EQ(item.GetFootprint(), Rectangle(10, 20, 13, 22));
    item.Rotate();
    EXPECT_EQ(item.GetSize(), GridPoint(2, 3));
    EXPECT_EQ(item.GetUnrotatedSize(), GridPoint(3, 2));
    EXPECT_EQ(item.GetOrientation(), 3);
    EXPECT_EQ(item.GetFootprint(), Rectangle(10, 20, 12, 23));
    for (int i = 0; i < 3; ++i) item.Rotate();
    EXPECT_EQ(item.GetOrientation(), 1);
    EXPECT_EQ(item.GetSize(), GridPoint(3, 2));

    // A default item has orientation 8, which is outside the round of quarter turns, and turning
    // leaves it there.
    IPlacable none;
    none.Rotate();
    EXPECT_EQ(none.GetOrientation(), 8);
}

// An orientation that quarter turns never reach used to turn the item for ever.
TEST(PlacableTest, SetOrientationTurnsAtMostFourTimes) {
    SiteFakes::FakeSite site;
    IPlacable item = Item();
    item.SetOrientation(7);
    EXPECT_EQ(item.GetOrientation(), 7);
    // 9 is never met, so the item makes its four turns and is back at 7, with its sides swapped as
    // before.
    item.SetOrientation(9);
    EXPECT_EQ(item.GetOrientation(), 7);
    EXPECT_EQ(item.GetSize(), GridPoint(2, 3));
}

TEST(PlacableTest, ThePlaceIsValidInTheFreeCellsOffTheExcavation) {
    SiteFakes::FakeSite site;
    // The far edges of a rectangle are not part of it: the item covers x 10 to 12 and z 20 to 21,
    // so a zone ending at 13 and 22 just holds it. Ending the zone at 21 takes away the row z = 21
    // and the place is no longer valid.
    site.freeZone = RectZone(Rectangle(0, 0, 13, 22));
    IPlacable item = Item();
    EXPECT_TRUE(item.IsPlacementValid());
    site.freeZone = RectZone(Rectangle(0, 0, 13, 21));
    EXPECT_FALSE(item.IsPlacementValid());
    site.freeZone = RectZone(Rectangle(0, 0, 40, 40));
    // The free zone now covers the whole item, so only the excavation can refuse the place. It
    // shares the single cell (12, 21) with the item, and one cell is enough.
    BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(
        RectZone(Rectangle(12, 21, 20, 30)));
    EXPECT_FALSE(item.IsPlacementValid());
}

TEST(PlacableTest, LegoPlanGraphicsPreviewTheFootprintAndFollowTheItem) {
    SiteFakes::FakeSite site;
    site.freeZone = RectZone(Rectangle(0, 0, 12, 40));
    IPlacable item = Item();
    // Hidden, a move changes no cell and answers yes whatever the place.
    EXPECT_TRUE(item.SetPosition(GridPosition(30, 0, 30)));
    EXPECT_TRUE(site.legos.empty());
    // Still hidden, so this only sets the place that ShowPlanGraphics draws next.
    item.SetPosition(GridPosition(5, 0, 5));
    EXPECT_TRUE(item.ShowPlanGraphics());
    // A centre of (5, 5) with size 3 x 2 covers x 4 to 6 and z 4 to 5, half of each side being
    // taken off in whole cells.
    for (int x = 4; x < 7; ++x)
        for (int z = 4; z < 6; ++z) {
            EXPECT_EQ(site.At(x, 0, z).preview, SiteFakes::FakeLego::Component(211, 8)) << x << " " << z;
            EXPECT_EQ(site.At(x, 0, z).previewTag, 38);
        }
    // Shown, a move redraws: half outside the free cells is not valid.
    EXPECT_FALSE(item.SetPosition(GridPosition(11, 0, 5)));
    // The move has to clear the cells of the old place before drawing the new one, or the old
    // preview would stay on the plan.
    EXPECT_FALSE(site.At(5, 0, 5).hasPreview);
    // Cell 11 is itself free, but the item reaches x = 12, outside the zone. The whole item is
    // judged at once, so its free cells show the not-valid component 213 too.
    EXPECT_EQ(site.At(11, 0, 5).preview, SiteFakes::FakeLego::Component(213, 8));
    item.HidePlanGraphics();
    EXPECT_FALSE(site.At(11, 0, 5).hasPreview);
}

// Without plan graphics an item shows, hides and turns nothing.
TEST(PlacableTest, AnItemWithoutPlanGraphicsDoesNothingToThem) {
    SiteFakes::FakeSite site;
    IPlacable item = Item();
    // From here the item has no graphics object to call. Showing still answers true and turning
    // still changes the orientation; only the drawing is left out.
    item.SetPlanGraphics(nullptr);
    EXPECT_TRUE(item.ShowPlanGraphics());
    item.Rotate();
    item.HidePlanGraphics();
    EXPECT_TRUE(site.legos.empty());
    EXPECT_EQ(item.GetOrientation(), 3);
}

TEST(PlacableTest, MeshPlanGraphicsShowOneOfTwoMeshesOverTheFootprint) {
    SiteFakes::FakeSite site;
    IPlacablePlanGraphicsMesh defaults(Layer, false, "", false, "", false);
    EXPECT_EQ(defaults.GetValidMeshName(), "Sector05.mesh");
    EXPECT_EQ(defaults.GetNotValidMeshName(), "Sector06.mesh");

    IPlacable item = Item();
    // Forgets the meshes recorded so far, so that indexes 0 and 1 below are the valid and the
    // not-valid mesh of the graphics made next.
    site.meshes.clear();
    item.SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(Layer, true, "Ok.mesh", true, "", false));
    ASSERT_EQ(site.meshes.size(), 2u);
    SiteFakes::FakeMesh& ok = *site.meshes[0];
    SiteFakes::FakeMesh& notOk = *site.meshes[1];
    EXPECT_TRUE(item.ShowPlanGraphics());
    EXPECT_TRUE(ok.visible);
    EXPECT_FALSE(notOk.visible);
    EXPECT_EQ(ok.floor, 0);
    // The width of 3 is odd: the centre cell's middle; the depth of 2 is even: half a cell back.
    EXPECT_FLOAT_EQ(ok.position.x, 115.0f);
    // A cell is 10 units wide: the centre cell (11, 21) gives x = 11 * 10 + 5 = 115 and z = 21 *
    // 10 + 5 - 5 = 210.
    EXPECT_FLOAT_EQ(ok.position.z, 210.0f);
    // The valid mesh is asked to scale, so its x scale is the item's width in cells; the other
    // keeps a scale of 1.
    EXPECT_FLOAT_EQ(ok.scale.x, 3.0f);
    EXPECT_FLOAT_EQ(notOk.scale.x, 1.0f);
    item.Rotate();
    // One quarter turn is a yaw of minus half pi. The turn updates the shown mesh in place and
    // leaves it visible.
    EXPECT_FLOAT_EQ(ok.yaw, -1.5707963f);
    EXPECT_TRUE(ok.visible);
    item.HidePlanGraphics();
    EXPECT_FALSE(ok.visible);
}

TEST(PlacableTest, TheSaveHoldsTheItemAndItsPlanGraphicsAndOlderSavesNoUnrotatedSize) {
    SiteFakes::FakeSite site;
    IPlacable item = Item();
    // Turning first makes the size (2, 3) differ from the unrotated size (3, 2), so a load that
    // mixed up the two would be noticed.
    item.Rotate();
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { item.Serialize(s); });
    IPlacable loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetSize(), GridPoint(2, 3));
    EXPECT_EQ(loaded.GetUnrotatedSize(), GridPoint(3, 2));
    EXPECT_EQ(loaded.GetCentre(), item.GetCentre());
    EXPECT_EQ(loaded.GetOrientation(), 3);
    EXPECT_EQ(loaded.GetSceneLayer(), Layer);
    // The cast checks that loading produced graphics of the saved kind: lego here, mesh at the end
    // of this test.
    auto* graphics = dynamic_cast<IPlacablePlanGraphicsLego*>(loaded.GetPlanGraphics());
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->GetKind(), IPlacablePlanGraphics::LegoKind);
    EXPECT_EQ(graphics->GetNotValidComponent(), 213);

    // Version 43 has no unrotated size: the item keeps what it was made with.
    const Fakes::Bytes old = Fakes::Write([&](Tarnwick::Serializer& s) { item.Serialize(s); }, true, 43);
    // Made 3 x 2 and not turned, so the size (2, 3) below can only come from the stream, while the
    // unrotated size (3, 2) is the item's own.
    IPlacable older = Item();
    Fakes::Read(old, [&](Tarnwick::Serializer& s) { older.Serialize(s); });
    EXPECT_EQ(older.GetSize(), GridPoint(2, 3));
    EXPECT_EQ(older.GetUnrotatedSize(), GridPoint(3, 2));

    IPlacable meshes = Item();
    meshes.SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(Layer, true, "Ok.mesh", true, "", false));
    IPlacable back;
    Fakes::Read(Fakes::Write([&](Tarnwick::Serializer& s) { meshes.Serialize(s); }),
                [&](Tarnwick::Serializer& s) { back.Serialize(s); });
    auto* mesh = dynamic_cast<IPlacablePlanGraphicsMesh*>(back.GetPlanGraphics());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetValidMeshName(), "Ok.mesh");
    EXPECT_TRUE(mesh->ScalesValidMesh());
    EXPECT_EQ(mesh->GetNotValidMeshName(), "Sector06.mesh");
    EXPECT_TRUE(mesh->IsLowered());
}
