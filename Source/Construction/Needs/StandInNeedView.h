#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Build {

class INeed;
class RectZone;

// The floating icon of one need over the cell it was given, as the floors
// keep it. A stand-in until the floors make the interface's need views
// (MaterialNeedView, WorkerNeedView, VehicleNeedView), which the model cannot
// link: it keeps its need, cell and floor and counts its refreshes, draws
// nothing, and when it goes posts message 125 with its cell's corner so that
// the floors free the cell.
class StandInNeedView {
public:
    StandInNeedView(std::shared_ptr<INeed> need, int32_t parameter);
    ~StandInNeedView();
    StandInNeedView(const StandInNeedView&) = delete;
    StandInNeedView& operator=(const StandInNeedView&) = delete;

    // The cell it stands over and its floor (-1: the need's own height).
    void SetCell(const GridPosition& cell, int16_t floor);
    void Refresh() { ++m_refreshes; }

    const std::shared_ptr<INeed>& GetNeed() const { return m_need; }
    bool IsPlaced() const { return m_placed; }
    const GridPosition& GetCell() const { return m_cell; }
    int16_t GetFloor() const { return m_floor; }
    int32_t GetParameter() const { return m_parameter; }
    int GetRefreshCount() const { return m_refreshes; }

private:
    std::shared_ptr<INeed> m_need;
    int32_t m_parameter;
    GridPosition m_cell;
    int16_t m_floor = -1;
    bool m_placed = false;
    int m_refreshes = 0;
};

// Gives a new view the first cell, on a square spiral from the block of its
// need's position, that no icon holds (at most 50 tries; the last cell tried
// when all are held), the floor given, and posts message 124 with the cell's
// corner.
void PlaceNeedView(StandInNeedView& view, const RectZone& occupied, int16_t floor);
// The world point of a cell's corner, as messages 124 and 125 carry it.
Tarnwick::Vector3D<float> NeedCellCorner(const GridPosition& cell);

} // namespace Build
