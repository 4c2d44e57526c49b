/*
 * Runs a crane as a relay in the logistics graph, turning booked loads and vehicle lifts into a
 * sorted task queue. FindRoute keeps the next node; StartAdd notes the pick-up and books the
 * onward transaction, whose StartRemove queues the task. UpdateIdle makes the front task a
 * sequence, and OnElementFinished ends the inbound transaction at pick-up and the outbound one at
 * set-down. PendingPickUp and m_onwardNode are hand-over slots between these calls, so the order
 * matters. A crane unfolds before it lifts, and folding ends its work.
 */
#include "Entities/Brains/BrainCrane.h"
#include <cmath>
#include "BaseActor.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextEvent.h"
#include "Core/Messages/VehicleMessage.h"
#include "Construction/Geometry/RectZone.h"
#include "Entities/Crane.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Core/Save/SaveVersions.h"
#include "Settings.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

Tarnwick::Graphics::Point3 ToPoint3(const Tarnwick::Vector3D<float>& v) { return {v.x, v.y, v.z}; }

float Distance(const Tarnwick::Vector3D<float>& a, const Tarnwick::Vector3D<float>& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The priority belongs to the first listener of the inbound transaction; a task without one gets
// DefaultPriority. Values are rounded, so 1.6 and 2.4 both rank as 2 and the task id then decides.
int32_t PriorityOf(const CraneTask& task, Logistics* logistics) {
    HandlingTransaction* inbound = logistics ? logistics->GetTransaction(task.inboundTransaction) : nullptr;
    std::shared_ptr<HandlingTask> listener = inbound ? inbound->GetFirstListener() : nullptr;
    return listener ? int32_t(std::lround(listener->GetPriorityValue())) : BrainCrane::DefaultPriority;
}

} // namespace

BrainCrane::BrainCrane(Tarnwick::BaseActor* actor)
    : BrainCrane(actor, LogisticsServices::Get().RequireLogistics("A crane's brain")) {}

BrainCrane::BrainCrane(Tarnwick::BaseActor* actor, Logistics& logistics)
    : IMaterialHandler(actor, TypeName, logistics) {}

// Named with its class because a virtual call from a destructor would reach no further than this
// class anyway.
BrainCrane::~BrainCrane() { BrainCrane::Deactivate(); }

Crane* BrainCrane::GetCrane() const { return dynamic_cast<Crane*>(GetActor()); }

// One slot shared by all crane brains. A take order fills it and the next put order reads it, so
// no other take may come between the two.
Tarnwick::Vector3D<float>& BrainCrane::PendingPickUp() {
    static Tarnwick::Vector3D<float> point;
    return point;
}

// ---- brain

void BrainCrane::RegisterStates() {
    // Lifting has no update, so the queue is not looked at while a lift runs; the last element of
    // the lift carries Idle to bring UpdateIdle back. Folded has no callbacks either.
    RegisterState(Idle, nullptr, [this] { return UpdateIdle(); }, nullptr);
    RegisterState(Lifting, nullptr, nullptr, nullptr);
    RegisterState(Unfolding, [this] { EnterUnfolding(); }, [this] { return UpdateUnfolding(); }, nullptr);
    RegisterState(Folding, nullptr, [this] { return UpdateFolding(); }, [this] { LeaveFolding(); });
    RegisterState(Folded, nullptr, nullptr, nullptr);
}

// Registers the states and nothing more; the base activation waits for LoadModel, which Start and
// the post-load step call.
void BrainCrane::Activate() { RegisterStates(); }

void BrainCrane::Deactivate() { IMaterialHandler::Deactivate(); }

void BrainCrane::LoadModel(bool registerWithLogistics) {
    IMaterialHandler::LoadModel(registerWithLogistics);
    IBrain::Activate();
}

void BrainCrane::Start() {
    // Earlier orders are cleared first, so none of them carries on into the unfolding.
    if (Tarnwick::BaseActor* actor = GetActor()) actor->ClearOrders();
    SetState(Unfolding, true);
    LoadModel(true);
}

