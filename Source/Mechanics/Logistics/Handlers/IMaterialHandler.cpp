/*
 * Carries one load of one material on an actor and serves as a node of the handling graph.
 * EvaluateCost prices a route through the handler; StartAdd and StartRemove record a transaction
 * and have Logistics order the job. QueueHandlingOrder expresses a job as move, turn and action
 * elements, and OnElementFinished ends the transaction once the action is done. EndAdd and
 * EndRemove then change the load, which the free capacity, the availability and the displayed mesh
 * all follow. LoadModel has to run first, since capacities and costs come from the actor's model.
 */
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include <algorithm>
#include <cmath>
#include "BaseActor.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/ActorServices.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Workforce/Worker.h"
#include "Entities/Vehicle.h"
#include "Animatronics.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "ISequencePerformer.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace Build {

namespace {

// The element types of the handling functions, by function.
constexpr uint32_t FunctionElements[ActorModelEx::FunctionCount] = {
    IMaterialHandler::LoadElement,          IMaterialHandler::UnloadElement,
    IMaterialHandler::LoadVehicleElement,   IMaterialHandler::UnloadVehicleElement,
    IMaterialHandler::UnloadVehicleElement, IMaterialHandler::MoveElement,
    IMaterialHandler::MoveElement};

using Point = IMaterialHandler::Point;

Point ToPoint(const Tarnwick::Graphics::Point3& p) { return Point(p.x, p.y, p.z); }
Point Plus(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y, a.z + b.z); }

// The cast gives null both for a null actor and for one that is no IActorEx, so callers test the
// result before using it.
IActorEx* GameActorOf(Tarnwick::BaseActor* actor) { return dynamic_cast<IActorEx*>(actor); }

// The priority of the sequence the actor is busy with; 0 when idle.
int BusyPriority(Tarnwick::BaseActor* actor) {
    // A null actor counts as idle. OnElementFinished relies on this when an exchange step ends and
    // there is no partner to ask about.
    Tarnwick::SequenceElement* element = actor ? actor->GetCurrentElement() : nullptr;
    return element ? element->GetPriority() : 0;
}

} // namespace

// Logistics is held by reference and has to outlive the handler, whose destructor may still call
// it. Until LoadModel runs, the three costs stay at 1.
IMaterialHandler::IMaterialHandler(Tarnwick::BaseActor* actor, const std::string& brainType, Logistics& logistics)
    : IBrain(actor, brainType), m_logistics(logistics) {}

IMaterialHandler::~IMaterialHandler() {
    // Deactivate clears the flag, so a handler that went through it is not unregistered a second
    // time here.
    if (m_registered) m_logistics.UnregisterMaterialHandler(this);
    RemoveLoadMesh();
}

void IMaterialHandler::Deactivate() {
    // Logistics is asked as well as the flag, so a handler it no longer lists is not unregistered.
    // The flag is cleared in either case, which lets a later LoadModel register the handler again.
    if (m_registered && m_logistics.IsRegisteredHandler(this)) m_logistics.UnregisterMaterialHandler(this);
    m_registered = false;
    RemoveLoadMesh();
    IBrain::Deactivate();
}

void IMaterialHandler::LoadModel(bool registerWithLogistics) {
    // The brain's own activation: the brains call this from theirs.
    IBrain::Activate();
    m_model = ActorModelExRegistry::GetInstance().Get(m_actor ? m_actor->GetModelName() : std::string());
    // EvaluateMoveCost reads these copies and not the model, so a cost changed in the model has no
    // effect until it is copied here again.
    m_horizontalCost = m_model.horizontal;
    m_upwardCost = m_model.upward;
    m_downwardCost = m_model.downward;
    // The records belong to this handler's own m_model, so the pointer back to the handler lives
    // no longer than the handler itself.
    for (int category = 0; category < HandlingCategoryCount; ++category) m_model.GetCategory(category).owner = this;
    // Registration waits until capacities and costs are in place, because a registered handler is
    // part of the graph and can be asked for them.
    if (registerWithLogistics) RegisterWithLogistics();
    // A brain read from a save is activated after its load: the model now says how the load shows.
    UpdateLoadDisplay();
}

void IMaterialHandler::RegisterWithLogistics() {
    if (m_registered) return;
    m_logistics.RegisterMaterialHandler(this);
    m_registered = true;
}

// With capacity 10 and a limit of 0.5, a quantity of 6 is above the limit, 4 is not, and 5 counts
// only when limitIncluded is set. A limit over 1 is cut to 1, so a full record can still reach it.
bool IMaterialHandler::IsAboveRelieveLimit(const ActorModelEx::CategoryRecord& record, int32_t quantity) {
    // Nothing fits in a record of no capacity.
    if (record.capacity <= 0) return true;
    const float ratio = float(quantity) / float(record.capacity);
    const float limit = std::min(record.relieveLimit, 1.0f);
    return ratio > limit || (ratio == limit && record.limitIncluded);
}

