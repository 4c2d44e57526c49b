#include "Core/Level/StandInDeliveries.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"

namespace Build {

namespace {
constexpr int32_t Concrete = 3, UnsortedWaste = 18;
} // namespace

StandInDeliveries::StandInDeliveries(Logistics& logistics, DeliveryArea& area) : m_logistics(logistics), m_area(area) {
    LogisticsSchedule& schedule = logistics.GetSchedule();
    // A full load of Concrete on the second day of each week at 13 o'clock, the
    // waste taken away on the third at the same hour.
    schedule.Adjust(*logistics.GetMaterial(Concrete), {1, 2}, ICommand::KindInput, false);
    schedule.Adjust(*logistics.GetMaterial(UnsortedWaste), {2, 2}, ICommand::KindOutput, true);
    LogisticsServices::Get().siteEntry = [this] { return m_area.GetPosition(); };
}

StandInDeliveries::~StandInDeliveries() { LogisticsServices::Get().siteEntry = nullptr; }

} // namespace Build
