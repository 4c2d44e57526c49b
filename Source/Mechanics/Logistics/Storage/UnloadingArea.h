#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Mechanics/Logistics/Materials/MaterialExpired.h"
#include "Mechanics/Logistics/Storage/UnloadingAreaUnit.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class GameTime;
class IMaterialStorage;
class Logistics;
class Material;

// A grid of storage units laid over a rectangle of the site through an
// oriented frame, keyed by their local offsets. It keeps the arithmetic of
// the stacks its units hold (what is available, the room left, additions and
// removals reserved, committed and cancelled), where a carrier stands to
// reach them, and the zone its units claim. It owns its units; it is not a
// storage itself but serves the storage that owns it.
class UnloadingArea {
public:
    using Units = std::map<GridPoint, std::unique_ptr<UnloadingAreaUnit>>;
    using Expiries = std::vector<MaterialExpired>;
    // The most a quantity may be inside an area.
    static constexpr int32_t MaxQuantity = 32767;
    // The index of a free unit in the saved stack table.
    static constexpr uint32_t FreeUnitIndex = 0xdeadbeef;

    // Lays units over the units rectangle (local) only when it is more than
    // one row high; the owner may be null.
    UnloadingArea(IMaterialStorage* owner, const GridPoint& originOffset, LegoComponentType unitType, int32_t keptValue,
                  LegoDirection code, const Rectangle& siteRectangle, int16_t floor, const Rectangle& unitsRectangle);
    UnloadingArea(const UnloadingArea&) = delete;
    UnloadingArea& operator=(const UnloadingArea&) = delete;
    // Its units and zone go; the scene is not touched.
    virtual ~UnloadingArea();

    // ---- layout
    // Units of the component's size over the local rectangle, row by row; a
    // unit already at a key is replaced, losing its stack.
    virtual void AddUnits(const Rectangle& local);
    // The units that touch the local rectangle go, but those whose waste or
    // earth must stay; the storage, when given, cancels their pending transactions.
    virtual void RemoveUnitsIn(const Rectangle& local, IMaterialStorage* storage);
    virtual int16_t GetFloor() const { return m_frame.GetFloor(); }
    // Local cells covered by the units: (width, depth); (0, 0) without units.
    GridPoint GetExtent() const;
    GridPoint GetUnitCount() const;
    // The unit component on the footprint's corner lego, the marks on every footprint lego.
    void MarkUnitCells(int32_t markKind, int32_t markValue);
    // The claimed rectangles of the units holding one of the materials.
    RectZone GetUnitsZone(const std::set<int32_t>& materials) const;
    // The unit component's size in the area's direction, at least one cell each way.
    GridPoint GetComponentSize() const;

    // ---- storage arithmetic; each reserve, commit and cancel throws
    // MaterialStorageError when it cannot account for the whole quantity.
    int32_t GetAvailableQuantity(int32_t material, int mode) const;
    // The room on its stacks of the material and a full stack for each new
    // stack its free units can take.
    int32_t GetFreeRoom(int32_t material) const;
    int32_t GetReservedAddQuantity(int32_t material) const;
    int32_t GetReservedRemoveQuantity(int32_t material, int mode) const;
    void ReserveAdd(int32_t material, int32_t quantity);
    void ReserveRemove(int32_t material, int32_t quantity, int mode);
    void CommitAdd(int32_t material, int32_t quantity);
    void CommitRemove(int32_t material, int32_t quantity);
    void CancelAdd(int32_t material, int32_t quantity);
    void CancelRemove(int32_t material, int32_t quantity);
    void AddInstantly(int32_t material, int32_t quantity);
    void RemoveInstantly(int32_t material, int32_t quantity);
    // The hourly ageing of every stack, once each; expired stacks are replaced.
    virtual void UpdateLifetime(const GameTime& now, int weather);
    // Each expired stack gives way to a stack of its expired version, posting
    // message 77 unless the owner is the site's delivery area.
    void ReplaceExpiredStacks(const Expiries& expiries);

    // ---- placing stacks
    bool CanPlaceStack(const GridPoint& key, const GridPoint& size) const;
    bool PlaceStack(const std::shared_ptr<Material>& stack, const GridPoint& key, const GridPoint& size);

    // ---- positions: a unit's centre cell and the direction (dx, 0, dz)
    // toward a free side; false, leaving the outputs, when no unit qualifies.
    bool GetAvailablePosition(int32_t material, int mode, GridPosition& cell, GridPosition& direction) const;
    bool GetReservedAddPosition(int32_t material, GridPosition& cell, GridPosition& direction) const;
    // Nearest in cells to the reference point's cell.
    bool GetAddPosition(int32_t material, const Tarnwick::Vector3D<float>& reference, GridPosition& cell,
                        GridPosition& direction) const;
    // Nearest in world distance to the reference point.
    bool GetReservedRemovePosition(int32_t material, int mode, const Tarnwick::Vector3D<float>& reference,
                                   GridPosition& cell, GridPosition& direction) const;
    void GetAccessPoint(const UnloadingAreaUnit& unit, GridPosition& cell, GridPosition& direction) const;

    // "UnloadingArea", the units with their keys, the table of distinct
    // stacks and each unit's index in it, the zone, "EndUnloadingArea".
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const Units& GetUnits() const { return m_units; }
    UnloadingAreaUnit* FindUnit(const GridPoint& key) const;
    const GridPoint& GetOriginOffset() const { return m_originOffset; }
    LegoComponentType GetUnitType() const { return m_unitType; }
    int32_t GetKeptValue() const { return m_keptValue; }
    const OrientedRect& GetFrame() const { return m_frame; }
    const RectZone& GetZone() const { return m_zone; }
    IMaterialStorage* GetOwner() const { return m_owner; }

protected:
    // The owner's logistics, else the level's: the catalogue of new stacks.
    Logistics& AreaLogistics() const;
    // An owner that contains the area sets itself once it is built.
    void SetOwner(IMaterialStorage* owner) { m_owner = owner; }

private:
    using Stack = std::shared_ptr<Material>;
    template <typename Visit>
    void ForEachStack(int32_t material, Visit visit) const;
    // Every unit that shows the stack refreshes its display; an empty stack
    // with nothing to come leaves them all.
    void RefreshUnitsOf(const Material& stack, bool dropWhenEmpty);
    UnloadingAreaUnit* FindHolder(const IMaterialStorageUnit* unit) const;
    // The catalogue's record of the material; null for a material without one.
    std::shared_ptr<Material> RecordOf(int32_t material) const;
    Rectangle ClaimedRectangle(const UnloadingAreaUnit& unit) const;
    // Of the local offset: its site cell, one in on the axes that run toward negative x or z.
    GridPosition InnerCell(const GridPoint& local) const;
    bool PlaceStackAt(const Stack& stack, const GridPoint& key, const GridPoint& size);
    // CanPlaceStack, the keys taken counted as held.
    bool Fits(const GridPoint& key, const GridPoint& size, const std::set<GridPoint>* taken) const;
    void Cover(const GridPoint& key, const GridPoint& size, std::set<GridPoint>& taken) const;
    // How many new stacks of the material the free units can take.
    int32_t CountPlacements(int32_t material) const;

    GridPoint m_originOffset;
    LegoComponentType m_unitType;
    Units m_units;
    int32_t m_keptValue;
    OrientedRect m_frame;
    RectZone m_zone;
    IMaterialStorage* m_owner;
};

} // namespace Build
