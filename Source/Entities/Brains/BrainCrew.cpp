/*
 * Links a symbol to its crew by a fresh lookup at each update and each click, so no crew pointer
 * is held between calls.
 */
#include "Entities/Brains/BrainCrew.h"
#include "BaseActor.h"
#include "Entities/ActorServices.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"

namespace Build {

namespace {
Crew* CrewOf(const Tarnwick::BaseActor* symbol) {
    CrewManagement* crews = ActorServices::Get().crews;
    return crews && symbol ? crews->FindCrewOfSymbol(symbol) : nullptr;
}
} // namespace

BrainCrew::BrainCrew(Tarnwick::BaseActor* actor) : IBrain(actor, TypeName) {
    if (auto* game = dynamic_cast<IActorEx*>(actor)) game->OpenToTheMouse();
}

int BrainCrew::Update() {
    const int result = IBrain::Update();
    if (!m_actor) return result;
    const Crew* crew = CrewOf(m_actor);
    // A rally point on floor 2 shows with the camera at floor 2 or 3 and hides at floor 1.
    m_actor->SetVisible(crew && crew->GetRallyBlock().floor <= ActorServices::Get().CameraFloor());
    return result;
}

void BrainCrew::Hook() {
    // A found crew implies the crew service exists.
    if (Crew* crew = CrewOf(m_actor)) ActorServices::Get().crews->SelectCrew(true, crew->GetId(), nullptr);
}

} // namespace Build
