#pragma once
#include "UI/Organization/CrewRelatedColumn.h"

namespace Build {

class Vehicle;
class VehicleModel;

// A crew's rented vehicles. A vehicle model dropped on it from the catalogue
// rents one for the crew, within the site's facility credits and the limit of
// vehicles the numbered crews hold together; another crew's vehicle dropped
// on it moves to the crew. What it shows follows the crew's members.
class OrganizationColumnVehicle : public CrewRelatedColumn {
public:
    static constexpr const char* MaxRentKey = "/SETTINGS/GAMEPLAY/MAX_RENT_VEHICLES";
    static constexpr int32_t DefaultMaxRent = 20;

    OrganizationColumnVehicle(OrganizationWindow& owner, const std::string& name, uint8_t crew);
    explicit OrganizationColumnVehicle(OrganizationWindow& owner);
    ~OrganizationColumnVehicle() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Vehicle; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;

    // Whether one more vehicle of the model may be rented: the site's credits
    // cover it (when asked) and the numbered crews hold fewer than the limit.
    bool CanRentVehicle(const VehicleModel& model, bool checkCredits) const;
    IItem* GetVehicleItem(const Vehicle& vehicle);
};

} // namespace Build
