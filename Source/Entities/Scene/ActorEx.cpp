/*
 * Keeps an engine actor under the right floor node of the site and runs the orders that need site
 * services. Each frame UpdateFrame compares the floor under the feet with m_floor and moves the
 * actor between floors, unless m_floorFrozen holds it; the public floor methods lift that hold,
 * make their change and set it again, until ResumeFloorTracking ends it. BuildOrders turns a
 * sequence element into queued orders, and ExecuteOrder works through them within the frame
 * budget, handling traffic, crane guiding and zone clearing here and leaving the rest to Actor.
 */
#include "Entities/Scene/ActorEx.h"
#include <cmath>
#include <memory>
#include "Animatronics.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorServices.h"
#include "Entities/ZoneClearing.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Order.h"
#include "SequenceElement.h"
#include "Serializer.h"

namespace Build {

using Tarnwick::Graphics::Point3;

namespace {
// Sequence-element properties read here.
constexpr uint32_t AnimationProperty = 18;
constexpr uint32_t AnimationCountProperty = 19;
constexpr uint32_t SegmentProperty = 20;
constexpr uint32_t InterruptibleProperty = 61;

// The action in the posture, or no animation (0) for a model without it.
uint32_t ActionIn(const Tarnwick::Animatronics* table, uint16_t code, const char* action) {
    if (!table) return 0;
    try {
        return table->ComposeAnimationId(code, action);
    } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
        return 0;
    }
}
} // namespace

ActorEx::ActorEx(const std::string& model, const std::string& mesh, const char* typeName)
    : Actor(model, mesh), m_typeName(typeName) {}

void ActorEx::SetVisible(bool visible) {
    // The flag is noted even when the visibility already matches, since it is what Serialize saves
    // and applies again on reading.
    m_hidden = !visible;
    if (IsVisible() != visible) Actor::SetVisible(visible);
}

int32_t ActorEx::GetFloorLayer() const { return RoomLayer::ActorDecoration; }

void ActorEx::AttachToFloorNode(int16_t floor) {
    if (m_floorFrozen || m_floor == floor) return;
    // A loaded actor waits under the scene's root until its floor takes it.
    if (!GetParent())
        if (Ogre::Node* held = getParent()) held->removeChild(this);
    BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(GetFloorLayer()).AddChild(this);
    m_floor = floor;
}

void ActorEx::DetachFromFloorNode() {
    if (m_floor == NoFloor || m_floorFrozen) return;
    // A floor or room that can't be found is passed over, and m_floor is reset all the same, so a
    // later attach is not refused as a repeat.
    if (Floor* floor = BuildingSiteScene::GetInstance().FindFloor(m_floor))
        if (Room* room = floor->FindRoom(GetFloorLayer())) room->RemoveChild(this);
    m_floor = NoFloor;
}

void ActorEx::MoveToFloor(int16_t floor) {
    // The hold must go first: both the detach and the attach return at once while m_floorFrozen is
    // set. Setting it again afterwards keeps UpdateFrame from moving the actor.
    m_floorFrozen = false;
    DetachFromFloorNode();
    AttachToFloorNode(floor);
    m_floorFrozen = true;
}

void ActorEx::DetachFromFloors() {
    // This mark is the one difference from RemoveFromFloor. It is saved with the actor and decides
    // on reading whether the saved floor is attached again after the load.
    m_offFloors = true;
    m_floorFrozen = false;
    DetachFromFloorNode();
    m_floorFrozen = true;
}

void ActorEx::RemoveFromFloor() {
    m_floorFrozen = false;
    DetachFromFloorNode();
    m_floorFrozen = true;
}

void ActorEx::ResumeFloorTracking() {
    // After a detach m_floor is NoFloor, so the next UpdateFrame sees a different floor under the
    // feet and attaches the actor there.
    m_offFloors = false;
    m_floorFrozen = false;
}

