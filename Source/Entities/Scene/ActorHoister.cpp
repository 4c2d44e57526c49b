/*
 * Turns a move element into one hook order and carries it out a frame at a time. BuildOrders
 * queues the order, and ExecuteOrder steps the stored hook offset towards the target's height
 * above the hoist, then writes that offset to the hook bone. The offset persists between orders,
 * so a new move starts where the last one stopped.
 */
#include "Entities/Scene/ActorHoister.h"
#include <cmath>
#include <memory>
#include "Construction/Scene/RoomLayer.h"
#include "Order.h"
#include "SequenceElement.h"

namespace Build {

ActorHoister::ActorHoister(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

int32_t ActorHoister::GetFloorLayer() const { return RoomLayer::Actor; }

ActorHoister::Point3 ActorHoister::GetPosition() { return GetWorldPosition(); }

void ActorHoister::BuildOrders(Tarnwick::SequenceElement* element) {
    if (element->GetTypeId() != MoveElement) {
        ActorEx::BuildOrders(element);
        return;
    }
    auto order = std::make_shared<Tarnwick::Order>(element, this);
    order->SetKind(Tarnwick::Order::MoveStep);
    m_orders.push_back(order);
}

int ActorHoister::ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) {
    (void)order;
    consumed = 0;
    // Other order kinds, and moves without a target, end at once and consume no time.
    if (kind != Tarnwick::Order::MoveStep || !element || !element->Has(MoveTarget)) return 1;
    const float wanted = element->GetVector3(MoveTarget).y - GetPosition().y;
    const float diff = wanted - m_hookOffset;
    const float reach = HookSpeed * std::max(m_frameBudget, 0.0f);
    // The last step lands on the target itself, so the order ends.
    const bool arrives = std::fabs(diff) <= reach;
    // With a budget of 0.1 s the reach is 0.5: a diff of 8 steps 0.5, consumes 0.1 s and goes on,
    // while a diff of 0.2 lands exactly, consumes 0.04 s and ends.
    const float step = arrives ? diff : std::copysign(reach, diff);
    consumed = std::fabs(step) / HookSpeed;
    m_hookOffset = arrives ? wanted : m_hookOffset + step;
    try {
        SetBoneManual(HookBone);
        Point3 hook = GetBonePosition(HookBone);
        hook.y = m_hookOffset;
        SetBonePosition(HookBone, hook);
    } catch (const UnknownBone&) {
        // A model without a hook keeps only its offset.
    } catch (const NotAnimated&) {}
    return arrives ? 1 : 0;
}

} // namespace Build
