/*
 * Loads the demo's projects through the game's own managers and checks that the music, levels,
 * start save and texts they refer to exist on disk. DemoData resets the shared managers and adds
 * the demo's folder to the search paths, so it has to be built before a manager is used. The test
 * then walks the projects and gathers text ids in one set, which it compares with each language's
 * text file only at the end, after the last id has been added.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include <set>
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "ProgramWide.h"
#include "ProjectsTestSupport.h"
#include "Tools/Stream.h"

using namespace Build;
namespace fs = std::filesystem;

namespace {
// The demo's data folder searched like the game searches it, for one test.
struct DemoData {
    DemoData() {
        ProjectsTest::World::Reset();
        // Files of the working folder are found before the search folders'.
        std::error_code ec;
        // Project or configuration files left in the working folder would hide the demo's own.
        // With an error code passed, a folder that cannot be removed does not throw.
        fs::remove_all("Projects", ec);
        fs::remove_all("Configuration", ec);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    }
    ~DemoData() { ProjectsTest::World::Reset(); }
    // As a member it is built before the constructor's body adds the folder and destroyed after
    // the destructor's body has reset the managers.
    ScopedSearchPaths paths;
};

std::set<uint32_t> TextIds(const std::string& locale) {
    const std::string texts = TestFiles::ReadFile(fs::path(SOURCE_ROOT) / locale / "Data/Text/locatedTexts.xml");
    const std::regex item("<item id=\"([0-9]+)\">");
    std::set<uint32_t> ids;
    // The iterator refers to both the text and the expression, so both are named locals that
    // outlive the loop.
    for (auto it = std::sregex_iterator(texts.begin(), texts.end(), item); it != std::sregex_iterator(); ++it)
        ids.insert(uint32_t(std::stoul((*it)[1])));
    return ids;
}

// Takes the digits at the end of a name: "Text_220" gives 220, and a name of digits alone is used
// whole, since npos + 1 is 0. A name without digits at its end makes stoul throw, which fails the
// test.
uint32_t Number(const std::string& name) {
    return uint32_t(std::stoul(name.substr(name.find_last_not_of("0123456789") + 1)));
}
} // namespace

// The demo's projects, estates and info messages load, and every text they
// name exists in both languages.
TEST(DemoProjectsTest, TheDemoFilesLoadAndNameTextsOfBothLanguages) {
    DemoData demo;
    ProjectManager& manager = ProjectManager::GetInstance();
    EXPECT_EQ(manager.GetReadOrder(), (std::list<std::string>{"Pavilion", "Shed"}));
    EXPECT_EQ(manager.GetCurrentName(), "Pavilion");
    EXPECT_EQ(manager.GetAvailableProjects(), std::list<std::string>{"Pavilion"});
    EXPECT_EQ(manager.GetTutorialProjects(), std::list<std::string>{"Shed"});

    const LevelMetrics metrics;
    std::set<uint32_t> named = {220, 419, 535, 536};
    for (const auto& [name, entry] : manager.GetProjects()) {
        const Project& project = *entry;
        SCOPED_TRACE(name);
        EXPECT_GE(project.GetBudgetAmount(), 10.0f);
        EXPECT_FALSE(project.GetMusic().empty());
        for (const std::string& track : project.GetMusic())
            EXPECT_TRUE(fs::exists(fs::path(SOURCE_ROOT) / "Data/Music" / (track + ".ogg"))) << track;
        // Stops the test here if there is no estate, as the lines below look one up.
        ASSERT_FALSE(project.GetEstates().empty());
        const LevelMetricsEntry& estate = metrics.GetEntry(project.GetEstate());
        EXPECT_TRUE(fs::exists(fs::path(SOURCE_ROOT) / "Data/Levels" / (estate.name + ".xml"))) << estate.name;
        EXPECT_LT(estate.mapCase, 40);
        named.insert(Number(project.GetTextId()));
        // The advisors' messages are asked for per current project, so each project is made
        // current first. The loop leaves the last one set, which is why Pavilion is chosen again
        // further down.
        manager.SetCurrentProject(name);
        for (int32_t advisor = 0; advisor < AdvisorCount; ++advisor) {
            std::vector<std::shared_ptr<InfoMessage>> messages;
            InfoMessageManager::GetInstance().GetAdvisorMessages(AdvisorType(advisor), messages);
            for (const auto& message : messages) {
                named.insert(Number(message->GetTextName()));
                for (const auto& choice : message->GetChoices()) named.insert(Number(choice->text));
            }
        }
    }
    // The shed's level starts from the start save the demo ships.
    const std::string start = manager.GetProject("Shed").GetTutorial().GetSaveName();
    EXPECT_EQ(start, "Shed.tut");
    EXPECT_TRUE(std::filesystem::exists(std::string(SOURCE_ROOT) + "/Data/Savegame/" + start));
    // The pavilion takes the demo's sector types in.
    const Project& pavilion = manager.GetProject("Pavilion");
    ASSERT_EQ(pavilion.GetSectorInfos().size(), 8u);
    EXPECT_EQ(pavilion.GetConnexions().size(), 9u);
    EXPECT_EQ(pavilion.GetSectorInfo("Flat").GetDefinition().qualityWeights[4], 2); // its ecology key factor
    for (const auto& type : pavilion.GetSectorInfos()) named.insert(Number(type->GetDefinition().text));
    // What the game's senders ask for is there.
    manager.SetCurrentProject("Pavilion");
    const std::pair<AdvisorType, int32_t> sent[] = {
        {AdvisorHumanResources, 1}, {AdvisorHumanResources, 2}, {AdvisorHumanResources, 3}, {AdvisorBuildingSite, 4},
        {AdvisorBuildingSite, 5},   {AdvisorBuildingSite, 6},   {AdvisorProject, 1},        {AdvisorProject, 2}};
    for (const auto& [advisor, id] : sent)
        EXPECT_NO_THROW(InfoMessageManager::GetInstance().CreateInfoMessage(advisor, id));

    for (const char* locale : {"1033", "1036"}) {
        const std::set<uint32_t> ids = TextIds(locale);
        for (uint32_t id : named) EXPECT_TRUE(ids.count(id)) << locale << " has no text " << id;
    }
}
