/*
 * Names the need states, each at the index of its constant, so MaterialNames[5] is the name of
 * MustOrder.
 */
#include "Construction/Needs/NeedStates.h"

namespace Build::NeedStates {

const char* const MaterialNames[] = {
    "NoMaterialNeed", "FutureNeed", "IsTransported", "IsGoingToBeDelivered", "CantBeTransported", "MustOrder", "end"};
// Entry 3 matches MustHireOrRent, and "end" sits at 4, the state count.
const char* const WorkerNames[] = {"NoWorkerNeed", "WorkerOnHisWayToCome", "WorkerAtWrongFloor", "MustHireWorker",
                                   "end"};
const char* const VehicleNames[] = {"NoVehicleNeed", "VehicleOnHisWayToCome", "VehicleAtWrongFloor", "MustRentVehicle",
                                    "end"};

} // namespace Build::NeedStates
