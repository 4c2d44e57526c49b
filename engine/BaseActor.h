#pragma once
#include <cstdint>
#include <list>
#include <string>
#include "ISequencePerformer.h"

namespace Tarnwick {

class Animatronics;
class Serializer;

// The engine actor's behaviour part, embedded in every engine actor. Other
// engine services hold it by pointer: in actor messages, property fields and
// save-stream references (by the graphics engine's actor index). Orders, brain
// and movement come with the actor subsystem; this part keeps the animation
// state and the frame budget.
class BaseActor : public ISequencePerformer {
public:
    static constexpr uint32_t NoAnimation = 0xdeadbeef;

    struct MovementAnimation {
        uint8_t enabled = 0;
        uint32_t animation = NoAnimation, turnLeft = NoAnimation, turnRight = NoAnimation;
        // Steering values copied from the animation's variant.
        float speed = 0, acceleration = 0, brakePower = 0, curveSpeed = 0, turnSpeed = 0, turnTolerance = 0;
    };
    enum Movement { Walking, LadderClimbing, StairsDown, SlopeClimbing, SecondWalking, MovementCount };

    struct AnimationSound {
        bool playing = false;
        bool pending = true;
        uint32_t animation = NoAnimation;
        uint32_t sound = 0;
        float timer = 0;
        float delay = 0;
        int handle = -1; // -1 while not playing
    };

    // The mesh is the model name followed by ".mesh" when no mesh name is given.
    explicit BaseActor(const std::string& modelName, const std::string& meshName = "");
    ~BaseActor() override;

    // Budget of the coming frame: engine frame time times the speed factor.
    virtual void ResetFrameBudget();
    // One update pass; true when budget is left for another pass. The first
    // pass of a frame advances the animation by the frame's time.
    bool UpdateFrame() override;
    // Advances the current animation; answers the time it took. No animation here.
    virtual float AdvanceAnimation(float frameTime);
    // Leaves the game: posts the actor message 0 (actor unregistered).
    virtual void Unregister();
    virtual void OnAnimationStarted(uint32_t animation);
    virtual void OnAnimationStopped(uint32_t animation);
    virtual void Serialize(Serializer& serializer);

    Animatronics* GetAnimatronics() const { return m_animatronics; }
    void SetAnimatronics(Animatronics* animatronics) { m_animatronics = animatronics; }
    const std::string& GetModelName() const { return m_modelName; }
    const std::string& GetMeshName() const { return m_meshName; }
    uint32_t GetCurrentAnimation() const { return m_currentAnimation; }
    float GetFrameBudget() const { return m_frameBudget; }
    bool IsRegistered() const { return m_registered != 0; }
    const std::list<AnimationSound>& GetAnimationSounds() const { return m_animationSounds; }

protected:
    Animatronics* m_animatronics;
    std::string m_modelName;
    std::string m_meshName;
    uint32_t m_currentAnimation;
    int32_t m_variant; // -1 asks for a random variant
    uint16_t m_repeatCount;
    uint8_t m_finished;
    float m_animationSpeed;
    MovementAnimation m_movement[MovementCount];
    std::list<AnimationSound> m_animationSounds;
    uint8_t m_registered;
    float m_facing[3];
    float m_frameBudget;
    bool m_animationAdvanced = false;
};

} // namespace Tarnwick
