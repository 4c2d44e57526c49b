/*
 * Lets the project manager read small project files and checks what it makes of them: defaults and
 * parsed values, the lists of each mode, the effects of selecting a project, the music drawn for
 * silent projects, and the files it refuses. A World writes the files, and the first call of
 * Projects() reads them all. Hooks a test needs for itself are set after its World, whose
 * constructor puts the services back to their defaults.
 */
#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>
#include <list>
#include <set>
#include "LogReader.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "ProjectsTestSupport.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using namespace ProjectsTest;

using Names = std::list<std::string>;

TEST(ProjectTest, ElementsAndTheirDefaults) {
    World world({{"Projects/C01.xml", ProjectFile("Bare")},
                 {"Projects/C02.xml", ProjectFile("Tower", R"(
                    <PROJECT_INFO type="campaign" position="4" estate="2"/>
                    <BUDGET amount="12500.7" enforce="yes"/><TIME amount="42.9" enforce="True"/>
                    <FOUNDATION minimum_size="12"/>
                    <QUALITY aesthetic="2" performance="3" ecology_variable="lighting" nature="4"/>
                    <UNLOCK_INFO id="3" unlock_date="6/2"/>
                    <UNLOCK_TYPE_INFO type="vehicle" locked_by_default="true"/>
                    <UNLOCK_INFO id="1" unlock_date="1/1"/><UNLOCK_INFO id="1" unlock_date="2/1"/>
                    <UNLOCK_INFO id="2"/>)",
                                                  R"(text="_9106" music="a,b,,c" floor_max="7")")},
                 {"Projects/C03.xml", ProjectFile("Park", R"(
                    <PROJECT_INFO type="free" between="2.9,7" possible_estate="1,5"/>
                    <QUALITY aesthetic="2" ecology_variable="none" nature="5"/>)")}});
    // Bare gives no floor_max and gets 20, so with the ground at floor 5 its top floor is 5 + 20 =
    // 25.
    ProjectServices::Get().groundFloor = [] { return int16_t(5); };
    ProjectManager& manager = world.Projects();

    const Project& bare = manager.GetProject("Bare");
    EXPECT_FALSE(bare.IsCampaign());
    EXPECT_TRUE(bare.GetEstates().empty());
    EXPECT_EQ(bare.GetPosition(), 0);
    EXPECT_EQ(bare.GetEstate(), -1); // no estate at all
    EXPECT_EQ(bare.GetFloorMaximum(), 20);
    EXPECT_EQ(bare.GetTopFloor(), 25);
    EXPECT_EQ(bare.GetFoundationMinimumSize(), 9);
    EXPECT_EQ(bare.GetFoundationMaximumSize(), 0);
    EXPECT_EQ(bare.GetFoundationMinimumThickness(), 2);
    EXPECT_EQ(bare.GetEcologyKeyFactor(), 3);
    // A project without a text attribute is shown by its name attribute.
    EXPECT_EQ(bare.GetName(), "Bare");
    EXPECT_FALSE(bare.HasTutorial());

    const Project& tower = manager.GetProject("Tower");
    // The text attribute is looked up as text 9106, and its %name is left as it stands.
    EXPECT_EQ(tower.GetName(), "Project %name");
    EXPECT_EQ(tower.GetDescription(), "Tower");
    // The empty item between the two commas is dropped.
    EXPECT_EQ(tower.GetMusic(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tower.GetFloorMaximum(), 7);
    EXPECT_TRUE(tower.IsCampaign());
    EXPECT_EQ(tower.GetPosition(), 4);
    EXPECT_EQ(tower.GetEstates(), std::vector<int32_t>{2});
    EXPECT_TRUE(tower.HasSingleEstate());
    EXPECT_FLOAT_EQ(tower.GetBudget(), 12500.7f);
    EXPECT_TRUE(tower.IsBudgetEnforced());
    EXPECT_FLOAT_EQ(tower.GetTime(), 42.9f);
    EXPECT_FALSE(tower.IsTimeEnforced()); // "True" is not a true word
    EXPECT_EQ(tower.GetFoundationMinimumSize(), 12);
    EXPECT_EQ(tower.GetFoundationMinimumThickness(), 2);
    // Aesthetic is slot 0 and performance slot 1. The nature value 4 goes to the slot of the
    // ecology variable, which is 7 for "lighting".
    EXPECT_EQ(tower.GetExpectedQuality(), (std::array<int32_t, 9>{2, 3, 0, 0, 0, 0, 0, 4, 0}));
    uint32_t date = 0;
    EXPECT_TRUE(tower.GetUnlockDate("", 3, date)); // before any type: the type of the empty name
    // The dates fit two parts that both count from 1: 2/1 is 28800, one step of the first part,
    // and 6/2 is 5 x 28800 = 144000 plus 576000 for one step of the second.
    EXPECT_EQ(date, 720000u);
    EXPECT_TRUE(tower.GetUnlockDate("vehicle", 1, date));
    EXPECT_EQ(date, 28800u); // the later date replaced the first
    // Item 2 is listed without an unlock_date, so it has no date to give, just like an item of a
    // type the project does not mention.
    EXPECT_FALSE(tower.GetUnlockDate("vehicle", 2, date));
    EXPECT_FALSE(tower.GetUnlockDate("bonus", 1, date));
    EXPECT_TRUE(tower.IsLockedByDefault("vehicle"));
    EXPECT_FALSE(tower.IsLockedByDefault("bonus"));

    Project& park = manager.GetProject("Park");
    // The fraction of 2.9 is cut off, not rounded.
    EXPECT_EQ(park.GetRange(), (std::pair<int32_t, int32_t>{2, 7}));
    EXPECT_EQ(park.GetEstates(), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(park.GetExpectedQuality()[0], 5); // "none" is key factor 0 and replaces aesthetic
    EXPECT_FALSE(park.HasSingleEstate());
    // With two possible estates the project has no single one, and GetEstate gives the one chosen.
    park.SetChosenEstate(5);
    EXPECT_EQ(park.GetEstate(), 5);

    // The getters look at the mode when they are called: the reference taken earlier now gives the
    // free limits in place of 12500.7 and 42.9, and the estate is open although the file names
    // one.
    manager.SetMode(ProjectManager::FreeMode);
    EXPECT_FLOAT_EQ(tower.GetBudget(), 1e9f);
    EXPECT_FLOAT_EQ(tower.GetTime(), 30000.0f);
    EXPECT_FALSE(tower.HasSingleEstate());
}

TEST(ProjectTest, CareerAndFreeListsPutTutorialsFirst) {
    World world({{"Projects/C01.xml", ProjectFile("C")},
                 {"Projects/C02.xml", ProjectFile("A")},
                 {"Projects/T02.xml", "<T><TUTORIAL save=\"start.tut\"/></T>"},
                 {"Projects/C03.xml", ProjectFile("B")},
                 {"Projects/C04.xml", ProjectFile("C", "<BUDGET amount=\"5\"/>")}});
    ProjectManager& manager = world.Projects();
    // One name for each file in file order, so C is there twice although there is one record for
    // it.
    EXPECT_EQ(manager.GetReadOrder(), (Names{"C", "A", "B", "C"}));
    EXPECT_EQ(manager.GetCurrentName(), "C");
    EXPECT_FLOAT_EQ(manager.GetProject("C").GetBudgetAmount(), 5.0f); // the later file replaced the record
    // A tutorial belongs to the project file with the same number: T02 goes with C02, whose
    // project is A.
    EXPECT_EQ(manager.GetProject("A").GetTutorial().GetSaveName(), "start.tut");
    EXPECT_EQ(manager.GetProject("A").GetTutorial().GetFileName(), "Projects/T02.xml");

    EXPECT_EQ(manager.GetMode(), ProjectManager::CareerMode);
    // These lists are in order of name and have C once. In career mode a project with a tutorial
    // is left out here and listed by GetTutorialProjects.
    EXPECT_EQ(manager.GetAvailableProjects(), (Names{"B", "C"}));
    EXPECT_EQ(manager.GetTutorialProjects(), Names{"A"});
    manager.SetMode(ProjectManager::FreeMode);
    // Free mode makes no such split: A joins the others and the tutorial list is empty.
    EXPECT_EQ(manager.GetAvailableProjects(), (Names{"A", "B", "C"}));
    EXPECT_TRUE(manager.GetTutorialProjects().empty());
    // In mode 1 only the projects with a tutorial are listed.
    manager.SetMode(1);
    EXPECT_TRUE(manager.GetAvailableProjects().empty());
    EXPECT_EQ(manager.GetTutorialProjects(), Names{"A"});
}

TEST(ProjectTest, SelectingAProjectSwitchesSavingAndInfoMessages) {
    World world({{"Projects/C01.xml", ProjectFile("Tower")},
                 {"Projects/C02.xml", ProjectFile("Lesson")},
                 {"Projects/T02.xml", R"(<T><INFO_MESSAGE advisor="logistics" id="9" text="_9101"/></T>)"}});
    ProjectManager& manager = world.Projects();
    int resets = 0;
    // Set after the files were read, so the selection made while reading is not counted.
    ProjectServices::Get().resetTutorialInterface = [&] { ++resets; };
    // Reading the files has already selected the first project, Tower, and allowed saving once.
    EXPECT_EQ(world.saveAllowed, std::vector<bool>{true});
    // Message 9 is in Lesson's tutorial file only, so it is unknown until Lesson is selected.
    EXPECT_THROW(world.Messages().CreateInfoMessage(AdvisorLogistics, 9), ProjectDataError);

    manager.SetCurrentProject("Lesson");
    // Selecting a project with a tutorial turns saving off.
    EXPECT_EQ(world.saveAllowed, (std::vector<bool>{true, false}));
    EXPECT_NO_THROW(world.Messages().CreateInfoMessage(AdvisorLogistics, 9));
    EXPECT_THROW(manager.SetCurrentProject("Nowhere"), ProjectManager::UnknownProject);
    // The refused name left the selection as it was.
    EXPECT_EQ(manager.GetCurrentName(), "Lesson");
    manager.SetCurrentProject("Tower");
    EXPECT_EQ(world.Messages().GetFileName(), InfoMessageManager::File);
    // One for Lesson and one for Tower; the refused selection adds none.
    EXPECT_EQ(resets, 2);
}

TEST(ProjectTest, EveryProjectWithoutMusicGetsOneOfTheOthersTracks) {
    World world({{"Projects/C01.xml", ProjectFile("Silent")},
                 {"Projects/C02.xml", ProjectFile("Loud", "", R"(music="t2,t1,t2")")},
                 {"Projects/C03.xml", ProjectFile("Other", "", R"(music="t1")")}});
    std::set<std::string> drawn;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // The track is drawn while the files are read, so the seed is set first and the manager is
        // then destroyed, which makes the next Projects() read and draw again. Fixed seeds give
        // the same draws on each run.
        Toolbox::SeedRandom(seed * 100003);
        ProjectManager::DestroyInstance();
        ProjectManager& manager = world.Projects();
        // The tracks of all projects, sorted and without repeats: t2,t1,t2 and t1 give t1 and t2.
        EXPECT_EQ(manager.GetMusic(), (std::vector<std::string>{"t1", "t2"}));
        ASSERT_EQ(manager.GetProject("Silent").GetMusic().size(), 1u);
        drawn.insert(manager.GetProject("Silent").GetMusic()[0]);
        // A project with music of its own keeps it whatever the seed.
        EXPECT_EQ(manager.GetProject("Other").GetMusic(), std::vector<std::string>{"t1"});
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"t1", "t2"}));
}

TEST(ProjectTest, FaultyProjectFilesAreRefused) {
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {R"(<P><BUDGET amount="10"/><PROJECT name="Late"/></P>)", "BUDGET comes before PROJECT"},
        {R"(<P><TIME amount="10"/></P>)", "TIME comes before PROJECT"},
        {R"(<P/>)", "The file has no PROJECT"},
        {R"(<P><PROJECT name="Q"/><QUALITY ecology_variable="beauty"/></P>)", "beauty"},
        {R"(<P><PROJECT name="Q"/><UNLOCK_INFO id="1" unlock_date="x/1"/></P>)", "Processing an item"},
        {R"(<P><PROJECT name="Q"/><PROJECT_INFO type="free" possible_estate="1,a"/></P>)", "Processing an item"},
    };
    for (const Case& c : cases) {
        World world(World::Files{{"Projects/C01.xml", c.file}});
        EXPECT_THROW(world.Projects(), Tarnwick::Error) << c.file;
        // The logged text shows which fault was met; both bad list items, x/1 and 1,a, are logged
        // in the same words.
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << c.logged;
    }
    // Without any project file no project is current, and one asked for is a clear error.
    World none(World::Files{});
    // Having no project file is no error in itself. This getter gives null, while StartBudget and
    // RequireCurrentProject, which need a project, throw.
    EXPECT_EQ(none.Projects().GetCurrentProject(), nullptr);
    EXPECT_THROW(none.Projects().StartBudget(), ProjectDataError);
    try {
        none.Projects().RequireCurrentProject();
        FAIL() << "no error";
    } catch (const ProjectDataError& error) {
        EXPECT_EQ(error.GetMessage(), "No project file was found (element PROJECT of Projects/C*.xml)");
    }
}
