/*
 * Gives a loaded crew symbol its crew's mesh in a post-load step, because the crew may not be
 * readable yet while the actor itself is.
 */
#include "Entities/Scene/ActorBuilding.h"
#include "Entities/ActorServices.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"

namespace Build {

void ActorBuilding::Serialize(Tarnwick::Serializer& s) {
    ActorEx::Serialize(s);
    if (!s.IsReading()) return;
    // Reading again drops the earlier handler, so the mesh is not checked twice.
    m_postLoadMesh.disconnect();
    m_postLoadMesh = s.ConnectPostLoad([this](Tarnwick::Serializer&) {
        CrewManagement* crews = ActorServices::Get().crews;
        const Crew* crew = crews ? crews->FindCrewOfSymbol(this) : nullptr;
        if (!crew) return;
        const std::string mesh = SceneActorMaker::MeshFileOf(GetModelName(), crew->GetSymbolMesh());
        if (mesh == BaseActor::GetMeshName()) return;
        ReleaseEntity();
        SetMesh(mesh);
        m_meshName = mesh;
    });
}

} // namespace Build
