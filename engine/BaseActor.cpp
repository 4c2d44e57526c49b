/*
 * Turns sequence elements into a queue of orders and runs that queue against a budget of time.
 * Perform has the orders built and makes the element current; BeginFrame sets the budget, which
 * UpdateFrame then spends through RunOrders. When the queue runs empty, the current element is set
 * to state 3. A move asks the path finder for nodes, turns them into orders and gives the nodes
 * back. Elements pushed aside by an interrupting one wait in a list and are taken up again as
 * others finish. A brain, when set, can refuse elements, replace the default orders and hold the
 * queue.
 */
#include "BaseActor.h"
#include <algorithm>
#include <iterator>
#include <cmath>
#include <map>
#include "ActorMessage.h"
#include "Angles.h"
#include "Animatronics.h"
#include "EngineProvider.h"
#include "IBrain.h"
#include "IEngine.h"
#include "ISoundService.h"
#include "Messenger.h"
#include "Order.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {

using Graphics::Point3;
using PathFinding::PathFinder;
using PathFinding::PathNode;
using PathFinding::PathNodeStore;

namespace {

Point3 ToPoint3(const Vector3D<float>& v) { return Point3(v.x, v.y, v.z); }
Vector3D<float> ToVector(const Point3& p) { return Vector3D<float>(p.x, p.y, p.z); }

// Counters of the actors' names, per model.
std::map<std::string, int>& NameCounters() {
    static std::map<std::string, int> counters;
    return counters;
}

std::string NextName(const std::string& model) {
    // A model seen for the first time gets a counter of 0 from the map, so the actors of a model
    // "guard" are called guard0, guard1 and so on.
    int& counter = NameCounters()[model];
    return model + std::to_string(counter++);
}

// The smallest budget worth another pass.
constexpr float MinimumBudget = 0.001f;
// Serves as a distance for reaching a point and as radians for facing a direction.
constexpr float Close = 0.01f;
// The backwards walk: a short way to a destination behind the actor.
constexpr float BackwardsReach = 40.0f;
// Three quarters of pi, or 135 degrees from the heading.
constexpr float BackwardsFrom = 2.3561945f;
constexpr float BackwardsTo = 3.926991f;
// Least bytes of an order and of a path node in a save, marks left out.
constexpr uint64_t MinOrderBytes = 31;
constexpr uint64_t MinPathNodeBytes = 16;

// A property that is absent counts as false and is not read.
bool IsSet(const Properties& p, uint32_t id) { return p.Has(id) && p.GetBool(id); }

} // namespace

// The actor starts without an animation table or brain. Until a table is set, posture codes come
// out as 0 and HasAnimation answers false. An empty mesh name falls back to the model's: "guard"
// gives "guard.mesh".
BaseActor::BaseActor(const std::string& modelName, const std::string& meshName)
    : Mobile(modelName), m_teleportWhenUnreachable(true), m_idleAnimation(NoAnimation), m_heading(0, 0, 1),
      m_animatronics(nullptr), m_name(NextName(modelName)), m_modelName(modelName),
      m_meshName(meshName.empty() ? modelName + ".mesh" : meshName), m_variant(-1), m_currentAnimation(NoAnimation),
      m_animationValue(0), m_animationEnded(0), m_animationSpeed(1.0f), m_registered(false), m_spare(false),
      m_currentElement(nullptr), m_orderCounter(0), m_brain(nullptr), m_frameBudget(0), m_postureCode(0),
      m_waitTime(0) {}

BaseActor::~BaseActor() {
    delete m_brain;
    m_brain = nullptr;
    ReleasePath();
    // The slot connected in ConnectWalkableAreaSignal captures this, so a graph change after this
    // point must not reach it.
    m_walkableAreaConnection.disconnect();
    m_orders.clear();
}

// ---------------------------------------------------------------------------
// The sequence protocol

int BaseActor::CanAccept(SequenceElement* element) {
    // Only asks and changes nothing: 3 when the brain refuses, 0 when no element is current, 2
    // when the element ranks below the current one, 1 when it ranks equal or higher.
    if (m_brain && !m_brain->AcceptsElement(element)) return 3;
    if (!m_currentElement) return 0;
    return element->GetPriority() < m_currentElement->GetPriority() ? 2 : 1;
}

// Answers 5 when the brain refuses, 4 when the current element keeps its place, 2 when orders are
// queued and 3 when the element left nothing to run. On 4 and 5 the queue and the current element
// are as they were.
int BaseActor::Perform(SequenceElement* element) {
    if (m_brain && !m_brain->AcceptsElement(element)) return 5;
    if (m_currentElement && m_currentElement != element) {
        if (m_currentElement->ChainContains(element)) {
            // Linked to the element it performs: for one actor, running
            // together is one after the other. Aborting the current one's
            // sequence would end their own.
            if (m_currentElement->GetState() != 3) return 4;
        } else if (element->Has(Interrupting)) {
            // The element pushed aside is kept and not ended; OnElementFinished starts it again
            // later. Its orders are dropped below and have to be built anew then.
            m_interrupted.push_back(m_currentElement);
        } else if (element->GetPriority() < m_currentElement->GetPriority()) {
            // Equal priority is enough to displace: against a current element of priority 5, a new
            // one of 4 is turned away here, while one of 5 ends the current sequence below.
            return 4;
        } else {
            m_currentElement->SetSequenceState(5);
        }
    }
    // The queue is emptied first because BuildOrders only appends. Performing the current element
    // once more therefore starts it over.
    m_orders.clear();
    if (!m_brain || m_brain->WantsDefaultOrders(element)) BuildOrders(element);
    // Called before the queue is looked at, so orders that the brain adds at this point count as
    // the element's own.
    if (m_brain) m_brain->OnElementStarted(element);
    if (!m_orders.empty()) {
        m_currentElement = element;
        Halt();
        return 2;
    }
    // Reached by a move without a target, by a destination that could not be reached, by an
    // animation element without an animation and by kinds that BuildOrders does not know.
    m_currentElement = nullptr;
    return 3;
}

