#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/CheckLists/FloorNames.h"

namespace Build {

class SectorGrid;

// An item of a floor's check list about the floor the building must reach
// against the ground water's uplift: below that floor the floor must hold
// something to build on (the floor just below may stay open).
class FloorReachCheckItem : public CheckListItem {
public:
    FloorReachCheckItem(int16_t floor, const FloorNameSource& floorName = {});

    bool IsCheckable() const override;
    bool IsSatisfied() const override;
    std::string GetText() const override { return m_text; }

    int16_t GetFloorToReach() const { return m_floorToReach; }

private:
    int16_t m_floor;
    int16_t m_floorToReach;
    std::string m_text;
    std::shared_ptr<SectorGrid> m_grid;
};

} // namespace Build
