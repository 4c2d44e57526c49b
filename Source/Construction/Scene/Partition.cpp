/*
 * Makes the legos of one partition on demand and owns them in a map, while the scene graph holds
 * them as plain child pointers.
 */
#include "Construction/Scene/Partition.h"
#include "Construction/Scene/Lego.h"
#include "Core/Scene/GameScene.h"

namespace Build {

Partition::Partition(Room* room) : m_room(room) { m_typeText = "partition"; }

Partition::~Partition() { RemoveAllChildren(); }

Lego& Partition::GetLego(int16_t x, int16_t z) {
    const Cell cell(x, z);
    auto found = m_legos.find(cell);
    if (found != m_legos.end()) return *found->second;
    // The floor node carries the height.
    const GameScene::Point centre = GameScene::GetInstance().GetBlockCentre(GridPosition(x, 0, z), false);
    auto lego = std::make_unique<Lego>(m_room, x, z, Tarnwick::Graphics::Point3(centre.x, 0, centre.z));
    AddChild(lego.get());
    // The reference stays good as other cells are added, until RemoveAllChildren destroys the
    // lego.
    return *m_legos.emplace(cell, std::move(lego)).first->second;
}

Lego* Partition::FindLego(int16_t x, int16_t z) const {
    auto found = m_legos.find(Cell(x, z));
    return found == m_legos.end() ? nullptr : found->second.get();
}

void Partition::RemoveAllChildren() {
    // The base drops its child pointers first, as clearing the map destroys the legos they point
    // to.
    BatchGroupNode::RemoveAllChildren();
    m_legos.clear();
}

} // namespace Build