// The current element is cleared before the brain hears of the end, so the brain finds the actor
// without one. At most one interrupted element is taken up per call, the one that has waited
// longest.
void BaseActor::OnElementFinished(SequenceElement* element) {
    m_currentElement = nullptr;
    if (m_brain) m_brain->OnElementFinished(element);
    // Must come before the front is taken: a sequence may have gone while its element waited, and
    // the pointer would then be stale.
    ForgetDeadInterrupted();
    if (m_interrupted.empty()) return;
    SequenceElement* resumed = m_interrupted.front();
    // Taken off the list before Execute, so that an interruption raised in there finds the list
    // without it.
    m_interrupted.erase(m_interrupted.begin());
    // Only the element starts again: its sequence still runs, and would
    // perform it a second time were it set back to new.
    resumed->SetState(1);
    resumed->Execute();
}

// An interrupted element that is aborted also leaves the waiting list, or it would be started
// again later. The queue is cleared only when the current element is the one aborted.
int BaseActor::OnElementAborted(SequenceElement* element) {
    if (m_brain) m_brain->OnElementAborted(element);
    m_interrupted.erase(std::remove(m_interrupted.begin(), m_interrupted.end(), element), m_interrupted.end());
    if (element == m_currentElement) {
        m_orders.clear();
        m_currentElement = nullptr;
    }
    return 0;
}

// Removes only the orders that belong to the current element; orders of other elements stay
// queued, unlike in OnElementAborted. The pointer must still be set while the orders are compared
// with it.
void BaseActor::ClearCurrentElement() {
    if (m_currentElement)
        m_orders.remove_if([this](const std::shared_ptr<Order>& o) { return o->GetElement() == m_currentElement; });
    m_currentElement = nullptr;
}

void BaseActor::ForgetDeadInterrupted() {
    if (m_interrupted.empty()) return;
    SequenceManager& manager = SequenceManager::GetInstance();
    m_interrupted.erase(std::remove_if(m_interrupted.begin(), m_interrupted.end(),
                                       [&](SequenceElement* e) { return !manager.ContainsElement(e); }),
                        m_interrupted.end());
}

// Makes one pass over the budget and answers whether enough is left for another. With no orders
// the answer is false, whatever the budget, and the idle animation plays if there is one. The
// brain is updated once on each way through.
bool BaseActor::UpdateFrame() {
    if (m_frameBudget > 0) {
        IEngine* engine = EngineProvider::GetEngine();
        float speed = engine ? engine->GetSpeedFactor() : 1.0f;
        // A speed factor of 0 is kept out because the budget is divided by it. UpdateSounds
        // multiplies by it again.
        if (!m_sounds.empty() && speed > 0) UpdateSounds(m_frameBudget / speed, speed);
        float animationTime = AdvanceAnimation(m_frameBudget);
        if (m_orders.empty()) {
            if (m_idleAnimation != NoAnimation) PlayAnimation(1, m_idleAnimation, 0);
            if (m_brain) m_brain->Update();
            return false;
        }
        const Order& first = *m_orders.front();
        // Copied before RunOrders, which may take this order off the queue and so destroy what the
        // reference points to.
        const bool hasKind = first.HasKind(), freeRunning = first.IsFreeRunning();
        float orderTime = RunOrders();
        float budget;
        // With a budget of 0.04, 0.01 used by the animation and 0.03 by the orders, 0.03 is left,
        // whether or not the order has a kind, as the smaller use counts. A free-running order
        // ignores the animation's time: 0.01 is left if it has a kind, and nothing if it has none.
        if (!freeRunning)
            budget = hasKind ? m_frameBudget - std::min(animationTime, orderTime) : m_frameBudget - animationTime;
        else
            budget = hasKind ? m_frameBudget - orderTime : 0;
        // Remainders below the minimum, negative ones included, become 0, which ends the passes of
        // this frame.
        m_frameBudget = budget < MinimumBudget ? 0 : budget;
    }
    if (m_brain) m_brain->Update();
    return m_frameBudget > 0 && !(m_brain && m_brain->IsHolding());
}

// ---------------------------------------------------------------------------
// Life cycle

void BaseActor::Register() { m_registered = true; }

void BaseActor::Unregister() {
    m_registered = false;
    if (m_brain) m_brain->Deactivate();
    ISoundService* sounds = EngineProvider::GetSounds();
    // A handle of -1 marks an entry that was started without a sound service, so there is nothing
    // to stop for it.
    for (const SoundEntry& entry : m_sounds)
        if (entry.started && entry.handle != -1 && sounds) sounds->StopSound(entry.handle);
    m_sounds.clear();
    ActorMessage message(0, this, nullptr);
    PostMessage(message);
}

// Has to run before the UpdateFrame calls of a frame, as they only use the budget up. A frame time
// of 0.02 at speed factor 2 gives 0.04. Without an engine the budget is 0 and no order runs.
void BaseActor::BeginFrame() {
    IEngine* engine = EngineProvider::GetEngine();
    m_frameBudget = engine ? engine->GetFrameTime() * engine->GetSpeedFactor() : 0.0f;
}

// Takes ownership: the former brain is deleted, and the destructor deletes the last one. Setting
// the same brain again keeps it alive, and null leaves the actor without one.
IBrain* BaseActor::SetBrain(IBrain* brain) {
    if (brain != m_brain) delete m_brain;
    m_brain = brain;
    return brain;
}

