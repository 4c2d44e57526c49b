// The debug console of the in-game interface on the null renderer: lines cut
// into words and comments, the help and the usages, the clock, the morale
// lock, files of commands, numbers and blocks that do not read, the line
// recall and errors.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/SiteServices.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Workforce/MoraleLock.h"
#include "TestFiles.h"
#include "UI/Interface/DebugConsole.h"
#include "UI/Interface/GameUI.h"
#include "unit/HudTestSupport.h"

using namespace Build;
using Words = DebugConsole::Words;

namespace {

// The console of a set-up interface; the clock, the morale lock and the
// profile's points as they were before.
struct Console : HudTest::HudFixture {
    // The interface is built and initialised before its console is taken, since the console
    // belongs to it. The game time and the morale lock are copied here because both live outside
    // the fixture and the commands under test change them.
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(engine);
        ui->Init();
        console = &ui->GetDebugConsole();
        m_time = engine.GetGameTime();
        m_lock = MoraleLock::Get();
    }
    // The shared state goes back first, then the interface is destroyed while the base fixture's
    // set-up still stands. The console pointer dangles from the reset on, so nothing here may use
    // it afterwards.
    void TearDown() override {
        engine.GetClock().SetTime(m_time);
        MoraleLock::Get() = m_lock;
        ui.reset();
        HudFixture::TearDown();
    }
    // What the line printed.
    Words Run(const std::string& line) {
        // What a line printed is the tail of the console's list: with 7 lines before and 9 after,
        // the last two are returned. This holds as long as a command only appends; one that
        // shortened the list would put the start of the range past its end.
        const size_t before = console->GetLines().size();
        console->RunLine(line);
        const Words lines = console->GetLines();
        return Words(lines.begin() + long(before), lines.end());
    }
    // Calls the accept handler directly with the text already in the edit box, so no window focus
    // or injected input is needed. Unlike Run, this takes the path a player's line takes, with the
    // clearing of the box and the line recall.
    void Type(const std::string& line) {
        console->GetEditBox()->setText(line);
        CEGUI::WindowEventArgs args(console->GetEditBox());
        console->OnTextAccepted(args);
    }
    // Only the scan code is filled in, which is enough for the arrow keys tested here.
    void Key(CEGUI::Key::Scan key) {
        CEGUI::KeyEventArgs args(console->GetEditBox());
        args.scancode = key;
        console->OnKeyDown(args);
    }

    // One engine serves the whole test program, so a clock left changed would show up in later
    // tests.
    GameEngine& engine = GameEngine::GetInstance();
    std::unique_ptr<GameUI> ui;
    // Not owned: it points into the interface and is valid from SetUp until TearDown resets it.
    DebugConsole* console = nullptr;

private:
    GameTime m_time;
    MoraleLock m_lock;
};

} // namespace

