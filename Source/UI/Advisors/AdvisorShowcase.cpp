// The advisor's showcase: a render-to-texture view of a few meshes under a
// node of its own, shown in the details as an image, updated every frame
// while it exists and deleted with the advisor.
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreViewport.h>
#include <cstdlib>
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/RTTCamera.h"
#include "Graphics/SceneGraphNode.h"
#include "Settings.h"
#include "UI/Advisors/Advisor.h"

namespace Build {

namespace {

unsigned g_showcases = 0; // names are never reused

// "RRGGBB" as a colour; the default's when the text is no such number.
Ogre::ColourValue BackgroundColour(const std::string& text) {
    // The two leading zeros make strtoul stop early at a sign, a blank or a "0x" in front of the
    // digits, so such text falls back to the default. "336699" splits into 0x33, 0x66 and 0x99,
    // that is 0.2, 0.4 and 0.6.
    char* end = nullptr;
    const std::string hex = "00" + text;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    if (text.size() != 6 || !end || *end != '\0') value = std::strtoul(Advisor::ShowcaseBackground, nullptr, 16);
    return Ogre::ColourValue(float((value >> 16) & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                             float(value & 0xFF) / 255.0f, 1.0f);
}

} // namespace

// Builds the showcase on the first call and hands back the same one afterwards. A failed attempt
// leaves m_showcase empty, so the next call tries again; callers have to expect null.
Tarnwick::Graphics::RTTCamera* Advisor::GetShowcase() {
    if (m_showcase) return m_showcase.get();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    // Without the game's renderer (a headless run) there is no texture to render into.
    if (!engine.GetGUIRenderer()) return nullptr;
    try {
        m_showcase = std::make_unique<Tarnwick::Graphics::RTTCamera>(ShowcaseSize, ShowcaseSize);
    } catch (const Ogre::Exception&) {
        return nullptr;
    }
    Ogre::Camera* camera = m_showcase->GetCameraNode().GetOgreCamera();
    camera->setNearClipDistance(0.01f);
    camera->setFarClipDistance(10000.0f);
    if (Ogre::Viewport* viewport = m_showcase->GetCameraNode().GetViewport())
        viewport->setBackgroundColour(BackgroundColour(Tarnwick::Settings::GetInstance().GetString(
            std::string(ShowcaseSettings) + "BACKGROUND_COLOR", ShowcaseBackground)));
    m_showcaseNode = std::make_unique<Tarnwick::Graphics::SceneGraphNode>(m_windowName + "_showcase_" +
                                                                        std::to_string(++g_showcases));
    m_showcase->GetCameraNode().AddChild(m_showcaseNode.get());
    // The lambda holds this, so DestroyShowcase has to disconnect it before the advisor goes. The
    // frame time is stored before Update runs, as an override may turn its model by it.
    m_showcaseFrame = engine.FrameStartedSignal.connect([this](const Ogre::FrameEvent& event) {
        m_showcaseFrameTime = event.timeSinceLastFrame;
        Update();
    });
    return m_showcase.get();
}

std::string Advisor::GetShowcaseImage() {
    Tarnwick::Graphics::RTTCamera* showcase = GetShowcase();
    return showcase ? showcase->GetGUIImageName() : std::string();
}

bool Advisor::AddShowcaseMesh(const std::string& meshName, const Tarnwick::Graphics::Point3& position,
                              const std::string& material) {
    if (!GetShowcase()) return false;
    auto mesh = std::make_unique<Tarnwick::Graphics::Mesh>();
    if (!mesh->SetMesh(meshName)) {
        mesh->ReleaseEntity(); // the stand-in it took instead
        return false;
    }
    mesh->SetPosition(position);
    if (!material.empty()) mesh->SetMaterialName(material, -1);
    AttachShowcaseMesh(std::move(mesh));
    return true;
}

// Takes ownership: m_showcaseMeshes keeps the mesh, the node only a plain pointer. The returned
// pointer holds until ClearShowcase; without a showcase node the mesh dies on return and the
// result is null.
Tarnwick::Graphics::Mesh* Advisor::AttachShowcaseMesh(std::unique_ptr<Tarnwick::Graphics::Mesh> mesh) {
    if (!m_showcaseNode) return nullptr;
    m_showcaseNode->AddChild(mesh.get());
    m_showcaseMeshes.push_back(std::move(mesh));
    return m_showcaseMeshes.back().get();
}

void Advisor::ClearShowcase() {
    // Detached before they are destroyed, or the node would keep pointers to deleted meshes.
    if (m_showcaseNode) m_showcaseNode->RemoveAllChildren();
    for (auto& mesh : m_showcaseMeshes) mesh->ReleaseEntity();
    m_showcaseMeshes.clear();
}

void Advisor::DestroyShowcase() {
    // Frames stop first, so that Update cannot run on a half-dismantled showcase. Meshes go before
    // their node and the node before the camera it hangs from; the last call lets a derived
    // advisor drop its pointers into the showcase.
    m_showcaseFrame.disconnect();
    ClearShowcase();
    if (m_showcaseNode && m_showcase) m_showcase->GetCameraNode().RemoveChild(m_showcaseNode.get());
    m_showcaseNode.reset();
    m_showcase.reset();
    OnShowcaseDestroyed();
}

// Turns the node and with it the meshes attached to it, whereas AdvisorVehicles::Update turns its
// model alone.
void Advisor::TurnShowcase(float radians) {
    if (m_showcaseNode) m_showcaseNode->Yaw(radians);
}

} // namespace Build
