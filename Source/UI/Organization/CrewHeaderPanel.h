#pragma once
#include <array>
#include <string>

namespace CEGUI {
class Window;
}

namespace Build {

class Crew;

// The header of a crew's columns: the crew's name, the column's title and
// the crew's eight coefficients in a panel. Its widgets belong to the
// widget handler; the column that loads it keeps it.
class CrewHeaderPanel {
public:
    static constexpr const char* Layout = "OrganizationColumn_HeaderInfoPanel_Crew.layout";
    static const char* const IndicatorNames[8];

    // Loads the header with the column's name as prefix into the header info panel.
    void Load(const std::string& columnName, CEGUI::Window* headerInfoPanel);
    // Name, title and coefficients; a missing crew leaves the texts.
    void Fill(const Crew* crew, const char* titleTextId);
    // Large headers show the name and the values, normal ones the title.
    void ShowLarge(bool large);

    CEGUI::Window* GetNameText() const { return m_name; }
    CEGUI::Window* GetTypeText() const { return m_type; }
    CEGUI::Window* GetIndicatorsPanel() const { return m_indicators; }
    CEGUI::Window* GetIndicatorText(size_t index) const { return m_values.at(index); }
    CEGUI::Window* GetDestroyButton() const { return m_destroy; }

private:
    CEGUI::Window* m_name = nullptr;
    CEGUI::Window* m_type = nullptr;
    CEGUI::Window* m_destroy = nullptr;
    CEGUI::Window* m_indicators = nullptr;
    std::array<CEGUI::Window*, 8> m_values{};
};

} // namespace Build
