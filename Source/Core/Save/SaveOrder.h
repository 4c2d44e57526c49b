#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace Build {

class GameSerializer;

// The order in which a game save holds the running level, the same for
// writing and reading. Each step is a transfer given by the one who owns its
// part; a step left empty transfers nothing. Steps that only load run only
// when reading, and some depend on the file's version.
class SaveOrder {
public:
    enum Step {
        EngineState = 1,
        ProjectManagerAfterEngine = 2, // from SaveVersion::ProjectManagerFirst
        TaskMasterPendingReset = 3,    // load only
        ActorList = 4,
        ActorBrains = 5,
        NamedActors = 6,
        Camera = 7,
        SelectionMarks = 8,
        Scene = 9,
        HumanResource = 10,
        VehiclePark = 11,
        Architect = 12,
        Logistics = 13,
        CrewManagement = 14,
        BuildingSite = 15,
        TaskMaster = 16,
        Profile = 17,
        Decorables = 18,
        LandscapingMarks = 19,
        BonusCatalogue = 20,
        ProjectManagerBeforeVersion53 = 21, // before SaveVersion::ProjectManagerFirst
        PinnedWidgetsReset = 22,            // load only
        BuildingManager = 23,
        TrafficManager = 24,
        Budget = 25,
        CurrentInputMode = 26,
        InputModes = 27,
        ConnectPostLoad = 28, // load only
        ExcavationArea = 29,
        GameTime = 30,
        CameraFloor = 31, // load only
        DeliveryArea = 32,
        Interface = 33,
        LandscapingFlag = 34,
        LockFlag = 35,         // from SaveVersion::LockFlag
        ReplayFlag = 36,       // from SaveVersion::ReplayFlag
        LandscapingPhase = 37, // load only
        DisplayedLayer = 38,   // from SaveVersion::DisplayedLayer
        HiredAdvisors = 39,
        StepCount = 40
    };
    using Transfer = std::function<void(GameSerializer&)>;

    // Whether the step runs for a stream of that version in that direction.
    static bool Runs(int step, uint32_t version, bool reading);

    void Set(Step step, Transfer transfer) { m_steps[size_t(step)] = std::move(transfer); }
    // Every step in order, as the serializer's direction and version have them.
    void Run(GameSerializer& serializer) const;

private:
    std::array<Transfer, StepCount> m_steps;
};

} // namespace Build
