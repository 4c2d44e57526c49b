/*
 * Keeps a map from block to idle worker and uses it to give a worker sent to a rally point a
 * walkable block that no other worker holds. Place drops the worker's old entry, tests the blocks
 * around the rally point from the nearest outwards with IsFree, records the first free one and
 * sends him there. Serialize writes and reads that same map, so places taken before a save are
 * still taken after the load.
 */
#include "Mechanics/Workforce/LayaboutPlacer.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "Construction/ISiteScene.h"
#include "Core/Save/GameSerializer.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/Worker.h"

namespace Build {

GridPosition LayaboutPlacer::Place(Worker& worker, const GridPosition& rally) {
    // Done first, so that his own old entry does not make a block look taken to him. The return
    // below, for a worker already near enough, leaves him without an entry.
    Remove(worker);
    const GridPosition own = Crew::GetBlockOf(worker.GetPosition());
    if (own.floor == rally.floor && std::abs(own.x - rally.x) <= 5 && std::abs(own.z - rally.z) <= 5) return own;
    std::vector<std::pair<int, GridPosition>> candidates;
    // Near the 16-bit limit the square would wrap: no candidate then.
    if (rally.x < 32763 && rally.x > -32764) {
        // The offsets run from -5 to 4, so the square has 10 by 10 blocks less the rally block
        // itself, 99 candidates.
        for (int dx = -5; dx <= 4; ++dx)
            for (int dz = -5; dz <= 4; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const GridPosition block(int16_t(rally.x + dx), rally.floor, int16_t(rally.z + dz));
                candidates.emplace_back(int(std::sqrt(float(dx * dx + dz * dz))), block);
            }
    }
    // The distance is cut to a whole number, so (1, 1) at 1.41 ranks with (1, 0). The stable sort
    // keeps the loop's order within a rank, which puts (-1, -1) first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    GridPosition chosen = own;
    for (const auto& [distance, block] : candidates)
        if (IsFree(block)) {
            chosen = block;
            break;
        }
    if (chosen == own) return own;
    m_places[chosen] = &worker;
    // A worker with a body walks there; one without stands there at once.
    worker.WalkTo(ISiteScene::Get().GetBlockCentre(chosen));
    return chosen;
}

void LayaboutPlacer::Remove(const Worker& worker) {
    for (auto entry = m_places.begin(); entry != m_places.end();)
        entry = entry->second == &worker ? m_places.erase(entry) : std::next(entry);
}

bool LayaboutPlacer::IsFree(const GridPosition& block) const {
    auto found = m_places.find(block);
    // An entry without a worker, as At or a load can leave, does not take the block.
    if (found != m_places.end() && found->second) return false;
    ISiteScene& scene = ISiteScene::Get();
    return scene.HasPathSectorAt(scene.GetBlockCentre(block));
}

void LayaboutPlacer::Serialize(GameSerializer& s) {
    s.Mark("LayaboutPlacer");
    uint32_t count = uint32_t(m_places.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [block, worker] : m_places) {
            GridPosition b = block;
            s.ReadWrite16(b.x);
            s.ReadWrite16(b.floor);
            s.ReadWrite16(b.z);
            CrewMember* member = worker;
            SerializeCrewMemberRef(s, member);
        }
    } else {
        // A block and a member's marks and switch: 7 bytes at least.
        s.RequireCount(count, 7, "layabout places");
        m_places.clear();
        for (uint32_t i = 0; i < count; ++i) {
            GridPosition block;
            s.ReadWrite16(block.x);
            s.ReadWrite16(block.floor);
            s.ReadWrite16(block.z);
            CrewMember* member = nullptr;
            SerializeCrewMemberRef(s, member);
            m_places[block] = member ? member->AsWorker() : nullptr;
        }
    }
    s.Mark("EndLayaboutPlacer");
}

} // namespace Build
