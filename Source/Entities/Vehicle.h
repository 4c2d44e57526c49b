#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <boost/signals2/connection.hpp>
#include "BaseActor.h"
#include "Core/GameTime.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Workforce/CrewMember.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A rented machine (a vehicle or a crane) or a delivery truck as the vehicle
// park sees it: its model's name and its number, its kind, when it was
// rented, its driver, whether it is available and whether it was returned,
// the machine a truck carries and a crane's placement. A vehicle that is no
// crane owns a body, the game actor of its model that the actor maker makes
// (none without a maker or a mesh), which shows it where it stands on the
// ground floor while it is in the world and shown. It drives the street's
// named ways, and to a point by the path finder's way (lifted by a crane
// where the way meets one), speeding up, slowing for turns and braking to its
// stop, and turning its heading, as its model's "move" action says; it holds
// back at a crossing for the vehicles that have way, hands the crane it
// carries over to its placement and unloads the machine it carries. Its body
// plays its model's drive ("move") and raises dust while it rolls, plays its
// wait otherwise, and smokes while it is repaired or maintained.
class Vehicle : public Tarnwick::BaseActor, public CrewMember, public IActorEx {
public:
    struct Block {
        int16_t x = -1, floor = -1, z = -1;
    };
    // Elements it drives: a move to a point, the unloading of its cargo, the
    // hand-over of the crane it carries to its placement, the drive to a
    // crane and its lift there (the crane on the element), a way of the street.
    enum ElementType : int {
        MoveElement = 4,
        UnloadElement = 15,
        HandOverCraneElement = 21,
        GoToCraneElement = 40,
        LiftByCraneElement = 41,
        DriveWayElement = 43
    };
    enum Property : uint32_t {
        MoveTargetProperty = 3,
        CraneBlockProperty = 33,
        CraneDirectionProperty = 36,
        LiftByCraneTargetProperty = 39,
        WayProperty = 43
    };
    // The order of a straight drive to one point, with the segment it is on.
    static constexpr int DriveOrder = 10;
    // A lift by a crane on its way to another level: it asks a crane that
    // reaches both ends (the order's target), then waits for the set-down.
    static constexpr int WaitForCraneOrder = 9;
    static constexpr int AskCraneOrder = 18;
    static constexpr uint32_t LiftTargetProperty = 32;
    // The crane of the lift, on the element it drives for.
    static constexpr uint32_t LiftCraneProperty = 40;
    static constexpr uint32_t SegmentProperty = 20;
    // Units a second of scaled time: the drive of a vehicle whose model has no
    // "move" action, which starts and stops at once and turns on the spot.
    static constexpr float DriveSpeed = 40.0f;
    // The slowest it rolls up to the end of its drive, so that it arrives.
    static constexpr float CreepSpeed = 2.0f;
    static constexpr const char* DustEffect = "Dust_Vehicles";
    static constexpr const char* SmokeEffect = "Smoke_Vehicles";

