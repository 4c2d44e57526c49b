#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The game page (screens 16 and 25): the advisors, the arrows and the floor
// highlight of the help, set at once in the settings and the running
// interface; Cancel puts back those found on opening.
class ScreenOptionsGame : public Screen {
public:
    static constexpr const char* WindowName = "OptionsGameWindow";
    static constexpr const char* AdvisorKey = "/SETTINGS/GAMEPLAY/HELP/SHOWADVISOR";
    static constexpr const char* ArrowKey = "/SETTINGS/GAMEPLAY/HELP/SHOWARROW";
    static constexpr const char* HelpKey = "/SETTINGS/GAMEPLAY/HELP/SHOWHIGHLIGHT";

    explicit ScreenOptionsGame(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
    void Apply(bool advisor, bool arrow, bool help);

private:
    bool m_advisor = true, m_arrow = true, m_help = true;
};

} // namespace Build::Menu
