#pragma once
#include <string>
#include <vector>

namespace Build {

// From the program entry to the game's main loop and back.
class StartUp {
public:
    // The program-wide single-instance guard, made before anything else runs.
    static void CreateGuard(const std::string& commandLine);
    // Splits the command line (without the program name) into words and runs
    // Main with them; 0 whatever happens.
    static int WinMain(const std::string& commandLine);
    // The whole program: guard check, command words, language, search folders,
    // screen saver, texts, then the GameEngine. Every exception that reaches it
    // is shown in the error box and ends the program.
    static void Main(const std::vector<std::string>& words);
    // Chooses the language folder and opens the game's files in it and in
    // Data: the search folders and the texts.
    static void OpenGameFiles(int language);

    static constexpr const char* ErrorCaption = "Error";
    // The exit status of a game that lost its display.
    static constexpr int DisplayLostExitStatus = 1;
};

} // namespace Build
