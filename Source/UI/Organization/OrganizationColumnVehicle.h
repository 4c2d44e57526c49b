#pragma once
#include "UI/Organization/CrewHeaderPanel.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class Vehicle;
class VehicleModel;

// A crew's rented vehicles. A vehicle model dropped on it from the catalogue
// rents one for the crew, within the site's facility credits and the limit of
// vehicles the numbered crews hold together; another crew's vehicle dropped
// on it moves to the crew. What it shows follows the crew's members.
class OrganizationColumnVehicle : public IOrganizationColumn {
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
    bool IsCrewRelated() const override { return true; }
    uint8_t GetCrewNumber() const override { return m_crew; }
    bool IsCrewDeleted() const override { return m_crewDeleted; }
    void MarkCrewDeleted() override { m_crewDeleted = true; }
    bool IsRemovable() const override { return m_removable; }
    void CreateHeader() override { m_header.Load(GetPrefix(), GetHeaderInfoPanel()); }
    void UpdateTitle() override;
    void SetIcon() override { SetCrewIcon(); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    bool OnMaximizeClicked(const CEGUI::EventArgs& args) override;
    bool OnMinimizeClicked(const CEGUI::EventArgs& args) override;

    // Whether one more vehicle of the model may be rented: the site's credits
    // cover it (when asked) and the numbered crews hold fewer than the limit.
    bool CanRentVehicle(const VehicleModel& model, bool checkCredits) const;
    IItem* GetVehicleItem(const Vehicle& vehicle);

private:
    uint8_t m_crew = 0;
    bool m_crewDeleted = false;
    bool m_removable = true;
    CrewHeaderPanel m_header;
};

} // namespace Build
