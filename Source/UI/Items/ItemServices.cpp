/*
 * Gives the item panels their access to crews, advisors, vehicles and voices. Get returns a copy
 * of the installed set if there is one, and otherwise gathers a new set from the game engine on
 * each call. CrewVoice plays an event with the record of a crew's chief.
 */
#include "UI/Items/ItemServices.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"

namespace Build {

namespace {
// Returns a reference to the static pointer, so that Install can assign through it.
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
    services.voice = [&engine](const std::string& event, const WorkerInfo* worker) {
        engine.PlayWindowVoice(event, worker);
    };
    return services;
}

void ItemServices::CrewVoice(const std::string& event, uint8_t crew) const {
    if (!voice) return;
    // An unknown crew or a missing crew list still plays the event, with a null record.
    const Crew* found = crews ? crews->FindCrew(crew) : nullptr;
    voice(event, found ? found->GetChiefRecord() : nullptr);
}

// The pointer is stored without ownership, so the set must outlive its use; null brings back the
// engine's services.
void ItemServices::Install(const ItemServices* services) { Installed() = services; }

} // namespace Build
