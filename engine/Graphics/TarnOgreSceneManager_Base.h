#pragma once
#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreSceneManager.h>
#include <set>
#include <string>
#include "Graphics/Point3.h"

namespace Tarnwick::Graphics {

class CameraNode;
class Mesh;
class SceneGraphNode;

// The engine's scene manager base: every scene node is an engine node, and
// rendering is driven by the engine's camera list: each camera with a target
// shows the subtree under its camera node, walked by the concrete manager.
// Ray queries test only the meshes that registered themselves.
class TarnOgreSceneManager_Base : public Ogre::SceneManager, public Ogre::FrameListener {
public:
    enum Statistic { NodesQueued, QueuedMode0, QueuedMode1, QueuedMode2, NodesOccluded, FacesRendered, StatisticCount };

    explicit TarnOgreSceneManager_Base(const std::string& name);
    ~TarnOgreSceneManager_Base() override;

    Ogre::SceneNode* createSceneNode() override;
    // Replaces a registry entry of the same name.
    Ogre::SceneNode* createSceneNode(const Ogre::String& name) override;
    // Switches off every node's tracking of it first.
    void destroySceneNode(const Ogre::String& name) override;
    using Ogre::SceneManager::destroySceneNode;
    void _findVisibleObjects(Ogre::Camera* camera, Ogre::VisibleObjectsBoundsInfo* visibleBounds,
                             bool onlyShadowCasters) override;
    void _renderScene(Ogre::Camera* camera, Ogre::Viewport* viewport, bool includeOverlays) override;
    Ogre::RaySceneQuery* createRayQuery(const Ogre::Ray& ray, Ogre::uint32 mask = 0xFFFFFFFF) override;

    // Once per frame, after the update passes.
    virtual void RenderCameras();
    virtual void RenderCamera(CameraNode* node);
    virtual void PrepareRender();
    // Queues and renders the subtree of the node; the base renders the queue only.
    virtual void RenderFrom(SceneGraphNode* node);
    virtual void FinishRender();
    virtual void OnNodeDestroyed(SceneGraphNode* node) = 0;

    bool frameStarted(const Ogre::FrameEvent&) override {
        ++m_frameCounter;
        return true;
    }
    bool frameEnded(const Ogre::FrameEvent&) override { return true; }

    static bool NodeHasObjects(SceneGraphNode* node);
    static bool NodeIsLeaf(SceneGraphNode* node);
    static const Ogre::AxisAlignedBox& NodeWorldBox(SceneGraphNode* node);

    // "High" 2, "Med" 1, anything else 0, as written.
    static unsigned ParseSceneDetail(const std::string& text);
    unsigned GetSceneDetail() const { return m_sceneDetail; }
    void SetSceneDetail(unsigned detail) { m_sceneDetail = detail; }
    unsigned GetFrameCounter() const { return m_frameCounter; }
    unsigned GetCameraRenders() const { return m_cameraRenders; }
    const unsigned* GetFrameStatistics() const { return m_statistics; }
    unsigned GetFrameTime() const { return m_frameTime; }
    unsigned GetPreviousFrameTime() const { return m_previousFrameTime; }
    const Point3& GetMainCameraPosition() const { return m_mainCameraPosition; }
    const Point3& GetMainCameraDirection() const { return m_mainCameraDirection; }
    std::set<Mesh*>& GetRegisteredMeshes() { return m_registeredMeshes; }
    // The camera being rendered, for the walk's visibility tests and for
    // objects that face it.
    Ogre::Camera* GetCameraInProgress() const { return mCameraInProgress; }

protected:
    Ogre::SceneNode* createSceneNodeImpl() override;
    Ogre::SceneNode* createSceneNodeImpl(const Ogre::String& name) override;

    unsigned m_frameCounter;
    std::set<Mesh*> m_registeredMeshes;
    unsigned m_cameraRenders;
    unsigned m_statistics[StatisticCount];
    unsigned m_previousFrameTime;
    unsigned m_frameTime;
    Point3 m_mainCameraPosition;
    Point3 m_mainCameraDirection;
    unsigned m_sceneDetail;
};

} // namespace Tarnwick::Graphics
