/*
 * Turns the sequence elements of a machine or crane into orders and carries the machine's out
 * frame by frame: drives on streets, drives over open ground, lifts by a crane, zone clearing.
 * BuildOrders queues orders in m_orders, and ExecuteOrder works on one with the frame's budget,
 * reporting through consumed how much it used. m_position is the truth about where the machine
 * stands; the visible body and a seated driver are moved after it. Lifts are shared with the
 * crane's brain, which holds a task naming the machine for as long as the machine must wait. A
 * returned machine with nothing left to do plans its own drive off the site.
 */
#include "Entities/Vehicle.h"
#include <cmath>
#include <iterator>
#include <list>
#include <memory>
#include <vector>
#include "Construction/ISiteScene.h"
#include "EngineProvider.h"
#include "Core/Messages/CraneMoveMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Crane.h"
#include "Entities/CraneTask.h"
#include "Entities/ActorServices.h"
#include "Entities/VehicleAttachments.h"
#include "Entities/ZoneClearing.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "FrameEngine.h"
#include "IBrain.h"
#include "Messenger.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Order.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/PathSearchSettings.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Animatronics.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
// The arrival of a machine on the site, and its flag of a delivery worker to send away.
constexpr int ArrivalElement = 18;
constexpr uint32_t ArrivalFlagProperty = 41;
// The message its brain posts when an element ends, and an element's
// availability (false while a driver gets out).
constexpr uint32_t MessageOnFinishProperty = 14;
constexpr uint32_t NotAvailableProperty = 61;

// A text name's localised text; an empty name or one that names no text stays as it is.
std::string Localised(const std::string& name) {
    if (name.empty()) return name;
    try {
        // A text without UTF-8 data gives an empty string here, since a std::string can't be built
        // from a null pointer.
        const Tarnwick::UnicodeString text =
            Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(name.c_str()));
        return text.GetUtf8() ? text.GetUtf8() : "";
    } catch (const Tarnwick::TextResourceReader::BadID&) {
        return name;
    }
}

Tarnwick::Graphics::Point3 ToPoint3(const Tarnwick::Vector3D<float>& v) { return {v.x, v.y, v.z}; }

// The crane an element names for its lift.
Crane* CraneOf(Tarnwick::SequenceElement* element) {
    // Null unless the element already names a crane. AskCrane and AddDriveAfterLift write that
    // name, so a wait order of the same element finds its crane here.
    if (!element || !element->Has(Vehicle::LiftCraneProperty)) return nullptr;
    return dynamic_cast<Crane*>(static_cast<Tarnwick::BaseActor*>(element->GetObject(Vehicle::LiftCraneProperty)));
}

// A driver seated in the machine rides along on its driver's seat.
void CarrySeatedDriver(Vehicle& machine) {
    auto* driver = dynamic_cast<Worker*>(machine.GetDriver());
    // A driver who is assigned but still walking to the machine is left where he is; moving him
    // now would pull him to the seat from across the site.
    if (!driver || !driver->IsSeated()) return;
    machine.GetDriver()->PlaceAt(
        ToPoint3(VehicleAttachments::GetInstance().GetAttachmentPosition(machine, VehicleAttachments::Driver)));
}
} // namespace

// Cranes, and models for which the maker has no mesh, get no body. The rest of the class therefore
// checks m_body before each use, and such a machine still drives, only without anything to show or
// a drive mode read from a model.
Vehicle::Vehicle(const std::string& actorModel, bool crane) : BaseActor(actorModel), m_crane(crane) {
    ActorExFactory::IMaker* maker = ActorExFactory::GetMaker();
    if (crane || !maker || !maker->HasMesh(actorModel, "")) return;
    // A maker without the row makes none.
    m_body = maker->Make(ActorExFactory::ActorExRow, actorModel, "");
    if (m_body) {
        m_body->SetVisible(false);
        const ActorServices& services = ActorServices::Get();
        // All three services or none: particles attached without a way to detach them could not be
        // taken off again in the destructor.
        if (services.attachParticles && services.switchParticles && services.detachParticles) {
            // Kept with the handles: the machine may outlive the level's services.
            m_switchParticles = services.switchParticles;
            m_detachParticles = services.detachParticles;
            m_dust = services.attachParticles(*m_body, DustEffect);
            m_smoke = services.attachParticles(*m_body, SmokeEffect);
        }
    }
    ShowRolling(false);
}

// A request holds for one frame only. BeginFrame puts the smoke out when no call with true came
// since the frame before, so whoever wants smoke must ask again each frame.
void Vehicle::SetSmoke(bool on) {
    m_smokeAsked = on;
    if (on == m_smoking) return;
    m_smoking = on;
    Switch(m_smoke, on);
}

