#pragma once
// A small world for the project tests: project files and info messages in the
// working folder, the texts the budget shows, and the game's hooks replaced by
// recorders. The project singletons are made afresh for each world.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Core/GameTimeSource.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/InfoMessages/InfoMessageServices.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "ProgramWide.h"
#include "TestFiles.h"

namespace ProjectsTest {

// The info messages every world has unless it brings its own.
inline std::string GameMessages() {
    return R"(<INFO_MESSAGES>
  <INFO_MESSAGE advisor="project" id="1" text="_9101"/>
  <INFO_MESSAGE advisor="project" id="2" text="_9102"/>
  <INFO_MESSAGE advisor="human_resources" id="3" text="_9103"/>
</INFO_MESSAGES>)";
}

// A project file of one PROJECT named `name` followed by `body`.
inline std::string ProjectFile(const std::string& name, const std::string& body = "",
                               const std::string& projectAttributes = "") {
    return "<PROJECTS><PROJECT name=\"" + name + "\" " + projectAttributes + "/>" + body + "</PROJECTS>";
}

struct World {
    using Files = std::vector<std::pair<std::string, std::string>>;

    std::map<std::string, std::string> shown; // window -> last text
    std::vector<std::shared_ptr<Build::InfoMessage>> delivered;
    std::vector<std::pair<int32_t, int32_t>> hidden; // advisor, id
    std::vector<bool> saveAllowed;
    int64_t wallClock = 1000000;
    uint32_t gameTime = 0;
    bool advisorsShow = true;
    ScopedTexts texts; // the world's own, and the program's again afterwards

    // Files are paths under the working folder ("Projects/C01.xml") and their contents.
    explicit World(const Files& files, const std::string& infoMessages = GameMessages()) {
        Reset();
        std::error_code ec;
        std::filesystem::remove_all("Projects", ec);
        std::filesystem::remove_all("Configuration", ec);
        std::filesystem::create_directories("Projects");
        std::filesystem::create_directories("Configuration");
        TestFiles::WriteFile("Configuration/InfoMessages.xml", infoMessages);
        for (const auto& [path, text] : files) TestFiles::WriteFile(path, text);
        TestFiles::WriteFile("texts.xml", R"(<TEXTS>
  <item id="220">%d credits</item><item id="535">%d months</item><item id="536">%d days</item>
  <item id="419">Custom room</item><item id="9101">No money left</item><item id="9102">Too late</item>
  <item id="9103">Floor %floor_number lacks a %profession_name, floor %floor_number</item>
  <item id="9104">Yes</item><item id="9105">No</item><item id="9106">Project %name</item>
</TEXTS>)");
        texts->Load("texts.xml");

        Build::ProjectServices& services = Build::ProjectServices::Get();
        services.showText = [this](const std::string& window, const std::string& text) { shown[window] = text; };
        services.setSaveAllowed = [this](bool allowed) { saveAllowed.push_back(allowed); };
        foundTime = Build::GameTimeSource::Set([this] { return Build::GameTime(gameTime); });
        Build::InfoMessageServices& messages = Build::InfoMessageServices::Get();
        messages.wallClock = [this] { return wallClock; };
        messages.deliver = [this](const std::shared_ptr<Build::InfoMessage>& message) {
            delivered.push_back(message);
            return advisorsShow;
        };
        messages.hideAdvisorMessages = [this](int32_t advisor, int32_t id) { hidden.emplace_back(advisor, id); };
    }
    ~World() {
        Reset();
        Build::GameTimeSource::Set(std::move(foundTime));
        std::error_code ec;
        std::filesystem::remove_all("Projects", ec);
        std::filesystem::remove_all("Configuration", ec);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static void Reset() {
        Build::Budget::DestroyInstance();
        Build::InfoMessageManager::DestroyInstance();
        Build::ProjectManager::DestroyInstance();
        Build::ProjectServices::Get() = Build::ProjectServices();
        Build::InfoMessageServices::Get() = Build::InfoMessageServices();
    }

    Build::ProjectManager& Projects() { return Build::ProjectManager::GetInstance(); }
    Build::Budget& Budget() { return Build::Budget::GetInstance(); }
    Build::InfoMessageManager& Messages() { return Build::InfoMessageManager::GetInstance(); }

private:
    Build::GameTimeSource::Source foundTime;
};

} // namespace ProjectsTest
