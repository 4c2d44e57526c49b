/*
 * Lets a tool take part in logistics as a material handler while a worker does the actual moving.
 * With a carrier, position, load bearer and availability follow him. Without one, CanServeCrew
 * looks for a crew and a candidate operator, EvaluateCost adds his walk, QueueHandlingOrder joins
 * the tool to the crew, and PrepareActor has him take it. The handling steps then get linked
 * copies that the user performs. The candidate and the held task are shared between these calls,
 * so their order matters.
 */
#include "Entities/Brains/BrainWorkingClassTool.h"
#include <cmath>
#include "BaseActor.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/NoFacilityFound.h"
#include "Construction/ISiteScene.h"
#include "Entities/ActorServices.h"
#include "Entities/ITool.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Animatronics.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Serializer.h"

namespace Build {

namespace {
using Point = IMaterialHandler::Point;

// Null for a null actor and for a crew member that is no worker.
Worker* WorkerOf(Tarnwick::BaseActor* actor) {
    auto* member = dynamic_cast<CrewMember*>(actor);
    return member ? member->AsWorker() : nullptr;
}

HumanResource* Workers() {
    const BuildingSite* site = BuildingSite::GetCurrent();
    return site ? site->GetHumanResource() : nullptr;
}
} // namespace

BrainWorkingClassTool::BrainWorkingClassTool(Tarnwick::BaseActor* actor, Logistics& logistics)
    : IMaterialHandler(actor, TypeName, logistics) {}

// Registers no states, unlike the worker's brain: the tool only follows the handling steps queued
// for it.
void BrainWorkingClassTool::Activate() { LoadModel(true); }

void BrainWorkingClassTool::Serialize(Tarnwick::Serializer& s) {
    IMaterialHandler::Serialize(s);
    // The section bears the worker brain's name. The marks belong to the save format, so renaming
    // them to match this class would break existing saves.
    s.Mark("BrainWorkingClassHero");
    s.Mark("EndBrainWorkingClassHero");
}

ITool* BrainWorkingClassTool::GetTool() const { return dynamic_cast<ITool*>(m_actor); }

// Null while nobody holds the tool, which is the case most methods below treat separately.
Worker* BrainWorkingClassTool::GetCarrier() const {
    const ITool* tool = GetTool();
    return tool ? WorkerOf(tool->GetWorker()) : nullptr;
}

// The candidate is whoever the latest crew search found; he does not hold the tool yet.
Worker* BrainWorkingClassTool::GetCarrierOrCandidate() const {
    Worker* carrier = GetCarrier();
    return carrier ? carrier : m_pendingOperator;
}

void BrainWorkingClassTool::GrantExperience(int32_t amount) {
    Worker* user = GetCarrier();
    // The sign is tested before the conversion, since -1 would become 4294967295 points.
    if (user && user->HasRecord() && amount > 0) user->GetRecord().AddExperience(uint32_t(amount));
}

HandlingCost BrainWorkingClassTool::EvaluateApproachCost(const Point& point, int category, int32_t quantity) const {
    const BuildingSite* site = BuildingSite::GetCurrent();
    // Without a site the list is empty, so the branch below can use the site without testing it
    // again.
    const auto& stored = site ? site->GetFreeTools() : std::vector<Tarnwick::BaseActor*>();
    if (m_actor && std::find(stored.begin(), stored.end(), m_actor) != stored.end()) {
        try {
            const ISiteScene& scene = ISiteScene::Get();
            // A stored tool is measured from the door of the facility found for this point, not
            // from its own position.
            const Point from = scene.GetBlockCentre(site->FindToolFacility(point)->GetDoorCell());
            const float dx = point.x - from.x, dz = point.z - from.z;
            // Distance and height are passed separately: dx = 3 and dz = 4 give 5, and going from
            // y = 0 down to y = -2 gives a height of +2.
            return EvaluateMoveCost(std::sqrt(dx * dx + dz * dz), from.y - point.y, category, quantity);
        } catch (const NoFacilityFound&) {
            // No facility to fetch it from rules the tool out through its cost, and the exception
            // does not leave the method.
            return HandlingCost::Unreachable;
        }
    }
    return IMaterialHandler::EvaluateApproachCost(point, category, quantity);
}

// The tool is as free as its user: it is taken only while his current element has priority 2 or
// more. Without a user it is free.
bool BrainWorkingClassTool::IsFree() const {
    const Worker* user = GetCarrier();
    const Tarnwick::BaseActor* body = user ? user->GetActor() : nullptr;
    Tarnwick::SequenceElement* element = body ? const_cast<Tarnwick::BaseActor*>(body)->GetCurrentElement() : nullptr;
    return !(element && element->GetPriority() >= 2);
}

bool BrainWorkingClassTool::CanBeDispatched(bool checkWork) const {
    if (!IMaterialHandler::CanBeDispatched(checkWork)) return false;
    const Worker* operatorOf = GetCarrierOrCandidate();
    // A tool nobody holds passes only if an earlier crew search left a candidate. With checkWork
    // he must also be available.
    return operatorOf && (!checkWork || operatorOf->IsAvailable());
}

Crew* BrainWorkingClassTool::FindCrewFor(const HandlingTask& request) const {
    CrewManagement* crews = ActorServices::Get().crews;
    HumanResource* workers = Workers();
    // Cleared first, so a failed search leaves no candidate from an earlier one.
    m_pendingOperator = nullptr;
    if (!crews || !workers) return nullptr;
    for (uint8_t i = 0; i < crews->GetCrewCount(); ++i) {
        Crew* crew = crews->GetCrewAt(i);
        if (!crew || !crew->CanServe(request)) continue;
        // The tool joins the crew only for the operator search and is taken out again at once,
        // whatever the result. Crews are tried in index order and the first with an operator wins.
        crew->AddTool(m_actor);
        m_pendingOperator = workers->FindToolOperator(*crew);
        crew->RemoveTool(m_actor);
        if (m_pendingOperator) return crew;
    }
    return nullptr;
}

// A tool that belongs to a crew serves that crew's requests only; one without a crew may be
// offered to any crew that can serve the request. Either way the candidate is renewed for
// EvaluateCost and PrepareActor.
bool BrainWorkingClassTool::CanServeCrew(const HandlingTask& request) const {
    CrewManagement* crews = ActorServices::Get().crews;
    if (Crew* owner = crews ? crews->FindCrewOfTool(m_actor) : nullptr) {
        const bool serves = owner->CanServe(request);
        // Only a request the crew can serve restarts its idle time.
        if (serves) owner->ResetIdleTimer();
        HumanResource* workers = Workers();
        // May be null while the answer is still true; EvaluateCost then makes the route
        // unreachable unless somebody already carries the tool.
        m_pendingOperator = workers ? workers->FindToolOperator(*owner) : nullptr;
        return serves;
    }
    if (!FindCrewFor(request)) return false;
    // Remembered so that QueueHandlingOrder can really join the crew later. The weak reference
    // does not keep the task alive, and the const_cast is needed to get a non-const one.
    m_heldTask = const_cast<HandlingTask&>(request).weak_from_this();
    return true;
}

void BrainWorkingClassTool::PrepareActor(Tarnwick::Sequence& sequence) {
    BuildingSite* site = BuildingSite::GetCurrent();
    // A tool already in someone's hands needs no fetching.
    if (GetCarrier() || !site || !m_actor) return;
    // A worker of the crew the tool works for: the one found for the task, else any.
    CrewManagement* crews = ActorServices::Get().crews;
    // Relies on the tool having joined its crew, which QueueHandlingOrder does before it queues
    // the steps.
    Crew* crew = crews ? crews->FindCrewOfTool(m_actor) : nullptr;
    if (!crew) return;
    // The candidate may come from a search that ended with another crew, so his membership is
    // checked again.
    Worker* user = m_pendingOperator && crew->HasMember(m_pendingOperator) ? m_pendingOperator : nullptr;
    if (!user)
        if (HumanResource* workers = Workers()) user = workers->FindToolOperator(*crew);
    if (!user) return;
    try {
        site->TakeTool(*user, *m_actor, sequence);
    } catch (const NoFacilityFound&) {
        // Its store is gone: the steps below are the tool's alone.
        return;
    }
    // Dropped once he has been given the tool; from then on GetCarrier is the one to ask.
    m_pendingOperator = nullptr;
}

namespace {
// The handling steps a tool's user performs for it.
bool IsHandlingStep(uint32_t type) {
    // Decides both which steps get a user's copy and which the tool may leave to him, so a new
    // handling step must be added here to be shared.
    switch (type) {
    case IMaterialHandler::TurnElement:
    case IMaterialHandler::MoveElement:
    case IMaterialHandler::LoadElement:
    case IMaterialHandler::UnloadElement:
    case IMaterialHandler::LoadVehicleElement:
    case IMaterialHandler::UnloadVehicleElement: return true;
    default: return false;
    }
}

// The function whose animation the user plays for an action step.
int32_t FunctionOfStep(const Tarnwick::SequenceElement& step) {
    // Turning and moving have no function and give -1, so UsersStep sets no animation for them.
    switch (step.GetTypeId()) {
    case IMaterialHandler::LoadElement: return ActorModelEx::Load;
    case IMaterialHandler::UnloadElement: return ActorModelEx::Unload;
    case IMaterialHandler::LoadVehicleElement: return ActorModelEx::LoadVehicle;
    case IMaterialHandler::UnloadVehicleElement: {
        // A put at a sub-task's place is no vehicle's step.
        const bool vehicle =
            step.Has(IMaterialHandler::VehicleStepProperty) && step.GetBool(IMaterialHandler::VehicleStepProperty);
        return vehicle ? ActorModelEx::UnloadVehicle : ActorModelEx::Place;
    }
    default: return -1;
    }
}
} // namespace

Tarnwick::SequenceElement* BrainWorkingClassTool::UsersStep(const Tarnwick::SequenceElement& step,
                                                            Worker& user) const {
    // The user's body must exist; QueueHandlingOrder checks it before asking for copies.
    Tarnwick::BaseActor* body = user.GetActor();
    Tarnwick::Properties none;
    auto* own = new Tarnwick::SequenceElement(body, step.GetTypeId(), none);
    // Where to go and what to face; the material and the transaction stay the tool's.
    for (uint32_t point : {uint32_t(TargetProperty), uint32_t(FacePointProperty)})
        if (step.Has(point)) own->SetVector3(point, step.GetVector3(point));
    for (uint32_t value : {uint32_t(CategoryProperty), uint32_t(QuantityProperty)})
        if (step.Has(value)) own->SetInt(value, step.GetInt(value));
    const int32_t function = FunctionOfStep(step);
    // The animation comes from the handler model of the user's own brain, as he is the one who
    // plays it.
    const auto* hands = dynamic_cast<const IMaterialHandler*>(body ? body->GetBrain() : nullptr);
    if (function >= 0 && hands && body->GetAnimatronics()) {
        std::string posture, state, action;
        hands->GetModel().GetFunctionAnimation(function, posture, state, action);
        // An empty action means there is nothing to look up; the step is still returned, without
        // an animation.
        if (!action.empty()) {
            try {
                own->SetInt(AnimationProperty, int32_t(body->GetAnimatronics()->GetAnimationId(posture, state, action)));
            } catch (const std::exception&) {
                // He performs it unanimated.
            }
        }
    }
    return own;
}

void BrainWorkingClassTool::QueueHandlingOrder(const Point& point, const Point& direction, int32_t function,
                                               int32_t material, int32_t quantity, Tarnwick::Sequence& sequence,
                                               bool keepPoint) {
    // If the task has expired, no crew is joined. Otherwise the search is run again, as crews may
    // have changed since CanServeCrew, and this time the tool stays in the crew.
    if (const std::shared_ptr<HandlingTask> held = m_heldTask.lock())
        if (Crew* crew = FindCrewFor(*held)) crew->AddTool(m_actor);
    m_heldTask.reset();
    // Marks where the new steps begin: with 3 elements already queued, only those from index 3 on
    // can get a copy.
    const size_t before = sequence.GetElements().size();
    IMaterialHandler::QueueHandlingOrder(point, direction, function, material, quantity, sequence, keepPoint);
    Worker* user = GetCarrier();
    // Without a user the tool's steps stay in the sequence on their own.
    if (!user || !user->GetActor()) return;
    // Taken only now: the user is as busy as the tool from here.
    SetActorAvailable(m_currentTransaction == -1 && IsEmpty());
    size_t index = 0;
    // Testing the performer leaves out elements queued for the user himself, such as those for
    // taking the tool, which would otherwise be doubled.
    for (Tarnwick::SequenceElement* step : sequence.GetElements())
        if (index++ >= before && step->GetPerformer() == m_actor && IsHandlingStep(step->GetTypeId()))
            step->AppendLinked(UsersStep(*step, *user));
}

bool BrainWorkingClassTool::WantsDefaultOrders(Tarnwick::SequenceElement* element) {
    // A linked handling step is carried out by the user's copy, so the tool builds no orders of
    // its own for it. An unlinked one runs as usual.
    return !(element && IsHandlingStep(element->GetTypeId()) && element->GetLinked());
}

// A carried tool is wherever its user is; distances and costs are then measured from him.
Point BrainWorkingClassTool::GetPosition() const {
    const Worker* user = GetCarrier();
    return user && user->GetActor() ? user->GetPosition() : IMaterialHandler::GetPosition();
}

Tarnwick::BaseActor* BrainWorkingClassTool::GetLoadBearer() const {
    Worker* user = GetCarrier();
    // The load is borne by the user's body while he has the tool, otherwise by the tool itself.
    return user && user->GetActor() ? user->GetActor() : m_actor;
}

HandlingCost BrainWorkingClassTool::EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target,
                                                 const Path& path, HandlingNode* neighbour, int32_t& quantity,
                                                 int32_t& blockLevel) {
    HandlingCost cost = IMaterialHandler::EvaluateCost(task, target, path, neighbour, quantity, blockLevel);
    // A tool in use costs what the handler says, and an infinite cost needs no operator added.
    if (!cost.IsFinite() || GetCarrier() || !task) return cost;
    // Nobody to push it: no route goes through it.
    if (!m_pendingOperator) return HandlingCost::Unreachable;
    const Point to = m_pendingOperator->GetPosition();
    // The operator's walk is priced as the tool's approach to where he stands, so a stored tool is
    // measured from its facility's door.
    const HandlingCost walk = EvaluateApproachCost(to, task->GetHandlingCategory(), task->GetQuantity());
    // The scaled walk is added on top, so between equal routes the tool whose operator stands
    // nearer comes out cheaper.
    return cost + HandlingCost(OperatorCostFactor * walk.value, walk.infinite);
}

} // namespace Build
