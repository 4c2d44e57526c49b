/*
 * Tracks how worn a site vehicle is and takes it out of work when it needs service. Finished work
 * steps add wear and may start maintenance, while the time message may start a breakdown. Entering
 * either state queues a sequence for the driver, whose release element leads back to OnReleased
 * through the driver's own brain. Until then IsHolding keeps orders away. The remaining methods
 * narrow where the vehicle may work and when it may load more.
 */
#include "Entities/Brains/BrainVehicle.h"
#include <algorithm>
#include "BaseActor.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {
// The driver's record, when the driver is a hired worker.
WorkerInfo* RecordOf(Tarnwick::BaseActor* driver) {
    // A null driver, or one that is no Worker, gives null, so callers need test only the result.
    auto* member = dynamic_cast<CrewMember*>(driver);
    Worker* worker = member ? member->AsWorker() : nullptr;
    return worker ? &worker->GetRecord() : nullptr;
}
} // namespace

BrainVehicle::BrainVehicle(Tarnwick::BaseActor* actor, Logistics& logistics)
    : BrainWorkingClassHero(actor, logistics, TypeName) {}

Vehicle* BrainVehicle::GetVehicle() const { return dynamic_cast<Vehicle*>(m_actor); }

void BrainVehicle::Activate() {
    BrainWorkingClassHero::Activate();
    // Must follow the worker brain's activation, which registers state 0 with its idle handlers.
    RegisterState(Normal, nullptr, nullptr, nullptr);
    RegisterState(
        BrokenDown, [this] { RequestService(RepairElement); }, nullptr, nullptr);
    RegisterState(
        InMaintenance, [this] { RequestService(MaintenanceElement); }, nullptr, nullptr);
}

void BrainVehicle::Start() {
    BrainWorkingClassHero::Start();
    SetState(Normal, false);
    if (m_actor) m_actor->GetOrders().clear();
}

// Both branches meet at 70 for d = 1. A better driver acts sooner: d = 1.5 gives 60, d = 0.5 gives
// 90. Below 0.25 the result exceeds MaximumWear, so such a driver never sends the machine to
// maintenance.
float BrainVehicle::MaintenanceThreshold(float d) { return d > 1.0f ? 90.0f - 20.0f * d : 110.0f - 40.0f * d; }

// The 101 keeps the divisor positive up to MaximumWear: wear 0 gives 0.5 / 808, about 0.06 %, and
// wear 100 gives 0.5 / 8, or 6.25 %.
float BrainVehicle::BreakdownChance(float wear) { return 0.5f / ((101.0f - wear) * 8.0f); }

bool BrainVehicle::IsHolding() {
    return m_state == BrokenDown || m_state == InMaintenance || IMaterialHandler::IsHolding();
}

void BrainVehicle::OnElementFinished(Tarnwick::SequenceElement* element) {
    if (element && element->Has(WorkStepProperty) && element->Has(WearProperty)) {
        // Capped, so 98 plus 5 stays at 100; BreakdownChance and the range check in Serialize both
        // rely on that limit.
        m_wear = std::min(MaximumWear, m_wear + element->GetFloat(WearProperty));
        const Vehicle* machine = GetVehicle();
        if (const WorkerInfo* record = machine ? RecordOf(machine->GetDriver()) : nullptr) {
            const float threshold = MaintenanceThreshold(record->GetCharacteristic(WorkerInfo::Maintenance));
            // Reaching the threshold exactly is enough. The state is set before the worker brain's
            // part below posts the end of the step.
            if (threshold <= m_wear) SetState(InMaintenance, false);
        }
    }
    BrainWorkingClassHero::OnElementFinished(element);
}

void BrainVehicle::HandleMessage(const Tarnwick::Message& message) {
    // An unworn machine cannot break down, and one already broken is not tested again.
    if (message.GetId() != MSG_TIME_CHANGED || m_wear <= 0.0f || m_state == BrokenDown) return;
    const Vehicle* machine = GetVehicle();
    const WorkerInfo* record = machine ? RecordOf(machine->GetDriver()) : nullptr;
    if (!record || !record->IsEmployed()) return;
    if (Toolbox::RandomFloat(0.0f, 1.0f) <= BreakdownChance(m_wear)) SetState(BrokenDown, false);
}

