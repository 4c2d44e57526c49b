/*
 * Gives a worker his animations, carries out the steps of his sequences and saves his state.
 * BuildOrders turns the current sequence element into orders, ExecuteOrder advances the timed and
 * crew orders frame by frame, and RunOrders hands tools over before the base class runs the rest.
 * Tools pass through two states, the one assigned and the one carried, and the carried one decides
 * his poses and the mesh in his hand. Walks to the exit and back to the crew are built as
 * sequences and handed to the sequence manager. Loading works in two steps, since references to
 * other actors can be used only after all of them are read.
 */
#include "Entities/Scene/WorkerActor.h"
#include <algorithm>
#include <memory>
#include "ActorMessage.h"
#include "Animatronics.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/Vehicle.h"
#include "Messenger.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Scene/Tool.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "IBrain.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/LayaboutPlacer.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Order.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"

namespace Build {

using Tarnwick::Graphics::Point3;

namespace {
// Sequence-element properties read here.
constexpr uint32_t MoveTargetProperty = 3;
constexpr uint32_t ArrivalMessageProperty = 14;
constexpr uint32_t WorkSpeedProperty = 20;
constexpr uint32_t MaterialProperty = 26;
constexpr uint32_t HandlingCategoryProperty = 28;
constexpr uint32_t QuantityProperty = 29;
constexpr uint32_t StorageProperty = 31;
constexpr uint32_t BlockProperty = 33;
// The same number as Tool::ReleaseProperty, which the LINK and UNLINK templates set to false.
constexpr uint32_t ReleaseToolProperty = 56;
constexpr int32_t WasteCategory = 5;
constexpr uint32_t WorkerAtExitMessage = 8;
constexpr float GameSpeedFactor = 1.0f;

// The returned pointer is for setting properties; the sequence owns the element, so nobody else
// may delete it.
Tarnwick::SequenceElement* Append(Tarnwick::Sequence& sequence, Tarnwick::ISequencePerformer* performer,
                                  uint32_t type) {
    auto* element = new Tarnwick::SequenceElement(performer, type, Tarnwick::Properties());
    sequence.AddElement(element);
    return element;
}
} // namespace

WorkerActor::WorkerActor(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {
    // Open to the mouse: the engine's actor picking looks at the registered meshes.
    Tarnwick::Graphics::Mesh::SetRegistered(true);
    // The indicator needs its model among the resources: a site without it shows none.
    ActorExFactory::IMaker* maker = ActorExFactory::GetMaker();
    if (maker && maker->HasMesh("NoJob", "NoJob")) {
        m_indicator = static_cast<ActorEx*>(ActorExFactory::Create(ActorEx::TypeName, "NoJob", "NoJob", false));
        BrainFactory::Create(LobotomisedBrain::TypeName, m_indicator)->Start();
        m_indicator->PlayAnimationByNames("upright", "wait", "wait");
        m_indicator->SetVisible(false);
        AddChild(m_indicator);
    }
    // AnimationOf gives 0 for an unknown pose, and the idle animation is then left as the base
    // class set it.
    const uint32_t idle = AnimationOf("upright", "wait", "wait");
    if (idle) SetIdleAnimation(idle);
}

WorkerActor::~WorkerActor() {
    // The hand mesh goes first, while the worker it hangs on is still whole.
    DetachHeldTool();
    if (HasRecord()) GetRecord().ForgetWorker(*this);
    if (!m_indicator) return;
    // The indicator leaves the list of children and its brain is stopped before it is deleted, so
    // neither is left with a dead actor.
    RemoveChild(m_indicator);
    if (Tarnwick::IBrain* brain = m_indicator->GetBrain()) brain->Deactivate();
    delete m_indicator;
}

Crew* WorkerActor::FindCrew() const {
    CrewManagement* crews = ActorServices::Get().crews;
    return crews ? crews->FindCrewOfMember(this) : nullptr;
}

std::wstring WorkerActor::GetStatusText() const {
    if (!HasRecord()) return std::wstring();
    return Toolbox::NarrowToWide(GetRecord().GetDescription());
}

void WorkerActor::WalkTo(const Tarnwick::Vector3D<float>& point) {
    // While StartRejoinWalk collects, the target is only remembered so that it can become a step
    // of the sequence; otherwise the walk starts at once.
    if (m_collectingWalk)
        m_walkTarget = point;
    else
        MoveTo(Point3(point.x, point.y, point.z));
}

void WorkerActor::ShowJobIndicator(bool shown) {
    if (m_indicator) m_indicator->SetVisible(shown);
}

bool WorkerActor::IsJobIndicatorShown() const { return m_indicator && !m_indicator->IsHidden(); }

uint32_t WorkerActor::AnimationOf(const char* posture, const char* state, const char* action) const {
    const Tarnwick::Animatronics* table = GetAnimatronics();
    // A missing table and an unknown name both end as 0, so callers test for 0 and never see the
    // exception.
    if (!table) return 0;
    try {
        return table->GetAnimationId(posture, state, action);
    } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
        return 0;
    }
}

uint16_t WorkerActor::PostureOf(const char* posture, const char* state) const {
    const Tarnwick::Animatronics* table = GetAnimatronics();
    if (!table) return 0;
    try {
        return table->GetPostureCode(posture, state);
    } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
        return 0;
    }
}

