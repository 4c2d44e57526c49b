#pragma once
#include <cstdint>
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The second briefing (screen 6): the current project's budget and time, and
// bars of the quality, usage and ecology stars it expects.
class ScreenBriefingBeta : public Screen {
public:
    static constexpr const char* WindowName = "SC_Beta_BK";
    static constexpr uint32_t TextColour = 0xFFCFEBE0;

    explicit ScreenBriefingBeta(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // The label of the ecology key factor: text 2101 to 2107, empty for others.
    static std::string EcologyTextId(int32_t keyFactor);
    // "%2.0f" of the budget.
    static std::string BudgetText(float budget);
};

} // namespace Build::Menu
