// The game-save fuzzer's check over the saves of the pavilion's milestones:
// each is read whole into the check's own copy of the level (every model
// block, the window's blocks kept as read), then saved and read again to the
// same bytes.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "HeadlessLevel.h"
#include "PavilionRun.h"
#include "TestFiles.h"
#include "fuzz/GameSaveCheck.h"

using namespace Headless;

TEST(PavilionSavesInTheSaveCheck, EachMilestonesSaveIsReadWholeAndSavesTheSameBytesAgain) {
    std::vector<std::pair<std::string, TestFiles::Bytes>> saves;
    {
        Level level("savecheck");
        PavilionRun run(level);
        for (const PavilionRun::Reached& reached : run.Play(true))
            saves.emplace_back(reached.milestone,
                               TestFiles::ReadBytes(level.Folder() / "Data/Savegame" / (reached.milestone + ".sav")));
    }
    EXPECT_EQ(saves.size(), size_t(PavilionRun::MilestoneCount));
    for (const auto& [milestone, bytes] : saves) {
        SCOPED_TRACE(milestone);
        FuzzSupport::FirstBroken().clear();
        std::string refusal;
        try {
            refusal = FuzzChecks::GameSaveRefusal(bytes.data(), bytes.size());
        } catch (const FuzzSupport::BrokenPromise& broken) {
            ADD_FAILURE() << "a broken promise: " << broken.what;
        }
        EXPECT_EQ(FuzzSupport::FirstBroken(), "");
        EXPECT_EQ(refusal, "") << "the save was refused";
    }
}
