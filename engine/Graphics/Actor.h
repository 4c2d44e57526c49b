#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "BaseActor.h"
#include "Graphics/AnimationAttacher.h"
#include "Graphics/Mesh.h"

namespace Ogre {
class AnimationState;
}

namespace Tarnwick::Graphics {

class ParticleSystemNode;

// The engine's moving, animated object: a mesh built from an actor model that
// plays its skeletal animations, with their particle systems and the meshes
// they attach. Positions are those of the feet. Once registered, the graphics
// engine owns the actor and deletes it after it unregisters.
class Actor : public Mesh, public BaseActor {
public:
    // The mesh is the given name with ".mesh" added, or the model's name.
    // The model's file is read on the first actor of the model.
    Actor(const std::string& modelName, const std::string& meshName);
    ~Actor() override;

    // The actor's index in the graphics engine.
    int GetId() override;
    void Register() override;
    void Unregister() override;
    // Feet positions: the node is placed so that the bottom of the mesh is at the point.
    void SetLocalFeetPosition(const Point3& feet);
    void SetFeetPosition(const Point3& feet);
    // The body of the behaviour part: the feet, in world space.
    void SetPosition(const Point3& feet) override;
    void SetWorldPosition(const Point3& position) override;
    void PlaceAt(const Point3& point) override { SetFeetPosition(point); }
    void SetVisible(bool visible) override;
    bool IsVisible() override { return SceneGraphNode::IsVisible(); }
    // The heading turns the node about the vertical only: the mesh stays upright.
    Point3 GetHeading() override;
    void SetHeading(const Point3& heading) override;
    Box GetBoundingBox() override;

    // Modes: 0 (and above 2) only record the id and repeats; 1 keeps an
    // animation of the same name playing; 2 starts it. Repeats r > 0 play it
    // r times (the behaviour part's blend argument).
    void PlayAnimation(int mode, uint32_t id, uint16_t repeats) override;
    void StopAnimation(uint32_t id) override;
    // Stops the current animation and leaves its particle systems running.
    void StopCurrentAnimation();
    // Answers the animation time used, or the frame time that the end of the animation took.
    float AdvanceAnimation(float frameTime) override;
    void PlayAnimationByNames(const std::string& posture, const std::string& state, const std::string& action) override;
    void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                          MovementMode& mode) override;

    // The feet, in world space.
    Point3 GetPosition() override;
    void SetDirection(const Point3& direction) override;
    using Mesh::SetDirection;
    std::string GetDescription() override;
    void Serialize(Serializer& serializer) override;

    // The feet offset: the bottom of the entity's own box.
    Point3 GetFeetOffset() const;
    const AnimationAttacher& GetAttacher() const { return m_attacher; }
    const std::map<std::string, std::shared_ptr<ParticleSystemNode>>& GetParticles() const { return m_particles; }
    uint16_t GetRepeatCount() const { return m_animationValue; }
    bool IsFinished() const { return m_animationEnded != 0; }
    int GetVariant() const { return m_variant; }
    void SetAnimationSpeed(float speed) { m_animationSpeed = speed; }

private:
    // Starts the variant (a random one for -1) of the animation.
    void Start(uint32_t id, uint16_t repeats, int variant);
    Ogre::AnimationState* StateOf(const std::string& animation) const;
    void PlaceNode(const Point3& world);

    AnimationAttacher m_attacher;
    std::map<std::string, std::shared_ptr<ParticleSystemNode>> m_particles;
    // The rotation of the last load and the orientation it gave: a matrix read
    // back and written again through a quaternion would drift by a rounding
    // at each save, so an actor that has not turned since writes what it read.
    bool m_hasLoadedRotation = false;
    Matrix44 m_loadedTransform;
    Ogre::Quaternion m_loadedOrientation;
};

} // namespace Tarnwick::Graphics