void BaseActor::OnLoaded() {
    // A zero heading has no direction to turn from: Angles::Signed would answer 0 and a turn would
    // count as done.
    if (m_heading.IsZero()) m_heading = GetHeading();
    // Saved path nodes hold no position: a move in progress plans again on
    // the graph as it was loaded.
    ReleasePath();
    // Only a move with orders left is planned again. One whose queue is already empty is left for
    // RunOrders to finish.
    if (m_currentElement && m_currentElement->GetTypeId() == MoveElement && !m_orders.empty()) {
        Halt();
        m_orders.clear();
        BuildOrders(m_currentElement);
    }
}

// ---------------------------------------------------------------------------
// Building orders

uint16_t BaseActor::GetPostureCodeFor(int elementKind) {
    // Code 0 leaves the posture alone: RunOrders does not take it over. With a table, a model that
    // lacks one of the names below makes GetNameIndex throw UnknownAnimationException.
    if (!m_animatronics) return 0;
    switch (elementKind) {
    case WaitElement: return m_animatronics->GetPostureCode("upright", "wait");
    case FacePointElement:
    case MoveElement:
    case FaceDirectionElement: return m_animatronics->GetPostureCode("move", "move");
    default: return 0;
    }
}

// Appends to the queue and never clears it, so the callers do that first. A move gives an order
// for each path node that is not Special, the other kinds a single order, plus transitions where
// the posture changes.
void BaseActor::BuildOrders(SequenceElement* element) {
    const int kind = int(element->GetTypeId());
    if (kind == MoveElement) {
        if (!element->Has(MoveTarget)) return; // a move to nowhere
        const Point3 destination = ToPoint3(element->GetVector3(MoveTarget));
        try {
            BuildMoveOrders(element, destination);
        } catch (const PathFinder::PointNotReachable&) {
            // The search may have thrown with nodes already in the path, and they have to go back
            // to the store.
            ReleasePath();
            if (!m_teleportWhenUnreachable) return;
            ExceptionLog::GetInstance().LogWarning("Unable to reach position, teleporting actor !", "BaseActor",
                                                   TARNWICK_STAMP, __LINE__);
            SetPosition(destination);
            // The same state that RunOrders sets when a queue runs empty. Here no order was
            // queued, so the element is finished on the spot.
            element->SetState(3);
        }
        return;
    }

    auto order = std::make_shared<Order>(element, this);
    uint16_t code = GetPostureCodeFor(kind);
    switch (kind) {
    case WaitElement: {
        uint32_t animation = 0;
        // An override brings its own posture, the upper 16 bits of the id: 0x02030005 gives code
        // 0x0203.
        if (element->Has(AnimationOverride)) {
            animation = uint32_t(element->GetInt(AnimationOverride));
            code = Animatronics::GetStatePosture(animation);
        } else if (m_animatronics) {
            animation = m_animatronics->ComposeAnimationId(code, "wait");
        }
        order->SetAnimation(true, animation, 2, 0);
        order->SetId(NextOrderId());
        // The time left is kept in the actor and not in the order, so there is one running wait at
        // a time; ExecuteOrder counts it down.
        if (element->Has(WaitDuration)) {
            order->SetKind(Order::TimedWait);
            m_waitTime = element->GetFloat(WaitDuration);
        }
        break;
    }
    case FacePointElement:
    case FaceDirectionElement: {
        // Turning on the spot borrows the animations and the turn speed of the walk mode, so
        // SetUpMovementModes has to come first for them to have values.
        const MovementMode& walk = m_modes[WalkMode];
        order->SetAnimation(true, walk.moveAnimation, 2, 0);
        order->SetKind(kind == FacePointElement ? Order::FacePoint : Order::FaceDirection);
        order->properties.SetInt(Order::TurnLeftAnimation, int32_t(walk.turnLeft));
        order->properties.SetInt(Order::TurnRightAnimation, int32_t(walk.turnRight));
        order->properties.SetFloat(Order::TurnSpeed, walk.turnSpeed);
        order->SetId(NextOrderId());
        break;
    }
    case AnimationElement: {
        if (!element->Has(AnimationOverride)) return; // nothing to play
        uint32_t animation = uint32_t(element->GetInt(AnimationOverride));
        code = Animatronics::GetStatePosture(animation);
        order->SetAnimation(false, animation, 2, 0);
        order->SetId(NextOrderId());
        break;
    }
    default: return;
    }
    order->SetPostureCode(code);
    m_orders.push_back(order);
    if (code != m_postureCode && m_animatronics)
        m_animatronics->QueueActionOrder(this, element, m_orders, m_postureCode, code, 1);
}

