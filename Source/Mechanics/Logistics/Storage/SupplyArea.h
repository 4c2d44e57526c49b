#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// Where material is put down for the work of a floor: storage units on
// single cells, each holding one stack of one material, and the handling
// categories it accepts. A stand-in until the supply areas of logistics come:
// it keeps its units and the quantities reserved and stored on them, takes
// the unit capacity of a material from the level's logistics catalogue, and
// joins no handling graph.
class SupplyArea {
public:
    struct Unit {
        GridPosition cell;
        int32_t material = MaterialNone; // none: the unit is free
        int32_t quantity = 0;
        int32_t reservedAdd = 0;
    };

    // The storage flags: whether it gives material and whether it takes it.
    SupplyArea(bool gives, bool takes);

    // Appends a free unit at the cell, which joins the zone.
    void AddUnit(const GridPosition& cell);
    bool HasUnitAt(const GridPosition& cell) const;
    // A cell where the area may take a further unit; the owner gives them.
    void AddGrowthCell(const GridPosition& cell) { m_growthCells.push_back(cell); }
    const std::vector<GridPosition>& GetGrowthCells() const { return m_growthCells; }
    // Accepts the categories whose flag is set; never refuses one again.
    void SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags);
    bool IsAccepted(int32_t category) const;

    // Accepts the material's handling category, and a unit can hold some of it.
    bool AcceptsMaterial(int32_t material) const;
    // What a unit holds of the material, without the level's logistics 0.
    int32_t GetUnitCapacity(int32_t material) const;
    // Room left for the material: free units and the room of those holding
    // it; 0 when its handling category is not accepted.
    int32_t GetFreeRoomIfAccepted(int32_t material) const;
    // Reserves room on the units holding the material, then on free ones;
    // false, with what fitted reserved, when the quantity did not fit.
    bool ReserveAdd(int32_t material, int32_t quantity);
    // What was reserved has arrived.
    void CommitAdd(int32_t material, int32_t quantity);
    int32_t GetQuantity(int32_t material) const;

    // The mean cell of the units, each coordinate truncated; (0, 0, 0) without units.
    GridPosition GetMeanCell() const;
    // The floor of the first unit; 0 without units.
    int16_t GetFloor() const;
    const std::list<Unit>& GetUnits() const { return m_units; }
    size_t GetUnitCount() const { return m_units.size(); }
    const RectZone& GetZone() const { return m_zone; }
    bool Gives() const { return m_gives; }
    bool Takes() const { return m_takes; }

    // "SupplyArea", the flags, accepted categories, zone, growth cells and
    // units, "EndSupplyArea".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    int32_t GetCategory(int32_t material) const;

    bool m_gives;
    bool m_takes;
    std::array<bool, HandlingCategoryCount> m_accepted{};
    RectZone m_zone;
    std::vector<GridPosition> m_growthCells;
    std::list<Unit> m_units;
};

} // namespace Build
