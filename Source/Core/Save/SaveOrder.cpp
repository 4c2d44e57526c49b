#include "Core/Save/SaveOrder.h"
#include "Core/Save/GameSerializer.h"

namespace Build {

bool SaveOrder::Runs(int step, uint32_t version, bool reading) {
    switch (step) {
    case TaskMasterPendingReset:
    case PinnedWidgetsReset:
    case ConnectPostLoad:
    case CameraFloor:
    case LandscapingPhase: return reading;
    case ProjectManagerAfterEngine: return version >= 53;
    case ProjectManagerBeforeVersion53: return version < 53;
    case LockFlag: return version >= 83;
    case ReplayFlag: return version >= 95;
    case DisplayedLayer: return version >= 38;
    default: return step >= EngineState && step < StepCount;
    }
}

void SaveOrder::Run(GameSerializer& serializer) const {
    const bool reading = serializer.IsReading();
    const uint32_t version = serializer.GetVersion();
    for (int step = EngineState; step < StepCount; ++step)
        if (m_steps[size_t(step)] && Runs(step, version, reading)) m_steps[size_t(step)](serializer);
}

} // namespace Build
