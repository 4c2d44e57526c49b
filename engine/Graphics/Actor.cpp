#include "Graphics/Actor.h"
#include <OGRE/OgreAnimationState.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreParticleSystem.h>
#include <cmath>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "Graphics/Engine.h"
#include "Graphics/ParticleSystemNode.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Tarnwick::Graphics {

namespace {
std::string MeshFileOf(const std::string& modelName, const std::string& meshName) {
    if (meshName.empty()) return modelName + ".mesh";
    if (meshName.size() <= 5 || meshName.compare(meshName.size() - 5, 5, ".mesh") != 0) return meshName + ".mesh";
    return meshName;
}
} // namespace

Actor::Actor(const std::string& modelName, const std::string& meshName)
    : Mesh(), BaseActor(modelName, MeshFileOf(modelName, meshName)), m_attacher(this) {
    ActorModelManager& models = ActorModelManager::GetInstance();
    for (const auto& target : models.GetTargets(modelName)) AddAttachmentTarget(target);
    SetMesh(MeshFileOf(modelName, meshName));
    m_animatronics = models.GetAnimatronics(modelName);

    struct {
        Movement which;
        const char* posture;
    } const records[] = {{Walking, "move"},
                         {LadderClimbing, "monter echelle"},
                         {StairsDown, "stair down"},
                         {SlopeClimbing, "monter pente"},
                         {SecondWalking, "move"}};
    for (const auto& r : records) {
        m_movement[r.which].enabled = 1;
        ResolveMovementAnimation("move", r.posture, "move", m_movement[r.which]);
    }
    MovementAnimation& walking = m_movement[Walking];
    uint32_t left = NoAnimation, right = NoAnimation;
    if (m_animatronics) {
        try {
            left = m_animatronics->GetAnimationId("move", "move", "turn_left");
            right = m_animatronics->GetAnimationId("move", "move", "turn_right");
        } catch (const Animatronics::UnknownAnimationException&) {
            left = right = NoAnimation;
        } catch (const Animatronics::InvalidAnimation&) {
            left = right = NoAnimation;
        }
    }
    if (left == NoAnimation || right == NoAnimation) left = right = walking.animation;
    walking.turnLeft = left;
    walking.turnRight = right;

    const ActorModelManager::AttachedTable& attached = models.GetAttachedTable(modelName);
    m_attacher.Rebuild(this, attached.when, attached.whatNames, attached.whereNames);
}

Actor::~Actor() {
    for (auto& [name, node] : m_particles)
        if (node) RemoveChild(node.get());
    m_particles.clear();
    ReleaseEntity();
    m_attacher.Detach();
}

void Actor::ResolveMovementAnimation(const std::string& state, const std::string& posture, const std::string& action,
                                     MovementAnimation& record) {
    if (!m_animatronics) {
        record.enabled = 0;
        return;
    }
    try {
        uint32_t id = m_animatronics->GetAnimationId(state, posture, action);
        int variant = -1;
        const Animatronics::ActionVariant& v = m_animatronics->GetActionVariant(id, variant);
        record.animation = id;
        record.turnLeft = record.turnRight = NoAnimation;
        record.speed = v.speed;
        record.acceleration = v.acceleration;
        record.brakePower = v.brakePower;
        record.curveSpeed = v.curveSpeed;
        record.turnSpeed = v.turnSpeed;
        record.turnTolerance = v.turnTolerance;
    } catch (const Animatronics::UnknownAnimationException&) {
        record.enabled = 0;
    } catch (const Animatronics::InvalidAnimation&) {
        record.enabled = 0;
    }
}

int Actor::GetId() { return Engine::GetInstance().GetActorIndex(this); }

void Actor::Register() {
    Engine::GetInstance().AddActor(this);
    BaseActor::m_registered = 1;
}

void Actor::Unregister() {
    BaseActor::Unregister();
    Engine::GetInstance().RemoveActor(this, false);
}

Point3 Actor::GetFeetOffset() const {
    if (!m_entity) return {};
    return {0, m_entity->getBoundingBox().getMinimum().y, 0};
}

