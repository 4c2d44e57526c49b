/*
 * Turns animation ids into playback on an Ogre entity, with skeletal state, particle systems,
 * sounds and attached meshes started together. PlayAnimation stops the current animation and hands
 * over to Start, AdvanceAnimation moves it on and holds it at its end, and Serialize restores a
 * save through the same stop and start. They share the current id, its variant, the repeats left
 * and the finished flag, so a stop has to come before these are overwritten. GetPosition and
 * SetPosition speak of the feet, which lie below or above the node's origin by the offset of the
 * mesh's lowest point.
 */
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
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

namespace Tarnwick::Graphics {

namespace {
std::string MeshFileOf(const std::string& modelName, const std::string& meshName) {
    if (meshName.empty()) return modelName + ".mesh";
    // "tree" becomes "tree.mesh", while "tree.mesh" stays as it is. The length is tested first so
    // that size() - 5 cannot wrap below zero.
    if (meshName.size() <= 5 || meshName.compare(meshName.size() - 5, 5, ".mesh") != 0) return meshName + ".mesh";
    return meshName;
}
} // namespace

namespace {
// A model whose file cannot be read makes an actor with no animations,
// targets or attachments: the mesh alone, and the reason in the log.
template <typename F>
void FromModel(const std::string& model, F&& read) {
    try {
        read();
    } catch (const Error& e) {
        ExceptionLog::GetInstance().LogWarning("Actor model " + model + ": " + e.GetMessage(), __FILE__, TARNWICK_STAMP,
                                               __LINE__);
    } catch (const std::exception& e) {
        ExceptionLog::GetInstance().LogWarning("Actor model " + model + ": " + e.what(), __FILE__, TARNWICK_STAMP,
                                               __LINE__);
    }
}
} // namespace

Actor::Actor(const std::string& modelName, const std::string& meshName)
    : Mesh(), BaseActor(modelName, MeshFileOf(modelName, meshName)), m_attacher(this) {
    ActorModelManager& models = ActorModelManager::GetInstance();
    // Each read of the model has its own guard, so a failure in one still lets the mesh be set and
    // the other reads be tried.
    FromModel(modelName, [&] {
        for (const auto& target : models.GetTargets(modelName)) AddAttachmentTarget(target);
    });
    SetMesh(MeshFileOf(modelName, meshName));
    FromModel(modelName, [&] { m_animatronics = models.GetAnimatronics(modelName); });
    SetUpMovementModes();
    FromModel(modelName, [&] {
        const ActorModelManager::AttachmentList& attached = models.GetAttachments(modelName);
        m_attacher.Rebuild(this, attached.when, attached.what, attached.where);
    });
}

Actor::~Actor() {
    // The nodes are unlinked while they still exist: the scene graph was given raw pointers, which
    // do not keep a node alive once the map lets go of it.
    for (auto& [name, node] : m_particles)
        if (node) RemoveChild(node.get());
    m_particles.clear();
    ReleaseEntity();
    m_attacher.Detach();
}

void Actor::FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                             MovementMode& mode) {
    FillMovementModeFromModel(posture, state, action, mode);
}

// A position in the engine's list, not a lasting handle: it shifts down when an actor earlier in
// the list is deleted. An actor that is not in the engine's lists gets -1.
int Actor::GetId() { return Engine::GetInstance().GetActorIndex(this); }

void Actor::Register() {
    Engine::GetInstance().AddActor(this);
    BaseActor::Register();
}

// The removal is deferred, so an actor may unregister during its own update: the list being walked
// stays unchanged and the object lives until the pending removals are processed.
void Actor::Unregister() {
    BaseActor::Unregister();
    Engine::GetInstance().RemoveActor(this, false);
}

// With a lowest point at y = -0.9, feet placed at height 0 put the node at 0.9, and GetPosition
// adds the -0.9 back. Without an entity the offset is zero and the node's origin counts as the
// feet.
Point3 Actor::GetFeetOffset() const {
    if (!m_entity) return {};
    return {0, m_entity->getBoundingBox().getMinimum().y, 0};
}

void Actor::SetLocalFeetPosition(const Point3& feet) { SceneGraphNode::SetPosition(feet - GetFeetOffset()); }

// Computed here rather than through the node's SetWorldPosition, whose local
// SetPosition is this actor's feet placement.
void Actor::PlaceNode(const Point3& world) {
    Point3 local = world;
    if (SceneGraphNode* parent = GetParent()) local = world - parent->GetWorldPosition();
    SceneGraphNode::SetPosition(local);
}

void Actor::SetFeetPosition(const Point3& feet) { PlaceNode(feet - GetFeetOffset()); }

void Actor::SetPosition(const Point3& feet) { SetFeetPosition(feet); }

void Actor::SetWorldPosition(const Point3& position) { PlaceNode(position); }

