#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The vehicles advisor: the machines and cranes the site can rent.
class AdvisorVehicles : public Advisor {
public:
    static constexpr const char* ButtonName = "VehiclesButton";
    static constexpr const char* WindowName = "VehiclesWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsVehicles.xml";
    static constexpr const char* DetailsLayout = "vehiclesLayouts/defaultDetails";

    AdvisorVehicles();
    ~AdvisorVehicles() override;

    void Initialize() override;
};

} // namespace Build
