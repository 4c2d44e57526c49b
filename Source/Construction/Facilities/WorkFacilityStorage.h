#pragma once
#include <cstdint>
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"

namespace Build {

class UnloadingArea;
class WorkFacility;

// The storage part of a work facility: logistics brings material into its
// input area and takes it from its output area. It accepts the categories of
// what its recipes take and make, and stays registered with logistics while
// the facility stands installed.
class WorkFacilityStorage : public IMaterialStorage {
public:
    using Point = Tarnwick::Vector3D<float>;

    WorkFacilityStorage(Logistics& logistics, WorkFacility& owner);
    ~WorkFacilityStorage() override;
    WorkFacilityStorage(const WorkFacilityStorage&) = delete;
    WorkFacilityStorage& operator=(const WorkFacilityStorage&) = delete;

    // The accepted categories from the owner's recipes.
    void AcceptRecipes();
    // Its pending transactions cancelled, out of logistics; nothing once the
    // level's logistics is gone (a level's tear-down ends logistics first).
    void Leave();

    Point GetPosition() const override;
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
    int16_t GetFloor() const override;
    void Refresh(const GameTime& now, int weather) override;
    int32_t GetFreeRoom(int32_t material) override;

private:
    UnloadingArea* Input() const;
    UnloadingArea* Output() const;

    WorkFacility& m_owner;
};

} // namespace Build
