#pragma once
#include <cstdint>
#include <functional>
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"

namespace Build {

class BuildingSite;

// Input mode 5, where the player puts a site facility bought from the
// facility catalogue on the ground beside the excavation. Its item is a new
// facility of the chosen type; placing it installs it (opening the site
// advisor's window) and, while the site's credits still cover another one,
// prepares the next of the same type, else the mode ends.
class InputManagerModePlaceFacility : public InputManagerPlaceFixedSizeItem {
public:
    explicit InputManagerModePlaceFacility(IInputSurface* surface = nullptr);

    void SetBuildingSite(std::function<BuildingSite*()> site) { m_site = std::move(site); }

    // Message 39: a new facility of the type becomes the item.
    void SetFacility(int32_t type);
    int32_t GetFacilityType() const { return m_type; }

    // Without an item, the first type's.
    void SetFloor(int16_t floor) override;
    // A connection whose place is valid keeps facing away from its edge.
    void OnRightClick() override;
    void PlaceItem(IPlacable& item) override;
    void PrepareNextItem(const IPlacable& placed) override;
    // The facility's type, then the facility.
    void SerializeItem(Tarnwick::Serializer& serializer) override;

private:
    std::function<BuildingSite*()> m_site;
    int32_t m_type = 0;
};

} // namespace Build
