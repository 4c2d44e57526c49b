#pragma once
#include "Construction/Geometry/GridPosition.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class RectZone;

// Gives candidate cells for a placement task from an origin, one per call,
// skipping those that an occupied zone holds. It lives and is saved with the
// task that uses it.
class IPositionGenerator {
public:
    explicit IPositionGenerator(const GridPosition& origin = GridPosition()) : m_origin(origin) {}
    virtual ~IPositionGenerator() = default;

    virtual void NextPosition(GridPosition& position, const RectZone& occupied) = 0;
    // The origin's three values.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const GridPosition& GetOrigin() const { return m_origin; }

private:
    GridPosition m_origin;
};

} // namespace Build