bool IMaterialHandler::IsLoadAboveRelieveLimit() const {
    // An empty handler is never above its limit, even where IsAboveRelieveLimit would say so for a
    // record of capacity 0. The range test keeps an invalid load category away from GetCategory.
    if (m_carriedQuantity <= 0 || m_loadCategory < 0 || m_loadCategory >= HandlingCategoryCount) return false;
    return IsAboveRelieveLimit(m_model.GetCategory(m_loadCategory), m_carriedQuantity);
}

int32_t IMaterialHandler::GetFreeCapacity(int category) const {
    if (category < 0 || category >= HandlingCategoryCount) return 0;
    const int32_t capacity = GetCapacity(category);
    if (capacity <= 0) return 0;
    // With capacity 10 and a relieve limit of 0.5, a load of 4 leaves room for 6, but a load of 6
    // leaves none although 4 more would fit. That makes the handler unload before it takes more.
    // Any other category gets 0 as long as something is carried.
    if (m_carriedQuantity > 0 && (IsLoadAboveRelieveLimit() || category != m_loadCategory)) return 0;
    // A load larger than the capacity gives 0 and not a negative room.
    return std::max(capacity - m_carriedQuantity, 0);
}

HandlingCost IMaterialHandler::EvaluateMoveCost(float horizontalDistance, float heightDifference, int category,
                                                int32_t quantity) const {
    const int32_t capacity = GetCapacity(category);
    // A category it cannot carry costs no trips it could make.
    if (capacity <= 0) return HandlingCost::Unreachable;
    // A height difference of 0 uses the upward cost, so an infinite upward cost blocks level moves
    // as well.
    const HandlingCost& vertical = heightDifference < 0 ? m_downwardCost : m_upwardCost;
    const bool blocked = m_horizontalCost.infinite || vertical.infinite;
    // A started trip counts in full: 25 units at a capacity of 10 make 3 trips. Over a distance of
    // 20 at cost 1 and a height of 4 at cost 2, the result is 3 x (20 + 8) = 84.
    const auto trips = int16_t(std::ceil(float(quantity) / float(capacity)));
    return HandlingCost(
        float(trips) * (m_horizontalCost.value * horizontalDistance + std::fabs(heightDifference) * vertical.value),
        blocked);
}

HandlingCost IMaterialHandler::EvaluateTransportCost(const Point& origin, const Point& destination, int category,
                                                     int32_t quantity) const {
    float height = origin.y - destination.y;
    using BuildingConstruction::BuildingManager;
    if (BuildingManager::HasInstance()) {
        BuildingManager& building = BuildingManager::GetInstance();
        // True only when one end lies exactly at height 0 and the other above it; two points on
        // the ground or two above it keep their plain difference.
        const bool oneOnGround = (origin.y == 0 && destination.y > 0) || (destination.y == 0 && origin.y > 0);
        if (building.GetClearingState() != ClearingNone && oneOnGround) {
            const float sign = height < 0 ? -1.0f : 1.0f;
            // The extra term takes the sign of the height, so swapping origin and destination only
            // negates the result. With a lowest floor of 1 and a floor height of 3, a difference
            // of 6 becomes 12 and -6 becomes -12.
            height += sign * 2.0f * float(building.GetLowestFloor()) * ActorServices::Get().FloorHeight();
        }
    }
    // Distance is measured in the horizontal plane of x and z, since EvaluateMoveCost charges the
    // height separately.
    const float dx = destination.x - origin.x, dz = destination.z - origin.z;
    return EvaluateMoveCost(std::sqrt(dx * dx + dz * dz), height, category, quantity);
}

HandlingCost IMaterialHandler::EvaluateApproachCost(const Point& point, int category, int32_t quantity) const {
    return EvaluateTransportCost(GetPosition(), point, category, quantity);
}

// One order may be running and the handler still counts as free; a second one ends that. A handler
// without an actor is free too, but EvaluateCost turns it down.
bool IMaterialHandler::IsFree() const { return !m_actor || m_actor->GetOrders().size() <= 1; }

bool IMaterialHandler::IsActorAvailable() const {
    const IActorEx* actor = GameActorOf(m_actor);
    return actor && actor->IsAvailable();
}

void IMaterialHandler::SetActorAvailable(bool available) {
    if (IActorEx* actor = GameActorOf(m_actor)) actor->SetAvailable(available);
}