void BaseActor::BuildMoveOrders(SequenceElement* element, const Point3& destination) {
    // One id for all legs of the path. ExecuteMoveStep knows by it that the walk goes on, and
    // result 2 in RunOrders removes all legs that are left at once.
    const int32_t group = NextOrderId();
    float referenceHeight = GetHeight();
    const uint16_t code = GetPostureCodeFor(MoveElement);
    const Point3 start = GetPosition();
    ReleasePath();
    // A straight move skips the search: its single node is the destination itself, so it cannot
    // end in PointNotReachable.
    if (IsSet(*element, StraightMove)) {
        PathNode* node = PathNodeStore::GetInstance().Take();
        node->Init(PathNode::Plain, nullptr, ToVector(destination), ToVector(destination),
                   PathFinding::PathSearchSettings(), 1.0f);
        node->avoidanceOff = false;
        m_path.push_back(node);
    } else {
        FindPathFor(destination, m_path);
    }

    // The animation of an action in the move posture, or the mode's own when
    // the model lacks that action.
    auto animationOf = [&](const char* action, const MovementMode& mode) {
        // An action can be lacking in two ways: its name is not in the list, which throws, or the
        // name is there but has no entry under this posture. Both lead to the mode's animation.
        if (m_animatronics) try {
                uint32_t id = m_animatronics->ComposeAnimationId(code, action);
                if (m_animatronics->HasAnimation(id)) return id;
            } catch (const Animatronics::UnknownAnimationException&) {}
        return mode.moveAnimation;
    };
    // Walking backwards: a short way to a destination behind the actor.
    bool backwards = false;
    // An orderKind of 0 means that the mode was not filled. A destination 30 away at 2.5 radians
    // from the heading is walked to backwards; at 50 away, or at 1 radian, the actor walks
    // forwards.
    if (m_modes[BackwardsMode].orderKind != 0 && Distance(start, destination) <= BackwardsReach) {
        float angle = Angles::Unsigned(GetHeading(), destination - start);
        backwards = angle > BackwardsFrom && angle < BackwardsTo;
    }

    EngineProvider& provider = EngineProvider::GetCurrent();
    const MovementMode* mode = &m_modes[WalkMode];
    uint32_t animation = animationOf("move", *mode);
    bool stepBackwards = false;
    uint16_t lastCode = m_postureCode;
    const size_t count = m_path.size();
    size_t index = 0;
    for (auto at = m_path.begin(); at != m_path.end(); ++at) {
        PathNode* node = *at;
        // Counted before the switch, since a Special node leaves the loop body early and is still
        // part of count.
        const size_t i = index++;
        switch (node->kind) {
        case PathNode::Plain:
            mode = &m_modes[WalkMode];
            animation = animationOf("move", *mode);
            stepBackwards = backwards;
            if (backwards) animation = m_modes[BackwardsMode].moveAnimation;
            // Stairs and slopes are judged against the height of the last plain node, or of the
            // actor when none came before.
            referenceHeight = provider.GetHeight(node->position);
            break;
        case PathNode::StairStep: {
            mode = &m_modes[StairsMode];
            // A step still at the height of the way before it (the stair's
            // foot) goes the way of the nodes it leads to, up to the first
            // one off the stair.
            float height = provider.GetHeight(node->position);
            // With a reference height of 0, a first step at 0 and the next at 3, the height
            // becomes 3 and the first step already plays "stair up".
            for (auto next = std::next(at); height == referenceHeight && next != m_path.end(); ++next) {
                height = provider.GetHeight((*next)->position);
                if ((*next)->kind != PathNode::StairStep) break;
            }
            // Equal heights count as down, here and for slopes.
            animation = animationOf(height > referenceHeight ? "stair up" : "stair down", *mode);
            stepBackwards = false;
            break;
        }
        case PathNode::SlopeMiddle:
            mode = &m_modes[SlopeMode];
            animation = animationOf(
                provider.GetHeight(node->position) > referenceHeight ? "monter pente" : "descendre pente", *mode);
            stepBackwards = false;
            break;
        // A Special node gets no order from this loop; whatever it needs is left to
        // OnSpecialPathNode. The continue goes on to the next node.
        case PathNode::Special: OnSpecialPathNode(node, element); continue;
        default: break; // as the node before
        }

        const Point3 position = ToPoint3(node->position);
        auto order = std::make_shared<Order>(element, this);
        Properties& p = order->properties;
        order->SetId(group);
        p.SetVector3(Order::Target, node->position);
        // Kept relative to the destination, and StartOrder adds the target back: destination
        // (10,0,0) and action point (10,0,5) store (0,0,5). Only an order that ends at the
        // destination gets it.
        if (Distance(position, destination) < Close && element->Has(ActionPoint))
            p.SetVector3(Order::LookOffset, ToVector(ToPoint3(element->GetVector3(ActionPoint)) - destination));
        order->SetAnimation(true, animation, 1, 0);
        order->SetKind(mode->orderKind);
        p.SetBool(Order::AvoidanceOff, node->avoidanceOff);
        p.SetFloat(Order::Speed, mode->speed);
        p.SetFloat(Order::CurveSpeed, mode->curveSpeed);
        p.SetFloat(Order::MinCurveSpeed, mode->minCurveSpeed);
        p.SetFloat(Order::Acceleration, mode->acceleration);
        p.SetFloat(Order::TurnSpeed, mode->turnSpeed);
        p.SetFloat(Order::TurnTolerance, mode->turnTolerance);
        p.SetInt(Order::TurnLeftAnimation, int32_t(mode->turnLeft));
        p.SetInt(Order::TurnRightAnimation, int32_t(mode->turnRight));
        p.SetBool(Order::LastNode, i + 1 == count);
        if (stepBackwards) p.SetBool(Order::Backwards, true);
        // Has to follow the mode's speed set above, which it replaces on every leg.
        if (element->Has(SpeedOverride)) p.SetFloat(Order::Speed, element->GetFloat(SpeedOverride));
        if (element->Has(MoveBackwards)) p.SetBool(Order::MoveBackwards, element->GetBool(MoveBackwards));
        uint16_t orderCode = code;
        // The override replaces the animation of every leg, stairs and slopes included, and its
        // posture with it.
        if (element->Has(AnimationOverride)) {
            uint32_t id = uint32_t(element->GetInt(AnimationOverride));
            order->SetAnimation(true, id, 2, 0);
            orderCode = Animatronics::GetStatePosture(id);
        }
        order->SetPostureCode(orderCode);
        m_orders.push_back(order);
        // Compared with the code of the leg before, so a transition is asked for once per change
        // and not for every leg.
        if (orderCode != lastCode && m_animatronics) {
            m_animatronics->QueueActionOrder(this, element, m_orders, lastCode, orderCode, 1);
            lastCode = orderCode;
        }
    }
    // The orders hold copies of what they need from the nodes, so the path can go back to the
    // store.
    ReleasePath();
}

