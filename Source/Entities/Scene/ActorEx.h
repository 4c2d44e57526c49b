#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <boost/signals2/connection.hpp>
#include "Entities/IActorEx.h"
#include "Graphics/Actor.h"

namespace Build {

// The game actor: the engine actor with the type name by which a save makes
// it again, the type tests and availability every subsystem asks of an actor,
// showing and hiding, the floor node it hangs under (followed under its feet,
// fixed on one floor, or off the floors), the road segment it drives on, and
// the game's own orders: driving a traffic way (10), holding while guiding a
// crane (16), waiting for the task master (17) and clearing a zone (19).
class ActorEx : public Tarnwick::Graphics::Actor, public IActorEx {
public:
    static constexpr const char* TypeName = "ActorEx";
    static constexpr int32_t NoSegment = int32_t(0xdeadbeef);
    // Streams from this version on hold the time spent guiding a crane.
    static constexpr uint32_t GuidingTimeVersion = 45;
    // The posture code of element type 39.
    static constexpr uint16_t FixedPostureCode = 987;
    // Order kinds of the game's own.
    enum OrderKind : int { TrafficMoveOrder = 10, GuideCraneOrder = 16, WaitTaskMasterOrder = 17, ClearZoneOrder = 19 };
    // Sequence-element types the game actor builds orders for.
    enum ElementType : int {
        WaitAnimationElement = 9,
        ClearZoneElement = 23,
        GuideCraneElement = 38,
        FixedPostureElement = 39
    };

    ActorEx(const std::string& model, const std::string& mesh, const char* typeName = TypeName);
    ~ActorEx() override = default;

    // ---- the game actor's operations
    // Records the wish and changes the scene only when its visibility differs.
    void SetVisible(bool visible) override;
    bool IsHidden() const { return m_hidden; }
    // The layer of a floor's node the actor hangs under.
    virtual int32_t GetFloorLayer() const;
    // The actor's words on itself in the interface; none here.
    virtual std::wstring GetStatusText() const { return std::wstring(); }
    const std::string& GetTypeName() const override { return m_typeName; }

    // ---- floors
    void AttachToFloorNode(int16_t floor);
    void DetachFromFloorNode();
    void MoveToFloor(int16_t floor) override;
    void DetachFromFloors() override;
    void OpenToTheMouse() override { Tarnwick::Graphics::Mesh::SetRegistered(true); }
    void RemoveFromFloor() override;
    void ResumeFloorTracking() override;
    int16_t GetFloor() const override { return m_floor; }
    bool TakeBoneControl(const std::string& bone) override;
    bool PlaceBone(const std::string& bone, const Tarnwick::Graphics::Point3& position) override;
    bool FindBonePosition(const std::string& bone, Tarnwick::Graphics::Point3& position) override;
    bool IsFloorFrozen() const { return m_floorFrozen; }
    bool IsOffFloors() const { return m_offFloors; }

    // ---- queries
    bool IsGuidingCrane() override;
    bool IsGuiding() const { return m_guiding; }
    void SetGuiding(bool guiding) override { m_guiding = guiding; }
    float GetGuidingTime() const { return m_guidingTime; }
    bool IsClearingZone() const;
    bool IsElementInterruptible();
    int32_t GetTrafficSegment() const { return m_trafficSegment; }
    void SetTrafficSegment(int32_t segment) { m_trafficSegment = segment; }
    bool IsPauseNextMove() const { return m_pauseNextMove; }

    // ---- engine operations
    // Only the horizontal part of the direction turns the actor.
    void SetDirection(const Tarnwick::Graphics::Point3& direction) override;
    using Actor::SetDirection;
    // Follows the floor under the feet while tracking.
    bool UpdateFrame() override;
    void Unregister() override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    uint16_t GetPostureCodeFor(int elementKind) override;
    // "ActorEx", the game actor's fields, the engine actor, "EndActorEx".
    void Serialize(Tarnwick::Serializer& serializer) override;

protected:
    // The floor under the feet: the ground floor at height 0.
    int16_t FloorUnderFeet();
    // The orders of the element, with their posture change.
    void AppendOrder(Tarnwick::SequenceElement* element, const std::shared_ptr<Tarnwick::Order>& order, uint16_t code,
                     bool withId);
    void QueuePosture(Tarnwick::SequenceElement* element, uint16_t code);
    void LeaveSegment();

private:
    bool m_pauseNextMove = false;
    bool m_guiding = false;
    float m_guidingTime = 0;
    int32_t m_trafficSegment = NoSegment;
    bool m_hidden = false;
    std::string m_typeName;
    bool m_floorFrozen = false;
    int16_t m_floor = NoFloor;
    bool m_offFloors = false;
    // Puts a loaded actor that was off the floors back under its saved floor.
    boost::signals2::scoped_connection m_postLoadAttach;
};

} // namespace Build