bool IMaterialHandler::IsInterruptible() const { return BusyPriority(m_actor) < 2; }

// EvaluateCost sets checkWork only for a route that arrives from another node. A handler that
// starts the route with its own load is not asked whether its actor can work. A crane needs no
// driver; another vehicle without one passes only if ActorServices has a driver for it.
bool IMaterialHandler::CanBeDispatched(bool checkWork) const {
    const IActorEx* actor = GameActorOf(m_actor);
    if (checkWork && (!actor || !actor->CanWork())) return false;
    // One transaction at a time: -1 means none, and EndAdd, EndRemove and CancelAdd put it back.
    if (m_currentTransaction != -1) return false;
    if (const auto* machine = dynamic_cast<const Vehicle*>(m_actor))
        if (!machine->IsCrane() && !machine->HasDriver()) return ActorServices::Get().HasDriverFor(*machine);
    return true;
}

bool IMaterialHandler::CarriesMaterial() const {
    for (int category = 0; category < HandlingCategoryCount; ++category)
        if (GetCapacity(category) > 0) return true;
    return false;
}

// An actor that is no crew member, or belongs to no crew, is refused here.
bool IMaterialHandler::CanServeCrew(const HandlingTask& request) const {
    CrewManagement* crews = ActorServices::Get().crews;
    const auto* member = dynamic_cast<const CrewMember*>(m_actor);
    Crew* crew = crews && member ? crews->FindCrewOfMember(member) : nullptr;
    if (!crew || !crew->CanServe(request)) return false;
    // A worker with a tool that carries material carries in it: on foot he
    // would first take it back to the store.
    if (const Worker* worker = member->AsWorker())
        if (const Tarnwick::BaseActor* tool = worker->GetTool())
            if (auto* carrier = dynamic_cast<const IMaterialHandler*>(tool->GetBrain()); carrier && carrier->CarriesMaterial())
                return false;
    // Saying yes has a side effect although the method is const: the crew's idle timer starts
    // again, even when the caller is only comparing costs.
    crew->ResetIdleTimer();
    return true;
}

bool IMaterialHandler::IsTransactionEndpoint(const HandlingNode* node) const {
    if (m_currentTransaction == -1) return false;
    const HandlingTransaction* transaction = m_logistics.GetTransaction(m_currentTransaction);
    // The id can outlast the transaction in Logistics, hence the null test before its ends are
    // compared.
    return transaction && (transaction->GetSource() == node || transaction->GetDestination() == node);
}

bool IMaterialHandler::CanPerformAt(const Point& point, int32_t function, int category) const {
    if (!m_model.FunctionAcceptsCategory(function, category)) return false;
    // Positions are compared exactly, so any offset counts as a move and requires the matching
    // move function to list the category. An actor already at the point needs only the function
    // itself.
    if (m_actor && ToPoint(m_actor->GetPosition()) != point) {
        const int32_t move = m_carriedQuantity <= 0 ? ActorModelEx::MoveEmpty : ActorModelEx::MoveLoaded;
        if (!m_model.FunctionAcceptsCategory(move, category)) return false;
    }
    return CanReach(point);
}

// Both sides have to manage their part at the same spot: this handler the unloading, the other the
// loading. The direction is the heading of the actor whose place is used. When neither place
// works, point and direction keep the values the caller gave them.
bool IMaterialHandler::FindMeetPoint(const IMaterialHandler& other, int category, Point& point,
                                     Point& direction) const {
    Tarnwick::BaseActor* taker = other.GetActor();
    if (!taker || !m_actor) return false;
    const Point there = ToPoint(taker->GetPosition());
    if (CanPerformAt(there, ActorModelEx::UnloadVehicle, category) &&
        other.CanPerformAt(there, ActorModelEx::LoadVehicle, category)) {
        point = there;
        direction = ToPoint(taker->GetHeading());
        return true;
    }
    const Point here = ToPoint(m_actor->GetPosition());
    if (other.CanPerformAt(here, ActorModelEx::LoadVehicle, category) &&
        CanPerformAt(here, ActorModelEx::UnloadVehicle, category)) {
        point = here;
        direction = ToPoint(m_actor->GetHeading());
        return true;
    }
    return false;
}

void IMaterialHandler::PrepareActor(Tarnwick::Sequence& sequence) {
    auto* machine = dynamic_cast<Vehicle*>(m_actor);
    if (machine && !machine->IsCrane() && !machine->HasDriver())
        if (VehiclePark* park = VehiclePark::GetCurrent()) park->AssignDriver(*machine, sequence, nullptr);
    // A worker on foot who carries a tool takes it back first when he stands outside the sectors.
    if (auto* worker = dynamic_cast<Worker*>(m_actor); worker && !worker->GetVehicle() && worker->GetTool())
        if (BuildingSite* site = BuildingSite::GetCurrent()) site->ReturnToolIfIdle(*worker, sequence);
}