void Vehicle::ShowRolling(bool rolling) {
    // Does nothing when the state is already shown, so the animation isn't started afresh every
    // frame. The flag doubles as the animation number: 1 rolling, 0 standing.
    if (!m_body || m_bodyAnimation == int(rolling)) return;
    m_bodyAnimation = int(rolling);
    Switch(m_dust, rolling);
    try {
        if (rolling)
            m_body->PlayAnimationByNames("move", "move", "move");
        else
            m_body->PlayAnimationByNames("upright", "wait", "wait");
    } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
        // A model without it keeps what it shows.
    }
}

// Shows what the previous frame's driving left behind: DriveTo sets m_rolled when the machine has
// speed, and here it is read first and then cleared for the new frame. Clearing it before
// ShowRolling would make the machine look parked while it drives.
void Vehicle::BeginFrame() {
    BaseActor::BeginFrame();
    m_bodyAdvanced = false;
    ShowRolling(m_rolled);
    m_rolled = false;
    // Switched on again, they take the game's speed of the frame.
    if (m_bodyAnimation == 1) Switch(m_dust, true);
    // Must come before m_smokeAsked is cleared below, as it tests whether the last frame asked for
    // the smoke.
    if (m_smoking && !m_smokeAsked) SetSmoke(false);
    if (m_smoking) Switch(m_smoke, true);
    m_smokeAsked = false;
}

float Vehicle::AdvanceAnimation(float time) {
    // A crane has no body to animate here and reports no time used.
    if (m_crane) return 0.0f;
    // Once a frame, by the frame's whole time: the later passes run what the orders left.
    if (m_body && !m_bodyAdvanced) m_body->AdvanceAnimation(time);
    m_bodyAdvanced = true;
    return time;
}

Vehicle::~Vehicle() {
    // The particles hang on the body, so they are detached before the body is deleted, and its
    // brain is deactivated while it still exists. The machine owns the body; nothing else here
    // deletes it.
    for (void* particles : {m_dust, m_smoke})
        if (particles) m_detachParticles(particles);
    if (m_body)
        if (Tarnwick::IBrain* brain = m_body->GetBrain()) brain->Deactivate();
    delete m_body;
}

void Vehicle::Register() {
    // Only an actor the engine doesn't know yet is added, so registering twice doesn't enter it
    // twice.
    if (auto* engine = dynamic_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine()))
        if (engine->GetActorIndex(this) < 0) engine->AddActor(this);
    BaseActor::Register();
    if (auto* body = dynamic_cast<IActorEx*>(m_body)) {
        // The body goes to the ground floor first and is then placed, so the position and heading
        // that count at the end are the machine's own.
        body->MoveToFloor(ISiteScene::Get().GetGroundFloor());
        m_body->PlaceAt(m_position);
        m_body->SetHeading(GetHeading());
    }
    UpdateBodyVisibility();
}

void Vehicle::Unregister() {
    // The base class goes first because UpdateBodyVisibility asks IsRegistered. The street segment
    // is given up too, or the traffic behind would keep waiting for a machine that is gone.
    BaseActor::Unregister();
    LeaveSegment();
    UpdateBodyVisibility();
    if (auto* body = dynamic_cast<IActorEx*>(m_body)) body->RemoveFromFloor();
    // The engine deletes it at its next frame.
    if (auto* engine = dynamic_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine()))
        engine->RemoveActor(this, false);
}

void Vehicle::SetVisible(bool visible) {
    m_visible = visible;
    UpdateBodyVisibility();
}

void Vehicle::UpdateBodyVisibility() {
    // The wish to be visible is kept in m_visible apart from the registration: a machine hidden as
    // cargo stays hidden when it is registered, and one set visible early appears once it is
    // registered.
    if (m_body) m_body->SetVisible(m_visible && IsRegistered());
}

// Every move goes through here, so body and seated driver can't fall behind. The position is
// stored first because the driver's seat is worked out from the machine.
void Vehicle::SetPosition(const Point3& position) {
    m_position = position;
    if (m_body) m_body->PlaceAt(position);
    CarrySeatedDriver(*this);
}

void Vehicle::SetHeading(const Point3& heading) {
    BaseActor::SetHeading(heading);
    if (m_body) m_body->SetHeading(heading);
}

const std::string& Vehicle::GetTypeName() const {
    static const std::string vehicle = "Vehicle", crane = "Crane";
    return m_crane ? crane : vehicle;
}

// Empty when there is no park, no model name or no model of that name. With the text "Digger",
// number 3 and a crew "North" it gives "Digger 3", "Digger" and "North" on three lines; a crane
// has its extension before the number. A crew with id 0 is not named.
std::string Vehicle::GetStatusText() const {
    VehiclePark* park = VehiclePark::GetCurrent();
    if (m_vehicleModel.empty() || !park) return std::string();
    const VehicleModel* model = nullptr;
    for (const VehicleModel& candidate : park->GetModels())
        if (candidate.GetName() == m_vehicleModel) {
            model = &candidate;
            break;
        }
    if (!model) return std::string();
    const std::string modelText = Localised(model->GetText());
    std::string text = modelText;
    if (m_crane) text += Localised(model->GetModelExtension());
    text += " " + std::to_string(m_number) + "\n" + modelText;
    CrewManagement* crews = ActorServices::Get().crews;
    if (const Crew* crew = crews ? crews->FindCrewOfMember(this) : nullptr; crew && crew->GetId() != 0)
        text += "\n" + crew->GetName();
    return text;
}