// Throws PointNotReachable through to BuildOrders when the search finds no way. The path is filled
// with nodes that ReleasePath must give back.
void BaseActor::FindPathFor(const Point3& destination, PathFinding::Path& path) {
    PathFinding::PathSearchSettings settings;
    settings.width = GetSize();
    settings.stepCost = 0;
    settings.spareAngle = 360.0f;
    settings.spareValue = 0;
    settings.costCallback = costCallback;
    settings.heuristicCallback = heuristicCallback;
    settings.smoothingFilter = smoothingFilter;
    // Stairs are opened to the search only if the model can play "stair up" in the move posture;
    // without a table, or without the name, the path stays off them.
    settings.stairsAllowed = false;
    if (m_animatronics) try {
            settings.stairsAllowed = m_animatronics->HasAnimation(
                m_animatronics->ComposeAnimationId(GetPostureCodeFor(MoveElement), "stair up"));
        } catch (const Animatronics::UnknownAnimationException&) {}
    settings.spareFlag = false;
    // Called last, so that it can change any of the settings made above.
    AdjustPathSearch(settings);

    PathFinder& finder = PathFinder::GetInstance();
    const Vector3D<float> from = ToVector(GetPosition()), to = ToVector(destination);
    finder.FindSmoothPath(from, to, path, settings);
}

void BaseActor::ReleasePath() {
    if (!m_path.empty()) PathNodeStore::GetInstance().Give(m_path);
}

// ---------------------------------------------------------------------------
// Running orders

void BaseActor::StartOrder(Order& order) {
    // Runs once per order, just before its first run, as RunOrders checks the started mark that is
    // set here.
    OnOrderStarting(0);
    if (order.HasAnimation() && order.GetAnimation() != NoAnimation)
        PlayAnimation(order.GetPlayMode(), order.GetAnimation(), order.GetBlend());
    // Avoidance is on unless the order says otherwise; all three switches go together.
    const bool avoidance = !IsSet(order.properties, Order::AvoidanceOff);
    SetAvoidanceSwitches(avoidance, avoidance, avoidance);
    order.SetStarted();
    if (order.properties.Has(Order::Target)) {
        // Only the last leg asks to arrive. The legs before it are passed through on the way to
        // the next target.
        const bool arrive = IsSet(order.properties, Order::LastNode);
        const Point3 point = ToPoint3(order.properties.GetVector3(Order::Target));
        if (order.properties.Has(Order::LookOffset))
            SetTarget(point, arrive, point + ToPoint3(order.properties.GetVector3(Order::LookOffset)));
        else
            SetTargetPoint(point, arrive);
    }
}

// Runs orders from the front until one needs more time, the budget is spent, the brain holds or
// the queue is empty, and answers the time used in all.
float BaseActor::RunOrders() {
    // Each order after the first gets what the ones before it left of the budget.
    const float budget = m_frameBudget;
    float total = 0;
    // Orders read their share from m_frameBudget, while UpdateFrame subtracts from the whole. With
    // 0.04 and a first order that uses 0.03, the second sees 0.01, and the field is back at 0.04
    // on every way out.
    struct Restore {
        float& field;
        float value;
        ~Restore() { field = value; }
    } restore{m_frameBudget, budget};
    // The limit ends a pass in which orders keep completing without using any time.
    for (int n = 0; n < MaxOrdersPerPass; ++n) {
        if (m_orders.empty()) {
            // Only an element still in state 2 is finished; one that was set to another state
            // meanwhile keeps it.
            if (m_currentElement && m_currentElement->GetState() == 2) m_currentElement->SetState(3);
            return total;
        }
        if (m_brain && m_brain->IsHolding()) return total;
        // The first order runs however small the budget is; later ones need at least the minimum.
        if (n > 0 && budget - total < MinimumBudget) return total;
        m_frameBudget = std::max(budget - total, 0.0f);
        // The copy keeps the order alive while it runs, even if the run clears the queue.
        std::shared_ptr<Order> order = m_orders.front();
        if (!order->IsStarted()) StartOrder(*order);
        float consumed = 0;
        const int result = order->Run(consumed);
        total += consumed;
        // Result 1 ends this order and 2 ends all orders with its id. With any other result the
        // order stays in front and is run again in a later pass.
        if (result != 1 && result != 2) return total;
        // An order that changed the queue itself is not completed here.
        if (m_orders.empty() || m_orders.front() != order) return total;
        // The posture is taken over only once the order is complete, and a position shift applies
        // only together with a posture code other than 0.
        if (order->GetPostureCode() != 0) {
            m_postureCode = order->GetPostureCode();
            if (order->properties.Has(Order::PositionShift))
                SetPosition(GetPosition() + ToPoint3(order->properties.GetVector3(Order::PositionShift)));
        }
        if (result == 2) {
            const int32_t id = order->GetId();
            m_orders.remove_if([id](const std::shared_ptr<Order>& o) { return o->GetId() == id; });
        } else {
            m_orders.pop_front();
        }
    }
    return total;
}

// Answers 0 while the order goes on and 1 when it is done, as RunOrders reads it. An unknown kind,
// or a turn without an action point, is done at once and so cannot block the queue.
int BaseActor::ExecuteOrder(int kind, SequenceElement* element, Order& order, float& consumed) {
    switch (kind) {
    case Order::MoveStep: return ExecuteMoveStep(element, order, consumed);
    case Order::FacePoint: {
        if (!element || !element->Has(ActionPoint)) return 1;
        // Worked out anew on each pass, so the turn follows when the actor's position changes. For
        // FaceDirection the same property holds the direction itself.
        Point3 direction = ToModelDirection(ToPoint3(element->GetVector3(ActionPoint)) - GetPosition()).Normalised();
        Point3 heading = m_heading.IsZero() ? GetHeading() : m_heading;
        return ExecuteFace(order, direction, heading, consumed);
    }
    case Order::FaceDirection: {
        if (!element || !element->Has(ActionPoint)) return 1;
        return ExecuteFace(order, ToPoint3(element->GetVector3(ActionPoint)).Normalised(), GetHeading(), consumed);
    }
    case Order::TimedWait: {
        // A wait of 0.05 with a budget of 0.04 uses all of it and goes on; the next pass uses
        // 0.01, completes and leaves 0.03 to the following order.
        float c = std::min(m_waitTime, m_frameBudget);
        m_waitTime -= c;
        consumed = c;
        return m_waitTime > 0 ? 0 : 1;
    }
    default: return 1;
    }
}

