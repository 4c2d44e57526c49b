#pragma once
#include <array>
#include <string>
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Build {

class ILevelMetrics;

// Reads the shared level configuration files, which hold sections for many
// levels, areas, climates and ambiances, and applies the metric elements of
// the current level's sections. A LEVEL section of the level names its area,
// climate and ambiance; the AREA, CLIMATE and AMBIANCE sections of those names
// then apply as well. A section lasts until the next section element starts,
// across the end of the section and of the file.
class LevelConfigurationReader : public Tarnwick::ZobrelItem {
public:
    static constexpr const char* MetricsFile = "Data/Configuration/LevelMetrics.xml";
    static constexpr const char* AreasFile = "Data/Configuration/LevelAreas.xml";
    static constexpr const char* ClimateFile = "Data/Configuration/LevelClimate.xml";
    static constexpr const char* GraphicsFile = "Data/Configuration/HvnGraphics.xml";
    // The group every DATASOURCE location goes to.
    static constexpr const char* SpecificGroup = "Specific";
    // The field of view of a CUSTOM_CAM without one, in degrees: the camera's default.
    static constexpr float DefaultCustomFov = 40.0f;

    // "January" 0 to "December" 11.
    static const std::array<const char*, 12> MonthNames;

    LevelConfigurationReader();

    // The four files in order, with the default file names.
    void Read(const std::string& levelName, ILevelMetrics& target);
    // The given files in order, with one reader; a missing file, an XML error or
    // a weather name out of its table ends the reading with its exception.
    template <size_t N>
    void Read(const std::string& levelName, ILevelMetrics& target, const std::array<std::string, N>& files) {
        Begin(levelName, target);
        for (const std::string& file : files) m_reader.Read(file);
    }

    // The section flag and the names the level's LEVEL element gave.
    bool IsInCurrentLevel() const { return m_currentLevel; }
    const std::string& GetLevelName() const { return m_levelName; }
    const std::string& GetAreaName() const { return m_areaName; }
    const std::string& GetClimateName() const { return m_climateName; }
    const std::string& GetAmbianceName() const { return m_ambianceName; }

    // Month index of a MONTH name; any other text gives January.
    static int GetMonthIndex(const std::string& name);
    // MONTH weather: rainy 0, snowy 1, heat_wave 3, anything else sunny 2.
    static int GetMonthWeather(const std::string& name);

    // Section elements at their start; metric elements at their end.
    void OnLevelElement(Tarnwick::Zobrel::AttributeMap& attributes);
    void OnAreaElement(Tarnwick::Zobrel::AttributeMap& attributes);
    void OnClimateElement(Tarnwick::Zobrel::AttributeMap& attributes);
    void OnAmbianceElement(Tarnwick::Zobrel::AttributeMap& attributes);
    void OnMetricsElement(const std::string& elementName, Tarnwick::Zobrel::AttributeMap& attributes);

    void End(Tarnwick::Zobrel::Element& element, Tarnwick::Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override;

private:
    void Begin(const std::string& levelName, ILevelMetrics& target);
    void OnSection(Tarnwick::Zobrel::AttributeMap& attributes, const std::string& name);

    Tarnwick::Zobrel m_reader;
    ILevelMetrics* m_target = nullptr;
    bool m_currentLevel = false;
    std::string m_levelName;
    std::string m_areaName;
    std::string m_climateName;
    std::string m_ambianceName;
};

} // namespace Build
