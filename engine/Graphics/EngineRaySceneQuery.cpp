#include "Graphics/EngineRaySceneQuery.h"
#include <OGRE/OgreEntity.h>
#include "Graphics/Mesh.h"
#include "Graphics/TarnOgreSceneManager_Base.h"

namespace Tarnwick::Graphics {

EngineRaySceneQuery::EngineRaySceneQuery(TarnOgreSceneManager_Base* manager)
    : Ogre::RaySceneQuery(manager), m_manager(manager) {
    mSupportedWorldFragments.clear();
}

// Boxes are derived again: a mesh moved since the last frame is tested where
// it is now. An entity that hangs from no node is not in the world.
void EngineRaySceneQuery::execute(Ogre::RaySceneQueryListener* listener) {
    for (Mesh* mesh : m_manager->GetRegisteredMeshes()) {
        Ogre::Entity* entity = mesh->GetEntity();
        if (!entity || !entity->isAttached()) continue;
        std::pair<bool, Ogre::Real> hit = mRay.intersects(entity->getWorldBoundingBox(true));
        if (hit.first && !listener->queryResult(entity, hit.second)) return;
    }
}

} // namespace Tarnwick::Graphics