int Vehicle::GetId() {
    Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
    // The id is the actor's index in the engine, -1 without an engine, so it means something only
    // while the machine is in the engine's list.
    return engine ? engine->GetActorIndex(this) : -1;
}

// Appends one leg of a drive. Legs of one way share the id, and a segment of -1 means open ground,
// where no traffic rules are asked.
void Vehicle::AddDrive(Tarnwick::SequenceElement* element, int32_t id, const Tarnwick::Vector3D<float>& target,
                       int32_t segment) {
    auto order = std::make_shared<Tarnwick::Order>(element, this);
    order->SetKind(DriveOrder);
    order->SetId(id);
    order->properties.SetVector3(Tarnwick::Order::Target, target);
    order->properties.SetInt(SegmentProperty, segment);
    m_orders.push_back(order);
}

void Vehicle::BuildOrders(Tarnwick::SequenceElement* element) {
    // A crane stands where it is placed; its own elements are the crane's.
    const int kind = int(element->GetTypeId());
    if (m_crane) {
        BaseActor::BuildOrders(element);
        return;
    }
    switch (kind) {
    case DriveWayElement: {
        // Without a way, or with a way that has no points, no order is built and the machine stays
        // where it is.
        if (!element->Has(WayProperty)) return;
        std::list<Tarnwick::Vector3D<float>> points;
        std::list<int32_t> segments;
        Traffic::TrafficManager::GetInstance().GetWayPath(element->GetString(WayProperty), points, segments);
        if (points.empty()) return;
        // The way starts where its first point is.
        SetPosition(ToPoint3(points.front()));
        const int32_t id = NextOrderId();
        auto segment = segments.begin();
        for (const Tarnwick::Vector3D<float>& point : points) {
            // Points and segments are walked side by side. If the segments run out first, the
            // remaining points get -1: three points with segments 5 and 6 make legs on 5, 6 and
            // off the street.
            AddDrive(element, id, point, segment == segments.end() ? -1 : *segment);
            if (segment != segments.end()) ++segment;
        }
        return;
    }
    case MoveElement:
        if (!element->Has(MoveTargetProperty)) return;
        // A move planned again while a crane's lift holds it (after a load)
        // waits for the set-down and goes on from there.
        if (!AddDriveAfterLift(element, element->GetVector3(MoveTargetProperty))) {
            // Has to come before the path is planned, since it may change m_position, from which
            // the path starts.
            SettleOnDugFloor(element->GetVector3(MoveTargetProperty));
            AddPathDrive(element, NextOrderId(), {m_position.x, m_position.y, m_position.z},
                         element->GetVector3(MoveTargetProperty));
        }
        return;
    case ArrivalElement: {
        // Its park makes it available on the site, which offers it its crew's work.
        VehicleMessage arrived(MSG_VEHICLE_SEQUENCE_EVENT);
        arrived.vehicle = this;
        arrived.firstFlag = element->Has(ArrivalFlagProperty) && element->GetBool(ArrivalFlagProperty);
        Tarnwick::Messenger::GetInstance().Post(arrived);
        return;
    }
    case ZoneClearing::ClearZoneElement:
        // Before it digs, the cells it works on are cleared of whoever can be sent away.
        for (const auto& order : ZoneClearing::BuildOrders(element, *this)) m_orders.push_back(order);
        return;
    case UnloadElement:
        // The machine it carries is set down behind it, shown, and forgotten.
        if (m_carried) {
            m_carried->SetPosition(m_position);
            m_carried->SetVisible(true);
            m_carried = nullptr;
        }
        return;
    case GoToCraneElement: AddDriveToCrane(element); return;
    case LiftByCraneElement: AddLiftByCrane(element); return;
    case HandOverCraneElement: {
        // The game sets the crane it carries up on the crane's placement.
        Tarnwick::BaseActor* crane = m_carried;
        // Emptied before the message is posted, so whoever handles it already finds the truck
        // without its cargo.
        m_carried = nullptr;
        const Tarnwick::Vector3D<short> block =
            element->Has(CraneBlockProperty) ? element->GetVector3D(CraneBlockProperty) : Tarnwick::Vector3D<short>();
        const Tarnwick::Vector3D<float> direction = element->Has(CraneDirectionProperty)
                                                        ? element->GetVector3(CraneDirectionProperty)
                                                        : Tarnwick::Vector3D<float>(1, 0, 0);
        CraneMoveMessage handOver(MSG_MODE_MOVE_CRANE, crane, block, direction);
        Tarnwick::Messenger::GetInstance().Post(handOver);
        return;
    }
    default: BaseActor::BuildOrders(element);
    }
}

void Vehicle::AdjustPathSearch(Tarnwick::PathFinding::PathSearchSettings& settings) { settings.craneHops = true; }