void IMaterialHandler::QueueHandlingOrder(const Point& point, const Point& direction, int32_t function,
                                          int32_t material, int32_t quantity, Tarnwick::Sequence& sequence,
                                          bool keepPoint) {
    // Comes before the job's own elements are added at the end, so that steps it puts into the
    // sequence, such as those for a driver, precede the move.
    PrepareActor(sequence);
    const int32_t category = m_logistics.GetHandlingCategory(material);
    // The function indexes the table directly and therefore has to lie between 0 and FunctionCount
    // - 1.
    const uint32_t actionType = FunctionElements[size_t(function)];
    const bool vehicleStep = function == ActorModelEx::LoadVehicle || function == ActorModelEx::UnloadVehicle;
    Point at = point, facing = direction;
    // Normally the model decides where the actor stands and faces for this function; with
    // keepPoint the caller's values are used unchanged.
    if (!keepPoint) m_model.GetPlacement(function, point, direction, at, facing);

    Tarnwick::Properties none;
    auto* move = new Tarnwick::SequenceElement(m_actor, MoveElement, none);
    move->SetVector3(TargetProperty, at);
    Tarnwick::SequenceElement* turn = nullptr;
    // An actor with a minimum curve speed gets no separate turn; its move carries the point to
    // face instead. That property holds a point and not a direction: standing at (2, 0, 3) and
    // facing (0, 0, 1) gives (2, 0, 4).
    if (m_actor && m_actor->GetSteerParameter(Tarnwick::Mobile::MinCurveSpeed) != 0) {
        move->SetVector3(FacePointProperty, Plus(at, facing));
    } else {
        turn = new Tarnwick::SequenceElement(m_actor, TurnElement, none);
        turn->SetVector3(FacePointProperty, Plus(at, facing));
        // Set for exchanges only. It makes OnElementFinished call UpdateHolding when the turn is
        // done, which decides which of the two handlers waits.
        turn->SetBool(HoldingTurnProperty, vehicleStep);
    }
    auto* action = new Tarnwick::SequenceElement(m_actor, actionType, none);
    // OnElementFinished reads the material back from the element to choose the drop sound.
    action->SetInt(MaterialProperty, material);
    action->SetInt(CategoryProperty, category);
    action->SetInt(QuantityProperty, quantity);
    action->SetInt(StateOnStartProperty, HandlingState);
    std::string posture, state, actionName;
    m_model.GetFunctionAnimation(function, posture, state, actionName);
    // The effect depends on the function having an action name, not on the animation being found:
    // if the lookup below throws, the effect stays linked to the action.
    Tarnwick::SequenceElement* effect = actionName.empty() ? nullptr : MakeEffectStep(function);
    if (effect) action->AppendLinked(effect);
    if (!actionName.empty() && m_actor && m_actor->GetAnimatronics()) {
        try {
            action->SetInt(AnimationProperty,
                           int32_t(m_actor->GetAnimatronics()->GetAnimationId(posture, state, actionName)));
        } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
            // A model without that animation performs the step unanimated.
        } catch (const Tarnwick::Animatronics::InvalidAnimation&) {
        }
    }
    action->SetInt(StateOnFinishProperty, 0);
    action->SetBool(VehicleStepProperty, vehicleStep);
    sequence.AddElement(move);
    if (turn) sequence.AddElement(turn);
    sequence.AddElement(action);
}

// Null is a normal result, meaning the action runs without an effect. That happens without an
// actor, an attach service, a particle for the function or an effect returned by the service.
Tarnwick::SequenceElement* IMaterialHandler::MakeEffectStep(int32_t function) {
    const auto& attach = ActorServices::Get().attachEffect;
    if (!m_actor || !attach || !m_model.HasFunctionParticle(function)) return nullptr;
    std::string particle;
    m_model.GetFunctionParticle(function, particle);
    // The effect shows where the load is when the load hangs on this actor.
    void* loadMesh = m_loadBearer == m_actor ? m_loadMesh : nullptr;
    Tarnwick::ISequencePerformer* effect = attach(*m_actor, particle, loadMesh);
    if (!effect) return nullptr;
    auto* step = new Tarnwick::SequenceElement(effect, EffectElement, Tarnwick::Properties());
    // RemakeEffects recognises the step by this property and takes the particle's name from it.
    step->SetString(ParticleProperty, particle);
    return step;
}

