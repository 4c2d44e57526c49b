/*
 * Shows the key bindings in a two-column list and turns raw key presses into new ones. Activate
 * fills the list from KeyShortcuts and connects Capture to the input listener; Deactivate cuts
 * that connection. The event number stored in each key cell links a row to its binding, and
 * Capture, GetKeyText and SelectEvent find their rows by it. Rebinding goes through KeyShortcuts,
 * whose pending changes are applied by OK and cancelled by Escape.
 */
#include "UI/Menu/ScreenOptionsShortcuts.h"
#include <CEGUI/CEGUI.h>
#include <vector>
#include "Core/Keys/KeyShortcuts.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

namespace {
CEGUI::String Utf8(const std::string& text) { return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str())); }

// The caller gets a heap item and hands it to the list with setItem. CEGUI's items are deleted by
// their list by default, so nobody else may delete it.
CEGUI::ListboxTextItem* Item(const std::string& text) {
    auto* item = new CEGUI::ListboxTextItem(Utf8(text));
    item->setSelectionBrushImage("TambleLook/Selection_Brush");
    item->setSelectionColours(CEGUI::Colour(ScreenOptionsShortcuts::SelectionColour));
    return item;
}
} // namespace

void ScreenOptionsShortcuts::Wire() {
    Screen::Wire();
    m_list = static_cast<CEGUI::MultiColumnList*>(GetWidget(ListName));
    OnLeftClick("OSW_Cancel", [this] { Escape(); });
    OnLeftClick("OSW_Ok", [this] {
        KeyShortcuts::GetInstance().ApplyPending();
        m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
    });
    OnLeftClick("OSW_Reset", [] {});
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    // The ids 0 and 1 are those Activate gives to setItem: event names in column 0, keys in column
    // 1. They also match the positions the grid lookups use.
    m_list->addColumn(texts.GetTextForName("_2006"), 0, CEGUI::UDim(0.6f, 0));
    m_list->addColumn(texts.GetTextForName("_2007"), 1, CEGUI::UDim(0.455f, 0));
    // Selecting a cell selects its whole row, which Capture relies on to reach the key cell from
    // the first selected one.
    m_list->setSelectionMode(CEGUI::MultiColumnList::RowSingle);
    m_list->setUserColumnSizingEnabled(false);
}

void ScreenOptionsShortcuts::Activate() {
    Screen::Activate();
    std::vector<std::string> names, keys;
    std::vector<int> events;
    KeyShortcuts::GetInstance().FillBindingList(names, keys, events);
    // Removes the rows of an earlier visit and deletes their items, but keeps the columns made in
    // Wire.
    m_list->resetList();
    for (size_t i = 0; i < names.size(); ++i) {
        const unsigned row = m_list->addRow();
        m_list->setItem(Item(names[i]), 0, row);
        CEGUI::ListboxTextItem* key = Item(keys[i]);
        key->setID(unsigned(events[i]));
        // The event number itself is stored in the pointer, not an address; readers cast it back
        // and must not dereference it.
        key->setUserData(reinterpret_cast<void*>(intptr_t(events[i])));
        m_list->setItem(key, 1, row);
    }
    // Without an input listener the list is still shown, but no key is captured. Assigning to the
    // scoped connection drops any earlier one, so a second Activate does not capture each key
    // twice.
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> input =
            Tarnwick::Graphics::Engine::GetInstance().GetInputListener())
        m_keys = input->KeyPressedRaw.connect([this](Tarnwick::Graphics::KeyDetail& detail) { Capture(detail); });
}

void ScreenOptionsShortcuts::Deactivate() {
    Screen::Deactivate();
    // Keys pressed on other screens must not rebind a row still selected here.
    m_keys.disconnect();
}

void ScreenOptionsShortcuts::Escape() {
    KeyShortcuts::GetInstance().CancelPending();
    m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
}

void ScreenOptionsShortcuts::Capture(const Tarnwick::Graphics::KeyDetail& detail) {
    CEGUI::ListboxItem* first = m_list->getFirstSelectedItem();
    // A press flagged as a modifier changes nothing and leaves the row selected, so the wait for a
    // key goes on.
    if (!first || detail.modifier) return;
    // The first selected item is the name in column 0, the next one the key in column 1 of the
    // same row.
    CEGUI::ListboxItem* key = m_list->getNextSelected(first);
    if (!key) return;
    const int event = int(reinterpret_cast<intptr_t>(key->getUserData()));
    // EventCount stands for no event. If Rebind leaves it there, no other row has to be emptied.
    int displaced = KeyShortcuts::EventCount;
    const std::string text = KeyShortcuts::GetInstance().Rebind(event, detail, displaced);
    key->setText(Utf8(text));
    if (displaced != KeyShortcuts::EventCount)
        for (unsigned row = 0; row < m_list->getRowCount(); ++row) {
            CEGUI::ListboxItem* other = m_list->getItemAtGridReference(CEGUI::MCLGridRef(row, 1));
            if (other && int(reinterpret_cast<intptr_t>(other->getUserData())) == displaced) other->setText("");
        }
    // Ends the capture: the next key press finds no selection and returns early.
    m_list->clearAllSelections();
    // The texts were changed on the items directly, so the list has to be told to lay out and draw
    // them again.
    m_list->handleUpdatedItemData();
}

std::string ScreenOptionsShortcuts::GetKeyText(int event) const {
    for (unsigned row = 0; row < m_list->getRowCount(); ++row) {
        CEGUI::ListboxItem* item = m_list->getItemAtGridReference(CEGUI::MCLGridRef(row, 1));
        if (item && int(reinterpret_cast<intptr_t>(item->getUserData())) == event) return item->getText().c_str();
    }
    return "";
}

void ScreenOptionsShortcuts::SelectEvent(int event) {
    for (unsigned row = 0; row < m_list->getRowCount(); ++row) {
        CEGUI::ListboxItem* item = m_list->getItemAtGridReference(CEGUI::MCLGridRef(row, 1));
        if (item && int(reinterpret_cast<intptr_t>(item->getUserData())) == event)
            m_list->setItemSelectState(CEGUI::MCLGridRef(row, 1), true);
    }
}

} // namespace Build::Menu
