/*
 * Runs the graphics options dialog on top of the stored options. Run takes a snapshot and hands
 * the layout and itself to the dialog, which calls back when it opens, when a button is pressed
 * and when a selection changes. Selections are written and applied at once, so cancelling has to
 * write the snapshot back. One table of rows links each list to its label and option key, and so
 * serves the layout, the filling and the lookup.
 */
#include "Graphics/OptionsDialogController.h"
#include <sstream>

namespace Tarnwick::Graphics {

namespace {
struct RowSpec {
    int text;
    int y;
    int id;
    const char* key;
};
const RowSpec kRows[] = {
    {1898, 57, OptionsDialogController::ResolutionList, GraphicsOptions::Resolution},
    {1896, 72, OptionsDialogController::ColorDepthList, GraphicsOptions::ColorDepth},
    {1897, 87, OptionsDialogController::FsaaList, GraphicsOptions::Fsaa},
    {1925, 102, OptionsDialogController::VSyncList, GraphicsOptions::VerticalSynchronization},
    {1906, 117, OptionsDialogController::DisplayFrequencyList, GraphicsOptions::DisplayFrequency},
    {1902, 132, OptionsDialogController::TextureQualityList, GraphicsOptions::TextureQuality},
    {1909, 147, OptionsDialogController::BloomList, GraphicsOptions::Bloom},
    {1922, 162, OptionsDialogController::FullScreenList, GraphicsOptions::FullScreen},
};

// Cuts a UTF-8 text after its first max characters.
std::string Truncate(const std::string& text, size_t max) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut falls only
        // where a character begins. A two-byte letter followed by "a", cut at one, keeps both
        // bytes of the letter.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == max) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}
} // namespace

std::string OptionsDialogController::KeyOfList(int listId) {
    for (const RowSpec& row : kRows)
        if (row.id == listId) return row.key;
    return {};
}

// Both sides must be large enough: "1024x768" passes, "1280x720" fails on its height. Text after
// the height is ignored, and a value that does not parse counts as too small.
bool OptionsDialogController::IsLargeEnoughResolution(const std::string& value) {
    std::istringstream in(value);
    int width = 0, height = 0;
    char x = 0;
    if (!(in >> width >> x >> height) || x != 'x') return false;
    return width >= 1024 && height >= 768;
}

std::string OptionsDialogController::Text(int id) { return Truncate(m_options.GetText(id), MaxTextLength); }

Platform::OptionsDialogLayout OptionsDialogController::BuildLayout() {
    Platform::OptionsDialogLayout layout;
    layout.title = Text(1869);
    for (const RowSpec& row : kRows) layout.rows.push_back({row.y, row.id, Text(row.text)});
    layout.buttons = {{ResetButton, 10, 35, Text(1865), false},
                      {StartButton, 61, 75, Text(1923), true},
                      {NoStartButton, 138, 75, Text(1924), false},
                      {CancelButton, 215, 75, Text(1866), false}};
    layout.bannerFile = BannerFile;
    return layout;
}

void OptionsDialogController::FillLists(Platform::IOptionsDialog& dialog) {
    GraphicsOptionList list = m_options.GetOptions();
    for (const RowSpec& row : kRows) {
        GraphicsOption entry;
        auto it = list.find(row.key);
        if (it != list.end()) entry = it->second;
        std::vector<std::string> items;
        int selected = -1;
        if (!entry.current.empty()) {
            for (const auto& [value, text] : entry.values) {
                if (row.id == ResolutionList && !IsLargeEnoughResolution(value)) continue;
                // The index counts the items kept, not the values. Of 800x600, 1024x768 and
                // 1280x1024 the first is skipped, so a current 1280x1024 gives 1. A current
                // resolution that is itself skipped leaves -1.
                if (value == entry.current) selected = static_cast<int>(items.size());
                items.push_back(text.c_str());
            }
        } else {
            // An option that is missing or has no current value shows a single dash, already
            // selected.
            items.push_back("-");
            selected = 0;
        }
        dialog.SetListItems(row.id, items, selected);
    }
}

bool OptionsDialogController::Run(Platform::IOptionsDialog& dialog) {
    // Taken before the dialog runs, because its callbacks change the stored settings while it is
    // open.
    GraphicsOptionList snapshot = m_options.GetOptions();
    int result = dialog.Run(BuildLayout(), *this);
    switch (result) {
    // Leaving without starting keeps the changes made; only cancelling puts the old values back.
    case NoStartButton: return false;
    case CancelButton:
        for (const auto& [key, option] : snapshot) m_options.SetSetting(key, option.current);
        return false;
    default: // started, or the dialog could not be shown
        return true;
    }
}

void OptionsDialogController::OnOpen(Platform::IOptionsDialog& dialog) {
    FillLists(dialog);
    dialog.FocusButton(StartButton);
}

void OptionsDialogController::OnButton(Platform::IOptionsDialog& dialog, int buttonId) {
    switch (buttonId) {
    case ResetButton:
        m_options.ResetGraphicsSettings();
        FillLists(dialog);
        break;
    case StartButton:
    case NoStartButton:
    case CancelButton: dialog.End(buttonId); break;
    default: break;
    }
}

void OptionsDialogController::OnSelectionChanged(Platform::IOptionsDialog& dialog, int listId) {
    std::string key = KeyOfList(listId);
    std::string text = dialog.GetSelectedText(listId);
    GraphicsOptionList list = m_options.GetOptions();
    auto it = list.find(key);
    if (it != list.end())
        for (const auto& [value, display] : it->second.values)
            if (display.c_str() == text) {
                m_options.SetSetting(key, value);
                break;
            }
    m_options.ApplyGraphicsSettings();
    // The options are read again after applying, so that the lists show the values now held.
    FillLists(dialog);
}

} // namespace Tarnwick::Graphics
