/*
 * Turns the start and end of sequence elements, and a few messages, into effects on a worker:
 * experience, coefficients, morale and his place in the crew. Elements describe themselves through
 * numbered properties, which the code tests before reading. BrainVehicle derives from this class,
 * so the actor may be no Worker, and the methods check for that. The driver's brain also closes a
 * vehicle's service here, by handing the release back to the vehicle's brain.
 */
#include "Entities/Brains/BrainWorkingClassHero.h"
#include "BaseActor.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/IActorEx.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace Build {

namespace {
// Must equal BrainVehicle::ReleaseElement, the last element RequestService queues for the driver.
constexpr uint32_t VehicleReleaseElement = 46;
constexpr uint32_t MoveElement = 4, StandAroundElement = 26, GiveOrderElement = 27;
constexpr uint32_t MoveTargetProperty = 3, ApproachProperty = 22, VehicleProperty = 8;
constexpr int16_t FirstWorkStepText = 2292;

// Null when there is no crew management, no worker, or no crew that has him as a member.
Crew* CrewOf(const Worker* worker) {
    CrewManagement* crews = ActorServices::Get().crews;
    return crews && worker ? crews->FindCrewOfMember(worker) : nullptr;
}
} // namespace

BrainWorkingClassHero::BrainWorkingClassHero(Tarnwick::BaseActor* actor, Logistics& logistics, const char* typeName)
    : IMaterialHandler(actor, typeName, logistics) {}

// Null for a machine's brain, which is an ordinary case here and not an error.
Worker* BrainWorkingClassHero::GetWorker() const { return dynamic_cast<Worker*>(m_actor); }

void BrainWorkingClassHero::Activate() {
    LoadModel(true);
    // The handlers go through virtual methods, so a derived brain can change them without
    // registering the states again.
    RegisterState(0, [this] { OnIdleEnter(); }, nullptr, [this] { OnIdleLeave(); });
    RegisterState(1, nullptr, [this] { return OnMovingUpdate(); }, nullptr);
}

void BrainWorkingClassHero::Start() {
    if (m_actor) m_actor->PlayAnimationByNames("upright", "wait", "wait");
}

void BrainWorkingClassHero::Serialize(Tarnwick::Serializer& s) {
    IBrain::Serialize(s);
    // Older saves carry no handler part at this place; the two marks below follow in either case.
    if (s.GetVersion() >= SaveVersion::WorkerBrainHandler) {
        IMaterialHandler::Serialize(s);
        // The saved flag is another level's: the activation after the load
        // joins this one's logistics.
        if (s.IsReading()) m_registered = m_logistics.IsRegisteredHandler(this);
    }
    s.Mark("BrainWorkingClassHero");
    s.Mark("EndBrainWorkingClassHero");
}

// More than a question: for a release element it also completes the vehicle's service, and it
// answers false even when no vehicle is attached.
bool BrainWorkingClassHero::WantsDefaultOrders(Tarnwick::SequenceElement* element) {
    if (!element || element->GetTypeId() != VehicleReleaseElement) return true;
    // The release of a vehicle after its repair or maintenance builds no
    // orders: the vehicle is as new and its crew calls for work again.
    if (element->Has(VehicleProperty))
        if (auto* vehicle = dynamic_cast<Vehicle*>(element->GetObject(VehicleProperty))) {
            // Comes before the rally call, so the vehicle has left its holding state when its crew
            // looks for work.
            if (auto* brain = dynamic_cast<BrainVehicle*>(vehicle->GetBrain())) brain->OnReleased();
            if (CrewManagement* crews = ActorServices::Get().crews)
                if (Crew* crew = crews->FindCrewOfMember(vehicle)) crew->NotifyRallyPoint();
        }
    return false;
}

void BrainWorkingClassHero::OnElementStarted(Tarnwick::SequenceElement* element) {
    IBrain::OnElementStarted(element);
    // Applies the bonus flag for the duration of the step; OnElementFinished sets it back to false
    // when a work step ends.
    if (element && element->Has(LevelBonusProperty))
        if (Worker* worker = GetWorker()) worker->UpdateCoefficients(element->GetBool(LevelBonusProperty));
}

