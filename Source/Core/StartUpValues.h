#pragma once
#include <string>

namespace Build {

// What the command words set at start-up, read by the rest of the program.
struct StartUpValues {
    bool showOptionsDialog = false; // `c`: the graphics options dialog comes first
    bool materials = true;          // cleared by `nomaterials`
    bool mute = false;              // `mute`
    int languageIndex = 0;          // `francais` 0, `english` 1
    // Taken by `l` and `load`; the game always starts in its main menu.
    std::string levelName;
    std::string saveName;

    // The program-wide values.
    static StartUpValues& Get();
};

} // namespace Build
