#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build {

// A floor's unmet need of a worker for a sub-task: where, why (1 a worker is
// on his way, 2 workers are on another floor, 3 a worker must be hired) and
// the profession that is missing.
struct WorkerNeed {
    enum State : int32_t { NoNeed = 0, WorkerOnHisWayToCome = 1, WorkerAtWrongFloor = 2, MustHireWorker = 3 };

    Tarnwick::Vector3D<float> position;
    int32_t state = NoNeed;
    int32_t profession = 19;
};

} // namespace Build
