#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include "Construction/Geometry/RectZone.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Floor;

// The visible side of the building site: floors, their rooms by display
// layer, partitions of cells and the cells' lego nodes. Floors hang under the
// game camera's node and are made on first request.
class BuildingSiteScene {
public:
    using OccluderPlanes = std::map<float, RectZone>;
    // The graphics setting that shows the animated decoration (the room layer
    // ActorDecoration): shown when it is "Enabled", its default.
    static constexpr const char* AnimatedDecorationKey = "/SETTINGS/GFX/ANIMATED_DECORATION";
    static constexpr const char* AnimatedDecorationDefault = "Enabled";
    static bool IsAnimatedDecorationEnabled();

    static BuildingSiteScene& GetInstance();
    // The scene goes with the level; the next use makes an empty one.
    static void DeleteInstance();

    BuildingSiteScene() = default;
    ~BuildingSiteScene();
    BuildingSiteScene(const BuildingSiteScene&) = delete;
    BuildingSiteScene& operator=(const BuildingSiteScene&) = delete;

    // The floor node, created and attached under the game camera when missing.
    Floor& GetFloor(int16_t number);
    Floor* FindFloor(int16_t number) const;
    const std::map<int16_t, std::unique_ptr<Floor>>& GetFloors() const { return m_floors; }
    void Clear();
    // Shows or hides the room of that layer on every floor of the site that exists.
    void SetRoomVisible(int32_t layer, bool visible);
    // The occluder zones of the visible rooms of the visible floors, merged by height.
    void CollectOccluderPlanes(OccluderPlanes& out) const;
    // Floors, rooms and cells; reading clears the scene first.
    void Serialize(Tarnwick::Serializer& serializer);

private:
    std::map<int16_t, std::unique_ptr<Floor>> m_floors;
};

} // namespace Build
