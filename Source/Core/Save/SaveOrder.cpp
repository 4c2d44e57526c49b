/*
 * Runs the installed steps in ascending order of their number, for writing and reading alike.
 * Direction and version are taken once, before the first step.
 */
#include "Core/Save/SaveOrder.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"

namespace Build {

bool SaveOrder::Runs(int step, uint32_t version, bool reading) {
    switch (step) {
    case TaskMasterPendingReset:
    case PinnedWidgetsReset:
    case ConnectPostLoad:
    case CameraFloor:
    case LandscapingPhase: return reading;
    // This case and the next split at one version, so exactly one of the two applies to any
    // stream.
    case ProjectManagerAfterEngine: return version >= SaveVersion::ProjectManagerFirst;
    case ProjectManagerBeforeVersion53: return version < SaveVersion::ProjectManagerFirst;
    case LockFlag: return version >= SaveVersion::LockFlag;
    case ReplayFlag: return version >= SaveVersion::ReplayFlag;
    case DisplayedLayer: return version >= SaveVersion::DisplayedLayer;
    // Steps without a condition run in both directions and for every version; numbers outside the
    // range do not.
    default: return step >= EngineState && step < StepCount;
    }
}

void SaveOrder::Run(GameSerializer& serializer) const {
    const bool reading = serializer.IsReading();
    const uint32_t version = serializer.GetVersion();
    // A step with no function installed is passed over silently.
    for (int step = EngineState; step < StepCount; ++step)
        if (m_steps[size_t(step)] && Runs(step, version, reading)) m_steps[size_t(step)](serializer);
}

} // namespace Build
