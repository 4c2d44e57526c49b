#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What the graphics options dialog shows. Positions and sizes are in dialog
// units; the toolkit scales them.
struct OptionsDialogLayout {
    struct Row {
        int labelY;
        int listId;
        std::string label;
    };
    struct Button {
        int id;
        int x;
        int width;
        std::string text;
        bool isDefault;
    };
    std::string title;
    int width = 300;
    int height = 205;
    std::vector<Row> rows;
    std::vector<Button> buttons;
    int buttonY = 182;
    std::string bannerFile; // shown at the top when the file can be read
};

// The options dialog as the options logic sees it; a fake stands in for tests.
class IOptionsDialog {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnOpen(IOptionsDialog& dialog) = 0;
        virtual void OnButton(IOptionsDialog& dialog, int buttonId) = 0;
        // Only the player's own choices reach it, never SetListItems.
        virtual void OnSelectionChanged(IOptionsDialog& dialog, int listId) = 0;
    };

    virtual ~IOptionsDialog() = default;
    // Shows the dialog and returns the result given to End, or -1 when the
    // dialog cannot be created (no display).
    virtual int Run(const OptionsDialogLayout& layout, Handler& handler) = 0;
    // Replaces a list's items; selected is an index into items, or -1 for none.
    virtual void SetListItems(int listId, const std::vector<std::string>& items, int selected) = 0;
    virtual std::string GetSelectedText(int listId) = 0;
    virtual void FocusButton(int buttonId) = 0;
    virtual void End(int result) = 0;
};

// The dialog on GTK 3.
std::unique_ptr<IOptionsDialog> CreateGtkOptionsDialog();

} // namespace Platform
