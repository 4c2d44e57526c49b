// The game engine's saves without a window: names that would leave the save
// folder are refused, nothing is written or read while saving is not allowed
// (but for tutorials), the end of a project says when it writes no replay,
// and profile files save and load whole or change nothing.
#include <gtest/gtest.h>
#include "Core/Save/SaveVersions.h"
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include "Core/Profile/PlayerProfile.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "FreshGameEngine.h"
#include "LogReader.h"
#include "MessageBox.h"
#include "SaveBytes.h"
#include "TestFiles.h"

using Build::GameEngine;
namespace fs = std::filesystem;

namespace {
// Message boxes to the log and a fresh engine; afterwards the saves it wrote
// and the projects it read go.
struct Headless {
    Headless() { Platform::MessageBox::SetHeadless(true); }
    ~Headless() {
        Platform::MessageBox::SetHeadless(wasHeadless);
        Build::ProjectManager::DestroyInstance();
        std::error_code ec;
        for (const char* file : {"Data/Savegame/career", "Data/Savegame/cut"}) fs::remove(file, ec);
    }
    const bool wasHeadless = Platform::MessageBox::IsHeadless();
    FreshGameEngine fresh;
};
} // namespace

TEST(GameSaves, NamesOutsideTheSaveFolderAndRefusedStatesWriteNothing) {
    Headless headless;
    GameEngine& engine = *headless.fresh;
    const std::vector<std::string> names = {
        "../escape.sav", "a/b.sav", "..", "", "name with spaces.sav", "abcdefghijklmnopqrstu.sav"};
    for (const std::string& name : names) {
        EXPECT_FALSE(engine.SaveGame(name, "")) << name;
        EXPECT_FALSE(engine.LoadGame(name)) << name;
        engine.SaveProfile(name);
    }
    EXPECT_FALSE(fs::exists("Data/escape.sav"));
    EXPECT_FALSE(fs::exists("escape.sav"));
    EXPECT_NE(ReadLog().find("is not a save name"), std::string::npos);

    // While saving is not allowed, nothing is saved or loaded; a tutorial is
    // still looked for, and a missing one is no error.
    engine.SetSaveAllowed(false);
    EXPECT_FALSE(engine.SaveGame("quicksave_01.sav", ""));
    EXPECT_FALSE(fs::exists("Data/Savegame/quicksave_01.sav"));
    EXPECT_FALSE(engine.LoadGame("start.tut"));
    engine.EndGame();
    EXPECT_NE(ReadLog().find("No replay of the project is written: saving is not allowed"), std::string::npos);
    engine.SetSaveAllowed(true);
    EXPECT_EQ(GameEngine::QuickSaveName(3), "quicksave_03.sav");
    EXPECT_FALSE(engine.QuickLoad(5));
}

TEST(GameSaves, ProfilesSaveWholeAndADamagedOneChangesNothing) {
    Headless headless;
    GameEngine& engine = *headless.fresh;
    Build::PlayerProfile& profile = engine.GetPlayerProfile();
    profile.AddPoints(250);
    profile.SetWorkerValue(4, 2, 1.25f);
    ASSERT_TRUE(engine.SaveProfile("career"));
    Tarnwick::Fakes::Bytes bytes = Tarnwick::Fakes::ReadBytes("Data/Savegame/career");
    // Marks are off in a profile file: version, switch 0, kind 1, two empty texts.
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ((Tarnwick::Fakes::Bytes(bytes.begin(), bytes.begin() + 14)),
              (Tarnwick::Fakes::Bytes{uint8_t(Build::SaveVersion::Current), 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(engine.ReadSaveHeader("career").kind, 1);

    profile.AddPoints(50);
    ASSERT_TRUE(engine.LoadProfile("career"));
    EXPECT_EQ(profile.GetPoints(), 250u);
    EXPECT_EQ(profile.GetWorkerValue(4, 2), 1.25f);

    // Cut short: the box of the damaged profile, and the profile as it was.
    profile.AddPoints(7);
    Tarnwick::Fakes::WriteBytes("Data/Savegame/cut", Tarnwick::Fakes::Bytes(bytes.begin(), bytes.end() - 3));
    EXPECT_FALSE(engine.LoadProfile("cut"));
    EXPECT_FALSE(engine.LoadProfile("missing"));
    EXPECT_EQ(profile.GetPoints(), 257u);
    EXPECT_NE(ReadLog().find("probably corrupted one"), std::string::npos);
}

TEST(GameSaves, AnErrorGoesToTheLogOnce) {
    Headless headless;
    // The log of this test only: a repeated run writes the same line again.
    const size_t before = ReadLog().size();
    EXPECT_FALSE(GameEngine::GetInstance().SaveGame("once/twice.sav", ""));
    const std::string log = ReadLog().substr(before), text = "\"once/twice.sav\" is not a save name";
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << log;
}
