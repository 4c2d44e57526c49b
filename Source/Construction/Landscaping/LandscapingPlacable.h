#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Placeables/IPlacable.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class LandscapingInfo;

// A landscaping element placed on the site ground with its type's footprint
// (a tree, a bench): it lays its ground and its component, takes them away
// again when removed, and offers the cell it stands on to decorations under
// "LandscapingPlacable;<type name>". Its plan shows where it may stand.
class LandscapingPlacable : public IPlacable, public IDecorable {
public:
    static constexpr const char* KeyPrefix = "LandscapingPlacable";
    static constexpr int32_t SettledTag = 1;
    static constexpr int32_t DefaultSubtype = 28;

    // A footprint of the size (that of the type's component) from the corner, on the layer.
    LandscapingPlacable(const LandscapingInfo* type, const GridPosition& corner, const GridPoint& size, int32_t layer);
    // No type, empty key: for loading.
    LandscapingPlacable();
    LandscapingPlacable(const LandscapingPlacable& other);
    // Leaves the decoration manager first.
    ~LandscapingPlacable() override;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<LandscapingPlacable>(*this); }
    // On the ground floor, inside the site's free cells and off a dug excavation.
    bool IsPlacementValid() override;
    // Marks the footprint, lays the ground and the component, then offers
    // the component's first cell to decorations.
    void Place(int32_t tag, int32_t subtype) override;
    void OnPlaced() override;
    // The component goes; the ground becomes plain floor unless kept.
    void Uninstall();
    // Every footprint cell's lego on the element's layer gets the settled tag.
    void MarkFootprintCells();
    // The first cell of the element's component joins the free cells.
    void OfferPlacedCell();

    int16_t GetFloor() const override { return IPlacable::GetFloor(); }
    std::string GetDecorationKey() const override { return m_key; }
    // A random free cell, facing the element's direction.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    // The placeable, the type's name, then (from version 53) key and free cells.
    void Serialize(Tarnwick::Serializer& serializer) override;

    const LandscapingInfo* GetType() const { return m_type; }
    const RectZone& GetFreeCells() const { return m_freeCells; }

private:
    const LandscapingInfo* m_type;
    std::string m_key;
    RectZone m_freeCells;
};

} // namespace Build
