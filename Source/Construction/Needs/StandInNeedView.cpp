/*
 * Holds a need's icon and its cell, and ties two messages to its life: PlaceNeedView posts the
 * created one and the destructor the closed one, both with the cell's corner. The view shares
 * ownership of its need, so the need lives at least as long as the icon.
 */
#include "Construction/Needs/StandInNeedView.h"
#include <cstdint>
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Needs/INeed.h"
#include "Construction/Placeables/SpiralPositionGenerator.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Messenger.h"

namespace Build {

namespace {
constexpr uint32_t SpiralTries = 50;
} // namespace

StandInNeedView::StandInNeedView(std::shared_ptr<INeed> need, int32_t parameter)
    : m_need(std::move(need)), m_parameter(parameter) {}

StandInNeedView::~StandInNeedView() {
    // An icon made while reading a save was given no cell, so it has none to free.
    if (!m_placed) return;
    WorldPointMessage closed(MSG_NEED_VIEW_CLOSED, NeedCellCorner(m_cell));
    Tarnwick::Messenger::GetInstance().Post(closed);
}

void StandInNeedView::SetCell(const GridPosition& cell, int16_t floor) {
    m_cell = cell;
    m_floor = floor;
    m_placed = true;
}

Tarnwick::Vector3D<float> NeedCellCorner(const GridPosition& cell) {
    const ISiteScene& scene = ISiteScene::Get();
    Tarnwick::Vector3D<float> corner = scene.GetBlockCentre(cell);
    // With a cell size of 2, a centre at x 5, z 7 gives the corner 4, 6; the height stays that of
    // the centre.
    const float half = scene.GetCellSize() / 2;
    corner.x -= half;
    corner.z -= half;
    return corner;
}

void PlaceNeedView(StandInNeedView& view, const RectZone& occupied, int16_t floor) {
    const GridPosition start = ISiteScene::Get().WorldToBlock(view.GetNeed()->GetPosition());
    // Starts as the need's own block, so there is a cell to use even if NextPosition leaves it as
    // it is.
    GridPosition placed = start;
    SpiralPositionGenerator(start, GridPosition(1, 0, 1), SpiralTries).NextPosition(placed, occupied);
    view.SetCell(placed, floor);
    WorldPointMessage created(MSG_NEED_CREATED, NeedCellCorner(placed));
    Tarnwick::Messenger::GetInstance().Post(created);
}

} // namespace Build
