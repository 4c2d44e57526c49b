/*
 * Lists the save files and loads or deletes the one selected. FillList gives each line an ID that
 * is its index in m_entries, and SelectedEntry turns the selected line back into a file through
 * it. Load, DeleteSelected and the button states all rely on that link, so the list and the
 * entries have to be filled together.
 */
#include "UI/Menu/ScreenLoadGame.h"
#include <CEGUI/CEGUI.h>
#include <boost/format.hpp>
#include "Core/Save/SaveNames.h"
#include "Core/Shell/GameEngine.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Stream.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/SavedGameStart.h"

namespace Build::Menu {

namespace {
// Loads the list's font on first use; the font file has to define it under FontName, the name the
// lines ask for.
void EnsureFont() {
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    if (!fonts.isDefined(ScreenLoadGame::FontName))
        fonts.createFromFile(std::string(ScreenLoadGame::FontName) + ".font");
}
} // namespace

void ScreenLoadGame::Wire() {
    Screen::Wire();
    m_list = static_cast<CEGUI::Listbox*>(GetWidget(ListName));
    OnLeftClick("LGW_Delete", [this] {
        if (SelectedEntry(*m_list, m_entries).empty()) return;
        Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
        auto* box = new InfoBox(InfoBox::Question, texts.GetTextForName("566"), texts.GetTextForName("1852"));
        // The selection is read again on yes, so the line deleted is the one selected at that
        // moment.
        box->yesSignal.connect([this](const CEGUI::EventArgs&) { DeleteSelected(); });
    });
    OnLeftClick("LGW_Back", [this] { Escape(); });
    OnLeftClick("LGW_Load", [this] { Load(); });
    OnEvent(ListName, CEGUI::Listbox::EventSelectionChanged, [this] { OnSelectionChanged(); });
    AddConnection(m_list->subscribeEvent(CEGUI::Window::EventMouseDoubleClick, [this](const CEGUI::EventArgs& args) {
        // The event comes for a double click of any button, hence the check; Load itself ignores a
        // click with nothing selected.
        if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) Load();
        return true;
    }));
}

void ScreenLoadGame::Activate() {
    Screen::Activate();
    m_list->resetList();
    m_list->activate();
    // Filled anew on each activation, so saves written or removed in the meantime show up
    // correctly. The new lines start unselected, which is why both buttons are disabled below.
    FillList(*m_list, m_entries);
    GetWidget("LGW_Load")->setEnabled(false);
    GetWidget("LGW_Delete")->setEnabled(false);
}

void ScreenLoadGame::Escape() { m_menu.ShowScreenFor(Menu::InGameRootScreen, Menu::RootScreen); }

std::vector<std::string> ScreenLoadGame::ListSaves() {
    std::vector<std::string> entries;
    for (const std::string& entry : Tarnwick::Stream::ListFiles(SaveNames::Folder, "*.sav")) entries.push_back(entry);
    return entries;
}

std::string ScreenLoadGame::LineText(const std::string& name, uint16_t hour, uint16_t minute, uint16_t day,
                                     uint16_t month, uint16_t year) {
    // The tab pads to column 25, so the times line up under each other; a longer name is followed
    // by just the one space. 9, 5, 3, 2, 2024 gives "09:05 - 03/02/2024".
    return (boost::format("%s %|25t|%02d:%02d - %02d/%02d/%04d") % name % hour % minute % day % month % year).str();
}

std::string ScreenLoadGame::FileNameOf(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

void ScreenLoadGame::FillList(CEGUI::Listbox& list, std::vector<std::string>& entries) {
    EnsureFont();
    list.resetList();
    entries.clear();
    for (const std::string& entry : ListSaves()) {
        Tarnwick::Stream::FileTime time{};
        try {
            time = Tarnwick::Stream::GetFileTime(entry);
        } catch (const Tarnwick::Stream::FileError&) {
            continue; // gone since the folder was listed
        }
        const std::string text =
            LineText(FileNameOf(entry), time.hour, time.minute, time.day, time.month, time.year);
        // The ID is the index the entry gets in the push_back below. A file skipped above leaves
        // no gap: if the second of three is gone, the others get 0 and 1. The list owns the item
        // once it is added.
        auto* item = new CEGUI::ListboxTextItem(text, uint32_t(entries.size()));
        item->setTextColours(CEGUI::Colour(TextColour));
        item->setFont(FontName);
        item->setSelectionColours(CEGUI::Colour(SelectionColour));
        item->setSelectionBrushImage("TambleLook/Selection_Brush");
        list.addItem(item);
        entries.push_back(entry);
    }
}

std::string ScreenLoadGame::SelectedEntry(const CEGUI::Listbox& list, const std::vector<std::string>& entries) {
    const CEGUI::ListboxItem* item = list.getFirstSelectedItem();
    // Goes by the ID and not by the line's position, which shifts when a line above is removed.
    if (!item || item->getID() >= entries.size()) return "";
    return entries[item->getID()];
}

void ScreenLoadGame::OnSelectionChanged() {
    const std::string entry = SelectedEntry(*m_list, m_entries);
    GetWidget("LGW_Load")->setEnabled(!entry.empty());
    GetWidget("LGW_Delete")->setEnabled(!entry.empty());
    if (entry.empty()) return;
    const std::string name = FileNameOf(entry);
    // Swaps the four characters of ".sav", which the "*.sav" filter of ListSaves guarantees:
    // "a.sav" becomes "a.png".
    const std::string thumbnail = name.substr(0, name.size() - 4) + ".png";
    if (Tarnwick::Stream::FileExists(std::string(SaveNames::Folder) + "/" + thumbnail))
        SetTempImage("LGW_Thumbnail", thumbnail, SaveNames::Folder);
}

void ScreenLoadGame::Load() {
    const std::string entry = SelectedEntry(*m_list, m_entries);
    if (entry.empty()) return;
    SavedGameStart::Start(m_menu, FileNameOf(entry), GameEngine::StateCityMap, true);
}

void ScreenLoadGame::DeleteSelected() {
    const CEGUI::ListboxItem* item = m_list->getFirstSelectedItem();
    const std::string entry = SelectedEntry(*m_list, m_entries);
    if (entry.empty()) return;
    Tarnwick::Stream::RemoveFile(entry);
    m_list->removeItem(item);
    OnSelectionChanged();
}

} // namespace Build::Menu
