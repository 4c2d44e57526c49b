/*
 * Runs the machine park of a level: it loads the models, rents and returns machines, brings them
 * in, gives them work and drivers, and saves it all. Requests reach it through HandleMessage, and
 * longer actions become sequences whose end messages come back to the same place. A new machine
 * waits in m_pending until a time message lets InsertNextVehicle bring it to m_onSite. Once
 * returned, a vehicle goes through m_leaving, and a crane through m_awaitingPickUp and m_pickUp.
 * AssignWork pairs a machine with its sub-task in m_assignments, and FinishWork or ReleaseFromWork
 * ends that pairing.
 */
#include "Mechanics/Logistics/VehiclePark.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "ActorMessage.h"
#include "Core/GameTimeSource.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TaskMessage.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Crew.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Entities/BrainFactory.h"
#include "IBrain.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Catalogues/FacilityRequirements.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Tools/Error.h"
#include "Tools/Zobrel.h"
#include <cmath>
#include "Animatronics.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/NeedChangedMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/Tile.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Entities/VehicleAttachments.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "PathFinding/PathFinder.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {

// The parks alive, newest last (the current one is the newest still alive).
std::vector<VehiclePark*>& Alive() {
    // A local static is built at its first use, so the list is ready whenever the first park is
    // constructed.
    static std::vector<VehiclePark*> alive;
    return alive;
}

// A plain function, since the model keeps only a function pointer. It looks the park up at each
// call, so the pointer stays usable after a park is gone; without a park nothing is rented.
bool IsRented(const std::string& name) {
    VehiclePark* park = VehiclePark::GetCurrent();
    return park && park->IsModelRented(name);
}

void Forget(VehiclePark* park) {
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), park), alive.end());
}

using Attributes = Tarnwick::Zobrel::AttributeMap;

