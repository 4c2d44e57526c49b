#pragma once
#include <OGRE/OgrePlane.h>
#include <OGRE/OgreSceneManager.h>
#include <array>
#include <map>
#include <vector>
#include "Graphics/TarnOgreSceneManager_Base.h"

namespace Tarnwick::Graphics {

// The scene manager the engine renders with. A camera draws its own subtree:
// the walk skips every subtree outside the camera's frustum, above the scene
// detail, or (for nodes of a mode other than 0) hidden from the camera by one
// of the game's horizontal occluder rectangles, the floors of its building.
class CorventOcclusionSceneManager : public TarnOgreSceneManager_Base {
public:
    static const std::string TypeName;
    static constexpr const char* ConfigurationFile = "Data/Configuration/CorventOcclusion.xml";

    // A rectangle on the horizontal plane of its height.
    struct Rectangle {
        float minX, minZ, maxX, maxZ;
    };
    // Height (world y) to the rectangles at that height.
    using OccluderMap = std::map<float, std::vector<Rectangle>>;

    explicit CorventOcclusionSceneManager(const std::string& name);
    ~CorventOcclusionSceneManager() override;
    const Ogre::String& getTypeName() const override { return TypeName; }
    void RenderFrom(SceneGraphNode* node) override;
    void PrepareRender() override { TarnOgreSceneManager_Base::PrepareRender(); }
    void FinishRender() override { TarnOgreSceneManager_Base::FinishRender(); }
    void OnNodeDestroyed(SceneGraphNode*) override {}

    // The occluders as an eye sees them: per height, from the highest, the five
    // planes of each rectangle that is large enough (its own plane and the four
    // through the eye and its sides).
    struct Level {
        float height;
        std::vector<std::array<Ogre::Plane, 5>> rectangles;
    };
    using Levels = std::vector<Level>;
    static Levels PrepareOccluders(const OccluderMap& occluders, const Ogre::Vector3& eye, float minimumWidth,
                                   float minimumDepth);
    // True when every corner of the box is hidden from the eye by one rectangle
    // lying between them. Rectangles smaller than the minimum in both directions
    // are not used.
    static bool IsOccluded(const Levels& levels, const Ogre::AxisAlignedBox& box, const Ogre::Vector3& eye);
    static bool IsOccluded(const OccluderMap& occluders, const Ogre::AxisAlignedBox& box, const Ogre::Vector3& eye,
                           float minimumWidth, float minimumDepth);

    // Queues what the camera node sees of the node's subtree.
    void Visit(SceneGraphNode* cameraNode, SceneGraphNode* node);

    // Filled and emptied by the game when its building changes.
    OccluderMap m_occluders;
    float m_minimumOccluderWidth;
    float m_minimumOccluderDepth;

private:
    void ReadConfiguration(const std::string& fileName);
    void VisitNode(SceneGraphNode* node);

    // For the walk in progress: the eye and the occluders' planes, made once per walk.
    Ogre::Vector3 m_eye;
    Levels m_levels;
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
        mMetaData.worldGeometrySupported = true;
    }
};

} // namespace Tarnwick::Graphics