namespace {
// A turn animation, or the order's own where the mode has none.
uint32_t TurnAnimation(const Order& order, uint32_t property) {
    // Both 0 and NoAnimation stand for no turn animation.
    uint32_t id = order.properties.Has(property) ? uint32_t(order.properties.GetInt(property)) : BaseActor::NoAnimation;
    return id == BaseActor::NoAnimation || id == 0 ? order.GetAnimation() : id;
}
} // namespace

int BaseActor::ExecuteFace(Order& order, const Point3& direction, const Point3& heading, float& consumed) {
    const Point3 up = GetUpAxis();
    float angle = Angles::Signed(heading, direction, up);
    // The direction is zero when the point to face is where the actor stands, and there is nothing
    // to turn to. The wait animation then takes over from the turning one.
    if (direction.IsZero() || std::fabs(angle) <= Close) {
        if (m_animatronics) try {
                uint32_t wait = m_animatronics->ComposeAnimationId(GetPostureCodeFor(WaitElement), "wait");
                if (m_animatronics->HasAnimation(wait)) PlayAnimation(1, wait, 0);
            } catch (const Animatronics::UnknownAnimationException&) {}
        return 1;
    }
    // A model without a turn speed turns at once.
    const float turnSpeed = order.properties.Has(Order::TurnSpeed) ? order.properties.GetFloat(Order::TurnSpeed) : 0;
    // With an angle of 1 radian, a turn speed of 2 and a budget of 0.04, the step is 0.08 and the
    // whole budget is used. With 0.05 left to turn, the step is 0.05 and only 0.025 is used.
    float step = turnSpeed > 0 ? std::min(std::fabs(angle), turnSpeed * m_frameBudget) : std::fabs(angle);
    consumed = turnSpeed > 0 ? step / turnSpeed : 0;
    if (angle < 0) step = -step;
    // Turning the direction by -angle gives the old heading, so step - angle lies one step closer
    // to the goal: for angle 1 and step 0.08 it is turned by -0.92.
    SetHeading(Angles::Rotate(direction, up, step - angle).Normalised());
    uint32_t turn = TurnAnimation(order, angle < 0 ? Order::TurnLeftAnimation : Order::TurnRightAnimation);
    if (turn != 0 && turn != NoAnimation) PlayAnimation(1, turn, 0);
    // Goes on even when this step closed the angle; the next pass finds it within the limit and
    // completes the order.
    return 0;
}

int BaseActor::ExecuteMoveStep(SequenceElement*, Order& order, float& consumed) {
    const Point3 target = ToPoint3(order.properties.GetVector3(Order::Target));
    const Point3 position = GetPosition();
    // Arrived when the target is no longer set or lies within reach. This is tested before
    // steering, so an arrival made by Steer below is noticed on the next pass.
    if (!HasTarget() || Distance(position, target) < Close) {
        // The walk goes on without a stop when the next order belongs to the same path.
        auto it = std::find_if(m_orders.begin(), m_orders.end(),
                               [&](const std::shared_ptr<Order>& o) { return o.get() == &order; });
        if (it != m_orders.end()) ++it;
        // Returns without Halt, so the actor keeps its motion into the next leg.
        if (it != m_orders.end() && order.HasGroupId() && (*it)->GetId() == order.GetId()) {
            ClearBackwards();
            return 1;
        }
        Halt();
        if (HasAnimation("upright", "wait", "wait")) PlayAnimationByNames("upright", "wait", "wait");
        ClearBackwards();
        return 1;
    }
    const bool backwards = IsSet(order.properties, Order::MoveBackwards);
    if (backwards) SetBackwards();
    float angle = Angles::Signed(GetHeading(), target - position, GetUpAxis());
    // Seen from an actor that walks backwards, left and right change places.
    if (backwards) angle = -angle;
    const float tolerance =
        order.properties.Has(Order::TurnTolerance) ? order.properties.GetFloat(Order::TurnTolerance) : 0;
    uint32_t animation = order.GetAnimation();
    // Beyond the tolerance the turn animation replaces the walking one while Steer still moves the
    // actor. Without a tolerance property any angle other than 0 counts as turning.
    if (std::fabs(angle) > tolerance)
        animation = TurnAnimation(order, angle < 0 ? Order::TurnLeftAnimation : Order::TurnRightAnimation);
    if (animation != 0 && animation != NoAnimation) PlayAnimation(1, animation, 0);
    consumed = Steer(m_frameBudget);
    return 0;
}

void BaseActor::OnWalkableAreaChanged(float height) {
    // Only a move depends on the walkable area; other elements keep their orders.
    if (m_orders.empty() || !m_currentElement || m_currentElement->GetTypeId() != MoveElement) return;
    const Point3 position = GetPosition();
    for (const std::shared_ptr<Order>& order : m_orders) {
        // Looks no further than the unbroken run of move steps at the front of the queue.
        if (!order->HasKind() || order->GetKind() != Order::MoveStep) break;
        if (!IsSet(order->properties, Order::AvoidanceOff) || height != GetHeight()) continue;
        // Each target is tested from where the actor stands now, not from the leg before it. The
        // first blocked one causes the whole move to be planned again.
        if (PathFinder::GetInstance().IsPassable(ToVector(position), order->properties.GetVector3(Order::Target),
                                                 GetSize()))
            continue;
        Halt();
        m_orders.clear();
        BuildOrders(m_currentElement);
        // The queue walked here is gone: the new one is not looked at again.
        return;
    }
}

