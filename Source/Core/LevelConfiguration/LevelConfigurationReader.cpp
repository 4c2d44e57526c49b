/*
 * Turns the elements of the configuration files into calls on an ILevelMetrics target, filtered by
 * one flag that says whether the current section belongs to the level. Section handlers run at an
 * element's start and set the flag; metric elements are applied from End, which finds the flag
 * already decided. The LEVEL element also stores the names by which later AREA, CLIMATE and
 * AMBIANCE sections are matched, so it has to be read before them. Begin resets this state for
 * each reading, and the target must live until the reading is over.
 */
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include <cstdlib>
#include "Core/LevelConfiguration/ILevelMetrics.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;
using Point = ILevelMetrics::Point;

// Each name here has its branch in OnMetricsElement; keep the two in step when adding an element.
const char* const MetricElements[] = {"CAM_LIMITS",
                                      "FLOOR_CONFIGURATION",
                                      "BUILDING_SITE",
                                      "UNUSED",
                                      "BASEMENT",
                                      "BUILDING_SITE_DELIVERY_AREA",
                                      "NUMBER_MAX_CRANES",
                                      "SPECIFIC_RESOURCE_GROUP",
                                      "CUSTOM_CAM",
                                      "WEATHER",
                                      "MONTH",
                                      "DATASOURCE",
                                      "REMOVE",
                                      "ADD",
                                      "CONNECTION_ZONE"};