// Brings a machine whose floor was dug away, or that stands off the path finder's cells, to a
// place a path can start from. Without it the move planned next could find no way. If no cell in
// reach fits, the position stays unchanged.
void Vehicle::SettleOnDugFloor(const Tarnwick::Vector3D<float>& target) {
    using namespace Tarnwick::PathFinding;
    // On the site ground (height 0) the ground's level holds it, dug or not.
    if (m_position.y > -1.0f) return;
    PathFinder& finder = PathFinder::GetInstance();
    const Point from(m_position.x, m_position.y, m_position.z);
    // Nothing to settle if the path finder holds this spot, or if start and target lie on the same
    // grid level.
    if (finder.HasSectorAt(from) || CellOf(finder.ToGrid(from)).z == CellOf(finder.ToGrid(target)).z) return;
    // Its floor by the nearest floor height: a machine set down by a crane
    // may stand a little below it.
    const ISiteScene& scene = ISiteScene::Get();
    const GridPosition block = scene.WorldToBlock(ISiteScene::Point(from.x, from.y + 1.0f, from.z));
    // Straight down where the dug floor below holds it; else on the nearest
    // cell of that floor, or of its own, that the path finder holds (a
    // slope's step beside it leaves no floor under it below).
    for (const int16_t floor : {int16_t(block.floor - 1), block.floor}) {
        // The floor below is tried first, the machine's own second. Only the lower one has the
        // straight drop, which keeps x and z and changes just the height; the own floor goes
        // directly to the search around.
        const ISiteScene::Point below = scene.GetBlockCentre(GridPosition(block.x, floor, block.z));
        if (floor != block.floor && finder.HasSectorAt(Point(from.x, below.y, from.z))) {
            SetPosition(Point3(m_position.x, below.y, m_position.z));
            return;
        }
        // -1 stands for none found yet, as a squared distance can't be negative. Squares are
        // enough to compare: a cell 3 and 4 away counts 25 and beats one 6 away with 36. On a tie
        // the cell found first stays.
        float nearest = -1;
        ISiteScene::Point best;
        for (int16_t dx = -SettleReach; dx <= SettleReach; ++dx)
            for (int16_t dz = -SettleReach; dz <= SettleReach; ++dz) {
                const ISiteScene::Point centre =
                    scene.GetBlockCentre(GridPosition(int16_t(block.x + dx), floor, int16_t(block.z + dz)));
                if (!finder.HasSectorAt(Point(centre.x, centre.y, centre.z))) continue;
                const float d = (centre.x - from.x) * (centre.x - from.x) + (centre.z - from.z) * (centre.z - from.z);
                if (nearest < 0 || d < nearest) nearest = d, best = centre;
            }
        if (nearest >= 0) {
            SetPosition(Point3(best.x, best.y, best.z));
            return;
        }
    }
}

// Looks for a crane's task that names this machine. If there is one, the machine first waits and
// then drives from where the lift sets it down, not from where it hangs now. Returns false, with
// nothing queued, when no crane has such a task.
bool Vehicle::AddDriveAfterLift(Tarnwick::SequenceElement* element, const Tarnwick::Vector3D<float>& target) {
    for (Crane* crane : Crane::GetCranes()) {
        const BrainCrane* brain = crane->GetCraneBrain();
        if (!brain) continue;
        for (const CraneTask& lift : brain->GetTasks()) {
            if (lift.vehicle != this) continue;
            // The wait order looks for its crane on the element, so the crane is written there
            // before the order can run.
            element->SetObject(LiftCraneProperty, crane);
            const int32_t id = NextOrderId();
            auto wait = std::make_shared<Tarnwick::Order>(element, this);
            wait->SetKind(WaitForCraneOrder);
            wait->SetId(id);
            wait->properties.SetVector3(LiftTargetProperty, lift.to);
            m_orders.push_back(wait);
            AddPathDrive(element, id, lift.to, target);
            return true;
        }
    }
    return false;
}

bool Vehicle::IsOffTheGridOnOneLevel(const Tarnwick::Vector3D<float>& from, const Tarnwick::Vector3D<float>& target) {
    // Both conditions count. A start on the grid and a target beyond its edge at the same height
    // pass; two points both on the grid don't, so a way that is really blocked there isn't cut
    // through in a straight line.
    if (std::fabs(from.y - target.y) > OneLevel) return false;
    const Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    return !finder.HasSectorAt(from) || !finder.HasSectorAt(target);
}

