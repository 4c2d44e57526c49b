#include "Mechanics/Logistics/TrafficManager.h"
#include <memory>

namespace Build {

namespace {
std::unique_ptr<TrafficManager>& Instance() {
    static std::unique_ptr<TrafficManager> instance;
    return instance;
}
} // namespace

TrafficManager& TrafficManager::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<TrafficManager>();
    return *Instance();
}

void TrafficManager::DeleteInstance() { Instance().reset(); }

} // namespace Build
