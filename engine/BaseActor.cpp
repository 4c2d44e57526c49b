#include "BaseActor.h"
#include "ActorMessage.h"
#include "Animatronics.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Tarnwick {

BaseActor::BaseActor(const std::string& modelName, const std::string& meshName)
    : m_animatronics(nullptr), m_modelName(modelName), m_meshName(meshName.empty() ? modelName + ".mesh" : meshName),
      m_currentAnimation(NoAnimation), m_variant(-1), m_repeatCount(0), m_finished(0), m_animationSpeed(1.0f),
      m_registered(0), m_facing{0, 0, 0}, m_frameBudget(0) {}

BaseActor::~BaseActor() = default;

void BaseActor::ResetFrameBudget() {
    IEngine* engine = EngineProvider::GetEngine();
    m_frameBudget = engine ? engine->GetFrameTime() * engine->GetSpeedFactor() : 0.0f;
    m_animationAdvanced = false;
}

// Without orders there is nothing else to spend the budget on.
bool BaseActor::UpdateFrame() {
    if (!m_animationAdvanced) {
        m_animationAdvanced = true;
        AdvanceAnimation(m_frameBudget);
    }
    return false;
}

float BaseActor::AdvanceAnimation(float) { return 0; }

void BaseActor::Unregister() {
    m_registered = 0;
    ActorMessage message(0, this, nullptr);
    PostMessage(message);
}

void BaseActor::OnAnimationStarted(uint32_t animation) {
    if (!m_animatronics || animation == NoAnimation) return;
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(animation, m_variant);
    if (!variant.sound) return;
    AnimationSound entry;
    entry.animation = animation;
    entry.sound = variant.sound;
    entry.delay = variant.soundDelay;
    m_animationSounds.push_back(entry);
}

void BaseActor::OnAnimationStopped(uint32_t animation) {
    if (!m_animatronics || animation == NoAnimation) return;
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(animation, m_variant);
    if (!variant.sound) return;
    // Stopping the played sound itself is the sound manager's part.
    m_animationSounds.remove_if([&](const AnimationSound& s) { return s.playing && s.sound == variant.sound; });
}

void BaseActor::Serialize(Serializer& s) {
    s.Mark("BaseActor");
    s.SerializeByte(m_finished);
    s.ReadWrite16(m_repeatCount);
    s.SerializeInt(m_variant);
    s.SerializeInt(m_animationSpeed);
    s.SerializeVector3(m_facing);
    s.SerializeInt(m_currentAnimation);
    s.Mark("EndBaseActor");
}

} // namespace Tarnwick
