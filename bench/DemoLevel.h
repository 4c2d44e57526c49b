#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "MessageBox.h"

// The game's working folder in a scratch folder of its own (the demo data,
// settings without vertical synchronisation, a dry sky so that no day of rain
// or snow falls into a measure), then the game's start-up and level001. The
// folder is the caller's to remove; prepare, when given, changes the folder's
// files before the game reads them; project, when given, is the project the
// level is started for (as the city map's choice would make it).
inline Build::GameEngine& StartDemoLevel(const std::string& name, std::filesystem::path& folder,
                                         const std::function<void()>& prepare = {},
                                         const std::string& project = {}) {
    namespace fs = std::filesystem;
    const fs::path source = SOURCE_ROOT;
    folder = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    fs::create_directories(folder / "Data");
    fs::current_path(folder);
    fs::create_symlink(source / "plugins.cfg", "plugins.cfg");
    for (const auto& entry : fs::directory_iterator(source / "Data"))
        if (entry.path().filename() != "Configuration")
            fs::create_directory_symlink(entry.path(), fs::path("Data") / entry.path().filename());
    fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
    std::ofstream("Data/Configuration/Settings.xml")
        << "<SETTINGS><GFX><BLOOM>Disabled</BLOOM><FSAA>0</FSAA><FULL_SCREEN>Disabled</FULL_SCREEN>"
           "<RENDERER>OpenGL Rendering Subsystem</RENDERER><RESOLUTION>1024 x 768</RESOLUTION>"
           "<VERTICAL_SYNCHRONIZATION>Disabled</VERTICAL_SYNCHRONIZATION></GFX></SETTINGS>";
    std::ofstream("Data/Configuration/LevelClimate.xml") << "<LEVEL_CLIMATE/>";
    for (const char* locale : {"1033", "1036"}) fs::create_directory_symlink(source / locale, locale);
    if (prepare) prepare();
    // The models' sounds go to a device that plays nothing.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Platform::MessageBox::SetHeadless(true);
    Build::StartUp::OpenGameFiles(1);
    Build::GameEngine& game = Build::GameEngine::GetInstance();
    if (!game.Init()) std::abort();
    if (!project.empty()) Build::ProjectManager::GetInstance().SetCurrentProject(project);
    game.StartLevel("level001", false);
    return game;
}
