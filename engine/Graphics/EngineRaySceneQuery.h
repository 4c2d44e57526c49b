#pragma once
#include <OGRE/OgreSceneQuery.h>

namespace Tarnwick::Graphics {

class TarnOgreSceneManager_Base;

// A ray query over the meshes registered with the engine's scene manager, in
// their set order; query masks and visibility are not consulted.
class EngineRaySceneQuery : public Ogre::RaySceneQuery {
public:
    explicit EngineRaySceneQuery(TarnOgreSceneManager_Base* manager);
    void execute(Ogre::RaySceneQueryListener* listener) override;
    using Ogre::RaySceneQuery::execute;

private:
    TarnOgreSceneManager_Base* m_manager;
};

} // namespace Tarnwick::Graphics
