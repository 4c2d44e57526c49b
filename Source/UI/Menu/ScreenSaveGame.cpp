/*
 * Lets the player pick or type a name and saves or deletes under it. The edit box holds the name
 * that counts: choosing a list entry copies its name there, and Save, DoSave and DeleteNamed read
 * it back through GetTypedName. Questions are answered later through the box's yesSignal, so the
 * work continues in a second method. Both list and edit box report changes, and their two handlers
 * set each other off.
 */
#include "UI/Menu/ScreenSaveGame.h"
#include <CEGUI/CEGUI.h>
#include "Core/Save/SaveNames.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GraphicsText.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Stream.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/SavedGameStart.h"
#include "UI/Menu/ScreenLoadGame.h"

namespace Build::Menu {

namespace {
// Returns the open question at once; the caller connects yesSignal to say what a yes does.
InfoBox* Ask(const char* textId) {
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    return new InfoBox(InfoBox::Question, texts.GetTextForName("566"), texts.GetTextForName(textId));
}
} // namespace

void ScreenSaveGame::Wire() {
    Screen::Wire();
    m_list = static_cast<CEGUI::Listbox*>(GetWidget(ListName));
    m_edit = static_cast<CEGUI::Editbox*>(GetWidget(EditName));
    OnLeftClick("SGW_Delete", [this] {
        if (GetTypedName().empty()) return;
        Ask("1852")->yesSignal.connect([this](const CEGUI::EventArgs&) { DeleteNamed(); });
    });
    OnLeftClick("SGW_Back", [this] { Escape(); });
    OnLeftClick("SGW_Save", [this] { Save(); });
    OnEvent(ListName, CEGUI::Listbox::EventSelectionChanged, [this] { OnSelectionChanged(); });
    OnEvent(EditName, CEGUI::Editbox::EventTextAccepted, [this] { Save(); });
    OnEvent(EditName, CEGUI::Window::EventTextChanged, [this] { OnTextChanged(); });
}

void ScreenSaveGame::Activate() {
    Screen::Activate();
    Refill();
    // Nothing is named yet, so neither button has anything to work on until a selection or typed
    // text enables them.
    GetWidget("SGW_Save")->setEnabled(false);
    GetWidget("SGW_Delete")->setEnabled(false);
    m_edit->setText("");
    m_edit->setReadOnly(false);
    m_edit->activate();
    m_edit->setValidationString(Validation);
    m_edit->setMaxTextLength(MaxNameLength);
    SetTempImage("SGW_Thumbnail", "thumbnail.png", "Data/Interface");
}

void ScreenSaveGame::Escape() { m_menu.ShowScreen(Menu::InGameRootScreen); }

void ScreenSaveGame::Refill() { ScreenLoadGame::FillList(*m_list, m_entries); }

std::string ScreenSaveGame::GetTypedName() const { return Toolbox::StripNonAscii(m_edit->getText().c_str()); }

void ScreenSaveGame::OnSelectionChanged() {
    const std::string entry = ScreenLoadGame::SelectedEntry(*m_list, m_entries);
    // Clearing the selection in OnTextChanged raises this event again; an empty entry ends that
    // nested call instead of going round once more.
    if (entry.empty()) return;
    GetWidget("SGW_Save")->setEnabled(true);
    GetWidget("SGW_Delete")->setEnabled(true);
    const std::string file = ScreenLoadGame::FileNameOf(entry);
    // Cuts the four characters of ".sav": "town.sav" gives "town", and the picture looked for is
    // "town.png".
    const std::string name = file.substr(0, file.size() - 4);
    const std::string thumbnail = name + ".png";
    // The text change clears the selection.
    m_edit->setText(name);
    if (Tarnwick::Stream::FileExists(std::string(SaveNames::Folder) + "/" + thumbnail))
        SetTempImage("SGW_Thumbnail", thumbnail, SaveNames::Folder);
}

void ScreenSaveGame::OnTextChanged() {
    // A typed name need not be the selected entry's, so the selection goes. The name in the edit
    // box remains and decides the buttons.
    m_list->clearAllSelections();
    const bool named = !m_edit->getText().empty();
    GetWidget("SGW_Save")->setEnabled(named);
    GetWidget("SGW_Delete")->setEnabled(named);
}

void ScreenSaveGame::Save() {
    const std::string name = GetTypedName();
    // An empty name saves nothing, as the disabled button.
    if (name.empty()) return;
    // The name is checked without its extension, and before any path is made from it. A refused
    // name leaves the window open for another try.
    if (!SaveNames::IsValidBaseName(name)) {
        SavedGameStart::Refuse("The game was not saved: \"" + name + "\" is not a save name.");
        return;
    }
    if (Tarnwick::Stream::FileExists(SaveNames::PathOf(name + ".sav"))) {
        // The file is not touched yet; DoSave runs only on a yes, and a no leaves the old save as
        // it was.
        Ask("1853")->yesSignal.connect([this](const CEGUI::EventArgs&) { DoSave(); });
        return;
    }
    DoSave();
}

void ScreenSaveGame::DoSave() {
    // Read and checked again, because after a question this runs later than Save and takes the
    // text the edit box holds by then.
    const std::string name = GetTypedName();
    if (!SaveNames::IsValidBaseName(name)) return;
    GameEngine& engine = GameEngine::GetInstance();
    // With a level loaded the game is saved together with its thumbnail; with no level name there
    // is just the profile to save.
    if (!engine.GetCurrentLevelName().empty())
        engine.SaveGame(name + ".sav", GameEngine::ThumbnailFile);
    else
        engine.SaveProfile(name + ".sav");
    Refill();
    m_menu.Close();
}

void ScreenSaveGame::DeleteNamed() {
    std::string name = GetTypedName();
    // Accepts the name with or without its extension: "town" becomes "town.sav", while "town.sav"
    // stays as it is.
    if (!SaveNames::EndsWith(name, ".sav")) name += ".sav";
    if (!SaveNames::IsValidFileName(name)) return;
    const std::string path = SaveNames::PathOf(name);
    if (Tarnwick::Stream::FileExists(path)) Tarnwick::Stream::RemoveFile(path);
    // The list is read again even when no file was found, so it follows what the folder holds now.
    Refill();
}

} // namespace Build::Menu