bool BrainCrane::IsInterestedIn(unsigned id) const { return id == MSG_ASK_CRANE; }

void BrainCrane::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_ASK_CRANE) return;
    const auto* ask = dynamic_cast<const VehicleMessage*>(&message);
    Crane* crane = GetCrane();
    // Answers when this crane carries the very vehicle asked about. The test for a carried vehicle
    // comes first, so an ask with a null vehicle does not match an empty hook.
    if (ask && crane && crane->GetCarriedVehicle() &&
        crane->GetCarriedVehicle() == static_cast<Tarnwick::BaseActor*>(ask->vehicle))
        ask->first = crane;
}

void BrainCrane::BeginFolding() {
    if (Tarnwick::BaseActor* actor = GetActor()) actor->ClearOrders();
    SetState(Folding, true);
}

// ---- the queue

void BrainCrane::PostTasksChanged() {
    Crane* crane = GetCrane();
    // Without a crane the message still goes out, with an empty model name and number 0.
    MessageTextEvent message(MSG_CRANE_43, crane ? crane->GetVehicleModelName() : std::string(),
                             crane ? int32_t(crane->GetNumber()) : 0);
    Tarnwick::PostMessage(message);
}

void BrainCrane::AddTask(const CraneTask& task) {
    CraneTask added = task;
    added.approachTime = 0;
    // The approach runs from the end of the last queued task to the start of this one, so it is
    // measured before push_back, while back() is still the predecessor. In an empty queue it stays
    // 0.
    if (!m_tasks.empty())
        if (Crane* crane = GetCrane()) {
            try {
                added.approachTime = crane->TravelTime(ToPoint3(added.from), ToPoint3(m_tasks.back().to));
            } catch (const Crane::TrayCannotReachPoint&) {
                // An unreachable point does not refuse the task; it is queued with no approach
                // time.
                added.approachTime = 0;
            }
        }
    m_tasks.push_back(added);
    // Loads are not sorted here: StartAdd still has to find the new task at the back and give it
    // the transaction ids its priority comes from. It sorts afterwards.
    if (added.LiftsVehicle()) SortTasks();
    PostTasksChanged();
}

bool BrainCrane::HasVehicleTask(const Tarnwick::BaseActor* vehicle) const {
    // The null test keeps load tasks, which have no vehicle, from matching a null argument.
    for (const CraneTask& task : m_tasks)
        if (task.vehicle && task.vehicle == vehicle) return true;
    return false;
}

bool BrainCrane::SwapTasks(size_t i, size_t j) {
    if (i >= m_tasks.size() || j >= m_tasks.size()) return false;
    auto a = std::next(m_tasks.begin(), long(i));
    auto b = std::next(m_tasks.begin(), long(j));
    // Swaps the contents, not the list nodes, so a CraneTask pointer held across this call then
    // refers to the other task.
    std::swap(*a, *b);
    return true;
}

bool BrainCrane::ComesBefore(const CraneTask& a, const CraneTask& b, Logistics* logistics) {
    // Started tasks come first, so the lift under way stays in front; then vehicle lifts, then the
    // higher priority, then the lower and so older id. Started load 7, vehicle lift 9, load 4 with
    // priority 5 and load 2 with priority 3 sort as 7, 9, 4, 2.
    if (a.started != b.started) return a.started;
    if (a.LiftsVehicle() != b.LiftsVehicle()) return a.LiftsVehicle();
    const int32_t pa = PriorityOf(a, logistics), pb = PriorityOf(b, logistics);
    if (pa != pb) return pa > pb;
    return a.id < b.id;
}

void BrainCrane::SortTasks() {
    Logistics* logistics = &GetLogistics();
    // A list sort relinks nodes without moving them, so pointers to tasks stay valid.
    m_tasks.sort([logistics](const CraneTask& a, const CraneTask& b) { return ComesBefore(a, b, logistics); });
}

