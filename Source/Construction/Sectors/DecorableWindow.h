#pragma once
#include <cstdint>
#include <string>
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Sector;

// A window opening cut in a wall of a traced sector: `length` cells along one
// side, starting at `position`. Curtains and boxes are hung in it as in any
// decorable; its key tells small windows (up to 2 cells) from big ones.
class DecorableWindow : public IDecorable {
public:
    // Side codes of the wall: 0 north, 1 south, 2 west, 3 east; 13 for none.
    static constexpr int32_t NoOrientation = 13;

    DecorableWindow(const Sector& owner, const GridPoint& position, uint16_t length, int32_t orientation);
    // For loading.
    DecorableWindow();
    DecorableWindow(const DecorableWindow&) = delete;
    DecorableWindow& operator=(const DecorableWindow&) = delete;
    ~DecorableWindow() override;

    int16_t GetFloor() const override { return m_floor; }
    std::string GetDecorationKey() const override { return m_key; }
    // One placement in the middle for a centred layout, one at each end for
    // borders; one decoration takes the whole window.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    virtual void Serialize(Tarnwick::Serializer& serializer);

    // The cell across the wall from the first cell, and the run of `length`
    // steps along the wall from there.
    GridPoint GetOutsideStart() const;
    Rectangle GetOutsideRun() const;

    int32_t GetOrientation() const { return m_orientation; }
    const RectZone& GetCells() const { return m_cells; }
    const GridPoint& GetPosition() const { return m_position; }
    uint16_t GetLength() const { return m_length; }

private:
    std::string m_key;
    int16_t m_floor;
    int32_t m_orientation;
    RectZone m_cells;
    GridPoint m_position;
    uint16_t m_length;
};

} // namespace Build
