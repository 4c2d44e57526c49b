#pragma once
#include <CEGUI/Event.h>
#include <string>
#include <vector>
#include "UI/CheckLists/CheckListTree.h"

namespace CEGUI {
class EventArgs;
class TreeView;
class Window;
} // namespace CEGUI

namespace Build {

// A check list's window: the layout "commonLayouts/checkList.layout" under
// the list's name, its conditions tree (whose nodes are the items' lines,
// with the "Advisors" icons), its title, its validation button and its
// cancel button with the look's close images, under "IHMRoot". Clicks go to
// the list, the left button's only.
class CheckListWindow : public CheckListTree {
public:
    static constexpr const char* LayoutFile = "commonLayouts/checkList.layout";
    static constexpr const char* ParentName = "IHMRoot";

    // Throws the widget handler's error when a widget is missing.
    explicit CheckListWindow(CheckList& list);
    // The lines go, then the window.
    ~CheckListWindow() override;
    CheckListWindow(const CheckListWindow&) = delete;
    CheckListWindow& operator=(const CheckListWindow&) = delete;

    void SetVisible(bool visible) override;
    void SetValidationEnabled(bool enabled) override;

    CEGUI::Window* GetWindow() const { return m_window; }
    CEGUI::Window* GetValidationButton() const { return m_validation; }
    CEGUI::Window* GetCancelButton() const { return m_cancel; }

    // The maker the in-game interface installs for check lists.
    static std::unique_ptr<ICheckListView> Create(CheckList& list);

private:
    bool OnItemClicked(const CEGUI::EventArgs& args);

    CheckList& m_list;
    CEGUI::Window* m_window = nullptr;
    CEGUI::Window* m_validation = nullptr;
    CEGUI::Window* m_cancel = nullptr;
    CEGUI::Window* m_title = nullptr;
    CEGUI::Window* m_message = nullptr;
    std::vector<CEGUI::Event::Connection> m_connections;
};

} // namespace Build
