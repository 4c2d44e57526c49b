#pragma once
#include <CEGUI/Event.h>

namespace CEGUI {
class Window;
}

namespace Build {

// The button that asks the architect for the sector mode (message 37
// without a type): the floor being designed and its first type. A stand-in
// until the interface's architect window comes.
class ArchitectButton {
public:
    static constexpr const char* LayoutFile = "ArchitectButton.layout";
    static constexpr const char* Prefix = "ArchitectButton_";
    static constexpr const char* ButtonName = "Architect";

    explicit ArchitectButton(CEGUI::Window* parent);
    ~ArchitectButton();
    ArchitectButton(const ArchitectButton&) = delete;
    ArchitectButton& operator=(const ArchitectButton&) = delete;

    CEGUI::Window* GetButton() const { return m_button; }

private:
    CEGUI::Window* m_root = nullptr;
    CEGUI::Window* m_button = nullptr;
    CEGUI::Event::Connection m_connection;
};

} // namespace Build
