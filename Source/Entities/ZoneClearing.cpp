/*
 * Empties a rectangle of other actors before work starts in it, as two orders run frame by frame.
 * The first order waits until the zone is no longer held, then has the task master evacuate it.
 * The second lasts while the task master still has sequences running.
 */
#include "Entities/ZoneClearing.h"
#include "BaseActor.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Entities/ActorServices.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Order.h"
#include "SequenceElement.h"

namespace Build {
namespace ZoneClearing {

std::vector<std::shared_ptr<Tarnwick::Order>> BuildOrders(Tarnwick::SequenceElement* element,
                                                          Tarnwick::BaseActor& actor) {
    std::vector<std::shared_ptr<Tarnwick::Order>> orders;
    for (int kind : {ClearZoneOrder, WaitTaskMasterOrder}) {
        auto order = std::make_shared<Tarnwick::Order>(element, &actor);
        order->SetKind(kind);
        order->SetId(actor.NextOrderId());
        orders.push_back(order);
    }
    return orders;
}

bool IsClearingOrder(int kind) { return kind == ClearZoneOrder || kind == WaitTaskMasterOrder; }

int Execute(int kind, Tarnwick::SequenceElement* element, Tarnwick::BaseActor& actor, float budget, float& consumed) {
    // The frame's whole budget is used up even when the order ends in it.
    consumed = budget;
    TaskMaster* master = ActorServices::Get().taskMaster;
    if (kind == WaitTaskMasterOrder) return master && master->HasRunningSequences() ? 0 : 1;
    // Without a task master or a zone there is nothing to clear, so the order counts as done
    // rather than holding up the work.
    if (!master || !element || !element->Has(ZoneProperty)) return 1;
    const Tarnwick::Properties::Rectangle r = element->GetRectangle(ZoneProperty);
    const RectZone zone(Rectangle(r.a, r.b, r.c, r.d));
    const int16_t floor = element->Has(ZoneFloorProperty) ? element->GetShort(ZoneFloorProperty) : int16_t(0);
    // Asked again in each frame; the evacuation is started once, in the frame that ends the order.
    if (master->IsZoneOccupied(floor, zone, &actor)) return 0;
    master->EvacuateRectangle(floor, zone, &actor);
    return 1;
}

} // namespace ZoneClearing
} // namespace Build