    explicit Vehicle(const std::string& actorModel, bool crane = false);
    ~Vehicle() override;
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // IActorEx: the type a save makes it again by; it stands on no floor.
    const std::string& GetTypeName() const override;
    bool IsCrane() const override { return m_crane; }
    bool IsVehicle() const override { return true; }
    void MoveToFloor(int16_t floor) override { m_floor = floor; }
    void DetachFromFloors() override { m_floor = NoFloor; }
    void RemoveFromFloor() override {}
    void ResumeFloorTracking() override {}
    int16_t GetFloor() const override { return m_floor; }
    const std::string& GetVehicleModelName() const { return m_vehicleModel; }
    void SetVehicleModelName(const std::string& name) { m_vehicleModel = name; }
    uint16_t GetNumber() const { return m_number; }
    void SetNumber(uint16_t number) { m_number = number; }
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const GameTime& GetRentalDate() const { return m_rentalDate; }
    void SetRentalDate(const GameTime& date) { m_rentalDate = date; }
    Tarnwick::BaseActor* GetDriver() const { return m_driver; }
    void SetDriver(Tarnwick::BaseActor* driver) { m_driver = driver; }
    bool IsReturned() const { return m_returned; }
    void MarkReturned() { m_returned = true; }
    void ClearReturned() { m_returned = false; }
    // A returned machine is free; otherwise one whose driver (if any) is idle.
    bool IsFree() const { return m_returned || !m_driver || !m_driver->IsBusy(); }
    Vehicle* GetCarried() const { return m_carried; }
    void SetCarried(Vehicle* machine) { m_carried = machine; }
    const Block& GetPlacement() const { return m_placement; }
    void SetPlacement(const Block& block) { m_placement = block; }
    bool IsShown() const { return m_visible; }
    // What it tells of itself (a tooltip, UTF-8): its model's text, for a
    // crane with the model's extension, its number, the model's text again
    // and its crew's name when a crew other than the first holds it; empty
    // without a model name, a park or a model of that name.
    std::string GetStatusText() const;
    // Its first order clears the zone it is about to work (element 23).
    bool IsClearingZone() const;
    // Whether a crane holds it on its hook now (a crane never is).
    bool IsCarriedByCrane();
    // A returned machine (never a crane) free to go: available, neither
    // parked, broken down nor in maintenance, in no handling of its brain,
    // with no order left, and neither on a crane's hook nor in a crane's
    // queue of lifts, so that one handed back in the air is set down first.
    bool IsReadyToLeave();

    // CrewMember.
    bool IsAvailable() const override { return m_available; }
    // A machine that becomes available has its crew announce its rally point, so its work is offered again.
    void SetAvailable(bool available) override;
    Tarnwick::Vector3D<float> GetPosition() const override { return {m_position.x, m_position.y, m_position.z}; }
    int32_t GetEngineKind() const override { return m_kind; }
    bool HasDriver() const override { return m_driver != nullptr; }

