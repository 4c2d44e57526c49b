/*
 * Carries out the weather generator's wishes on screen. The object is itself a scene node with the
 * particle ring as its child, while fog goes to the game camera and bloom to the graphics engine.
 * StartRing replaces the ring, and StopRing leaves it in place.
 */
#include "Core/Scene/WeatherEffects.h"
#include <OGRE/OgreParticleSystem.h>
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "Graphics/ParticleSystemNode.h"

namespace Build {

using Tarnwick::Graphics::Point3;

namespace {
// Exponential squared, as the camera numbers its fog kinds.
constexpr int FogExpSquared = 3;
} // namespace

WeatherEffects::WeatherEffects() { m_typeText = "weather generator"; }

WeatherEffects::~WeatherEffects() { ReleaseRing(); }

void WeatherEffects::ReleaseRing() {
    if (!m_ring) return;
    // The node is taken out of the scene graph before it is deleted, so no parent keeps a pointer
    // to it.
    if (m_ring->GetParent()) RemoveChild(m_ring.get());
    m_ring.reset();
}

void WeatherEffects::StartRing(const std::string& particleTemplate, float speedFactor) {
    // Made before the old ring is released: if this throws, the old ring is still there.
    auto ring = std::make_unique<Tarnwick::Graphics::ParticleSystemNode>();
    ReleaseRing();
    m_ring = std::move(ring);
    m_ring->CreateParticleSystem(particleTemplate);
    AddChild(m_ring.get());
    m_ring->SetPosition(Point3(0, 0, 0));
    m_ring->SetEmittersEnabled(true);
    SetRingSpeed(speedFactor);
}

void WeatherEffects::StopRing() {
    // Stopping the emitters lets particles already in the air live out their time.
    if (m_ring) m_ring->SetEmittersEnabled(false);
}

void WeatherEffects::SetRingSpeed(float speedFactor) {
    // Without a particle system there is nothing to speed up, and the call is ignored.
    if (m_ring && m_ring->GetParticleSystem()) m_ring->GetParticleSystem()->setSpeedFactor(speedFactor);
}

void WeatherEffects::SetFog(float red, float green, float blue, float density) {
    if (std::shared_ptr<GameCamera> camera = GameScene::GetInstance().GetCamera())
        camera->SetFog(FogExpSquared, red, green, blue, density, 0.0f, 1.0f);
}

void WeatherEffects::SetBloom(float factor) { Tarnwick::Graphics::Engine::GetInstance().SetBloomFactor(factor); }

void WeatherEffects::PlaceNode(const Tarnwick::Vector3D<float>& scale, const Tarnwick::Vector3D<float>& position) {
    SceneGraphNode::SetScale(Point3(scale.x, scale.y, scale.z));
    SceneGraphNode::SetPosition(Point3(position.x, position.y, position.z));
}

} // namespace Build
