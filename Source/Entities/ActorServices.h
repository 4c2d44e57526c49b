#pragma once
#include <cstdint>
#include <functional>

namespace Build {

class CrewManagement;
class TaskMaster;

// What the game's actors and brains ask of the running game that the model
// cannot reach itself: the game engine fills these in; tests set their own.
// Unset, there are no crews and no task master, and the camera shows floor 0.
struct ActorServices {
    CrewManagement* crews = nullptr;
    TaskMaster* taskMaster = nullptr;
    // The floor the game camera shows.
    std::function<int16_t()> cameraFloor;

    int16_t CameraFloor() const { return cameraFloor ? cameraFloor() : int16_t(0); }

    static ActorServices& Get();
};

} // namespace Build