void Actor::SetLocalFeetPosition(const Point3& feet) {
    Point3 offset = GetFeetOffset();
    SceneGraphNode::SetPosition(Point3(feet.x - offset.x, feet.y - offset.y, feet.z - offset.z));
}

void Actor::SetFeetPosition(const Point3& feet) {
    Point3 offset = GetFeetOffset();
    SetWorldPosition(Point3(feet.x - offset.x, feet.y - offset.y, feet.z - offset.z));
}

Point3 Actor::GetPosition() {
    Point3 p = GetWorldPosition();
    Point3 offset = GetFeetOffset();
    p = Point3(p.x + offset.x, p.y + offset.y, p.z + offset.z);
    if (std::fabs(p.y) < 0.000001f) p.y = 0;
    return p;
}

void Actor::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Actor::SetDirection(const Point3& direction) {
    m_facing[0] = direction.x;
    m_facing[1] = direction.y;
    m_facing[2] = direction.z;
    SceneGraphNode::SetDirection(direction, Point3(0, 0, -1));
}

std::string Actor::GetDescription() { return Mesh::GetDescription(); }

Ogre::AnimationState* Actor::StateOf(const std::string& animation) const {
    if (!m_entity || !m_entity->hasAnimationState(animation)) return nullptr;
    return m_entity->getAnimationState(animation);
}

void Actor::PlayAnimation(int mode, uint32_t id, uint16_t repeats) {
    if (mode == 1 && m_currentAnimation != NoAnimation && m_animatronics &&
        m_animatronics->IsSameAnimation(m_currentAnimation, id))
        mode = 0;
    if (mode != 1 && mode != 2) {
        m_currentAnimation = id;
        m_repeatCount = repeats;
        return;
    }
    StopAnimation(m_currentAnimation);
    Start(id, repeats, -1);
}

void Actor::Start(uint32_t id, uint16_t repeats, int variantIndex) {
    m_variant = variantIndex;
    if (!m_animatronics) {
        m_currentAnimation = id;
        m_repeatCount = repeats;
        return;
    }
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(id, m_variant);
    m_finished = 0;
    m_attacher.SetKey(Toolbox::HashString(variant.animationName));
    m_attacher.Attach();
    if (Ogre::AnimationState* state = StateOf(variant.animationName)) {
        state->setLoop(variant.loop != 0 || repeats > 0);
        state->setEnabled(true);
        state->setTimePosition(0);
    }
    OnAnimationStarted(id);
    for (const std::string& name : variant.particleSystems) {
        std::shared_ptr<ParticleSystemNode>& entry = m_particles[name];
        if (entry) continue;
        auto node = std::make_shared<ParticleSystemNode>();
        if (!node->CreateParticleSystem(name)) continue;
        AddChild(node.get());
        node->SetEmittersEnabled(true);
        entry = node;
    }
    m_currentAnimation = id;
    m_repeatCount = repeats;
}

void Actor::StopAnimation(uint32_t id) {
    OnAnimationStopped(id);
    if (id == NoAnimation || !m_animatronics) return;
    // The chosen variant belongs to the current animation only.
    int variantIndex = id == m_currentAnimation ? m_variant : 0;
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(id, variantIndex);
    m_attacher.Detach();
    m_attacher.SetKey(AnimationAttacher::NoKey);
    if (Ogre::AnimationState* state = StateOf(variant.animationName)) state->setEnabled(false);
    for (const std::string& name : variant.particleSystems) {
        auto entry = m_particles.find(name);
        if (entry == m_particles.end() || !entry->second) continue;
        entry->second->SetEmittersEnabled(false);
        RemoveChild(entry->second.get());
        entry->second.reset();
    }
}

void Actor::StopCurrentAnimation() {
    if (m_currentAnimation == NoAnimation) return;
    m_attacher.Detach();
    m_attacher.SetKey(AnimationAttacher::NoKey);
    if (m_animatronics) {
        const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(m_currentAnimation, m_variant);
        if (Ogre::AnimationState* state = StateOf(variant.animationName)) state->setEnabled(false);
    }
    m_currentAnimation = NoAnimation;
    OnAnimationStopped(NoAnimation);
}

