/*
 * Carries a truck's material elements through to stock, payment and removal. The default-order
 * hook moves the stock for a drop or a pick-up; when the pick-up element finishes, the same
 * element is read again to book its quantity and price. The run-end element only sets the
 * delivered flag, which Update polls to take the truck out. That flag and the mode are saved, so a
 * loaded truck resumes at the same stage.
 */
#include "Entities/Brains/BrainDeliver.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "BaseActor.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/IActorEx.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "Messenger.h"
#include "SequenceElement.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
constexpr int32_t UnsortedWaste = 18, SortedWaste = 17;
constexpr int32_t PurchasesRow = 3;

// Keeps the low 16 bits as a signed number: 300 stays 300, but 65535 becomes -1.
int32_t Quantity16(const Tarnwick::SequenceElement& element) {
    return int32_t(int16_t(element.GetInt(IMaterialHandler::QuantityProperty)));
}
} // namespace

BrainDeliver::BrainDeliver(Tarnwick::BaseActor* actor, Logistics& logistics)
    : IMaterialHandler(actor, TypeName, logistics) {}

void BrainDeliver::Activate() {
    LoadModel(false);
    RegisterState(
        0, nullptr, [] { return 0; }, nullptr);
    if (m_actor) m_actor->PlayAnimationByNames("upright", "wait", "wait");
}

bool BrainDeliver::WantsDefaultOrders(Tarnwick::SequenceElement* element) {
    if (!element) return true;
    switch (element->GetTypeId()) {
    case DropElement: Drop(*element); return false;
    case PickUpElement: PickUp(*element); return false;
    default: return true;
    }
}

void BrainDeliver::Drop(const Tarnwick::SequenceElement& element) {
    const int32_t material = element.GetInt(MaterialProperty);
    const int32_t quantity = element.GetInt(QuantityProperty);
    // The full quantity leaves the truck before the site is asked; the stored count only decides
    // whether a trace is written.
    RemoveLoad(material, quantity);
    const LogisticsServices& services = LogisticsServices::Get();
    const int32_t stored = services.purchaseIntoDeliveryArea ? services.purchaseIntoDeliveryArea(material, quantity) : 0;
    if (stored > 0)
        Tarnwick::ExceptionLog::GetInstance().Trace("A truck unloaded " + std::to_string(stored) + " of " +
                                                    Logistics::GetStringFromMaterialType(material));
}

void BrainDeliver::PickUp(const Tarnwick::SequenceElement& element) {
    const int32_t material = element.GetInt(MaterialProperty);
    const int32_t quantity = Quantity16(element);
    IMaterialStorage* storage = nullptr;
    try {
        storage = &m_logistics.GetStorage(element.GetInt(StorageProperty));
    } catch (const Logistics::UnknownStorage&) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A truck found no storage to take material from");
        return;
    }
    // An order for 10 with 6 available takes 6. Nothing available, or a negative order, returns
    // before any stock or load changes.
    const int32_t taken = std::min(quantity, storage->GetAvailableQuantity(material, IMaterialStorage::ModeCandidates));
    if (taken <= 0) return;
    // The reservation uses the same mode as the availability query, so it draws on the stock that
    // was counted, and it must come before the commit.
    storage->ReserveRemove(material, taken, IMaterialStorage::ModeCandidates);
    storage->CommitRemove(material, taken);
    AddLoad(material, taken);
    Tarnwick::ExceptionLog::GetInstance().Trace("A truck took away " + std::to_string(taken) + " of " +
                                                Logistics::GetStringFromMaterialType(material));
    if (material == UnsortedWaste) {
        // The request carries the storage and the amount really taken, not the amount ordered.
        MaterialMessage request(MSG_MATERIAL_REQUEST, UnsortedWaste, taken);
        request.first = storage;
        PostMessage(request);
    }
}

void BrainDeliver::BookPickUp(const Tarnwick::SequenceElement& element) {
    int32_t material = element.GetInt(MaterialProperty);
    const int32_t quantity = Quantity16(element);
    try {
        auto* facility = dynamic_cast<StorageFacility*>(&m_logistics.GetStorage(element.GetInt(StorageProperty)));
        // An order for unsorted waste that points at a sorted waste facility is booked, and
        // priced, as sorted waste. Any storage that is not a facility gives a null cast and keeps
        // the element's material.
        if (material == UnsortedWaste && facility && facility->GetMaterialType() == SortedWaste) material = SortedWaste;
    } catch (const Logistics::UnknownStorage&) {
        // Booked as the element names it.
    }
    m_logistics.AddDailyQuantity(material, quantity);
    const float price = float(m_logistics.GetMaterial(material)->GetOutputPrice());
    const float amount = float(quantity) * price;
    // Rounds to the nearest whole amount: 3 units at 2.5 make 7.5 and post 8. Zero or less posts
    // 0, because a negative value would wrap in the unsigned field.
    PaymentMessage payment(MSG_PAY_ONCE, PurchasesRow, material, amount > 0 ? uint32_t(std::lround(amount)) : 0u);
    PostMessage(payment);
    BlockMessage available(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    PostMessage(available);
}

void BrainDeliver::OnElementFinished(Tarnwick::SequenceElement* element) {
    IBrain::OnElementFinished(element);
    if (!element) return;
    if (element->GetTypeId() == PickUpElement) {
        BookPickUp(*element);
    } else if (element->GetTypeId() == RunEndElement) {
        // Only marks the run as over; the actor stays registered until Update finds it idle.
        m_delivered = true;
        auto* actor = dynamic_cast<IActorEx*>(m_actor);
        if (actor && actor->IsVehicle()) {
            VehicleMessage arrived(MSG_DELIVERY_VEHICLE_ARRIVED);
            arrived.vehicle = dynamic_cast<Vehicle*>(m_actor);
            PostMessage(arrived);
        }
    }
}

int BrainDeliver::Update() {
    const int answer = IBrain::Update();
    // The registration test keeps a later update from unregistering the truck twice.
    if (m_delivered && m_actor && !m_actor->IsBusy() && m_actor->IsRegistered()) {
        // The cargo is reached through the truck, so it goes first.
        if (auto* truck = dynamic_cast<Vehicle*>(m_actor))
            if (Vehicle* cargo = truck->GetCarried(); cargo && cargo->IsRegistered()) cargo->Unregister();
        m_actor->Unregister();
    }
    return answer;
}

void BrainDeliver::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BrainDeliver");
    IBrain::Serialize(s);
    IMaterialHandler::Serialize(s);
    // The order of fields is the save format. An older save has no such byte, so nothing is read
    // and the flag is cleared.
    if (s.GetVersion() >= SaveVersion::TruckDelivered)
        s.SerializeByte(m_delivered);
    else if (s.IsReading())
        m_delivered = false;
    if (s.GetVersion() >= SaveVersion::TruckMode) {
        // Read into a plain integer so the range is checked before the cast: 0 to 2 pass, while -1
        // or 3 goes to Refuse.
        int32_t mode = m_mode;
        s.SerializeInt(mode);
        if (s.IsReading()) {
            if (mode < InputMode || mode > NoMode)
                s.Refuse("The mode " + std::to_string(mode) + " of a delivery truck, which is none,");
            m_mode = Mode(mode);
        }
    } else if (s.IsReading()) {
        // Saves without a mode load as InputMode, although a newly built brain starts with NoMode.
        m_mode = InputMode;
    }
    s.Mark("EndBrainDeliver");
}

} // namespace Build