// Plans from a given point rather than from the machine, so that a drive after a lift can start at
// the set-down. If no way is found and the ground isn't open, it logs a warning and queues
// nothing.
void Vehicle::AddPathDrive(Tarnwick::SequenceElement* element, int32_t id, const Tarnwick::Vector3D<float>& from,
                           const Tarnwick::Vector3D<float>& target) {
    using namespace Tarnwick::PathFinding;
    PathFinder& finder = PathFinder::GetInstance();
    PathSearchSettings settings;
    settings.stairsAllowed = false;
    AdjustPathSearch(settings);
    Path path;
    try {
        // The corners the way need not turn at go; the lift's ends stay.
        finder.FindSmoothPath(from, target, path, settings);
    } catch (const PathFinder::PointNotReachable&) {
        // The path's nodes belong to the store and go back on both ways out, here and at the end
        // of the method. The failed path is returned before the straight drive is tried.
        PathNodeStore::GetInstance().Give(path);
        // The street's end and the site's edge lie outside the walkers'
        // grid: from or to there, on one level, the way is open ground.
        if (IsOffTheGridOnOneLevel(from, target)) {
            AddDrive(element, id, target, -1);
            return;
        }
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "A machine finds no way from (" + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " +
                std::to_string(from.z) + ") to (" + std::to_string(target.x) + ", " + std::to_string(target.y) +
                ", " + std::to_string(target.z) + "): it stays",
            "Vehicle", TARNWICK_STAMP, __LINE__);
        return;
    }
    for (const PathNode* node : path) {
        // A special node is a hop by crane. It becomes two orders, first to ask for the lift and
        // then to wait for it, and the legs after it go on from the node's position.
        if (node->kind != PathNode::Special) {
            AddDrive(element, id, node->position, -1);
            continue;
        }
        for (const int kind : {AskCraneOrder, WaitForCraneOrder}) {
            auto order = std::make_shared<Tarnwick::Order>(element, this);
            order->SetKind(kind);
            order->SetId(id);
            order->properties.SetVector3(LiftTargetProperty, node->position);
            m_orders.push_back(order);
        }
    }
    // The smoothed path may end short of the exact target, or be empty; then a last leg leads to
    // it. A path that already ends there gets no second leg of length zero.
    if (path.empty() || !(path.back()->position == target)) AddDrive(element, id, target, -1);
    PathNodeStore::GetInstance().Give(path);
}

void Vehicle::AddDriveToCrane(Tarnwick::SequenceElement* element) {
    Crane* crane = CraneOf(element);
    if (!crane) return;
    const ISiteScene& scene = ISiteScene::Get();
    const GridPosition block = scene.WorldToBlock(ISiteScene::Point(m_position.x, m_position.y + 1.0f, m_position.z));
    GridPoint access;
    try {
        access = crane->FindAccessPoint(GridPoint(block.x, block.z));
    } catch (const Crane::NoNearPoint&) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "A machine finds no ground beside the crane to drive to: it stays", "Vehicle", TARNWICK_STAMP, __LINE__);
        return;
    }
    const ISiteScene::Point at = scene.GetBlockCentre(GridPosition(access.x, crane->GetCell().floor, access.z));
    // Marks where the new orders begin, so that drives queued earlier are not tied to this crane.
    // If no path was found, nothing was added and the loop below has nothing to do.
    const size_t before = m_orders.size();
    AddPathDrive(element, NextOrderId(), {m_position.x, m_position.y, m_position.z}, {at.x, at.y, at.z});
    // Each drive knows its crane: it ends where the hook reaches the machine.
    for (auto order = std::next(m_orders.begin(), long(before)); order != m_orders.end(); ++order)
        if ((*order)->GetKind() == DriveOrder) (*order)->properties.SetObject(LiftCraneProperty, crane);
}

void Vehicle::AddLiftByCrane(Tarnwick::SequenceElement* element) {
    Crane* crane = CraneOf(element);
    BrainCrane* brain = crane ? crane->GetCraneBrain() : nullptr;
    if (!brain || !element->Has(LiftByCraneTargetProperty)) return;
    CraneTask lift(brain->TakeNextTaskId(), {m_position.x, m_position.y, m_position.z},
                   element->GetVector3(LiftByCraneTargetProperty));
    lift.vehicle = this;
    // The task is in the crane's brain before the wait order exists. WaitForCrane ends as soon as
    // the brain holds no task for the machine, so in the other order the wait could end before the
    // lift began.
    brain->AddTask(lift);
    auto wait = std::make_shared<Tarnwick::Order>(element, this);
    wait->SetKind(WaitForCraneOrder);
    wait->SetId(NextOrderId());
    m_orders.push_back(wait);
}

// Gives the lift to the first standing crane in the list that reaches both the machine and the
// set-down, not to the nearest one. Returns 1 once the task is placed, so that the wait order
// follows, and 2 when no crane can do it.
int Vehicle::AskCrane(Tarnwick::SequenceElement* element, Tarnwick::Order& order) {
    if (!element || !order.properties.Has(LiftTargetProperty)) return 2;
    const Tarnwick::Vector3D<float> target = order.properties.GetVector3(LiftTargetProperty);
    for (Crane* crane : Crane::GetCranes()) {
        BrainCrane* brain = crane->GetCraneBrain();
        // A crane still on its truck, unfolding or folding would never make the lift.
        if (!brain || !brain->IsStanding() || !crane->CanReach(m_position) || !crane->CanReach(ToPoint3(target)))
            continue;
        CraneTask lift(brain->TakeNextTaskId(), {m_position.x, m_position.y, m_position.z}, target);
        lift.vehicle = this;
        brain->AddTask(lift);
        element->SetObject(LiftCraneProperty, crane);
        return 1;
    }
    return 2;
}