// Only spaces part words, and runs of them count as one, while a tab stays inside its word. A #
// opens a comment only where a word would begin: "5 #and more" ends after 5, but "Steel#5" stays
// whole and the x behind it is still read.
TEST(DebugConsoleWords, LinesAreCutAtBlanksUpToTheFirstComment) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"deliver Steel 5", {"deliver", "Steel", "5"}},
        {"  deliver   Steel  5  ", {"deliver", "Steel", "5"}},
        {"deliver Steel 5 #and more", {"deliver", "Steel", "5"}},
        {"deliver Steel#5 x", {"deliver", "Steel#5", "x"}},
        {"#deliver Steel 5", {}},
        {"", {}},
        {"a\tb", {"a\tb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugConsole::Split(c.line), c.words) << c.line;
}

// A number may carry a sign but must fill the whole word and fit a long, so "1x", the empty word
// and twenty nines all fail. Replacement works on text, not on words: in "date d m" the d of date
// is doubled too, giving "ddate dd m". Going on behind the inserted text is what lets "a" become
// "aa" and stop there.
TEST(DebugConsoleWords, NumbersAreWholeWordsAndReplacementsGoOnAfterWhatTheyInsert) {
    const struct {
        const char* word;
        bool read;
        long value;
    } numbers[] = {{"12", true, 12},
                   {"-3", true, -3},
                   {"+4", true, 4},
                   {"", false, 0},
                   {"1x", false, 0},
                   {"x", false, 0},
                   {"99999999999999999999", false, 0}};
    for (const auto& n : numbers) {
        long value = 0;
        EXPECT_EQ(DebugConsole::ReadNumber(n.word, value), n.read) << n.word;
        // The value counts only when the word was read; what a failed read leaves in it is not
        // part of the contract tested here.
        if (n.read) {
            EXPECT_EQ(value, n.value) << n.word;
        }
    }
    const struct {
        const char *text, *word, *by, *result;
    } replaced[] = {{"x a a", "a", "b", "x b b"},
                    {"a", "a", "aa", "aa"},
                    {"aba", "a", "", "b"},
                    {"date d m", "d", "dd", "ddate dd m"}};
    for (const auto& r : replaced) EXPECT_EQ(DebugConsole::ReplaceAll(r.text, r.word, r.by), r.result) << r.text;
}

// The same call shows and hides the window, so the second one must bring back the hidden state of
// the start.
TEST_F(Console, TheWindowStartsHiddenUnderTheRootAndTheKeyShowsIt) {
    ASSERT_NE(console->GetWindow(), nullptr);
    EXPECT_EQ(console->GetWindow()->getParent(), ui->GetRootWindow());
    EXPECT_FALSE(console->GetWindow()->isVisible());
    ui->ToggleDebugConsole();
    EXPECT_TRUE(console->GetWindow()->isVisible());
    ui->ToggleDebugConsole();
    EXPECT_FALSE(console->GetWindow()->isVisible());
}

TEST_F(Console, HelpListsTheCommandsAndPrintsAUsageInPlaceOfRunningOne) {
    const Words all = Run("help");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "Available commands :");
    EXPECT_NE(std::find(all.begin(), all.end(), " - date"), all.end());
    // The heading is left out of the order check, as only the command names behind it are sorted.
    EXPECT_TRUE(std::is_sorted(all.begin() + 1, all.end()));

    const Words rooms = Run("help showRoom");
    // Ten lines are the heading and nine rooms, so index 9 is the last room.
    ASSERT_EQ(rooms.size(), 10u);
    EXPECT_EQ(rooms[0], "List of rooms :");
    EXPECT_EQ(rooms[9], " - actorDecoration");

    // Taken before the table runs and compared after it: "help win" must not act as the win
    // command would, and a change in the profile's points would give that away.
    const uint32_t points = engine.GetPlayerProfile().GetPoints();
    const struct {
        const char* line;
        Words printed;
    } cases[] = {
        {"help date", {"No help available for this command.", "Usage : date %day %month"}},
        {"help save", {"No help available for this command.", "Usage : save FILE_NAME"}},
        // A command that checks no words is not run.
        {"help win", {"No help available for this command."}},
        {"help kirk", {"No help available for this command."}},
        {"help date month", {"usage : no parameter or a command name as single parameter"}},
        {"help deliver", {}},
    };
    for (const auto& c : cases) {
        const Words printed = Run(c.line);
        // An empty expectation stands for a list too long to write out: there only the heading is
        // compared, and the number of lines is checked after the loop.
        if (c.printed.empty())
            EXPECT_EQ(printed.front(), "Here is the list of available materials :") << c.line;
        else
            EXPECT_EQ(printed, c.printed) << c.line;
    }
    EXPECT_EQ(engine.GetPlayerProfile().GetPoints(), points);
    EXPECT_EQ(Run("help deliver").size(), 24u);
}

