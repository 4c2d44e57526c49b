// The architect's excavation stairs: a stair component at each convex corner
// of the pit and the path finder's stairs that climb from it to the ground.
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/ILegoPathServices.h"
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

namespace {
constexpr LegoComponentType ExcavationStair = 204; // ExcavationStair01
constexpr int32_t StairsSettledTag = 7;

} // namespace

void Architect::BuildExcavationStairs(const ExcavationArea& excavation, int16_t floorCount) {
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    if (!legos) return;
    const int16_t ground = scene.GetGroundFloor();
    RectZone pit;
    excavation.AddFootprintTo(pit, 0);
    pit.Normalize();
    pit.ComputeOrientationCells(ground);
    const int d = excavation.GetDepth(), a = floorCount;
    // Corner set, offset (x, floor, z), direction.
    const struct {
        int corner, x, floor, z;
        LegoDirection direction;
    } passes[4] = {
        {4, d, -a, a, 5},  // north-west
        {7, -d, -a, -a, 1}, // south-east
        {6, a, -a, -d, 3},  // south-west
        {5, -a, -a, d, 7},  // north-east
    };
    ILegoPathServices* path = scene.GetPathServices();
    for (const auto& pass : passes) {
        for (const GridPosition& cell : pit.GetCellSet(pass.corner)) {
            const GridPosition p(int16_t(cell.x + pass.x), int16_t(cell.floor + pass.floor), int16_t(cell.z + pass.z));
            ILego* lego = legos->FindPartitionNode(p, 0);
            if (!lego) continue;
            lego->SetSettledTag(StairsSettledTag);
            lego->GetOrCreateComponent(GetComponentTypeForFloor(ExcavationStair, p.floor, ground), pass.direction);
            if (!path) continue;
            const float x = p.x, f = p.floor, z = p.z;
            using Point = ISiteScene::Point;
            Point points[4];
            switch (pass.direction) {
            case 1: points[0] = {x, f, z - 1}, points[1] = {x, f, z - 0.5f}, points[2] = {x, f, z + 0.5f}, points[3] = {x, f, z + 1}; break;
            case 3: points[0] = {x + 1, f, z}, points[1] = {x + 0.5f, f, z}, points[2] = {x - 0.5f, f, z}, points[3] = {x - 1, f, z}; break;
            case 5: points[0] = {x, f, z + 1}, points[1] = {x, f, z + 0.5f}, points[2] = {x, f, z - 0.5f}, points[3] = {x, f, z - 1}; break;
            default: points[0] = {x - 1, f, z}, points[1] = {x - 0.5f, f, z}, points[2] = {x + 0.5f, f, z}, points[3] = {x + 1, f, z}; break;
            }
            std::vector<ISiteScene::Point> world;
            for (int i = 0; i < 4; ++i) {
                Point w = scene.BlockToWorld(points[i]);
                // The upper end lies on the ground surface.
                if (i >= 2) w.y = 0;
                world.push_back(w);
            }
            // The top step lies on the pit's rim, whose block the dig took out of
            // the ground: it becomes ground again, so that the stairs land on the
            // site ground (only where the foot stands on the pit's floor).
            if (path->HasSectorAt(world.front()) && !path->HasSectorAt(world.back()))
                path->AddBlock(world.back(), {0, 0, 0, 0});
            path->AddStairs(world, {0, 1, 1, 0});
        }
    }
}

} // namespace Build