void IMaterialHandler::RemakeEffects() {
    if (!m_actor) return;
    const auto& attach = ActorServices::Get().attachEffect;
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t count = sequences.GetSequenceCount();
    for (size_t index = 0; index < count; ++index) {
        // Effects are not elements of their own in the sequence but hang in the linked chain
        // behind an action, so the search goes through the heads this actor performs and follows
        // their links.
        for (Tarnwick::SequenceElement* head : sequences.GetSequence(uint32_t(index))->GetElements()) {
            if (head->GetPerformer() != m_actor) continue;
            for (Tarnwick::SequenceElement* step = head->GetLinked(); step; step = step->GetLinked()) {
                // A step that already has a performer is left alone, so an effect that exists is
                // not made twice.
                if (step->GetPerformer() || step->GetTypeId() != EffectElement || !step->Has(ParticleProperty))
                    continue;
                const int state = step->GetState();
                if (state != 1 && state != 2) continue;
                void* loadMesh = m_loadBearer == m_actor ? m_loadMesh : nullptr;
                Tarnwick::ISequencePerformer* effect =
                    attach ? attach(*m_actor, step->GetString(ParticleProperty), loadMesh) : nullptr;
                if (!effect) {
                    step->SetState(3);
                    continue;
                }
                step->SetPerformer(effect);
                // Only a step that was already running is performed at once; one in state 1 just
                // receives its performer.
                if (state == 2) effect->Perform(step);
            }
        }
    }
}

// Arrival order does not matter. If an empty taker turns first, it holds, and a full giver finds
// it ready and works. If the full giver turns first, it finds no ready partner and holds until the
// taker's turn sets its own flag and clears the giver's. A partly loaded handler with room left
// takes the first branch, like an empty one.
void IMaterialHandler::UpdateHolding() {
    if (m_carriedQuantity <= 0 || GetFreeCapacity(m_loadCategory) != 0) {
        m_exchangeReady = true;
        if (m_exchangePartner) m_exchangePartner->m_exchangeReady = false;
    } else {
        m_exchangeReady = !(m_exchangePartner && m_exchangePartner->m_exchangeReady);
    }
}

// The whole load takes on the new material and category, so a caller may only add the material
// already carried. Capacity is not checked here; EvaluateCost limits the quantity beforehand.
bool IMaterialHandler::AddLoad(int32_t material, int32_t quantity) {
    m_loadCategory = m_logistics.GetHandlingCategory(material);
    m_carriedQuantity += quantity;
    m_loadMaterial = material;
    UpdateLoadDisplay();
    return true;
}

// Taking 4 from a load of 10 leaves 6 with material and category unchanged. Taking 10 or more also
// resets both, which opens the handler to any category its model carries. A refusal changes
// nothing.
bool IMaterialHandler::RemoveLoad(int32_t material, int32_t quantity) {
    if (material != m_loadMaterial) return false;
    if (quantity >= m_carriedQuantity) {
        m_carriedQuantity = 0;
        m_loadMaterial = MaterialNone;
        m_loadCategory = HandlingCategoryNone;
    } else {
        m_carriedQuantity -= quantity;
    }
    UpdateLoadDisplay();
    return true;
}

void IMaterialHandler::RemoveLoadMesh() {
    if (!m_loadMesh) return;
    // The mesh comes off the actor it was hung on, even if GetLoadBearer would now name another.
    // This also suits the destructor, where overrides of derived classes no longer apply.
    Tarnwick::BaseActor* bearer = m_loadBearer ? m_loadBearer : m_actor;
    if (bearer && ActorServices::Get().detachMesh) ActorServices::Get().detachMesh(*bearer, m_loadMesh);
    m_loadMesh = nullptr;
    m_loadBearer = nullptr;
}

void IMaterialHandler::UpdateLoadDisplay() {
    // The old mesh goes first, so every early return below leaves the actor showing no load. The
    // fill mesh depends on the quantity, which is why AddLoad and RemoveLoad both come here.
    RemoveLoadMesh();
    Tarnwick::BaseActor* bearer = GetLoadBearer();
    if (m_carriedQuantity < 1 || !bearer || m_loadCategory < 0 || m_loadCategory >= HandlingCategoryCount) return;
    const ActorModelEx::CategoryRecord& record = m_model.GetCategory(m_loadCategory);
    // The material's own mesh comes with the handlers that show it.
    if (!ActorModelEx::HasFillMeshFor(record, m_carriedQuantity)) return;
    const std::string mesh = ActorModelEx::GetFillMesh(record, m_carriedQuantity);
    if (ActorServices::Get().attachMesh) {
        m_loadMesh = ActorServices::Get().attachMesh(*bearer, mesh, ActorModelEx::GetAttachPoint(record));
        // The bearer is recorded for the handler's own actor too: the effect code compares it with
        // m_actor to decide whether an effect may follow the load mesh.
        m_loadBearer = m_loadMesh ? bearer : nullptr;
    }
}

