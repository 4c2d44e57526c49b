#pragma once
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// The vehicle models the site may rent now (cranes never). A crew's vehicle
// dropped on it is given back. Showing it reads the available models again.
class OrganizationColumnVehicleCatalog : public IOrganizationColumn {
public:
    OrganizationColumnVehicleCatalog(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnVehicleCatalog(OrganizationWindow& owner);
    ~OrganizationColumnVehicleCatalog() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::VehicleCatalog; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void SetVisible(bool visible) override;
    // The available models of the vehicle park, in its order.
    void FillItems(std::list<IItem*>& items) override;
    void RefreshItems() override;
    void CreateHeader() override {}
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "IconCatalog"); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;

    IItem* GetModelItem(const std::string& model);
};

} // namespace Build
