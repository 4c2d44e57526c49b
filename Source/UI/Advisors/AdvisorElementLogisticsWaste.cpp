/*
 * Supplies the figures of a waste that trucks remove: it counts the planned output commands and
 * prices each as one full load.
 */
#include "UI/Advisors/AdvisorElementLogisticsWaste.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "UI/Advisors/AdvisorLogistics.h"

namespace Build {

int AdvisorElementLogisticsWaste::GetCommandKind() const { return ICommand::KindOutput; }

void AdvisorElementLogisticsWaste::FillValues() {
    class AdvisorLogistics& advisor = Logistics();
    const int32_t trucks = advisor.GetEditedSchedule().CountOutputCommands(GetMaterialType());
    SetValue("_valueNbTrucks", trucks);
    Build::Logistics* logistics = advisor.GetLogistics();
    if (!logistics) return;
    SetValue("_valueProduction", logistics->GetRemovedOverDays(GetMaterialType(), 5));
    SetValue("_valueOnPlaceQuantity", logistics->GetMaterialQuantityOnSite(GetMaterialType()));
    const Material& record = *logistics->GetMaterial(GetMaterialType());
    const uint32_t load = uint32_t(record.GetFullQuantity()) * uint32_t(record.GetOutputPrice());
    // The price of one load loses its fraction before it is multiplied: a load of 15 with a factor
    // of 1.5 costs 22, so three trucks cost 66.
    SetWeekCost(long(trucks) * long(float(load) * record.GetPriceFactor()));
}

} // namespace Build
