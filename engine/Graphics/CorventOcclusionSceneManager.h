#pragma once
#include <OGRE/OgreSceneManager.h>
#include "Graphics/TarnOgreSceneManager_Base.h"

namespace Tarnwick::Graphics {

// The scene manager the engine renders with. It walks each camera's subtree
// and queues what is visible in the camera's frustum and at the scene detail;
// floor occlusion is not built yet.
class CorventOcclusionSceneManager : public TarnOgreSceneManager_Base {
public:
    static const std::string TypeName;

    explicit CorventOcclusionSceneManager(const std::string& name) : TarnOgreSceneManager_Base(name) {}
    const Ogre::String& getTypeName() const override { return TypeName; }
    void RenderFrom(SceneGraphNode* node) override;
    void OnNodeDestroyed(SceneGraphNode*) override {}

private:
    void Visit(Ogre::SceneNode* node, bool checkSelf);
};

class CorventOcclusionSceneManagerFactory : public Ogre::SceneManagerFactory {
public:
    Ogre::SceneManager* createInstance(const Ogre::String& instanceName) override {
        return new CorventOcclusionSceneManager(instanceName);
    }
    void destroyInstance(Ogre::SceneManager* instance) override { delete instance; }

protected:
    void initMetaData() const override {
        mMetaData.typeName = CorventOcclusionSceneManager::TypeName;
        mMetaData.worldGeometrySupported = false;
    }
};

} // namespace Tarnwick::Graphics
