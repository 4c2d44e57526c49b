#pragma once
#include <string>
#include "Core/Save/SaveHeader.h"

namespace Build {
class LevelMetrics;
}

namespace Build::Menu {

class Menu;

// Starts what a save file holds from the menus (load, resume, replay). The
// file's head is outside input: a name that is no save name, a head that
// does not read, or a game save of a project the game does not hold or of a
// level no estate names is refused with a message, and the menu stays.
class SavedGameStart {
public:
    // Reads and checks the head; false with the reason when it is refused.
    static bool ReadHeader(const std::string& name, const LevelMetrics& metrics, SaveHeader& header,
                           std::string& reason);
    // A profile is read, then the main loop goes to the profile state; a save
    // of the running level and project is read into it at once, any other
    // starts its level and is read then. closeMenu: the menu closes once the
    // game is started. False when refused.
    static bool Start(Menu& menu, const std::string& name, int profileState, bool closeMenu);
    // A replay starts its level and is read then.
    static bool StartReplay(Menu& menu, const std::string& name);
    // An information box with the text, also written to the log.
    static void Refuse(const std::string& text);
};

} // namespace Build::Menu
