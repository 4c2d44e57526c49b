#include "Core/Scene/HandlingEffects.h"
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <memory>
#include <vector>
#include "Core/Scene/LoadMeshes.h"
#include "Entities/ActorServices.h"
#include "Graphics/Actor.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/ParticleEffectNode.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"

namespace Build {

using Tarnwick::Graphics::Engine;

// A handling effect: the service's while its step waits, the engine's once
// its step has started or ended.
class HandlingEffects::Effect : public Tarnwick::Graphics::ParticleEffectNode {
public:
    Effect(HandlingEffects& owner, const std::string& particle) : ParticleEffectNode(particle), m_owner(&owner) {}

    int Perform(Tarnwick::SequenceElement* element) override {
        HandOver();
        FollowGameSpeed();
        return ParticleEffectNode::Perform(element);
    }
    // Unstarted, it joins the engine's effects so that the end deletes it.
    int OnElementAborted(Tarnwick::SequenceElement* element) override {
        m_burntStep = nullptr;
        if (m_owner) {
            HandOver();
            Engine::GetInstance().AddActiveEffect(this);
        }
        return ParticleEffectNode::OnElementAborted(element);
    }
    // Its step is about to be deleted unended (its sequence cleared, or
    // dropped with a performer that went): the effect ends as at an abort.
    void ClearCurrentElement() override {
        if (m_owner || GetCurrentElement()) OnElementAborted(GetCurrentElement());
    }
    // Burnt out, it waits for its action without touching its step again:
    // a sequence aborted after its step was done tells it nothing, and one
    // dropped then deletes the step; the effect then ends by itself.
    bool UpdateFrame() override {
        if (m_burntStep) {
            if (!Tarnwick::SequenceManager::GetInstance().ContainsElement(m_burntStep)) {
                m_burntStep = nullptr;
                ParticleEffectNode::OnElementAborted(nullptr);
            }
            return false;
        }
        FollowGameSpeed();
        const bool answer = ParticleEffectNode::UpdateFrame();
        if (Tarnwick::SequenceElement* step = GetCurrentElement(); step && step->GetState() == 3) m_burntStep = step;
        return answer;
    }
    void OnElementFinished(Tarnwick::SequenceElement* element) override {
        m_burntStep = nullptr;
        ParticleEffectNode::OnElementFinished(element);
    }

private:
    void HandOver() {
        if (m_owner) m_owner->m_waiting.erase(this);
        m_owner = nullptr;
    }
    // The effect burns out in game time, as the action it shows plays.
    void FollowGameSpeed() {
        if (m_system) m_system->setSpeedFactor(Engine::GetInstance().GetSpeedFactor());
    }

    HandlingEffects* m_owner;
    // Compared, never read.
    const Tarnwick::SequenceElement* m_burntStep = nullptr;
};

HandlingEffects::HandlingEffects(const LoadMeshes& loads) : m_loads(loads) {
    ActorServices::Get().attachEffect = [this](Tarnwick::BaseActor& actor, const std::string& particle,
                                               void* loadMesh) { return Attach(actor, particle, loadMesh); };
}

HandlingEffects::~HandlingEffects() {
    ActorServices::Get().attachEffect = nullptr;
    std::set<Effect*> waiting;
    waiting.swap(m_waiting);
    for (Effect* effect : waiting) delete effect;
}

Tarnwick::ISequencePerformer* HandlingEffects::Attach(Tarnwick::BaseActor& actor, const std::string& particle,
                                                      void* loadMesh) {
    DropOrphans();
    Tarnwick::Graphics::Actor* body = LoadMeshes::BodyOf(actor);
    // A template the renderer lacks would never burn out: its step would hold
    // the action. (Asked first: a level without a renderer's effects makes a
    // node for none.)
    if (!body || !Ogre::ParticleSystemManager::getSingleton().getTemplate(particle)) return nullptr;
    auto effect = std::make_unique<Effect>(*this, particle);
    if (!effect->GetParticleSystem()) return nullptr;
    body->AddChild(effect.get());
    Tarnwick::Graphics::Mesh* load = m_loads.Find(loadMesh);
    if (load && load->GetParent() == body) effect->SetPosition(load->GetPosition());
    m_waiting.insert(effect.get());
    return effect.release();
}

// Waiting effects whose actor's body went and whose step went with its sequence.
void HandlingEffects::DropOrphans() {
    std::vector<Effect*> orphans;
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t count = sequences.GetSequenceCount();
    for (Effect* effect : m_waiting) {
        if (effect->GetParent()) continue;
        bool used = false;
        for (size_t index = 0; index < count && !used; ++index)
            used = sequences.GetSequence(uint32_t(index))->UsesPerformer(effect);
        if (!used) orphans.push_back(effect);
    }
    for (Effect* effect : orphans) {
        m_waiting.erase(effect);
        delete effect;
    }
}

} // namespace Build
