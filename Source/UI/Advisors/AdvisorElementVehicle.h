#pragma once
#include <cstdint>
#include <string>
#include "IReceiver.h"
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorVehicles;
class Vehicle;
class VehicleModel;

// A machine of the vehicles advisor: a model the vehicle park rents (vehicle
// number 0), or one rented machine of that model, listed under the "task"
// (the model's kind word) and "rent" ("False" for a model, "True" for a
// rented machine) criteria. Its details' rent button rents the model or gives
// the machine back. A model element counts the machines of its model rented
// so far, so that its button is off once the model's limit is reached.
class AdvisorElementVehicle : public AdvisorElement, public Tarnwick::IReceiver {
public:
    static constexpr const char* DefaultDetailsLayout = "vehiclesLayouts/defaultDetails";
    static constexpr const char* CraneDetailsLayout = "vehiclesLayouts/craneDetails";
    // A model file that gives no limit rents this many.
    static constexpr int16_t UnlimitedRentals = 1000;

    // The model's element; subscribed when asked (the crane models are).
    AdvisorElementVehicle(const VehicleModel& model, const std::string& detailsLayout, class AdvisorVehicles* advisor,
                          bool subscribe);
    // A rented machine of the model element's model, under the machine's number.
    AdvisorElementVehicle(const AdvisorElementVehicle& model, uint32_t vehicleNumber);
    AdvisorElementVehicle& operator=(const AdvisorElementVehicle&) = delete;
    ~AdvisorElementVehicle() override;

    bool IsRented() const { return m_vehicleNumber != 0; }
    const std::string& GetKindWord() const { return m_kindWord; }
    const std::string& GetTypeName() const { return m_typeName; }
    const std::string& GetMesh() const { return m_mesh; }
    const std::string& GetShowcaseModel() const { return m_showcaseModel; }
    uint32_t GetVehicleNumber() const { return m_vehicleNumber; }
    int16_t GetRentalsCounted() const { return m_rentalsCounted; }
    int16_t GetMaxRentals() const { return m_maxRentals; }
    bool CanRentMore() const { return m_rentalsCounted < m_maxRentals; }
    class AdvisorVehicles& GetVehiclesAdvisor() const { return *m_vehiclesAdvisor; }

    // The rent button's step: true when the element stays, false when it is
    // to go (a rented machine given back); crane tells which kind it is.
    virtual bool RentAction(const CEGUI::MouseEventArgs& args, bool& crane);

    // What the machine says of itself (Vehicle::GetStatusText), its button's
    // tooltip once a crew takes it or lets it go.
    static CEGUI::String StatusText(const Vehicle& vehicle);

    bool KeepsShowcase() const override { return true; }
    bool OnSelected(const CEGUI::EventArgs& args) override;
    // The element's part, then "AdvisorElementVehicle" ... "EndAdvisorElementVehicle".
    void Serialize(Tarnwick::Serializer& serializer) override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

protected:
    // An empty element that a save fills.
    AdvisorElementVehicle(const std::string& detailsLayout, class AdvisorVehicles* advisor);
    // The text and state of the rent button, with the model's description.
    void ShowRentButton(const char* textId, bool enabled) const;
    // The model turning in the advisor's showcase, which "_3DshowCase" shows.
    void ShowInShowcase() const;
    // Asks the park to take the machine back, without its notice of the return.
    void PostReturn() const;
    bool IsSelected() const;

private:
    void Subscribe();

    std::string m_kindWord;
    std::string m_typeName;
    std::string m_textId;
    std::string m_extensionId;
    std::string m_mesh;
    std::string m_showcaseModel;
    int16_t m_maxRentals = UnlimitedRentals;
    uint32_t m_vehicleNumber = 0;
    class AdvisorVehicles* m_vehiclesAdvisor;
    int16_t m_rentalsCounted = 0;
    bool m_subscribed = false;

    friend class AdvisorVehicles;
};

} // namespace Build
