/*
 * Checks a player's points, worker values and records, the stream they are saved in, and which
 * names may become files in the save folder. A record takes a new value by the rule of its type,
 * with points and the current project deciding some ties, and on taking it copies that project's
 * replay under a name of its own. The current project therefore has to be set before a record is
 * tried. A profile's last gain supplies the points of the records when they are updated, and is
 * then used up. Hand-built streams show what loading does with the layouts of older versions.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/SaveNames.h"
#include "ProjectsTestSupport.h"
#include "SaveBytes.h"

using Build::HistoryElement;
using Build::PlayerProfile;
using ProjectsTest::ProjectFile;
using ProjectsTest::World;
using namespace Tarnwick::Fakes;

namespace {

// Two projects: Cheap has less money and time than Rich.
World::Files TwoProjects() {
    return {{"Projects/C01.xml", ProjectFile("Cheap", R"(<BUDGET amount="1000"/><TIME amount="10"/>)")},
            {"Projects/C02.xml", ProjectFile("Rich", R"(<BUDGET amount="9000"/><TIME amount="90"/>)")}};
}

// Creates the folder when needed; create_directories accepts one that already exists, so tests may
// call this repeatedly.
void WriteSaveFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(Build::SaveNames::Folder);
    TestFiles::WriteFile(std::string(Build::SaveNames::Folder) + "/" + name, text);
}

bool InSaveFolder(const std::string& name) {
    return std::filesystem::exists(std::string(Build::SaveNames::Folder) + "/" + name);
}

} // namespace

TEST(PlayerProfile, RecordsFollowTheirTable) {
    World world(TwoProjects());
    world.Projects().SetCurrentProject("Cheap");
    struct Try {
        int32_t value, points;
        bool taken;
    };
    struct Case {
        int type;
        std::vector<Try> tries;
    };
    // In type 0 the higher value wins and an equal one needs more points: (3, 1) is taken once,
    // then (3, 2), while (2, 9) loses despite its points. Type 1 runs the other way, so -2 beats 0
    // and -1 does not beat -2. Type 6 takes an equal value with equal points again. Types 7 and 13
    // refuse 0 on an empty record but take a negative value.
    const std::vector<Case> cases = {
        {0, {{0, 0, false}, {3, 1, true}, {3, 1, false}, {3, 2, true}, {2, 9, false}}},
        {1, {{0, 0, true}, {0, 0, false}, {-2, 0, true}, {-2, 5, true}, {-1, 9, false}}},
        {3, {{0, 0, true}}},
        {5, {{0, 0, true}}},
        {6, {{0, 0, false}, {50, 0, true}, {50, 0, true}, {49, 9, false}}},
        {7, {{0, 0, false}, {10, 0, false}, {-1, 0, true}}},
        {9, {{0, 0, false}, {5, 0, false}}},
        {11, {{0, 0, false}}},
        {13, {{0, 0, false}, {-3, 0, true}}},
        // Equal values of the same project: not better in money or time.
        {8, {{10, 0, true}, {10, 0, false}}},
        {10, {{10, 0, true}, {10, 0, false}}},
    };
    for (const Case& c : cases) {
        HistoryElement record(c.type);
        // The tries of a case share one record, so each is measured against the last one taken and
        // their order matters.
        for (size_t i = 0; i < c.tries.size(); ++i)
            EXPECT_EQ(record.TryRecord(c.tries[i].value, c.tries[i].points), c.tries[i].taken)
                << "type " << c.type << " try " << i;
    }

    // Equal budget and delay scores are taken by a project with more money and more time.
    HistoryElement budget(8), delay(11);
    EXPECT_TRUE(budget.TryRecord(10, 0));
    EXPECT_TRUE(delay.TryRecord(-4, 0));
    world.Projects().SetCurrentProject("Rich");
    // The same value and points are refused while the project stays the same, as in the table
    // above. Here Rich, with 9000 and 90 against 1000 and 10, decides the tie, and the record
    // changes to its name.
    EXPECT_TRUE(budget.TryRecord(10, 0));
    EXPECT_TRUE(delay.TryRecord(-4, 0));
    EXPECT_EQ(budget.GetProjectName(), "Rich");
    // A record of no type refuses even high values and points.
    HistoryElement none(HistoryElement::NoType);
    EXPECT_FALSE(none.TryRecord(1000, 1000));
}

TEST(PlayerProfile, RecordsKeepACopyOfTheirReplay) {
    World world(TwoProjects());
    world.Projects().SetCurrentProject("Cheap");
    WriteSaveFile("Cheap.replay", "cheap replay");
    WriteSaveFile("Cheap.re.png", "cheap picture");
    HistoryElement record(2);
    // Both files have to exist before the try, because taking the record is what copies them.
    ASSERT_TRUE(record.TryRecord(40, 1));
    // The copy is named after the project and the record's type in two digits: Cheap and 2 give
    // Cheap02. Records of different types for one project thus keep separate copies.
    EXPECT_EQ(record.GetReplayName(), "Cheap02");
    EXPECT_EQ(record.GetReplayFileName(), "Cheap02.replay");
    EXPECT_EQ(record.GetThumbnailFileName(), "Cheap02.re.png");
    EXPECT_TRUE(record.HasReplay());
    EXPECT_TRUE(record.HasThumbnail());
    EXPECT_EQ(TestFiles::ReadFile("Data/Savegame/Cheap02.replay"), "cheap replay");

    // Beaten by an equal value with more points: the old copy goes; Rich has no replay to copy.
    world.Projects().SetCurrentProject("Rich");
    // The value 40 is equal, so the 2 points against 1 decide.
    ASSERT_TRUE(record.TryRecord(40, 2));
    EXPECT_FALSE(InSaveFolder("Cheap02.replay"));
    EXPECT_FALSE(InSaveFolder("Cheap02.re.png"));
    EXPECT_EQ(record.GetProjectName(), "Rich");
    EXPECT_FALSE(record.HasReplay());
}

TEST(PlayerProfile, PointsNeverFallBelowZeroAndAreAThousandInAFreeGame) {
    World world(TwoProjects());
    PlayerProfile profile;
    profile.AddPoints(300);
    EXPECT_EQ(profile.GetLastGain(), 300);
    // Only 300 of the 500 can be taken, and the last gain becomes that real change of -300, not
    // -500 or a running sum. The points are unsigned, so going below zero would wrap to a huge
    // number.
    profile.SpendPoints(500);
    EXPECT_EQ(profile.GetPoints(), 0u);
    EXPECT_EQ(profile.GetLastGain(), -300);
    world.Projects().SetMode(Build::ProjectManager::FreeMode);
    // The stored points are still 0 here; the mode alone changes the answer.
    EXPECT_EQ(profile.GetPoints(), 1000u);
}

TEST(PlayerProfile, UpdateRecordsUsesTheLastGainAndTheSiteFigures) {
    World world(TwoProjects());
    world.Projects().SetCurrentProject("Cheap");
    // The source of the figures is shared by all profiles, so it is set before the update and
    // reset right after it, to keep it from reaching other tests.
    PlayerProfile::SiteFiguresSource() = [] { return Build::SiteFigures{4, 2, 100, 250}; };
    PlayerProfile profile;
    profile.AddPoints(70);
    Build::ProjectEvaluation evaluation;
    evaluation.budget = 0.5f;
    evaluation.delay = 0.25f;
    EXPECT_TRUE(profile.UpdateRecords(evaluation));
    PlayerProfile::SiteFiguresSource() = nullptr;
    // The update uses up the gain, so the same 70 points cannot be credited to a later one.
    EXPECT_EQ(profile.GetLastGain(), 0);
    // The figures 4, 2, 100 and 250 go to types 0, 1, 2 and 4, the second one negated because the
    // lower value wins there. The evaluation is kept in hundredths: a budget of 0.5 is 50 in type
    // 8, a delay of 0.25 is 25 in type 10, and type 6 holds their sum, 75.
    const std::vector<std::pair<int, int32_t>> values = {{0, 4},  {1, -2}, {2, 100}, {4, 250},
                                                         {6, 75}, {8, 50}, {10, 25}};
    for (auto [type, value] : values) {
        EXPECT_EQ(profile.GetRecord(type).GetValue(), value) << type;
        EXPECT_EQ(profile.GetRecord(type).GetPoints(), 70) << type;
    }
    EXPECT_FALSE(profile.GetRecord(12).IsSet()); // a quality of 0 beats nothing
}

TEST(PlayerProfile, SavesAndLoadsItsValuesAndRecords) {
    World world(TwoProjects());
    world.Projects().SetCurrentProject("Cheap");
    PlayerProfile profile;
    profile.AddPoints(1234);
    profile.SetWorkerValue(7, 0, 1.5f);
    profile.SetWorkerValue(7, 4, 2.5f);
    profile.SetWorkerValue(3, 1, -1.0f);
    profile.GetRecord(0); // records untouched but one
    // GetRecord hands out a const record; the cast lets the test fill one directly, without an
    // update of all of them.
    ASSERT_TRUE(const_cast<HistoryElement&>(profile.GetRecord(4)).TryRecord(88, 5));
    Bytes bytes = Write([&](Tarnwick::Serializer& s) { profile.Serialize(s); });

    PlayerProfile read;
    Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetPoints(), 1234u);
    EXPECT_EQ(read.GetWorkerValues(), profile.GetWorkerValues());
    EXPECT_EQ(read.GetRecord(4).GetReplayName(), "Cheap04");
    EXPECT_EQ(read.GetRecord(4).GetValue(), 88);
    // The order of these three checks matters: asking for a missing value answers 0 and also
    // creates the entry, so HasWorkerValue is true afterwards. For the same reason the whole
    // tables are compared before this.
    EXPECT_FALSE(read.HasWorkerValue(3, 0));
    EXPECT_EQ(read.GetWorkerValue(3, 0), 0.0f);
    EXPECT_TRUE(read.HasWorkerValue(3, 0));

    // Every cut of the stream is refused.
    for (size_t cut = 5; cut < bytes.size(); ++cut) {
        PlayerProfile damaged;
        EXPECT_ANY_THROW(Read(Bytes(bytes.begin(), bytes.begin() + long(cut)), [&](Tarnwick::Serializer& s) {
            damaged.Serialize(s);
        })) << cut;
    }
}

TEST(PlayerProfile, OlderStreamsFollowTheirVersions) {
    World world(TwoProjects());
    // Text is stored as a 32-bit length followed by its bytes.
    auto text = [](const std::string& t) { return Cat({Le32(uint32_t(t.size())), Bytes(t.begin(), t.end())}); };
    auto head = [](uint32_t version) { return Cat({Le32(version), {1}}); };
    const Bytes start = Cat({Hash("PlayerProfile"), Le32(1), Le32(50)});
    // A map of maps: the outer key 9 holds one inner entry with key 2, whose value 0x3f800000 is
    // the float 1.0.
    const Bytes values = Cat({Hash("MapCollection"), Le32(1), Le32(9), Hash("MapCollection"), Le32(1), Le32(2),
                              Le32(0x3f800000), Hash("EndMapCollection"), Hash("EndMapCollection")});
    const Bytes oldValues = Cat({Hash("MapCollection"), Le32(1), text("Bob"), Hash("MapCollection"), Le32(0),
                                 Hash("EndMapCollection"), Hash("EndMapCollection")});
    // The names vary with the version: 98 has the project's name only, 99 adds the replay's name.
    // The value 10 and the points 2 follow in both.
    auto record = [&](int32_t type, const Bytes& names) {
        return Cat({Hash("HistoryElement"), Le32(uint32_t(type)), names, Le32(10), Le32(2), Hash("EndHistoryElement")});
    };
    Bytes records98, records99;
    for (int type = 0; type < 14; ++type) {
        records98 = Cat({records98, record(type, text("Cheap"))});
        records99 = Cat({records99, record(type, Cat({text("Cheap"), text("../../x")}))});
    }
    const Bytes end = Hash("EndPlayerProfile");

    // One profile reads all the streams in turn, so what an earlier read left behind is part of
    // the later checks.
    PlayerProfile profile;
    profile.SetWorkerValue(1, 1, 3.0f);
    Read(Cat({head(97), start, values, end}), [&](Tarnwick::Serializer& s) { profile.Serialize(s); });
    EXPECT_EQ(profile.GetPoints(), 50u);
    // Loading replaces the worker table; the value set before the read does not survive beside the
    // loaded one.
    EXPECT_FALSE(profile.HasWorkerValue(1, 1));
    EXPECT_EQ(profile.GetWorkerValue(9, 2), 1.0f);
    EXPECT_FALSE(profile.GetRecord(0).IsSet()); // no records before 98

    // Up to 83 the worker table was keyed by text: read and dropped.
    Read(Cat({head(83), start, oldValues, end}), [&](Tarnwick::Serializer& s) { profile.Serialize(s); });
    // The entry is the one loaded from version 97: dropping the text-keyed table leaves the
    // present one as it was.
    EXPECT_TRUE(profile.HasWorkerValue(9, 2));

    Read(Cat({head(98), start, values, records98, end}), [&](Tarnwick::Serializer& s) { profile.Serialize(s); });
    // Without a stored replay name the record uses the bare project name, not the form with the
    // type's two digits that new records get.
    EXPECT_EQ(profile.GetRecord(13).GetReplayName(), "Cheap");

    // A replay name that leaves the save folder is never used as a file.
    WriteSaveFile("Cheap.replay", "kept");
    Read(Cat({head(99), start, values, records99, end}), [&](Tarnwick::Serializer& s) { profile.Serialize(s); });
    // The name is kept as it was read, and the check comes when it is used as a file.
    EXPECT_EQ(profile.GetRecord(0).GetReplayName(), "../../x");
    EXPECT_FALSE(profile.GetRecord(0).HasReplay());
    world.Projects().SetCurrentProject("Cheap");
    // 20 beats the stored 10. Replacing the record also deals with its old replay, and has to
    // succeed although that name cannot be used.
    EXPECT_TRUE(const_cast<HistoryElement&>(profile.GetRecord(0)).TryRecord(20, 0));

    // A record type outside the table is a damaged stream.
    EXPECT_ANY_THROW(Read(Cat({head(99), start, values, record(40, Cat({text("a"), text("b")})), end}),
                          [&](Tarnwick::Serializer& s) { profile.Serialize(s); }));
}

TEST(SaveNames, OnlyPlainShortNamesBecomeFiles) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The valid names show letters, digits, underscore, plus and comma, with at most one dot and
    // an extension of letters; no extension at all is fine too. The long name is refused for its
    // length, having 21 characters before the dot.
    const std::vector<Case> cases = {
        {"quicksave_01.sav", true},
        {"My+Game,2.sav", true},
        {"C01.replay", true},
        {"profile", true},
        {"a12345678901234567890.sav", false},
        {"../x.sav", false},
        {"a/b.sav", false},
        {"..", false},
        {".sav", false},
        {"x.", false},
        {"x.sav.png", false},
        {"é.sav", false},
        {"a b.sav", false},
        {"", false},
        {"x.s4v", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Build::SaveNames::IsValidFileName(c.name), c.valid) << c.name;
    // A refused name throws, so a caller cannot go on with a path outside the folder.
    EXPECT_ANY_THROW(Build::SaveNames::PathOf("../Settings.xml"));
    EXPECT_EQ(Build::SaveNames::PathOf("quicksave_01.sav"), "Data/Savegame/quicksave_01.sav");
    // The extension is cut to two letters before .png is added: .replay becomes .re, while .b is
    // short enough to stay whole.
    EXPECT_EQ(Build::SaveNames::ThumbnailOf("Data/Savegame/x.replay"), "Data/Savegame/x.re.png");
    EXPECT_EQ(Build::SaveNames::ThumbnailOf("a.b"), "a.b.png");
}
