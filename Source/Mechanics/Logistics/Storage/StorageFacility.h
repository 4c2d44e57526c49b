#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "Construction/Facilities/Facility.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/StorageFacilityUnit.h"

namespace Build {

// A site installation that stores one stack of unsorted waste: a waste
// dumpster. Once placed it asks Logistics for unsorted waste, answers the
// quantity queries of that material alone, and alerts the logistics advisor
// when it is full while no removal of the material is scheduled. The facility
// catalogue makes one for each dumpster it places, on the level's logistics;
// it owns its unit and the stack.
class StorageFacility : public IMaterialStorage, public Facility {
public:
    static constexpr int32_t SortedWaste = 17, UnsortedWaste = 18;
    static constexpr int WasteCategory = 5;

    // A prototype with the storage flags, the stored material and its facility part.
    StorageFacility(Logistics& logistics, bool gives, bool takes, int32_t materialType, const Facility& facility);
    // A copy of the prototype: its flags and facility part, a free unit.
    StorageFacility(const StorageFacility& prototype);
    // Leaves logistics, unless that has gone with the level before it.
    ~StorageFacility() override;

    // The dumpsters that stand registered with logistics, in the list's order.
    static std::vector<IMaterialStorage*> FindDumpsters(const std::vector<std::shared_ptr<Facility>>& facilities);

    // ---- Facility
    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<StorageFacility>(*this); }
    // Placed: a new stack, registered, and message 76 asks for its fill of unsorted waste.
    void Install() override;
    // Removed: its pending transactions are cancelled and it leaves Logistics
    // (none left to leave once the level's logistics has gone).
    void Uninstall() override;
    // Not while it holds waste that must stay until milestone 3.
    bool CanBeRemoved() const override;

    // ---- IMaterialStorage
    // The storage base, the facility part, whether the unit holds a stack, the
    // displayed quantity, the stack. An installed dumpster without its stack is refused.
    void Serialize(Tarnwick::Serializer& serializer) override;
    Tarnwick::Vector3D<float> GetPosition() const override;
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
    int16_t GetFloor() const override { return Facility::GetFloor(); }
    void Refresh(const GameTime&, int) override {}
    int32_t GetFreeRoom(int32_t material) override;

    const StorageFacilityUnit& GetUnit() const { return m_unit; }
    int32_t GetMaterialType() const { return m_unit.GetMaterialType(); }

private:
    // The stack, or MaterialStorageError for an installation not placed yet.
    Material& RequireStack(const char* what);
    // Message 119 for the logistics advisor when the stack is full and no
    // removal of the material is scheduled.
    void AlertWhenFull(int32_t material);
    void Position(Tarnwick::Vector3D<float>& position, Tarnwick::Vector3D<float>& direction) const;
    // Cancels what is underway and unregisters, while its logistics is the level's.
    void Leave();

    StorageFacilityUnit m_unit;
};

} // namespace Build
