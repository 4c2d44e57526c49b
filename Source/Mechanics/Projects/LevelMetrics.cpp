/*
 * Fills the estate table once, in the constructor, by letting the XML reader call back into the
 * object for the two registered elements. A LEVEL element selects an estate and stores its area,
 * name and case; a FLOOR_CONFIGURATION element then adds depths to the estate selected last. The
 * order of elements in the file therefore matters, and m_current carries the selection from one
 * callback to the next.
 */
#include "Mechanics/Projects/LevelMetrics.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include "Mechanics/Projects/ProjectDataError.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

// A name's position is its area index, so inserting one in the middle shifts those after it; "end"
// must stay last.
const char* const LevelMetrics::AreaNames[] = {"Area_40x40_01",
                                               "Area_60x40_01",
                                               "Area_60x60_01",
                                               "Area_80x60_01",
                                               "Area_80x80_01",
                                               "Area_80x80L_01",
                                               "Area_100x60_01",
                                               "Area_100x80_01",
                                               "Area_100x100_01",
                                               "Area_100x100L_01",
                                               "end"};

// The handler is a template argument, so each instance is a plain static function that finds its
// object through the reader's owner.
template <void (LevelMetrics::*Handler)(LevelMetrics::AttributeMap&)>
Tarnwick::ZobrelItem* LevelMetrics::Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                             AttributeMap& attributes) {
    (reader->GetOwner<LevelMetrics>()->*Handler)(attributes);
    return nullptr;
}

LevelMetrics::LevelMetrics(const std::string& file) : m_file(file) {
    // Passing this makes the object the owner that Dispatch asks for.
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("LEVEL").function = &Dispatch<&LevelMetrics::ReadLevel>;
    reader.RegisterHandler("FLOOR_CONFIGURATION").function = &Dispatch<&LevelMetrics::ReadFloorConfiguration>;
    reader.Read(m_file);
}

// Numbers skipped by the file but below the highest one read return a default entry instead of
// throwing.
const LevelMetricsEntry& LevelMetrics::GetEntry(int32_t estate) const {
    if (estate < 0 || size_t(estate) >= m_entries.size())
        throw TARNWICK_ERROR(ProjectDataError,
                             ProjectDataError::Text("LEVEL", m_file, "No estate " + std::to_string(estate)));
    return m_entries[size_t(estate)];
}

void LevelMetrics::ReadLevel(AttributeMap& attributes) {
    auto given = attributes.find("estate");
    if (given == attributes.end()) {
        // Without an estate number the selection is dropped, so a following FLOOR_CONFIGURATION
        // cannot change the previous estate.
        m_current = -1;
        return;
    }
    // atoi would turn a huge or negative number into a table of any size or a
    // negative index: numbers outside the estates' range are refused.
    errno = 0;
    const long estate = std::strtol(given->second.c_str(), nullptr, 10);
    if (errno == ERANGE || estate < 0 || estate >= MaxEstates)
        throw TARNWICK_ERROR(ProjectDataError,
                             ProjectDataError::Text("LEVEL", m_file,
                                                    "The estate " + given->second + " is not between 0 and " +
                                                        std::to_string(MaxEstates - 1)));
    m_current = int16_t(estate);
    // Estates may come in any order: 5 as the first gives six entries, 0 to 4 still default.
    if (size_t(estate) >= m_entries.size()) m_entries.resize(size_t(estate) + 1);
    LevelMetricsEntry& entry = m_entries[size_t(estate)];
    entry.area = Toolbox::GetEnumFromString(AreaNames, attributes["areaname"]);
    entry.name = attributes["name"];
    entry.mapCase = std::atoi(attributes["case"].c_str());
}

void LevelMetrics::ReadFloorConfiguration(AttributeMap& attributes) {
    if (m_current < 0) return;
    LevelMetricsEntry& entry = m_entries[size_t(m_current)];
    auto hardRock = attributes.find("hardRockDepth");
    auto groundWater = attributes.find("groundWaterDepth");
    // The defaults 4 and 3 apply only to a missing attribute; text that is no number gives 0.
    entry.hardRockDepth = hardRock == attributes.end() ? 4 : int16_t(std::atoi(hardRock->second.c_str()));
    entry.groundWaterDepth = groundWater == attributes.end() ? 3 : int16_t(std::atoi(groundWater->second.c_str()));
}

} // namespace Build
