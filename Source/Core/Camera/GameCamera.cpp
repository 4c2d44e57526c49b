#include "Core/Camera/GameCamera.h"
#include <OGRE/OgreViewport.h>
#include "Graphics/Engine.h"
#include "Graphics/WindowTargetHolder.h"
#include "Core/Keys/KeyShortcuts.h"

namespace Build {

using Tarnwick::Graphics::Point3;

GameCamera::GameCamera(const std::string& nodeName) : CameraNode(nodeName, "GameCamera", 100) {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    m_keyConnections.emplace_back(keys.eventSignals[KeyShortcuts::Screenshot].connect(
        [](Tarnwick::Graphics::KeyDetail&) { Tarnwick::Graphics::Engine::GetInstance().TakeScreenshot(); }));
}

GameCamera::~GameCamera() = default;

void GameCamera::CreateViewport(Tarnwick::Graphics::Engine& engine) {
    SetRenderTarget(engine.GetRenderWindowTarget());
    if (Ogre::Viewport* viewport = GetViewport()) {
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        viewport->setBackgroundColour(Ogre::ColourValue(0.12f, 0.14f, 0.18f));
    }
    SwitchToCamera(m_view);
}

void GameCamera::SwitchToCamera(int view) {
    m_view = view;
    if (view == 0) {
        // Looking down on the site and its surroundings from the south.
        SetPosition(Point3(0, 160, 220));
        LookAt(Point3(0, 0, -40));
    } else {
        SetPosition(Point3(0, 0, 100));
        LookAt(Point3(0, 0, 0));
    }
    m_moved = true;
}

} // namespace Build
