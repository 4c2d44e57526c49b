#include "UI/Items/ItemServices.h"
#include "Core/Shell/GameEngine.h"

namespace Build {

namespace {
const ItemServices*& Installed() {
    static const ItemServices* installed = nullptr;
    return installed;
}
} // namespace

ItemServices ItemServices::Get() {
    if (Installed()) return *Installed();
    GameEngine& engine = GameEngine::GetInstance();
    ItemServices services;
    services.crews = engine.GetCrewManagement();
    services.humanResource = engine.GetHumanResource();
    services.advisors = &engine.GetAdvisorManager();
    services.vehiclePark = engine.GetVehiclePark();
    services.buildingSite = engine.GetBuildingSite();
    return services;
}

void ItemServices::Install(const ItemServices* services) { Installed() = services; }

} // namespace Build