// The seconds follow from a day of 28800 and a month of 20 days, which is 576000, with both day
// and month counted from 1. So day 20 of month 12 is 11 * 576000 + 19 * 28800 = 6883200.
TEST_F(Console, DateSetsTheClockFromADayAndAMonth) {
    const struct {
        const char* line;
        uint32_t seconds;
    } cases[] = {{"date 1 1", 0}, {"date 2 1", 28800}, {"date 1 2", 576000}, {"date 20 12 # year end", 6883200}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Run(c.line).empty()) << c.line;
        EXPECT_EQ(engine.GetGameTime().GetSeconds(), c.seconds) << c.line;
    }
    // These lines rely on the table's last row having left the clock at 6883200. Wrong counts of
    // words, words that are not numbers and a day or month below 1 must print the usage and leave
    // that time alone.
    for (const char* line : {"date 1", "date 1 2 3", "date x 2", "date 2 y", "date 0 1", "date 1 -5"}) {
        EXPECT_EQ(Run(line), Words{"Usage : date %day %month"}) << line;
        EXPECT_EQ(engine.GetGameTime().GetSeconds(), 6883200u) << line;
    }
}

// The range takes in 100 but not 0, and fractions are allowed. A value outside it, or a word that
// is no number, does more than fail: it takes off a lock set earlier, as the step from 100 to 0
// shows.
TEST_F(Console, BlockmoralLocksTheMoraleWithinAPercent) {
    const struct {
        const char* line;
        bool on;
        Words printed;
    } cases[] = {
        {"blockmoral 100", true, {"Moral blocked to 100"}},
        {"blockmoral 0", false, {"Moral unblocked due to invalid percentage."}},
        {"blockmoral 55.5", true, {"Moral blocked to 55.5"}},
        {"blockmoral 101", false, {"Moral unblocked due to invalid percentage."}},
        {"blockmoral high", false, {"Moral unblocked due to invalid percentage."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.printed) << c.line;
        EXPECT_EQ(MoraleLock::Get().on, c.on) << c.line;
    }
    // Sets the lock again, since the table ends unlocked; otherwise the last check could not tell
    // whether the bare command had left the lock on.
    Run("blockmoral 40");
    EXPECT_FLOAT_EQ(MoraleLock::Get().percentage, 40.0f);
    EXPECT_EQ(Run("blockmoral"), Words{"usage : blockmoral PERCENTAGE"});
    EXPECT_TRUE(MoraleLock::Get().on) << "a usage changes nothing";
}

TEST_F(Console, CommandsSayWhatTheyCannotDoAndTheirUsages) {
    const std::string DeliverText = "This command delivers instantly QUANTITY of MATERIAL_NAME in the delivery area";
    // An unknown command prints nothing, just like a command that succeeds silently, so an empty
    // expectation does not prove that something ran. For deliver, digits at the front of the
    // quantity are enough: "5kg" passes the check, while "x5" and the overflowing 99999999999 give
    // the usage.
    const struct {
        const char* line;
        Words printed;
    } cases[] = {
        {"test", {"Hello World."}},
        {"test # a comment", {"Hello World."}},
        {"#test", {}},
        {"nosuchcommand 1 2", {}},
        {"anticollision", {"This command is currently disabled."}},
        // Without a level there is no delivery area to deliver to or clear.
        {"deliver Steel 5", {}},
        {"deliver Steel 5kg", {}},
        {"clearDeliveryArea", {}},
        {"deliver Steel", {"usage : deliver MATERIAL_NAME QUANTITY", DeliverText}},
        {"deliver Gold 5", {"usage : deliver MATERIAL_NAME QUANTITY", DeliverText}},
        {"deliver Steel x5", {"usage : deliver MATERIAL_NAME QUANTITY", DeliverText}},
        {"deliver Steel 99999999999", {"usage : deliver MATERIAL_NAME QUANTITY", DeliverText}},
        {"manualmove on", {"Actor manual moving is now enabled."}},
        {"manualmove off", {"Actor manual moving is now disabled."}},
        {"manualmove", {"Usage : manualmove on | off"}},
        {"manualmove yes", {"Usage : manualmove on | off"}},
        {"landscapingModeEnabled maybe", {"Usage : landscapingModeEnabled [true|false]"}},
        {"save", {"Usage : save FILE_NAME"}},
        {"load", {"Usage : load FILE_NAME"}},
        {"load nosuchsave.sav", {"File not found : nosuchsave.sav"}},
        {"setproperty Alpha", {"usage : PropertyName Value [WindowName]"}},
        {"setproperty Alpha 0.5 NoSuchWindow", {"The window doesn't exist."}},
        {"sector", {" Usage : sector operation args \n\toperation = { addRectangle, removeRectangle } \n"}},
        {"sector addRectangle 1 2 3 4 Office", {}},
        {"tutorialAction change_state", {"usage : tutorialAction %actionType% %parameter%"}},
        {"tutorialCondition state_value = 0 1", {"usage : tutorialCondition %test% [%operator%] %value%"}},
        {"mutesound a b", {"usage : mutesound yes/no"}},
        // Words that are not numbers and blocks outside the site give the usage.
        {"touchLegoComponent 1 x 1 wall", {"touchLegoComponent x y z component [side] [room]"}},
        {"touchLegoComponent 5000 2 1 wall", {"touchLegoComponent x y z component [side] [room]"}},
        {"clearLegoComponent -1 2 1 wall", {"clearLegoComponent x y z component [side] [room]"}},
        {"clearLegoComponent 1 99 1 wall", {"clearLegoComponent x y z component [side] [room]"}},
        {"touchLegoComponent 1 2", {"touchLegoComponent x y z component [side] [room]"}},
    };
    // The rows run in order on one console, so settings such as manualmove carry over from row to
    // row; it ends disabled.
    for (const auto& c : cases) EXPECT_EQ(Run(c.line), c.printed) << c.line;
    // Here the window name exists, and it is the console's own window, so the effect can be read
    // back from its alpha. Success prints nothing.
    EXPECT_EQ(Run("setproperty Alpha 0.5 Console"), Words{});
    EXPECT_FLOAT_EQ(console->GetWindow()->getAlpha(), 0.5f);
}

// One rocket at a point with its delay, or a field, which needs a level's
// free ground; words that do not read, or delays past a day, give the usage.
TEST_F(Console, FireworksLaunchOneRocketAtAPointOrAFieldOverALevel) {
    // The launch service is shared by the whole program and is about to be replaced by a recorder
    // that refers to a local vector, so the former services are kept to be put back at the end.
    const SiteServices saved = SiteServices::Get();
    std::vector<std::vector<float>> rockets;
    SiteServices::Get().launchRocket = [&rockets](float x, float y, float z, int32_t delay) {
        rockets.push_back({x, y, z, float(delay)});
    };
    // The usage is a single printed entry with line breaks inside it, so it compares as one word
    // of the list and not as four.
    const Words usage = {"usage : \nfireworks x y z timer \nOR\nfireworks fuseCount fireFieldTimeLength"};
    EXPECT_EQ(Run("fireworks 10.5 -2 3 4"), Words{});
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0], (std::vector<float>{10.5f, -2.0f, 3.0f, 4.0f}));
    // The number of words picks the form: four are a point and a delay, two are a field, and other
    // counts give the usage. Coordinates may be fractions but not nan, while the delay must be a
    // whole number from 0 up to a day, so 4.5, -1 and 86401 are turned down.
    for (const char* line : {"fireworks", "fireworks 1", "fireworks 1 2 3", "fireworks 1 2 x 4", "fireworks 1 2 3 4.5",
                             "fireworks 1 2 3 -1", "fireworks 1 2 3 86401", "fireworks nan 2 3 4", "fireworks -1 5",
                             "fireworks 5 x", "fireworks 1 2 3 4 5"})
        EXPECT_EQ(Run(line), usage) << line;
    // Without a level no rocket leaves.
    EXPECT_EQ(Run("fireworks 20 30"), Words{"Firing standard level-ending fireworks field"});
    // Still the one rocket from the first line, so neither the refused lines nor the field
    // launched another.
    EXPECT_EQ(rockets.size(), 1u);
    SiteServices::Get() = saved;
}