int32_t WorkerActor::GetLoadCategory() const {
    const auto* handler = dynamic_cast<const IMaterialHandler*>(GetBrain());
    // The fallback only has to differ from WasteCategory: a brain that handles no material then
    // never shows the bag poses.
    return handler ? handler->GetLoadCategory() : 6;
}

void WorkerActor::RefreshIdleAnimation() {
    // A seated driver keeps the idle animation he has.
    if (GetVehicle() && IsSeated()) return;
    const bool bag = GetLoadCategory() == WasteCategory;
    const Tarnwick::BaseActor* tool = GetCarriedTool();
    // A carried tool wins over a bag: with a tool of model "Hammer" the state is "wait Hammer",
    // even if his load is waste. If the table lacks that pose, the old idle animation stays.
    const std::string state = tool ? "wait " + tool->GetModelName() : bag ? "wait bag" : "wait";
    const uint32_t idle = AnimationOf("upright", state.c_str(), "wait");
    if (idle) SetIdleAnimation(idle);
}

uint16_t WorkerActor::GetPostureCodeFor(int elementKind) {
    const bool bag = GetLoadCategory() == WasteCategory;
    const Tarnwick::BaseActor* tool = GetCarriedTool();
    switch (elementKind) {
    case WaitElement:
    case GuideCraneElement:
        if (tool) return PostureOf("upright", ("wait " + tool->GetModelName()).c_str());
        if (bag) return PostureOf("upright", "wait bag");
        break;
    case MoveElement:
        // Being hurt comes before tool and bag, so a hurt worker limps even while he carries
        // something.
        if (IsHurt()) return PostureOf("move", "move hurt");
        if (tool) return PostureOf("move", ("move " + tool->GetModelName()).c_str());
        if (bag) return PostureOf("move", "move bag");
        break;
    case EnterVehicleElement:
    case LeaveVehicleElement: return PostureOf("upright", "vehicles");
    case RepairElement:
    case MaintainElement: return PostureOf("upright", "repair");
    default: break;
    }
    // Reached by the kinds not handled above, and by waiting or moving with empty hands.
    return ActorEx::GetPostureCodeFor(elementKind);
}

// Queues one animation order together with its posture. A kind of 0 leaves the order's own kind
// untouched; the other kinds are those that ExecuteOrder tells apart.
void WorkerActor::AppendAnimation(Tarnwick::SequenceElement* element, const char* posture, const char* state,
                                  const char* action, int kind, bool freeRunning) {
    const uint16_t code = PostureOf(posture, state);
    auto order = std::make_shared<Tarnwick::Order>(element, this);
    order->SetAnimation(freeRunning, AnimationOf(posture, state, action), 2, 0);
    if (kind) order->SetKind(kind);
    AppendOrder(element, order, code, true);
    QueuePosture(element, code);
}