Point3 Actor::GetPosition() {
    Point3 p = GetWorldPosition() + GetFeetOffset();
    // Subtracting and adding the offset can leave a tiny rounding rest, which is cut to a plain 0
    // for an actor on the ground.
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
    m_heading = direction;
    SceneGraphNode::SetDirection(direction, Point3(0, 0, -1));
}

// A stored heading wins. Only while it is zero is one derived from the node's direction, flattened
// to the horizontal and normalised.
Point3 Actor::GetHeading() {
    if (!m_heading.IsZero()) return m_heading;
    Point3 d = GetDirection();
    return Point3(d.x, 0, d.z).Normalised();
}

void Actor::SetHeading(const Point3& heading) {
    BaseActor::SetHeading(heading);
    Point3 flat(heading.x, 0, heading.z);
    // A heading straight up or down has no horizontal part to turn to, so the node keeps its
    // orientation; the base class has received the full heading all the same.
    if (flat.Length() > 1e-6f) SceneGraphNode::SetDirection(flat.Normalised(), Point3(0, 0, -1));
}

Mobile::Box Actor::GetBoundingBox() {
    if (!m_entity) return {};
    const Ogre::AxisAlignedBox& box = m_entity->getWorldBoundingBox(true);
    // A null Ogre box has no corners to read, so it gives the same empty box as a missing entity.
    if (box.isNull()) return {};
    const Ogre::Vector3 &low = box.getMinimum(), &high = box.getMaximum();
    return {Point3(low.x, low.y, low.z), Point3(high.x, high.y, high.z)};
}

std::string Actor::GetDescription() { return Mesh::GetDescription(); }

// The name is checked first because Ogre's getAnimationState throws for an unknown one; callers
// get null and skip the skeletal part.
Ogre::AnimationState* Actor::StateOf(const std::string& animation) const {
    if (!m_entity || !m_entity->hasAnimationState(animation)) return nullptr;
    return m_entity->getAnimationState(animation);
}

void Actor::PlayAnimation(int mode, uint32_t id, uint16_t repeats) {
    // Playing no animation in a starting mode amounts to a stop. In the other modes the request
    // falls through and is merely recorded.
    if (id == NoAnimation && (mode == 1 || mode == 2)) {
        StopAnimation(m_currentAnimation);
        m_currentAnimation = NoAnimation;
        m_animationValue = repeats;
        return;
    }
    // Switching to an id that shares the running animation must not rewind it, so the request
    // drops to mode 0: the new id and repeats are recorded and the skeletal state plays on.
    if (mode == 1 && m_currentAnimation != NoAnimation && m_animatronics &&
        m_animatronics->IsSameAnimation(m_currentAnimation, id))
        mode = 0;
    if (mode != 1 && mode != 2) {
        m_currentAnimation = id;
        m_animationValue = repeats;
        return;
    }
    // The stop comes first because it looks up the old animation by m_currentAnimation and
    // m_variant, both of which Start replaces. Start also attaches meshes without detaching
    // earlier ones.
    StopAnimation(m_currentAnimation);
    Start(id, repeats, -1);
}

void Actor::Start(uint32_t id, uint16_t repeats, int variantIndex) {
    m_variant = variantIndex;
    if (!m_animatronics) {
        m_currentAnimation = id;
        m_animationValue = repeats;
        return;
    }
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(id, m_variant);
    m_animationEnded = 0;
    // The hash of the animation's name is the key under which the attacher finds the meshes to
    // attach, so it must be set before Attach.
    m_attacher.SetKey(Toolbox::HashString(variant.animationName));
    m_attacher.Attach();
    if (Ogre::AnimationState* state = StateOf(variant.animationName)) {
        // Repeats need a looping state even if the variant itself does not loop, since the state
        // has to wrap until AdvanceAnimation has counted them down.
        state->setLoop(variant.loop != 0 || repeats > 0);
        state->setEnabled(true);
        state->setTimePosition(0);
    }
    QueueAnimationSound(id);
    for (const std::string& name : variant.particleSystems) {
        std::shared_ptr<ParticleSystemNode>& entry = m_particles[name];
        if (entry) continue;
        auto node = std::make_shared<ParticleSystemNode>();
        // A system that cannot be created leaves a null entry in the map. Every user of the map
        // therefore tests the pointer, and the next start tries again.
        if (!node->CreateParticleSystem(name)) continue;
        AddChild(node.get());
        node->SetEmittersEnabled(true);
        entry = node;
    }
    m_currentAnimation = id;
    m_animationValue = repeats;
}

void Actor::StopAnimation(uint32_t id) {
    StopAnimationSound(id);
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
        // The child is unlinked before the reset, which may destroy the node. The emptied entry
        // stays in the map and is filled again by the next start.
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
    StopAnimationSound(NoAnimation);
}