// Both lines test the same value, 2. Without an operator 2 matches 2; with > it fails, because 2
// is not greater than itself.
TEST_F(Console, TutorialConditionsAreTriedOnTheConsolesOwnVariables) {
    EXPECT_EQ(Run("tutorialCondition floor_currently_displayed 2"),
              (Words{"The value is currently 2", "Your condition appears to be true"}));
    EXPECT_EQ(Run("tutorialCondition floor_currently_displayed > 2"),
              (Words{"The value is currently 2", "Your condition appears to be false"}));
}

TEST_F(Console, AFileOfCommandsRunsWithItsReplacementsAndNeverRunsItself) {
    TestFiles::TempDir dir;
    // The comment and the blank line must print nothing, which leaves one greeting as the whole
    // output. The replacement respects case: ALPHA becomes 0.25 while the property name Alpha
    // stays, or the window's alpha could not be set.
    dir.Write("inner.txt", "# a file of commands\n\ntest\nsetproperty Alpha ALPHA Console # replaced\n");
    // The file calls itself between two greetings. The inner call must be refused with a message
    // without ending the outer run, so three lines are expected: greeting, refusal, greeting.
    dir.Write("self.txt", "test\nexecute " + dir.File("self.txt") + "\ntest\n");
    EXPECT_EQ(Run("execute " + dir.File("inner.txt") + " ALPHA 0.25"), Words{"Hello World."});
    EXPECT_FLOAT_EQ(console->GetWindow()->getAlpha(), 0.25f);
    const Words self = Run("execute " + dir.File("self.txt"));
    ASSERT_EQ(self.size(), 3u);
    EXPECT_EQ(self[0], "Hello World.");
    EXPECT_NE(self[1].find("already running"), std::string::npos) << self[1];
    EXPECT_EQ(self[2], "Hello World.");
    // Once it ended, the file runs again.
    EXPECT_EQ(Run("execute " + dir.File("self.txt")).size(), 3u);
    // Replacements come in pairs after the file name, so "a b" has a text to replace but nothing
    // to put in its place and gets the usage, not a report of a missing file.
    for (const char* line : {"execute", "execute a b"})
        EXPECT_EQ(Run(line), Words{"usage : execute FILE_NAME [fileValue replacedBy] [...]"}) << line;
    EXPECT_EQ(Run("execute " + dir.File("missing.txt")), Words{"File not found : " + dir.File("missing.txt")});
}