// Returns 0 and uses up the whole frame while the crane still has the machine's task, 1 when the
// task is gone, and 2 when the element names no crane.
int Vehicle::WaitForCrane(Tarnwick::SequenceElement* element, float& consumed) {
    Crane* crane = CraneOf(element);
    if (!crane) return 2;
    BrainCrane* brain = crane->GetCraneBrain();
    if (brain && brain->HasVehicleTask(this)) {
        consumed = GetFrameBudget();
        m_speed = 0;
        return 0;
    }
    return 1;
}

// Asks by message rather than by task, as other holders than a crane's task list may answer. The
// answer is read straight after the post, so a handler must fill it in during the call.
bool Vehicle::IsCarriedByCrane() {
    if (m_crane) return false;
    VehicleMessage ask(MSG_ASK_CRANE);
    ask.vehicle = this;
    Tarnwick::Messenger::GetInstance().Post(ask);
    return ask.first != nullptr;
}

// A returned machine leaves only when nothing holds it: no orders, no parked, broken-down or
// maintenance state, no open transaction (-1 means none), no driver getting out, no crane task.
// The message to the cranes comes last, so it is posted only when all else agrees.
bool Vehicle::IsReadyToLeave() {
    if (m_crane || !m_returned || !m_available || !m_orders.empty()) return false;
    if (const Tarnwick::IBrain* brain = GetBrain()) {
        const int state = brain->GetState();
        if (state == BrainVehicle::Parked || state == BrainVehicle::BrokenDown || state == BrainVehicle::InMaintenance)
            return false;
        if (auto* handler = dynamic_cast<const IMaterialHandler*>(brain); handler && handler->GetCurrentTransaction() != -1)
            return false;
    }
    // A driver getting out keeps it (his element says it is not available).
    if (Tarnwick::SequenceElement* current = GetCurrentElement())
        if (current->Has(NotAvailableProperty) && !current->GetBool(NotAvailableProperty)) return false;
    for (Crane* crane : Crane::GetCranes())
        if (const BrainCrane* brain = crane->GetCraneBrain(); brain && brain->HasVehicleTask(this)) return false;
    return !IsCarriedByCrane();
}

bool Vehicle::UpdateFrame() {
    const bool again = BaseActor::UpdateFrame();
    if (!IsReadyToLeave()) return again;
    // Cleared before the drive is planned, so the next frame doesn't plan a second one.
    m_returned = false;
    DriveOff();
    return false;
}

// Builds one sequence: the present driver is released, a delivery worker comes in, then the
// machine drives to the site's entry, or to its own place if no entry is known. The message set on
// the last element asks for the machine's removal when that drive ends.
void Vehicle::DriveOff() {
    auto sequence = std::make_unique<Tarnwick::Sequence>(2);
    if (VehiclePark* park = VehiclePark::GetCurrent()) {
        if (m_driver) park->ReleaseDriver(m_driver, *sequence);
        // The man who takes it away walks in and gets in first.
        park->SendDeliveryWorkerIn(*sequence, *this);
    }
    Tarnwick::Properties leave;
    leave.SetVector3(MoveTargetProperty,
                     ActorServices::Get().EntryOr(Tarnwick::Vector3D<float>(m_position.x, m_position.y, m_position.z)));
    leave.SetInt(MessageOnFinishProperty, int32_t(MSG_REMOVE_VEHICLE));
    sequence->AddElement(new Tarnwick::SequenceElement(this, MoveElement, leave));
    // The sequence manager takes the sequence over, so the unique pointer lets go of it here.
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
}

bool Vehicle::IsClearingZone() const {
    return !m_orders.empty() && ZoneClearing::IsClearingOrder(m_orders.front()->GetKind());
}

void Vehicle::LeaveSegment() {
    // Harmless when the machine is on no segment, so callers needn't check first.
    if (m_segment < 0) return;
    Traffic::TrafficManager::GetInstance().LeaveSegment(m_segment, this);
    m_segment = -1;
}