// The id is not cleared here; EndAdd, EndRemove or CancelAdd does that. If Logistics no longer
// knows the transaction, nothing happens.
void IMaterialHandler::EndCurrentTransaction() {
    if (m_currentTransaction == -1) return;
    const int32_t id = m_currentTransaction;
    if (m_logistics.GetTransaction(id)) m_logistics.EndTransaction(id);
}

// A missing sound is no error: without an actor, a sound service, a known material or an entry for
// the actor's model, the drop is silent.
void IMaterialHandler::PlayDropSound(int32_t material) {
    const LogisticsServices& services = LogisticsServices::Get();
    if (!m_actor || !services.playSoundAt) return;
    std::shared_ptr<Material> record;
    try {
        record = m_logistics.GetMaterial(material);
    } catch (const Logistics::UnknownMaterial&) {
        return;
    }
    // The record keeps a sound per actor model; id 0 is a sample that was not loaded.
    const auto found = record->GetSounds().find(m_actor->GetModelName());
    if (found != record->GetSounds().end() && found->second.id != 0) services.playSoundAt(found->second.id, GetPosition());
}

void IMaterialHandler::OnElementFinished(Tarnwick::SequenceElement* element) {
    IBrain::OnElementFinished(element);
    if (!element) return;
    if (element->Has(HoldingTurnProperty) && element->GetBool(HoldingTurnProperty)) {
        UpdateHolding();
    } else if (element->Has(VehicleStepProperty) && element->GetBool(VehicleStepProperty) && m_exchangePartner) {
        // This side has done its step of the exchange, so the partner stops holding and may go on
        // with its orders.
        m_exchangePartner->m_exchangeReady = false;
    }
    switch (element->GetTypeId()) {
    case LoadElement: EndCurrentTransaction(); break;
    case UnloadElement:
    case DropElementA:
    case DropElementB:
        // An element without a material neither plays a sound nor ends the transaction.
        if (!element->Has(MaterialProperty)) break;
        PlayDropSound(element->GetInt(MaterialProperty));
        EndCurrentTransaction();
        break;
    case UnloadVehicleElement:
        if (element->Has(MaterialProperty)) PlayDropSound(element->GetInt(MaterialProperty));
        [[fallthrough]];
    case LoadVehicleElement: {
        if (m_currentTransaction == -1) break;
        Tarnwick::BaseActor* partner = m_exchangePartner ? m_exchangePartner->GetActor() : nullptr;
        // Both handlers pass through here, each after its own step. While the partner is still
        // busy at priority 2 or more, this side leaves the transaction open for the partner's
        // finish to end.
        if (BusyPriority(partner) > 1) break;
        EndCurrentTransaction();
        // The partner's link is cleared only if it still points back here, so a pairing it has
        // since made with another handler survives.
        if (m_exchangePartner && m_exchangePartner->m_exchangePartner == this)
            m_exchangePartner->m_exchangePartner = nullptr;
        m_exchangePartner = nullptr;
        break;
    }
    default: break;
    }
}

// Asked of the giving side. Each kind of receiver needs another function of the model: a meeting
// point for a handler, Unload for a storage, Place for a sub-task. The meeting point found is
// discarded, as only its existence counts here.
bool IMaterialHandler::CanExchangeWith(HandlingNode* node, int category) {
    if (!HandlingNode::CanExchangeWith(node, category)) return false;
    switch (node->GetNodeKind()) {
    case KindHandler: {
        Point point, direction;
        return FindMeetPoint(*static_cast<IMaterialHandler*>(node), category, point, direction);
    }
    case KindStorage: return m_model.FunctionAcceptsCategory(ActorModelEx::Unload, category);
    case KindSubTask: return m_model.FunctionAcceptsCategory(ActorModelEx::Place, category);
    default: return false;
    }
}

bool IMaterialHandler::Accepts(HandlingNode* node, int category) {
    // Only a storage requires the Load function. For a giving handler, FindMeetPoint has already
    // tested this one's LoadVehicle function.
    return node->GetNodeKind() != KindStorage || m_model.FunctionAcceptsCategory(ActorModelEx::Load, category);
}

