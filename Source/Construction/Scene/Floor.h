#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include "Graphics/SceneGraphNode.h"

namespace Build {

class Room;

// One floor of the building scene, at the floor's height: its rooms by layer.
class Floor : public Tarnwick::Graphics::SceneGraphNode {
public:
    explicit Floor(int16_t number);
    ~Floor() override;

    // The room of the layer, created and attached when missing.
    Room& GetRoom(int32_t layer);
    Room* FindRoom(int32_t layer) const;
    int16_t GetNumber() const { return m_number; }
    const std::map<int32_t, std::unique_ptr<Room>>& GetRooms() const { return m_rooms; }

    void RemoveAllChildren() override;
    std::string GetDescription() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    std::map<int32_t, std::unique_ptr<Room>> m_rooms;
    int16_t m_number;
    uint8_t m_flags = 0;
};

} // namespace Build
