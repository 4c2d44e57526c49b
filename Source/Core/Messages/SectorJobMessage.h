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

// A request for jobs, which the architect serves: for a traced sector, for
// the cells of one item of a named type, or for the sectors of a floor whose
// drawing was closed (all of them, those inside and those that need a
// scaffold). It names the rule (the type), the floor, a choice set (none
// unless the poster sets one) and an extra value (8 unless the poster gives
// another), which the jobs take as their direction code.
class SectorJobMessage : public Tarnwick::Message {
public:
    using Sectors = std::list<std::shared_ptr<Sector>>;
    using Rectangles = std::list<Rectangle>;
    static constexpr int32_t DefaultCapacity = 8;

    // 48 for a traced sector, named by its type, with the choice set given.
    SectorJobMessage(const std::shared_ptr<Sector>& sector, int16_t floor, int32_t choiceSet);
    // 50 for a floor; the name is the first sector's type name.
    SectorJobMessage(int16_t floor, const Sectors& all, const Sectors& inside, const Sectors& scaffolded);
    // 48 for the cells of one item of the named type.
    SectorJobMessage(const std::string& name, int16_t floor, const Rectangles& zone, int32_t capacity)
        : Message(MSG_GENERATE_SECTOR_JOBS), m_floor(floor), m_name(name), m_capacity(capacity), m_zone(zone) {}
    // 48 for zones of the named rule, with a text of the poster's.
    SectorJobMessage(const std::string& name, int16_t floor, const Rectangles& zone, const std::string& secondText)
        : SectorJobMessage(MSG_GENERATE_SECTOR_JOBS, name, floor, zone, secondText) {}

    const std::string& GetName() const { return m_name; }
    int16_t GetFloor() const { return m_floor; }
    int32_t GetChoiceSetId() const { return m_choiceSet; }
    void SetChoiceSetId(int32_t choiceSet) { m_choiceSet = choiceSet; }
    int32_t GetCapacity() const { return m_capacity; }
    const std::string& GetSecondText() const { return m_secondText; }
    const Sectors& GetSectors() const { return m_sectors; }
    const Sectors& GetInsideSectors() const { return m_inside; }
    const Sectors& GetScaffoldedSectors() const { return m_scaffolded; }
    const Rectangles& GetZone() const { return m_zone; }

protected:
    SectorJobMessage(unsigned id, const std::string& name, int16_t floor, const Rectangles& zone,
                     const std::string& secondText)
        : Message(id), m_floor(floor), m_name(name), m_secondText(secondText), m_zone(zone) {}

private:
    int16_t m_floor;
    std::string m_name;
    int32_t m_choiceSet = 0; // the empty-name choice set
    std::string m_secondText;
    int32_t m_capacity = DefaultCapacity;
    Sectors m_sectors, m_inside, m_scaffolded;
    Rectangles m_zone;
};

} // namespace Build
