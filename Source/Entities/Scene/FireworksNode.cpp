/*
 * Sets up a complete firework in its constructor and then lets the engine run it. The constructor
 * picks both effects at random, hangs rocket and spray in the same room with their emitters off,
 * and queues a sequence that names the rocket first and the spray second. Perform starts the
 * rocket's step, UpdateFrame counts down any delay and then switches the emitters on, and
 * finishing or aborting switches them off again.
 */
#include "Entities/Scene/FireworksNode.h"
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include <algorithm>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GameScene.h"
#include "EngineProvider.h"
#include "Graphics/Engine.h"
#include "IEngine.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Toolbox.h"

namespace Build {

using Tarnwick::Graphics::Point3;

const char* const FireworksNode::RocketTemplates[RocketCount] = {"FireworksLow", "FireworksMed", "FireworksHigh"};
const char* const FireworksNode::SprayTemplates[SprayCount] = {"FireworksSprayYellow", "FireworksSprayBlue",
                                                               "FireworksSprayRed", "FireworksSprayGreen",
                                                               "FireworksSprayGreatMulti"};

FireworksNode::FireworksNode(const Point3& position, uint32_t delay)
    : ParticleEffectNode(RocketTemplates[Toolbox::RandomInt(0, RocketCount - 1)]), m_delay(delay) {
    GameScene& scene = GameScene::GetInstance();
    // A height of exactly 0 is taken as the ground floor without a block lookup.
    m_floor = position.y == 0 ? scene.GetGroundFloor()
                              : scene.WorldToBlock(GameScene::Point(position.x, position.y, position.z)).floor;
    Room& room = BuildingSiteScene::GetInstance().GetFloor(m_floor).GetRoom(RoomLayer::ActorDecoration);
    room.AddChild(this);
    SetWorldPosition(position);
    SetEmittersEnabled(false);

    // The burst at the rocket's reach, straight above the launch. It hangs
    // beside the rocket rather than under it: the rocket goes first.
    float reach = 0;
    if (m_system && m_system->getNumEmitters() > 0) {
        const Ogre::ParticleEmitter* emitter = m_system->getEmitter(0);
        // Speed times lifetime gives the climb: 20 units per second for 1.5 seconds puts the spray
        // 30 units above the launch. Without a system or emitter the reach stays 0 and the spray
        // sits at the launch point.
        reach = emitter->getParticleVelocity() * emitter->getTimeToLive();
    }
    m_spray = new ParticleEffectNode(SprayTemplates[Toolbox::RandomInt(0, SprayCount - 1)]);
    room.AddChild(m_spray);
    m_spray->SetWorldPosition(Point3(position.x, position.y + reach, position.z));
    m_spray->SetEmittersEnabled(false);

    m_sequence = new Tarnwick::Sequence(1);
    m_sequence->AddElement(new Tarnwick::SequenceElement(this, 0, Tarnwick::Properties()));
    m_sequence->AddElement(new Tarnwick::SequenceElement(m_spray, 0, Tarnwick::Properties()));
    Tarnwick::SequenceManager::GetInstance().AddSequence(m_sequence);
}

void FireworksNode::Ignite() { SetEmittersEnabled(true); }

int FireworksNode::Perform(Tarnwick::SequenceElement* element) {
    m_performing = true;
    // Only a delayed rocket has its emitters forced off after the base call; Ignite turns them on
    // later. A delay of 0 must not take that path, since UpdateFrame ignites only when it counts a
    // delay down to 0.
    if (m_delay == 0) return ParticleEffectNode::Perform(element);
    // Counted down by the engine's updates of its active effects, emitters off.
    const int answer = ParticleEffectNode::Perform(element);
    SetEmittersEnabled(false);
    return answer;
}

void FireworksNode::OnElementFinished(Tarnwick::SequenceElement* element) {
    SetEmittersEnabled(false);
    ParticleEffectNode::OnElementFinished(element);
}

int FireworksNode::OnElementAborted(Tarnwick::SequenceElement* element) {
    SetEmittersEnabled(false);
    return ParticleEffectNode::OnElementAborted(element);
}

bool FireworksNode::UpdateFrame() {
    if (m_delay > 0) {
        Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
        // Fractions of a millisecond are dropped each frame, so a 12.5 ms frame counts as 12.
        // Without an engine nothing is counted.
        const uint32_t elapsed = engine ? uint32_t(engine->GetFrameTime() * 1000.0f) : 0;
        // The minimum keeps the unsigned delay from wrapping below zero: at 12 per frame, 30 goes
        // to 18, 6 and then 0, which ignites.
        m_delay -= std::min(elapsed, m_delay);
        if (m_delay == 0) Ignite();
        // The base update is skipped while the delay runs and also on the frame that ignites; it
        // takes over from the next one.
        return false;
    }
    return ParticleEffectNode::UpdateFrame();
}

} // namespace Build
