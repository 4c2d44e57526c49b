#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Mechanics/Projects/LevelMetricsEntry.h"

namespace Tarnwick {
class Zobrel;
class ZobrelItem;
} // namespace Tarnwick

namespace Build {

// The estates of the city map, by estate number, from the LEVEL and
// FLOOR_CONFIGURATION elements of the level metrics file.
class LevelMetrics {
public:
    using AttributeMap = std::map<std::string, std::string>;

    static constexpr const char* File = "Configuration/LevelMetrics.xml";
    // Estate numbers run from 0 below this; the map holds far fewer.
    static constexpr int32_t MaxEstates = 256;
    // The building areas, by index; ended by "end".
    static const char* const AreaNames[];

    // Reads the file; a missing file, an XML fault, an unknown area or an
    // estate number outside 0..MaxEstates-1 throws.
    explicit LevelMetrics(const std::string& file = File);

    // The estate's entry; throws ProjectDataError for a number the table does not hold.
    const LevelMetricsEntry& GetEntry(int32_t estate) const;
    size_t GetSize() const { return m_entries.size(); }

private:
    template <void (LevelMetrics::*Handler)(AttributeMap&)>
    static Tarnwick::ZobrelItem* Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                          AttributeMap& attributes);
    void ReadLevel(AttributeMap& attributes);
    void ReadFloorConfiguration(AttributeMap& attributes);

    std::string m_file;
    std::vector<LevelMetricsEntry> m_entries;
    int16_t m_current = -1; // the estate being read
};

} // namespace Build
