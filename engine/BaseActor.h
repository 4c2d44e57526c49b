#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "ISequencePerformer.h"
#include "Mobile.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathSearchSettings.h"

namespace Tarnwick {

class Animatronics;
class IBrain;
class Order;
class Serializer;

// The behaviour part of every moving or animated thing: it performs the
// sequence elements handed to it as a queue of orders run within a per-frame
// time budget, steers its body through its Mobile part, plays the animations
// of its model's table with their sounds, and reports to its brain. The
// graphical actor embeds it and supplies the body (position, heading,
// animations); game actors override its operations.
class BaseActor : public ISequencePerformer, public Mobile {
public:
    static constexpr uint32_t NoAnimation = 0xdeadbeef;
    // Streams from this version on hold the actor's heading.
    static constexpr uint32_t HeadingVersion = 51;
    using Point = PathFinding::Point;
    using OrderList = std::list<std::shared_ptr<Order>>;

    // Movement modes; 1 is left to derived actors.
    enum MovementModeIndex { WalkMode = 0, LadderMode = 2, StairsMode = 3, SlopeMode = 4, BackwardsMode = 5 };
    static constexpr int MovementModeCount = 6;
    struct MovementMode {
        int32_t orderKind = 0; // 0: not available
        uint32_t moveAnimation = NoAnimation;
        uint32_t turnLeft = NoAnimation;
        uint32_t turnRight = NoAnimation;
        float speed = 0, curveSpeed = 0, minCurveSpeed = 0, acceleration = 0;
        float turnSpeed = 0;     // radians per second
        float turnTolerance = 0; // radians
        float brakePower = 5;
    };
    struct SoundEntry {
        bool started = false;
        uint32_t animation = NoAnimation;
        uint32_t sound = 0;
        float elapsed = 0;
        float delay = 0;
        int handle = -1; // -1 while not playing
    };
    // Kinds of sequence elements the engine actor builds orders for.
    enum ElementKind {
        WaitElement = 0,
        FacePointElement = 3,
        MoveElement = 4,
        AnimationElement = 7,
        FaceDirectionElement = 8
    };
    // Sequence-element properties read here.
    enum ElementProperty : uint32_t {
        ActionPoint = 2,
        MoveTarget = 3,
        MoveBackwards = 4,
        WaitDuration = 11,
        StraightMove = 16,
        SpeedOverride = 17,
        AnimationOverride = 18,
        Interrupting = 23
    };

    // The mesh is the model name followed by ".mesh" when no mesh name is given.
    explicit BaseActor(const std::string& modelName, const std::string& meshName = "");
    ~BaseActor() override;

    // The sequence protocol. An element linked to the current one waits for
    // it to be done (answer 4), as both are this actor's.
    int CanAccept(SequenceElement* element) override;
    int Perform(SequenceElement* element) override;
    void OnElementFinished(SequenceElement* element) override;
    int OnElementAborted(SequenceElement* element) override;
    SequenceElement* GetCurrentElement() override { return m_currentElement; }
    // The orders that served the element go with it: it is about to be deleted.
    void ClearCurrentElement() override;
    // One pass over the frame's budget; true when it wants another pass.
    bool UpdateFrame() override;

    virtual void Register();
    // Leaves the game: deactivates the brain, stops the sounds and posts the
    // actor message 0.
    virtual void Unregister();
    virtual bool IsRegistered() const { return m_registered; }
    // Budget of the coming frame: engine frame time times the speed factor.
    virtual void BeginFrame();
    // The actor owns its brain; a brain given in place of another deletes that one.
    virtual IBrain* SetBrain(IBrain* brain);
    virtual void PlaceAt(const Point3& point) { (void)point; }
    // Plays the animation of the names in mode 2 and queues its sound.
    virtual void PlayAnimationByNames(const std::string& posture, const std::string& state,
                                      const std::string& action) = 0;
    virtual void SetVisible(bool visible) { (void)visible; }
    virtual float GetHeight() { return GetPosition().y; }
    virtual void OnSpecialPathNode(PathFinding::PathNode* node, SequenceElement* element) { (void)node, (void)element; }
    virtual bool IsVisible() { return true; }
    // After a load: the heading and, for a move in progress, a new plan.
    virtual void OnLoaded();
    // 1 done, 0 running.
    virtual int ExecuteOrder(int kind, SequenceElement* element, Order& order, float& consumed);
    virtual void BuildOrders(SequenceElement* element);
    // Runs orders from the front while they complete; answers the time used.
    virtual float RunOrders();
    virtual void AdjustPathSearch(PathFinding::PathSearchSettings& settings) { (void)settings; }
    virtual void OnWalkableAreaChanged(float height);
    virtual uint16_t GetPostureCodeFor(int elementKind);
    // Modes: 0 records, 1 keeps an animation of the same name playing, 2 starts.
    virtual void PlayAnimation(int mode, uint32_t animation, uint16_t blend) {
        (void)mode, (void)animation, (void)blend;
    }
    virtual void StopAnimation(uint32_t animation) { (void)animation; }
    virtual void QueueAnimationSound(uint32_t animation);
    virtual void StopAnimationSound(uint32_t animation);
    virtual void OnOrderStarting(int value) { (void)value; }
    virtual void StartOrder(Order& order);
    // The time the current animation used of the given time.
    virtual float AdvanceAnimation(float time) {
        (void)time;
        return 0;
    }
    virtual void UpdateSounds(float time, float speedFactor);
    virtual void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                                  MovementMode& mode) = 0;
    virtual Point3 ToModelDirection(const Point3& v) { return v; }

