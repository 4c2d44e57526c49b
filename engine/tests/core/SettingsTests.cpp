/*
 * Tests settings kept as an XML tree and reached by paths such as /SETTINGS/GFX/BLOOM. Look-ups
 * take a default for a missing key or throw, setters change the tree, and Save writes it back in a
 * fixed layout. Destruction saves as well, so many tests put the Settings object in an inner block
 * and compare the file after it. Each test works in its own TempDir, declared before the Settings
 * object so that the directory is still there for that last save.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include "TestFiles.h"
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include "Settings.h"
#include "Tools/ExceptionLog.h"

using namespace Tarnwick;
namespace fs = std::filesystem;

using TestFiles::ReadFile;
using TestFiles::TempDir;

namespace {
// The fixtures are copied before use, because even a Settings object that is only read writes its
// file when it is destroyed.
const std::string Fixtures = std::string(TEST_FIXTURES) + "/xml";

} // namespace

// Holds only because the fixture is already in the layout that Save writes; a fixture with another
// order or indentation would come back changed.
TEST(Settings, RoundTripIsByteIdentical) {
    TempDir dir;
    const std::string file = dir.Copy(Fixtures + "/settings.xml");
    const std::string original = ReadFile(file);
    {
        Settings settings(file);
        ASSERT_TRUE(settings.IsLoaded());
        EXPECT_EQ(settings.GetString("/SETTINGS/GFX/TEXT", ""), "a <b> & \"c\"");
        settings.Save();
        EXPECT_EQ(ReadFile(file), original);
    } // saved again at destruction
    EXPECT_EQ(ReadFile(file), original);
}

TEST(Settings, TypedLookUps) {
    TempDir dir;
    Settings settings(dir.Copy(Fixtures + "/settings.xml"));
    EXPECT_EQ(settings.GetInt("/SETTINGS/GAMEPLAY/X", 5), 7);
    EXPECT_EQ(settings.GetInt("/SETTINGS/GAMEPLAY/Y", 5), -7);
    EXPECT_EQ(settings.GetInt("/SETTINGS/GAMEPLAY/MISSING", 5), 5);
    // Numbers outside the range of int are cut to the nearest limit instead of wrapping or giving
    // the default.
    EXPECT_EQ(settings.GetInt("/SETTINGS/GAMEPLAY/HUGE", 5), INT_MAX);
    EXPECT_EQ(settings.GetInt("/SETTINGS/GAMEPLAY/NEG_HUGE", 5), INT_MIN);
    // BLOOM holds "Enabled". The default stands in for a missing node, not for text that is no
    // number, which reads as 0.
    EXPECT_EQ(settings.GetInt("/SETTINGS/GFX/BLOOM", 5), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat("/SETTINGS/GAMEPLAY/RATE", 1.f), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetFloat("/SETTINGS/GAMEPLAY/MISSING", 1.5f), 1.5f);
    EXPECT_TRUE(settings.GetBool("/SETTINGS/GAMEPLAY/FLAG_YES", false));
    EXPECT_FALSE(settings.GetBool("/SETTINGS/GAMEPLAY/FLAG_NO", true));
    EXPECT_TRUE(settings.GetBool("/SETTINGS/GAMEPLAY/MISSING", true));
    EXPECT_EQ(settings.GetString("/SETTINGS/GFX/BLOOM", "x"), "Enabled");
    // An empty node exists, so its empty text is returned and not the default.
    EXPECT_EQ(settings.GetString("/SETTINGS/GFX/EMPTY", "x"), "");
    EXPECT_EQ(settings.GetString("/SETTINGS/GFX/MISSING", "x"), "x");
    // Without the leading "/" the first letter goes instead; the root's name is not compared.
    EXPECT_EQ(settings.GetString("SETTINGS/GFX/BLOOM", "x"), "Enabled");
    EXPECT_EQ(settings.GetValue("/SETTINGS/GAME/LASTSAVE"), "Site one");
    EXPECT_EQ(settings.GetIntValue("/SETTINGS/GAMEPLAY/X"), 7);
    // GetValue and GetIntValue take no default, so a missing key has to be an exception.
    EXPECT_THROW(settings.GetValue("/SETTINGS/GAME/NONE"), Settings::UnknownKey);
    EXPECT_THROW(settings.GetIntValue("/SETTINGS/NONE/X"), Settings::UnknownKey);
}

TEST(Settings, KeysThatNameNoNodeAreUnknown) {
    TempDir dir;
    const std::string file = dir.Copy(Fixtures + "/settings.xml");
    const std::string original = ReadFile(file);
    Settings settings(file);
    // A key needs a root and at least one name below it, none of them empty. "/X" names only the
    // root, "/SETTINGS/GFX/" ends in an empty name and "/SETTINGS//" has nothing but one after the
    // root.
    for (const char* key : {"", "/", "/X", "/SETTINGS/GFX/", "/SETTINGS//"}) {
        EXPECT_EQ(settings.GetString(key, "default"), "default") << key;
        EXPECT_EQ(settings.GetInt(key, 3), 3) << key;
        EXPECT_THROW(settings.GetValue(key), Settings::UnknownKey) << key;
        EXPECT_THROW(settings.SetString(key, "v"), Settings::UnknownKey) << key;
    }
    // The refused setters must not have left half a path in the tree; any node they had added
    // would show in the saved file.
    settings.Save();
    EXPECT_EQ(ReadFile(file), original);
}

TEST(Settings, SettersCreatePathsAndSaveInNameOrder) {
    TempDir dir;
    const std::string file = dir.File("s.xml");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Settings opens the file.
    std::ofstream(file) << "<SETTINGS>\n\t\t<GFX>Enabled</GFX>\n</SETTINGS>\n";
    {
        Settings settings(file);
        // Neither UI nor ZOOM exists yet; the setter creates every missing group on the way to
        // LEVEL.
        settings.SetString("/SETTINGS/UI/ZOOM/LEVEL", "2");
        settings.SetBool("/SETTINGS/UI/ALPHA", true);
        settings.SetInt("/SETTINGS/B/COUNT", -12);
        settings.SetBool("/SETTINGS/B/OFF", false);
        // Values are kept as text, so what was set as the string "2" can be read as a number.
        EXPECT_EQ(settings.GetInt("/SETTINGS/UI/ZOOM/LEVEL", 0), 2);
    }
    // Groups come out sorted by name, not in the order they were set. A group is indented by its
    // depth and a value by one tab more: ZOOM at depth 2 has two tabs, LEVEL at depth 3 has four.
    EXPECT_EQ(ReadFile(file), "<SETTINGS>\n"
                              "\t<B>\n"
                              "\t\t\t<COUNT>-12</COUNT>\n"
                              "\t\t\t<OFF>false</OFF>\n"
                              "\t</B>\n"
                              "\t\t<GFX>Enabled</GFX>\n"
                              "\t<UI>\n"
                              "\t\t\t<ALPHA>true</ALPHA>\n"
                              "\t\t<ZOOM>\n"
                              "\t\t\t\t<LEVEL>2</LEVEL>\n"
                              "\t\t</ZOOM>\n"
                              "\t</UI>\n"
                              "</SETTINGS>\n");
}

TEST(Settings, TextIsEscapedAndComesBackAsItWas) {
    TempDir dir;
    const std::string file = dir.Copy(Fixtures + "/settings.xml");
    // Each value is one that plain writing or reading would change. An "&amp;" in the text needs
    // its own & escaped or it would come back as "&". XML readers turn a raw carriage return into
    // a line feed, and blanks are easily trimmed.
    const std::string values[] = {
        "My <site> & \"co\"",
        "x</LASTSAVE><GFX><BLOOM>Disabled</BLOOM></GFX><LASTSAVE>", // would inject keys if written raw
        "  two leading blanks",
        " ",
        "&amp; already",
        "two\r\nlines\r",
    };
    // The file is shared by all rounds, so each value replaces the one saved before it.
    for (const auto& value : values) {
        {
            Settings settings(file);
            ASSERT_TRUE(settings.IsLoaded()) << value;
            settings.SetString("/SETTINGS/GAME/LASTSAVE", value);
        }
        Settings again(file);
        ASSERT_TRUE(again.IsLoaded()) << ReadFile(file);
        EXPECT_EQ(again.GetString("/SETTINGS/GAME/LASTSAVE", "?"), value);
        // BLOOM still has its old value, so the second text has stayed text and has not become
        // nodes.
        EXPECT_EQ(again.GetString("/SETTINGS/GFX/BLOOM", "?"), "Enabled");
    }
}

// A damaged file may hold settings the player can still rescue, so neither Save nor the destructor
// may overwrite it. This differs from a missing or empty file, which is written anew.
TEST(Settings, FileThatDoesNotParseIsReportedAndKept) {
    TempDir dir;
    const std::string file = dir.Copy(Fixtures + "/settings_malformed.xml");
    const std::string original = ReadFile(file);
    {
        Settings settings(file);
        EXPECT_FALSE(settings.IsLoaded());
        // With no tree each key counts as missing: look-ups give their default and GetValue
        // throws.
        EXPECT_EQ(settings.GetString("/SETTINGS/GFX/BLOOM", "Disabled"), "Disabled");
        EXPECT_THROW(settings.GetValue("/SETTINGS/GFX/BLOOM"), Settings::UnknownKey);
        settings.SetString("/SETTINGS/GFX/BLOOM", "Enabled"); // no tree: nothing to change
        settings.Save();
    }
    EXPECT_EQ(ReadFile(file), original);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("The settings file " + file + " could not be read (mismatched tag at line 3)"),
              std::string::npos);
}

// With no settings to read the game runs on the defaults, and the file it
// writes at exit holds the defaults it read.
TEST(Settings, MissingOrEmptyFileStartsOnTheDefaultsAndIsWrittenFromThemAtExit) {
    const struct {
        const char* name;
        const char* contents; // null: no file
        const char* reported;
    } cases[] = {
        {"missing", nullptr, "could not be opened (Unable to open file "},
        {"empty", "", "is empty"},
        {"blanks", " \n\t\n", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that the file written by one is not found by the next.
        TempDir dir;
        const std::string file = dir.File("Settings.xml");
        // Null and "" are different cases: for null no file is made, for "" an empty one is.
        if (c.contents) dir.Write("Settings.xml", c.contents);
        {
            Settings settings(file);
            EXPECT_TRUE(settings.IsOnDefaults());
            // On defaults, a look-up also records the default it was given, which is how VOLUME
            // gets into the file below although nothing sets it.
            EXPECT_EQ(settings.GetInt("/SETTINGS/SOUND/FX/VOLUME", 100), 100);
            EXPECT_EQ(settings.GetString("/SETTINGS/GFX/BLOOM", "Enabled"), "Enabled");
            // The key has no leading slash, yet the value is written under SETTINGS like the rest.
            // 600.0f is stored as "600", without decimals.
            EXPECT_FLOAT_EQ(settings.GetFloat("SETTINGS/GAMEPLAY/TIME_MULTIPLIER", 600.0f), 600.0f);
            EXPECT_TRUE(settings.GetBool("/SETTINGS/UI/TIPS", true));
            // The look-up above recorded "Enabled" for this key; the set value must replace it.
            settings.SetString("/SETTINGS/GFX/BLOOM", "Disabled"); // a value set wins over its default
        }
        // Only keys that were looked up or set appear, four in all, sorted by name.
        EXPECT_EQ(ReadFile(file), "<SETTINGS>\n"
                                  "\t<GAMEPLAY>\n"
                                  "\t\t\t<TIME_MULTIPLIER>600</TIME_MULTIPLIER>\n"
                                  "\t</GAMEPLAY>\n"
                                  "\t<GFX>\n"
                                  "\t\t\t<BLOOM>Disabled</BLOOM>\n"
                                  "\t</GFX>\n"
                                  "\t<SOUND>\n"
                                  "\t\t<FX>\n"
                                  "\t\t\t\t<VOLUME>100</VOLUME>\n"
                                  "\t\t</FX>\n"
                                  "\t</SOUND>\n"
                                  "\t<UI>\n"
                                  "\t\t\t<TIPS>true</TIPS>\n"
                                  "\t</UI>\n"
                                  "</SETTINGS>\n");
        EXPECT_NE(ReadLog().find("The settings file " + file + " " + c.reported), std::string::npos);
        Settings again(file);
        EXPECT_TRUE(again.IsLoaded());
        // The file written at exit is an ordinary one, so the next start loads it and no longer
        // runs on defaults.
        EXPECT_FALSE(again.IsOnDefaults());
        EXPECT_EQ(again.GetString("/SETTINGS/GFX/BLOOM", "?"), "Disabled");
    }
}

// A kill during Save must leave the old file: the new one takes its place
// whole, so a reader of the old file still sees all of it.
TEST(Settings, SaveReplacesTheFileInsteadOfWritingIntoIt) {
    TempDir dir;
    const std::string file = dir.Copy(Fixtures + "/settings.xml");
    const std::string original = ReadFile(file);
    // Opened before the save and read only after it. On Linux an open file stays readable when
    // another takes over its name, so this stream shows whether the old contents were touched.
    std::ifstream before(file, std::ios::binary);
    Settings settings(file);
    settings.SetString("/SETTINGS/GAME/LASTSAVE", "Another site");
    settings.Save();
    std::stringstream seen;
    seen << before.rdbuf();
    EXPECT_EQ(seen.str(), original);
    EXPECT_NE(ReadFile(file).find("Another site"), std::string::npos);
    // Only the settings file itself may be counted; a temporary file left by the save would make
    // it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "no file left beside it";
}

TEST(Settings, DemoFileHoldsTheEngineKeysInTheWrittenFormat) {
    TempDir dir;
    const std::string file = dir.File("Settings.xml");
    // The file shipped with the game is copied, as the save at destruction would otherwise write
    // to it.
    fs::copy_file(std::string(TEST_FIXTURES) + "/../../../Data/Configuration/Settings.xml", file);
    const std::string original = ReadFile(file);
    {
        Settings settings(file);
        ASSERT_TRUE(settings.IsLoaded());
        // The game rewrites the graphics values when it applies them: check the keys only.
        for (const char* key :
             {"BLOOM", "COLOR_DEPTH", "DISPLAY_FREQUENCY", "FSAA", "FULL_SCREEN", "PREFERRED_OFFSCREEN_RENDERSURFACE",
              "RENDERER", "RESOLUTION", "SCENE_DETAIL_LEVEL", "TEXTURE_QUALITY", "VERTICAL_SYNCHRONIZATION"})
            EXPECT_NO_THROW(settings.GetValue(std::string("/SETTINGS/GFX/") + key)) << key;
        // GetValue is used because it throws; a look-up with a default would hide a missing key.
        // Four groups with three keys each make 12 checks.
        for (const char* group : {"AMBIENT", "DIALOGUE", "FX", "MUSIC"})
            for (const char* key : {"DIRECTORY", "EXTENSION", "VOLUME"})
                EXPECT_NO_THROW(settings.GetValue(std::string("/SETTINGS/SOUND/") + group + "/" + key))
                    << group << " " << key;
    }
    // The shipped file must already have the written order and indentation, or the first run of
    // the game would reformat it.
    EXPECT_EQ(ReadFile(file), original);
}

// Exchange installs one Settings object as the program's and hands back the one before it, so
// ownership passes both ways.
TEST(Settings, ExchangedSettingsStandInForTheProgramsUntilTheyArePutBack) {
    Settings& program = Settings::GetInstance();
    TempDir dir;
    dir.Write("own.xml", "<SETTINGS><A>1</A></SETTINGS>");
    auto own = std::make_unique<Settings>(dir.File("own.xml"));
    // Kept because own is empty after the move.
    Settings* ownAddress = own.get();
    // From here on this variable owns the program's settings. They have to go back through
    // Exchange, or they would be destroyed at the end of the test.
    std::unique_ptr<Settings> previous = Settings::Exchange(std::move(own));
    EXPECT_EQ(previous.get(), &program);
    EXPECT_EQ(&Settings::GetInstance(), ownAddress);
    EXPECT_EQ(Settings::GetInstance().GetInt("/SETTINGS/A", 0), 1);
    // The returned object is destroyed at the end of this statement and saves own.xml while its
    // directory still exists. Afterwards ownAddress may only be compared, not followed.
    EXPECT_EQ(Settings::Exchange(std::move(previous)).get(), ownAddress);
    EXPECT_EQ(&Settings::GetInstance(), &program);
}
