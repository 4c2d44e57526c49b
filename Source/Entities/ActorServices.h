#pragma once
#include <cstdint>
#include <functional>
#include "Tools/Vector.h"
#include <string>

namespace Tarnwick {
class BaseActor;
class ISequencePerformer;
} // namespace Tarnwick

namespace Build {

class CrewManagement;
class TaskMaster;
class WorkerInfo;

// What the game's actors and brains ask of the running game that the model
// cannot reach itself: the game engine fills these in; tests set their own.
// Unset, there are no crews and no task master, and the camera shows floor 0.
struct ActorServices {
    CrewManagement* crews = nullptr;
    TaskMaster* taskMaster = nullptr;
    // The floor the game camera shows.
    std::function<int16_t()> cameraFloor;

    // Where hired workers come onto the site; unset, they stand where they are made.
    std::function<Tarnwick::Vector3D<float>()> entryPoint;
    // The entry point, or the given point when it is unset.
    Tarnwick::Vector3D<float> EntryOr(const Tarnwick::Vector3D<float>& here) const {
        return entryPoint ? entryPoint() : here;
    }
    // The morale the materials on the point's floor add; none when unset.
    std::function<float(const Tarnwick::Vector3D<float>&)> floorMorale;
    // The scene's weather kind (0 rainy, 1 snowy, 2 sunny, 3 heat wave); none when unset.
    std::function<int32_t()> weatherKind;
    // The height of one floor in world units.
    std::function<float()> floorHeight;
    // Whether the point lies on one of the site's vehicle ways (the special
    // areas of that kind); unset, no point does.
    std::function<bool(const Tarnwick::Vector3D<float>&)> onVehicleWay;
    // Whether human resources can give the machine a driver.
    std::function<bool(const Tarnwick::BaseActor& machine)> hasDriverFor;
    // Shows a mesh on the actor at an attach point and answers its handle
    // (null: nothing shown); the handle given back removes it.
    std::function<void*(Tarnwick::BaseActor& actor, const std::string& mesh, const std::string& attach)> attachMesh;
    std::function<void(Tarnwick::BaseActor& actor, void* mesh)> detachMesh;
    // A particle system of the template hung on the actor's body, its
    // emitters off (null: none made); switched on (at the game's speed) and
    // off; the handle given back takes it away.
    std::function<void*(Tarnwick::BaseActor& body, const std::string& particle)> attachParticles;
    std::function<void(void* particles, bool on)> switchParticles;
    std::function<void(void* particles)> detachParticles;
    // Shows a particle effect of the template on the actor, where the load
    // mesh of that handle is when one is given, and answers what performs it
    // as a step of a sequence (null: nothing shown). The effect starts with
    // its step and goes once it has burnt out or its step has ended.
    std::function<Tarnwick::ISequencePerformer*(Tarnwick::BaseActor& actor, const std::string& particle,
                                                void* loadMesh)>
        attachEffect;
    // Whether a material the actor's sub-task waits for is still to come;
    // unset, a wait for materials lasts until they come.
    std::function<bool(const Tarnwick::BaseActor& actor)> awaitsMaterial;
    // The organisation window's voice of an event for the worker concerned
    // (null for none); silent when unset.
    std::function<void(const std::string& event, const WorkerInfo* worker)> windowVoice;

    int16_t CameraFloor() const { return cameraFloor ? cameraFloor() : int16_t(0); }
    float FloorHeight() const { return floorHeight ? floorHeight() : 10.0f; }
    bool OnVehicleWay(const Tarnwick::Vector3D<float>& point) const { return onVehicleWay && onVehicleWay(point); }
    bool HasDriverFor(const Tarnwick::BaseActor& machine) const { return hasDriverFor && hasDriverFor(machine); }
    bool AwaitsMaterial(const Tarnwick::BaseActor& actor) const { return !awaitsMaterial || awaitsMaterial(actor); }
    void WindowVoice(const std::string& event, const WorkerInfo* worker) const {
        if (windowVoice) windowVoice(event, worker);
    }

    static ActorServices& Get();
};

} // namespace Build
