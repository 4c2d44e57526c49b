#pragma once
// The save stream as the game will read one: header, engine frame (path
// finder, engine, sequences), a record of the game's own with every kind of
// collection, and the actors. A damaged stream must fail with one of the
// stream's own errors and leave nothing unsafe behind; a stream that loads
// must run, save and load again, and write the same bytes each time after.
#include <cstdint>
#include <memory>
#include <vector>
#include "Fakes/FakeEngine.h"
#include "Fakes/FakeSaveGame.h"
#include "FuzzSupport.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/Sector.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace FuzzChecks {
namespace SaveStreamCase {

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

struct Header {
    uint32_t version = 0;
    bool marks = false;
};

// Loads the whole game; false when the stream was refused.
inline bool Load(const std::string& path, FakeEngine& engine, World& world, Header& header) {
    try {
        Serializer s;
        s.Open(path, 0, header.version);
        s.SerializeMarksFlag(header.marks);
        SaveGame(s, world, engine);
        s.Close();
        return true;
    } catch (const Stream::FileError&) {
    } catch (const Serializer::InvalidStream&) {
    } catch (const Serializer::DataNotYetAvailable&) {
    } catch (const std::exception& e) {
        FuzzSupport::Finding(std::string("a load failed with a foreign exception: ") + e.what());
    }
    return false;
}

inline std::vector<uint8_t> Save(const std::string& path, FakeEngine& engine, World& world, Header header) {
    Serializer s;
    s.Open(path, 1, header.version);
    s.SerializeMarksFlag(header.marks);
    SaveGame(s, world, engine);
    s.Close();
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
    if (f) std::fclose(f);
    return bytes;
}

inline void ClearLevel(FakeEngine& engine) {
    SequenceManager::GetInstance().Clear();
    engine.UnregisterAllActors();
    engine.Purge();
}

// What a loaded level is used for: its sequences run, its graph answers a search.
inline void Run() {
    PathFinding::PathFinder& finder = PathFinding::PathFinder::GetInstance();
    const auto& sectors = finder.GetSectors();
    if (!sectors.empty()) {
        auto centre = [](const PathFinding::Sector* s) {
            const auto& b = s->GetBox();
            return PathFinding::Point((b.minX + b.maxX) / 2.0f, (b.minY + b.maxY) / 2.0f, float(b.minZ));
        };
        PathFinding::Path path;
        try {
            finder.FindPath(centre(sectors.front()), centre(sectors.back()), path, {});
        } catch (const PathFinding::PathFinder::PointNotReachable&) {}
        PathFinding::PathNodeStore::GetInstance().Give(path);
    }
    for (int i = 0; i < 3; ++i) SequenceManager::GetInstance().Update();
}

} // namespace SaveStreamCase

inline void CheckSaveStream(const uint8_t* data, size_t size) {
    using namespace SaveStreamCase;
    ScopedEngine scope;
    FakeEngine& engine = scope.engine;
    PathFinding::PathFinder& finder = PathFinding::PathFinder::GetInstance();
    finder.Reset(101);
    // However the case ends, the next one starts from an empty level.
    struct Cleanup {
        FakeEngine& engine;
        ~Cleanup() {
            ClearLevel(engine);
            PathFinding::PathFinder::GetInstance().Clear();
        }
    } cleanup{engine};

    const std::string input = FuzzSupport::WriteInput("input.sav", data, size);
    World world;
    Header header;
    if (Load(input, engine, world, header)) {
        // Saved again and loaded back, a level writes the same bytes from then on.
        const std::string again = FuzzSupport::PathOf("again.sav");
        std::vector<uint8_t> first = Save(again, engine, world, header);
        ClearLevel(engine);
        World reloaded;
        Header second;
        FuzzSupport::Check(Load(again, engine, reloaded, second), "a saved level does not load again");
        FuzzSupport::Check(Save(again, engine, reloaded, second) == first, "a reloaded level saves other bytes");
        Run();
    } else {
        // Whatever a refused load left must be safe to run.
        Run();
    }
}

} // namespace FuzzChecks
