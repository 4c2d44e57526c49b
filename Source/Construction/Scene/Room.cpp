/*
 * Leads a cell to its partition and on to its lego; GetLego creates what is missing on the way,
 * FindLego returns null instead. The room owns its partitions and they own the legos, so
 * references handed out end with RemoveAllChildren. Saving flattens this tree to a counted list of
 * cells, and reading rebuilds the partitions through GetLego.
 */
#include "Construction/Scene/Room.h"
#include <set>
#include <utility>
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/Partition.h"
#include "Serializer.h"

namespace Build {

namespace {
const char* const LayerTexts[] = {"Default", "Decoration", "Markers", "Blueprint",      "Building",
                                  "Future",  "Material",   "Actor",   "ActorDecoration"};
}

Room::Room(int32_t layer, int16_t floorNumber, float height)
    : m_layer(layer), m_floorNumber(floorNumber), m_height(height) {
    m_typeText = "room";
}

Room::~Room() { RemoveAllChildren(); }

Room::PartitionKey Room::GetPartitionKey(int16_t x, int16_t z) {
    // Cell (45, -7) gives key (2, 0): 45 / 20 is 2 and -7 / 20 is 0.
    return PartitionKey(int16_t(x / PartitionSize), int16_t(z / PartitionSize));
}

Lego& Room::GetLego(int16_t x, int16_t z) {
    const PartitionKey key = GetPartitionKey(x, z);
    auto found = m_partitions.find(key);
    if (found == m_partitions.end()) {
        auto partition = std::make_unique<Partition>(this);
        AddChild(partition.get());
        found = m_partitions.emplace(key, std::move(partition)).first;
    }
    return found->second->GetLego(x, z);
}

Lego* Room::FindLego(int16_t x, int16_t z) const {
    auto found = m_partitions.find(GetPartitionKey(x, z));
    return found == m_partitions.end() ? nullptr : found->second->FindLego(x, z);
}

bool Room::HasLego(int16_t x, int16_t z) const { return FindLego(x, z) != nullptr; }

size_t Room::GetLegoCount() const {
    size_t count = 0;
    for (const auto& [key, partition] : m_partitions) count += partition->GetLegos().size();
    return count;
}

// The cells go with their occluder planes: no plane is taken apart cell by cell.
void Room::RemoveAllChildren() {
    // Stays set until partitions and zones are gone, so IsTearingDown answers true to whatever
    // runs while the legos are destroyed.
    m_tearingDown = true;
    SceneGraphNode::RemoveAllChildren();
    NotifyChanged(false);
    m_partitions.clear();
    m_occluderZones.clear();
    m_tearingDown = false;
}

std::string Room::GetDescription() {
    // The bounds match the nine entries of LayerTexts; another layer gets the bare prefix instead
    // of an index past the table.
    if (m_layer < 0 || m_layer > 8) return "room: ";
    return std::string("room: ") + LayerTexts[m_layer];
}

void Room::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("Room");
    SceneGraphNode::Serialize(serializer);
    uint32_t count = uint32_t(GetLegoCount());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        // The count now comes from the stream, so it is checked before it drives the loop.
        serializer.RequireCount(count, 4, "room cells");
        // Each cell once: a lego read twice would leave one fewer than saved.
        std::set<std::pair<int16_t, int16_t>> read;
        for (uint32_t i = 0; i < count; ++i) {
            int16_t x = 0, z = 0;
            serializer.ReadWrite16(x);
            serializer.ReadWrite16(z);
            if (!read.insert({x, z}).second)
                serializer.Refuse("The cell (" + std::to_string(x) + ", " + std::to_string(z) + ") twice in a room");
            // The coordinates are read first because the lego must exist before it can read its
            // own content.
            GetLego(x, z).Serialize(serializer);
        }
    } else {
        for (auto& [key, partition] : m_partitions) {
            for (auto& [cell, lego] : partition->GetLegos()) {
                // Map keys are const and ReadWrite16 takes variables it may write to, hence the
                // copies. Both maps are sorted, so equal rooms list their cells in the same order.
                int16_t x = cell.first, z = cell.second;
                serializer.ReadWrite16(x);
                serializer.ReadWrite16(z);
                lego->Serialize(serializer);
            }
        }
    }
    serializer.Mark("EndRoom");
}

} // namespace Build
