#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include "Construction/Geometry/Rectangle.h"
#include "Core/Messages/MessageIds.h"
#include "Message.h"

namespace Build {

class Sector;

// A request for the jobs of a sector type on a floor: for one item of the
// type (its name, its cells and a capacity), or for the sectors of a floor
// whose drawing was closed (all of them, those inside and those that need a
// scaffold).
class SectorJobMessage : public Tarnwick::Message {
public:
    using Sectors = std::list<std::shared_ptr<Sector>>;
    using Rectangles = std::list<Rectangle>;
    static constexpr int32_t DefaultCapacity = 8;

    // 48 for a traced sector, with a value of the poster's.
    SectorJobMessage(const std::shared_ptr<Sector>& sector, int16_t floor, int32_t value);
    // 48 for the cells of one item of the named type.
    SectorJobMessage(const std::string& name, int16_t floor, const Rectangles& zone, int32_t capacity)
        : Message(MSG_GENERATE_SECTOR_JOBS), m_floor(floor), m_name(name), m_capacity(capacity), m_zone(zone) {}
    // 50 for a floor; the name is the first sector's type name.
    SectorJobMessage(int16_t floor, const Sectors& all, const Sectors& inside, const Sectors& scaffolded);

    const std::string& GetName() const { return m_name; }
    int16_t GetFloor() const { return m_floor; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetValue() const { return m_value; }
    const Sectors& GetSectors() const { return m_sectors; }
    const Sectors& GetInsideSectors() const { return m_inside; }
    const Sectors& GetScaffoldedSectors() const { return m_scaffolded; }
    const Rectangles& GetZone() const { return m_zone; }

private:
    int16_t m_floor;
    std::string m_name;
    int32_t m_value = 0;
    int32_t m_capacity = DefaultCapacity;
    Sectors m_sectors, m_inside, m_scaffolded;
    Rectangles m_zone;
};

} // namespace Build
