#pragma once
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"

namespace Build {

class Vehicle;

// A rented machine as an item panel, found again in the vehicle park by its
// model's name and its number: picture, names, weekly rent and description.
class ItemVehicle : public ItemBase {
public:
    static constexpr const char* Key = "_ItemVehicle";

    ItemVehicle() : ItemBase("") {}
    ItemVehicle(const Vehicle& vehicle, const std::string& itemName);
    ~ItemVehicle() override;

    // "_ItemVehicle", model name, vehicle number, item name.
    static std::vector<std::string> BuildParameters(const std::string& model, uint16_t number,
                                                    const std::string& itemName);
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    bool IsInterestedIn(unsigned id) const override { return (void)id, false; }
    void Create(int32_t mode) override;
    // The item, "ItemVehicle_Begin", model name, number, "ItemVehicle_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindVehicle; }
    // Nothing once the machine is returned.
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemVehicleCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemVehicle_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemVehicle_large.layout"; }
    std::string GetMaximumLayout() const override { return "itemVehicle_maximum.layout"; }
    // "task" is the model's task.
    bool MatchesCriteria(const ParameterMap& criteria) const override;
    void BindWidgets() override;
    void ResetWidgets() override;

    // Another machine in the same windows.
    void SetVehicle(const Vehicle& vehicle);
    const std::string& GetModelName() const { return m_model; }
    uint16_t GetNumber() const { return m_number; }

private:
    std::string m_model;
    uint16_t m_number = 0;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_shortName = nullptr;
    CEGUI::Window* m_fullName = nullptr;
    CEGUI::Window* m_cost = nullptr;
    CEGUI::Window* m_wear = nullptr;
    CEGUI::Window* m_view = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_changeMode = nullptr;
};

} // namespace Build
