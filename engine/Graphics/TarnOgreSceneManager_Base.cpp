#include "Graphics/TarnOgreSceneManager_Base.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTimer.h>
#include <OGRE/OgreViewport.h>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/RenderTargetHolder.h"
#include "Graphics/SceneGraphNode.h"
#include "Graphics/WindowTargetHolder.h"
#include "Settings.h"

namespace Tarnwick::Graphics {

TarnOgreSceneManager_Base::TarnOgreSceneManager_Base(const std::string& name)
    : Ogre::SceneManager(name), m_frameCounter(1), m_cameraRenders(0), m_statistics{}, m_previousFrameTime(0),
      m_frameTime(0), m_sceneDetail(2) {
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->addFrameListener(this);
    m_sceneDetail = ParseSceneDetail(Settings::GetInstance().GetString("/SETTINGS/GFX/SCENE_DETAIL_LEVEL", "Med"));
}

TarnOgreSceneManager_Base::~TarnOgreSceneManager_Base() {
    m_registeredMeshes.clear();
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->removeFrameListener(this);
}

unsigned TarnOgreSceneManager_Base::ParseSceneDetail(const std::string& text) {
    if (text == "High") return 2;
    if (text == "Med") return 1;
    return 0;
}

Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNodeImpl() {
    return new SceneGraphNode(this, SceneGraphNode::GenerateName());
}

Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNodeImpl(const Ogre::String& name) {
    return new SceneGraphNode(this, name);
}

bool TarnOgreSceneManager_Base::NodeHasObjects(SceneGraphNode* node) { return node->HasObjects(); }
bool TarnOgreSceneManager_Base::NodeIsLeaf(SceneGraphNode* node) { return node->IsLeaf(); }
const Ogre::AxisAlignedBox& TarnOgreSceneManager_Base::NodeWorldBox(SceneGraphNode* node) {
    node->_update(true, false);
    return node->_getWorldAABB();
}

void TarnOgreSceneManager_Base::RenderCameras() {
    ++m_cameraRenders;
    for (unsigned& s : m_statistics) s = 0;
    m_previousFrameTime = m_frameTime;
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        m_frameTime = static_cast<unsigned>(root->getTimer()->getMilliseconds());

    Engine& engine = Engine::GetInstance();
    if (WindowTargetHolder* window = engine.GetRenderWindowTarget()) {
        if (CameraNode* main = window->GetCameraNode()) {
            m_mainCameraPosition = main->GetPosition();
            Ogre::Vector3 direction = ToOgreValue(main->GetDirection());
            direction.normalise();
            m_mainCameraDirection = FromOgreValue(direction);
            if (Ogre::Viewport* viewport = main->GetViewport()) {
                bool colour = viewport->getClearEveryFrame() && (viewport->getClearBuffers() & Ogre::FBT_COLOUR);
                viewport->setClearEveryFrame(true, Ogre::FBT_DEPTH | (colour ? Ogre::FBT_COLOUR : 0));
            }
        }
    }
    // Copied: a camera made or destroyed while rendering changes the list.
    std::vector<CameraNode*> cameras = engine.GetCameras();
    for (CameraNode* camera : cameras)
        if ((camera->IsVisible() || camera->IsRenderRequested()) && camera->GetRenderTargetHolder())
            RenderCamera(camera);
}

void TarnOgreSceneManager_Base::RenderCamera(CameraNode* node) {
    const float* c = node->GetFogColour();
    setFog(static_cast<Ogre::FogMode>(node->GetFogMode()), Ogre::ColourValue(c[0], c[1], c[2], c[3]),
           node->GetFogDensity(), node->GetFogStart(), node->GetFogEnd());
    node->ClearRenderRequest();

    Ogre::SceneNode* parent = node->getParentSceneNode();
    if (parent) parent->removeChild(node);
    getRootSceneNode()->addChild(node);

    RenderTargetHolder* holder = node->GetRenderTargetHolder();
    Ogre::RenderTarget* target = holder->GetRenderTarget();
    if (holder->IsTexture()) {
        target->update();
    } else {
        // The GUI is drawn into the window's back buffer before the swap.
        target->update(false);
        Engine::GetInstance().RenderInterface(node->GetViewport());
        target->swapBuffers();
    }

    getRootSceneNode()->removeChild(node);
    if (parent) parent->addChild(node);
}

void TarnOgreSceneManager_Base::_findVisibleObjects(Ogre::Camera* camera, Ogre::VisibleObjectsBoundsInfo*, bool) {
    PrepareRender();
    if (CameraNode* node = Engine::GetInstance().FindCamera(camera->getName())) RenderFrom(node);
    FinishRender();
}

void TarnOgreSceneManager_Base::PrepareRender() {}

void TarnOgreSceneManager_Base::RenderFrom(SceneGraphNode*) {}

void TarnOgreSceneManager_Base::FinishRender() {}

} // namespace Tarnwick::Graphics
