#pragma once
#include <string>
#include "Tools/Vector.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class BaseActor;
class Serializer;
} // namespace Tarnwick

namespace Build {

class BrainAnimation;

// One step of an ambient animation's endless script: its element's attributes
// are read when the element ends, and the brain plays it when its actor is free.
class AnimationNode {
public:
    enum Kind { Go = 0, Place = 1, Wait = 2 };
    AnimationNode(BrainAnimation& brain, Kind kind) : m_brain(&brain), m_kind(kind) {}
    virtual ~AnimationNode() = default;
    virtual void ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) = 0;
    virtual void Execute() = 0;
    // The node's marks around the base part (its brain's actor) and its own values.
    virtual void Serialize(Tarnwick::Serializer& serializer) = 0;
    Kind GetKind() const { return m_kind; }

    // A present attribute, or the fallback.
    static std::string Attribute(const Tarnwick::Zobrel::AttributeMap& attributes, const char* name,
                                 const std::string& fallback);

protected:
    void SerializeBase(Tarnwick::Serializer& serializer);

    BrainAnimation* m_brain;
    Kind m_kind;
    // The brain's actor as the save names it (resolved when the save closes).
    Tarnwick::BaseActor* m_actor = nullptr;
};

// Walks or drives straight to a point with an animation and a speed.
class AnimationGoNode : public AnimationNode {
public:
    explicit AnimationGoNode(BrainAnimation& brain) : AnimationNode(brain, Go) {}
    void ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) override;
    void Execute() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    Tarnwick::Vector3D<float> position;
    float speed = 0;
    std::string posture = "move", state = "move", action = "move";
};

// Jumps to a point and faces another.
class AnimationPlaceNode : public AnimationNode {
public:
    explicit AnimationPlaceNode(BrainAnimation& brain) : AnimationNode(brain, Place) {}
    void ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) override;
    void Execute() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    Tarnwick::Vector3D<float> position, lookAt;
};

// Plays an animation for a random time.
class AnimationWaitNode : public AnimationNode {
public:
    explicit AnimationWaitNode(BrainAnimation& brain) : AnimationNode(brain, Wait) {}
    void ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) override;
    void Execute() override;
    // Its section ends with the place node's end mark, as saved games have it.
    void Serialize(Tarnwick::Serializer& serializer) override;

    float minimum = 0, maximum = 0;
    std::string posture = "upright", state = "wait", action = "wait";
};

} // namespace Build
