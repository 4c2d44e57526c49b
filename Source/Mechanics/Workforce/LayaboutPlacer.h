#pragma once
#include <map>
#include "Construction/Geometry/GridPosition.h"

namespace Build {

class GameSerializer;
class Worker;

// Where the idle members of the crews stand around their rally points: a
// block per worker, shared by every crew so that no two stand on one block.
class LayaboutPlacer {
public:
    // Sends the worker to a free block near the rally block, unless he already
    // stands within 5 blocks of it on its floor. Answers where he stands.
    GridPosition Place(Worker& worker, const GridPosition& rallyBlock);
    void Remove(const Worker& worker);
    // Walkable (the path finder has ground at the block's centre) and not taken.
    bool IsFree(const GridPosition& block) const;
    // The entry of the block, made empty when missing.
    Worker*& At(const GridPosition& block) { return m_places[block]; }
    const std::map<GridPosition, Worker*>& GetPlaces() const { return m_places; }
    void Clear() { m_places.clear(); }

    // "LayaboutPlacer", the entries, "EndLayaboutPlacer".
    void Serialize(GameSerializer& serializer);

private:
    std::map<GridPosition, Worker*> m_places;
};

} // namespace Build
