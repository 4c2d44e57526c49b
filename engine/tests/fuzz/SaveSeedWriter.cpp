// Writes the seed saves of the save-stream fuzzer into the folder given: an
// empty game and a level with a path graph of every portal kind, sequences and
// actors, with marks, without them, and in the older format without a marks byte.
#include <cstdio>
#include <string>
#include "Fakes/FakeEngine.h"
#include "Fakes/FakeSaveGame.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PortalSlope.h"
#include "PathFinding/PortalStrap.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;
using namespace Tarnwick::PathFinding;

namespace {

Point Cell(int x, int y, int z = 100) { return Point(x + 0.5f, y + 0.5f, float(z)); }

void Area(int x0, int y0, int x1, int y1, int z = 100) {
    PathFinder::GetInstance().AddWalkableArea(Point(float(x0), float(y0), float(z)),
                                              Point(float(x1), float(y1), float(z)));
}

// Three rooms in a row with doors, a stair to the level below, and a slope and
// a strap between the first two rooms.
void BuildGraph() {
    PathFinder& finder = PathFinder::GetInstance();
    Area(0, 0, 4, 4);
    Area(4, 0, 8, 4);
    Area(8, 0, 12, 4);
    Area(0, 0, 4, 4, 0);
    const SideFlags open{0, 0, 0, 0};
    finder.RemoveBlock(Cell(4, 1), open);
    finder.RemoveBlock(Cell(8, 2), open);
    finder.AddStairs({Cell(1, 1), Cell(1, 2), Cell(1, 3, 0)}, {0, 1, 0});
    Sector* a = finder.GetSectors()[0];
    Sector* b = finder.GetSectors()[1];
    auto* slope = new PortalSlope();
    for (int i = 0; i < 4; ++i) slope->GetSegment(i) = {3.5f + i * 0.25f, 0, 100, 3.5f + i * 0.25f, 4, 100};
    auto* strap = new PortalStrap();
    for (PortalPair* portal : {static_cast<PortalPair*>(slope), static_cast<PortalPair*>(strap)}) {
        portal->AttachSector(a);
        portal->AttachSector(b);
        a->AddPortal(portal);
        b->AddPortal(portal);
        finder.RegisterPortal(portal);
    }
}

void Write(const std::string& path, World& world, FakeEngine& engine, uint32_t version, bool marks) {
    Serializer s;
    s.Open(path, 1, version);
    s.SerializeMarksFlag(marks);
    SaveGame(s, world, engine);
    s.Close();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    ScopedEngine scope;
    PathFinder::GetInstance().Reset(101);
    {
        World empty;
        Write(folder + "/empty.sav", empty, scope.engine, 99, true);
    }
    BuildGraph();
    World world;
    BuildLevel(world, scope.engine);
    Write(folder + "/level.sav", world, scope.engine, 99, true);
    Write(folder + "/level-no-marks.sav", world, scope.engine, 99, false);
    Write(folder + "/level-version-72.sav", world, scope.engine, 72, true);
    SequenceManager::GetInstance().Clear();
    PathFinder::GetInstance().Clear();
    return 0;
}