// Takes its time from the engine and not from what is left of the budget. With 0.05 remaining and
// a frame of 0.02 it leaves 0.03 and answers false. Without an engine nothing is counted down.
bool BaseActor::Countdown(float& remaining, float& consumed) {
    IEngine* engine = EngineProvider::GetEngine();
    float frame = engine ? engine->GetFrameTime() * engine->GetSpeedFactor() : 0.0f;
    consumed = std::min(remaining, frame);
    remaining -= consumed;
    return remaining <= 0;
}

// ---------------------------------------------------------------------------
// Sounds

void BaseActor::QueueAnimationSound(uint32_t animation) {
    if (!m_animatronics || animation == NoAnimation) return;
    // May draw a variant and write it to m_variant, so the sound belongs to the variant that the
    // member then names. An id without variants throws InvalidAnimation.
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(animation, m_variant);
    if (!variant.sound) return;
    SoundEntry entry;
    entry.animation = animation;
    entry.sound = variant.sound;
    entry.delay = variant.soundDelay;
    m_sounds.push_back(entry);
}

void BaseActor::StopAnimationSound(uint32_t animation) {
    if (!m_animatronics || animation == NoAnimation) return;
    // The chosen variant belongs to the current animation only.
    int index = animation == m_currentAnimation ? m_variant : 0;
    // Given a local index, so that a new draw does not change the variant of the current
    // animation.
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(animation, index);
    if (!variant.sound) return;
    ISoundService* sounds = EngineProvider::GetSounds();
    m_sounds.remove_if([&](const SoundEntry& entry) {
        // Entries are matched by sound, not by animation. One still waiting for its delay stays in
        // the list and will play.
        if (!entry.started || entry.sound != variant.sound) return false;
        if (sounds && entry.handle != -1) sounds->StopSound(entry.handle);
        return true;
    });
}

void BaseActor::UpdateSounds(float time, float speedFactor) {
    if (m_sounds.empty()) return;
    ISoundService* sounds = EngineProvider::GetSounds();
    const Point3 position = GetPosition(), velocity = GetVelocity();
    for (SoundEntry& entry : m_sounds) {
        // Undoes the division in UpdateFrame: a budget of 0.04 at factor 2 comes in as 0.02 and
        // adds 0.04, so delays run in game time.
        entry.elapsed += time * speedFactor;
        if (entry.started) {
            if (sounds && entry.handle != -1) sounds->SetSound3D(entry.handle, position, velocity);
        } else if (entry.elapsed > entry.delay) {
            entry.handle =
                sounds ? sounds->PlaySound3D(entry.sound, position, velocity, ISoundService::EffectsGroup) : -1;
            // Set even when no service is there to play it, so the entry is not tried again.
            entry.started = true;
        }
    }
}

// ---------------------------------------------------------------------------
// Queries

Sequence* BaseActor::MoveTo(const Point3& position) {
    // Puts no order in the queue itself: the move is handed to the sequence manager as a sequence
    // with one element.
    auto* sequence = new Sequence(0);
    Properties properties;
    properties.SetVector3(MoveTarget, ToVector(position));
    sequence->AddElement(new SequenceElement(this, MoveElement, properties));
    SequenceManager::GetInstance().AddSequence(sequence);
    return sequence;
}

// Also the width that the path search uses for the actor.
float BaseActor::GetSize() { return m_animatronics ? m_animatronics->GetSize() : 0.1f; }

float BaseActor::GetSteerParameter(int index) {
    // Always the walk mode, even while a stair or slope leg is being run.
    const MovementMode& walk = m_modes[WalkMode];
    switch (index) {
    case Speed: return walk.speed;
    case CurveSpeed: return walk.curveSpeed;
    case MinCurveSpeed: return walk.minCurveSpeed;
    case Acceleration: return walk.acceleration;
    // The brake power is a factor on the acceleration: 10000 and 5 give 50000.
    case Deceleration: return walk.acceleration * walk.brakePower;
    case TurnSpeed: return walk.turnSpeed;
    case TurnTolerance: return walk.turnTolerance;
    default: return 0;
    }
}

// An empty queue is not enough to be idle: the actor stays busy while the sequence of its current
// element runs.
bool BaseActor::IsBusy() const {
    return !m_orders.empty() || (m_currentElement && m_currentElement->IsSequenceRunning());
}

// Ends the whole sequence with state 5, as Perform does with an element it displaces.
// FinishCurrent instead sets state 3 on the element alone, and neither halts the actor nor clears
// the current element.
void BaseActor::Stop() {
    m_orders.clear();
    if (SequenceElement* current = m_currentElement) current->SetSequenceState(5);
    m_currentElement = nullptr;
    Halt();
}

void BaseActor::FinishCurrent() {
    m_orders.clear();
    if (m_currentElement && m_currentElement->IsSequenceRunning()) m_currentElement->SetState(3);
}

Graphics::Point3 BaseActor::GetTargetPosition() {
    // With no move under way the actor's own position is the answer, so callers get a valid point
    // either way.
    if (m_currentElement && m_currentElement->GetTypeId() == MoveElement && m_currentElement->Has(MoveTarget))
        return ToPoint3(m_currentElement->GetVector3(MoveTarget));
    return GetPosition();
}

bool BaseActor::IsPlaying(const std::string& posture, const std::string& state, const std::string& action) const {
    // Throws for unknown names and for a combination the model lacks, since GetAnimationId does;
    // HasAnimation can be asked first. Without a table the answer is false.
    return m_animatronics && m_animatronics->GetAnimationId(posture, state, action) == m_currentAnimation;
}

bool BaseActor::HasAnimation(const std::string& posture, const std::string& state, const std::string& action) const {
    return m_animatronics && m_animatronics->HasAnimation(posture, state, action);
}

