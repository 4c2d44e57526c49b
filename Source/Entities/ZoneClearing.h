#pragma once
#include <memory>
#include <vector>

namespace Tarnwick {
class BaseActor;
class Order;
class SequenceElement;
} // namespace Tarnwick

namespace Build {

// The clearing of a zone before an actor works there (element 23): the
// actor waits while someone it cannot send away stands in the element's
// rectangle, sends the others out of it (grown by two cells) and then waits
// for the task master's moves to end. Game actors and machines share it.
namespace ZoneClearing {

constexpr int ClearZoneElement = 23;
constexpr int ClearZoneOrder = 19;
constexpr int WaitTaskMasterOrder = 17;
constexpr unsigned ZoneProperty = 54;
constexpr unsigned ZoneFloorProperty = 55;

// The element's two orders, the clearing then the wait, each under a new id of the actor.
std::vector<std::shared_ptr<Tarnwick::Order>> BuildOrders(Tarnwick::SequenceElement* element,
                                                          Tarnwick::BaseActor& actor);
bool IsClearingOrder(int kind);
// One frame of an order of either kind (the whole frame's budget); 1 once done, 0 to go on.
int Execute(int kind, Tarnwick::SequenceElement* element, Tarnwick::BaseActor& actor, float budget, float& consumed);

} // namespace ZoneClearing

} // namespace Build
