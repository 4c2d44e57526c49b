/*
 * Expands a traffic way into a chain of drive orders, and keeps ambient actors to one pass per
 * frame. BuildOrders asks the traffic manager for the route, puts the actor on its first point,
 * registers it on the first segment and queues an order per point with the walk mode's steering
 * values. Other elements go to the game actor's own building.
 */
#include "Entities/Scene/AnimationActor.h"
#include <list>
#include <vector>
#include "Mechanics/Logistics/TrafficManager.h"
#include "Order.h"
#include "SequenceElement.h"

namespace Build {

namespace {
// The element's first road segment.
constexpr uint32_t FirstSegmentProperty = 42;
constexpr uint32_t SegmentProperty = 20;
} // namespace

bool AnimationActor::UpdateFrame() {
    // When the game actor's update answers true, the budget is set to zero and the answer is still
    // false, so time left over is dropped.
    if (ActorEx::UpdateFrame()) SetFrameBudget(0);
    return false;
}

void AnimationActor::BuildOrders(Tarnwick::SequenceElement* element) {
    if (int(element->GetTypeId()) != TrafficWayElement) {
        ActorEx::BuildOrders(element);
        return;
    }
    Traffic::TrafficManager& traffic = Traffic::TrafficManager::GetInstance();
    std::list<Tarnwick::Vector3D<float>> route;
    std::list<int32_t> routeSegments;
    traffic.BuildPath(element->GetInt(FirstSegmentProperty), route, routeSegments);
    const std::vector<Tarnwick::Vector3D<float>> points(route.begin(), route.end());
    const std::vector<int32_t> segments(routeSegments.begin(), routeSegments.end());
    // Leaves before the actor is moved or enters a segment. The code below reads the first point
    // and indexes the segments by point, so it needs at least one point and no fewer segments than
    // points.
    if (points.empty() || segments.size() < points.size()) return;
    auto toPoint = [](const Tarnwick::Vector3D<float>& v) { return Tarnwick::Graphics::Point3(v.x, v.y, v.z); };
    PlaceAt(toPoint(points.front()));
    if (points.size() > 1) SetDirection(toPoint(points[1]) - toPoint(points[0]));
    SetTrafficSegment(segments.front());
    traffic.EnterSegment(segments.front(), this);
    const MovementMode& walk = m_modes[WalkMode];
    // The six steering values in the engine's order, and the properties they go to.
    const float steering[] = {walk.speed,        walk.curveSpeed, walk.minCurveSpeed,
                              walk.acceleration, walk.turnSpeed,  walk.turnTolerance};
    // Paired with the steering array by index: both lists must keep the same order, and the loop
    // below expects six entries in each.
    const uint32_t steeringProperties[] = {Tarnwick::Order::Speed,         Tarnwick::Order::CurveSpeed,
                                           Tarnwick::Order::MinCurveSpeed, Tarnwick::Order::Acceleration,
                                           Tarnwick::Order::TurnSpeed,     Tarnwick::Order::TurnTolerance};
    // One id is shared by all the orders of this route.
    const int32_t id = NextOrderId();
    for (size_t i = 0; i < points.size(); ++i) {
        auto order = std::make_shared<Tarnwick::Order>(element, this);
        order->SetKind(TrafficMoveOrder);
        order->SetId(id);
        order->properties.SetVector3(Tarnwick::Order::Target, points[i]);
        order->SetAnimation(true, walk.moveAnimation, 1, 0);
        order->properties.SetBool(Tarnwick::Order::AvoidanceOff, false);
        for (size_t v = 0; v < 6; ++v) order->properties.SetFloat(steeringProperties[v], steering[v]);
        order->properties.SetInt(Tarnwick::Order::TurnLeftAnimation, int32_t(walk.turnLeft));
        order->properties.SetInt(Tarnwick::Order::TurnRightAnimation, int32_t(walk.turnRight));
        // This stays false on the route's final point too.
        order->properties.SetBool(Tarnwick::Order::LastNode, false);
        // The route pairs each point with the segment that starts there; an
        // order carries the one it drives along, where the vehicle stands.
        const int32_t along = segments[i > 0 ? i - 1 : 0];
        // With segments 7, 8, 9 for three points, the orders carry 7, 7, 8: the first order
        // targets the point where the actor already stands, and each later one the end of the
        // segment before it.
        order->properties.SetInt(SegmentProperty, along);
        order->properties.SetBool(Tarnwick::Order::MoveBackwards, traffic.IsSegmentBackward(along));
        m_orders.push_back(order);
    }
}

} // namespace Build