void IMaterialHandler::StartAdd(HandlingTransaction& transaction, HandlingNode* from) {
    // Recorded before any order is given, so CanBeDispatched already refuses further work while
    // Logistics sets up the job.
    m_currentTransaction = transaction.GetId();
    SetActorAvailable(false);
    if (!from) return;
    const int32_t material = transaction.GetMaterial(), quantity = transaction.GetQuantity();
    switch (from->GetNodeKind()) {
    case KindHandler:
        // The taker orders the exchange for both; the giver's start orders nothing.
        m_logistics.ExchangeBetweenHandlers(*static_cast<IMaterialHandler*>(from), *this, material, quantity);
        break;
    case KindStorage:
        m_logistics.TakeFromStorage(*this, *static_cast<IMaterialStorage*>(from), material, quantity);
        break;
    default: break;
    }
}

void IMaterialHandler::StartRemove(HandlingTransaction& transaction, HandlingNode* to) {
    m_currentTransaction = transaction.GetId();
    SetActorAvailable(false);
    if (!to) return;
    const int32_t material = transaction.GetMaterial(), quantity = transaction.GetQuantity();
    switch (to->GetNodeKind()) {
    case KindStorage:
        m_logistics.PutIntoStorage(*this, *static_cast<IMaterialStorage*>(to), material, quantity);
        break;
    case KindSubTask: {
        // Put down at the sub-task's place, facing it from where the handler stands.
        const Point at = to->GetPosition(), from = GetPosition();
        // The height is left out so that the actor faces level: from (1, 0, 2) to a place at (5,
        // 3, 2) the direction is (4, 0, 0).
        m_logistics.PutAtPosition(*this, at, Point(at.x - from.x, 0.0f, at.z - from.z), material, quantity);
        break;
    }
    default: break;
    }
}

void IMaterialHandler::EndAdd(HandlingTransaction& transaction, HandlingNode*) {
    AddLoad(transaction.GetMaterial(), transaction.GetQuantity());
    m_currentTransaction = -1;
    // Has to follow AddLoad, because IsEmpty looks at the new quantity. A handler that has just
    // taken a load stays unavailable; EvaluateCost still lets it start a route for that load.
    SetActorAvailable(IsEmpty());
    MaterialMessage message(MSG_HANDLING_STARTED, transaction.GetMaterial(), transaction.GetQuantity());
    message.first = this;
    PostMessage(message);
}

void IMaterialHandler::EndRemove(HandlingTransaction& transaction, HandlingNode*) {
    RemoveLoad(transaction.GetMaterial(), transaction.GetQuantity());
    m_currentTransaction = -1;
    // After a partial delivery, such as 4 of 10, the handler is not empty and stays unavailable
    // until the rest is gone.
    SetActorAvailable(IsEmpty());
    MaterialMessage message(MSG_HANDLING_FINISHED, transaction.GetMaterial(), transaction.GetQuantity());
    message.first = this;
    PostMessage(message);
}

void IMaterialHandler::CancelAdd(HandlingTransaction&, HandlingNode*) {
    // Cleared before the actor is stopped, so an element that finishes through the stop finds no
    // transaction to end. The holding flag is dropped below, or the actor would go on waiting for
    // a partner.
    m_currentTransaction = -1;
    if (m_actor) m_actor->Stop();
    m_exchangeReady = false;
    SetActorAvailable(IsEmpty());
}

// The load stays on board when a delivery is cancelled, so the handler remains unavailable, and
// its load can start another route.
void IMaterialHandler::CancelRemove(HandlingTransaction& transaction, HandlingNode* to) { CancelAdd(transaction, to); }

IMaterialHandler::Point IMaterialHandler::GetPosition() const {
    return m_actor ? ToPoint(m_actor->GetPosition()) : Point();
}

bool IMaterialHandler::FindPickUpPoint(HandlingNode* previous, const Path& path, int32_t material, int32_t quantity,
                                       Point& point) {
    // A route without a previous node begins with the handler's own load, so it starts where the
    // actor stands.
    point = GetPosition();
    if (!previous) return true;
    Point direction;
    switch (previous->GetNodeKind()) {
    case KindHandler: {
        auto* giver = static_cast<IMaterialHandler*>(previous);
        return giver->FindMeetPoint(*this, m_logistics.GetHandlingCategory(material), point, direction);
    }
    case KindStorage: {
        auto* storage = static_cast<IMaterialStorage*>(previous);
        // A storage that is the route's first node already holds the material, so the pick-up is
        // where it lies. In a longer path the material is still to be brought there, so the
        // pick-up is where it would be added.
        if (path.size() < 2)
            storage->GetAvailablePosition(material, std::min(storage->GetAvailableQuantity(material, 0), quantity), 0,
                                          point, direction);
        else
            storage->GetAddPosition(material, std::min(storage->GetFreeRoom(material), quantity), point, direction,
                                    GetPosition());
        return true;
    }
    default: point = previous->GetPosition(); return true;
    }
}

