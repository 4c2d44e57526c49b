#pragma once
#include <cstdint>
#include <set>
#include <string>
#include "UI/Advisors/Advisor.h"

namespace CEGUI {
class MouseEventArgs;
}

namespace Build {

class AdvisorElementVehicle;
class Vehicle;
class VehicleModel;
class VehiclePark;

// The vehicles advisor: the tower cranes the site can rent. One element per
// crane model the availability registry opens, one per rented crane; a
// model's rent button starts the crane placement, whose rental adds the
// rented crane; a rented crane's button gives it back, and its details show
// the lifts it still has to make. The tree's "_standardVehicles" node opens
// the organisation window on its vehicles page.
class AdvisorVehicles : public Advisor {
public:
    static constexpr const char* ButtonName = "VehiclesButton";
    static constexpr const char* WindowName = "VehiclesWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsVehicles.xml";
    static constexpr const char* DetailsLayout = "vehiclesLayouts/defaultDetails";
    static constexpr const char* StandardVehiclesNode = "_standardVehicles";
    static constexpr const char* ModelsNode = "_models_cranes";
    static constexpr const char* RentsNode = "_rents_cranes";
    static constexpr int32_t CraneKind = 4;
    // The organisation window's vehicles page, and the page named when it is hidden.
    static constexpr int32_t VehiclesPage = 6;
    static constexpr int32_t HiddenPage = 11;
    static constexpr int32_t FirstCraneTutorialText = 2289;
    // The price calculator of the machines' details.
    static constexpr const char* NoticeBox = "_comboNotice";
    static constexpr const char* DelayBox = "_comboDelay";
    static constexpr const char* PriceText = "_376";
    static constexpr const char* RotationSetting = "/SETTINGS/INTERFACE/SHOWCASE_ROTATION_SPEED";
    static constexpr const char* ShowcaseBackdrop = "BackgroundMachines.mesh";

    AdvisorVehicles();
    ~AdvisorVehicles() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The base's part, then "AdvisorVehicles", the crane rentals, "EndAdvisorVehicles".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SelectElement(bool showDetails, AdvisorElement* element) override;
    void Initialize() override;
    void SetDetailsLayout(const std::string& name) override;
    void ReadCriteriaTree(const std::string& fileName) override;
    void SetHighlighted(const ParameterMap& criteria, bool on) override;
    // "FactoriedCollection", the count, then per element its type name, its number and its own part.
    void SerializeElements(Tarnwick::Serializer& serializer) override;

    // The rent button: the selected element rents, places or gives back; one given back goes.
    virtual bool OnRentButton(const CEGUI::MouseEventArgs& args);
    // The crane placement rented the crane of the model element at the index.
    void AddRentedCrane(uint16_t vehicleNumber, Vehicle* vehicle, size_t elementIndex);
    AdvisorElementVehicle* FindElementOfType(const std::string& typeName) const;
    AdvisorElementVehicle* GetSelectedVehicle() const { return m_selectedVehicle; }
    int16_t GetCraneRentals() const { return m_craneRentals; }
    // The crane models the park has open that have no element yet, each added.
    void AddOpenCraneModels();
    // The price of the notice and delay chosen, once both are.
    void UpdatePrice();
    // The model (a mesh name without ".mesh") before the machines' background in the showcase, the camera
    // looking at it from above and in front.
    void ShowModel(const std::string& showcaseModel);
    // Turns the model on show, by real time.
    void Update() override;
    Tarnwick::Graphics::Mesh* GetShowcaseModel() const { return m_showcaseModel; }
    float GetRotationSpeed() const { return m_rotationSpeed; }

protected:
    void OnShowcaseDestroyed() override { m_showcaseModel = nullptr; }

private:
    static bool IsCraneModel(const VehicleModel& model);
    void ChangeCraneRentals(int16_t delta);
    void AddCraneModel(const VehicleModel& model);
    // Takes a given-back element out of the list.
    void RemoveGivenBack(AdvisorElementVehicle* element, bool crane);
    void EnableNode(const char* suffix, bool enabled);
    bool OnStandardVehicles(const CEGUI::EventArgs& args);

    AdvisorElementVehicle* m_selectedVehicle = nullptr;
    int16_t m_craneRentals = 0;
    std::set<std::string> m_subscribedLayouts;
    // Owned by the showcase.
    Tarnwick::Graphics::Mesh* m_showcaseModel = nullptr;
    float m_rotationSpeed = 25.0f;
};

} // namespace Build
