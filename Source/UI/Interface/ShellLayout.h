#pragma once
#include <CEGUI/Event.h>
#include <functional>
#include <string>
#include <vector>

namespace CEGUI {
class Window;
}

namespace Build {

// One layout of the stand-in screens, loaded through the GUI widget handler
// with its own name prefix (which puts in the texts of the chosen language)
// and shown as the GUI sheet: its windows by name and its button clicks.
class ShellLayout {
public:
    // "ShellMenu.layout" gets the prefix "ShellMenu_".
    explicit ShellLayout(const std::string& file);
    ~ShellLayout();
    ShellLayout(const ShellLayout&) = delete;
    ShellLayout& operator=(const ShellLayout&) = delete;

    CEGUI::Window* GetRoot() const { return m_root; }
    // A window of the layout by its name in the file.
    CEGUI::Window* Get(const std::string& name) const;
    // Runs the action when the button is clicked, after its click sound.
    void OnClicked(const std::string& name, std::function<void()> action);
    void Show();

private:
    std::string m_prefix;
    CEGUI::Window* m_root = nullptr;
    std::vector<CEGUI::Event::Connection> m_connections;
};

} // namespace Build