HandlingCost IMaterialHandler::EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode*, const Path& path,
                                            HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) {
    if (!task) return HandlingCost::Unreachable;
    HandlingNode* previous = path.empty() ? nullptr : path.back();
    const int category = task->GetHandlingCategory();
    const int32_t material = task->GetMaterial();
    HandlingCost cost = HandlingCost::Unreachable;
    int32_t reason = 0;
    // Every exit through here reports the reason reached so far and limits the quantity. Arriving
    // from another node, a request for 25 with room for 10 becomes 10; at the start of a route the
    // limit is the load already carried. The direct returns of Unreachable leave both output
    // values untouched.
    const auto finish = [&]() {
        blockLevel = std::max(blockLevel, reason);
        quantity = std::min(quantity, previous ? GetFreeCapacity(category) : GetCarriedQuantity());
        return cost;
    };
    // Asked even for a route that starts here, where the answer is not used; a yes still resets
    // the crew's idle timer.
    const bool crewOk = CanServeCrew(*task);
    if (!path.empty() && (GetFreeCapacity(category) < 1 || !crewOk)) return finish();
    if (!CanBeDispatched(!path.empty()) || !m_actor) return finish();
    // A machine at its sub-task (the vehicle park's) carries its own load off
    // only once that is done: its work's sequence is not to be replaced; nor
    // does one driving off the site. Between sub-tasks a loaded one starts
    // its load's route though it is not available (a load it may not top up
    // leaves it so).
    const auto* machine = dynamic_cast<const Vehicle*>(m_actor);
    const VehiclePark* park = VehiclePark::GetCurrent();
    const bool busy = machine && !machine->IsCrane() && park &&
                      (park->GetSubTaskOfVehicle(machine) ||
                       std::find(park->GetLeaving().begin(), park->GetLeaving().end(), machine) != park->GetLeaving().end());
    if ((!IsActorAvailable() && previous) || busy) {
        reason = 1;
        return finish();
    }
    // From here on level 2 is reported, whether or not a cost is found; being unavailable or busy
    // reported 1, and the earlier refusals 0.
    reason = 2;
    Point pickUp;
    if (!FindPickUpPoint(previous, path, material, quantity, pickUp)) return finish();
    Point drop;
    Point direction;
    if (!neighbour) {
        // With no node to deliver to, both points coincide and only the approach adds distance.
        drop = pickUp;
    } else {
        switch (neighbour->GetNodeKind()) {
        case KindHandler: {
            auto* taker = static_cast<IMaterialHandler*>(neighbour);
            if (!taker->IsActorAvailable() || !FindMeetPoint(*taker, category, drop, direction))
                return HandlingCost::Unreachable;
            break;
        }
        case KindStorage: {
            auto* storage = static_cast<IMaterialStorage*>(neighbour);
            const int32_t room = std::min(storage->GetFreeRoomIfAccepted(material), quantity);
            // A storage that refuses the material or is full rules out this route at once.
            if (room < 1) return HandlingCost::Unreachable;
            storage->GetAddPosition(material, room, drop, direction, pickUp);
            break;
        }
        default: drop = neighbour->GetPosition(); break;
        }
    }
    if (CanReach(pickUp) && CanReach(drop)) {
        // The price covers the task's whole quantity, not the share this handler can take: 25
        // units at a capacity of 10 cost 3 trips on both legs, while the quantity handed back is
        // 10.
        const int32_t own = task->GetQuantity();
        cost = EvaluateApproachCost(pickUp, category, own) + EvaluateTransportCost(pickUp, drop, category, own);
    }
    return finish();
}

// Reading and writing share these calls, so their order is the save format. The mesh and the
// effects are not stored but rebuilt on reading, and the partner is stored as a reference through
// HandlingReferences.
void IMaterialHandler::Serialize(Tarnwick::Serializer& s) {
    HandlingReferences& references = HandlingReferences::Of(s);
    s.Mark("IMaterialHandler");
    s.SerializeInt(m_loadMaterial);
    s.SerializeInt(m_loadCategory);
    s.SerializeInt(m_carriedQuantity);
    s.SerializeByte(m_exchangeReady);
    s.SerializeByte(m_registered);
    references.SerializeMaterialHandlerRef(m_exchangePartner);
    s.SerializeInt(m_currentTransaction);
    s.Mark("EndIMaterialHandler");
    if (s.IsReading()) {
        // The model may not be loaded yet at this point; LoadModel refreshes the display again
        // once it is.
        UpdateLoadDisplay();
        // Once every actor and sequence is read.
        m_postLoadEffects = s.ConnectPostLoad([this](Tarnwick::Serializer&) { RemakeEffects(); });
    }
}

} // namespace Build