int Vehicle::ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) {
    if (ZoneClearing::IsClearingOrder(kind) && !m_crane)
        return ZoneClearing::Execute(kind, element, *this, GetFrameBudget(), consumed);
    if (!m_crane && kind == AskCraneOrder) return AskCrane(element, order);
    if (!m_crane && kind == WaitForCraneOrder) return WaitForCrane(element, consumed);
    if (kind != DriveOrder || m_crane) return BaseActor::ExecuteOrder(kind, element, order, consumed);
    // On its way to a crane, it is there once the crane's hook reaches it.
    if (order.properties.Has(LiftCraneProperty))
        if (const auto* crane = dynamic_cast<const Crane*>(order.properties.GetObject(LiftCraneProperty));
            crane && crane->CanReach(m_position))
            return 1;
    const int32_t segment = order.properties.GetInt(SegmentProperty);
    Traffic::TrafficManager& traffic = Traffic::TrafficManager::GetInstance();
    const Tarnwick::Vector3D<float> towards = order.properties.GetVector3(Tarnwick::Order::Target);
    // Right of way is asked only on a change of segment. Going from 4 to 7 at a red light, the
    // machine keeps 4, so those behind still see it there; only when 7 is free does it leave 4 and
    // enter 7. A change to -1 needs no permission.
    if (segment != m_segment) {
        // At a crossing it waits for a green light and for the vehicles that have way.
        if (segment >= 0 && traffic.MustGiveWay(segment, this)) {
            consumed = GetFrameBudget();
            m_speed = 0;
            return 0;
        }
        LeaveSegment();
        if (segment >= 0) {
            traffic.EnterSegment(segment, this);
            m_segment = segment;
        }
    }
    // On its segment it keeps its distance to the vehicle ahead.
    if (m_segment >= 0 && traffic.MustKeepDistance(m_segment, this, towards)) {
        consumed = GetFrameBudget();
        m_speed = 0;
        return 0;
    }
    const Point3 target = ToPoint3(towards);
    // The order being run is still in the list, so a size of 1 means nothing follows. Only then
    // does the machine brake to a stop; at corners in between it keeps its speed.
    const bool last = m_orders.size() == 1;
    const int done = DriveTo(target, last, consumed, m_segment < 0 ? OffroadFactor() : 1.0f);
    if (done == 1 && last) LeaveSegment();
    return done;
}

const Tarnwick::BaseActor::MovementMode& Vehicle::GetDriveMode() {
    // Read from the body's model once, at first use, and kept. A machine without a body returns
    // m_drive as it stands.
    if (!m_driveRead && m_body) {
        m_body->FillMovementModeFromModel("move", "move", "move", m_drive);
        m_driveRead = true;
    }
    return m_drive;
}

float Vehicle::OffroadFactor() const {
    const float ratio = VehicleAttachments::GetInstance().GetOffroadSpeedRatio(GetModelName());
    // A ratio of zero or less would stop the machine for good, so it counts as 1. With a ratio of
    // 0.5 the machine drives at half speed on open ground and at full speed on a vehicle way.
    if (ratio == 1.0f || ratio <= 0.0f) return 1.0f;
    return ActorServices::Get().OnVehicleWay(GetPosition()) ? 1.0f : ratio;
}

// Moves the machine toward the target for one frame: 1 when it arrives, 0 while under way.
// Position and heading are separate: it goes straight at the target, height included, while the
// heading is still turning.
int Vehicle::DriveTo(const Point3& target, bool last, float& consumed, float factor) {
    const Point3 way = target - m_position;
    const float distance = way.Length();
    const float budget = GetFrameBudget();
    const MovementMode& drive = GetDriveMode();
    const Point3 flat(way.x, 0, way.z);
    if (drive.orderKind == 0 || drive.speed <= 0) {
        // No model's drive: at its one speed, facing the way at once.
        const float speed = DriveSpeed * factor;
        if (distance <= speed * budget) {
            consumed = distance / speed;
            SetPosition(target);
            return 1;
        }
        consumed = budget;
        if (flat.Length() > 1e-6f) SetHeading(flat.Normalised());
        SetPosition(m_position + way * (speed * budget / distance));
        return 0;
    }
    // The heading turns toward the way at the turn speed.
    float angle = 0;
    if (flat.Length() > 1e-6f) {
        const Point3 heading = GetHeading();
        const float from = std::atan2(heading.x, heading.z), to = std::atan2(flat.x, flat.z);
        // Brings the difference into half a turn either way, so the machine takes the shorter
        // side. From 3.0 to -3.0 the plain difference is -6.0, the remainder about 0.28. At turn
        // speed 1 and a budget of 0.1 it turns 0.1, and about 0.18 is left for the speed choice
        // below.
        angle = std::remainder(to - from, 2.0f * float(M_PI));
        const float step =
            drive.turnSpeed > 0 ? std::min(std::fabs(angle), drive.turnSpeed * budget) : std::fabs(angle);
        const float turned = from + (angle < 0 ? -step : step);
        SetHeading(Point3(std::sin(turned), 0, std::cos(turned)));
        angle = std::fabs(angle) - step;
    }
    // Full speed on its way, its curve speed while it turns beyond the
    // tolerance, and braking so that it stops at the end of its drive.
    float wanted =
        factor * (std::fabs(angle) > drive.turnTolerance ? std::max(drive.curveSpeed, drive.minCurveSpeed) : drive.speed);
    const float braking = drive.acceleration * std::max(drive.brakePower, 0.0f);
    // The speed from which the braking power just stops the machine within the distance left. With
    // braking 2 it is 4 at a distance of 4, and 2 at a distance of 1.
    if (last && braking > 0) wanted = std::min(wanted, std::sqrt(2.0f * braking * distance));
    // The braking speed falls toward zero near the target, so without this lower limit the machine
    // would come ever closer and hardly arrive. It is applied after the factor, so slow ground
    // can't push the speed below it either.
    wanted = std::max(wanted, std::max(drive.minCurveSpeed, CreepSpeed));
    if (drive.acceleration <= 0)
        m_speed = wanted;
    else if (m_speed < wanted)
        m_speed = std::min(wanted, m_speed + drive.acceleration * budget);
    else
        m_speed = std::max(wanted, m_speed - (braking > 0 ? braking : drive.acceleration) * budget);
    m_rolled = m_rolled || m_speed > 0;
    if (distance <= m_speed * budget) {
        // Only the time needed is used: 0.5 left at speed 5 takes 0.1, and the rest of the budget
        // stays for what follows.
        consumed = m_speed > 0 ? distance / m_speed : 0;
        SetPosition(target);
        if (last) m_speed = 0;
        return 1;
    }
    consumed = budget;
    // Reached only when the distance is greater than this frame's step, so the division is never
    // by zero and the machine can't overshoot.
    SetPosition(m_position + way * (m_speed * budget / distance));
    return 0;
}

