#include "Core/Level/StandInDeliveries.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/TruckTrip.h"
#include "Messenger.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
constexpr int32_t UnsortedWaste = 18;
constexpr int32_t PurchasesRow = 3;

// Tells the log what each errand moved.
void Trace(const char* what, int32_t quantity, int32_t material) {
    Tarnwick::ExceptionLog::GetInstance().Trace(std::string("A truck ") + what + " " + std::to_string(quantity) +
                                                " of " + Logistics::GetStringFromMaterialType(material));
}

void Pay(int32_t material, float amount) {
    if (amount <= 0.0f) return;
    PaymentMessage payment(MSG_PAY_ONCE, PurchasesRow, material, uint32_t(std::lround(amount)));
    Tarnwick::Messenger::GetInstance().Post(payment);
}
} // namespace

StandInDeliveries::StandInDeliveries(Logistics& logistics, DeliveryArea& area) : m_logistics(logistics), m_area(area) {
    LogisticsServices& services = LogisticsServices::Get();
    services.sendTruck = [this](TruckTrip&& trip) { Perform(trip); };
    services.siteEntry = [this] { return m_area.GetPosition(); };
}

StandInDeliveries::~StandInDeliveries() {
    LogisticsServices& services = LogisticsServices::Get();
    services.sendTruck = nullptr;
    services.siteEntry = nullptr;
}

void StandInDeliveries::Perform(const TruckTrip& trip) {
    for (const TruckTrip::Element& element : trip.elements) {
        if (element.kind == TruckTrip::Unload) {
            // The drop a truck makes: bought, stored and queued for handling.
            const LogisticsServices& services = LogisticsServices::Get();
            const int32_t stored = services.purchaseIntoDeliveryArea
                                       ? services.purchaseIntoDeliveryArea(element.material, element.quantity)
                                       : 0;
            if (stored > 0) Trace("unloaded", stored, element.material);
        } else if (element.kind == TruckTrip::PickUp) {
            IMaterialStorage* storage = nullptr;
            try {
                storage = &m_logistics.GetStorage(element.storage);
            } catch (const Logistics::UnknownStorage&) {
                continue;
            }
            const int32_t taken = std::min(
                element.quantity, storage->GetAvailableQuantity(element.material, IMaterialStorage::ModeCandidates));
            if (taken <= 0) continue;
            Trace("took away", taken, element.material);
            storage->ReserveRemove(element.material, taken, IMaterialStorage::ModeCandidates);
            storage->CommitRemove(element.material, taken);
            m_logistics.AddDailyQuantity(trip.sortedWaste ? UnsortedWaste - 1 : element.material, taken);
            Pay(element.material, float(taken) * float(m_logistics.GetMaterial(element.material)->GetOutputPrice()));
        }
    }
    m_logistics.OnTruckErrandDone();
}

} // namespace Build