    // The Mobile part as the actor fills it.
    void Serialize(Serializer& serializer) override;
    Point3 GetHeading() override { return m_heading; }
    void SetHeading(const Point3& heading) override { m_heading = heading; }
    Sequence* MoveTo(const Point3& position) override;
    float GetSize() override;
    float GetSteerParameter(int index) override;

    IBrain* GetBrain() const { return m_brain; }
    int32_t NextOrderId() { return m_orderCounter++; }
    bool IsBusy() const;
    void Stop();
    void FinishCurrent();
    Point3 GetTargetPosition();
    bool IsPlaying(const std::string& posture, const std::string& state, const std::string& action) const;
    bool HasAnimation(const std::string& posture, const std::string& state, const std::string& action) const;
    void ConnectWalkableAreaSignal();
    void DisconnectWalkableAreaSignal();
    std::string GetModelName() const { return m_modelName; }
    const std::string& GetMeshName() const { return m_meshName; }
    const std::string& GetName() const { return m_name; }
    // A loaded actor takes the name it was saved with.
    void SetName(const std::string& name) { m_name = name; }
    // Fills the movement modes from the model through FillMovementMode.
    void SetUpMovementModes();
    // From the model's table; order kind 0 when the model lacks the animation.
    void FillMovementModeFromModel(const std::string& posture, const std::string& state, const std::string& action,
                                   MovementMode& mode) const;
    // Consumes min(remaining, frame time x speed factor); true once nothing remains.
    static bool Countdown(float& remaining, float& consumed);
    // The path search to the destination, from the actor's position.
    void FindPathFor(const Point3& destination, PathFinding::Path& path);

    Animatronics* GetAnimatronics() const { return m_animatronics; }
    void SetAnimatronics(Animatronics* animatronics) { m_animatronics = animatronics; }
    uint32_t GetCurrentAnimation() const { return m_currentAnimation; }
    uint32_t GetIdleAnimation() const { return m_idleAnimation; }
    void SetIdleAnimation(uint32_t animation) { m_idleAnimation = animation; }
    bool IsAnimationEnded() const { return m_animationEnded != 0; }
    float GetFrameBudget() const { return m_frameBudget; }
    void SetFrameBudget(float budget) { m_frameBudget = budget; }
    uint16_t GetPostureCode() const { return m_postureCode; }
    void SetPostureCode(uint16_t code) { m_postureCode = code; }
    const OrderList& GetOrders() const { return m_orders; }
    OrderList& GetOrders() { return m_orders; }
    void ClearOrders() { m_orders.clear(); }
    const MovementMode& GetMovementMode(int index) const { return m_modes[index]; }
    MovementMode& GetMovementMode(int index) { return m_modes[index]; }
    const std::list<SoundEntry>& GetAnimationSounds() const { return m_sounds; }
    const std::vector<SequenceElement*>& GetInterruptedElements() const { return m_interrupted; }
    bool GetTeleportWhenUnreachable() const { return m_teleportWhenUnreachable; }
    void SetTeleportWhenUnreachable(bool teleport) { m_teleportWhenUnreachable = teleport; }
    float GetWaitTime() const { return m_waitTime; }
    // Cost, heuristic and smoothing filter of every path search (empty here).
    PathFinding::PathSearchSettings::CostCallback costCallback;
    PathFinding::PathSearchSettings::HeuristicCallback heuristicCallback;
    PathFinding::PathSearchSettings::SmoothingFilter smoothingFilter;

    // Orders completed in one pass, at most.
    static constexpr int MaxOrdersPerPass = 1000;

protected:
    void BuildMoveOrders(SequenceElement* element, const Point3& destination);
    int ExecuteMoveStep(SequenceElement* element, Order& order, float& consumed);
    int ExecuteFace(Order& order, const Point3& direction, const Point3& heading, float& consumed);
    // Gives the path's nodes back to the node store.
    void ReleasePath();
    // Drops interrupted elements whose sequence is gone.
    void ForgetDeadInterrupted();

    bool m_teleportWhenUnreachable;
    uint32_t m_idleAnimation;
    Point3 m_heading;
    Animatronics* m_animatronics;
    OrderList m_orders;
    std::string m_name;
    MovementMode m_modes[MovementModeCount];
    std::string m_modelName;
    std::string m_meshName;
    int32_t m_variant; // -1: the table picks one at random
    uint32_t m_currentAnimation;
    uint16_t m_animationValue; // the graphical actor's repeat count
    uint8_t m_animationEnded;
    float m_animationSpeed;
    std::list<SoundEntry> m_sounds;
    boost::signals2::connection m_walkableAreaConnection;
    boost::signals2::scoped_connection m_postLoadConnection;
    bool m_registered;
    bool m_spare;
    std::vector<SequenceElement*> m_interrupted; // oldest first
    SequenceElement* m_currentElement;
    int32_t m_orderCounter;
    IBrain* m_brain;
    float m_frameBudget;
    uint16_t m_postureCode;
    PathFinding::Path m_path;
    float m_waitTime;
};

} // namespace Tarnwick
