#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <functional>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"

namespace CEGUI {
class Window;
}

namespace Build::Menu {

class Menu;

// One screen of a menu: its window in the menu's layout, found when wired,
// shown by Activate and hidden by Deactivate; the imagesets it loaded, which
// go with it, and the one picture it shows from a file of its own.
class Screen : public Tarnwick::GUIEventSubscriber {
public:
    // The image every temporary imageset holds.
    static constexpr const char* TempImageName = "full_image";

    // Constructed before the menu's layout exists: only imagesets and fields.
    Screen(Menu& menu, bool modal);
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Finds the screen's window; screens find and subscribe their widgets after it.
    virtual void Wire();
    virtual void Activate();
    virtual void Deactivate();
    // The screen's window name.
    virtual std::string GetName() const = 0;
    // The escape key while the screen is current.
    virtual void Escape() = 0;

    CEGUI::Window* GetWindow() const { return m_window; }
    Menu& GetMenu() const { return m_menu; }
    bool IsModal() const { return m_modal; }
    static CEGUI::Window* GetWidget(const std::string& name);
    // Creates the imageset of the file name + ".imageset", which must define one of that name.
    void LoadImageset(const std::string& name);
    const std::vector<std::string>& GetImagesets() const { return m_imagesets; }
    // The static image shows the picture of the file, through an imageset of its
    // own; a folder given is indexed again first, for a file written since the
    // game started. A picture that does not load leaves the image empty.
    void SetTempImage(const std::string& widget, const std::string& file, const std::string& folder = "");
    // The resource location of the folder, indexed again (when it is one).
    static void RefreshFolder(const std::string& folder);
    void ReleaseTempImage();
    bool HasTempImage() const { return !m_tempWidget.empty(); }
    // "Set/Image" of the temporary imageset of a widget.
    static std::string TempImageOf(const std::string& widget) { return widget + "_tempSet/" + TempImageName; }

protected:
    // Click handlers: the left button only, or any button.
    void OnLeftClick(const std::string& widget, std::function<void()> action);
    void OnAnyClick(const std::string& widget, std::function<void()> action);
    void OnEvent(const std::string& widget, const CEGUI::String& event, std::function<void()> action);

    Menu& m_menu;

private:
    CEGUI::Window* m_window = nullptr;
    bool m_modal;
    std::vector<std::string> m_imagesets;
    std::string m_tempWidget;
};

} // namespace Build::Menu
