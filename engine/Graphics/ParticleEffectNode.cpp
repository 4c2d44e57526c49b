/*
 * Runs a particle effect as a step of a sequence. Perform registers the node with the engine and
 * switches the emitters on; UpdateFrame then watches until the effect has burnt out and sets the
 * element's state to 3. Finishing and aborting both go through End, which takes back what Perform
 * did.
 */
#include "Graphics/ParticleEffectNode.h"
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include "Graphics/Engine.h"
#include "SequenceElement.h"

namespace Tarnwick::Graphics {

ParticleEffectNode::ParticleEffectNode(const std::string& templateName) : m_currentElement(nullptr), m_performTime(0) {
    CreateParticleSystem(templateName);
}

ParticleEffectNode::~ParticleEffectNode() = default;

int ParticleEffectNode::Perform(SequenceElement* element) {
    Engine::GetInstance().AddActiveEffect(this);
    SetEmittersEnabled(true);
    m_currentElement = element;
    m_performTime = 0;
    return 2;
}

void ParticleEffectNode::End() {
    Engine::GetInstance().RemoveActiveEffect(this);
    SetEmittersEnabled(false);
    m_currentElement = nullptr;
}

void ParticleEffectNode::OnElementFinished(SequenceElement*) { End(); }

int ParticleEffectNode::OnElementAborted(SequenceElement*) {
    End();
    return 0;
}

// An effect without system or without emitter never ends by itself: only an
// abort ends it.
bool ParticleEffectNode::UpdateFrame() {
    if (!m_currentElement || !m_system || m_system->getNumEmitters() == 0) return false;
    // A disabled emitter can still have living particles, so both are tested. Emitter 0 is covered
    // here, which is why the loop starts at 1.
    if (m_system->getEmitter(0)->getEnabled() || m_system->getNumParticles() != 0) return false;
    for (unsigned short i = 1; i < m_system->getNumEmitters(); ++i)
        if (m_system->getEmitter(i)->getEnabled()) return false;
    m_currentElement->SetState(3);
    return false;
}

} // namespace Tarnwick::Graphics
