// Inputs on which the game-save fuzzer found a fault, kept under
// engine/tests/fixtures/fuzz/game_save and replayed through its check (the
// engine's own replays cannot link the game's model).
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <vector>
#include "TestFiles.h"
#include "fuzz/GameSaveCheck.h"

TEST(GameSaveFindings, KeptInputsPassTheCheckTheyOnceFailed) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(SOURCE_ROOT) / "engine/tests/fixtures/fuzz/game_save";
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        const TestFiles::Bytes bytes = TestFiles::ReadBytes(input);
        EXPECT_EQ(FuzzSupport::RunCase(&FuzzChecks::CheckGameSave, bytes.data(), bytes.size()), "") << input;
    }
}
