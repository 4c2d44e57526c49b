// The pavilion without a window: the game engine's level on the graphics
// engine without a display, no interface, its frames run as fast as they
// compute; the same orders at the same game times reach the same milestones
// on the same game days, and a save loaded back at each milestone leaves the
// run as it was. TERVANE_MILESTONE_SAVES, when it names a folder, gets the
// saves of the milestones (the game-save fuzzer's seeds).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "HeadlessLevel.h"
#include "PavilionRun.h"

namespace fs = std::filesystem;
using namespace Headless;

TEST(PavilionWithoutWindow, TheMilestonesComeOnTheSameDaysWithASaveAndLoadAtEach) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<PavilionRun::Reached> plain, saved;
    std::string site;
    {
        Level level("plain");
        EXPECT_EQ(level.Game().GetGameUI(), nullptr) << "a level without a window has no interface";
        PavilionRun run(level);
        plain = run.Play(false);
        site = run.Describe();
        std::printf("without saves, %ld frames:\n", level.FrameCount());
        for (const auto& reached : plain)
            std::printf("  %s: %s\n", reached.milestone.c_str(), ToString(reached.state).c_str());
    }
    {
        Level level("saved");
        PavilionRun run(level);
        saved = run.Play(true);
        EXPECT_EQ(run.Failure(), "");
        if (const char* seeds = std::getenv("TERVANE_MILESTONE_SAVES"); seeds && *seeds)
            for (const auto& reached : saved)
                fs::copy_file(level.Folder() / "Data/Savegame" / (reached.milestone + ".sav"),
                              fs::path(seeds) / ("pavilion_" + reached.milestone + ".sav"),
                              fs::copy_options::overwrite_existing);
    }
    std::printf("both runs: %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Up to the cellar's finishings: its frontage waits for the floors above.
    EXPECT_EQ(plain.size(), size_t(PavilionRun::MilestoneCount)) << "where the run stopped:\n" << site;
    ASSERT_EQ(saved.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].milestone);
        EXPECT_EQ(saved[i].milestone, plain[i].milestone);
        EXPECT_EQ(saved[i].state, plain[i].state) << ToString(saved[i].state) << " against " << ToString(plain[i].state);
    }
}
