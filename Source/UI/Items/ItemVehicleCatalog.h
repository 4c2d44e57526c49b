#pragma once
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

class VehicleModel;

// A machine model offered for rent as an item panel: picture, names, weekly
// rent, description and the facility credit a machine takes.
class ItemVehicleCatalog : public ItemBase {
public:
    static constexpr const char* Key = "_ItemVehicleCatalog";

    ItemVehicleCatalog() : ItemBase("") {}
    ItemVehicleCatalog(const std::string& model, const std::string& itemName);
    ~ItemVehicleCatalog() override;

    // "_ItemVehicleCatalog", model name, item name.
    static std::vector<std::string> BuildParameters(const std::string& model, const std::string& itemName);
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    void Create(int32_t mode) override;
    // The item, the model name and the item name again, without marks.
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindVehicleCatalog; }
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemVehicleCatalogCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemVehicleCatalog_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemVehicleCatalog_large.layout"; }
    std::string GetMaximumLayout() const override { return "itemVehicleCatalog_maximum.layout"; }
    void BindWidgets() override;
    void ResetWidgets() override;

    void UpdateCost();
    const std::string& GetModelName() const { return m_model; }

private:
    const VehicleModel* FindModel() const;

    std::string m_model;
    ItemWidgets::ShownCost m_shownCost;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_shortName = nullptr;
    CEGUI::Window* m_fullName = nullptr;
    CEGUI::Window* m_cost = nullptr;
    CEGUI::Window* m_view = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_changeMode = nullptr;
};

} // namespace Build