void WorkerActor::BuildOrders(Tarnwick::SequenceElement* element) {
    const int type = int(element->GetTypeId());
    switch (type) {
    case WorkElement: {
        ActorEx::BuildOrders(element);
        const float motivation = HasRecord() ? GetRecord().GetCharacteristic(WorkerInfo::Motivation) : 100.0f;
        // Below 20 a draw from 0 to 19 decides on an extra irritated gesture after the work. With
        // motivation 5 a draw of 12 adds it and a draw of 3 does not; from 19 upwards no draw can
        // exceed it. A worker without a record counts as 100 and never shows it.
        if (motivation < 20 && Toolbox::RandomFloat(0, 19) > motivation) {
            auto irritated = std::make_shared<Tarnwick::Order>(element, this);
            irritated->SetAnimation(false, AnimationOf("upright", "humor", "irritated"), 2, 0);
            AppendOrder(element, irritated, PostureOf("upright", "wait"), true);
        }
        return;
    }
    case EnterVehicleElement:
    case LeaveVehicleElement: {
        // He must be visible before the leaving animation plays, or he would climb out unseen.
        if (type == LeaveVehicleElement && IsHidden()) SetVisible(true);
        AppendAnimation(element, "upright", "vehicles", type == EnterVehicleElement ? "enter" : "leave", 0, false);
        RefreshIdleAnimation();
        return;
    }
    case TakeToolElement:
    case PutAwayToolElement:
    case DropToolElement: {
        // This order has no animation: it marks the place in the queue where RunOrders hands the
        // tool over.
        auto order = std::make_shared<Tarnwick::Order>(element, this);
        AppendOrder(element, order, FixedPostureCode, true);
        // Only a weak reference is kept, so an order dropped from the list, say with a cancelled
        // sequence, is not mistaken for a pending one.
        m_toolOrder = order;
        return;
    }
    // Materials are used and left at once: no order, the element ends with the frame.
    case UseMaterialElement: UseMaterial(*element); return;
    case LeaveMaterialElement: LeaveMaterial(*element); return;
    case StandAroundElement:
    case StandWithCrewElement:
        AppendAnimation(element, "upright", "order", "mucking around", CrewOrder, true);
        return;
    case GiveOrderElement: AppendAnimation(element, "upright", "order", "give order pause", CrewOrder, true); return;
    case CallCrewElement: AppendAnimation(element, "upright", "order", "give order pause", CallCrewOrder, true); return;
    case MeetingElement: AppendAnimation(element, "upright", "order", "repair", MeetingOrder, true); return;
    case SortWasteElement:
        // Sorting any other category builds no order here.
        if (element->Has(HandlingCategoryProperty) && element->GetInt(HandlingCategoryProperty) == WasteCategory)
            ActorEx::BuildOrders(element);
        return;
    case RepairElement:
    case MaintainElement:
        AppendAnimation(element, "upright", "repair", type == RepairElement ? "repair" : "maintenance", RepairOrder,
                        true);
        // One timer serves both kinds and is refilled whenever the orders are built, so a repair
        // that is built anew starts from the full time.
        m_repairTimer = type == RepairElement ? 10.0f : 5.0f;
        return;
    case WaitForOrderElement: AppendAnimation(element, "upright", "order", "wait", WaitForOrderOrder, true); return;
    default: ActorEx::BuildOrders(element); return;
    }
}

void WorkerActor::UseMaterial(const Tarnwick::SequenceElement& element) {
    Logistics* logistics = LogisticsServices::Get().logistics;
    if (!logistics || !element.Has(StorageProperty) || !element.Has(MaterialProperty) || !element.Has(QuantityProperty))
        return;
    try {
        // An error from the storage is logged and goes no further, so a failed withdrawal does not
        // stop the worker's frame.
        logistics->GetStorage(element.GetInt(StorageProperty))
            .CommitRemove(element.GetInt(MaterialProperty), element.GetShort(QuantityProperty));
    } catch (const Tarnwick::Error& error) {
        Tarnwick::LogException(error);
    }
}

