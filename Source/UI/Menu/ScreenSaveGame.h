#pragma once
#include <string>
#include <vector>
#include "UI/Menu/Screen.h"

namespace CEGUI {
class Editbox;
class Listbox;
} // namespace CEGUI

namespace Build::Menu {

// The save window (screen 21): the saves of the save folder, a name to type
// (at most 20 letters, digits, "_", "+" or ","), the picture taken when the
// menu opened; it saves the running game under the name (asking before it
// overwrites a file) or deletes the file of that name.
class ScreenSaveGame : public Screen {
public:
    static constexpr const char* WindowName = "SaveGameWindow";
    static constexpr const char* ListName = "SGW_List";
    static constexpr const char* EditName = "SGW_Edit";
    static constexpr const char* Validation = "[a-zA-Z0-9_+,]*";
    static constexpr size_t MaxNameLength = 20;

    explicit ScreenSaveGame(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    void OnSelectionChanged();
    void OnTextChanged();
    // Asks first when the file exists; nothing for an empty name.
    void Save();
    void DoSave();
    void DeleteNamed();
    // The typed name without its characters of code 128 and above.
    std::string GetTypedName() const;
    const std::vector<std::string>& GetEntries() const { return m_entries; }

private:
    void Refill();

    CEGUI::Listbox* m_list = nullptr;
    CEGUI::Editbox* m_edit = nullptr;
    std::vector<std::string> m_entries;
};

} // namespace Build::Menu
