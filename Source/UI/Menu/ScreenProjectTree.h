#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// Every listed project in a tree (screen 2, which only a request for it
// shows): a double click on one starts its level at once.
class ScreenProjectTree : public Screen {
public:
    static constexpr const char* WindowName = "Menu_treeViewContainer";
    static constexpr const char* TreeName = "Menu_treeView";

    explicit ScreenProjectTree(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override {}
    void StartProject(const std::string& name);
};

} // namespace Build::Menu