void Vehicle::SerializeDriver(Tarnwick::Serializer& s) {
    auto* game = dynamic_cast<GameSerializer*>(&s);
    if (game && s.GetVersion() >= SaveVersion::DriverReferences) {
        game->SerializeWorkerRef(m_driver);
        return;
    }
    // An old version has no place for a driver. Writing one is refused rather than losing him
    // silently; reading such a save leaves the machine without a driver.
    if (s.IsWriting() && m_driver)
        throw Tarnwick::Serializer::InvalidStream("A machine's driver in a save of a version that keeps none");
    if (s.IsReading()) m_driver = nullptr;
}

void Vehicle::SerializeCargo(Tarnwick::Serializer& s) {
    auto* game = dynamic_cast<GameSerializer*>(&s);
    if (!game || s.GetVersion() < SaveVersion::VehicleCargo) {
        if (s.IsWriting() && m_carried)
            throw Tarnwick::Serializer::InvalidStream("A truck's machine in a save of a version that keeps none");
        if (s.IsReading()) m_carried = nullptr;
        return;
    }
    // The reference goes through its own member because it is resolved only after loading, when
    // this method has long returned. Until then m_carried stays null, so nothing works with cargo
    // that isn't checked yet.
    m_savedCargo = m_carried;
    game->SerializeVehicleRef(m_savedCargo);
    if (s.IsReading()) {
        m_carried = nullptr;
        // The machine is read with the other actors, maybe after the truck.
        m_cargoLoad = s.ConnectPostLoad([this](Tarnwick::Serializer& serializer) {
            m_carried = dynamic_cast<Vehicle*>(m_savedCargo);
            if (m_savedCargo && !m_carried) serializer.Refuse("A truck's machine that is no machine");
        });
    }
}

// The order and widths of the fields are the save format. A new field needs a version check like
// the position's, or older saves would be read out of step from there on.
void Vehicle::Serialize(Tarnwick::Serializer& s) {
    BaseActor::Serialize(s);
    s.Mark("Vehicle");
    s.SerializeByte(m_crane);
    s.ReadWriteString(m_vehicleModel);
    s.ReadWrite(&m_number, 2);
    s.SerializeInt(m_kind);
    m_rentalDate.Serialize(s);
    s.SerializeByte(m_available);
    s.SerializeByte(m_returned);
    s.SerializeByte(m_visible);
    s.ReadWrite(&m_placement.x, 2);
    s.ReadWrite(&m_placement.floor, 2);
    s.ReadWrite(&m_placement.z, 2);
    if (s.GetVersion() >= SaveVersion::VehiclePosition) {
        s.SerializeInt(m_position.x);
        s.SerializeInt(m_position.y);
        s.SerializeInt(m_position.z);
    }
    SerializeDriver(s);
    SerializeCargo(s);
    s.Mark("EndVehicle");
    // Checked once the whole block is read: kinds 0 to 6 are accepted, and any other refuses the
    // save.
    if (s.IsReading() && (m_kind < 0 || m_kind > 6))
        s.Refuse("The kind " + std::to_string(m_kind) + " of a machine, which is none,");
    if (s.IsReading()) {
        // The reads wrote the members directly, so the setters are called with the same values to
        // bring the body to the loaded place, heading and visibility.
        SetPosition(m_position);
        SetHeading(GetHeading());
        UpdateBodyVisibility();
    }
}

void Vehicle::SetAvailable(bool available) {
    // Setting the same value again does nothing, so the crew is told once per change. The flag is
    // stored before the crew is notified, which lets it find the machine already available.
    if (available == m_available) return;
    m_available = available;
    // A machine that came in, or finished its work, waits for none: the work of its crew's floor is offered again.
    if (!available || !GetBrain()) return;
    if (CrewManagement* crews = ActorServices::Get().crews)
        if (Crew* crew = crews->FindCrewOfMember(this)) crew->NotifyRallyPoint();
}

} // namespace Build
