#pragma once
// What the actor tests share: a small test level's scene (its site, camera
// limits, floors and basement) and one actor's save and load through the
// game's serializer.
#include <cstdint>
#include <filesystem>
#include "Core/Scene/GameScene.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "TestFiles.h"
#include "Tools/Stream.h"

namespace ActorTestSupport {

inline const char* const Site =
    R"(<LEVELS><LEVEL name="test"><BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                      entryx="0" entryy="0" entryz="200"/>
       <CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>
       <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/>
       <BASEMENT name="Basement.mesh"/></LEVEL></LEVELS>)";

// The test level "test" loaded into the game scene from files in dir.
inline void LoadTestSite(TestFiles::TempDir& dir) {
    dir.Write("metrics.xml", Site);
    for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
    Build::GameScene::GetInstance().Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"),
                                         dir.File("graphics.xml"), "test");
}

inline void SaveActor(const std::filesystem::path& file, Tarnwick::BaseActor& actor, uint32_t version) {
    Build::GameSerializer s;
    s.Open(file.string(), Tarnwick::Stream::WriteMode, version);
    Build::ActorExFactory::SaveActor(actor, s);
    s.Close();
}

// The actor read back, or null when it is not a T.
template <typename T>
T* LoadActor(const std::filesystem::path& file) {
    Build::GameSerializer s;
    uint32_t version = 0;
    s.Open(file.string(), Tarnwick::Stream::ReadMode, version);
    auto* actor = dynamic_cast<T*>(Build::ActorExFactory::LoadActor(s));
    s.Close();
    return actor;
}

} // namespace ActorTestSupport
