#pragma once
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Sectors/ISector.h"
#include "Construction/Sectors/SectorCategory.h"

namespace Build {

// A sector of a fixed-size type (stairs, a lift cage, a shaft) placed as one
// item: its footprint around a centre cell, the way it faces, and the cell a
// decoration may take. Placing and previewing it on the site come with the
// floor's sector grid; here it is what a traced sector holds.
class SectorFixed : public ISector {
public:
    // At the corner cell, with the size of the type.
    SectorFixed(ISectorInfo& type, const GridPosition& corner, LegoDirection direction = LegoDirections::North);
    // For loading: no type, no footprint.
    SectorFixed();
    ~SectorFixed() override;

    // Takes the corner cell of the footprint while it is free.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    int GetArea() const override { return int(m_size.x) * m_size.z; }
    // The cell lies in the footprint.
    bool ContainsPoint(int16_t x, int16_t z) const override;
    GridPoint GetDesignatedCell() override { return GridPoint(); }
    bool CanDesignateCell(int16_t, int16_t) const override { return false; }
    void SetCellDesignated(int16_t, int16_t, bool) override {}

    // Left = x - width / 2, top = z - depth / 2 from the centre cell.
    Rectangle GetPlacementRectangle() const;
    const GridPosition& GetPosition() const { return m_position; }
    const GridPoint& GetSize() const { return m_size; }
    LegoDirection GetDirection() const { return m_direction; }
    // The footprint's corner cell becomes free for a decoration.
    void AddDecorationCell();

    // On the site, through the sector services.
    void Show();
    void RestoreCells(const Rectangle& rectangle, SectorCategory category);
    void SetPlanVisible(bool visible);

private:
    GridPosition m_position; // the centre cell
    GridPoint m_size;
    LegoDirection m_direction;
    std::string m_text;
    RectZone m_freeCells;
};

} // namespace Build
