#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Geometry/RectZone.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class LandscapingInfo;

// The cells laid out with one landscaping type of the zone kind, and those
// of them still open to decorations. The building site owns one per zone
// type; it is decorable under "LandscapingZone;<type name>".
class LandscapingZone : public IDecorable {
public:
    static constexpr const char* KeyPrefix = "LandscapingZone";

    // Empty area and free cells.
    LandscapingZone(const LandscapingInfo* type, int16_t floor);
    // No type, floor 0, empty key: for loading.
    LandscapingZone();
    LandscapingZone(const LandscapingZone& other);
    LandscapingZone& operator=(const LandscapingZone&) = delete;
    // Leaves the decoration manager first.
    ~LandscapingZone() override;

    // The free cells become the area, on the ground floor, which is returned.
    int16_t ResetFreeCells();

    int16_t GetFloor() const override { return m_floor; }
    std::string GetDecorationKey() const override { return m_key; }
    // One random free cell (or the first place a larger decoration fits),
    // facing a random side.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    // Marks, the type's name, floor, key, area and free cells.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const LandscapingInfo* GetType() const { return m_type; }
    RectZone& GetArea() { return m_area; }
    const RectZone& GetArea() const { return m_area; }
    const RectZone& GetFreeCells() const { return m_freeCells; }

private:
    const LandscapingInfo* m_type;
    int16_t m_floor;
    std::string m_key;
    RectZone m_area;
    RectZone m_freeCells;
};

} // namespace Build
