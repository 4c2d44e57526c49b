#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>
#include "UI/Advisors/AdvisorElementVehicle.h"

namespace Build {

class CraneTask;
class VehiclePark;

// A tower crane of the vehicles advisor: a crane model, whose rent button
// (or folding the window while it is selected) starts the crane placement, or
// a rented crane, whose details show, one button each, the loads it still
// has to lift and the floor the one picked goes to.
class AdvisorElementCrane : public AdvisorElementVehicle {
public:
    using Deliveries = std::list<CraneTask>;
    static constexpr const char* MaterialButtonPrefix = "ButtonMaterial_";
    static constexpr float MaterialButtonWidth = 24.0f;
    static constexpr float MaterialButtonHeight = 27.0f;
    static constexpr float MaterialButtonStep = 26.0f;

    AdvisorElementCrane(const VehicleModel& model, class AdvisorVehicles* advisor, VehiclePark* park);
    // A rented crane of the model element's model.
    AdvisorElementCrane(const AdvisorElementCrane& model, uint32_t vehicleNumber);
    // An empty one that a save fills.
    AdvisorElementCrane(class AdvisorVehicles* advisor, VehiclePark* park);
    ~AdvisorElementCrane() override;

    // The crane's pending lifts as the park answers message 42; null for none (a model, a crane without brain).
    const Deliveries* QueryDeliveries() const;
    // One button per pending lift under "_layoutMaterials", the first one shown.
    void BuildDeliveryButtons(const Deliveries* deliveries);
    // The material and floor of the lift at the index; "_2149" past the last one.
    void ShowDelivery(int16_t index);
    int16_t GetCurrentDelivery() const { return m_currentDelivery; }

    bool RentAction(const CEGUI::MouseEventArgs& args, bool& crane) override;
    bool IsRetractable() const override { return !IsRented() && CanRentMore(); }
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;

private:
    bool OnMaterialClicked(const CEGUI::EventArgs& args);
    void ShowDescription() const;
    void DisconnectButtons();

    int16_t m_currentDelivery = 0;
    VehiclePark* m_park;
    // Those of the material buttons on show, which go with them.
    std::vector<CEGUI::Event::Connection> m_buttonConnections;
};

} // namespace Build
