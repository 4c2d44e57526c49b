#pragma once
#include <memory>
#include <string>
#include "UI/Menu/Screen.h"

namespace Build {
class CheckListItem;
class CheckListTree;
} // namespace Build

namespace Build::Menu {

// The third briefing (screen 7): the placement rules of the project's sector
// types in a tree, one branch per tracable type of its own; its forward
// button leads to the cinematic and the level. The rules' items live until
// the next activation.
class ScreenBriefingGamma : public Screen {
public:
    static constexpr const char* WindowName = "SC_Gamma_BK";
    static constexpr const char* TreeName = "SCG_Tree";

    explicit ScreenBriefingGamma(Menu& menu);
    ~ScreenBriefingGamma() override;
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    const CheckListItem* GetRules() const { return m_rules.get(); }

private:
    std::unique_ptr<CheckListTree> m_tree;
    std::shared_ptr<CheckListItem> m_rules;
};

} // namespace Build::Menu
