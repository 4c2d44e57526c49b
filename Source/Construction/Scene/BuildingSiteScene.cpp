/*
 * Keeps the floors of the building site in a map by floor number, creates them on request, and
 * saves and loads the whole scene through them. One shared instance is made on first use and
 * dropped by DeleteInstance. Calls go down from scene to floor to room, and the data of the
 * ComponentSelector is saved right behind the floors.
 */
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Serializer.h"
#include "Settings.h"

namespace Build {

namespace {
// A static inside a function, so the holder exists before its first use, whichever source file
// asks first.
std::unique_ptr<BuildingSiteScene>& Instance() {
    static std::unique_ptr<BuildingSiteScene> instance;
    return instance;
}
} // namespace

bool BuildingSiteScene::IsAnimatedDecorationEnabled() {
    // Only the exact text Enabled counts as on; any other stored text means off.
    return Tarnwick::Settings::GetInstance().GetString(AnimatedDecorationKey, AnimatedDecorationDefault) ==
           AnimatedDecorationDefault;
}

BuildingSiteScene& BuildingSiteScene::GetInstance() {
    std::unique_ptr<BuildingSiteScene>& instance = Instance();
    if (!instance) instance = std::make_unique<BuildingSiteScene>();
    return *instance;
}

// reset empties the holder before the destructor runs, so a GetInstance call made during the
// teardown would create a new scene.
void BuildingSiteScene::DeleteInstance() { Instance().reset(); }

BuildingSiteScene::~BuildingSiteScene() { Clear(); }

Floor& BuildingSiteScene::GetFloor(int16_t number) {
    auto found = m_floors.find(number);
    if (found != m_floors.end()) return *found->second;
    // The map owns the floor and the camera gets a plain pointer. Floors are attached here alone,
    // so the camera has to exist before a floor is first requested.
    auto floor = std::make_unique<Floor>(number);
    // The game camera shows what hangs under its node.
    if (std::shared_ptr<GameCamera> camera = GameScene::GetInstance().GetCamera()) camera->AddChild(floor.get());
    return *m_floors.emplace(number, std::move(floor)).first->second;
}

Floor* BuildingSiteScene::FindFloor(int16_t number) const {
    auto found = m_floors.find(number);
    return found == m_floors.end() ? nullptr : found->second.get();
}

// The stair chains describe this scene's stairs: they go with it, so that a
// next level's stairs do not join a staircase that is gone.
void BuildingSiteScene::Clear() {
    // Each floor drops its rooms while all floors are still in the map; only then are the floors
    // themselves freed.
    for (auto& [number, floor] : m_floors) floor->RemoveAllChildren();
    m_floors.clear();
    if (ComponentSelector* selector = ComponentSelector::FindInstance()) selector->ClearStairChains();
}

void BuildingSiteScene::SetRoomVisible(int32_t layer, bool visible) {
    GameScene& scene = GameScene::GetInstance();
    const int16_t low = scene.WorldToBlock(scene.GetSiteOrigin()).floor;
    const int16_t high = scene.WorldToBlock(scene.GetSiteMaximum()).floor;
    // f is an int so that the loop also ends when high is the largest int16_t. Floors outside the
    // site's height range keep their state.
    for (int f = low; f <= high; ++f) {
        Floor* floor = FindFloor(int16_t(f));
        if (!floor) continue;
        Room& room = floor->GetRoom(layer);
        if (visible)
            room.Show();
        else
            room.Hide();
    }
}

// Adds to what out already holds. Zones merge only when their heights are exactly equal as floats,
// and Normalize works on the rooms' own zones although this method is const.
void BuildingSiteScene::CollectOccluderPlanes(OccluderPlanes& out) const {
    for (const auto& [number, floor] : m_floors) {
        if (!floor->IsVisible()) continue;
        for (const auto& [layer, room] : floor->GetRooms()) {
            if (!room->IsVisible()) continue;
            for (auto& [height, zone] : room->GetOccluderZones()) {
                zone.Normalize();
                out[height].AddZone(zone);
            }
        }
    }
}

void BuildingSiteScene::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("BuildingSite");
    uint16_t count = uint16_t(m_floors.size());
    serializer.ReadWrite16(count);
    if (serializer.IsReading()) {
        Clear();
        serializer.RequireCount(count, 2, "building-site floors");
        int16_t previous = 0;
        // The floors come in ascending order, each once.
        for (uint16_t i = 0; i < count; ++i) {
            int16_t number = 0;
            serializer.ReadWrite16(number);
            // The writer walks a sorted map, so the numbers must strictly rise: -1, 0, 2 is
            // accepted, a second 0 after 0 is refused. The first number is exempt, so the list may
            // start at a negative floor.
            if (i > 0 && number <= previous)
                serializer.Refuse("The floor " + std::to_string(number) + " after the floor " +
                                  std::to_string(previous));
            previous = number;
            GetFloor(number).Serialize(serializer);
        }
    } else {
        for (auto& [number, floor] : m_floors) {
            int16_t n = number;
            serializer.ReadWrite16(n);
            floor->Serialize(serializer);
        }
    }
    ComponentSelector::GetInstance().Serialize(serializer);
    serializer.Mark("EndBuildingSite");
}

} // namespace Build
