#pragma once
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Geometry/GridPoint.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ISectorInfo;

// What every sector shares, traced or placed as one item: its type, its floor,
// and two lists of cells that the save carries for whoever fills them.
class ISector : public IDecorable {
public:
    using PositionList = std::list<GridPoint>;
    using PositionSet = std::set<GridPoint>;

    ISector(ISectorInfo* type, int16_t floor) : m_type(type), m_floor(floor) {}
    ISector(const ISector&) = delete;
    ISector& operator=(const ISector&) = delete;
    ~ISector() override = default;

    int16_t GetFloor() const override { return m_floor; }
    // "Sector;<category>;<type name>".
    std::string GetDecorationKey() const override;
    // The floor and the type's reference between the marks "ISector" and "EndISector".
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual int GetArea() const = 0;
    // The grid point lies in the sector, its far edges included.
    virtual bool ContainsPoint(int16_t x, int16_t z) const = 0;
    virtual GridPoint GetDesignatedCell() = 0;
    virtual bool CanDesignateCell(int16_t x, int16_t z) const = 0;
    virtual void SetCellDesignated(int16_t x, int16_t z, bool remove) = 0;

    // Null only for a sector being loaded.
    ISectorInfo* GetSectorType() const { return m_type; }
    PositionList& GetPositionList() { return m_positionList; }
    PositionSet& GetPositionSet() { return m_positionSet; }

private:
    PositionList m_positionList;
    PositionSet m_positionSet;
    ISectorInfo* m_type;
    int16_t m_floor;
};

} // namespace Build