void WorkerActor::LeaveMaterial(const Tarnwick::SequenceElement& element) {
    if (!element.Has(BlockProperty) || !element.Has(MaterialProperty) || !element.Has(QuantityProperty)) return;
    const Tarnwick::Vector3D<short> at = element.GetVector3D(BlockProperty);
    // Only what is left of the step's quantity reaches the floor; zero or less stores nothing.
    const int32_t left = QuantityLeftBehind(element.GetShort(QuantityProperty));
    if (left <= 0) return;
    const GridPosition block(at.x, at.y, at.z);
    // On a floor without a sector grid nothing is stored.
    if (auto grid = BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(block.floor))
        grid->StoreMaterial(element.GetInt(MaterialProperty), left, block);
}

// Returns 0 while the order goes on and 1 once it is done, and reports in consumed how much of the
// frame's budget was used. The crew kinds report all of it, even in the frame in which they end.
int WorkerActor::ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) {
    switch (kind) {
    case CrewOrder: {
        consumed = GetFrameBudget();
        Crew* crew = FindCrew();
        // Without a crew there is nobody to wait for, so the order ends at once.
        if (!crew) return 1;
        // The chief's count ends the order for him; the others only wait until the crew is no
        // longer on hold.
        if (IsChief()) return crew->CountDownOrder(1.0f) ? 1 : 0;
        return crew->IsOnHold() ? 0 : 1;
    }
    case RepairOrder: {
        // The step never exceeds the time left. With 0.25 left and a budget of 0.5 the step is
        // 0.25, the timer reaches 0 and the other 0.25 stays for the next order; with 10 left, the
        // whole 0.5 is consumed and 9.5 remains.
        const float step = std::min(m_repairTimer, GetFrameBudget() * GameSpeedFactor);
        m_repairTimer = std::max(0.0f, m_repairTimer - step);
        consumed = m_repairTimer > 0 ? GetFrameBudget() : step;
        // The machine smokes while he works on it.
        if (element && element->Has(BrainVehicle::VehicleProperty))
            if (auto* machine = dynamic_cast<Vehicle*>(element->GetObject(BrainVehicle::VehicleProperty)))
                machine->SetSmoke(m_repairTimer > 0);
        return m_repairTimer > 0 ? 0 : 1;
    }
    case CallCrewOrder: {
        consumed = GetFrameBudget();
        Crew* crew = FindCrew();
        // Ends only for a chief whose crew is all there.
        return IsChief() && crew && crew->AreAllWorkersArrived() ? 1 : 0;
    }
    case MeetingOrder: {
        consumed = GetFrameBudget();
        Crew* crew = FindCrew();
        // The meeting lasts until the crew's stamp is an hour old; only then is the chief's own
        // rejoining over.
        if (!IsChief() || !crew || !crew->IsStampHourOld()) return 0;
        SetRejoining(false);
        return 1;
    }
    case WaitForOrderOrder: {
        consumed = GetFrameBudget();
        Crew* crew = FindCrew();
        // If the crew is gone, the rejoining flag must still be cleared, or he would count as on
        // his way back for good.
        if (!crew) {
            SetRejoining(false);
            return 1;
        }
        // The order runs in many frames, but he may be counted as arrived only once.
        if (order.IsFirstRun()) crew->CountArrival();
        if (!crew->AreAllWorkersArrived()) return 0;
        // His walk back is over once the gathering is whole: he may quit again.
        SetRejoining(false);
        return 1;
    }
    default: return ActorEx::ExecuteOrder(kind, element, order, consumed);
    }
}

float WorkerActor::RunOrders() {
    // The locked pointer keeps the order alive after it has been taken off the list below.
    const std::shared_ptr<Tarnwick::Order> toolOrder = m_toolOrder.lock();
    Tarnwick::SequenceElement* element = GetCurrentElement();
    OrderList& orders = GetOrders();
    // The tool changes hands only when its order is at the front and belongs to the current
    // element, so earlier orders finish first and a leftover order does nothing.
    if (toolOrder && element && !orders.empty() && orders.front() == toolOrder && toolOrder->GetElement() == element) {
        // The tool changes hands before the step, which then finds the element's order gone.
        m_toolOrder.reset();
        orders.pop_front();
        switch (int(element->GetTypeId())) {
        case TakeToolElement: TakeUpTool(); break;
        case PutAwayToolElement:
        case DropToolElement:
            LayDownTool(int(element->GetTypeId()) == DropToolElement,
                        element->Has(ReleaseToolProperty) && element->GetBool(ReleaseToolProperty));
            break;
        default: break;
        }
        // Idle poses depend on the carried tool, so they are chosen again after each change.
        RefreshIdleAnimation();
    }
    return ActorEx::RunOrders();
}

