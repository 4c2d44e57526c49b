#pragma once
#include <cstdint>
#include "Mechanics/Logistics/Storage/IMaterialStorageUnit.h"

namespace Build {

class StorageFacility;

// The one unit of a storing installation: the stack of the installation's
// material, shown by the installation's lego cell with the look of its quantity.
class StorageFacilityUnit : public IMaterialStorageUnit {
public:
    StorageFacilityUnit(StorageFacility& owner, int32_t materialType) : m_owner(owner), m_materialType(materialType) {}

    // The installation saves the unit's data.
    void Serialize(Tarnwick::Serializer& serializer) override;
    void RefreshDisplay() override;
    void HideDisplay() override;
    // The installation's stack does not age.
    void UpdateLifetime(const GameTime&, int) override {}

    int32_t GetMaterialType() const { return m_materialType; }
    int16_t& DisplayedQuantity() { return m_displayedQuantity; }

private:
    // Takes the look of the previous quantity away and, when showing, puts
    // the look of the current one.
    void Update(int16_t previous, bool show);

    StorageFacility& m_owner;
    int32_t m_materialType;
};

} // namespace Build
