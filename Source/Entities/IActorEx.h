#pragma once
#include <cstdint>
#include <string>
#include "Graphics/Point3.h"

namespace Build {

// What the model asks of a game actor beyond the engine actor: its type name
// (by which a save makes it again), the type tests and availability, and the
// floor node it hangs under. The game actor (ActorEx, on the scene's side)
// answers it; model code reaches it from an engine actor with dynamic_cast.
class IActorEx {
public:
    static constexpr int16_t NoFloor = -1000;

    virtual ~IActorEx() = default;

    virtual const std::string& GetTypeName() const = 0;
    virtual bool IsCrane() const { return false; }
    virtual bool IsVehicle() const { return false; }
    virtual bool IsWorker() const { return false; }
    virtual bool IsTool() const { return false; }
    virtual bool IsAvailable() const { return true; }
    virtual void SetAvailable(bool available) { (void)available; }
    virtual bool CanWork() const { return true; }
    // The wait of a worker for his sub-task's material (his guiding of the
    // crane that brings it) ends when it is cleared.
    virtual void SetGuiding(bool guiding) { (void)guiding; }
    virtual bool IsGuidingCrane() { return false; }
    // Picked by the mouse from now on (the engine picks registered meshes only).
    virtual void OpenToTheMouse() {}

    // Placed on the floor for good (frozen there).
    virtual void MoveToFloor(int16_t floor) = 0;
    // Off the floor nodes: carried, driven or hidden.
    virtual void DetachFromFloors() = 0;
    // As DetachFromFloors, without marking the actor off the floors.
    virtual void RemoveFromFloor() = 0;
    // The next frame attaches the actor to the floor under its feet.
    virtual void ResumeFloorTracking() = 0;
    virtual int16_t GetFloor() const = 0;

    // The bones of the body, set by hand (a crane's cable); false where the
    // body has no such bone, and nothing changes.
    virtual bool TakeBoneControl(const std::string& bone) {
        (void)bone;
        return false;
    }
    virtual bool PlaceBone(const std::string& bone, const Tarnwick::Graphics::Point3& position) {
        (void)bone, (void)position;
        return false;
    }
    virtual bool FindBonePosition(const std::string& bone, Tarnwick::Graphics::Point3& position) {
        (void)bone, (void)position;
        return false;
    }
};

} // namespace Build