void WorkerActor::AttachHeldTool() {
    // Removes the old mesh first, so at most one tool hangs on him.
    DetachHeldTool();
    Tarnwick::BaseActor* tool = GetCarriedTool();
    const auto& attach = ActorServices::Get().attachMesh;
    if (!tool || !attach) return;
    // The target name read from the tool's model file tells the service where to hang the mesh; a
    // tool of another class passes an empty name.
    const auto* body = dynamic_cast<const Tool*>(tool);
    m_toolMesh = attach(*this, tool->GetMeshName(), body ? body->GetTargetName() : std::string());
}

void WorkerActor::DetachHeldTool() {
    // A null mesh means nothing hangs on him, so repeated calls do no harm.
    if (!m_toolMesh) return;
    if (const auto& detach = ActorServices::Get().detachMesh) detach(*this, m_toolMesh);
    m_toolMesh = nullptr;
}

// Turns the assigned tool into the carried one. The tool then counts as out of the store and knows
// its user, which its own availability and pose depend on.
void WorkerActor::TakeUpTool() {
    Tarnwick::BaseActor* tool = GetTool();
    if (!tool) return;
    SetCarriedTool(tool);
    if (auto* held = dynamic_cast<ITool*>(tool)) {
        held->SetReturned(false);
        held->SetWorker(this);
    }
    // His hand shows it: the tool's own body stays out of sight while he carries it.
    tool->SetVisible(false);
    AttachHeldTool();
}

// Ends the carrying in one of two ways: a dropped tool appears at his feet, with his heading and
// on his floor, while a tool put away is unregistered. The release flag decides separately whether
// the tool and the worker stay assigned to each other.
void WorkerActor::LayDownTool(bool drop, bool release) {
    Tarnwick::BaseActor* tool = GetCarriedTool();
    DetachHeldTool();
    if (tool) {
        if (drop) {
            if (auto* game = dynamic_cast<IActorEx*>(tool)) game->MoveToFloor(ActorEx::GetFloor());
            tool->SetPosition(ActorEx::GetPosition());
            tool->SetHeading(GetHeading());
            tool->SetVisible(true);
        }
        if (release) {
            // Another tool may have been assigned to him meanwhile; that one is kept.
            if (GetTool() == tool) SetTool(nullptr);
            if (auto* held = dynamic_cast<ITool*>(tool)) held->SetWorker(nullptr);
        }
        // Back at the store it leaves the world; the store keeps its spare.
        if (!drop) tool->Unregister();
    }
    // These are reset even if he carried nothing, so the step always leaves him with empty hands.
    SetCarriedTool(nullptr);
    SetReturningTool(false);
    m_toolReturned = false;
}

bool WorkerActor::UpdateFrame() {
    // The indicator is stepped by hand here, and only while it is shown.
    if (m_indicator && !m_indicator->IsHidden()) {
        m_indicator->BeginFrame();
        m_indicator->UpdateFrame();
    }
    Tarnwick::SequenceElement* element = GetCurrentElement();
    float speed = 1.0f;
    if (element && int(element->GetTypeId()) == WorkElement) {
        // A work speed below 1 counts as 1, while quickness scales freely but not below 0: speed
        // 0.5 with quickness 1.5 gives 1.5. Without a record quickness is 1, and outside of work
        // the speed is 1.
        const float w = element->Has(WorkSpeedProperty) ? element->GetFloat(WorkSpeedProperty) : 1.0f;
        const float q = HasRecord() ? GetRecord().GetCharacteristic(WorkerInfo::Quickness) : 1.0f;
        speed = std::max(1.0f, w) * std::max(0.0f, q);
    }
    m_workSpeed = speed;
    SetAnimationSpeed(speed);
    if (CheckLeave()) {
        // The request is cleared as the walk is queued, so one request gives one walk.
        SetMustLeave(false);
        StartLeaveWalk();
    }
    return ActorEx::UpdateFrame();
}

