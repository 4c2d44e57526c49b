#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Core/CommandLine.h"
#include "Core/LocaleFolders.h"

using Build::CommandLine;
using Build::LocaleFolders;
using Words = std::vector<std::string>;

TEST(CommandLineTest, SplitsAtBlanksAndDashesKeepingEmptyWords) {
    struct Case {
        const char* text;
        Words words;
    };
    // A blank or a dash ends the current word, even an empty one, so the blank and dash before
    // "mute" leave "" between them. Nothing is added after a final separator: "english " gives one
    // word. A dash inside a name cuts it too, as with level-001.
    const Case cases[] = {
        {"", {}},
        {"-l level002 -mute", {"", "l", "level002", "", "mute"}},
        {"mute", {"mute"}},
        {"a  b", {"a", "", "b"}},
        {"a--b", {"a", "", "b"}},
        {"level-001", {"level", "001"}},
        {"\"my save\"", {"\"my", "save\""}}, // no quoting
        {"english ", {"english"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLine::Split(c.text), c.words) << '"' << c.text << '"';
}

TEST(CommandLineTest, InterpretsCommandWords) {
    auto interpret = [](const char* text) { return CommandLine::Interpret(CommandLine::Split(text)); };

    // No words at all yields the defaults, with language index 0, the French folder in
    // LocaleFolders.
    auto plain = interpret("");
    EXPECT_FALSE(plain.showOptionsDialog);
    EXPECT_TRUE(plain.materials);
    EXPECT_FALSE(plain.mute);
    EXPECT_EQ(plain.languageIndex, 0);
    EXPECT_EQ(plain.levelName, "level001");
    EXPECT_EQ(plain.saveName, "");

    auto all = interpret("-c -nomaterials -mute -english -load slot1");
    EXPECT_TRUE(all.showOptionsDialog);
    EXPECT_FALSE(all.materials);
    EXPECT_TRUE(all.mute);
    EXPECT_EQ(all.languageIndex, 1);
    EXPECT_EQ(all.saveName, "slot1");

    // `l` takes the next word and ends the interpretation.
    auto level = interpret("-l level002 english");
    EXPECT_EQ(level.levelName, "level002");
    // "english" comes after the level name and is no longer read.
    EXPECT_EQ(level.languageIndex, 0);
    // `l` or `load` last take an empty name.
    EXPECT_EQ(interpret("mute l").levelName, "level001");
    auto load = interpret("load");
    EXPECT_EQ(load.saveName, "");
    EXPECT_FALSE(load.mute);
    // `load` skips its name: a save called "mute" mutes nothing.
    EXPECT_FALSE(interpret("load mute").mute);
    // Later language words win; words are case-sensitive.
    EXPECT_EQ(interpret("english francais").languageIndex, 0);
    EXPECT_EQ(interpret("francais english").languageIndex, 1);
    EXPECT_FALSE(interpret("MUTE Mute").mute);
    EXPECT_EQ(interpret("English").languageIndex, 0);
}

// The last argument is the index to start from: 1 leaves out the program path, and with a count of
// 1 nothing remains.
TEST(CommandLineTest, JoinsArgumentsWithBlanks) {
    const char* argv[] = {"/usr/bin/game", "-l", "level002", "-mute"};
    EXPECT_EQ(CommandLine::Join(4, argv, 1), "-l level002 -mute");
    EXPECT_EQ(CommandLine::Join(4, argv, 0), "/usr/bin/game -l level002 -mute");
    EXPECT_EQ(CommandLine::Split(CommandLine::Join(4, argv, 1)), (Words{"", "l", "level002", "", "mute"}));
    EXPECT_EQ(CommandLine::Join(1, argv, 1), "");
}

TEST(LocaleFoldersTest, ProbeFallsBackFromFrenchToEnglishOnly) {
    // The inner lambda copies the list, because it is still called after `only` has returned.
    auto only = [](std::vector<std::string> present) {
        return [present](const std::string& name) {
            for (const auto& p : present)
                if (p == name) return true;
            return false;
        };
    };
    EXPECT_STREQ(LocaleFolders::GetFolder(0), "1036");
    EXPECT_STREQ(LocaleFolders::GetFolder(1), "1033");
    EXPECT_EQ(LocaleFolders::Probe(0, only({"1036/Data", "1033/Data"})), 0);
    EXPECT_EQ(LocaleFolders::Probe(0, only({"1033/Data"})), 1);
    EXPECT_EQ(LocaleFolders::Probe(1, only({"1036/Data"})), 1); // English never falls back to French
    EXPECT_EQ(LocaleFolders::Probe(1, only({"1033/Data"})), 1);
    // Nothing found: the preferred entry stays, and nothing past the table is asked.
    std::vector<std::string> asked;
    auto record = [&asked](const std::string& name) {
        asked.push_back(name);
        return false;
    };
    EXPECT_EQ(LocaleFolders::Probe(0, record), 0);
    // The probe goes through the table in order and stops after its two entries.
    EXPECT_EQ(asked, (std::vector<std::string>{"1036/Data", "1033/Data"}));
}