void BaseActor::ConnectWalkableAreaSignal() {
    // Drops an earlier connection first, so that connecting twice does not plan a move twice per
    // change.
    m_walkableAreaConnection.disconnect();
    m_walkableAreaConnection = PathFinder::GetInstance().GetGraphChangedSignal().connect(
        [this](float height) { OnWalkableAreaChanged(height); });
}

void BaseActor::DisconnectWalkableAreaSignal() { m_walkableAreaConnection.disconnect(); }

// Needs the animation table to be set, and has to run again when another is set, because the modes
// hold ids and values copied from it.
void BaseActor::SetUpMovementModes() {
    for (MovementMode& mode : m_modes) mode = MovementMode();
    MovementMode& walk = m_modes[WalkMode];
    FillMovementMode("move", "move", "move", walk);
    // The two turn animations are used only as a pair; if one is missing, the walk animation
    // serves for both sides.
    bool turns = HasAnimation("move", "move", "turn_left") && HasAnimation("move", "move", "turn_right");
    walk.turnLeft = turns ? m_animatronics->GetAnimationId("move", "move", "turn_left") : walk.moveAnimation;
    walk.turnRight = turns ? m_animatronics->GetAnimationId("move", "move", "turn_right") : walk.moveAnimation;
    FillMovementMode("move", "monter echelle", "move", m_modes[LadderMode]);
    // The stair and slope modes take their speeds from this one action. BuildMoveOrders chooses
    // the up or down animation for each node and falls back to the one given here.
    FillMovementMode("move", "move", "stair down", m_modes[StairsMode]);
    FillMovementMode("move", "move", "monter pente", m_modes[SlopeMode]);
    FillMovementMode("move", "move", "move", m_modes[BackwardsMode]);
}

void BaseActor::FillMovementModeFromModel(const std::string& posture, const std::string& state,
                                          const std::string& action, MovementMode& mode) const {
    // Reset first, so a missing animation leaves default values and nothing of an earlier model.
    mode = MovementMode();
    if (!m_animatronics || !m_animatronics->HasAnimation(posture, state, action)) return;
    const uint32_t id = m_animatronics->GetAnimationId(posture, state, action);
    // Fixed at the first variant, so the speeds do not depend on a random draw.
    int variant = 0;
    const Animatronics::ActionVariant& v = m_animatronics->GetActionVariant(id, variant);
    mode.orderKind = 1;
    mode.moveAnimation = id;
    mode.speed = v.speed;
    mode.curveSpeed = v.curveSpeed;
    mode.minCurveSpeed = v.minCurveSpeed;
    mode.acceleration = v.acceleration;
    mode.turnSpeed = v.turnSpeed;
    mode.turnTolerance = v.turnTolerance;
    mode.brakePower = v.brakePower;
}

// ---------------------------------------------------------------------------
// Saving

void BaseActor::Serialize(Serializer& s) {
    // One routine both reads and writes, so the order of these calls is the save format: a field
    // moved or added without a version check makes older saves unreadable.
    Mobile::Serialize(s);
    s.Mark("BaseActor");
    s.SerializeByte(m_animationEnded);
    s.ReadWrite16(m_animationValue);
    s.SerializeInt(m_currentAnimation);
    s.SerializeInt(m_variant);
    s.ReadWrite16(m_postureCode);
    // An element whose sequence has gone must not be written as a pointer.
    if (s.IsWriting() && m_currentElement && !SequenceManager::GetInstance().ContainsElement(m_currentElement))
        m_currentElement = nullptr;
    // Older saves have no heading; reading one leaves the member as it was.
    if (s.GetVersion() >= HeadingVersion) {
        s.SerializeInt(m_heading.x);
        s.SerializeInt(m_heading.y);
        s.SerializeInt(m_heading.z);
    }

    // Has to come before the count is taken, which must match the number of pointers written.
    if (s.IsWriting()) ForgetDeadInterrupted();
    s.Mark("VectorCollection");
    uint32_t count = uint32_t(m_interrupted.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // The count comes from the save, so it is checked before the list grows to it; orders and
        // path nodes do the same.
        s.RequireCount(count, 4, "interrupted elements");
        // The empty slots let the same loop below serve for reading and writing.
        m_interrupted.assign(count, nullptr);
    }
    for (SequenceElement*& element : m_interrupted) s.SerializeElementPointer(element);
    s.Mark("EndVectorCollection");
    s.SerializeElementPointer(m_currentElement);
    s.SerializeByte(m_spare);

    s.Mark("ListCollection");
    count = uint32_t(m_orders.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const std::shared_ptr<Order>& order : m_orders) order->Serialize(s);
    } else {
        s.RequireCount(count, MinOrderBytes, "orders");
        m_orders.clear();
        for (uint32_t i = 0; i < count; ++i) {
            // Built without element or actor; its own Serialize fills it in.
            m_orders.push_back(std::make_shared<Order>(nullptr, nullptr));
            m_orders.back()->Serialize(s);
        }
    }
    s.Mark("EndListCollection");

    s.Mark("FactoriedCollection");
    count = uint32_t(m_path.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (PathNode* node : m_path) node->Serialize(s);
    } else {
        s.RequireCount(count, MinPathNodeBytes, "path nodes");
        // Nodes still held go back to the store before others are taken for the saved ones.
        ReleasePath();
        for (uint32_t i = 0; i < count; ++i) {
            m_path.push_back(PathNodeStore::GetInstance().Take());
            m_path.back()->Serialize(s);
        }
        // OnLoaded looks at the current element and plans on the path graph, so it waits until the
        // load is over.
        m_postLoadConnection = s.ConnectPostLoad([this](Serializer&) { OnLoaded(); });
    }
    s.Mark("EndFactoriedCollection");
    s.Mark("EndBaseActor");
}

} // namespace Tarnwick
