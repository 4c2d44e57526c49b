#pragma once
#include <cstdint>
#include <string>

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The window of the workforce's columns (careers, CVs, crews, advisors,
// catalogues). A stand-in until the organisation window is built: it has no
// window and no columns, is never visible and saves nothing.
class OrganizationWindow {
public:
    // Empty for its default layout.
    explicit OrganizationWindow(const std::string& layout = std::string()) : m_layout(layout) {}

    void Show() {}
    void Hide() {}
    void SelectPage(int32_t page) { (void)page; }
    bool IsVisible() const { return false; }
    CEGUI::Window* GetWindow() const { return nullptr; }
    void Serialize(Tarnwick::Serializer& serializer) { (void)serializer; }

private:
    std::string m_layout;
};

} // namespace Build