CraneTask* BrainCrane::FindTask(uint32_t id) {
    for (CraneTask& task : m_tasks)
        if (task.id == id) return &task;
    // An unknown id yields the front task; null means that the queue is empty.
    return m_tasks.empty() ? nullptr : &m_tasks.front();
}

HandlingCost BrainCrane::QueueTimeTo(const Tarnwick::Vector3D<float>& point) const {
    Crane* crane = GetCrane();
    if (!crane) return HandlingCost::Unreachable;
    // TravelTime throws for a point the crane cannot reach, so one such point anywhere in the
    // queue makes the whole answer Unreachable.
    try {
        float total = 0;
        Tarnwick::Graphics::Point3 last = crane->GetHookPoint();
        for (const CraneTask& task : m_tasks) {
            total += crane->TravelTime(last, ToPoint3(task.from)) + task.approachTime;
            last = ToPoint3(task.to);
        }
        return HandlingCost(total + crane->TravelTime(last, ToPoint3(point)));
    } catch (const Crane::TrayCannotReachPoint&) {
        return HandlingCost::Unreachable;
    }
}

HandlingCost BrainCrane::EvaluateTransportCost(const Point&, const Point& second, int category,
                                               int32_t quantity) const {
    const int32_t capacity = GetCapacity(category);
    // A crane that carries none of the category is full for it.
    if (capacity <= 0) return HandlingCost::Unreachable;
    // Rounds up to whole trips: 25 units at a capacity of 10 give (25 + 9) / 10 = 3. A quantity of
    // 0 or less needs none.
    const uint16_t trips = uint16_t(quantity <= 0 ? 0 : (quantity + capacity - 1) / capacity);
    const HandlingCost time = QueueTimeTo(second);
    // The infinite flag is handed on by itself, because multiplying by the trips alone would let
    // zero trips hide an unreachable point.
    return HandlingCost(float(trips) * time.value, time.infinite);
}

float BrainCrane::GetCarpoolThreshold() const {
    return Tarnwick::Settings::GetInstance().GetFloat(CarpoolThresholdKey, DefaultCarpoolThreshold);
}

int32_t BrainCrane::FullLoads(const CraneTask& task) const {
    // Whole loads, rounded down: at a capacity of 10, 9 units count 0, 10 count 1 and 25 count 2.
    // Carpool adds these counts up.
    const int32_t capacity = GetCapacity(task.category);
    // Without capacity every load is more than full: it rides alone.
    return capacity <= 0 ? 2 : int32_t(task.quantity) / capacity;
}

// ---- handling orders and the relay

void BrainCrane::QueueHandlingOrder(const Point& point, const Point&, int32_t function, int32_t material,
                                    int32_t quantity, Tarnwick::Sequence&, bool) {
    // The second point, the sequence and the flag are not used: the crane builds its own sequence
    // when the task's turn comes.
    QueueHandlingOrder(point, int(function), material, quantity);
}

void BrainCrane::QueueHandlingOrder(const Point& position, int kind, int32_t material, int32_t quantity) {
    // A take order alone queues nothing; the task is made by the put order that follows, with the
    // noted point as its start. Other kinds are ignored.
    if (kind == TakeOrder) {
        PendingPickUp() = position;
    } else if (kind == PutOrder) {
        CraneTask task(m_nextTaskId++, PendingPickUp(), position);
        // A negative quantity is raised to 0 before it becomes unsigned, where -1 would turn into
        // 4294967295.
        task.SetLoad(material, GetLogistics().GetHandlingCategory(material),
                     uint32_t(std::max(quantity, 0)), CraneTask::NoAttachment);
        AddTask(task);
    }
}

bool BrainCrane::AcceptsPosition(const Point& position) const { return CanReach(position); }

bool BrainCrane::CanReach(const Point& point) const {
    Crane* crane = GetCrane();
    return crane && crane->CanReach(ToPoint3(point));
}

Tarnwick::Vector3D<float> BrainCrane::GetPosition() const {
    Crane* crane = GetCrane();
    // Without a crane the answer is a default vector.
    return crane ? static_cast<const Vehicle*>(crane)->GetPosition() : Tarnwick::Vector3D<float>();
}

