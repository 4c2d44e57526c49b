#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Tarnwick {
class BaseActor;
class IEngine;
} // namespace Tarnwick

namespace Build {

class Architect;
class DeliveryArea;
class GameCamera;
class GameClock;
class GameSerializer;
class GameUI;
class Logistics;
class PlayerProfile;
class SelectionMark;
class BuildingSite;
class TaskMaster;
class HumanResource;
class CrewManagement;
class AdvisorManager;
class DecorableManager;

// The running level in the order of a game save: the engine's frame, the
// projects, the actors and their brains, the camera, the marks, the scene,
// the architect, logistics, the task master's jobs, the profile, the
// building, the budget, the input mode, the time, the delivery area and the
// engine's flags.
// The parts are the game engine's own; a test may hand its own.
class LevelSaveOrder {
public:
    struct Parts {
        Tarnwick::IEngine& graphics;
        std::map<std::string, Tarnwick::BaseActor*>& namedActors;
        GameCamera* camera;
        std::unique_ptr<SelectionMark>& marks;
        GameClock& clock;
        PlayerProfile& profile;
        GameUI* ui;
        // The level's managers: a level always has them.
        Architect* architect;
        Logistics* logistics;
        // The kind of file being read or written: its profile goes with it.
        bool& savedAsSav;
        bool& savedAsTut;
        int& currentInputMode;
        bool& landscapingPhase;
        bool& locked;
        bool& replay;
        int& displayedLayer;
        std::function<void()> postLoad;
        // Shows the layer read; unset, the layer is only stored.
        std::function<void(int)> setDisplayedLayer;
        // The input modes in index order, each through its own block; unset, none is saved.
        std::function<void(GameSerializer&)> serializeInputModes;
        // The level's delivery area; without one its step transfers nothing.
        DeliveryArea* deliveryArea = nullptr;
        // The jobs and their trees; unset, none is saved.
        TaskMaster* taskMaster = nullptr;
        // The workforce: workers, crews and hired advisors; each unset saves nothing.
        HumanResource* humanResource = nullptr;
        CrewManagement* crewManagement = nullptr;
        AdvisorManager* advisors = nullptr;
        // The site's credits and circles; unset, none is saved.
        BuildingSite* buildingSite = nullptr;
        // The decorated flag; unset, none is saved.
        DecorableManager* decorableManager = nullptr;
    };

    explicit LevelSaveOrder(Parts& parts) : m_parts(parts) {}
    void Serialize(GameSerializer& serializer);

private:
    Parts& m_parts;
    int16_t m_floorBeforeModes = 0;
};

} // namespace Build
