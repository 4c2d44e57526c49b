#pragma once
// The demo level run by the game engine without a window: the graphics
// engine on an Ogre root without a display, no interface and no input, the
// frames run one after the other by a frame runner as fast as they compute.
// The game folder is the test's own (the demo data and a dry sky); the level
// and the game engine go at the end, and the folder with them; the program's
// search folders, texts and settings are put back.
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "Core/StartUpValues.h"
#include "FrameRunner.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "ProgramWide.h"
#include "TestFiles.h"
#include "Sound/SoundManager.h"
#include "Tools/Toolbox.h"

namespace Headless {

// The demo's meshes and skeletons, copied once per process to a folder of
// their own: the materials beside them want textures, and so a render system.
inline const std::filesystem::path& MeshFolder() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("tervane-headless-meshes-" + std::to_string(::getpid()));
        Folder() {
            const fs::path source = fs::path(SOURCE_ROOT) / "Data/Meshes";
            for (const auto& entry : fs::recursive_directory_iterator(source)) {
                const auto extension = entry.path().extension();
                if (extension != ".mesh" && extension != ".skeleton") continue;
                const fs::path target = path / fs::relative(entry.path(), source);
                fs::create_directories(target.parent_path());
                fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
            }
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

class Level {
public:
    // A frame of a thirtieth of a second, as the window's frames come.
    static constexpr float FrameTime = 1.0f / 30;
    // The random draws of every run start from this seed.
    static constexpr uint32_t Seed = 12345;

    explicit Level(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path source = SOURCE_ROOT;
        home = fs::current_path();
        folder = fs::temp_directory_path() / ("tervane-headless-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Data");
        fs::current_path(folder);
        for (const auto& entry : fs::directory_iterator(source / "Data")) {
            const auto file = entry.path().filename();
            if (file != "Configuration" && file != "Savegame")
                fs::create_directory_symlink(entry.path(), fs::path("Data") / file);
        }
        fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
        // A dry sky: no day of rain or snow stops the site.
        std::ofstream("Data/Configuration/LevelClimate.xml") << "<LEVEL_CLIMATE/>";
        for (const char* locale : {"1033", "1036"}) fs::create_directory_symlink(source / locale, locale);
        Platform::MessageBox::SetHeadless(true);
        Toolbox::SeedRandom(Seed);
        Build::StartUp::OpenGameFiles(1);
        game = &Build::GameEngine::GetInstance();
        game->InitWithoutWindow(MeshFolder().string());
        game->SetNextState(Build::GameEngine::StateNone);
        game->StartLevel("level001", false);
        // Again once the level has started: the first level a process starts
        // draws more on its way than the later ones do.
        Toolbox::SeedRandom(Seed);
        update = Engine().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { game->Update(); });
        runner = std::make_unique<Tarnwick::FrameRunner>(Engine(), FrameTime);
    }
    ~Level() {
        runner.reset();
        update.disconnect();
        if (game) {
            game->UnloadLevel();
            game->Shutdown();
            Build::GameEngine::DeleteInstance();
        }
        Engine().SetSpeedFactor(speedFactor);
        Tarnwick::Sound::SoundManager::GetInstance().enabled = soundEnabled;
        Build::StartUpValues::Get() = startUp;
        std::error_code ignored;
        std::filesystem::current_path(home, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    static Tarnwick::Graphics::Engine& Engine() { return Tarnwick::Graphics::Engine::GetInstance(); }
    Build::GameEngine& Game() const { return *game; }
    void Frames(int count) { runner->Run(count); }
    long FrameCount() const { return runner->GetFrameCount(); }
    const std::filesystem::path& Folder() const { return folder; }

private:
    // The models' sounds go to a device that plays nothing, from the sound system's first use on.
    const bool nullSound = setenv("ALSOFT_DRIVERS", "null", 1) == 0;
    // The program's search folders, texts and settings while the level lives:
    // the demo's settings, the level's texts.
    ScopedSearchPaths searchPaths;
    ScopedTexts texts;
    ScopedSettings settings{TestFiles::ReadFile(std::string(SOURCE_ROOT) + "/Data/Configuration/Settings.xml")};
    const float speedFactor = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
    const bool soundEnabled = Tarnwick::Sound::SoundManager::GetInstance().enabled;
    const Build::StartUpValues startUp = Build::StartUpValues::Get();
    std::filesystem::path home, folder;
    Build::GameEngine* game = nullptr;
    boost::signals2::scoped_connection update;
    std::unique_ptr<Tarnwick::FrameRunner> runner;
};

} // namespace Headless
