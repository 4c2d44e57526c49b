#pragma once
// Questions the playing tests ask of the site: whether a job still holds work
// of a construction step, and where free ground lies for the landscaping.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Rules/MetaSchema.h"

namespace GameTests {

// True while the job holds a schema of the step, or of one before it.
inline bool HasStepLeft(const Build::Job& job, int32_t step) {
    for (const auto& schema : job.GetSchemas())
        if (schema->GetMetaSchema().buildStep <= step) return true;
    return false;
}

// The square of free ground cells of the given size nearest the avoided
// rectangle but off it, whose two opposite corners pass the test when one is
// given (a window test asks that they show on the screen); false when none is found.
inline bool FindFreeGround(int16_t size, const Build::Rectangle& avoid, Build::Rectangle& found,
                           const std::function<bool(int16_t x, int16_t z)>& cornerUsable = {}) {
    const Build::RectZone* free = Build::ISiteScene::Get().GetFreeZone();
    if (!free) return false;
    const Build::Rectangle box = free->GetBoundingBox();
    int best = -1;
    for (int16_t z = box.z0; z + size <= box.z1; ++z)
        for (int16_t x = box.x0; x + size <= box.x1; ++x) {
            const Build::Rectangle candidate(x, z, int16_t(x + size), int16_t(z + size));
            if (candidate.Overlaps(avoid)) continue;
            bool usable = true;
            for (int16_t cx = x; usable && cx < candidate.x1; ++cx)
                for (int16_t cz = z; usable && cz < candidate.z1; ++cz)
                    usable = free->ContainsPoint(Build::GridPoint(cx, cz));
            if (usable && cornerUsable)
                usable = cornerUsable(x, z) && cornerUsable(int16_t(x + size - 1), int16_t(z + size - 1));
            if (!usable) continue;
            const int distance =
                std::abs(2 * x + size - avoid.x0 - avoid.x1) + std::abs(2 * z + size - avoid.z0 - avoid.z1);
            if (best >= 0 && distance >= best) continue;
            best = distance;
            found = candidate;
        }
    return best >= 0;
}

} // namespace GameTests
