// The pavilion without a window: the game engine's level on the graphics
// engine without a display, no interface, its frames run as fast as they
// compute; the same orders at the same game times reach the same milestones,
// a save loaded back at each milestone keeps each on its game day and the
// project's balance as it was; a milestone's save, cut or changed, is refused or read, and
// the level's own save puts it back. TERVANE_MILESTONE_SAVES, when it names a folder, gets the
// saves of the milestones (the game-save fuzzer's seeds).
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "HeadlessLevel.h"
#include "PavilionRun.h"

namespace fs = std::filesystem;
using namespace Headless;

TEST(PavilionWithoutWindow, TheMilestonesComeOnTheSameDaysWithASaveAndLoadAtEachAndTheSameBalance) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<PavilionRun::Reached> plain, saved;
    Build::BalanceResult plainBalance, savedBalance;
    std::vector<std::string> plainAtOnce, savedAtOnce;
    std::string site;
    {
        Level level("plain");
        EXPECT_EQ(level.Game().GetGameUI(), nullptr) << "a level without a window has no interface";
        PavilionRun run(level);
        plain = run.Play(false);
        plainBalance = PavilionRun::Judge();
        plainAtOnce = run.CompletedAtOnce();
        site = run.Describe();
        std::printf("without saves, %ld frames:\n", level.FrameCount());
        for (const auto& reached : plain)
            std::printf("  %s: %s\n", reached.milestone.c_str(), ToString(reached.state).c_str());
    }
    {
        Level level("saved");
        PavilionRun run(level);
        saved = run.Play(true);
        savedBalance = PavilionRun::Judge();
        savedAtOnce = run.CompletedAtOnce();
        EXPECT_EQ(run.Failure(), "");
        std::printf("with saves, %ld frames:\n", level.FrameCount());
        for (const auto& reached : saved)
            std::printf("  %s: %s\n", reached.milestone.c_str(), ToString(reached.state).c_str());
        if (const char* seeds = std::getenv("TERVANE_MILESTONE_SAVES"); seeds && *seeds)
            for (const auto& reached : saved)
                fs::copy_file(level.Folder() / "Data/Savegame" / (reached.milestone + ".sav"),
                              fs::path(seeds) / ("pavilion_" + reached.milestone + ".sav"),
                              fs::copy_options::overwrite_existing);
    }
    for (const auto& [name, result] : {std::pair{"without saves", plainBalance}, std::pair{"with saves", savedBalance}})
        std::printf("balance %s: budget %d, delay %d, quality %d, total %d\n", name, result.budget, result.delay,
                    result.quality, result.GetTotal());
    for (const std::string& schema : plainAtOnce) std::printf("stood still, done at once: %s\n", schema.c_str());
    std::printf("both runs: %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // To the landscaping's list confirmed: the level finished.
    EXPECT_EQ(plain.size(), size_t(PavilionRun::MilestoneCount)) << "where the run stopped:\n" << site;
    ASSERT_EQ(saved.size(), plain.size());
    // A load puts back the site's days, budget and work but not every frame
    // of it (see README's Limits): a milestone comes on the same game day as
    // without saves, with the same work done, its frame and the wages paid
    // by then a little apart.
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].milestone);
        EXPECT_EQ(saved[i].milestone, plain[i].milestone);
        const SiteState& with = saved[i].state;
        const SiteState& without = plain[i].state;
        EXPECT_EQ(with.Day(), without.Day()) << ToString(with) << " against " << ToString(without);
        EXPECT_LE(std::abs(with.daysLeft - without.daysLeft), 1);
        EXPECT_EQ(with.workDone, without.workDone);
        EXPECT_EQ(with.jobs, without.jobs);
    }
    // No work stood still: nothing was done at once.
    EXPECT_EQ(plainAtOnce, std::vector<std::string>());
    EXPECT_EQ(savedAtOnce, plainAtOnce);
    // The same balance with the saves as without.
    EXPECT_EQ(savedBalance.budget, plainBalance.budget);
    EXPECT_EQ(savedBalance.delay, plainBalance.delay);
    EXPECT_EQ(savedBalance.quality, plainBalance.quality);
    EXPECT_EQ(savedBalance.flag, 0);
    // By the level's own figures: the project ends before its deadline and
    // under its budget, and is judged won.
    ASSERT_EQ(plain.size(), size_t(PavilionRun::MilestoneCount));
    const SiteState& end = plain.back().state;
    EXPECT_GE(end.daysLeft, 0) << "late";
    EXPECT_EQ(plainBalance.delay, end.daysLeft / 30);
    EXPECT_GT(plainBalance.budget, 0);
    EXPECT_GT(plainBalance.GetTotal(), 0);
}

namespace {

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes, size_t size) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(size));
}

} // namespace

// The game reads every block of a level's save, the window's too: a cut save
// is refused, one with a changed byte refused or read, and the level's own
// save then puts it back as it was.
TEST(PavilionWithoutWindow, AMilestonesSaveCutOrChangedIsRefusedOrReadAndItsOwnSavePutsTheLevelBack) {
    Level level("damaged");
    PavilionRun run(level);
    const std::vector<PavilionRun::Reached> reached = run.Play(true);
    ASSERT_GE(reached.size(), 4u);
    Build::GameEngine& game = level.Game();
    const fs::path saves = level.Folder() / "Data/Savegame";
    for (const char* milestone : {"dig", "slab", "walls", "finishings", "roof", "site_empty", "landscaped"}) {
        SCOPED_TRACE(milestone);
        const fs::path own = saves / (std::string(milestone) + ".sav");
        if (!fs::exists(own)) continue;
        const std::vector<char> bytes = ReadBytes(own);
        ASSERT_GT(bytes.size(), 1000u);
        for (int quarter = 1; quarter <= 3; ++quarter) {
            const size_t at = bytes.size() * size_t(quarter) / 4;
            WriteBytes(saves / "damaged.sav", bytes, at);
            EXPECT_FALSE(game.LoadGame("damaged.sav")) << "cut at " << at;
            std::vector<char> changed = bytes;
            changed[at] = char(changed[at] ^ 0x5a);
            WriteBytes(saves / "damaged.sav", changed, changed.size());
            game.LoadGame("damaged.sav");
        }
        ASSERT_TRUE(game.LoadGame(std::string(milestone) + ".sav"));
        const auto at = std::find_if(reached.begin(), reached.end(),
                                     [&](const PavilionRun::Reached& r) { return r.milestone == milestone; });
        ASSERT_NE(at, reached.end());
        EXPECT_EQ(Build::Budget::GetInstance().GetMoney(), at->state.money);
        EXPECT_EQ(game.GetTaskMaster()->GetJobs().size(), at->state.jobs);
    }
}