bool ActorEx::IsGuidingCrane() {
    Tarnwick::SequenceElement* element = GetCurrentElement();
    // The flag alone is not enough: it counts only while the guiding element is the current one.
    return m_guiding && element && element->GetTypeId() == GuideCraneElement;
}

bool ActorEx::IsClearingZone() const {
    if (m_orders.empty()) return false;
    return ZoneClearing::IsClearingOrder(m_orders.front()->GetKind());
}

bool ActorEx::IsElementInterruptible() {
    Tarnwick::SequenceElement* element = GetCurrentElement();
    // An actor without an element, or with one that doesn't carry the property, counts as
    // interruptible.
    return !element || !element->Has(InterruptibleProperty) || element->GetBool(InterruptibleProperty);
}

void ActorEx::SetDirection(const Point3& direction) {
    // The height is dropped so that the actor turns but never tilts: (3, 7, 4) becomes (3, 0, 4)
    // and then (0.6, 0, 0.8). A purely vertical direction has no heading left to normalise, so the
    // actor keeps its former one.
    const Point3 flat(direction.x, 0, direction.z);
    if (flat.x == 0 && flat.z == 0) return;
    Actor::SetDirection(flat.Normalised());
}

int16_t ActorEx::FloorUnderFeet() {
    const Point3 feet = GetPosition();
    GameScene& scene = GameScene::GetInstance();
    // A height of exactly zero is answered as the ground floor without a block lookup, so it can't
    // raise the lookup's exceptions.
    if (feet.y == 0) return scene.GetGroundFloor();
    return scene.WorldToBlock(GameScene::Point(feet.x, feet.y, feet.z)).floor;
}

bool ActorEx::UpdateFrame() {
    const bool busy = Actor::UpdateFrame();
    if (!BaseActor::IsRegistered() || m_floorFrozen) return busy;
    int16_t floor = m_floor;
    // Feet outside the known blocks give no floor, and the actor then stays under the node it has.
    try {
        floor = FloorUnderFeet();
    } catch (const GameScene::BlockOutOfRange&) {
        return busy;
    } catch (const GameScene::NoBlockFound&) {
        return busy;
    }
    if (floor != m_floor) {
        // The position is read before the parent changes and set again afterwards, so the actor
        // stays where it stood.
        const Point3 feet = GetPosition();
        DetachFromFloorNode();
        AttachToFloorNode(floor);
        SetPosition(feet);
    }
    return busy;
}

void ActorEx::LeaveSegment() {
    if (m_trafficSegment == NoSegment) return;
    Traffic::TrafficManager::GetInstance().LeaveSegment(m_trafficSegment, this);
    m_trafficSegment = NoSegment;
}

void ActorEx::Unregister() {
    // The actor leaves its parent directly, because DetachFromFloorNode would do nothing for a
    // frozen one.
    if (SceneGraphNode* parent = GetParent()) parent->RemoveChild(this);
    m_floor = NoFloor;
    Actor::Unregister();
    LeaveSegment();
}