void WorkerActor::StartLeaveWalk() {
    // Order matters: the steps that return the tool are added first, so he goes to the store
    // before the exit.
    auto* sequence = new Tarnwick::Sequence(2);
    // The tool in his hand goes back to the store on his way out, or the site
    // would count it in use for good.
    if (Tarnwick::BaseActor* tool = GetTool(); tool && tool == GetCarriedTool())
        if (BuildingSite* site = BuildingSite::GetCurrent()) site->ReturnTool(*this, *sequence);
    Tarnwick::SequenceElement* walk = Append(*sequence, this, MoveElement);
    walk->SetVector3(MoveTargetProperty, ActorServices::Get().EntryOr(Worker::GetPosition()));
    // The walk carries the message that reports his arrival at the exit.
    walk->SetInt(ArrivalMessageProperty, int32_t(WorkerAtExitMessage));
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

// Brings him back to his crew. In the chief's case a gathering is opened that waits for all and
// then holds the meeting; otherwise he walks to a block near the chief, waits for the gathering to
// be whole and stands with the others.
void WorkerActor::StartRejoinWalk(Crew& crew) {
    SetWaitingToRejoin(false);
    SetRejoining(true);
    Worker* chief = crew.GetChief();
    if (IsChief() || !chief) {
        // The gathering is opened before his own arrival is counted, so that he is part of the new
        // count.
        crew.StartGathering();
        auto* sequence = new Tarnwick::Sequence(1);
        Append(*sequence, this, CallCrewElement);
        Append(*sequence, this, MeetingElement);
        Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
        crew.CountArrival();
        return;
    }
    auto* sequence = new Tarnwick::Sequence(2);
    // A placer of his own finds the free block by the chief; its walk goes into the sequence.
    LayaboutPlacer own;
    // The old target is cleared first, so a placer that finds no block cannot send him to the
    // place of an earlier search.
    m_walkTarget.reset();
    m_collectingWalk = true;
    own.Place(*this, Crew::GetBlockOf(chief->GetPosition()));
    m_collectingWalk = false;
    // Without a free block he gets no walk and waits where he stands.
    if (m_walkTarget) {
        Tarnwick::SequenceElement* walk = Append(*sequence, this, MoveElement);
        walk->SetVector3(MoveTargetProperty, *m_walkTarget);
    }
    Append(*sequence, this, WaitForOrderElement);
    Append(*sequence, this, StandWithCrewElement);
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

// Fields are written and read in one fixed order, and each version check keeps the stream in step
// with saves of that age. A new field needs its own version check and a value for older saves.
void WorkerActor::Serialize(Tarnwick::Serializer& s) {
    ActorEx::Serialize(s);
    s.Mark("Worker");
    bool available = IsAvailableFlag();
    s.SerializeByte(available);
    if (s.IsReading()) SetAvailableFlag(available);
    // Old saves hold a byte with no use here; it is passed over to keep the position right.
    if (s.GetVersion() <= SpareByteVersion) {
        bool spare = false;
        s.SerializeByte(spare);
    }
    if (s.GetVersion() >= IndicatorVersion) {
        bool shown = IsJobIndicatorShown();
        s.SerializeByte(shown);
        if (s.IsReading()) ShowJobIndicator(shown);
    }
    // The machine he drives, by reference from its version on, and his
    // tools (the one he works with, the one he carries) from theirs.
    auto* game = dynamic_cast<GameSerializer*>(&s);
    const bool driving = game && s.GetVersion() >= SaveVersion::DriverReferences;
    const bool tools = game && s.GetVersion() >= SaveVersion::ToolReferences;
    // These are members, not locals, because the post-load step uses them after this call has
    // returned.
    m_savedVehicle = dynamic_cast<Tarnwick::BaseActor*>(GetVehicle());
    m_savedTool = GetTool();
    m_savedCarriedTool = GetCarriedTool();
    // Writing fails loudly rather than dropping the machine, since a save of that version has no
    // place for it.
    if (driving) game->SerializeVehicleRef(m_savedVehicle);
    else if (s.IsWriting() && m_savedVehicle)
        throw Tarnwick::Serializer::InvalidStream("A driver in a save of a version that keeps no machine of his");
    if (tools) {
        game->SerializeToolRef(m_savedTool);
        game->SerializeToolRef(m_savedCarriedTool);
    } else if (s.IsWriting() && (m_savedTool || m_savedCarriedTool)) {
        throw Tarnwick::Serializer::InvalidStream("A worker's tool in a save of a version that keeps none");
    }
    // Fills up the three reference slots with null ids: none when the tools are saved, two when
    // only the machine is, three when neither is. The layout thus keeps its length, and any other
    // id read here is refused.
    for (int reference = tools ? 3 : driving ? 1 : 0; reference < 3; ++reference) {
        uint32_t none = Tarnwick::Serializer::NullId;
        s.SerializeInt(none);
        if (s.IsReading() && none != Tarnwick::Serializer::NullId)
            s.Refuse("A worker's vehicle or tool, which a save of this version cannot name,");
    }
    bool seated = IsSeated(), holding = GetCarriedTool() != nullptr;
    s.SerializeByte(seated);
    s.SerializeByte(holding);
    if (s.IsReading()) {
        // On reading, the values taken from the live worker above must not pass for loaded ones.
        if (!driving) m_savedVehicle = nullptr;
        if (!tools) m_savedTool = m_savedCarriedTool = nullptr;
        if (seated && !driving) s.Refuse("A seated worker without his machine");
        if (holding && !tools) s.Refuse("A worker holding a tool the save does not name");
        // He is stripped of machine, seat and tools now, so that nothing from before the load
        // remains until the references can be used.
        SetVehicle(nullptr);
        SetSeated(false);
        DetachHeldTool();
        SetTool(nullptr);
        SetCarriedTool(nullptr);
        // Once every actor is read he drives his machine again, and sits in it
        // as human resources seat him; a tool he held hangs on him again.
        s.ConnectPostLoad([this, seated, holding](Tarnwick::Serializer& loaded) {
            // All references are checked before any is set on him.
            auto* machine = dynamic_cast<Vehicle*>(m_savedVehicle);
            if (m_savedVehicle && !machine) loaded.Refuse("A worker's machine that is no machine");
            for (Tarnwick::BaseActor* tool : {m_savedTool, m_savedCarriedTool})
                if (tool && !dynamic_cast<ITool*>(tool)) loaded.Refuse("A worker's tool that is no tool");
            if (holding && !m_savedCarriedTool) loaded.Refuse("A worker holding no tool he carries");
            SetVehicle(machine);
            SetTool(m_savedTool);
            SetCarriedTool(m_savedCarriedTool);
            // The seat is not set here: the boarding message asks for it once he has his machine.
            if (machine && seated) {
                Tarnwick::ActorMessage boarding(MSG_DRIVER_BOARDING, this, nullptr);
                Tarnwick::Messenger::GetInstance().Post(boarding);
            }
            if (holding) AttachHeldTool();
            // Comes last, since the idle pose depends on the tool and the seat.
            RefreshIdleAnimation();
        });
    }
    // An older save cannot tell, so the tool counts as not returned.
    if (s.GetVersion() >= ToolReturnedVersion)
        s.SerializeByte(m_toolReturned);
    else
        m_toolReturned = false;
    bool mustLeave = MustLeave();
    if (s.GetVersion() >= MustLeaveVersion) s.SerializeByte(mustLeave);
    else mustLeave = false;
    bool chief = IsChief();
    s.SerializeByte(chief);
    // Loaded into locals first and applied together below, so writing a save leaves the live
    // worker's flags alone.
    bool waiting = IsWaitingToRejoin(), rejoining = IsRejoining();
    if (s.GetVersion() >= RejoinVersion) {
        s.SerializeByte(waiting);
        s.SerializeByte(rejoining);
    } else {
        waiting = rejoining = false;
    }
    if (s.IsReading()) {
        SetMustLeave(mustLeave);
        SetChief(chief);
        SetWaitingToRejoin(waiting);
        SetRejoining(rejoining);
        // Injury and repair time are not part of the save, so a loaded worker starts without
        // either.
        ClearHurt();
        m_repairTimer = 0;
    }
    s.Mark("WorkerEnd");
}

} // namespace Build