HandlingCost BrainCrane::FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next,
                                   HandlingNode* target, Path& path, int32_t& quantity, HandlingCost accumulated,
                                   int32_t& blockLevel) {
    const HandlingCost cost = HandlingNode::FindRoute(task, next, target, path, quantity, accumulated, blockLevel);
    // Kept for StartAdd, which books the onward leg to this node. A search that finds no route
    // leaves the earlier node in place.
    if (cost < HandlingCost::Unreachable) m_onwardNode = next;
    return cost;
}

HandlingCost BrainCrane::EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode*, const Path& path,
                                      HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) {
    // blockLevel tells how far the check got: at least 1 for a full queue, at least 2 once both
    // ends are within reach. It is raised through max, so a higher level from another node is
    // kept.
    if (m_tasks.size() >= FullQueue) {
        blockLevel = std::max(blockLevel, 1);
        return HandlingCost::Unreachable;
    }
    if (!neighbour) return HandlingCost(0.0f);
    // Unfolding, folding or handed back, it takes no load.
    if (!task || !IsStanding() || !IsReady()) return HandlingCost::Unreachable;
    const int category = task->GetHandlingCategory();
    const int32_t capacity = GetCapacity(category);
    if (capacity <= 0) return HandlingCost::Unreachable;
    // The lift takes from the node before and sets down at the next one, at
    // their positions (StartAdd, StartRemove): the hook must reach both.
    const Point pickUp = path.empty() ? GetPosition() : path.back()->GetPosition();
    const Point drop = neighbour->GetPosition();
    if (!CanReach(pickUp) || !CanReach(drop)) return HandlingCost::Unreachable;
    blockLevel = std::max(blockLevel, 2);
    // One lift carries one load: the rest is booked again.
    quantity = std::min(quantity, capacity);
    // The price is for the task's whole quantity, not for the share cut above: a task of 25 at a
    // capacity of 10 books 10 but costs three trips.
    const int32_t own = task->GetQuantity();
    return EvaluateApproachCost(pickUp, category, own) + EvaluateTransportCost(pickUp, drop, category, own);
}

void BrainCrane::StartAdd(HandlingTransaction& inbound, HandlingNode* from) {
    Logistics& logistics = GetLogistics();
    // Must come before the onward transaction starts, since the put order it causes reads the
    // point noted here.
    if (from) QueueHandlingOrder(from->GetPosition(), TakeOrder, inbound.GetMaterial(), inbound.GetQuantity());
    HandlingNode* onward = m_onwardNode;
    if (!onward) return;
    // The size shows whether starting the onward transaction queued a task. If it did, the task is
    // still unsorted at the back.
    const size_t before = m_tasks.size();
    const int32_t onwardId = logistics.CreateTransaction(inbound.GetMaterial(), inbound.GetQuantity(), this, onward,
                                                         inbound.GetFirstListener());
    logistics.ChainTransactions(inbound.GetId(), onwardId);
    logistics.StartTransaction(onwardId);
    if (m_tasks.size() > before) {
        CraneTask& task = m_tasks.back();
        // Both ids are kept on the task: the inbound one gives its priority and is ended at
        // pick-up, the outbound one is ended at set-down.
        task.inboundTransaction = inbound.GetId();
        task.outboundTransaction = onwardId;
        // StartLift reads this to choose pouring or laying steel in place of a plain set-down.
        task.toConsumer = onward->GetNodeKind() == KindSubTask;
    }
    // Sorting has to wait until here, when the inbound id gives the task its real priority.
    SortTasks();
    // AddTask has already posted once, but before the ids and the final order were set.
    PostTasksChanged();
}

void BrainCrane::StartRemove(HandlingTransaction& onward, HandlingNode* to) {
    if (to) QueueHandlingOrder(to->GetPosition(), PutOrder, onward.GetMaterial(), onward.GetQuantity());
}

