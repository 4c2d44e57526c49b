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
class TarnOgreSceneManager_Base : public Ogre::SceneManager, public Ogre::FrameListener {
public:
    explicit TarnOgreSceneManager_Base(const std::string& name);
    ~TarnOgreSceneManager_Base() override;

    void _findVisibleObjects(Ogre::Camera* camera, Ogre::VisibleObjectsBoundsInfo* visibleBounds,
                             bool onlyShadowCasters) override;

    // Once per frame, after the update passes.
    virtual void RenderCameras();
    virtual void RenderCamera(CameraNode* node);
    virtual void PrepareRender();
    // Queues the subtree of the node; the base adds nothing.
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
    std::set<Mesh*>& GetRegisteredMeshes() { return m_registeredMeshes; }

protected:
    Ogre::SceneNode* createSceneNodeImpl() override;
    Ogre::SceneNode* createSceneNodeImpl(const Ogre::String& name) override;
    // The camera being queued, for visibility tests of the walk.
    Ogre::Camera* GetCameraInProgress() const { return mCameraInProgress; }

    unsigned m_frameCounter;
    std::set<Mesh*> m_registeredMeshes;
    unsigned m_cameraRenders;
    unsigned m_statistics[6];
    unsigned m_previousFrameTime;
    unsigned m_frameTime;
    Point3 m_mainCameraPosition;
    Point3 m_mainCameraDirection;
    unsigned m_sceneDetail;
};

} // namespace Tarnwick::Graphics
