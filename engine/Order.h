#pragma once
#include <cstdint>
#include "Properties.h"

namespace Tarnwick {

class BaseActor;
class SequenceElement;
class Serializer;

// One step of an actor's work on a sequence element: a move to a path node, a
// turn, a wait, an animation. Orders run in queue order within the actor's
// frame budget and report the game time they used.
class Order {
public:
    // Kinds the engine actor runs itself; game actors add their own.
    enum Kind : int32_t { MoveStep = 1, FacePoint = 2, FaceDirection = 3, TimedWait = 4 };
    // Ids of the order's properties.
    enum Property : uint32_t {
        Target = 0,
        LookOffset = 1,
        PositionShift = 2, // moves the actor when the order completes with a posture code
        Backwards = 3,
        MoveBackwards = 4,
        LastNode = 5,
        Speed = 7,
        CurveSpeed = 8,
        MinCurveSpeed = 9,
        TurnTolerance = 10,
        TurnSpeed = 11,
        Acceleration = 12,
        TurnLeftAnimation = 13,
        TurnRightAnimation = 14,
        AvoidanceOff = 15
    };
    static constexpr int32_t NoId = int32_t(0xdeadbeef);

    Order(SequenceElement* element, BaseActor* actor);
    virtual ~Order() = default;

    // 1 done, 0 running; kinds of game actors may answer other values (2:
    // done together with every queued order of the same id).
    virtual int Run(float& consumed);

    void SetAnimation(bool freeRunning, uint32_t animation, int playMode, uint16_t blend);
    void SetKind(int32_t kind);
    void SetPostureCode(uint16_t code) { m_postureCode = code; }
    void Serialize(Serializer& serializer);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    // A group id, shared by the orders of one path; orders built alone have none.
    bool HasGroupId() const { return m_id != NoId && m_id != -1; }
    BaseActor* GetActor() const { return m_actor; }
    SequenceElement* GetElement() const { return m_element; }
    bool IsStarted() const { return m_started; }
    void SetStarted() { m_started = true; }
    bool IsFirstRun() const { return m_firstRun; }
    bool HasKind() const { return m_hasKind; }
    int32_t GetKind() const { return m_kind; }
    uint16_t GetPostureCode() const { return m_postureCode; }
    uint16_t GetBlend() const { return m_blend; }
    uint32_t GetAnimation() const { return m_animation; }
    bool HasAnimation() const { return m_animation != 0; }
    bool IsFreeRunning() const { return m_freeRunning; }
    int32_t GetPlayMode() const { return m_playMode; }

    Properties properties;

private:
    int32_t m_id;
    BaseActor* m_actor;
    bool m_started;
    bool m_firstRun;
    bool m_hasKind;
    int32_t m_kind;
    uint16_t m_postureCode;
    uint16_t m_blend;
    uint32_t m_animation; // 0: none
    bool m_freeRunning;
    int32_t m_playMode;
    SequenceElement* m_element;
};

} // namespace Tarnwick
