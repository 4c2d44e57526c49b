#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The first briefing (screen 5): the current project's title and description.
class ScreenBriefingAlpha : public Screen {
public:
    static constexpr const char* WindowName = "SC_Alpha_BK";

    explicit ScreenBriefingAlpha(Menu& menu);
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
};

} // namespace Build::Menu
