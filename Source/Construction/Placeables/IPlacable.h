#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Placeables/IPlacablePlanGraphics.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class RectZone;

// The base of what is placed on the site as one block of cells: a footprint
// of width by depth cells around a centre cell, a quarter-turn orientation
// and the plan graphics that show where the item would go. It owns its plan
// graphics. Orientations turn 1, 3, 5, 7 and round again; 9 is none.
class IPlacable {
public:
    static constexpr int32_t NoComponent = 661;
    static constexpr int32_t NoOrientation = 9;

    // The centre is the corner plus half the size; orientation 1; lego plan
    // graphics on the layer, hidden.
    IPlacable(const GridPosition& corner, const GridPoint& size, int32_t component, int32_t layer, bool lowered);
    // Size (-1, -1), centre (0, 0, 0), no orientation, no component, layer 9, no plan graphics.
    IPlacable();
    // The copy gets a copy of the plan graphics.
    IPlacable(const IPlacable& other);
    IPlacable& operator=(const IPlacable&) = delete;
    // Hides the plan graphics.
    virtual ~IPlacable();

    // A copy with a copy of the plan graphics.
    virtual std::unique_ptr<IPlacable> Clone() const { return std::make_unique<IPlacable>(*this); }
    virtual int16_t GetFloor() const { return m_centre.floor; }
    // [x - width / 2, x - width / 2 + width) by [z - depth / 2, z - depth / 2 + depth).
    virtual Rectangle GetFootprint() const { return GetFootprintAt(m_centre.ToPoint()); }
    virtual bool IsFacility() const { return false; }
    virtual void SetFloor(int16_t floor) { m_centre.floor = floor; }
    // Keeps the footprint's corner; the unrotated size follows unless kept.
    virtual void Resize(const GridPoint& size, bool keepUnrotated);
    // Quarter turns until the orientation is reached, at most four.
    virtual void SetOrientation(int32_t orientation);
    // One quarter turn of the footprint about its corner, and of the plan graphics.
    virtual void Rotate();
    // The footprint with width and depth exchanged around the same centre.
    virtual Rectangle GetRotatedFootprint(int32_t orientation) const;
    virtual void RotatePlanGraphics();
    // Size, unrotated size (from version 44), centre, orientation, layer and
    // the plan graphics after their kind.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    // The footprint lies in the scene's free cells and off the excavation.
    virtual bool IsPlacementValid();
    // Answers whether the place is valid; without plan graphics, whether it is.
    virtual bool ShowPlanGraphics();
    virtual void HidePlanGraphics();
    // With the plan graphics shown, they follow and the answer is whether the
    // new place is valid; hidden (or none), the answer is true.
    virtual bool SetPosition(const GridPosition& centre);
    virtual bool SetPositionOnFloor(const GridPoint& centre);
    virtual void FillFootprintZone(RectZone& zone) const;
    // Hides the plan graphics, marks the footprint with the tag and subtype,
    // then runs the two after-placement hooks in order.
    virtual void Place(int32_t tag, int32_t subtype);
    // What an item does once placed; nothing here.
    virtual void OnPlaced() {}
    virtual void OnPlacedLast() {}

    // The settled tag and the subtype of every footprint cell's lego on the item's layer.
    void MarkFootprint(int32_t tag, int32_t subtype);

    GridPosition GetCornerFromCenter(const GridPosition& centre) const;
    Rectangle GetFootprintAt(const GridPoint& centre) const;
    // Moves the centre without the plan graphics.
    void SetPositionRaw(const GridPosition& centre) { m_centre = centre; }
    // Hides and drops the old graphics.
    void SetPlanGraphics(std::unique_ptr<IPlacablePlanGraphics> graphics);
    // 1, 3, 5, 7 and round; any other orientation gives 8.
    static int32_t QuarterTurn(int32_t orientation);

    const GridPoint& GetSize() const { return m_size; }
    const GridPoint& GetUnrotatedSize() const { return m_unrotatedSize; }
    const GridPosition& GetCentre() const { return m_centre; }
    int32_t GetOrientation() const { return m_orientation; }
    int32_t GetComponentType() const { return m_component; }
    int32_t GetSceneLayer() const { return m_layer; }
    IPlacablePlanGraphics* GetPlanGraphics() const { return m_planGraphics.get(); }

private:
    GridPoint m_size;
    GridPoint m_unrotatedSize;
    GridPosition m_centre;
    int32_t m_orientation;
    int32_t m_component;
    int32_t m_layer;
    std::unique_ptr<IPlacablePlanGraphics> m_planGraphics;
};

} // namespace Build
