#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include "Graphics/KeyDetail.h"
#include "UI/Menu/Screen.h"

namespace CEGUI {
class MultiColumnList;
}

namespace Build::Menu {

// The shortcuts page (screens 17 and 26): each key event with its key; the
// next key pressed while a row is selected becomes that event's key, taken
// from the event that held it. The changes wait in the key shortcuts'
// pending copy until OK applies them; Cancel drops them.
class ScreenOptionsShortcuts : public Screen {
public:
    static constexpr const char* WindowName = "OptionsShortcutsWindow";
    static constexpr const char* ListName = "OSW_List";
    static constexpr uint32_t SelectionColour = 0xFFA76100;

    explicit ScreenOptionsShortcuts(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // A key press while the page is shown.
    void Capture(const Tarnwick::Graphics::KeyDetail& detail);
    // The key text of an event's row; empty when it has no row.
    std::string GetKeyText(int event) const;
    // Selects the row of the event.
    void SelectEvent(int event);

private:
    CEGUI::MultiColumnList* m_list = nullptr;
    boost::signals2::scoped_connection m_keys;
};

} // namespace Build::Menu