void BrainCrane::EndRemove(HandlingTransaction& outbound, HandlingNode*) {
    const int32_t id = outbound.GetId();
    // The task leaves the queue here, by its outbound id, and not when the hook lets go.
    m_tasks.remove_if([id](const CraneTask& t) { return t.outboundTransaction == id; });
    PostTasksChanged();
}

void BrainCrane::StopUnlessOtherStarted(const std::vector<uint32_t>& cancelled) {
    // A started task outside the cancelled ones keeps the crane at work. With 3 and 4 lifted
    // together, cancelling 3 alone returns here; cancelling both stops the actor, goes back to
    // Idle and hides the loads.
    for (const CraneTask& task : m_tasks)
        if (task.started && std::find(cancelled.begin(), cancelled.end(), task.id) == cancelled.end()) return;
    if (Tarnwick::BaseActor* actor = GetActor()) actor->Stop();
    SetState(Idle, true);
    if (Crane* crane = GetCrane()) crane->HideLoads();
}

void BrainCrane::CancelAdd(HandlingTransaction& inbound, HandlingNode*) {
    // Cancelling the partner transaction can come back to this brain as CancelRemove, since the
    // crane is the source of the onward leg. The guard makes that inner call return at once.
    if (m_busyGuard) return;
    m_busyGuard = true;
    const int32_t id = inbound.GetId();
    // Ids are collected first and the partners cancelled after the loop, so no callback runs while
    // m_tasks is being walked.
    std::vector<uint32_t> cancelled;
    std::vector<int32_t> partners;
    for (const CraneTask& task : m_tasks)
        if (task.inboundTransaction == id) cancelled.push_back(task.id), partners.push_back(task.outboundTransaction);
    Logistics& logistics = GetLogistics();
    for (int32_t partner : partners) logistics.CancelTransaction(partner);
    if (!cancelled.empty()) {
        StopUnlessOtherStarted(cancelled);
        m_tasks.remove_if([id](const CraneTask& t) { return t.inboundTransaction == id; });
        PostTasksChanged();
    }
    m_busyGuard = false;
}

void BrainCrane::CancelRemove(HandlingTransaction& outbound, HandlingNode*) {
    if (m_busyGuard) return;
    m_busyGuard = true;
    const int32_t id = outbound.GetId();
    std::vector<uint32_t> cancelled;
    std::vector<int32_t> partners;
    for (const CraneTask& task : m_tasks)
        if (task.outboundTransaction == id) {
            cancelled.push_back(task.id);
            // Once the load is on the hook the inbound transaction has been ended by
            // OnElementFinished, so there is nothing left to cancel on that side.
            if (!task.loaded) partners.push_back(task.inboundTransaction);
        }
    Logistics& logistics = GetLogistics();
    for (int32_t partner : partners) logistics.CancelTransaction(partner);
    if (!cancelled.empty()) {
        StopUnlessOtherStarted(cancelled);
        m_tasks.remove_if([id](const CraneTask& t) { return t.outboundTransaction == id; });
        PostTasksChanged();
    }
    m_busyGuard = false;
}

// ---- lifting

void BrainCrane::MarkStarted(CraneTask& task) { task.started = true; }

// Adds pick-ups for waiting tasks that can ride with the front one and returns those tasks. The
// pointers refer to list nodes, so no task may be removed before StartLift has finished with them.
std::vector<CraneTask*> BrainCrane::Carpool(CraneTask& front, Tarnwick::Sequence& sequence) {
    std::vector<CraneTask*> companions;
    if (!front.CanCarpool()) return companions;
    const float threshold = GetCarpoolThreshold();
    // Starts from the front task's own count, so a front load of two full loads takes no
    // companion.
    int32_t fill = FullLoads(front);
    for (CraneTask& other : m_tasks) {
        if (&other == &front || other.started || !other.CanCarpool()) continue;
        const int32_t candidate = fill + FullLoads(other);
        // Both ends must lie near the front task's ends. At a capacity of 10, a front load of 10
        // counts 1: another 10 makes 2 and is passed over, while 6 adds 0 and may join.
        if (candidate > 1 || Distance(other.from, front.from) > threshold || Distance(other.to, front.to) > threshold)
            continue;
        fill = candidate;
        Tarnwick::Properties properties;
        properties.SetInt(0, Lifting);
        properties.SetVector3(Crane::TargetProperty, other.from);
        properties.SetInt(Crane::MaterialProperty, other.material);
        properties.SetInt(Crane::CategoryProperty, other.category);
        properties.SetInt(Crane::QuantityProperty, int32_t(other.quantity));
        properties.SetInt(Crane::LoadPartProperty, other.attachment);
        properties.SetInt(Crane::TaskIdProperty, int32_t(other.id));
        sequence.AddElement(new Tarnwick::SequenceElement(GetActor(), Crane::CarpoolPickUpElement, properties));
        companions.push_back(&other);
    }
    return companions;
}

