#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The options hub (screens 13 and 22): the video, audio, game and shortcut
// pages; leaving it writes the settings file.
class ScreenOptions : public Screen {
public:
    static constexpr const char* WindowName = "OptionsWindow";

    explicit ScreenOptions(Menu& menu);
    void Wire() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
};

} // namespace Build::Menu