TEST_F(Console, TheEditBoxRunsItsLineReportsErrorsAndRecallsTheLastLine) {
    Type("showRoom nowhere");
    const Words lines = console->GetLines();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // line begins with "Error : ".
    EXPECT_EQ(lines.back().rfind("Error : ", 0), 0u) << lines.back();
    // The box is emptied even though the command failed, so the next line starts fresh.
    EXPECT_EQ(console->GetEditBox()->getText(), "");
    Type("test");
    EXPECT_EQ(console->GetLines().back(), "Hello World.");
    // Arrow up first stores what stands in the box, then shows the last line run. The first press
    // stores "half typed" and shows "test"; the second stores that "test" over it, so arrow down
    // can no longer bring the half-typed text back.
    console->GetEditBox()->setText("half typed");
    Key(CEGUI::Key::ArrowUp);
    EXPECT_EQ(console->GetEditBox()->getText(), "test");
    Key(CEGUI::Key::ArrowUp);
    EXPECT_EQ(console->GetEditBox()->getText(), "test");
    Key(CEGUI::Key::ArrowDown);
    EXPECT_EQ(console->GetEditBox()->getText(), "test") << "the second arrow up saved the recalled line";
    // An empty line runs nothing and keeps the last line.
    Type("");
    // Had the empty line been remembered, the recall would now show an empty box.
    Key(CEGUI::Key::ArrowUp);
    EXPECT_EQ(console->GetEditBox()->getText(), "test");
}
