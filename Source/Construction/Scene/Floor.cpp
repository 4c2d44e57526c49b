/*
 * Holds the rooms of one floor, creates them by layer on request and places the floor at a height
 * worked out from its number. The map m_rooms owns the rooms while the scene node only gets plain
 * pointers to them, so the two are always emptied together.
 */
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GameScene.h"
#include "Serializer.h"
#include "Settings.h"

namespace Build {

Floor::Floor(int16_t number) : m_number(number) {
    m_typeText = "floor";
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const int unit = settings.GetInt("/SETTINGS/ENVIRONMENT/UNIT_SIZE", 10);
    const int height = settings.GetInt("/SETTINGS/ENVIRONMENT/BLOCK_UNITHEIGHT", 3);
    // With the default settings a floor is 3 * 10 = 30 high, so floor 2 lies 60 above the site
    // origin and floor -1 lies 30 below it. This is computed once: a later change of the settings
    // does not move the floor.
    const float y = float(height) * float(unit) * float(number) + GameScene::GetInstance().GetSiteOrigin().y;
    SetPosition(Tarnwick::Graphics::Point3(0, y, 0));
}

Floor::~Floor() { RemoveAllChildren(); }

Room& Floor::GetRoom(int32_t layer) {
    auto found = m_rooms.find(layer);
    if (found != m_rooms.end()) return *found->second;
    // The room is given the floor's height here, so the floor must have its position before its
    // first room is requested.
    auto room = std::make_unique<Room>(layer, m_number, GetPosition().y);
    AddChild(room.get());
    return *m_rooms.emplace(layer, std::move(room)).first->second;
}

Room* Floor::FindRoom(int32_t layer) const {
    auto found = m_rooms.find(layer);
    return found == m_rooms.end() ? nullptr : found->second.get();
}

void Floor::RemoveAllChildren() {
    // The child links go first, then clear frees the rooms they point to.
    SceneGraphNode::RemoveAllChildren();
    m_rooms.clear();
}

std::string Floor::GetDescription() { return "floor: " + std::to_string(m_number); }

void Floor::Serialize(Tarnwick::Serializer& serializer) {
    SceneGraphNode::Serialize(serializer);
    serializer.Mark("Floor");
    int16_t number = m_number;
    serializer.ReadWrite16(number);
    // The building scene made the floor for the number it read first.
    if (serializer.IsReading() && number != m_number)
        serializer.Refuse("The floor " + std::to_string(number) + " in the place of floor " + std::to_string(m_number));
    serializer.SerializeByte(m_flags);
    uint32_t count = uint32_t(m_rooms.size());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        serializer.RequireCount(count, 4, "floor rooms");
        // The rooms come in ascending layer order, each once.
        int32_t previous = RoomLayer::Default - 1;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t layer = 0;
            serializer.SerializeInt(layer);
            // As previous starts one below Default, the Default layer itself may come first. After
            // layer 4, a 3 or another 4 is refused.
            if (layer <= previous || layer > RoomLayer::ActorDecoration)
                serializer.Refuse("A room of the layer " + std::to_string(layer) + " after the layer " +
                                  std::to_string(previous));
            previous = layer;
            GetRoom(layer).Serialize(serializer);
        }
    } else {
        for (auto& [layer, room] : m_rooms) {
            int32_t l = layer;
            serializer.SerializeInt(l);
            room->Serialize(serializer);
        }
    }
    serializer.Mark("EndFloor");
}

} // namespace Build
