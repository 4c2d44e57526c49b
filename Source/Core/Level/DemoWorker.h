#pragma once
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPosition.h"

namespace Tarnwick {
class BaseActor;
class IBrain;
} // namespace Tarnwick

namespace Tarnwick::Graphics {
class Actor;
class Mesh;
class SceneGraphNode;
} // namespace Tarnwick::Graphics

namespace Build {

// The demo's worker on the site, until crews bring workers of their own: it
// stands near the entry, and a small demo platform one floor up is reached by
// a stair of the path graph beside it. With TERVANE_DEMO_WORKER_GOAL set to a
// block "x,floor,z", the worker walks there as soon as the level starts and
// writes its arrival to the log.
class DemoWorker {
public:
    static constexpr const char* GoalVariable = "TERVANE_DEMO_WORKER_GOAL";
    // Its name among the level's named actors, by which a loaded game finds it again.
    static constexpr const char* ActorName = "DemoWorker";
    // Where the worker starts, on the ground floor, and the platform's cells.
    static constexpr int16_t StartX = 20, StartZ = 36;
    static constexpr int16_t PlatformX = 34, PlatformZ = 10, PlatformSize = 4;
    // The stair climbs from the ground to the platform along z, over three cells in front of it.
    static constexpr int16_t StairX = 35;

    // Builds the platform and the stair in the path graph and the scene, and
    // places the worker; call once the path finder has its level.
    DemoWorker();
    // The scene's part goes; the worker itself is the graphics engine's,
    // which deletes it when it unregisters.
    ~DemoWorker();
    DemoWorker(const DemoWorker&) = delete;
    DemoWorker& operator=(const DemoWorker&) = delete;

    // Sends the worker to the block's centre (its floor's height; ground blocks on the ground).
    void SendTo(const GridPosition& block);
    // The goal of the environment, when it names one.
    static bool ReadGoal(const std::string& text, GridPosition& goal);
    Tarnwick::Graphics::Actor* GetActor() const { return m_actor; }
    // A load makes the level's actors anew and builds the site's scene again:
    // the worker is the one of the save, and the platform hangs on its floor again.
    void AfterLoad(Tarnwick::Graphics::Actor* actor);

private:
    void BuildPlatform(Tarnwick::Graphics::SceneGraphNode& room);
    void BuildPlatformMeshes(Tarnwick::Graphics::SceneGraphNode& room);

    Tarnwick::Graphics::Actor* m_actor = nullptr;
    std::unique_ptr<Tarnwick::Graphics::SceneGraphNode> m_node;
    std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>> m_meshes;
};

} // namespace Build
