#pragma once
#include <CEGUI/EventArgs.h>
#include <string>
#include "Graphics/GUIEventSubscriber.h"
#include "Mechanics/Projects/BalanceResult.h"

namespace CEGUI {
class TreeView;
class Window;
} // namespace CEGUI

namespace Build {

class TextTree;

// The modal window at the end of a project: the balance of the building,
// the money and the time against the project's, the customer's verdict and
// face, the points earned. Filling it gives the profile its points and
// records; OK leaves for the menu's demo information. Saving and loading are
// forbidden while it exists. The in-game interface owns it; its windows stay
// cached with the layout.
class EndGameWindow : public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* LayoutFile = "EndGame.layout";
    static constexpr const char* Prefix = "EG";
    static constexpr const char* ImagesetName = "Advisors";

    // Under the interface's root window.
    explicit EndGameWindow(CEGUI::Window* parent);
    ~EndGameWindow() override;

    // The current project's balance into the tree, then the verdict.
    void Fill();
    bool OnOk(const CEGUI::EventArgs& args);

    CEGUI::Window* GetRoot() const { return m_root; }
    const BalanceResult& GetResult() const { return m_result; }
    bool IsAnswered() const { return m_answered; }

    // The lines of the tree, as the tree view shows them.
    static void ShowTree(const TextTree& tree, CEGUI::TreeView& view);

private:
    CEGUI::Window* m_root = nullptr;
    BalanceResult m_result;
    bool m_answered = false;
};

} // namespace Build
