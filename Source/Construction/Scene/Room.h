#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include "Construction/Geometry/RectZone.h"
#include "Graphics/SceneGraphNode.h"

namespace Build {

class Lego;
class Partition;

// One display layer of a floor: its cells' lego nodes, grouped in partitions
// of 20 x 20 cells, and its horizontal occluder zones keyed by height.
class Room : public Tarnwick::Graphics::SceneGraphNode {
public:
    static constexpr int16_t PartitionSize = 20;
    using PartitionKey = std::pair<int16_t, int16_t>;
    using OccluderZones = std::map<float, RectZone>;

    // The room of a layer on the floor of that number and height.
    explicit Room(int32_t layer, int16_t floorNumber = 0, float height = 0.f);
    ~Room() override;

    // The lego of the cell, created with its partition when missing.
    Lego& GetLego(int16_t x, int16_t z);
    // Creates nothing.
    bool HasLego(int16_t x, int16_t z) const;
    Lego* FindLego(int16_t x, int16_t z) const;
    // The key of a cell's partition: the divisions truncate toward zero.
    static PartitionKey GetPartitionKey(int16_t x, int16_t z);

    int32_t GetLayer() const { return m_layer; }
    int16_t GetFloorNumber() const { return m_floorNumber; }
    // The floor's height in the world.
    float GetHeight() const { return m_height; }
    // True while the room takes its cells apart.
    bool IsTearingDown() const { return m_tearingDown; }
    OccluderZones& GetOccluderZones() { return m_occluderZones; }
    const std::map<PartitionKey, std::unique_ptr<Partition>>& GetPartitions() const { return m_partitions; }
    size_t GetLegoCount() const;

    void RemoveAllChildren() override;
    std::string GetDescription() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    int32_t m_layer;
    int16_t m_floorNumber;
    float m_height;
    bool m_tearingDown = false;
    std::map<PartitionKey, std::unique_ptr<Partition>> m_partitions;
    OccluderZones m_occluderZones;
};

} // namespace Build
