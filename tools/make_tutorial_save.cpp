// Writes the shed tutorial's start save (the save its tutorial file names):
// the demo level as it starts for the shed, after a few frames. The tutorial
// forbids saving while it runs, so this program allows it for the one save.
// Run by tools/make_tutorial_save.sh, under a private X server.
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "DemoLevel.h"
#include "Core/Save/SaveNames.h"
#include "Graphics/Engine.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tutorial_save PROJECT OUTPUT.tut\n");
        return 2;
    }
    const std::string project = argv[1];
    const fs::path output = fs::absolute(argv[2]);
    const std::string name = output.filename().string();
    if (!Build::SaveNames::IsValidFileName(name) || output.extension() != ".tut") {
        std::fprintf(stderr, "make_tutorial_save: %s is not a tutorial save name\n", name.c_str());
        return 2;
    }
    fs::path folder;
    // The save is made in the scratch folder's own saves, not in the checkout's.
    auto ownSaves = [] {
        fs::remove("Data/Savegame");
        fs::create_directory("Data/Savegame");
    };
    Build::GameEngine& game = StartDemoLevel("make_tutorial_save", folder, ownSaves, project);
    for (int i = 0; i < 10; ++i) Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame();
    game.SetSaveAllowed(true);
    const bool saved = game.SaveGame(name, "");
    std::error_code error;
    if (saved) fs::copy_file(Build::SaveNames::PathOf(name), output, fs::copy_options::overwrite_existing, error);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    if (!saved || error) {
        std::fprintf(stderr, "make_tutorial_save: %s was not written\n", output.c_str());
        _exit(1);
    }
    std::printf("%s\n", output.c_str());
    // The level's tear-down is the game's; a tool that wrote its file is done.
    std::fflush(stdout);
    _exit(0);
}
