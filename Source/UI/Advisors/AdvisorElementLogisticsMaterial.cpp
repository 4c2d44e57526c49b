#include "UI/Advisors/AdvisorElementLogisticsMaterial.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "UI/Advisors/AdvisorLogistics.h"

namespace Build {

int AdvisorElementLogisticsMaterial::GetCommandKind() const { return ICommand::KindInput; }

void AdvisorElementLogisticsMaterial::FillValues() {
    class AdvisorLogistics& advisor = Logistics();
    const int32_t planned = advisor.GetEditedSchedule().SumInputQuantity(GetMaterialType());
    SetValue("_valueCommandQuantity", planned);
    Build::Logistics* logistics = advisor.GetLogistics();
    if (!logistics) return;
    SetValue("_valueNeededQuantity", logistics->GetArrivedOverDays(GetMaterialType(), 5));
    SetValue("_valueOnPlaceQuantity", logistics->GetMaterialQuantityOnSite(GetMaterialType()));
    const Material& record = *logistics->GetMaterial(GetMaterialType());
    const uint32_t cost = uint32_t(planned) * uint32_t(record.GetInputPrice());
    SetWeekCost(long(float(cost) * record.GetPriceFactor()));
}

} // namespace Build