bool BrainVehicle::IsInterestedIn(unsigned id) const { return id == MSG_TIME_CHANGED; }

void BrainVehicle::RequestService(uint32_t serviceElement) {
    Vehicle* machine = GetVehicle();
    Tarnwick::BaseActor* driver = machine ? machine->GetDriver() : nullptr;
    // Without a driver nobody repairs or maintains it.
    if (!driver) return;
    // The order matters: the driver gets out if seated, does the service, is assigned to the
    // machine again, and only then releases it.
    auto* sequence = new Tarnwick::Sequence(1);
    VehiclePark* park = VehiclePark::GetCurrent();
    // A seated driver gets out first.
    if (auto* worker = dynamic_cast<Worker*>(driver); park && worker && worker->IsSeated())
        park->ReleaseDriver(driver, *sequence);
    Tarnwick::Properties none;
    auto* service = new Tarnwick::SequenceElement(driver, serviceElement, none);
    service->SetObject(VehicleProperty, machine);
    sequence->AddElement(service);
    if (park) park->AssignDriver(*machine, *sequence, driver);
    auto* release = new Tarnwick::SequenceElement(driver, ReleaseElement, none);
    // The driver's brain finds the machine through this property in WantsDefaultOrders; without it
    // OnReleased would not be called and the vehicle would stay on hold.
    release->SetObject(VehicleProperty, machine);
    sequence->AddElement(release);
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

void BrainVehicle::OnReleased() {
    // Zero wear also rules out a breakdown until the next work step adds some.
    m_wear = 0.0f;
    SetState(Normal, false);
}

void BrainVehicle::GrantExperience(uint32_t amount) {
    const Vehicle* machine = GetVehicle();
    if (WorkerInfo* record = machine ? RecordOf(machine->GetDriver()) : nullptr)
        if (amount > 0) record->AddExperience(amount);
}

bool BrainVehicle::CanTopUp() {
    constexpr int EarthCategory = 0;
    if (m_loadCategory != EarthCategory) return false;
    const Vehicle* machine = GetVehicle();
    using BuildingConstruction::BuildingManager;
    const bool clearing =
        BuildingManager::HasInstance() && BuildingManager::GetInstance().GetClearingState() == ClearingDigging;
    if (machine && !machine->IsReturned() && !IsLoadAboveRelieveLimit() && clearing) return true;
    // Not a pure query: an earth load that cannot be topped up announces itself on every call,
    // while other loads return before this.
    BlockMessage available(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    Tarnwick::PostMessage(available);
    return false;
}

// An earth load that can be topped up counts as empty, so the vehicle may take more. CanTopUp,
// with its message, runs only when something is carried.
bool BrainVehicle::IsEmpty() const { return m_carriedQuantity == 0 || const_cast<BrainVehicle*>(this)->CanTopUp(); }

bool BrainVehicle::AcceptsPosition(const Point& position) const {
    if (m_actor && m_actor->GetModelName() == ForkliftModel) return position.y == 0;
    const VehiclePark* park = VehiclePark::GetCurrent();
    // No vehicle park counts as an open exit. Then y = -1 is accepted, while y = 1 is refused in
    // every case.
    const bool belowToo = !park || park->GetGroundExit();
    return belowToo ? position.y <= 0 : position.y == 0;
}

bool BrainVehicle::CanExchangeWith(HandlingNode* node, int category) {
    if (!IMaterialHandler::CanExchangeWith(node, category)) return false;
    // Stricter than AcceptsPosition for storages: one at y = -1 is refused even while the exit is
    // open.
    return node->GetNodeKind() != KindStorage || node->GetPosition().y == 0;
}

void BrainVehicle::Serialize(Tarnwick::Serializer& s) {
    // Older saves have no worker brain section, so its marks must not be expected there.
    if (s.GetVersion() >= SaveVersion::VehicleBrainAsWorker) {
        BrainWorkingClassHero::Serialize(s);
    } else {
        IBrain::Serialize(s);
        IMaterialHandler::Serialize(s);
    }
    s.Mark("BrainVehicle");
    s.ReadWrite(&m_wear, 4);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (s.IsReading() && !(m_wear >= 0.0f && m_wear <= MaximumWear))
        s.Refuse("The wear " + std::to_string(m_wear) + " of a vehicle, outside 0 to 100,");
    s.Mark("EndBrainVehicle");
}

} // namespace Build
