/*
 * Turns each trip planned by logistics into a truck with a delivery brain and a sequence of
 * elements, then tells logistics when the errand is over. The constructor hooks Send into
 * LogisticsServices and subscribes to the messenger, and the destructor undoes both. An errand
 * ends either in HandleMessage, when the truck's arrival message comes in, or at once in Send when
 * no truck with a delivery brain could be made.
 */
#include "Mechanics/Logistics/DeliveryTrucks.h"
#include <string>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Schedule/TruckTrip.h"
#include "Messenger.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {

// The element of the truck's sequence for one element of its trip.
Tarnwick::SequenceElement* MakeElement(Vehicle* truck, const TruckTrip::Element& element) {
    Tarnwick::Properties properties;
    switch (element.kind) {
    case TruckTrip::Wait: properties.SetFloat(Tarnwick::BaseActor::WaitDuration, element.seconds); break;
    case TruckTrip::Drive: properties.SetVector3(Vehicle::MoveTargetProperty, element.position); break;
    case TruckTrip::FollowWay: properties.SetString(Vehicle::WayProperty, element.way); break;
    // A pick-up needs the storage as well as the material and quantity that an unloading takes, so
    // it falls through to share those two.
    case TruckTrip::PickUp: properties.SetInt(BrainDeliver::StorageProperty, element.storage); [[fallthrough]];
    case TruckTrip::Unload:
        properties.SetInt(IMaterialHandler::MaterialProperty, element.material);
        properties.SetInt(IMaterialHandler::QuantityProperty, element.quantity);
        break;
    default: break;
    }
    // The kind's number goes unchanged into the sequence element, so renumbering the trip's kinds
    // changes what the truck is told to do.
    return new Tarnwick::SequenceElement(truck, uint32_t(element.kind), properties);
}

} // namespace

DeliveryTrucks::DeliveryTrucks(Logistics& logistics) : m_logistics(logistics) {
    LogisticsServices& services = LogisticsServices::Get();
    // The callback captures this object, so it must not outlive it; the destructor clears it.
    services.sendTruck = [this](TruckTrip&& trip) { Send(trip); };
    services.truckLoadPoint = [](const std::string& model, Tarnwick::Vector3D<float>& point) {
        const auto& dumpster = VehicleAttachments::GetInstance().Get(model)[VehicleAttachments::Dumpster];
        // Without a dumpster the caller's point stays untouched and the answer is false.
        if (dumpster) point = dumpster->position;
        return dumpster.has_value();
    };
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

DeliveryTrucks::~DeliveryTrucks() {
    LogisticsServices::Get().sendTruck = nullptr;
    LogisticsServices::Get().truckLoadPoint = nullptr;
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

Vehicle* DeliveryTrucks::Send(const TruckTrip& trip) {
    Vehicle* truck = nullptr;
    BrainDeliver* brain = nullptr;
    try {
        // If the brain's creation throws, the truck already exists; brain is still null then, and
        // the branch below takes the truck away again.
        truck = dynamic_cast<Vehicle*>(ActorExFactory::Create("Vehicle", trip.model, "", true));
        if (truck) brain = dynamic_cast<BrainDeliver*>(BrainFactory::Create(BrainDeliver::TypeName, truck));
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("No truck \"" + trip.model + "\" drives: " + error.GetMessage());
    }
    if (!brain) {
        if (truck) truck->Unregister();
        // No truck will report this errand's end, so it is closed here.
        m_logistics.OnTruckErrandDone();
        return nullptr;
    }
    // HandleMessage counts only brains whose mode is not NoMode, so the mode has to be set for the
    // errand to be closed.
    brain->SetMode(trip.kind == 1 ? BrainDeliver::OutputMode : BrainDeliver::InputMode);
    if (trip.load > 0) brain->AddLoad(trip.material, trip.load);
    auto* sequence = new Tarnwick::Sequence(2);
    for (const TruckTrip::Element& element : trip.elements) sequence->AddElement(MakeElement(truck, element));
    if (!trip.loadMesh.empty()) {
        const ActorServices& actors = ActorServices::Get();
        void* node = actors.attachMesh ? actors.attachMesh(*truck, trip.loadMesh,
                                                           VehicleAttachments::Names[VehicleAttachments::Dumpster])
                                       : nullptr;
        // The load is registered even with a null node, which happens when no attachMesh service
        // is installed.
        m_logistics.AddTruckLoad(truck, trip.loadMesh, node);
    }
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
    return truck;
}

bool DeliveryTrucks::IsInterestedIn(unsigned id) const { return id == MSG_DELIVERY_VEHICLE_ARRIVED; }

void DeliveryTrucks::HandleMessage(const Tarnwick::Message& message) {
    auto* arrived = dynamic_cast<const VehicleMessage*>(&message);
    if (!arrived || !arrived->vehicle) return;
    // The vehicle park's trucks that bring machines serve no command.
    auto* brain = dynamic_cast<BrainDeliver*>(arrived->vehicle->GetBrain());
    // A vehicle without a brain, or with one of another type, gives null in the cast and is passed
    // over.
    if (brain && brain->GetMode() != BrainDeliver::NoMode) m_logistics.OnTruckErrandDone();
}

} // namespace Build
