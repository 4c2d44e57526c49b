#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The third briefing (screen 7): the placement rules of the project's sector
// types in a tree; its forward button leads to the cinematic and the level.
// The rules' check lists are not built yet, so the tree stays empty.
class ScreenBriefingGamma : public Screen {
public:
    static constexpr const char* WindowName = "SC_Gamma_BK";
    static constexpr const char* TreeName = "SCG_Tree";

    explicit ScreenBriefingGamma(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
};

} // namespace Build::Menu
