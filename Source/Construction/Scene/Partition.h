#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include "Graphics/BatchGroupNode.h"

namespace Build {

class Lego;
class Room;

// The lego nodes of one square of 20 x 20 cells of a room, drawn merged: a
// change below rebuilds the partition's batch at the next frame start.
class Partition : public Tarnwick::Graphics::BatchGroupNode {
public:
    using Cell = std::pair<int16_t, int16_t>;

    explicit Partition(Room* room);
    ~Partition() override;

    // The lego of the cell, made at its position when missing.
    Lego& GetLego(int16_t x, int16_t z);
    Lego* FindLego(int16_t x, int16_t z) const;
    const std::map<Cell, std::unique_ptr<Lego>>& GetLegos() const { return m_legos; }

    void RemoveAllChildren() override;
    std::string GetDescription() override { return "partition"; }

private:
    Room* m_room;
    std::map<Cell, std::unique_ptr<Lego>> m_legos;
};

} // namespace Build
