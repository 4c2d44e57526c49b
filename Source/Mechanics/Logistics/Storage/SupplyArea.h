#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Mechanics/Logistics/Materials/MaterialExpired.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/StorageAreaUnit.h"

namespace Build {

// Where material is put down for the work of a sector or of a floor served by
// a vertical handler: single-cell units, each holding its own stack of at
// most a step's worth of a material, that the area scatters over the cells
// its owner gives it. When it fills up it grows by one unit from its list of
// spare cells. It may be tied to partner handling nodes: only the first
// exchanges with it, only the second brings to it. It owns its units.
class SupplyArea : public IMaterialStorage {
public:
    // The four quantities of a material, together.
    struct Quantities {
        int32_t available = 0, reservedAdd = 0, reservedRemove = 0, freeRoom = 0;
    };
    using Units = std::list<StorageAreaUnit>;

    SupplyArea(Logistics& logistics, bool gives, bool takes, HandlingNode* firstPartner = nullptr,
               HandlingNode* secondPartner = nullptr);
    // Leaves Logistics; its units and their stacks go with it.
    ~SupplyArea() override;

    // Appends a free unit at the cell, which joins the zone.
    void AddUnit(const GridPosition& cell);
    bool HasUnitAt(const GridPosition& cell) const;
    // Accepts the categories whose flag is set (never refuses one again) and
    // registers with Logistics.
    void SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags);
    // Cells where a unit is added when the area is full.
    void AddGrowthCell(const GridPosition& cell) { m_growthCells.push_back(cell); }
    const std::vector<GridPosition>& GetGrowthCells() const { return m_growthCells; }
    // All 0 for a material of a category it does not accept.
    Quantities GetQuantities(int32_t material, int mode) const;
    // What one unit holds of the material: a step's worth of a full stack.
    int32_t GetUnitCapacity(int32_t material) const;
    // It accepts the material's category and a unit can hold some of it.
    bool AcceptsMaterial(int32_t material) const;
    // The mean cell of the units, each coordinate truncated; without units
    // the centre of its zone on the ground floor.
    GridPosition GetMeanCell() const;

    // ---- IMaterialStorage
    bool CanExchangeWith(HandlingNode* node, int category) override;
    bool Accepts(HandlingNode* node, int category) override;
    // The storage base, "SupplyArea", the zone, the partners, the growth
    // cells (from version 30), the units, "EndSupplyArea".
    void Serialize(Tarnwick::Serializer& serializer) override;
    Tarnwick::Vector3D<float> GetPosition() const override;
    bool IsDedicated() const override { return true; }
    void ReserveAdd(int32_t material, int32_t quantity) override;
    void ReserveRemove(int32_t material, int32_t quantity, int mode) override;
    void CommitAdd(int32_t material, int32_t quantity) override;
    void CancelReservedAdd(int32_t material, int32_t quantity) override;
    void CommitRemove(int32_t material, int32_t quantity) override;
    void CancelReservedRemove(int32_t material, int32_t quantity) override;
    void GetReservedAddPosition(int32_t material, int32_t quantity, Tarnwick::Vector3D<float>& position,
                                Tarnwick::Vector3D<float>& direction) override;
    void GetRemovePosition(int32_t material, int32_t quantity, int mode, Tarnwick::Vector3D<float>& position,
                           Tarnwick::Vector3D<float>& direction, const Tarnwick::Vector3D<float>& reference) override;
    void GetAddPosition(int32_t material, int32_t quantity, Tarnwick::Vector3D<float>& position,
                        Tarnwick::Vector3D<float>& direction, const Tarnwick::Vector3D<float>& reference) override;
    void GetAvailablePosition(int32_t material, int32_t quantity, int mode, Tarnwick::Vector3D<float>& position,
                              Tarnwick::Vector3D<float>& direction) override;
    int32_t GetAvailableQuantity(int32_t material, int mode) override;
    int32_t GetReservedAddQuantity(int32_t material) override;
    int32_t GetReservedRemoveQuantity(int32_t material, int mode) override;
    // The floor of the first unit; the ground floor without units.
    int16_t GetFloor() const override;
    void Refresh(const GameTime& now, int weather) override;
    int32_t GetFreeRoom(int32_t material) override;

    const Units& GetUnits() const { return m_units; }
    size_t GetUnitCount() const { return m_units.size(); }
    const RectZone& GetZone() const { return m_zone; }
    HandlingNode* GetFirstPartner() const { return m_firstPartner; }
    HandlingNode* GetSecondPartner() const { return m_secondPartner; }

private:
    using Expiries = std::vector<MaterialExpired>;
    void ReplaceExpiredStacks(const Expiries& expiries);
    bool IsGrowthCell(const GridPosition& cell) const;
    // The unit's world centre and the first side, from east a quarter turn
    // at a time, whose neighbour holds no unit.
    void PositionOf(const StorageAreaUnit& unit, Tarnwick::Vector3D<float>& position,
                    Tarnwick::Vector3D<float>& direction) const;

    RectZone m_zone;
    Units m_units;
    std::vector<GridPosition> m_growthCells;
    HandlingNode* m_firstPartner;
    HandlingNode* m_secondPartner;
};

} // namespace Build
