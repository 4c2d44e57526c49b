/*
 * Runs the engine's rendering on top of Ogre's scene manager. RenderCameras draws each camera that
 * is due through RenderCamera, which updates a render target; Ogre then calls back into
 * _renderScene, and from there _findVisibleObjects does the pass with PrepareRender, RenderFrom
 * and FinishRender. _renderScene must set the current camera and viewport first, as those steps
 * read them. With post-processing steps, the scene goes into the first step's texture and the last
 * step's image reaches the window at the end of RenderCameras. Nodes made through this manager are
 * SceneGraphNode objects, registered by name.
 */
#include "Graphics/TarnOgreSceneManager_Base.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreControllerManager.h>
#include <OGRE/OgreRenderQueue.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTimer.h>
#include <OGRE/OgreViewport.h>
#include <vector>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/EngineRaySceneQuery.h"
#include "Graphics/FullScreenQuadNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/PostProcessingStep.h"
#include "Graphics/RenderTargetHolder.h"
#include "Graphics/SceneGraphNode.h"
#include "Graphics/WindowTargetHolder.h"
#include "Settings.h"

namespace Tarnwick::Graphics {

TarnOgreSceneManager_Base::TarnOgreSceneManager_Base(const std::string& name)
    : Ogre::SceneManager(name), m_frameCounter(1), m_cameraRenders(0), m_statistics{}, m_previousFrameTime(0),
      m_frameTime(0), m_sceneDetail(2) {
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->addFrameListener(this);
    // Replaces the initial 2; without an entry in the settings the text is "Med", which gives 1.
    m_sceneDetail = ParseSceneDetail(Settings::GetInstance().GetString("/SETTINGS/GFX/SCENE_DETAIL_LEVEL", "Med"));
}

// The pooled entities belong to this manager and go with it.
TarnOgreSceneManager_Base::~TarnOgreSceneManager_Base() {
    m_registeredMeshes.clear();
    // Must happen in this body, because Ogre's destructor, which runs after it, destroys the
    // entities the manager still has.
    Mesh::ClearEntityPool();
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->removeFrameListener(this);
}

// The case counts here, unlike in SceneGraphNode::SetDetailLevel: "High" gives 2, but "high" gives
// 0 like any unknown text.
unsigned TarnOgreSceneManager_Base::ParseSceneDetail(const std::string& text) {
    if (text == "High") return 2;
    if (text == "Med") return 1;
    return 0;
}

// Ogre calls this for a node without a name. It gets a generated one, because children and nodes
// are looked up by name.
Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNodeImpl() {
    return new SceneGraphNode(this, SceneGraphNode::GenerateName());
}

Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNodeImpl(const Ogre::String& name) {
    return new SceneGraphNode(this, name);
}

Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNode() {
    Ogre::SceneNode* node = Ogre::SceneManager::createSceneNode();
    // Ogre does not register nodes created without a name; without this entry destroySceneNode
    // could not find the node by its generated name.
    mNamedNodes[node->getName()] = node;
    return node;
}

Ogre::SceneNode* TarnOgreSceneManager_Base::createSceneNode(const Ogre::String& name) {
    // Ogre throws when a name is taken. Dropping the entry lets the new node have the name; an
    // older node of that name lives on but is no longer found by it.
    mNamedNodes.erase(name);
    return Ogre::SceneManager::createSceneNode(name);
}

void TarnOgreSceneManager_Base::destroySceneNode(const Ogre::String& name) {
    auto found = mNamedNodes.find(name);
    if (found == mNamedNodes.end())
        throw Ogre::InternalErrorException(Ogre::Exception::ERR_INTERNAL_ERROR, "SceneNode '" + name + "' not found.",
                                           "SceneManager::destroySceneNode", "Graphics/TarnOgreSceneManager_Base", 52);
    Ogre::SceneNode* node = found->second;
    // Nodes that track the doomed node would keep a pointer to it, so their tracking is switched
    // off before it goes. The node itself also leaves the set if it tracks another.
    for (auto tracker = mAutoTrackingSceneNodes.begin(); tracker != mAutoTrackingSceneNodes.end();) {
        Ogre::SceneNode* n = *tracker++; // switching tracking off erases n from the set
        if (n->getAutoTrackTarget() == node) {
            // Ogre keeps the direction and offset when tracking goes off; they are reset first.
            n->setAutoTracking(true, nullptr, Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Vector3::ZERO);
            n->setAutoTracking(false);
        } else if (n == node)
            mAutoTrackingSceneNodes.erase(n);
    }
    Ogre::SceneManager::destroySceneNode(node);
}

// Hands out the engine's own ray query in place of Ogre's. It is not kept here: the caller has to
// dispose of it, in Ogre through destroyQuery.
Ogre::RaySceneQuery* TarnOgreSceneManager_Base::createRayQuery(const Ogre::Ray& ray, Ogre::uint32 mask) {
    auto* query = new EngineRaySceneQuery(this);
    query->setRay(ray);
    query->setQueryMask(mask);
    return query;
}

bool TarnOgreSceneManager_Base::NodeHasObjects(SceneGraphNode* node) { return node->HasObjects(); }
bool TarnOgreSceneManager_Base::NodeIsLeaf(SceneGraphNode* node) { return node->IsLeaf(); }
// The reference is to the node's own box: it ends with the node and changes with its next update.
const Ogre::AxisAlignedBox& TarnOgreSceneManager_Base::NodeWorldBox(SceneGraphNode* node) {
    node->_update(true, false);
    return node->_getWorldAABB();
}

// Draws one frame. The main camera's viewport is prepared before the loop over the cameras, and
// the post-processed image is shown after it, once the scene has been drawn.
void TarnOgreSceneManager_Base::RenderCameras() {
    ++m_cameraRenders;
    for (unsigned& s : m_statistics) s = 0;
    // Saved before the timer is read, so the difference of the two is the time between frames in
    // milliseconds.
    m_previousFrameTime = m_frameTime;
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        m_frameTime = static_cast<unsigned>(root->getTimer()->getMilliseconds());

    Engine& engine = Engine::GetInstance();
    const auto& steps = engine.GetPostProcessingSteps();
    CameraNode* main = nullptr;
    Ogre::Viewport* mainViewport = nullptr;
    bool overlays = true;
    if (WindowTargetHolder* window = engine.GetRenderWindowTarget()) main = window->GetCameraNode();
    if (main) {
        mainViewport = main->GetViewport();
        if (mainViewport && !steps.empty()) {
            // Overlays would otherwise be drawn into the scene image and be post-processed with
            // it. Their setting is kept and put back before the last image is shown, so they
            // appear on top of it.
            overlays = mainViewport->getOverlaysEnabled();
            mainViewport->setOverlaysEnabled(false);
        }
        m_mainCameraPosition = main->GetPosition();
        Ogre::Vector3 direction = ToOgreValue(main->GetDirection());
        direction.normalise();
        m_mainCameraDirection = FromOgreValue(direction);
        if (mainViewport) {
            // Depth is cleared in each frame from here on, colour only if it was before. A
            // viewport that cleared colour, depth and stencil goes on with colour and depth; one
            // that cleared nothing now clears depth.
            bool colour = mainViewport->getClearEveryFrame() && (mainViewport->getClearBuffers() & Ogre::FBT_COLOUR);
            mainViewport->setClearEveryFrame(true, Ogre::FBT_DEPTH | (colour ? Ogre::FBT_COLOUR : 0));
        }
    }
    // Copied: a camera made or destroyed while rendering changes the list.
    std::vector<CameraNode*> cameras = engine.GetCameras();
    // A hidden camera is drawn when a render was requested, and RenderCamera takes the request
    // back, so one request gives one image. Cameras without a render target are passed over.
    for (CameraNode* camera : cameras)
        if ((camera->IsVisible() || camera->IsRenderRequested()) && camera->GetRenderTargetHolder())
            RenderCamera(camera);
    if (mainViewport && !steps.empty()) mainViewport->setOverlaysEnabled(overlays);

    // The last step's image goes to the window through the main camera, which
    // then shows nothing else.
    if (main && mainViewport && !steps.empty()) {
        // Copied because RemoveChild erases from the set being walked; the copy also serves to put
        // the children back afterwards.
        std::vector<SceneGraphNode*> children(main->GetChildren().begin(), main->GetChildren().end());
        for (SceneGraphNode* child : children) main->RemoveChild(child);
        FullScreenQuadNode* quad = &steps.back()->GetQuad();
        // Ogre refuses a node that still has a parent, so the quad is taken from its old one
        // before the camera gets it.
        if (SceneGraphNode* parent = quad->GetParent()) parent->RemoveChild(quad);
        main->AddChild(quad);

        Ogre::SceneNode* parent = main->getParentSceneNode();
        if (parent) parent->removeChild(main);
        getRootSceneNode()->addChild(main);
        _updateSceneGraph(main->GetOgreCamera());
        Ogre::RenderTarget* target = main->GetRenderTargetHolder()->GetRenderTarget();
        // Passing false holds back the buffer swap, so that the GUI can be drawn over the image
        // first.
        target->update(false);
        engine.RenderInterface(mainViewport);
        target->swapBuffers();
        getRootSceneNode()->removeChild(main);
        if (parent) parent->addChild(main);

        main->RemoveChild(quad);
        for (SceneGraphNode* child : children) main->AddChild(child);
    }
}

// Draws one camera into its target. Fog belongs to the scene manager, not the camera, so it has to
// be set again before each camera's update.
void TarnOgreSceneManager_Base::RenderCamera(CameraNode* node) {
    const float* c = node->GetFogColour();
    setFog(static_cast<Ogre::FogMode>(node->GetFogMode()), Ogre::ColourValue(c[0], c[1], c[2], c[3]),
           node->GetFogDensity(), node->GetFogStart(), node->GetFogEnd());
    // Taken back before drawing, so a request made during the render counts for the next frame.
    node->ClearRenderRequest();

    // Hung under the root so that the scene graph update reaches the camera even if its own tree
    // is not part of the scene. Just Ogre's link moves: GetParent and the engine's child sets
    // still show the old place, and the old link is restored at the end.
    Ogre::SceneNode* parent = node->getParentSceneNode();
    if (parent) parent->removeChild(node);
    getRootSceneNode()->addChild(node);
    _updateSceneGraph(node->GetOgreCamera());

    Engine& engine = Engine::GetInstance();
    RenderTargetHolder* holder = node->GetRenderTargetHolder();
    Ogre::RenderTarget* target = holder->GetRenderTarget();
    const auto& steps = engine.GetPostProcessingSteps();
    if (holder->IsTexture()) {
        target->update();
    } else if (steps.empty()) {
        // The GUI is drawn into the window's back buffer before the swap.
        target->update(false);
        engine.RenderInterface(node->GetViewport());
        target->swapBuffers();
    } else {
        // The scene starts the post-processing chain; the window shows the
        // chain's last image later in the frame.
        target->update(false);
        holder->CopyToTexture(steps.front()->GetTexture());
    }

    getRootSceneNode()->removeChild(node);
    if (parent) parent->addChild(node);
}

// Called by Ogre for each viewport of a target being updated. It does not update the scene graph,
// which must have been done before the target's update, as RenderCamera does.
void TarnOgreSceneManager_Base::_renderScene(Ogre::Camera* camera, Ogre::Viewport* viewport, bool) {
    Ogre::Root& root = Ogre::Root::getSingleton();
    root._pushCurrentSceneManager(this);
    mActiveQueuedRenderableVisitor->targetSceneMgr = this;
    mAutoParamDataSource->setCurrentSceneManager(this);
    mCurrentViewport = viewport;
    mDestRenderSystem->setDrawBuffer(viewport->getDrawBuffer());
    // Drops the lights left over from the previous pass.
    useLights(nullptr, 0);
    mCameraInProgress = camera;
    Ogre::ControllerManager::getSingleton().updateAllControllers();
    // Animations advance once per frame, however many cameras are drawn: with three cameras the
    // first one moves them on, and the other two find the frame number unchanged.
    unsigned long frame = root.getNextFrameNumber();
    if (frame != mLastFrameNumber) {
        _applySceneAnimations();
        mLastFrameNumber = frame;
    }
    _findVisibleObjects(camera, nullptr, mIlluminationStage == IRS_RENDER_TO_TEXTURE);
    root._popCurrentSceneManager(this);
}

// Does the whole pass, drawing included, and not just the search. The engine's camera is found by
// name; for an Ogre camera it does not know, the target is still cleared as its viewport asks, but
// RenderFrom is skipped. FinishRender must run either way, to close the frame PrepareRender began.
void TarnOgreSceneManager_Base::_findVisibleObjects(Ogre::Camera* camera, Ogre::VisibleObjectsBoundsInfo*, bool) {
    PrepareRender();
    if (CameraNode* node = Engine::GetInstance().FindCamera(camera->getName())) RenderFrom(node);
    FinishRender();
}

void TarnOgreSceneManager_Base::PrepareRender() {
    Ogre::Camera* camera = mCameraInProgress;
    Ogre::Viewport* viewport = mCurrentViewport;
    setViewport(viewport);
    // The GUI, drawn into the window at the end of the last frame, may leave
    // its clipping on: it would cut a larger target to the window's size.
    mDestRenderSystem->setScissorTest(false);
    // Lights reach the objects' passes through the lights found here.
    findLightsAffectingFrustum(camera);
    auto bounds = mCamVisibleObjectsMap.find(camera);
    if (bounds != mCamVisibleObjectsMap.end()) {
        // Emptied so that the bounds of this camera's last pass do not carry over.
        bounds->second.reset();
        mAutoParamDataSource->setMainCamBoundsInfo(&bounds->second);
    }
    mAutoParamDataSource->setCurrentCamera(camera, mCameraRelativeRendering);
    mAutoParamDataSource->setCurrentRenderTarget(viewport->getTarget());
    mAutoParamDataSource->setAmbientLightColour(getAmbientLight());
    // A reflected camera mirrors the picture, which turns front faces into back faces; the
    // inverted winding keeps culling right.
    mDestRenderSystem->setInvertVertexWinding(camera->isReflected());
    // A camera without a window passes an empty list, which removes the planes of the camera drawn
    // before it.
    if (mDestRenderSystem->getCapabilities()->hasCapability(Ogre::RSC_USER_CLIP_PLANES))
        mDestRenderSystem->setClipPlanes(camera->isWindowSet() ? camera->getWindowPlanes() : Ogre::PlaneList());
    prepareRenderQueue();
    // Sets the counters to zero, so FinishRender reads the faces and batches of this pass alone.
    mDestRenderSystem->_beginGeometryCount();
    if (viewport->getClearEveryFrame())
        mDestRenderSystem->clearFrameBuffer(viewport->getClearBuffers(), viewport->getBackgroundColour(),
                                            viewport->getDepthClear());
    mDestRenderSystem->_beginFrame();
    mDestRenderSystem->_setPolygonMode(camera->getPolygonMode());
    mDestRenderSystem->_setTextureProjectionRelativeTo(mCameraRelativeRendering, camera->getDerivedPosition());
}

// Draws what the render queue holds and adds nothing from the node to it.
void TarnOgreSceneManager_Base::RenderFrom(SceneGraphNode*) { _renderVisibleObjects(); }

// Closes the pass and reports its counts to the camera. The faces also go to the frame's total,
// which RenderCameras resets: passes of 1200 and 300 faces make 1500.
void TarnOgreSceneManager_Base::FinishRender() {
    mDestRenderSystem->_endFrame();
    unsigned faces = mDestRenderSystem->_getFaceCount();
    mCameraInProgress->_notifyRenderedFaces(faces);
    mCameraInProgress->_notifyRenderedBatches(mDestRenderSystem->_getBatchCount());
    m_statistics[FacesRendered] += faces;
}

} // namespace Tarnwick::Graphics
