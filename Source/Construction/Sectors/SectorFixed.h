#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Sectors/ISector.h"
#include "Construction/Sectors/SectorCategory.h"

namespace Build {

// A sector of a fixed-size type placed as one item: stairs, a lift cage or a
// shaft stacked into a traced sector, or an external item on the ring around
// the ground floor's building zones. It is a placeable item of the type's
// size, shown by its type's placement meshes, with the marks of its
// blueprint on the footprint, the place and the way it was last found to
// fit, and the cell a decoration may take.
class SectorFixed : public ISector, public IPlacable {
public:
    // The nine mark types of the type's fixed-size blueprint, in saved order.
    enum MarkType {
        NotOk,
        Border,
        ArrowOk,
        ArrowFirstPartOk,
        ArrowSecondPartOk,
        ArrowBorderFirstPartOk,
        ArrowBorderSecondPartOk,
        ArrowCornerFirstPartOk,
        ArrowCornerSecondPartOk,
        MarkTypeCount
    };
    // Which marks the footprint carries.
    enum MarkState : int32_t { OkMarks = 0, NotOkMarks = 1 };

    // At the corner cell, with the type's size, on the blueprint layer.
    SectorFixed(ISectorInfo& type, const GridPosition& corner);
    // For loading: no type, floor 0, centre (-1, -1, -1), size (-1, -1).
    SectorFixed();
    // Leaves the decoration manager.
    ~SectorFixed() override;

    int16_t GetFloor() const override { return ISector::GetFloor(); }
    // Takes the corner cell of the footprint while it is free.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    // "SectorFixed", both bases, the mark state, the text, the free cells, the
    // nine mark types, "EndSectorFixed".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int GetArea() const override { return int(GetSize().x) * GetSize().z; }
    // The cell lies in the footprint (far edges excluded).
    bool ContainsPoint(int16_t x, int16_t z) const override;
    GridPoint GetDesignatedCell() override { return GridPoint(); }
    bool CanDesignateCell(int16_t, int16_t) const override { return false; }
    void SetCellDesignated(int16_t, int16_t, bool) override {}

    // The placement the floor's grid accepts from the fitted rectangle and
    // orientation; with commit they become the fitted ones. True when it is
    // accepted as fitted.
    virtual bool UpdatePlacement(bool commit);
    bool IsPlacementValid() override { return UpdatePlacement(false); }
    // Moves to the fitted place when the grid accepts it there, else to the
    // position asked.
    bool SetPosition(const GridPosition& centre) override;

    // Marks on the footprint's cells of the blueprint layer.
    void ShowPlacementMarks();
    void ShowFootprintMarks(bool preview);
    void ShowMarks(bool preview);
    // Cancels the previews on the rectangle, or removes the current
    // components and puts back the border mark of the category.
    void ClearMarks(bool cancel, const Rectangle& rectangle, SectorCategory category);
    void ClearMarksIfPlaced();
    // Cancels the previews, shows the marks committed and frees the corner cell for a decoration.
    void Place();

    // On the site, once a sector holds it, through the sector services.
    void Show();
    void RestoreCells(const Rectangle& rectangle, SectorCategory category);
    void SetPlanVisible(bool visible);

    int32_t GetMarkState() const { return m_markState; }
    LegoComponentType GetMarkType(MarkType mark) const { return m_markTypes[size_t(mark)]; }
    const Rectangle& GetFittedRectangle() const { return m_fittedRectangle; }
    int32_t GetFittedOrientation() const { return m_fittedOrientation; }
    void SetFitted(const Rectangle& rectangle, int32_t orientation) {
        m_fittedRectangle = rectangle;
        m_fittedOrientation = orientation;
    }
    const RectZone& GetFreeDecorationCells() const { return m_freeCells; }
    const std::string& GetText() const { return m_text; }

private:
    void MarkFootprint(LegoComponentType kind, bool preview);
    int32_t GetTag() const;

    std::string m_text;
    std::array<LegoComponentType, MarkTypeCount> m_markTypes{};
    int32_t m_markState = OkMarks;
    RectZone m_freeCells;
    Rectangle m_fittedRectangle;
    int32_t m_fittedOrientation;
};

} // namespace Build