int ActorEx::ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) {
    switch (kind) {
    case TrafficMoveOrder: {
        if (order.properties.Has(SegmentProperty)) {
            Traffic::TrafficManager& traffic = Traffic::TrafficManager::GetInstance();
            const int32_t segment = order.properties.GetInt(SegmentProperty);
            // It stops before a red light, for the vehicles that have way
            // and behind the vehicle ahead, as the site's vehicles do.
            bool stop = segment != m_trafficSegment && traffic.MustGiveWay(segment, this);
            // The old segment is given up only once the new one may be entered, so an actor that
            // has to give way still holds its place in the old one.
            if (!stop && segment != m_trafficSegment) {
                LeaveSegment();
                traffic.EnterSegment(segment, this);
                m_trafficSegment = segment;
            }
            stop = stop || traffic.MustKeepDistance(m_trafficSegment, this,
                                                    order.properties.GetVector3(Tarnwick::Order::Target));
            if (stop) {
                Halt();
                // Taking the whole budget and returning 0 keeps the order unfinished, so the
                // traffic is asked again the next time it runs.
                consumed = GetFrameBudget();
                return 0;
            }
        }
        // The pause costs one frame's budget and then clears itself. A stop for traffic returns
        // earlier and leaves it pending.
        if (m_pauseNextMove) {
            consumed = GetFrameBudget();
            m_pauseNextMove = false;
            return 0;
        }
        // The segment is kept from one move to the next and left only when the last queued order
        // finishes. The count is taken before the step runs.
        const bool last = m_orders.size() == 1;
        const int result = ExecuteMoveStep(element, order, consumed);
        if (result == 1 && last) LeaveSegment();
        return result;
    }
    case GuideCraneOrder:
        consumed = GetFrameBudget();
        m_guidingTime += consumed;
        // Guiding lasts until m_guiding is cleared. The step that notices this still uses its full
        // budget and adds it to m_guidingTime.
        return m_guiding ? 0 : 1;
    case WaitTaskMasterOrder:
    case ClearZoneOrder: return ZoneClearing::Execute(kind, element, *this, GetFrameBudget(), consumed);
    default: return Actor::ExecuteOrder(kind, element, order, consumed);
    }
}

void ActorEx::QueuePosture(Tarnwick::SequenceElement* element, uint16_t code) {
    // Nothing is queued when the actor already has the posture, or when the model has no animation
    // table to supply the change.
    if (code != m_postureCode && m_animatronics)
        m_animatronics->QueueActionOrder(this, element, m_orders, m_postureCode, code, 1);
}

void ActorEx::AppendOrder(Tarnwick::SequenceElement* element, const std::shared_ptr<Tarnwick::Order>& order,
                          uint16_t code, bool withId) {
    (void)element;
    if (withId) order->SetId(NextOrderId());
    order->SetPostureCode(code);
    m_orders.push_back(order);
}

void ActorEx::BuildOrders(Tarnwick::SequenceElement* element) {
    const int type = int(element->GetTypeId());
    uint16_t code = 0;
    switch (type) {
    case WaitAnimationElement: {
        code = GetPostureCodeFor(type);
        auto order = std::make_shared<Tarnwick::Order>(element, this);
        const uint32_t animation =
            element->Has(AnimationProperty) ? uint32_t(element->GetInt(AnimationProperty)) : uint32_t(0);
        const uint16_t count =
            element->Has(AnimationCountProperty) ? uint16_t(element->GetInt(AnimationCountProperty)) : uint16_t(0);
        order->SetAnimation(false, animation, 2, count);
        AppendOrder(element, order, code, true);
        break;
    }
    case ClearZoneElement:
        code = GetPostureCodeFor(type);
        for (const auto& order : ZoneClearing::BuildOrders(element, *this)) AppendOrder(element, order, code, false);
        break;
    case 30:
    case 31:
    case 34:
    case 35: {
        code = Actor::GetPostureCodeFor(0);
        auto order = std::make_shared<Tarnwick::Order>(element, this);
        // An animation named by the element also settles the posture, which is read out of its id.
        // Without one, the actor plays the wait action of the posture for kind 0.
        if (element->Has(AnimationProperty)) {
            const uint32_t animation = uint32_t(element->GetInt(AnimationProperty));
            code = Tarnwick::Animatronics::GetStatePosture(animation);
            order->SetAnimation(false, animation, 2, 0);
        } else {
            order->SetAnimation(true, ActionIn(m_animatronics, code, "wait"), 2, 0);
        }
        AppendOrder(element, order, code, false);
        break;
    }
    case GuideCraneElement: {
        code = GetPostureCodeFor(type);
        auto order = std::make_shared<Tarnwick::Order>(element, this);
        order->SetAnimation(true, ActionIn(m_animatronics, code, "guide_crane"), 2, 0);
        // The kind leads ExecuteOrder to the guiding branch, where the order ends on its first
        // step if m_guiding is already false.
        order->SetKind(GuideCraneOrder);
        // Materials that all came while he was on his way leave nothing to wait for.
        m_guiding = ActorServices::Get().AwaitsMaterial(*this);
        m_guidingTime = 0;
        AppendOrder(element, order, code, false);
        break;
    }
    // No order is appended for this element; only the change of posture below is queued.
    case FixedPostureElement: code = FixedPostureCode; break;
    // The return skips QueuePosture, which would otherwise be asked for code 0, a posture nobody
    // chose.
    default: Actor::BuildOrders(element); return;
    }
    QueuePosture(element, code);
}

