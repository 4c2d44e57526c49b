#pragma once
#include <cstdint>

namespace Build::NeedStates {

// The states of the three kinds of need, as the tutorial conditions and the
// debug console name them; each table ends with "end".
extern const char* const MaterialNames[];
extern const char* const WorkerNames[];
extern const char* const VehicleNames[];

constexpr int32_t MaterialStateCount = 6;
constexpr int32_t WorkerStateCount = 4;
constexpr int32_t VehicleStateCount = 4;

// Material need states.
constexpr int32_t NoMaterialNeed = 0;
constexpr int32_t FutureNeed = 1;
constexpr int32_t IsTransported = 2;
constexpr int32_t IsGoingToBeDelivered = 3;
constexpr int32_t CantBeTransported = 4;
constexpr int32_t MustOrder = 5;
// Worker and vehicle need states.
constexpr int32_t NoNeed = 0;
constexpr int32_t OnHisWayToCome = 1;
constexpr int32_t AtWrongFloor = 2;
constexpr int32_t MustHireOrRent = 3;

// The wildcards of the queries.
constexpr int32_t AnyWorkerState = 4;
constexpr int32_t AnyMaterialState = 6;
constexpr int32_t AnyCareer = 0;
constexpr int32_t AnyVehicleKind = 6;
constexpr int32_t AnyMaterialType = 23;
// The material types a need may name (0 to 22).
constexpr int32_t MaterialTypeCount = 23;

} // namespace Build::NeedStates