void BrainWorkingClassHero::OnElementFinished(Tarnwick::SequenceElement* element) {
    // The handler's part runs first and is given even a null element; everything after needs a
    // real one.
    IMaterialHandler::OnElementFinished(element);
    if (!element) return;
    Worker* worker = GetWorker();
    if (element->Has(WorkStepProperty)) {
        if (element->Has(LevelBonusProperty) && worker) worker->UpdateCoefficients(false);
        // Virtual, so for a vehicle the experience reaches the driver's record instead.
        if (element->Has(ExperienceProperty)) GrantExperience(uint32_t(element->GetInt(ExperienceProperty)));
        WorkerValueMessage done(MSG_WORK_STEP_DONE, worker, 9);
        // A machine's step tells its work's owner by the machine.
        if (!worker) done.SetActor(m_actor);
        Tarnwick::Messenger::GetInstance().Post(done);
        // The waiting pose is only for an actor with nothing else to do whose animations include
        // it.
        if (m_actor && !m_actor->IsBusy() && m_actor->HasAnimation("upright", "upright", "wait"))
            m_actor->PlayAnimationByNames("upright", "upright", "wait");
        const Project* project = ProjectManager::GetInstance().GetCurrentProject();
        // Sent after each work step a worker finishes while the current project's position is 1,
        // not just after the first.
        if (worker && project && project->GetPosition() == 1) {
            BlockMessage text(MSG_TUTORIAL_TEXT_DONE, FirstWorkStepText, 0, 0, 0);
            Tarnwick::Messenger::GetInstance().Post(text);
        }
    }
    // Runs for every element, not only work steps, so a crew on hold gathers as its members finish
    // whatever they were doing. The answer is not used here.
    FinishForCrew(element);
}

// Returns true for a worker without a crew, and for the order element that resumes a held crew;
// otherwise false. The element must not be null, as its type is read below.
bool BrainWorkingClassHero::FinishForCrew(Tarnwick::SequenceElement* element) {
    Worker* worker = GetWorker();
    Crew* crew = CrewOf(worker);
    if (!worker || !crew) return worker != nullptr;
    if (!crew->IsOnHold()) return false;
    Worker* chief = crew->GetChief();
    // The chief stays where he is. Making the member unavailable also prevents a second walk from
    // being queued when his next element ends.
    if (chief && chief != worker && worker->IsAvailable()) {
        worker->SetAvailable(false);
        auto* sequence = new Tarnwick::Sequence(1);
        auto* walk = new Tarnwick::SequenceElement(m_actor, MoveElement, Tarnwick::Properties());
        // The chief's position is taken when the walk is queued; the target is not updated if he
        // moves afterwards.
        walk->SetVector3(MoveTargetProperty, chief->GetPosition());
        walk->SetFloat(ApproachProperty, 5.0f);
        sequence->AddElement(walk);
        sequence->AddElement(new Tarnwick::SequenceElement(m_actor, StandAroundElement, Tarnwick::Properties()));
        Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
        return false;
    }
    // Reached by the chief and by members already made unavailable; finishing the order ends the
    // hold.
    if (element->GetTypeId() == GiveOrderElement) {
        crew->Resume();
        return true;
    }
    return false;
}

void BrainWorkingClassHero::GrantExperience(uint32_t amount) {
    // Tools and vehicles hand their experience to their user or driver once they come.
    if (Worker* worker = GetWorker(); worker && worker->HasRecord()) worker->GetRecord().AddExperience(amount);
}

bool BrainWorkingClassHero::AddLoad(int32_t material, int32_t quantity) {
    const bool added = IMaterialHandler::AddLoad(material, quantity);
    // After the load has changed, so the morale is worked out from the new one. It is refreshed
    // even if the handler refused the load, and the handler's answer is returned unchanged.
    if (Worker* worker = GetWorker()) worker->UpdateMorale();
    return added;
}

bool BrainWorkingClassHero::RemoveLoad(int32_t material, int32_t quantity) {
    const bool removed = IMaterialHandler::RemoveLoad(material, quantity);
    if (Worker* worker = GetWorker()) worker->UpdateMorale();
    return removed;
}

void BrainWorkingClassHero::Hook() {
    CrewManagement* crews = ActorServices::Get().crews;
    Worker* worker = GetWorker();
    if (!crews || !worker || !crews->IsCrewMember(worker)) return;
    try {
        Crew& crew = crews->GetCrewOfMember(worker);
        // Crew 0 is never selected by a click. If the lookup throws UnknownCrew, the selection
        // stays as it was.
        if (crew.GetId() != 0) crews->SelectCrew(true, crew.GetId(), nullptr);
    } catch (const CrewManagement::UnknownCrew&) {}
}

void BrainWorkingClassHero::HandleMessage(const Tarnwick::Message& message) {
    Worker* worker = GetWorker();
    if (!worker) return;
    // IsInterestedIn lists these messages by number, so a new case here needs its number there as
    // well.
    switch (message.GetId()) {
    case MSG_WORKER_UPDATED:
        // The message may concern another worker, so only the brain of the one it names reacts.
        if (auto* updated = dynamic_cast<const WorkerMessage*>(&message); updated && updated->GetWorker() == worker)
            worker->UpdateMorale();
        break;
    case MSG_CREW_CHIEF_CHANGED:
        if (auto* changed = dynamic_cast<const CrewMessage*>(&message))
            if (CrewManagement* crews = ActorServices::Get().crews) try {
                    // GetCrew throws for a crew that is not known; the message is then ignored.
                    if (crews->GetCrew(changed->crew).HasMember(worker)) worker->UpdateMorale();
                } catch (const CrewManagement::UnknownCrew&) {}
        break;
    case MSG_FLOOR_VALUE_CHANGED: worker->UpdateMorale(); break;
    default: break;
    }
}

} // namespace Build