void BrainCrane::StartLift() {
    // Needs a task in the queue; UpdateIdle checks that before it calls.
    CraneTask& front = m_tasks.front();
    Tarnwick::BaseActor* actor = GetActor();
    auto* sequence = new Tarnwick::Sequence(1);
    Tarnwick::Properties pickUp;
    pickUp.SetInt(0, Lifting);
    pickUp.SetVector3(Crane::TargetProperty, front.from);
    pickUp.SetInt(Crane::TaskIdProperty, int32_t(front.id));
    if (front.LiftsVehicle()) {
        pickUp.SetObject(Crane::VehicleProperty, front.vehicle);
    } else {
        // A sub-task can have its own look for a material. Its name is matched against the crane's
        // part names, and the index found becomes the load part; without a match none is set here.
        HandlingTransaction* outbound = GetLogistics().GetTransaction(front.outboundTransaction);
        if (outbound && outbound->GetDestination() && outbound->GetDestination()->GetNodeKind() == KindSubTask)
            if (auto* node = dynamic_cast<ISubTaskNode*>(outbound->GetDestination()))
                if (const SubTask* subTask = node->GetSubTask()) {
                    const MetaSubTask& meta = subTask->GetMetaSubTask();
                    if (meta.HasCustomRepresentation(front.material)) {
                        const std::string& name = meta.GetCustomRepresentation(front.material);
                        for (int part = 0; part < Crane::PartCount; ++part)
                            if (name == Crane::PartNames[part]) pickUp.SetInt(Crane::LoadPartProperty, part);
                    }
                }
        pickUp.SetInt(Crane::MaterialProperty, front.material);
        pickUp.SetInt(Crane::CategoryProperty, front.category);
        pickUp.SetInt(Crane::QuantityProperty, int32_t(front.quantity));
        if (front.attachment != CraneTask::NoAttachment) pickUp.SetInt(Crane::LoadPartProperty, front.attachment);
    }
    sequence->AddElement(new Tarnwick::SequenceElement(actor, Crane::PickUpElement, pickUp));
    // Placed between the front pick-up and the front set-down, so the whole group is on the hook
    // before anything is put down.
    const std::vector<CraneTask*> companions = Carpool(front, *sequence);

    Tarnwick::Properties setDown;
    int type = Crane::SetDownElement;
    if (front.LiftsVehicle()) {
        setDown.SetObject(Crane::VehicleProperty, front.vehicle);
    } else {
        // Concrete and steel get their special elements when the load goes straight to a sub-task;
        // anywhere else they are set down like other loads.
        if (front.toConsumer && front.IsConcrete()) type = Crane::PourElement;
        if (front.toConsumer && front.IsSteel()) type = Crane::LaySteelElement;
        setDown.SetInt(Crane::MaterialProperty, front.material);
        setDown.SetInt(Crane::CategoryProperty, front.category);
        setDown.SetInt(Crane::QuantityProperty, int32_t(front.quantity));
    }
    setDown.SetInt(Crane::TaskIdProperty, int32_t(front.id));
    setDown.SetVector3(Crane::TargetProperty, front.to);
    Tarnwick::SequenceElement* last = new Tarnwick::SequenceElement(actor, uint32_t(type), setDown);
    sequence->AddElement(last);
    for (CraneTask* companion : companions) {
        Tarnwick::Properties properties;
        properties.SetInt(Crane::MaterialProperty, companion->material);
        properties.SetInt(Crane::CategoryProperty, companion->category);
        properties.SetInt(Crane::QuantityProperty, int32_t(companion->quantity));
        properties.SetVector3(Crane::TargetProperty, companion->to);
        // Each companion's set-down carries its own task id, by which OnElementFinished ends the
        // right transaction.
        properties.SetInt(Crane::TaskIdProperty, int32_t(companion->id));
        last = new Tarnwick::SequenceElement(actor, Crane::CarpoolSetDownElement, properties);
        sequence->AddElement(last);
    }
    while (last->GetLinked()) last = last->GetLinked();
    // An element may bring linked ones with it, so the loop above walks to the end of the chain.
    // Idle belongs on that last element, or the crane would count as free with part of the lift
    // still to do.
    last->SetInt(1, Idle);
    m_sequenceManager->AddSequence(sequence);
    // The mark keeps UpdateIdle from building a second sequence for the same task and keeps the
    // task out of later carpools.
    MarkStarted(front);
    for (CraneTask* companion : companions) MarkStarted(*companion);
}

