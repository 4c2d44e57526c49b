#pragma once
#include <cstdint>
#include <string>
#include "Construction/Placeables/ISiteBuyable.h"
#include "Mechanics/Catalogues/ModelBase.h"
#include "Tools/Zobrel.h"

namespace Build {

// A machine the player can rent (a vehicle or a crane) as the vehicle file
// describes it: its kind, the actor model of the rented machine, who drives
// it, its weekly rent, how it comes to the site (by itself or on a delivery
// truck with a delivery worker) and how the interface shows it. It is a
// catalogue model that the availability registry opens and closes, and a
// buyable item with its facility amounts. The vehicle park owns the models.
class VehicleModel : public ModelBase, public ISiteBuyable {
public:
    // The form read from a save: no kind, no driver, nothing to pay.
    VehicleModel();
    // From a MODEL element under the TASK of that name; the current project
    // dates or opens it. Throws Toolbox::ConversionError for a task name or a
    // driver that is not in its table.
    VehicleModel(const Tarnwick::Zobrel::AttributeMap& attributes, const std::string& taskName);
    VehicleModel(const VehicleModel&) = default;
    VehicleModel& operator=(const VehicleModel&) = default;
    // Leaves the running level's registry.
    ~VehicleModel() override;

    int32_t GetModelKind() const override { return Vehicle; }
    std::string GetTypeName() const override { return "vehicle"; }
    bool MatchesName(const std::string& name) const override { return name == m_name; }
    // No machine of this model is on the site or waiting to come in.
    bool CanBeLocked() const override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The INTERFACE element's texts.
    void ReadInterface(const Tarnwick::Zobrel::AttributeMap& attributes);
    // A question the park answers: whether a machine of this name is rented.
    using RentedQuery = bool (*)(const std::string& modelName);
    static void SetRentedQuery(RentedQuery query);

    int32_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetTaskName() const { return m_taskName; }
    int32_t GetKind() const { return m_kind; }
    bool IsCrane() const;
    int32_t GetDriverProfession() const { return m_driverProfession; }
    const std::string& GetMesh() const { return m_mesh; }
    uint16_t GetMaxRentals() const { return m_maxRentals; }
    const std::string& GetDeliveryWorkerName() const { return m_deliveryWorkerName; }
    const std::string& GetDeliveryWorkerModel() const { return m_deliveryWorkerModel; }
    const std::string& GetDeliveryVehicle() const { return m_deliveryVehicle; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetModelExtension() const { return m_modelExtension; }
    const std::string& GetImage() const { return m_image; }
    const std::string& GetShowcaseModel() const { return m_showcaseModel; }
    const std::string& GetDescription() const { return m_description; }
    float GetCostCoefficient() const { return m_costCoefficient; }
    void SetCostCoefficient(float value) { m_costCoefficient = value; }
    // The weekly rent (the buyable part's GetCost is its facility amounts).
    int32_t GetRent() const { return m_cost; }

private:
    int32_t m_id = 0;
    std::string m_name;
    std::string m_taskName;
    int32_t m_kind;
    int32_t m_driverProfession;
    std::string m_mesh;
    uint16_t m_maxRentals = 0;
    std::string m_deliveryWorkerName;
    std::string m_deliveryWorkerModel;
    std::string m_deliveryVehicle;
    std::string m_text;
    std::string m_modelExtension;
    std::string m_image;
    std::string m_showcaseModel;
    std::string m_description;
    float m_costCoefficient = 1.0f;
    int32_t m_cost = 0;
};

} // namespace Build
