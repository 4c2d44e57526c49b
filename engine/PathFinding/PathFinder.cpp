#include "PathFinding/PathFinder.h"
#include <cstdint>
#include <memory>
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

PathFinder& PathFinder::GetInstance() {
    static std::unique_ptr<PathFinder> instance(new PathFinder());
    return *instance;
}

void PathFinder::Serialize(Serializer& serializer) {
    serializer.Mark("PathFinder");
    for (int list = 0; list < 2; ++list) {
        serializer.Mark("FactoriedCollection");
        uint32_t count = 0;
        serializer.ReadWrite32(count);
        serializer.RequireCount(count, 1u << 31, "path finder"); // nothing is read back yet
        serializer.Mark("EndFactoriedCollection");
    }
}

} // namespace PathFinding
} // namespace Tarnwick
