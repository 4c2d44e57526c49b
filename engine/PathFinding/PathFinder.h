#pragma once

namespace Tarnwick {

class Serializer;

namespace PathFinding {

// The engine's path-finding service: the walkable graph of the current level.
class PathFinder {
public:
    static PathFinder& GetInstance();

    // Writes or reads the whole graph; the record begins with the mark "PathFinder".
    void Serialize(Serializer& serializer);

private:
    PathFinder() = default;
};

} // namespace PathFinding
} // namespace Tarnwick