// A finished animation is held at its last frame: further calls use no time.
float Actor::AdvanceAnimation(float frameTime) {
    if (m_currentAnimation == NoAnimation || !m_animatronics || m_finished) return 0;
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(m_currentAnimation, m_variant);
    Ogre::AnimationState* state = StateOf(variant.animationName);
    if (!state) return 0;
    float step = m_animationSpeed * frameTime;
    float answer = step;
    if (state->getTimePosition() + step >= state->getLength()) {
        bool last = false;
        if (m_repeatCount > 0) last = --m_repeatCount == 0;
        if (!state->getLoop() || last) {
            step = state->getLength() - state->getTimePosition();
            // At speed 0 nothing moves, and the end took no time.
            answer = m_animationSpeed != 0 ? step / m_animationSpeed : 0;
            m_finished = 1;
            // A loop would wrap to its start: the end is held.
            state->setLoop(false);
        }
    }
    state->addTime(step);
    float speed = Engine::GetInstance().GetSpeedFactor();
    for (const std::string& name : variant.particleSystems) {
        auto entry = m_particles.find(name);
        if (entry != m_particles.end() && entry->second && entry->second->GetParticleSystem())
            entry->second->GetParticleSystem()->setSpeedFactor(speed);
    }
    if (m_finished) {
        m_attacher.Detach();
        m_attacher.SetKey(AnimationAttacher::NoKey);
    }
    return answer;
}

void Actor::PlayNamedAnimation(const std::string& state, const std::string& posture, const std::string& action) {
    if (!m_animatronics) return;
    uint32_t id = m_animatronics->GetAnimationId(state, posture, action);
    PlayAnimation(2, id, 0);
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(id, m_variant);
    if (!variant.sound) return;
    AnimationSound sound;
    sound.sound = variant.sound;
    sound.delay = variant.soundDelay;
    sound.pending = true;
    sound.playing = false;
    sound.animation = 0;
    m_animationSounds.push_back(sound);
}

// Loading stops what plays, restarts the saved variant with its saved repeats
// and finished flag, then puts the animation where it was.
void Actor::Serialize(Serializer& s) {
    if (s.IsReading()) StopAnimation(m_currentAnimation);
    BaseActor::Serialize(s);
    Mesh::Serialize(s);
    s.Mark("Actor");
    if (m_currentAnimation != NoAnimation) {
        Ogre::AnimationState* state = nullptr;
        if (s.IsReading()) {
            uint16_t repeats = m_repeatCount;
            uint8_t finished = m_finished;
            int variant = m_variant;
            Start(m_currentAnimation, repeats, variant);
            m_finished = finished;
        }
        if (m_animatronics) {
            const Animatronics::ActionVariant& v = m_animatronics->GetActionVariant(m_currentAnimation, m_variant);
            state = StateOf(v.animationName);
        }
        bool loop = state ? state->getLoop() : false;
        float time = state ? state->getTimePosition() : 0.0f;
        s.SerializeByte(loop);
        s.SerializeInt(time);
        if (s.IsReading() && state) {
            state->setLoop(loop);
            state->setEnabled(true);
            state->setTimePosition(time);
        }
    }
    Matrix44 transform = GetTransform();
    for (auto& row : transform.m)
        for (float& value : row) s.SerializeInt(value);
    Point3 feet = GetPosition();
    s.SerializeInt(feet.x);
    s.SerializeInt(feet.y);
    s.SerializeInt(feet.z);
    if (s.IsReading()) {
        SetTransform(transform);
        SetFeetPosition(feet);
    }
    s.Mark("AnimationAttacher");
    uint32_t key = m_attacher.GetKey();
    s.SerializeInt(key);
    if (s.IsReading() && key != m_attacher.GetKey()) {
        m_attacher.Detach();
        m_attacher.SetKey(key);
        m_attacher.Attach();
    }
    s.Mark("EndAnimationAttacher");
    s.Mark("EndActor");
}

} // namespace Tarnwick::Graphics
