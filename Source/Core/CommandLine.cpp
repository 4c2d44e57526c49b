/*
 * Turns the program's arguments into start-up values: they are joined into one text, cut into
 * words again and read from left to right. Words that match no command, empty ones included, are
 * passed over.
 */
#include "Core/CommandLine.h"

namespace Build {

std::vector<std::string> CommandLine::Split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool pending = false; // characters or a separator seen since the last word
    for (char c : text) {
        if (c == '-' || c == ' ') {
            // Pushed even when empty: "-mute -l x" gives "", "mute", "", "l" and "x".
            words.push_back(word);
            word.clear();
            pending = false;
        } else {
            word += c;
            pending = true;
        }
    }
    if (pending) words.push_back(word);
    return words;
}

StartUpValues CommandLine::Interpret(const std::vector<std::string>& words) {
    StartUpValues values;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "c") {
            values.showOptionsDialog = true;
        } else if (word == "l") {
            values.levelName = i + 1 < words.size() ? words[i + 1] : std::string();
            // Words after the level name are not read, so in "-l x -mute" the mute has no effect.
            break;
        } else if (word == "load") {
            values.saveName = i + 1 < words.size() ? words[i + 1] : std::string();
            // Steps over the save name, so that a save called "mute" is not taken for the command.
            ++i;
        } else if (word == "nomaterials") {
            values.materials = false;
        } else if (word == "mute") {
            values.mute = true;
        } else if (word == "francais") {
            values.languageIndex = 0;
        } else if (word == "english") {
            values.languageIndex = 1;
        }
    }
    if (values.levelName.empty()) values.levelName = "level001";
    return values;
}

std::string CommandLine::Join(int argc, const char* const* argv, int first) {
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (i > first) text += ' ';
        text += argv[i];
    }
    return text;
}

} // namespace Build
