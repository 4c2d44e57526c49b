#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "UI/Menu/Screen.h"

namespace CEGUI {
class Listbox;
}

namespace Build::Menu {

// The load window (screens 12 and 20): the saves of the save folder with
// their times, the thumbnail of the one selected; it loads or deletes it.
// Each line keeps the file it was listed for.
class ScreenLoadGame : public Screen {
public:
    static constexpr const char* WindowName = "LoadGameWindow";
    static constexpr const char* ListName = "LGW_List";
    static constexpr const char* FontName = "List_LoadSave";
    static constexpr uint32_t TextColour = 0xFFCFEBE0;
    static constexpr uint32_t SelectionColour = 0xFFFFF799;

    explicit ScreenLoadGame(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // The save files of the save folder, as folder/name.
    static std::vector<std::string> ListSaves();
    // "name" then the time at column 25: "hh:mm - dd/mm/yyyy".
    static std::string LineText(const std::string& name, uint16_t hour, uint16_t minute, uint16_t day,
                                uint16_t month, uint16_t year);
    // Lists the entries whose file still exists; the list keeps them, by line.
    static void FillList(CEGUI::Listbox& list, std::vector<std::string>& entries);
    // The entry of the first selected line; empty for none.
    static std::string SelectedEntry(const CEGUI::Listbox& list, const std::vector<std::string>& entries);
    // The entry after its last "/".
    static std::string FileNameOf(const std::string& entry);

    void OnSelectionChanged();
    void Load();
    void DeleteSelected();
    const std::vector<std::string>& GetEntries() const { return m_entries; }

private:
    CEGUI::Listbox* m_list = nullptr;
    std::vector<std::string> m_entries;
};

} // namespace Build::Menu
