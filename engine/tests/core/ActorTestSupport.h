#pragma once
// Actor models written into the test's working folder and read by the real
// reader, and the demo site's path graph on a small scale.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "PathFinding/PathFinder.h"
#include "ProgramWide.h"
#include "TestFiles.h"
#include "Tools/Stream.h"

namespace ActorTest {

using namespace Tarnwick;

// A walking worker: every animation the movement orders ask for, posture
// changes without animation between standing and walking, a work action with
// a sound.
inline const char* WorkerModel = R"(
<ENTITY size="0.4"/>
<POSTURE name="upright"/><STATE name="wait"/>
<ACTION name="wait" loop="yes">Idle</ACTION>
<ACTION name="work" sound="hammer" sound_delay="0.25">Hammer</ACTION>
<POSTURE name="move"/><STATE name="move"/>
<ACTION name="move" loop="yes" speed="14" curve_speed="10" turn_speed="360" turn_tolerance="60">Walk</ACTION>
<ACTION name="turn_left" loop="yes">TurnLeft</ACTION>
<ACTION name="turn_right" loop="yes">TurnRight</ACTION>
<ACTION name="stair up" loop="yes" speed="8" turn_speed="180">Climb</ACTION>
<ACTION name="stair down" loop="yes" speed="8" turn_speed="180">Climb</ACTION>
<ACTION name="monter pente" loop="yes" speed="10">Walk</ACTION>
<ACTION name="descendre pente" loop="yes" speed="10">Walk</ACTION>
<STATE name="monter echelle"/>
<ACTION name="move" loop="yes" speed="3">Ladder</ACTION>
<FROM posture="upright" state="wait"/><TO posture="move" state="move" sub="1">NONE</TO>
<FROM posture="move" state="move"/><TO posture="upright" state="wait" sub="1">NONE</TO>
)";

// Model files in Data/Models/Actors of the working folder, found as the game
// finds them; the manager forgets every model between tests.
class ModelFiles : public ::testing::Test {
protected:
    ScopedSearchPaths searchPaths; // the test's own, and the program's again afterwards

    void SetUp() override {
        ActorModelManager::GetInstance().Clear();
        Stream::ClearSearchPaths();
        Stream::AddSearchDirectory("Data");
        std::filesystem::create_directories(ActorModelManager::Folder);
    }
    void TearDown() override {
        ActorModelManager::GetInstance().Clear();
        std::filesystem::remove_all(ActorModelManager::Folder);
    }
    static void WriteModel(const std::string& name, const std::string& body) {
        TestFiles::WriteFile(std::string(ActorModelManager::Folder) + "/" + name + ".xml",
                             "<?xml version=\"1.0\"?>\n<ACTOR>" + body + "</ACTOR>\n");
    }
    static Animatronics& ReadModel(const std::string& name) {
        return *ActorModelManager::GetInstance().GetAnimatronics(name);
    }
};

// World points: x and z in units of 10 per cell, the ground (level 100) at
// height 0 and the floor above (level 0) at height 30.
inline void InstallSiteConversions() {
    using PathFinding::Point;
    PathFinding::PathFinder& finder = PathFinding::PathFinder::GetInstance();
    finder.SetWorldToGridConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x / 10, in.z / 10, in.y >= 15 ? 0.0f : 100.0f);
        return out;
    });
    finder.SetGridToWorldConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x * 10, in.z == 100 ? 0.0f : 30.0f, in.y * 10);
        return out;
    });
}

inline void ResetPathFinder() {
    PathFinding::PathFinder& finder = PathFinding::PathFinder::GetInstance();
    finder.Clear();
    finder.SetWorldToGridConverter(nullptr);
    finder.SetGridToWorldConverter(nullptr);
    finder.SetSegmentTest(nullptr);
    finder.Reset(PathFinding::PathFinder::GameLevelCount);
}

} // namespace ActorTest