int BrainCrane::UpdateIdle() {
    Crane* crane = GetCrane();
    if (!m_tasks.empty()) {
        // A started front lift waits for its sequence to take the crane.
        if (!m_tasks.front().started) StartLift();
        return 0;
    }
    // An idle crane that stands in a conflict zone moves to its rest point. The busy test keeps a
    // new rest sequence from being added on every update while it is moving.
    if (crane && crane->IsInConflictZone() && !crane->IsBusy()) {
        const Tarnwick::Graphics::Point3 rest = crane->GetRestPoint();
        auto* sequence = new Tarnwick::Sequence(0);
        Tarnwick::Properties properties;
        properties.SetVector3(Crane::TargetProperty, {rest.x, rest.y, rest.z});
        properties.SetVector3(Crane::ActionPoint, {rest.x, rest.y, rest.z});
        sequence->AddElement(new Tarnwick::SequenceElement(crane, Crane::RestElement, properties));
        m_sequenceManager->AddSequence(sequence);
    }
    // Posted on each idle update with an empty queue, not just on the first.
    BlockMessage available(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    Tarnwick::PostMessage(available);
    return 0;
}

void BrainCrane::OnElementFinished(Tarnwick::SequenceElement* element) {
    // Elements without a task id, such as the rest move, go straight to the base class.
    if (element && element->Has(Crane::TaskIdProperty)) {
        const int type = int(element->GetTypeId());
        if (CraneTask* task = FindTask(uint32_t(element->GetInt(Crane::TaskIdProperty)))) {
            Logistics& logistics = GetLogistics();
            if (task->LiftsVehicle()) {
                if (type == Crane::SetDownElement) {
                    // Relies on the sort order: a started task stays at the front, so the vehicle
                    // lift just finished is the one removed.
                    m_tasks.pop_front();
                    PostTasksChanged();
                }
            } else if (type == Crane::PickUpElement || type == Crane::CarpoolPickUpElement) {
                // Tells CancelRemove to leave the inbound transaction alone from now on.
                task->loaded = true;
                // The transaction may be gone by now, so it is looked up before it is ended.
                if (logistics.GetTransaction(task->inboundTransaction)) logistics.EndTransaction(task->inboundTransaction);
            } else if (type == Crane::SetDownElement || type == Crane::CarpoolSetDownElement ||
                       type == Crane::PourElement || type == Crane::LaySteelElement) {
                // Copied out first: ending the transaction reaches EndRemove, which erases the
                // task, and the pointer must not be used after that.
                const int32_t outbound = task->outboundTransaction;
                // With the transaction gone no EndRemove will follow, so the task is removed
                // directly.
                if (logistics.GetTransaction(outbound)) logistics.EndTransaction(outbound);
                else m_tasks.remove_if([outbound](const CraneTask& t) { return t.outboundTransaction == outbound; });
            }
        }
    }
    IMaterialHandler::OnElementFinished(element);
}

// ---- erection and dismantling

void BrainCrane::EnterUnfolding() {
    Crane* crane = GetCrane();
    if (!crane) return;
    crane->PlayAnimationByNames("upright", "animation", "unfold");
    // LeaveFolding makes the opposite call for the same footprint.
    ISiteScene::Get().ReleaseZone(RectZone(crane->GetFootprint()), false);
}

int BrainCrane::UpdateUnfolding() {
    Crane* crane = GetCrane();
    if (!crane) return 0;
    // The parts wait until the unfold animation has ended; a crane with no animation playing goes
    // on at once.
    if (crane->GetCurrentAnimation() != Tarnwick::BaseActor::NoAnimation && !crane->IsAnimationEnded()) return 0;
    // Each update works on the first part that is not unfolded yet and returns, so the parts open
    // one after another from the tower to the cable. Folding runs the same range backwards.
    for (int part = Crane::TowerPart; part <= Crane::CablePart; ++part) {
        if (crane->GetPart(part).IsUnfolded()) continue;
        crane->UnfoldStep(part, part != Crane::CablePart);
        return 0;
    }
    SetState(Idle, true);
    // Standing, it may lift vehicles from level to level.
    crane->AddPathNode();
    return 0;
}

int BrainCrane::UpdateFolding() {
    Crane* crane = GetCrane();
    if (!crane) return 0;
    for (int part = Crane::CablePart; part >= Crane::TowerPart; --part) {
        if (crane->GetPart(part).IsFolded()) continue;
        crane->FoldStep(part, part != Crane::CablePart);
        return 0;
    }
    // With a fold animation, one update starts it and later ones wait for its end; a crane without
    // one is Folded as soon as its parts are.
    const bool hasAnimation = crane->HasAnimation("upright", "animation", "fold");
    if (hasAnimation && !crane->IsPlaying("upright", "animation", "fold")) {
        crane->PlayAnimationByNames("upright", "animation", "fold");
        return 0;
    }
    if (!hasAnimation || crane->IsAnimationEnded()) SetState(Folded, false);
    return 0;
}

void BrainCrane::LeaveFolding() {
    // Takes back the footprint that EnterUnfolding released.
    if (Crane* crane = GetCrane()) ISiteScene::Get().ReserveZone(RectZone(crane->GetFootprint()), false);
}

// ---- save

void BrainCrane::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BrainCrane");
    // Set from the brain when writing and overwritten by the saved value when reading, where it
    // decides on the post-load step below.
    bool active = IsActive();
    s.SerializeByte(active);
    IMaterialHandler::Serialize(s);
    s.ListCollection(m_tasks);
    // Saved with the queue so that new tasks do not reuse the ids of loaded ones.
    s.SerializeInt(m_nextTaskId);
    s.SerializeByte(m_returnRequested);
    s.SerializeInt(m_reserved);
    // Where the crane is (waiting to be set up, unfolding, lifting, idle,
    // folding, folded) from the version that keeps it.
    if (s.GetVersion() >= SaveVersion::CraneBrainState) {
        IBrain::Serialize(s);
        const int state = GetState();
        // A state outside this list is refused while loading, so the brain cannot go on in a state
        // it has no entry for.
        if (s.IsReading() && state != Idle && state != Lifting && state != Unfolding && state != Folding &&
            state != Folded && state != WaitingState)
            s.Refuse("The crane brain state " + std::to_string(state) + ", which is none,");
    }
    s.Mark("EndBrainCrane");
    if (s.IsReading() && active) {
        // Registered again once every object of the save exists.
        m_registered = false;
        // The work is put off because registration and the path node need objects that may be read
        // after this brain.
        m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            LoadModel(true);
            // A standing crane joins the loaded graph; one not yet erected waits for its unfolding.
            if (Crane* crane = GetCrane(); crane && IsStanding())
                crane->AddPathNode();
        });
    }
}

} // namespace Build
