#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Build {

// What projects and the budget ask of the running game that the model cannot
// reach itself: the game shell and the in-game interface fill these in while
// they exist; tests set their own. Unset, nothing is shown, saving is not
// switched, the ground floor is 0 and landscaping is ignored. (The game time
// comes from GameTimeSource.)
struct ProjectServices {
    // Shows a text in the in-game interface window of that name ("Money", "Delay").
    std::function<void(const std::string& window, const std::string& text)> showText;
    // Allows or forbids saving and loading.
    std::function<void(bool allowed)> setSaveAllowed;
    // The running level's ground floor.
    std::function<int16_t()> groundFloor;
    // A LANDSCAPING element of a project file, for the landscaping catalogue.
    std::function<void(std::map<std::string, std::string>& attributes)> readLandscaping;
    // Undoes what a tutorial changed in the interface.
    std::function<void()> resetTutorialInterface;

    void ShowText(const std::string& window, const std::string& text) const {
        if (showText) showText(window, text);
    }
    int16_t GroundFloor() const { return groundFloor ? groundFloor() : int16_t(0); }

    static ProjectServices& Get();
};

} // namespace Build