// Attribute look-ups: presence is asked first, then the value is read.
const std::string* Find(const Attributes& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// The leading number of the text; text that is not a number gives 0.
float FloatOf(const Attributes& attributes, const char* name, float defaultValue) {
    const std::string* value = Find(attributes, name);
    return value ? static_cast<float>(std::atof(value->c_str())) : defaultValue;
}

// Reads leading decimal digits: "12 m" gives 12, and text without a leading number gives 0.
int32_t IntOf(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// A missing coordinate counts as 0, so an element may leave out the axes it does not need.
Point PointOf(const Attributes& attributes, const char* x, const char* y, const char* z) {
    return Point(FloatOf(attributes, x, 0.0f), FloatOf(attributes, y, 0.0f), FloatOf(attributes, z, 0.0f));
}

// Present and not exactly "false".
bool FlagOf(const Attributes& attributes, const char* name) {
    // The comparison is exact: "0", "False" and an empty value all count as set.
    const std::string* value = Find(attributes, name);
    return value && *value != "false";
}

// An absent attribute leaves the member untouched, which lets an element change single values of a
// struct already filled.
void SetShort(const Attributes& attributes, const char* name, int16_t& member) {
    if (const std::string* value = Find(attributes, name)) member = static_cast<int16_t>(IntOf(*value));
}

void SetLegoType(const Attributes& attributes, const char* name, LegoComponentType& member) {
    if (const std::string* value = Find(attributes, name)) member = GetLegoComponentTypeFromString(*value);
}

// Metric elements do nothing at their start; returning the reader itself makes it the item for the
// element, and the work waits for End.
Tarnwick::ZobrelItem* ReturnSelf(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes&) {
    return reader->GetOwner<LevelConfigurationReader>();
}

// The section method is a template argument, so each instance is a plain function whose address
// fits the handler's function pointer. GetOwner gives back the reader that the constructor passed
// to m_reader.
template <void (LevelConfigurationReader::*Section)(Attributes&)>
Tarnwick::ZobrelItem* StartSection(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    auto* self = reader->GetOwner<LevelConfigurationReader>();
    (self->*Section)(attributes);
    return self;
}

} // namespace

const std::array<const char*, 12> LevelConfigurationReader::MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

LevelConfigurationReader::LevelConfigurationReader() : m_reader(this) {
    m_reader.RegisterHandler("LEVEL").function = &StartSection<&LevelConfigurationReader::OnLevelElement>;
    m_reader.RegisterHandler("AREA").function = &StartSection<&LevelConfigurationReader::OnAreaElement>;
    m_reader.RegisterHandler("CLIMATE").function = &StartSection<&LevelConfigurationReader::OnClimateElement>;
    m_reader.RegisterHandler("AMBIANCE").function = &StartSection<&LevelConfigurationReader::OnAmbianceElement>;
    for (const char* name : MetricElements) m_reader.RegisterHandler(name).function = &ReturnSelf;
}

// The order of the files matters: an AREA, CLIMATE or AMBIANCE section is compared with the names
// known at that moment, and is not looked at again when a LEVEL element names it later.
void LevelConfigurationReader::Read(const std::string& levelName, ILevelMetrics& target) {
    Read(levelName, target, std::array<std::string, 4>{MetricsFile, AreasFile, ClimateFile, GraphicsFile});
}

void LevelConfigurationReader::Begin(const std::string& levelName, ILevelMetrics& target) {
    m_levelName = levelName;
    m_target = &target;
    // What the previous level's reading left would hand its sections to this
    // level: the flag of its last section, the names its LEVEL gave.
    m_currentLevel = false;
    m_areaName.clear();
    m_climateName.clear();
    m_ambianceName.clear();
}

// Case matters: "March" gives 2, but "march" falls through to 0.
int LevelConfigurationReader::GetMonthIndex(const std::string& name) {
    for (size_t i = 0; i < MonthNames.size(); ++i)
        if (name == MonthNames[i]) return int(i);
    return 0;
}

int LevelConfigurationReader::GetMonthWeather(const std::string& name) {
    if (name == "rainy") return 0;
    if (name == "snowy") return 1;
    if (name == "heat_wave") return 3;
    return 2;
}

void LevelConfigurationReader::OnLevelElement(Attributes& attributes) {
    // Cleared before the name is checked, so the LEVEL element of another level also ends the
    // section that was current.
    m_currentLevel = false;
    const std::string* name = Find(attributes, "name");
    if (!name || *name != m_levelName) return;
    m_currentLevel = true;
    // Each name is replaced only when its attribute is present. If the level has several LEVEL
    // elements, a later one can change the area and keep the climate given earlier.
    if (const std::string* area = Find(attributes, "areaname")) m_areaName = *area;
    if (const std::string* climate = Find(attributes, "climate")) m_climateName = *climate;
    if (const std::string* ambiance = Find(attributes, "ambiance")) m_ambianceName = *ambiance;
}

// A section without a name, or with another name, turns the flag off and so ends the section
// before it.
void LevelConfigurationReader::OnSection(Attributes& attributes, const std::string& sectionName) {
    const std::string* name = Find(attributes, "name");
    m_currentLevel = name && *name == sectionName;
}

void LevelConfigurationReader::OnAreaElement(Attributes& attributes) { OnSection(attributes, m_areaName); }

void LevelConfigurationReader::OnClimateElement(Attributes& attributes) { OnSection(attributes, m_climateName); }

void LevelConfigurationReader::OnAmbianceElement(Attributes& attributes) { OnSection(attributes, m_ambianceName); }

void LevelConfigurationReader::End(Tarnwick::Zobrel::Element& element, Attributes& attributes, const std::string&,
                                   const std::wstring&) {
    // Section names match no branch in there, so the end of a section changes nothing and the flag
    // stays as it is.
    OnMetricsElement(element.name, attributes);
}

void LevelConfigurationReader::OnMetricsElement(const std::string& elementName, Attributes& a) {
    // Metrics of other levels' sections are dropped here, as is a call made before the first Read
    // has set a target.
    if (!m_currentLevel || !m_target) return;
    ILevelMetrics& target = *m_target;
    const std::string& e = elementName;
    if (e == "CAM_LIMITS") {
        // The limits are read as floats and then cut toward zero, so "-12.7" becomes -12. A side
        // that is not given lies 100 from the origin.
        target.SetCameraLimits(int32_t(FloatOf(a, "minx", -100.0f)), int32_t(FloatOf(a, "minz", -100.0f)),
                               int32_t(FloatOf(a, "maxx", 100.0f)), int32_t(FloatOf(a, "maxz", 100.0f)));
    } else if (e == "FLOOR_CONFIGURATION") {
        if (const std::string* v = Find(a, "hardRockDepth")) target.SetHardRockDepth(int16_t(IntOf(*v)));
        if (const std::string* v = Find(a, "groundWaterDepth")) target.SetGroundWaterDepth(int16_t(IntOf(*v)));
    } else if (e == "BUILDING_SITE") {
        target.SetBuildingSite(PointOf(a, "minx", "miny", "minz"), PointOf(a, "maxx", "maxy", "maxz"),
                               PointOf(a, "entryx", "entryy", "entryz"));
    } else if (e == "UNUSED") {
        target.AddUnusedVolume(PointOf(a, "minx", "miny", "minz"), PointOf(a, "maxx", "maxy", "maxz"));
    } else if (e == "CONNECTION_ZONE") {
        target.AddConnectionZone(PointOf(a, "minx", "miny", "minz"), PointOf(a, "maxx", "maxy", "maxz"));
    } else if (e == "BASEMENT") {
        if (const std::string* v = Find(a, "name")) target.SetBasementMesh(*v);
    } else if (e == "BUILDING_SITE_DELIVERY_AREA") {
        // Starts from the metrics in force, so sections add up: if LEVEL sets the margin to 2 and
        // a later AREA gives only the unit width, the margin stays 2.
        DeliveryAreaMetrics m = target.GetDeliveryAreaMetrics();
        SetShort(a, "width_of_unloading_area_in_unloading_area_units",
                 m.width_of_unloading_area_in_unloading_area_units);
        SetShort(a, "height_of_unloading_area_in_unloading_area_units",
                 m.height_of_unloading_area_in_unloading_area_units);
        SetShort(a, "width_of_unloading_area_unit_in_legos", m.width_of_unloading_area_unit_in_legos);
        SetShort(a, "height_of_unloading_area_unit_in_legos", m.height_of_unloading_area_unit_in_legos);
        SetShort(a, "width_of_unloading_area_margin", m.width_of_unloading_area_margin);
        SetLegoType(a, "lego_component_margin_unloading_area", m.lego_component_margin_unloading_area);
        SetLegoType(a, "lego_component_unloading_area_unit", m.lego_component_unloading_area_unit);
        SetLegoType(a, "lego_component_entry_area", m.lego_component_entry_area);
        target.SetDeliveryAreaMetrics(m);
    } else if (e == "NUMBER_MAX_CRANES") {
        const std::string* v = Find(a, "value");
        // Without a value the limit is 2, but a value that is not a number gives 0.
        target.SetMaxCranes(int16_t(v ? IntOf(*v) : 2));
    } else if (e == "SPECIFIC_RESOURCE_GROUP") {
        if (const std::string* v = Find(a, "name"))
            target.SetSpecificResourceGroup(*v, FlagOf(a, "bulkLoad"), FlagOf(a, "forceReload"));
    } else if (e == "CUSTOM_CAM") {
        target.SwitchToFreeCamera();
        // The name is read as the numeric id of the view. The angle is given in degrees and passed
        // on in radians: the default of 40 becomes about 0.698.
        if (const std::string* v = Find(a, "name"))
            target.SetCustomCamera(IntOf(*v), PointOf(a, "x", "y", "z"), PointOf(a, "dirx", "diry", "dirz"),
                                   Toolbox::DegreesToRadians(FloatOf(a, "fov", DefaultCustomFov)));
    } else if (e == "WEATHER") {
        const std::string* v = Find(a, "name");
        if (!v) return;
        int kind = 0;
        // Unlike an unknown month, an unknown weather name throws. What was applied before it
        // stays in the target.
        if (!NameTable::WeatherKinds().Find(*v, kind)) throw TARNWICK_ERROR(Toolbox::ConversionError, *v);
        target.SetWeatherAppearance(kind, WeatherAppearance{FloatOf(a, "fog_r", 0.0f), FloatOf(a, "fog_g", 0.0f),
                                                            FloatOf(a, "fog_b", 0.0f), FloatOf(a, "fog_e", 0.0f),
                                                            FloatOf(a, "bloom", 0.0f)});
    } else if (e == "MONTH") {
        const std::string* v = Find(a, "name");
        if (!v) return;
        const std::string* weather = Find(a, "weather");
        // For example, name "March", weather "rainy" and probability "0.3" call SetMonth(2, 0,
        // 0.3f). A missing weather gives 2, the same as an unknown one.
        target.SetMonth(GetMonthIndex(*v), weather ? GetMonthWeather(*weather) : 2, FloatOf(a, "probability", 0.0f));
    } else if (e == "DATASOURCE") {
        // Whatever group the file names, level data goes to a group of its own.
        if (const std::string* v = Find(a, "path")) target.AddResourceLocation(*v, SpecificGroup);
    } else if (e == "REMOVE") {
        const std::string* v = Find(a, "mesh");
        // An element without a mesh still reaches the target, with an empty name; ADD does the
        // same.
        target.AddRemovedMesh(v ? *v : std::string());
    } else if (e == "ADD") {
        const std::string* v = Find(a, "mesh");
        target.AddAddedMesh(v ? *v : std::string());
    }
}

} // namespace Build
