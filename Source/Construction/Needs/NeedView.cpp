/*
 * Gives a need's icon a cell near the need and announces its coming and going by messages.
 * PlaceNeedView walks a spiral from the need's block, records the cell through SetCell and posts
 * the created message; the destructor posts the closed one for the same corner.
 */
#include "Construction/Needs/NeedView.h"
#include <cstdlib>
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Needs/INeed.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Messenger.h"

namespace Build {

namespace {
// Enough for the start, three whole rings (49 cells together) and the first cell of the fourth.
constexpr int SpiralTries = 50;

// The cell of a square spiral's n-th step from the start (0 the start):
// rings of growing radius, each walked from its north-west corner clockwise.
GridPoint SpiralCell(const GridPoint& start, int n) {
    if (n == 0) return start;
    int ring = 1;
    while ((2 * ring + 1) * (2 * ring + 1) <= n) ++ring;
    // The steps used up by the square inside this ring, so ring 2 begins at step 9. Step 5 lies in
    // ring 1 with k = 4, which is two sides of 2, and lands on x = 1, z = 1.
    const int first = (2 * ring - 1) * (2 * ring - 1);
    int k = n - first;
    const int side = 2 * ring;
    int x = -ring, z = -ring;
    // Each test that fails takes one side off k, so k restarts at 0 on the next side.
    if (k < side) {
        x += k;
    } else if ((k -= side) < side) {
        x = ring, z += k;
    } else if ((k -= side) < side) {
        x = ring - k, z = ring;
    } else {
        k -= side;
        z = ring - k;
    }
    return GridPoint(int16_t(start.x + x), int16_t(start.z + z));
}
} // namespace

NeedView::NeedView(std::shared_ptr<INeed> need, int32_t parameter) : m_need(std::move(need)), m_parameter(parameter) {}

NeedView::~NeedView() {
    if (!m_placed) return;
    WorldPointMessage closed(MSG_NEED_VIEW_CLOSED, NeedCellCorner(m_cell));
    Tarnwick::Messenger::GetInstance().Post(closed);
}

void NeedView::SetCell(const GridPosition& cell, int16_t floor) {
    m_cell = cell;
    m_floor = floor;
    m_placed = true;
}

Tarnwick::Vector3D<float> NeedCellCorner(const GridPosition& cell) {
    const ISiteScene& scene = ISiteScene::Get();
    Tarnwick::Vector3D<float> corner = scene.GetBlockCentre(cell);
    const float half = scene.GetCellSize() / 2;
    corner.x -= half;
    corner.z -= half;
    return corner;
}

void PlaceNeedView(NeedView& view, const RectZone& occupied, int16_t floor) {
    const GridPosition start = ISiteScene::Get().WorldToBlock(view.GetNeed()->GetPosition());
    GridPoint cell = start.ToPoint();
    for (int n = 0; n < SpiralTries; ++n) {
        cell = SpiralCell(start.ToPoint(), n);
        if (!occupied.ContainsPoint(cell)) break;
    }
    // The cell keeps the floor of the need's block; the floor passed in is only stored beside it
    // and does not change the corner posted.
    const GridPosition placed(cell.x, start.floor, cell.z);
    view.SetCell(placed, floor);
    WorldPointMessage created(MSG_NEED_CREATED, NeedCellCorner(placed));
    Tarnwick::Messenger::GetInstance().Post(created);
}

} // namespace Build