Tarnwick::ZobrelItem* OnTask(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnModel(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnInterface(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnCost(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);

} // namespace

// The reader's access to the park's fields.
struct VehicleParkReader {
    static std::string& TaskName(VehiclePark& park) { return park.m_currentTaskName; }
    static VehiclePark::Models& Models(VehiclePark& park) { return park.m_models; }
    static VehicleModel& Last(VehiclePark& park, const char* element) {
        // An INTERFACE or COST element belongs to the MODEL read just before it, so one that comes
        // first has nothing to fill and the load fails.
        if (park.m_models.empty())
            throw TARNWICK_ERROR(Tarnwick::Error, std::string("A vehicle file's ") + element + " before any MODEL");
        return park.m_models.back();
    }
};

namespace {

Tarnwick::ZobrelItem* OnTask(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    // The name stays in the park until the next TASK replaces it, so the MODEL elements in between
    // take it as their task.
    VehicleParkReader::TaskName(*reader->GetOwner<VehiclePark>()) = attributes["name"];
    return nullptr;
}

Tarnwick::ZobrelItem* OnModel(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    VehiclePark& park = *reader->GetOwner<VehiclePark>();
    // The model is built from the task name remembered last. An exception from its constructor
    // leaves through Read and ends the park's construction.
    VehicleParkReader::Models(park).emplace_back(attributes, VehicleParkReader::TaskName(park));
    return nullptr;
}

Tarnwick::ZobrelItem* OnInterface(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    VehicleParkReader::Last(*reader->GetOwner<VehiclePark>(), "INTERFACE").ReadInterface(attributes);
    return nullptr;
}

Tarnwick::ZobrelItem* OnCost(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    ISiteBuyable& model = VehicleParkReader::Last(*reader->GetOwner<VehiclePark>(), "COST");
    // Fills the buyable part's amounts; the weekly rent comes from the MODEL element's own cost
    // attribute instead.
    FacilityRequirements::Read(model.GetCost(), attributes);
    return nullptr;
}

} // namespace

const char* const VehiclePark::DefaultFile = "Data/Configuration/Vehicle.xml";

VehiclePark::VehiclePark(const std::string& fileName) {
    // The park is already the current one while its file is read.
    Alive().push_back(this);
    VehicleModel::SetRentedQuery(&IsRented);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    try {
        Read(fileName);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the subscription and the list
        // entry are undone here; otherwise both would keep a pointer to a dead park.
        Tarnwick::Messenger::GetInstance().Unsubscribe(this);
        Forget(this);
        throw;
    }
    m_lastWorkFloor = 0;
    m_lastTaskName.clear();
}

// The actors are the engine's: the park only drops its pointers.
VehiclePark::~VehiclePark() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    Forget(this);
}

VehiclePark* VehiclePark::GetCurrent() { return Alive().empty() ? nullptr : Alive().back(); }

void VehiclePark::Read(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    // The handlers must be in place before Read; each one finds the park again through the owner
    // given to the reader.
    reader.RegisterHandler("TASK").function = &OnTask;
    reader.RegisterHandler("MODEL").function = &OnModel;
    reader.RegisterHandler("INTERFACE").function = &OnInterface;
    reader.RegisterHandler("COST").function = &OnCost;
    reader.Read(fileName);
}

// The first model with the name wins. A miss throws, so callers use the reference without a test.
VehicleModel& VehiclePark::GetModel(const std::string& name) {
    for (VehicleModel& model : m_models)
        if (model.GetName() == name) return model;
    throw TARNWICK_ERROR(Tarnwick::Error, "No model loaded that corresponds to that vehicle");
}

// Several models may share a kind; the one that stands first in m_models is returned.
VehicleModel& VehiclePark::GetModelByKind(int32_t kind) {
    for (VehicleModel& model : m_models)
        if (model.GetKind() == kind) return model;
    throw NoVehicleModelFound();
}

// Each model is added first and only then opened if it is available from the start. A model takes
// itself off the registry again in its destructor.
void VehiclePark::RegisterModels(AvailabilityRegistry& registry) {
    for (VehicleModel& model : m_models) {
        registry.Add(model);
        if (model.IsOpenFromStart()) registry.Unlock(model);
    }
}

void VehiclePark::SetCostCoefficient(float value) {
    for (VehicleModel& model : m_models) model.SetCostCoefficient(value);
}

namespace {

// Sequence element kinds the park builds, and the properties it sets.
enum Element : uint32_t {
    WaitElement = 0,
    FaceElement = 3,
    MoveElement = 4,
    GestureElement = 7,
    UnloadMachineElement = 15,
    ArrivalElement = 18,
    TripEndElement = 19,
    SetCraneElement = 21,
    LoadCraneElement = 22,
    TrafficWayElement = 43,
    ExcavateElement = 23,
    WorkElement = 9,
    EnterVehicleElement = 10,
    LeaveVehicleElement = 11,
    WaitMaterialElement = 38
};
enum Property : uint32_t {
    ArrivalSequenceProperty = 1,
    FacePointProperty = 2,
    MoveTargetProperty = 3,
    EndMessageProperty = 14,
    WaitTimeProperty = 11,
    MoveToleranceProperty = 22,
    CraneBlockProperty = 33,
    UnloadProperty = 35,
    SetDirectionProperty = 36,
    CraneProperty = 37,
    TruckProperty = 38,
    ArrivalFlagProperty = 41,
    WayProperty = 43,
    ZoneProperty = 54,
    ZoneFloorProperty = 55,
    AnimationProperty = 18,
    StepsProperty = 19,
    WorkPerStepProperty = 20,
    WorkStepProperty = 24,
    WearProperty = 48,
    ExperienceProperty = 49,
    InterruptibleProperty = 61
};

const char* const InsertWay = "insert_vehicle";
const char* const InsertDeliveredWay = "insert_delivered_vehicle";
const char* const ExtractWay = "extract_vehicle";

// Each element names its own performer, which lets one sequence hold steps of a truck, its cargo
// and a worker side by side.
void Append(Tarnwick::Sequence& sequence, Tarnwick::BaseActor* performer, uint32_t kind,
            const Tarnwick::Properties& properties = Tarnwick::Properties()) {
    sequence.AddElement(new Tarnwick::SequenceElement(performer, kind, properties));
}

void AppendTrafficWay(Tarnwick::Sequence& sequence, Tarnwick::BaseActor* actor, const char* way) {
    Tarnwick::Properties properties;
    properties.SetString(WayProperty, way);
    Append(sequence, actor, TrafficWayElement, properties);
}

void AppendMove(Tarnwick::Sequence& sequence, Tarnwick::BaseActor* actor, const VehiclePark::Point& target) {
    Tarnwick::Properties properties;
    properties.SetVector3(MoveTargetProperty, target);
    Append(sequence, actor, MoveElement, properties);
}

bool Holds(const VehiclePark::Machines& list, const Vehicle* machine) {
    return std::find(list.begin(), list.end(), machine) != list.end();
}

// A null machine is allowed: the message then goes out with its id and no name or number set here.
// RemoveVehicle relies on this for an actor that is no machine.
void PostVehicle(unsigned id, Vehicle* machine) {
    VehicleMessage message(id);
    message.vehicle = machine;
    if (machine) {
        message.modelName = machine->GetVehicleModelName();
        message.number = machine->GetNumber();
    }
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace

namespace {

// The brain of a type whose row makes one, attached and activated; none else.
Tarnwick::IBrain* MakeBrain(const char* type, Tarnwick::BaseActor* actor) {
    const BrainFactory::Row* row = BrainFactory::FindRow(type);
    // No brain is an ordinary answer here: callers keep the actor and go on without one.
    if (!row || !row->make) return nullptr;
    try {
        return BrainFactory::Create(type, actor);
    } catch (const BrainFactory::NotAValidBrainName&) {
        return nullptr; // outside a level: no logistics for a handler
    }
}

} // namespace

namespace {

// The worker put beside the machine's door, turned the way its model says he steps out.
void PlaceAtTheDoorOut(Tarnwick::BaseActor& actor, const Vehicle& machine) {
    VehicleAttachments& points = VehicleAttachments::GetInstance();
    const VehiclePark::Point out = points.GetAttachmentPosition(machine, VehicleAttachments::Leave);
    const VehiclePark::Point look = points.GetAttachmentPosition(machine, VehicleAttachments::LeaveLookAt);
    actor.PlaceAt(Tarnwick::Graphics::Point3(out.x, out.y, out.z));
    // The height is left out so that he turns on the level. From a door at (100, 0, 50) with a
    // look-at point at (100, 20, 80) the heading is (0, 0, 30), normalised to (0, 0, 1).
    const Tarnwick::Graphics::Point3 heading(look.x - out.x, 0.0f, look.z - out.z);
    // When both points coincide there is no direction to normalise, and he keeps the heading he
    // has.
    if (heading.Length() > 1e-6f) actor.SetHeading(heading.Normalised());
}

// The walk to the machine's door, turned to get in; a model without its
// door's look-at point leaves him facing as he came.
void AppendWalkToTheDoor(Tarnwick::Sequence& sequence, Tarnwick::BaseActor* worker, const Vehicle& machine) {
    VehicleAttachments& points = VehicleAttachments::GetInstance();
    const VehiclePark::Point door = points.GetAttachmentPosition(machine, VehicleAttachments::Enter);
    AppendMove(sequence, worker, door);
    const VehiclePark::Point look = points.GetAttachmentPosition(machine, VehicleAttachments::EnterLookAt);
    if (look == door) return;
    Tarnwick::Properties face;
    face.SetVector3(FacePointProperty, look);
    Append(sequence, worker, FaceElement, face);
}

// The gesture of getting into or out of a vehicle, with the message its end posts; a
// model without it makes the element end at once.
void AppendVehicleGesture(Tarnwick::Sequence& sequence, Tarnwick::BaseActor* worker, const char* action,
                          int32_t endMessage) {
    Tarnwick::Properties gesture;
    if (const Tarnwick::Animatronics* table = worker->GetAnimatronics()) try {
            gesture.SetInt(AnimationProperty, int32_t(table->GetAnimationId("upright", "vehicles", action)));
        } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {}
    // A negative message id means that the end of the gesture posts nothing, as when a worker
    // climbs out.
    if (endMessage >= 0) gesture.SetInt(EndMessageProperty, endMessage);
    Append(sequence, worker, GestureElement, gesture);
}

} // namespace

Tarnwick::BaseActor* VehiclePark::CreateDeliveryWorker(const std::string& name, const std::string& actorModel) {
    // A model that names no worker model is delivered without a worker; both callers take null as
    // nobody to send.
    if (actorModel.empty()) return nullptr;
    Tarnwick::BaseActor* worker = nullptr;
    try {
        worker = ActorExFactory::Create("ActorEx", actorModel, "", true);
    } catch (const ActorExFactory::NotAValidActorName&) {
        return nullptr; // a park without the scene's actors sends nobody
    }
    worker->SetName(name);
    MakeBrain("Deliver", worker);
    return worker;
}

// Builds the driver's way off the site: he appears at the door, climbs out and walks to the entry.
// The end of the walk posts the message on which DismissDeliveryWorker takes him out of the world.
void VehiclePark::SendDeliveryWorkerOut(Tarnwick::Sequence& sequence, Vehicle& machine) {
    const VehicleModel& model = GetModelOfVehicle(machine);
    Tarnwick::BaseActor* worker = CreateDeliveryWorker(model.GetDeliveryWorkerName(), model.GetDeliveryWorkerModel());
    if (!worker) return;
    PlaceAtTheDoorOut(*worker, machine);
    AppendVehicleGesture(sequence, worker, "leave", -1);
    Tarnwick::Properties walk;
    const Tarnwick::Graphics::Point3 at = machine.GetPosition();
    // The machine's own position is handed over as the fallback target for the walk.
    walk.SetVector3(MoveTargetProperty, ActorServices::Get().EntryOr(Point(at.x, at.y, at.z)));
    walk.SetInt(EndMessageProperty, int32_t(MSG_VEHICLE_PARK_28));
    Append(sequence, worker, MoveElement, walk);
    // Only workers in this list can be found by DismissDeliveryWorker, so each one sent must be
    // added.
    m_deliveryWorkers.push_back(worker);
}

// The way round of SendDeliveryWorkerOut: he starts at the entry and walks to the door, and it is
// the end of the entering gesture that posts the dismissal message.
void VehiclePark::SendDeliveryWorkerIn(Tarnwick::Sequence& sequence, Vehicle& machine) {
    const VehicleModel& model = GetModelOfVehicle(machine);
    Tarnwick::BaseActor* worker = CreateDeliveryWorker(model.GetDeliveryWorkerName(), model.GetDeliveryWorkerModel());
    if (!worker) return;
    const Tarnwick::Graphics::Point3 at = machine.GetPosition();
    const Point entry = ActorServices::Get().EntryOr(Point(at.x, at.y, at.z));
    worker->PlaceAt(Tarnwick::Graphics::Point3(entry.x, entry.y, entry.z));
    AppendWalkToTheDoor(sequence, worker, machine);
    AppendVehicleGesture(sequence, worker, "enter", int32_t(MSG_VEHICLE_PARK_28));
    m_deliveryWorkers.push_back(worker);
}

// The message does not say which worker has finished, so the first one without a current element,
// or with one in state 3, is taken. One call dismisses at most one worker.
void VehiclePark::DismissDeliveryWorker() {
    for (auto it = m_deliveryWorkers.begin(); it != m_deliveryWorkers.end(); ++it) {
        Tarnwick::SequenceElement* current = (*it)->GetCurrentElement();
        if (current && current->GetState() != 3) continue;
        Tarnwick::BaseActor* worker = *it;
        // The pointer is copied before the erase, which invalidates the iterator; the return
        // straight after keeps the loop from using it again.
        m_deliveryWorkers.erase(it);
        worker->Unregister();
        return;
    }
}

Vehicle* VehiclePark::CreateVehicleActor(const std::string& modelName, uint16_t number, const char* actorType,
                                         const char* brainType) {
    // Looked up first, so that an unknown name throws before any actor has been created.
    VehicleModel& model = GetModel(modelName);
    Tarnwick::BaseActor* actor = ActorExFactory::Create(actorType, model.GetMesh(), "", true);
    auto* machine = dynamic_cast<Vehicle*>(actor);
    if (!machine) throw TARNWICK_ERROR(Tarnwick::Error, std::string("The actor type ") + actorType + " makes no machine");
    if (Tarnwick::IBrain* brain = MakeBrain(brainType, machine)) brain->SetState(8, false);
    // Name and number together identify a machine in GetVehicle; the kind is copied from the model
    // so that searches by kind need no model lookup.
    machine->SetVehicleModelName(modelName);
    machine->SetNumber(number);
    machine->SetKind(model.GetKind());
    machine->SetRentalDate(GameTimeSource::Now());
    return machine;
}

// The truck gets no model name or number and joins none of the park's lists; the sequence built by
// InsertNextVehicle is what moves it in and out.
Vehicle* VehiclePark::CreateDeliveryTruck(const std::string& actorModel) {
    auto* truck = dynamic_cast<Vehicle*>(ActorExFactory::Create("Vehicle", actorModel, "", true));
    if (!truck) throw TARNWICK_ERROR(Tarnwick::Error, "The actor type Vehicle makes no delivery truck");
    MakeBrain("Deliver", truck);
    return truck;
}

void VehiclePark::PayRent(const VehicleModel& model) {
    // A model without rent posts no payment at all.
    if (model.GetRent() == 0) return;
    PaymentMessage payment(MSG_PAY_RECURRING, 1, 0, uint32_t(model.GetRent()));
    Tarnwick::Messenger::GetInstance().Post(payment);
}

Vehicle* VehiclePark::RentVehicle(const std::string& modelName, const Vehicle::Block& placement) {
    VehicleModel& model = GetModel(modelName);
    // Takes the smallest number free among machines on site or pending: with 1 and 3 in use the
    // new one is 2. A machine driving off no longer holds its number.
    uint16_t number = 1;
    while (IsNumberUsed(modelName, number)) ++number;
    Vehicle* machine = nullptr;
    // Only machines that are no cranes are put in m_leaving by ReturnVehicle, so a returned crane
    // is never called back this way.
    auto leaving = std::find_if(m_leaving.begin(), m_leaving.end(),
                                [&](const Vehicle* v) { return v->GetVehicleModelName() == modelName; });
    if (leaving != m_leaving.end()) {
        // Still driving off: it turns back under the new number.
        machine = *leaving;
        machine->SetNumber(number);
        // It never left the site, so it skips the pending list and no new actor is made; the rent
        // is paid again all the same.
        m_onSite.push_back(machine);
        m_leaving.erase(leaving);
        machine->Stop();
        machine->ClearReturned();
        PayRent(model);
    } else {
        if (model.IsCrane()) {
            machine = CreateVehicleActor(modelName, number, "Crane", "Crane");
            // The block is kept on the crane until InsertNextVehicle tells the truck where to set
            // it up.
            machine->SetPlacement(placement);
        } else {
            machine = CreateVehicleActor(modelName, number, "Vehicle", "WorkingClassVehicle");
        }
        PayRent(model);
        // The actor exists from now on but stays hidden while it waits; each time message brings
        // in one pending machine.
        machine->SetVisible(false);
        m_pending.push_back(machine);
    }
    // A machine joins crew 0 at first. ChooseVehicle takes only members of the sub-task's crew, so
    // one without a crew would get no work.
    if (!machine->IsCrane() && m_services.crews) m_services.crews->AssignToCrew(machine, 0);
    return machine;
}

void VehiclePark::ReturnVehicle(const std::string& modelName, uint16_t number, bool notify) {
    // Throws for a machine that is already leaving or awaiting pick-up, because only the on-site
    // and pending lists are searched.
    Vehicle* machine = GetVehicle(modelName, number);
    // The quarter must forget the machine, or ChooseVehicle would go on waiting for one that has
    // left. Erase returns the next entry, so the iterator is advanced only when nothing was
    // erased.
    for (auto it = m_quarterMachines.begin(); it != m_quarterMachines.end();)
        it = it->second == machine ? m_quarterMachines.erase(it) : std::next(it);
    if (!machine->IsCrane()) {
        // Done before the branches below: a vehicle still pending goes straight to RemoveVehicle,
        // which unregisters only what it finds in m_leaving.
        m_leaving.push_back(machine);
        if (m_services.crews) m_services.crews->RemoveFromCrews(machine);
    }
    if (Holds(m_onSite, machine)) {
        m_onSite.remove(machine);
        // An on-site vehicle now drives off by itself and waits in m_leaving for its removal,
        // while a crane stays standing until a truck is sent for it.
        machine->MarkReturned();
        if (machine->IsCrane()) m_awaitingPickUp.push_back(machine);
    } else {
        m_pending.remove(machine);
        // A crane that never arrived still has its building place reserved, which is given back
        // here.
        if (machine->IsCrane() && m_services.releaseCranePlacement) m_services.releaseCranePlacement(*machine);
        RemoveVehicle(machine);
        // A crane never on the site would stay hidden in the actor registry
        // and in every save: it leaves the world too.
        if (machine->IsCrane()) machine->Unregister();
    }
    if (machine->IsCrane() && notify) PostVehicle(MSG_VEHICLE_RETURNED, machine);
}

// Ends a machine's stay and tells the others. A crane only leaves the pick-up list here; a vehicle
// is unregistered if it was leaving. An actor in neither list, such as a delivery truck at the end
// of its trip, changes nothing in the park, but the message is posted all the same.
void VehiclePark::RemoveVehicle(Tarnwick::BaseActor* actor) {
    auto* machine = dynamic_cast<Vehicle*>(actor);
    if (machine && machine->IsCrane()) {
        m_pickUp.remove(machine);
    } else if (machine && Holds(m_leaving, machine)) {
        m_leaving.remove(machine);
        machine->Unregister();
    }
    PostVehicle(MSG_VEHICLE_REMOVED, machine);
}

void VehiclePark::ReturnAllVehicles() {
    // The loop runs on a copy, because handling each message takes the machine off m_onSite.
    const Machines onSite = m_onSite;
    for (Vehicle* machine : onSite) {
        VehicleMessage message(MSG_RETURN_VEHICLE);
        message.modelName = machine->GetVehicleModelName();
        message.number = machine->GetNumber();
        message.firstFlag = true;
        // HandleMessage turns this flag round, so false here means that the return of a crane is
        // announced.
        message.secondFlag = false;
        Tarnwick::Messenger::GetInstance().Post(message);
    }
}

// Does one thing per call: it brings in the machine that has waited longest, or, when none is
// pending, sends a truck for the first returned crane. Arrivals therefore come before pick-ups.
void VehiclePark::InsertNextVehicle() {
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    // Stands in as target where the services give no arrival point or block centre.
    const Point origin;
    if (!m_pending.empty()) {
        Vehicle* machine = m_pending.front();
        const VehicleModel& model = GetModelOfVehicle(*machine);
        auto* sequence = new Tarnwick::Sequence(2);
        // It counts as on site from here although it is still on the road, so it must not be
        // chosen for work; the handling of MSG_VEHICLE_SEQUENCE_EVENT makes it available.
        machine->SetAvailable(false);
        m_onSite.push_back(machine);
        // Cranes ask for no arrival point, since their place is the block chosen when they were
        // rented.
        const Point arrival = m_services.nextArrivalPoint && !machine->IsCrane() ? m_services.nextArrivalPoint() : origin;
        Tarnwick::Properties arrived;
        arrived.SetBool(ArrivalFlagProperty, true);
        arrived.SetInt(ArrivalSequenceProperty, 0);
        // Without a delivery vehicle the machine comes in by itself: it is shown, enters, drives
        // to its arrival point and reports its arrival.
        if (model.GetDeliveryVehicle().empty()) {
            machine->SetVisible(true);
            AppendTrafficWay(*sequence, machine, InsertWay);
            if (!machine->IsCrane()) AppendMove(*sequence, machine, arrival);
            Append(*sequence, machine, ArrivalElement, arrived);
        } else {
            Vehicle* truck = CreateDeliveryTruck(model.GetDeliveryVehicle());
            // The truck knows its cargo through this link. When it has arrived, the handler cuts
            // the link for a machine that is on site, so that the truck leaves without it.
            truck->SetCarried(machine);
            AppendTrafficWay(*sequence, truck, InsertDeliveredWay);
            if (machine->IsCrane()) {
                // A crane is carried to the centre of its block and set up there by the truck; it
                // never drives, so its arrival follows without a move and with the flag false.
                const Vehicle::Block& block = machine->GetPlacement();
                AppendMove(*sequence, truck, m_services.blockCentre ? m_services.blockCentre(block) : origin);
                Tarnwick::Properties set;
                set.SetObject(CraneProperty, machine);
                set.SetVector3D(CraneBlockProperty, Tarnwick::Vector3D<short>(block.x, block.floor, block.z));
                set.SetVector3(SetDirectionProperty, Point(1.0f, 0.0f, 0.0f));
                Append(*sequence, truck, SetCraneElement, set);
                Tarnwick::Properties craneArrived;
                craneArrived.SetBool(ArrivalFlagProperty, false);
                Append(*sequence, machine, ArrivalElement, craneArrived);
            } else {
                // Other machines are unloaded where the truck has come in and drive the rest of
                // the way themselves.
                Tarnwick::Properties unload;
                unload.SetInt(UnloadProperty, 0);
                Append(*sequence, truck, UnloadMachineElement, unload);
                AppendMove(*sequence, machine, arrival);
                Append(*sequence, machine, ArrivalElement, arrived);
            }
            // Both kinds of delivery end with the truck leaving the street and finishing its trip.
            AppendTrafficWay(*sequence, truck, ExtractWay);
            Append(*sequence, truck, TripEndElement);
        }
        sequences.AddSequence(sequence);
        m_pending.pop_front();
        return;
    }
    // A returned crane whose brain has no crane job left; the crane brains
    // come with the game's machine actors, so every crane counts as done.
    if (m_awaitingPickUp.empty()) return;
    Vehicle* crane = m_awaitingPickUp.front();
    Vehicle* truck = CreateDeliveryTruck(GetModelOfVehicle(*crane).GetDeliveryVehicle());
    auto* sequence = new Tarnwick::Sequence(2);
    AppendTrafficWay(*sequence, truck, InsertDeliveredWay);
    Tarnwick::Properties toCrane;
    const Tarnwick::Graphics::Point3 at = crane->GetPosition();
    // The target is the crane's own position, which is why the truck's move gets a tolerance
    // instead of having to reach the point exactly.
    toCrane.SetVector3(MoveTargetProperty, Point(at.x, at.y, at.z));
    toCrane.SetFloat(MoveToleranceProperty, 30.0f);
    Append(*sequence, truck, MoveElement, toCrane);
    Tarnwick::Properties load;
    // The crane performs the loading, so it is told which truck to go on.
    load.SetObject(TruckProperty, truck);
    Append(*sequence, crane, LoadCraneElement, load);
    AppendTrafficWay(*sequence, truck, ExtractWay);
    Tarnwick::Properties end;
    // The end of the trip comes back as MSG_REMOVE_VEHICLE with the actor to remove.
    end.SetInt(EndMessageProperty, int32_t(MSG_REMOVE_VEHICLE));
    Append(*sequence, truck, TripEndElement, end);
    sequences.AddSequence(sequence);
    // The crane changes lists as soon as its truck is sent, so the next time message does not send
    // a second one.
    m_pickUp.push_back(crane);
    m_awaitingPickUp.pop_front();
}

// Looks only at machines on site or pending, so one that is leaving or awaiting pick-up cannot be
// reached by name and number. A miss throws; the result is never null.
Vehicle* VehiclePark::GetVehicle(const std::string& modelName, uint16_t number) const {
    for (const Machines* list : {&m_onSite, &m_pending})
        for (Vehicle* machine : *list)
            if (machine->GetVehicleModelName() == modelName && machine->GetNumber() == number) return machine;
    throw UnknownVehicle();
}

// Searches the same two lists as GetVehicle, which keeps each pair of name and number given out by
// RentVehicle unique among the machines it can find.
bool VehiclePark::IsNumberUsed(const std::string& modelName, uint16_t number) const {
    for (const Machines* list : {&m_onSite, &m_pending})
        for (const Vehicle* machine : *list)
            if (machine->GetVehicleModelName() == modelName && machine->GetNumber() == number) return true;
    return false;
}

// Machines still pending are not counted.
int VehiclePark::CountVehiclesOfKind(int32_t kind) const {
    return int(std::count_if(m_onSite.begin(), m_onSite.end(), [kind](const Vehicle* v) { return v->GetKind() == kind; }));
}

// A machine that is leaving no longer counts, so its model can be locked while it drives off.
bool VehiclePark::IsModelRented(const std::string& name) const {
    for (const Machines* list : {&m_onSite, &m_pending})
        for (const Vehicle* machine : *list)
            if (machine->GetVehicleModelName() == name) return true;
    return false;
}

bool VehiclePark::IsEmpty() const {
    return m_onSite.empty() && m_leaving.empty() && m_awaitingPickUp.empty() && m_pickUp.empty();
}

// Also true when there is no crane on site at all, which is what AssignWork needs for work on
// another floor.
bool VehiclePark::HasNoFreeCrane() const {
    return std::none_of(m_onSite.begin(), m_onSite.end(), [](const Vehicle* v) { return v->IsCrane() && v->IsFree(); });
}

// A returned crane that still stands on the site or is being fetched makes this false, even when
// no crane is free for work.
bool VehiclePark::HasNoIdleCrane() const { return HasNoFreeCrane() && m_awaitingPickUp.empty() && m_pickUp.empty(); }

// Tries to give a sub-task to a machine. It picks the machine, sees to a driver, then builds one
// sequence of drive, turn, clearing, waiting for materials and work. When this fails for want of
// something, a need is recorded instead. The caller learns of success only through message.first,
// which becomes Taken at the very end.
void VehiclePark::AssignWork(const TaskMessage& message) {
    auto subTask = std::dynamic_pointer_cast<SubTask>(message.GetTask());
    // Messages for other kinds of task, and sub-tasks that belong to no task, are passed over.
    if (!subTask || !subTask->GetTask()) return;
    const int32_t kind = subTask->GetMetaSubTask().engine;
    // Sub-tasks that need no engine are not the park's work, and without crews no machine can be
    // chosen.
    if (kind == EngineNone || !m_services.crews) return;
    const Point place = subTask->GetPlaces().empty() ? Point() : subTask->GetPlacePosition(0);
    const Task& task = *subTask->GetTask();
    Vehicle* machine = nullptr;
    // Two outcomes are kept apart: a null machine means that none is free now and nothing is
    // reported, while UnManageableTask says what is lacking and leads to a need.
    try {
        Crew& crew = m_services.crews->FindCrewForSubTask(*subTask);
        machine = ChooseVehicle(kind, crew, *subTask);
        if (machine) {
            // The height is compared with that of the nearest place: a machine at height 0 and a
            // place at height 30 need a free crane.
            const Tarnwick::Graphics::Point3 at = machine->GetPosition();
            const Point target = subTask->GetNearestPlacePosition(Point(at.x, at.y, at.z), machine);
            // Work on another floor needs a crane to bring the machine there.
            if (at.y != target.y && HasNoFreeCrane())
                throw CrewManagement::UnManageableTask{true, true, true, ProfessionNone, EngineCrane};
        }
    } catch (const CrewManagement::UnManageableTask& failure) {
        // The flags are tested in the order first, third, second. The crane case above sets all
        // three and so gives MustHireOrRent; a busy quarter machine sets only the second and gives
        // OnHisWayToCome.
        const int32_t state = failure.first    ? NeedStates::MustHireOrRent
                              : failure.third  ? NeedStates::AtWrongFloor
                              : failure.second ? NeedStates::OnHisWayToCome
                                               : 0;
        if (state == 0) return;
        // A named profession makes this a lack of workers. Without one it is a lack of a machine,
        // as in the crane case, where the engine kind is reported.
        if (failure.profession != ProfessionNone) {
            const Project* project = ProjectManager::GetInstance().GetCurrentProject();
            // The adviser speaks only when somebody must be hired, and stays silent in a project
            // with a tutorial; the need itself is recorded in either case.
            if (state == NeedStates::MustHireOrRent && !(project && project->HasTutorial())) {
                // A level without the message (or its file) still records the need.
                try {
                    InfoMessageManager& messages = InfoMessageManager::GetInstance();
                    auto info = messages.CreateInfoMessage(AdvisorHumanResources, 3);
                    info->SetParameter("%floor_number", std::to_string(task.GetEffectFloor()));
                    info->SetParameter("%profession_name",
                                       m_services.professionText ? m_services.professionText(failure.profession)
                                                                 : std::to_string(failure.profession));
                    messages.Send(info, false);
                } catch (const Tarnwick::Error&) {}
            }
            if (m_services.updateWorkerNeed)
                m_services.updateWorkerNeed(task.GetWorkFloor(), WorkerNeed(place, state, failure.profession));
        } else if (m_services.updateVehicleNeed) {
            m_services.updateVehicleNeed(task.GetWorkFloor(), VehicleNeed(place, state, failure.engine));
        }
        return;
    }
    // The message is left unchanged, so the sub-task does not count as taken.
    if (!machine) return;
    // Held by a unique_ptr until it is handed to the manager, so that a return on the way frees
    // it. AssignDriver appends the worker's walk and boarding first, ahead of the machine's own
    // steps.
    auto sequence = std::make_unique<Tarnwick::Sequence>(2);
    // Without a driver the sequence goes and the sub-task is not taken.
    if (!machine->GetDriver() && !AssignDriver(*machine, *sequence, nullptr)) return;
    const Tarnwick::Graphics::Point3 at = machine->GetPosition();
    const Point target = subTask->GetNearestPlacePosition(Point(at.x, at.y, at.z), machine);
    Point facing = subTask->GetTilePosition(target);
    // A facing point equal to the standing point gives no direction, so it is moved diagonally:
    // from (50, 0, 50) the machine looks towards (60, 0, 60).
    if (facing == target) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("VehiclePark corrected orientation of a subtask\n",
                                                         "VehiclePark", TARNWICK_STAMP, __LINE__);
        facing = Point(target.x + 10.0f, target.y, target.z + 10.0f);
    }
    AppendMove(*sequence, machine, target);
    Tarnwick::Properties face;
    face.SetVector3(FacePointProperty, facing);
    Append(*sequence, machine, FaceElement, face);
    if (subTask->HasExcavationEffect() && subTask->GetTile()) {
        // The machine clears the tile (and the cells round it) of idle
        // workers and machines before it digs there; the corners are those
        // the game actor reads back.
        const Tile& tile = *subTask->GetTile();
        // The rectangle is given by two corners: a tile of width 2 and depth 2 at (4, 6) gives 4,
        // 6, 6, 8.
        const GridPoint origin = tile.GetOrigin();
        Tarnwick::Properties zone;
        zone.SetRectangle(ZoneProperty, {origin.x, origin.z, int16_t(origin.x + tile.GetWidth()),
                                         int16_t(origin.z + tile.GetDepth())});
        zone.SetShort(ZoneFloorProperty, task.GetEffectFloor());
        Append(*sequence, machine, ExcavateElement, zone);
    }
    if (subTask->NeedsMaterials())
        for (int32_t material = 0; material < 23; ++material) {
            // What is missing is requested and booked as provided with this machine as origin;
            // what was provided before only has its origin changed to it. The machine waits once
            // for each material concerned, before its work begins.
            const int32_t missing = subTask->GetMissingQuantity(material);
            const int32_t provided = subTask->GetProvidedQuantity(material);
            if (missing > 0) {
                MaterialMessage request(MSG_MATERIAL_REQUEST, material, missing);
                request.task = subTask;
                Tarnwick::Messenger::GetInstance().Post(request);
                subTask->AddProvidedQuantity(material, missing, machine);
            } else if (provided > 0) {
                subTask->SetMaterialOrigin(material, machine);
            }
            if (missing > 0 || provided > 0) Append(*sequence, machine, WaitMaterialElement);
        }
    const MetaSubTask& definition = subTask->GetMetaSubTask();
    const float work = subTask->GetWorkQuantity();
    // Whole steps, at least one, share the work evenly: 3.5 makes 3 steps of about 1.17, and 0.4
    // makes a single step of 0.4. The division below thus never meets zero, and the total is kept.
    const float steps = std::max(1.0f, std::floor(work));
    Tarnwick::Properties step;
    // A machine without animations, or without this one, still works; the property is just left
    // out.
    if (const Tarnwick::Animatronics* table = machine->GetAnimatronics()) try {
            step.SetInt(AnimationProperty, int32_t(table->GetAnimationId(
                                               definition.animationPosture, definition.animationState,
                                               definition.animationAction)));
        } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {}
    step.SetInt(StepsProperty, int32_t(steps));
    step.SetFloat(WorkPerStepProperty, work / steps);
    step.SetFloat(WearProperty, definition.wearout);
    // The last work of its task ends with the machine stepping off it, which then earns the experience.
    const bool stepsAway = subTask->IsLastGroup();
    if (!stepsAway) {
        // The step flag and the experience go on exactly one element: here on the work itself, or
        // further down on the closing element.
        step.SetBool(WorkStepProperty, true);
        step.SetInt(ExperienceProperty, subTask->GetExperienceGain());
    }
    Append(*sequence, machine, WorkElement, step);
    if (stepsAway) {
        const Point away(target.x, target.y, target.z + 30.0f);
        Tarnwick::Properties end;
        // The machine moves 30 units along z if the path finder has a sector there. If not, a wait
        // of no length takes the place of the move, so that the closing element exists either way.
        if (Tarnwick::PathFinding::PathFinder::GetInstance().HasSectorAt(away)) {
            end.SetVector3(MoveTargetProperty, away);
        } else {
            end.SetFloat(WaitTimeProperty, 0.0f);
        }
        end.SetBool(WorkStepProperty, true);
        end.SetInt(ExperienceProperty, subTask->GetExperienceGain());
        // The machine's brain counts the wear where the step ends.
        end.SetFloat(WearProperty, definition.wearout);
        // The target property set above decides the kind of element, so both forms carry the same
        // flag, experience and wear.
        Append(*sequence, machine, end.Has(MoveTargetProperty) ? MoveElement : WaitElement, end);
    }
    if (m_services.crews) m_services.crews->SetCurrentTaskOfMember(machine, subTask->GetTask());
    // ChooseVehicle now passes over the machine until FinishWork or ReleaseFromWork makes it
    // available again.
    machine->SetAvailable(false);
    // Recorded before the sequence starts, because FinishWork ignores a machine that has no
    // assignment.
    m_assignments.emplace_back(machine, subTask);
    // The 1 counts one more here; ReleaseFromWork and FinishWork post -1 for the same floor when
    // the pairing ends.
    NeedChangedMessage need(MSG_NEED_CHANGED, 1, task.GetIconFloor());
    Tarnwick::Messenger::GetInstance().Post(need);
    // From here the sequence belongs to the manager.
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
    // Written into the message for its sender. HandleMessage also skips messages marked Taken, so
    // the work is not given out twice.
    message.first = SubTask::Taken;
    m_lastTaskName = task.GetMetaTask().name;
    m_lastWorkFloor = task.GetWorkFloor();
}

std::shared_ptr<SubTask> VehiclePark::GetSubTaskOfVehicle(const Vehicle* machine) const {
    for (const auto& [held, element] : m_assignments)
        if (held == machine) return std::dynamic_pointer_cast<SubTask>(element);
    return nullptr;
}

// Takes a machine off its work without finishing it: deliveries are cancelled, the need count goes
// down and the machine is stopped and free again. The sub-task itself is not released here;
// ReleaseDriver does that after the call.
void VehiclePark::ReleaseFromWork(Vehicle* machine) {
    // The shared pointer keeps the sub-task alive after its assignment is removed.
    const std::shared_ptr<SubTask> subTask = GetSubTaskOfVehicle(machine);
    Logistics* logistics = LogisticsServices::Get().logistics;
    if (!subTask) {
        // A machine without a sub-task may still be moving material, so the transactions of its
        // brain are cancelled. A null machine ends here too.
        if (logistics && machine)
            if (auto* node = dynamic_cast<HandlingNode*>(machine->GetBrain())) logistics->CancelTransactionsOfNode(node);
        return;
    }
    if (logistics)
        for (int32_t material = 0; material < 23; ++material)
            if (subTask->GetProvidedQuantity(material) > 0) logistics->CancelTransactionsOfSubTask(subTask.get(), material);
    if (subTask->GetTask()) {
        NeedChangedMessage need(MSG_NEED_CHANGED, -1, subTask->GetTask()->GetIconFloor());
        Tarnwick::Messenger::GetInstance().Post(need);
    }
    m_assignments.remove_if([machine](const auto& assignment) { return assignment.first == machine; });
    machine->Stop();
    machine->SetAvailable(true);
}

// Closes the work of a machine whose last step is done: its output is announced, the sub-task is
// reported as Done and the assignment goes.
void VehiclePark::FinishWork(Vehicle* machine) {
    auto entry = std::find_if(m_assignments.begin(), m_assignments.end(),
                              [machine](const auto& assignment) { return assignment.first == machine; });
    // The machine may be null when the step was done by an actor of another type, and a machine
    // without an assignment has nothing to finish.
    if (!machine || entry == m_assignments.end()) return;
    const std::shared_ptr<SubTask> subTask = std::dynamic_pointer_cast<SubTask>(entry->second);
    machine->SetAvailable(true);
    // What the work produced (the dig's earth) is the machine's load, for logistics to put away.
    if (subTask)
        for (const auto& [material, quantity] : subTask->GetOutputQuantities()) {
            if (quantity <= 0) continue;
            MaterialMessage produced(MSG_STORAGE_CHANGED, material, quantity);
            // Names the machine's brain as the holder of the output; this is null if the brain
            // handles no material.
            produced.second = dynamic_cast<IMaterialHandler*>(machine->GetBrain());
            Tarnwick::Messenger::GetInstance().Post(produced);
        }
    if (subTask) {
        TaskMessage done(MSG_TASK_STATE_CHANGED, subTask);
        // HandleMessage leaves Done messages alone, so the park does not take its own report for
        // new work.
        done.first = SubTask::Done;
        Tarnwick::Messenger::GetInstance().Post(done);
        if (subTask->GetTask()) {
            NeedChangedMessage need(MSG_NEED_CHANGED, -1, subTask->GetTask()->GetIconFloor());
            Tarnwick::Messenger::GetInstance().Post(need);
        }
    }
    m_assignments.remove_if([machine](const auto& assignment) { return assignment.first == machine; });
}

// Picks a machine of the kind from the crew, or null when none is free. For digging by quarters it
// throws if the quarter's own machine is busy, so that no second one is sent there.
Vehicle* VehiclePark::ChooseVehicle(int32_t kind, const Crew& crew, const SubTask& subTask) {
    // A task dug quarter by quarter keeps one machine per quarter of the excavation.
    int quarter = -1;
    if (subTask.GetTask() && subTask.GetTask()->GetMetaTask().order == OrderDiggingQuarters && subTask.GetTile()) {
        using BuildingConstruction::BuildingManager;
        // Without a building manager or an excavation area the quarter stays -1, and the choice is
        // made as for any other task.
        if (BuildingManager::HasInstance())
            if (const auto area = BuildingManager::GetInstance().GetExcavationArea())
                quarter = area->GetQuadrant(subTask.GetTile()->GetOrigin());
    }
    if (quarter >= 0) {
        auto held = m_quarterMachines.find(quarter);
        // A machine of another kind does not hold the quarter for this work: the search below then
        // runs, and a machine it finds takes the entry over.
        if (held != m_quarterMachines.end() && held->second->GetKind() == kind) {
            if (held->second->IsAvailable() && held->second->IsFree()) return held->second;
            // The quarter's machine is on its way.
            throw CrewManagement::UnManageableTask{false, true, false, ProfessionNone, kind};
        }
    }
    Vehicle* answer = nullptr;
    for (Vehicle* machine : m_onSite) {
        GetModelOfVehicle(*machine);
        if (machine->GetKind() != kind || !crew.HasMember(machine) || !machine->IsAvailable() || !machine->IsFree())
            continue;
        // A machine with a driver is preferred. The search stops at the first of these and
        // otherwise ends with the last suitable one: of A and B without drivers and C with one, C
        // is chosen; without C it is B.
        answer = machine;
        // Written again for each better candidate, so the quarter ends up with the machine that is
        // returned.
        if (quarter >= 0) m_quarterMachines[quarter] = machine;
        if (machine->GetDriver()) break;
    }
    return answer;
}

// Puts a worker at the wheel and returns him, or null if there is none. His walk and boarding are
// appended to the caller's sequence, which the caller still has to start.
Tarnwick::BaseActor* VehiclePark::AssignDriver(Vehicle& machine, Tarnwick::Sequence& sequence,
                                               Tarnwick::BaseActor* worker) {
    GetModelOfVehicle(machine);
    // A worker passed in is taken as he is; the service is asked only when none is given, and it
    // receives the sequence as well.
    if (!worker && m_services.findDriver) worker = m_services.findDriver(machine, sequence);
    if (!worker) return nullptr;
    AppendWalkToTheDoor(sequence, worker, machine);
    Tarnwick::Properties enter;
    enter.SetInt(EndMessageProperty, int32_t(MSG_DRIVER_BOARDING));
    Append(sequence, worker, EnterVehicleElement, enter);
    // Both sides are linked at once, while he is still on his way, so the machine already counts
    // as having a driver and AssignWork does not look for a second one.
    machine.SetDriver(worker);
    Worker* driver = dynamic_cast<Worker*>(worker);
    if (driver) driver->SetVehicle(&machine);
    // A driver of no crew announces crew 0 rather than fail inside the message's handling.
    CrewMessage changed(MSG_VEHICLE_CREW_CHANGED);
    const Crew* crew = m_services.crews && driver ? m_services.crews->FindCrewOfMember(driver) : nullptr;
    changed.crew = crew ? crew->GetId() : 0;
    changed.object = driver;
    changed.secondObject = &machine;
    Tarnwick::Messenger::GetInstance().Post(changed);
    return worker;
}

// Undoes AssignDriver: the work stops, the worker gets out and both links are cut. A driver who is
// no Worker or has no vehicle is left alone.
void VehiclePark::ReleaseDriver(Tarnwick::BaseActor* driver, Tarnwick::Sequence& sequence) {
    auto* worker = dynamic_cast<Worker*>(driver);
    auto* machine = worker ? dynamic_cast<Vehicle*>(worker->GetVehicle()) : nullptr;
    if (!machine) return;
    driver->Stop();
    machine->Stop();
    // Work it was doing stops with it: the sub-task waits for another machine.
    if (const std::shared_ptr<SubTask> subTask = GetSubTaskOfVehicle(machine)) {
        // ReleaseFromWork drops only the park's side. The sub-task is released after it, through
        // the pointer still held here.
        ReleaseFromWork(machine);
        subTask->Release();
    }
    // Read before the flag is cleared. A driver who was still walking to the machine was never
    // inside, so he is neither moved to the door nor shown again.
    const bool seated = worker->IsSeated();
    worker->SetSeated(false);
    if (seated) {
        // Out of the machine he stands on the floor under his feet again.
        if (auto* body = dynamic_cast<IActorEx*>(driver)) body->ResumeFloorTracking();
        PlaceAtTheDoorOut(*driver, *machine);
        driver->SetVisible(true);
    }
    Tarnwick::Properties leave;
    // Getting out is marked as not to be interrupted.
    leave.SetBool(InterruptibleProperty, false);
    Append(sequence, driver, LeaveVehicleElement, leave);
    // Both pointers are cleared together; if one stayed, the machine would keep a driver who has
    // left, or the worker a machine he no longer drives.
    worker->SetVehicle(nullptr);
    machine->SetDriver(nullptr);
}

void VehiclePark::CollectRent(const Tarnwick::Message& message) {
    auto* expenses = dynamic_cast<const ExpenseMessage*>(&message);
    // Only machines on site are charged here; those pending, leaving or awaiting pick-up add
    // nothing.
    if (!expenses) return;
    // A refusal (no money and no overdraft) is not the park's to handle.
    for (Vehicle* machine : m_onSite) expenses->SpendAdding(1, 0, GetModelOfVehicle(*machine).GetRent());
}

void VehiclePark::HandleMessage(const Tarnwick::Message& message) {
    // Null for messages of other types, so each case that needs vehicle fields tests it first.
    // Answers to queries are written back into the message.
    const auto* vehicle = dynamic_cast<const VehicleMessage*>(&message);
    switch (message.GetId()) {
    case MSG_QUERY_VEHICLE_LIST:
        // Hands out the park's own container rather than a copy, so the receiver sees later
        // changes and must not keep it beyond the park.
        if (vehicle) vehicle->first = &m_models;
        break;
    case MSG_QUERY_VEHICLE_PARK:
        if (vehicle) vehicle->second = &m_onSite;
        break;
    case MSG_RENT_VEHICLE:
        if (vehicle) {
            Vehicle* machine = RentVehicle(vehicle->modelName, {vehicle->blockX, vehicle->blockFloor, vehicle->blockZ});
            // The sender learns from these two fields which machine it got and under which number.
            vehicle->vehicle = machine;
            vehicle->number = machine->GetNumber();
            // The kind is checked against the table's size before it is used as an index.
            if (machine->GetKind() >= 0 && size_t(machine->GetKind()) < KindCount)
                m_rentedKinds[size_t(machine->GetKind())] = true;
        }
        break;
    case MSG_RETURN_VEHICLE:
        if (vehicle) ReturnVehicle(vehicle->modelName, uint16_t(vehicle->number), !vehicle->secondFlag);
        break;
    case MSG_REMOVE_VEHICLE:
        // Two message types carry this id: one names an actor, the other holds the machine in its
        // vehicle field.
        if (auto* actor = dynamic_cast<const Tarnwick::ActorMessage*>(&message))
            RemoveVehicle(actor->GetActor());
        else if (vehicle)
            RemoveVehicle(vehicle->vehicle);
        break;
    case MSG_QUERY_VEHICLE:
        // Answers with the machine that has been on site longest in list order, or null for an
        // empty site.
        if (vehicle) vehicle->vehicle = m_onSite.empty() ? nullptr : m_onSite.front();
        break;
    case MSG_VEHICLE_SEQUENCE_EVENT:
        if (vehicle && vehicle->vehicle) {
            vehicle->vehicle->SetAvailable(false);
            vehicle->vehicle->SetAvailable(true);
            if (vehicle->firstFlag) {
                auto sequence = std::make_unique<Tarnwick::Sequence>(1);
                SendDeliveryWorkerOut(*sequence, *vehicle->vehicle);
                // When the model has no delivery worker the sequence stays empty and is freed
                // instead of being started.
                if (sequence->CountElements() > 0) Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
            }
        }
        break;
    case MSG_VEHICLE_PARK_28: DismissDeliveryWorker(); break;
    case MSG_TASK_STATE_CHANGED:
        if (auto* task = dynamic_cast<const TaskMessage*>(&message))
            if (task->first != SubTask::Taken && task->first != SubTask::Done) AssignWork(*task);
        break;
    case MSG_TIME_CHANGED: InsertNextVehicle(); break;
    case MSG_WORK_STEP_DONE:
        if (auto* step = dynamic_cast<const WorkerValueMessage*>(&message); step && step->GetValue() == 9)
            FinishWork(dynamic_cast<Vehicle*>(step->GetActor()));
        break;
    case MSG_COLLECT_EXPENSES: CollectRent(message); break;
    case MSG_VEHICLE_PARK_41:
        if (vehicle) vehicle->firstFlag = SwapCraneJobs(*vehicle);
        break;
    case MSG_DELIVER_TO_FLOOR:
        if (vehicle) vehicle->first = const_cast<void*>(static_cast<const void*>(GetCraneJobs(*vehicle)));
        break;
    case MSG_DELIVERY_VEHICLE_ARRIVED: {
        const Tarnwick::BaseActor* actor = nullptr;
        if (auto* a = dynamic_cast<const Tarnwick::ActorMessage*>(&message)) actor = a->GetActor();
        // A vehicle message takes precedence over the actor found before.
        if (vehicle) actor = vehicle->vehicle;
        auto* truck = dynamic_cast<const Vehicle*>(actor);
        // A truck that carries a crane ends that crane's wait for pick-up; if the crane is not in
        // the list, remove does nothing.
        if (truck && truck->GetCarried() && truck->GetCarried()->IsCrane()) m_pickUp.remove(truck->GetCarried());
        // A machine the truck brought stays on the site: the truck leaves without it.
        if (vehicle && vehicle->vehicle && Holds(m_onSite, vehicle->vehicle->GetCarried()))
            vehicle->vehicle->SetCarried(nullptr);
        break;
    }
    default: break;
    }
}

bool VehiclePark::SwapCraneJobs(const VehicleMessage& message) const {
    auto* crane = dynamic_cast<Crane*>(GetVehicle(message.modelName, uint16_t(message.number)));
    // blockX and blockZ serve here as two positions in the crane's job list. Negative ones are
    // refused first, since -1 would turn into a huge index as size_t.
    if (!crane || message.blockX < 0 || message.blockZ < 0) return false;
    return crane->SwapTasks(size_t(message.blockX), size_t(message.blockZ));
}

// Null for a machine that is no crane or has no crane brain; an unknown machine throws in
// GetVehicle. The list belongs to the brain and is valid only as long as that lives.
const std::list<CraneTask>* VehiclePark::GetCraneJobs(const VehicleMessage& message) const {
    auto* crane = dynamic_cast<Crane*>(GetVehicle(message.modelName, uint16_t(message.number)));
    BrainCrane* brain = crane ? crane->GetCraneBrain() : nullptr;
    return brain ? &brain->GetTasks() : nullptr;
}

// Writes the count and then one reference per machine, or reads them back into an emptied list in
// the same order.
void VehiclePark::SerializeMachines(GameSerializer& s, Machines& machines) {
    s.Mark("VehicleParkList");
    uint32_t count = uint32_t(machines.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (Vehicle* machine : machines) {
            Tarnwick::BaseActor* actor = machine;
            s.SerializeVehicleRef(actor);
        }
    } else {
        // A reference is a mark, an id and a mark.
        s.RequireCount(count, 12, "vehicle park list");
        machines.clear();
        for (uint32_t i = 0; i < count; ++i) {
            Tarnwick::BaseActor* actor = nullptr;
            s.SerializeVehicleRef(actor);
            auto* machine = dynamic_cast<Vehicle*>(actor);
            // An empty reference and an actor of another type both give null here, so neither gets
            // into the list.
            if (!machine) s.Refuse("A rented machine that is no machine of the game");
            machines.push_back(machine);
        }
    }
    s.Mark("EndVehicleParkList");
}

// One routine serves both directions, so the order of the calls is the save format. The machine
// lists come first, later additions sit behind version tests, and the checks on what was read
// follow once the lists they need are filled.
void VehiclePark::Serialize(GameSerializer& s) {
    s.Mark("VehiclePark");
    SerializeMachines(s, m_onSite);
    SerializeMachines(s, m_leaving);
    SerializeMachines(s, m_pending);
    uint32_t workers = uint32_t(m_deliveryWorkers.size());
    s.SerializeInt(workers);
    if (s.IsWriting()) {
        for (Tarnwick::BaseActor* worker : m_deliveryWorkers) s.SerializeActorRef(worker);
    } else {
        s.RequireCount(workers, 12, "delivery workers");
        m_deliveryWorkers.clear();
        for (uint32_t i = 0; i < workers; ++i) {
            Tarnwick::BaseActor* worker = nullptr;
            s.SerializeActorRef(worker);
            m_deliveryWorkers.push_back(worker);
        }
    }
    SerializeAssignments(s);
    s.ReadWrite(&m_lastWorkFloor, 2);
    s.ReadWriteString(m_lastTaskName);
    if (s.IsReading()) {
        // Each model read goes to the registry; the old ones leave it first.
        m_models.clear();
    }
    s.ListCollection(m_models);
    SerializeQuarterMachines(s);
    if (s.IsReading())
        // A machine of a model that no model bears would make every collection throw.
        for (const Machines* list : {&m_onSite, &m_leaving, &m_pending})
            for (const Vehicle* machine : *list)
                if (std::none_of(m_models.begin(), m_models.end(),
                                 [&](const VehicleModel& m) { return m.GetName() == machine->GetVehicleModelName(); }))
                    s.Refuse("The machine of the model \"" + machine->GetVehicleModelName() + "\", which no model bears,");
    const uint32_t version = s.GetVersion();
    // Saves from before this version do not tell which kinds were rented, so none counts as rented
    // after reading them.
    if (version >= SaveVersion::VehicleParkRentedKinds)
        for (bool& rented : m_rentedKinds) s.SerializeByte(rented);
    else if (s.IsReading())
        m_rentedKinds.fill(false);
    if (version >= SaveVersion::VehicleParkCranePickups) {
        SerializeMachines(s, m_awaitingPickUp);
        SerializeMachines(s, m_pickUp);
    }
    if (version >= SaveVersion::VehicleParkGroundExit)
        s.SerializeByte(m_groundExit);
    else if (s.IsReading())
        m_groundExit = true;
    // This has to wait until here because IsParkMachine also searches the two pick-up lists, which
    // are read only just above.
    if (s.IsReading()) {
        // The machines at work and those of the quarters are the park's own.
        for (const auto& assignment : m_assignments)
            if (!IsParkMachine(assignment.first)) s.Refuse("A machine at work that the park does not hold");
        for (const auto& [quarter, machine] : m_quarterMachines)
            if (!IsParkMachine(machine))
                s.Refuse("The machine of quarter " + std::to_string(quarter) + ", which the park does not hold,");
    }
    s.Mark("EndVehiclePark");
}

// Works in both directions: writing returns the machine passed in, reading ignores it and returns
// the one found, so a reader must use the result. The text in what begins the message of a
// refusal.
Vehicle* VehiclePark::SerializeMachine(GameSerializer& s, Vehicle* machine, const char* what) {
    Tarnwick::BaseActor* actor = machine;
    s.SerializeVehicleRef(actor);
    if (s.IsWriting()) return machine;
    auto* read = dynamic_cast<Vehicle*>(actor);
    if (!read) s.Refuse(std::string(what) + " that is no machine of the game");
    return read;
}

void VehiclePark::SerializeAssignments(GameSerializer& s) {
    uint32_t count = uint32_t(m_assignments.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        // Each entry is a machine followed by its sub-task, and reading follows the same order.
        for (auto& [machine, subTask] : m_assignments) {
            SerializeMachine(s, machine, "A machine at work");
            s.SerializeSubTaskRef(subTask);
        }
        return;
    }
    // A vehicle's id and a sub-task's position at least.
    s.RequireCount(count, 8, "machines at work");
    m_assignments.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Vehicle* machine = SerializeMachine(s, nullptr, "A machine at work");
        // The sub-task is found once the jobs are read: its place must stay.
        auto& assignment = m_assignments.emplace_back(machine, nullptr);
        // A machine is listed here only while it has a sub-task, so an entry without one is
        // refused.
        if (s.SerializeSubTaskRef(assignment.second) == Tarnwick::Serializer::NullId)
            s.Refuse("A machine at work on no sub-task");
    }
}

void VehiclePark::SerializeQuarterMachines(GameSerializer& s) {
    uint32_t count = uint32_t(m_quarterMachines.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [quarter, machine] : m_quarterMachines) {
            // The key of a map entry is constant, so a copy is passed to the serializer, which
            // takes a variable it could also fill.
            int32_t key = quarter;
            s.SerializeInt(key);
            SerializeMachine(s, machine, "The machine of a quarter");
        }
        return;
    }
    // A quarter and a vehicle's id each.
    s.RequireCount(count, 8, "quarters' machines");
    m_quarterMachines.clear();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t quarter = 0;
        s.SerializeInt(quarter);
        // Quarters run from 0 to 3 and each may appear once: a second entry for quarter 2 is
        // refused, as is a quarter 4.
        if (quarter < 0 || quarter > 3 || m_quarterMachines.count(quarter))
            s.Refuse("Quarter " + std::to_string(quarter) + " of the excavation");
        m_quarterMachines[quarter] = SerializeMachine(s, nullptr, "The machine of a quarter");
    }
}

// Compares pointers over the five lists a machine passes through, from pending to pick-up. Null is
// found in none of them as long as the lists hold only real machines.
bool VehiclePark::IsParkMachine(const Vehicle* machine) const {
    for (const Machines* list : {&m_onSite, &m_pending, &m_leaving, &m_awaitingPickUp, &m_pickUp})
        if (std::find(list->begin(), list->end(), machine) != list->end()) return true;
    return false;
}

} // namespace Build
