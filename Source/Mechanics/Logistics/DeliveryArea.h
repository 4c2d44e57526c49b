#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Core/LevelConfiguration/DeliveryAreaMetrics.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "Tools/Vector.h"

namespace Build {

class IPlanMesh;

// The storage at the site's entry where trucks unload and from which workers
// carry material onto the site: two unloading areas side by side across the
// entry, with margins and the entry lane between them, and a strip further
// in where arriving workers and vehicles are placed. Every storage operation
// is split over the two areas, the first first. One per level; it owns its
// areas, its margin zone and the mesh that marks the arrival strip.
class DeliveryArea : public IMaterialStorage {
public:
    using Point = Tarnwick::Vector3D<float>;
    // The marks of its cells on the site: unit and margin cells, entry cells, cleared cells.
    static constexpr int32_t MarkKind = 34, UnitMark = 25, EntryMark = 28;
    static constexpr int32_t ClearedKind = 1, ClearedMark = 28;
    static constexpr int16_t ArrivalDepth = 6;
    static constexpr const char* WideWorkerZoneMesh = "ZoneWorkers01.mesh";
    static constexpr const char* DeepWorkerZoneMesh = "ZoneWorkers02.mesh";

    // What the level tells the delivery area: the side of the entry, the
    // entry's cell, the site's cells [minimum, maximum) and the settings.
    struct Site {
        LegoDirection side = LegoDirections::South;
        GridPosition entry;
        GridPosition minimum, maximum;
        int16_t groundFloor = 0;
        DeliveryAreaMetrics metrics;
    };

    // The level's delivery area across the site's border at the entry, its
    // cells marked and its margins and entry laid on the scene.
    static std::shared_ptr<DeliveryArea> Create(Logistics& logistics, const Site& site);
    // Lays both areas, the aisle and the arrival strip, registers with
    // Logistics and takes its zone off the scene's free ground.
    DeliveryArea(Logistics& logistics, LegoDirection direction, LegoComponentType unitType,
                 const Rectangle& deliveryRectangle, const Rectangle& unitsRectangle, const Rectangle& arrivalRectangle,
                 int16_t floor, LegoComponentType entryType, LegoComponentType marginType);
    // Gives its zone back to the scene's free ground and leaves Logistics.
    ~DeliveryArea() override;

    // ---- on the site
    // The margin column beside the first area's units, or before the second's.
    void PlaceMargin(bool firstArea);
    // The entry lane after the first area's margin and the entry component.
    void PlaceEntry();
    // Takes the area off the ground; its units and stacks stay.
    void ClearArea();
    // The next point of the arrival strip, five cells further each time.
    Point GetNextArrivalPoint();
    // Bounds included.
    bool IsInAisle(const GridPosition& cell) const;
    // Straight into the areas, without carriers; answers what did not fit.
    int32_t DeliverInstantly(int32_t material, int32_t quantity);
    // The delivery rectangle grown by a cell within the site, and the arrival strip.
    RectZone GetZone() const;

    // ---- IMaterialStorage: each operation split over the two areas
    void Serialize(Tarnwick::Serializer& serializer) override;
    Point GetPosition() const override;
    int GetPreferenceRank(int32_t material) const override;
    void ReserveAdd(int32_t material, int32_t quantity) override;
    void ReserveRemove(int32_t material, int32_t quantity, int mode) override;
    void CommitAdd(int32_t material, int32_t quantity) override;
    void CancelReservedAdd(int32_t material, int32_t quantity) override;
    void CommitRemove(int32_t material, int32_t quantity) override;
    void CancelReservedRemove(int32_t material, int32_t quantity) override;
    void GetReservedAddPosition(int32_t material, int32_t quantity, Point& position, Point& direction) override;
    void GetRemovePosition(int32_t material, int32_t quantity, int mode, Point& position, Point& direction,
                           const Point& reference) override;
    void GetAddPosition(int32_t material, int32_t quantity, Point& position, Point& direction,
                        const Point& reference) override;
    void GetAvailablePosition(int32_t material, int32_t quantity, int mode, Point& position, Point& direction) override;
    int32_t GetAvailableQuantity(int32_t material, int mode) override;
    int32_t GetReservedAddQuantity(int32_t material) override;
    int32_t GetReservedRemoveQuantity(int32_t material, int mode) override;
    int16_t GetFloor() const override { return m_frame.GetFloor(); }
    void Refresh(const GameTime& now, int weather) override;
    int32_t GetFreeRoom(int32_t material) override;

    LegoDirection GetDirection() const { return m_direction; }
    const OrientedRect& GetFrame() const { return m_frame; }
    UnloadingArea& GetFirstArea() { return m_first; }
    UnloadingArea& GetSecondArea() { return m_second; }
    const Rectangle& GetAisle() const { return m_aisle; }
    // The world box over the aisle, heights 0, that the path finder splits out.
    const Point& GetFirstAislePoint() const { return m_aisleBox[0]; }
    const Point& GetSecondAislePoint() const { return m_aisleBox[1]; }
    const RectZone& GetMarginZone() const { return m_marginZone; }
    const Rectangle& GetArrivalRectangle() const { return m_arrival; }
    int16_t GetArrivalCounter() const { return m_arrivalCounter; }
    const IPlanMesh* GetWorkerZoneMesh() const { return m_workerZone.get(); }
    LegoComponentType GetEntryType() const { return m_entryType; }
    LegoComponentType GetMarginType() const { return m_marginType; }

private:
    // The first area's share k1 = min(q, m1), the second's min(q - k1, m2).
    template <typename Measure, typename Operation>
    void Split(int32_t quantity, Measure measure, Operation operation);
    UnloadingArea& PositionArea(bool firstQualifies) { return firstQualifies ? m_first : m_second; }
    void ToWorld(const GridPosition& cell, const GridPosition& offset, Point& position, Point& direction) const;
    // The mesh that marks the arrival strip, under the ground floor's Default room.
    void MakeWorkerZone();
    void DropWorkerZone();
    void ReserveArrival();

    LegoDirection m_direction;
    OrientedRect m_frame;
    UnloadingArea m_first;
    UnloadingArea m_second;
    // Kept for the save format only.
    GridPosition m_reservedCell{-1, -1, -1};
    LegoComponentType m_entryType;
    LegoComponentType m_marginType;
    Rectangle m_aisle;
    Point m_aisleBox[2];
    RectZone m_marginZone;
    Rectangle m_arrival;
    int16_t m_arrivalCounter = 0;
    std::unique_ptr<IPlanMesh> m_workerZone;
};

} // namespace Build