uint16_t ActorEx::GetPostureCodeFor(int elementKind) {
    switch (elementKind) {
    case WaitAnimationElement:
    case ClearZoneElement:
        // A model without the posture keeps the engine's answer for no table.
        try {
            return m_animatronics ? m_animatronics->GetPostureCode("upright", "work") : 0;
        } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
            return 0;
        }
    case GuideCraneElement: return Actor::GetPostureCodeFor(0);
    default: return Actor::GetPostureCodeFor(elementKind);
    }
}

void ActorEx::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ActorEx");
    s.SerializeByte(m_pauseNextMove);
    s.SerializeInt(m_trafficSegment);
    s.SerializeByte(m_hidden);
    s.SerializeByte(m_floorFrozen);
    s.ReadWrite16(m_floor);
    s.SerializeByte(m_offFloors);
    s.SerializeByte(m_guiding);
    // Older saves have no guiding time, so nothing is read for them and the count starts at zero.
    if (s.GetVersion() >= GuidingTimeVersion)
        s.SerializeInt(m_guidingTime);
    else
        m_guidingTime = 0;
    if (s.IsReading()) {
        Actor::SetVisible(!m_hidden);
        // A handler left from an earlier read is dropped first, so that it can't attach the actor
        // to that read's floor.
        m_postLoadAttach.disconnect();
        if (m_offFloors && m_floor != NoFloor) {
            const int16_t floor = m_floor;
            m_postLoadAttach = s.ConnectPostLoad([this, floor](Tarnwick::Serializer&) {
                const Point3 feet = GetPosition();
                // AttachToFloorNode refuses a floor equal to m_floor and refuses a frozen actor,
                // so both are cleared for the call. The saved hold is put back afterwards, since
                // an actor off the floors must not be tracked by UpdateFrame.
                m_floor = NoFloor;
                const bool frozen = m_floorFrozen;
                m_floorFrozen = false;
                AttachToFloorNode(floor);
                m_floorFrozen = frozen;
                SetPosition(feet);
            });
        } else {
            // The saved number doesn't attach anything by itself. Clearing it lets the next
            // tracked frame see a difference and attach the actor.
            m_floor = NoFloor;
        }
    }
    Actor::Serialize(s);
    s.Mark("EndActorEx");
}

// A body without the bone (or without a skeleton) is left as it is.
bool ActorEx::TakeBoneControl(const std::string& bone) {
    try {
        Mesh::SetBoneManual(bone);
        return true;
    } catch (const Mesh::UnknownBone&) {
    } catch (const Mesh::NotAnimated&) {
    }
    return false;
}

bool ActorEx::PlaceBone(const std::string& bone, const Tarnwick::Graphics::Point3& position) {
    try {
        Mesh::SetBonePosition(bone, position);
        return true;
    } catch (const Mesh::UnknownBone&) {
    } catch (const Mesh::NotAnimated&) {
    }
    return false;
}

bool ActorEx::FindBonePosition(const std::string& bone, Tarnwick::Graphics::Point3& position) {
    try {
        // The assignment happens only when the lookup succeeds, so the caller's position is
        // unchanged when the answer is false.
        position = Mesh::GetBonePosition(bone);
        return true;
    } catch (const Mesh::UnknownBone&) {
    } catch (const Mesh::NotAnimated&) {
    }
    return false;
}

} // namespace Build
