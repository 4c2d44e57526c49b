/*
 * Ties an Ogre camera to a scene node: motions go to the camera as an offset from the node, while
 * the node supplies the place in the scene graph. Construction enters the camera in the engine's
 * priority list and destruction takes it out. Fog values are just stored here for others to read,
 * and a render target gives the camera its viewport and aspect ratio.
 */
#include "Graphics/CameraNode.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreViewport.h>
#include "Graphics/Engine.h"
#include "Graphics/RenderTargetHolder.h"

// The engine moves cameras relative to their nodes, which Ogre 1.12 still offers
// but marks as deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tarnwick::Graphics {

CameraNode::CameraNode(const std::string& name, const std::string& tag, unsigned priority)
    : SceneGraphNode(name), m_camera(nullptr), m_viewport(nullptr), m_holder(nullptr),
      m_fogMode(0), m_fogColour{0, 0, 0, 1}, m_fogDensity(0), m_fogStart(0), m_fogEnd(0), m_tag(tag),
      m_renderRequest(true), m_priority(priority) {
    // The engine sorts by priority as it inserts, so the priority must already be set; the
    // initialiser list sees to that.
    Engine::GetInstance().InsertCamera(this);
    m_camera = getCreator()->createCamera(name);
    attachObject(m_camera);
    m_camera->setNearClipDistance(4);
    m_camera->setFarClipDistance(10000);
    // Hides the camera as an object in the scene; what it renders is not affected.
    m_camera->setVisible(false);
    m_typeText = "camera";
}

CameraNode::~CameraNode() {
    if (m_camera) {
        // The camera is detached first, so that the node does not keep a pointer to a destroyed
        // object.
        detachObject(m_camera);
        getCreator()->destroyCamera(m_camera);
    }
    Engine::GetInstance().RemoveCamera(getName());
}

void CameraNode::SetPosition(const Point3& position) { m_camera->setPosition(ToOgreValue(position)); }

void CameraNode::LookAt(const Point3& point) { m_camera->lookAt(ToOgreValue(point)); }

void CameraNode::SetDirection(const Point3& direction) {
    Point3 p = GetPosition();
    LookAt(Point3(p.x + direction.x, p.y + direction.y, p.z + direction.z));
}

void CameraNode::Yaw(float radians) { m_camera->yaw(Ogre::Radian(radians)); }
void CameraNode::Pitch(float radians) { m_camera->pitch(Ogre::Radian(radians)); }
void CameraNode::Roll(float radians) { m_camera->roll(Ogre::Radian(radians)); }

void CameraNode::SetFixedYawAxis(const std::optional<Point3>& axis) {
    if (axis)
        m_camera->setFixedYawAxis(true, ToOgreValue(*axis));
    else
        m_camera->setFixedYawAxis(false);
}

void CameraNode::SetFOVy(float radians) { m_camera->setFOVy(Ogre::Radian(radians)); }

float CameraNode::GetAspectRatio() { return m_camera->getAspectRatio(); }

Point3 CameraNode::GetPosition() { return FromOgreValue(m_camera->getPosition()); }

Point3 CameraNode::GetWorldPosition() { return FromOgreValue(_getDerivedPosition() + m_camera->getPosition()); }

Point3 CameraNode::GetDirection() { return FromOgreValue(m_camera->getDirection()); }
Point3 CameraNode::GetRight() { return FromOgreValue(m_camera->getRight()); }
Point3 CameraNode::GetUp() { return FromOgreValue(m_camera->getUp()); }

void CameraNode::SetFog(int kind, float red, float green, float blue, float density, float start, float end) {
    // The kinds are numbered differently from Ogre's modes: kind 1 (linear) is stored as 3, kind 2
    // as 1. An unknown kind keeps the previous mode, but the colour, density and range below are
    // still replaced.
    switch (kind) {
    case 0: m_fogMode = Ogre::FOG_NONE; break;
    case 1: m_fogMode = Ogre::FOG_LINEAR; break;
    case 2: m_fogMode = Ogre::FOG_EXP; break;
    case 3: m_fogMode = Ogre::FOG_EXP2; break;
    default: break;
    }
    m_fogColour[0] = red;
    m_fogColour[1] = green;
    m_fogColour[2] = blue;
    m_fogColour[3] = 1;
    m_fogDensity = density;
    m_fogStart = start;
    m_fogEnd = end;
}

void CameraNode::SetRenderTarget(RenderTargetHolder* holder) {
    // Null makes the node forget its viewport and holder; the old target itself is not touched.
    if (!holder) {
        m_viewport = nullptr;
        m_holder = nullptr;
        return;
    }
    m_holder = holder;
    Ogre::RenderTarget* target = holder->GetRenderTarget();
    // The target ends up with this camera's viewport alone, covering its whole area.
    target->removeAllViewports();
    m_viewport = target->addViewport(m_camera, 0, 0, 0, 1, 1);
    m_viewport->setClearEveryFrame(false, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    // The scene manager renders the target itself, once per frame.
    target->setAutoUpdated(false);
    // The casts come before the division: 1600 by 900 gives about 1.78, where whole numbers would
    // give 1.
    m_camera->setAspectRatio(static_cast<float>(target->getWidth()) / static_cast<float>(target->getHeight()));
}

} // namespace Tarnwick::Graphics
