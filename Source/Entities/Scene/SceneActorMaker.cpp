/*
 * Turns a row of the actor factory into a new actor of the matching class, and tells whether the
 * mesh file for a pair of names exists among Ogre's resources. HasMesh looks for the file under
 * the name that MeshFileOf builds, while Make checks no file itself and keeps no pointer to the
 * actor it returns.
 */
#include "Entities/Scene/SceneActorMaker.h"
#include "Entities/Crane.h"
#include "Entities/Vehicle.h"
#include <OGRE/OgreResourceGroupManager.h>
#include "Entities/Scene/ActorBuilding.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Scene/AnimationActor.h"
#include "Entities/Scene/WorkerActor.h"
#include "Tools/Stream.h"

namespace Build {

Tarnwick::BaseActor* SceneActorMaker::Make(ActorExFactory::Row row, const std::string& model, const std::string& mesh) {
    switch (row) {
    case ActorExFactory::ActorBuildingRow: return new ActorBuilding(model, mesh);
    case ActorExFactory::AnimationRow: return new AnimationActor(model, mesh);
    case ActorExFactory::ActorExRow: return new ActorEx(model, mesh);
    case ActorExFactory::WorkerRow: return new WorkerActor(model, mesh);
    // The rented machines and delivery trucks: least bodiless actors until the machine actors come.
    case ActorExFactory::VehicleRow: return new Vehicle(model);
    case ActorExFactory::CraneRow: return new Crane(model);
    default: return nullptr;
    }
}

// "NoJob" with an empty mesh gives "NoJob.mesh", and "Hut.mesh" stays as it is. The test is
// case-sensitive, so "Hut.MESH" becomes "Hut.MESH.mesh".
std::string SceneActorMaker::MeshFileOf(const std::string& model, const std::string& mesh) {
    const std::string name = mesh.empty() ? model : mesh;
    const std::string suffix = ".mesh";
    const bool hasSuffix =
        name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return hasSuffix ? name : name + suffix;
}

bool SceneActorMaker::HasMesh(const std::string& model, const std::string& mesh) const {
    const std::string file = MeshFileOf(model, mesh);
    return Tarnwick::Stream::IsPlainFileName(file) &&
           Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(file);
}

} // namespace Build
