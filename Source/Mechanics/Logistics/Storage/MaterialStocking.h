#pragma once
#include <array>
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"

namespace Build {

// A stocking ground the player lays out on the site: an unloading area over
// the bounding box of the traced zone, with units on the zone's cells, that
// is at the same time a storage carriers bring to and take from. Its local
// offsets are site offsets from the rectangle's top-left corner.
class MaterialStocking : public UnloadingArea, public IMaterialStorage {
public:
    // Units of the type over nothing yet, on the ground floor.
    MaterialStocking(Logistics& logistics, LegoComponentType unitType, const Rectangle& rectangle);
    // Leaves Logistics; its units and their stacks go with it.
    ~MaterialStocking() override;

    // Units over the zone's rectangles.
    void AddZone(const RectZone& zone);
    // The units over the zone's rectangles go, their pending transactions cancelled.
    void RemoveZone(const RectZone& zone);
    // Accepts the categories whose flag is set (never refuses one again) and
    // registers with Logistics.
    void SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags);

    // ---- IMaterialStorage: the unloading area's own operations
    // The storage base, the unloading area, "MaterialStocking", the frame and
    // the rectangle, "EndMaterialStocking".
    void Serialize(Tarnwick::Serializer& serializer) override;
    Tarnwick::Vector3D<float> GetPosition() const override;
    // 0 for hardened concrete and for a category it does not accept, else 4.
    int GetPreferenceRank(int32_t material) const override;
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
    int16_t GetFloor() const override { return UnloadingArea::GetFloor(); }
    void Refresh(const GameTime& now, int weather) override;
    int32_t GetFreeRoom(int32_t material) override;

    const OrientedRect& GetStockingFrame() const { return m_frame; }
    const Rectangle& GetRectangle() const { return m_rectangle; }

private:
    // The zone's rectangle in the area's local offsets.
    Rectangle ToLocal(const Rectangle& r) const;
    static void ToWorld(const GridPosition& cell, const GridPosition& offset, Tarnwick::Vector3D<float>& position,
                        Tarnwick::Vector3D<float>& direction);

    OrientedRect m_frame;
    Rectangle m_rectangle;
};

} // namespace Build