// A finished animation is held at its last frame: further calls use no time.
float Actor::AdvanceAnimation(float frameTime) {
    if (m_currentAnimation == NoAnimation || !m_animatronics || m_animationEnded) return 0;
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(m_currentAnimation, m_variant);
    Ogre::AnimationState* state = StateOf(variant.animationName);
    if (!state) return 0;
    float step = m_animationSpeed * frameTime;
    float answer = step;
    if (state->getTimePosition() + step >= state->getLength()) {
        bool last = false;
        // The count drops by one at each end reached. With 3 repeats, the first two ends leave 2
        // and 1 and the loop wraps; the third leaves 0 and finishes. A count of 0 from the start
        // never finishes a looping animation this way.
        if (m_animationValue > 0) last = --m_animationValue == 0;
        if (!state->getLoop() || last) {
            // Only the rest up to the end is played. At speed 2 and a frame of 0.1 the step is
            // 0.2; from 0.9 in an animation of length 1.0 it is cut to 0.1, and the answer is 0.1
            // / 2 = 0.05 of frame time.
            step = state->getLength() - state->getTimePosition();
            // At speed 0 nothing moves, and the end took no time.
            answer = m_animationSpeed != 0 ? step / m_animationSpeed : 0;
            m_animationEnded = 1;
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
    // Attached meshes go as soon as the animation finishes, whereas its particle systems stay
    // until StopAnimation.
    if (m_animationEnded) {
        m_attacher.Detach();
        m_attacher.SetKey(AnimationAttacher::NoKey);
    }
    return answer;
}

void Actor::PlayAnimationByNames(const std::string& posture, const std::string& state, const std::string& action) {
    if (!m_animatronics) return;
    uint32_t id = m_animatronics->GetAnimationId(posture, state, action);
    PlayAnimation(2, id, 0);
    const Animatronics::ActionVariant& variant = m_animatronics->GetActionVariant(id, m_variant);
    if (!variant.sound) return;
    // Once more, tied to no animation: a stop of the animation leaves it.
    SoundEntry sound;
    sound.sound = variant.sound;
    sound.delay = variant.soundDelay;
    sound.animation = 0;
    m_sounds.push_back(sound);
}

// Loading stops what plays, restarts the saved variant with its saved repeats
// and finished flag, then puts the animation where it was.
void Actor::Serialize(Serializer& s) {
    // This has to precede the base class's load, which may replace the id and variant needed to
    // find what is playing now.
    if (s.IsReading()) StopAnimation(m_currentAnimation);
    BaseActor::Serialize(s);
    Mesh::Serialize(s);
    s.Mark("Actor");
    if (m_currentAnimation != NoAnimation) {
        Ogre::AnimationState* state = nullptr;
        if (s.IsReading()) {
            // Start clears the finished flag and sets the repeats and variant, so the loaded
            // values are copied first and the flag is put back afterwards.
            uint16_t repeats = m_animationValue;
            uint8_t finished = m_animationEnded;
            int variant = m_variant;
            Start(m_currentAnimation, repeats, variant);
            m_animationEnded = finished;
        }
        if (m_animatronics) {
            const Animatronics::ActionVariant& v = m_animatronics->GetActionVariant(m_currentAnimation, m_variant);
            state = StateOf(v.animationName);
        }
        // Loop and time are written even without a state, as false and 0, so the data keeps the
        // same layout whether or not the model or animation could be found.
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
    // Only the 3x3 rotation part is taken from the loaded matrix; the remaining elements are the
    // current ones, so an actor that moved without turning still saves its new place.
    if (s.IsWriting() && m_hasLoadedRotation && getOrientation() == m_loadedOrientation)
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) transform.m[row][column] = m_loadedTransform.m[row][column];
    for (auto& row : transform.m)
        for (float& value : row) s.SerializeInt(value);
    Point3 feet = GetPosition();
    s.SerializeInt(feet.x);
    s.SerializeInt(feet.y);
    s.SerializeInt(feet.z);
    if (s.IsReading()) {
        SetTransform(transform);
        // The feet are placed after the transform, so the saved feet position decides where the
        // node ends up.
        SetFeetPosition(feet);
        m_hasLoadedRotation = true;
        m_loadedTransform = transform;
        // Read back from the node rather than computed from the matrix, so that the exact
        // comparison at the next save holds as long as nothing has turned it.
        m_loadedOrientation = getOrientation();
    }
    s.Mark("AnimationAttacher");
    uint32_t key = m_attacher.GetKey();
    s.SerializeInt(key);
    // Start has already attached the meshes of the animation. The saved key differs, for example,
    // when the animation had finished and its meshes were gone; the attachments are then redone
    // for the saved key.
    if (s.IsReading() && key != m_attacher.GetKey()) {
        m_attacher.Detach();
        m_attacher.SetKey(key);
        m_attacher.Attach();
    }
    s.Mark("EndAnimationAttacher");
    s.Mark("EndActor");
}

} // namespace Tarnwick::Graphics