    // BaseActor: in and out of the engine's actor list.
    void Register() override;
    void Unregister() override;
    void SetVisible(bool visible) override;
    bool IsVisible() override { return m_visible; }
    Point3 GetPosition() override { return m_position; }
    void SetPosition(const Point3& position) override;
    void PlaceAt(const Point3& point) override { SetPosition(point); }
    void SetHeading(const Point3& heading) override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    // Once ready to leave, its frame ends with its drive off the site.
    bool UpdateFrame() override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;
    // Its body's exhaust smoke, on while it is repaired or maintained: asked
    // for in each frame it lasts, so a work broken off leaves none.
    void SetSmoke(bool on);
    bool IsSmoking() const { return m_smoking; }
    bool IsRaisingDust() const { return m_bodyAnimation == 1 && m_dust; }
    // Its searches may plan a lift by a crane.
    void AdjustPathSearch(Tarnwick::PathFinding::PathSearchSettings& settings) override;
    Tarnwick::BaseActor* GetBody() const { return m_body; }
    // Its model's "move" action (speed, curve speeds, acceleration, brake
    // power, turn speed and tolerance), read from its body; kind 0 without one.
    const MovementMode& GetDriveMode();
    // Units a second it drives at now.
    float GetSpeed() const { return m_speed; }
    int GetId() override;
    void PlayAnimationByNames(const std::string&, const std::string&, const std::string&) override {}
    // Its body's animation runs beside its orders, which alone use a frame's
    // time: what they leave goes on in the frame's next pass (a crane keeps
    // its own timing).
    float AdvanceAnimation(float time) override;
    // The body shows whether it rolled in the frame before.
    void BeginFrame() override;
    void FillMovementMode(const std::string&, const std::string&, const std::string&, MovementMode&) override {}
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    void AddDrive(Tarnwick::SequenceElement* element, int32_t id, const Tarnwick::Vector3D<float>& target,
                  int32_t segment);
    void LeaveSegment();
    void ShowRolling(bool rolling);
    // Its driver gets out, and it drives to the site's entry, where the
    // park forgets it (message 20).
    void DriveOff();
    // A drive from the point to the target by the path finder's way, with a
    // crane's lift (asked for, then waited for) where the way meets one;
    // nothing when the path finder knows no way there. Its orders take the id,
    // one for the whole way: a lift that fails drops what follows it.
    void AddPathDrive(Tarnwick::SequenceElement* element, int32_t id, const Tarnwick::Vector3D<float>& from,
                      const Tarnwick::Vector3D<float>& target);
    // While a crane's lift of it is queued or under way (a move planned again
    // after a load): the wait for its set-down, then the drive on from the
    // set-down point; false, with nothing queued, without one.
    bool AddDriveAfterLift(Tarnwick::SequenceElement* element, const Tarnwick::Vector3D<float>& target);
    // One end off the walkers' grid (the street, the site's edge) on the
    // level of the other (within OneLevel of its height): driven straight.
    static constexpr float OneLevel = 5.0f;
    static bool IsOffTheGridOnOneLevel(const Tarnwick::Vector3D<float>& from, const Tarnwick::Vector3D<float>& target);
    // Below the site ground, on a floor dug away under it, before it drives
    // to another level: set down on the dug floor below, where the path
    // finder holds it, or on the nearest cell within SettleReach that it
    // holds there or on its own floor.
    static constexpr int16_t SettleReach = 3;
    void SettleOnDugFloor(const Tarnwick::Vector3D<float>& target);
    // The drive to the crane's access point nearest to it; nothing without one.
    void AddDriveToCrane(Tarnwick::SequenceElement* element);
    // The crane's lift of it to the element's target, and the wait for it.
    void AddLiftByCrane(Tarnwick::SequenceElement* element);
    int AskCrane(Tarnwick::SequenceElement* element, Tarnwick::Order& order);
    int WaitForCrane(Tarnwick::SequenceElement* element, float& consumed);
    // One frame of a drive to the point at its model's speeds; 1 once there.
    // At its speeds times the factor (its off-road ratio off the street and the vehicle ways).
    int DriveTo(const Point3& target, bool last, float& consumed, float factor = 1.0f);
    float OffroadFactor() const;
    // The body shows while the vehicle is in the world and shown.
    void UpdateBodyVisibility();
    // Its driver by reference, from the version that keeps it.
    void SerializeDriver(Tarnwick::Serializer& serializer);
    // The machine it carries by reference, likewise.
    void SerializeCargo(Tarnwick::Serializer& serializer);

    Tarnwick::BaseActor* m_body = nullptr;
    int32_t m_segment = -1;
    bool m_crane;
    std::string m_vehicleModel;
    uint16_t m_number = 0;
    int32_t m_kind = 6;
    GameTime m_rentalDate;
    Tarnwick::BaseActor* m_driver = nullptr;
    bool m_available = true;
    bool m_returned = false;
    bool m_visible = true;
    Vehicle* m_carried = nullptr;
    Tarnwick::BaseActor* m_savedCargo = nullptr;
    boost::signals2::scoped_connection m_cargoLoad;
    Block m_placement;
    Point3 m_position;
    int16_t m_floor = NoFloor;
    MovementMode m_drive;
    bool m_driveRead = false;
    float m_speed = 0;
    // What its body plays: -1 nothing yet, 0 its wait, 1 its drive.
    int m_bodyAnimation = -1;
    bool m_rolled = false, m_bodyAdvanced = false;
    // Its body's dust (raised while it rolls) and smoke, and what takes them away.
    void* m_dust = nullptr;
    void* m_smoke = nullptr;
    bool m_smoking = false, m_smokeAsked = false;
    std::function<void(void*, bool)> m_switchParticles;
    std::function<void(void*)> m_detachParticles;
    void Switch(void* particles, bool on) {
        if (particles && m_switchParticles) m_switchParticles(particles, on);
    }
};

} // namespace Build
