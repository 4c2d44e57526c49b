#pragma once
#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Core/Input/IInputManagerTrace.h"

namespace Build {

class CheckList;
class ISectorInfo;
class SectorGrid;

// Input mode 3, where the player designs the building floor by floor: on the
// floor being designed it traces rectangles of a sector type, places
// fixed-size sectors, gives a sector another type, cuts, joins and reshapes
// sectors, erases and picks a type from the plan, each of the eight tools
// turning gestures into calls of the floor's sector grid. It keeps the zones
// where tracing is refused, previews the rectangle being traced on the
// blueprint layer, and shows and refreshes the floor's check list, whose
// confirmation validates the floor.
class InputManagerModeSector : public IInputManagerTrace {
public:
    enum Tool : int32_t {
        TraceArea = 0,
        PlaceFixed,
        FillArea,
        TraceWall,
        ClearWall,
        MoveWall,
        ClearArea,
        Pipette,
        ToolCount
    };
    // The tool item names of the trace tools window, by tool.
    static constexpr const char* ToolNames[ToolCount] = {"traceArea", "placeFixed", "fillArea",  "traceWall",
                                                         "clearWall", "moveWall",   "clearArea", "pipette"};
    // What the mode asks of the game around it.
    struct Hooks {
        std::function<void()> floorUp;                   // the display one floor up
        std::function<void()> quitMode;                  // the Escape path, back to the normal mode
        std::function<void(int32_t)> showLayer;          // the room layer shown
        std::function<void()> hideTraceTools;            // the trace tools window
        std::function<void(const std::string&)> setHint; // the cursor hint's text
    };
    // Everything outside the floor, before the floor's zone is taken out.
    static const Rectangle Everywhere;

    explicit InputManagerModeSector(IInputSurface* surface = nullptr, ILegoPreviewTarget* previews = nullptr);
    ~InputManagerModeSector() override;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Message 82 + n selects tool n; restore gives back the type that the
    // erasing tool replaced.
    void SetTool(int32_t tool, bool restore);
    void SetSectorType(ISectorInfo* type, bool remember);
    // The project's first tracable type that the floor concerns; null when none.
    static ISectorInfo* FindDefaultSectorType(int16_t floor);

    void OnLeftButtonDown() override;
    void OnRightClick() override;
    bool OnMouseMove(const MousePosition& position, const MouseMotion& motion) override;
    void Reset() override;
    void Leave() override;
    void Confirm() override;
    void SetFloor(int16_t floor) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Every floor's plane alike, with no cut at the ground.
    void RayToFloorPlane(Point& result, const Point& origin, const Point& direction, int16_t floor) override;
    void OnLeftButtonDownIdle() override;
    void OnLeftButtonUpIdle() override;
    void OnLeftButtonUpTracing() override;
    bool OnLeftDragIdle(const MousePosition& position, const MouseMotion& motion) override;
    bool OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) override;
    int ResetTrace() override;
    void PreviewRect(const Rectangle& rect, int16_t floor, LegoComponentType type, int32_t blueprint,
                     int32_t layer) override;
    void SetState(int32_t state) override;
    // On the floor being designed, inside its grid's zone.
    bool IsBlockValid(const GridPosition& block) override;

    // The balcony zone again, from the floor's sectors.
    void ComputeBalconyForbiddenZone();

    int32_t GetTool() const { return m_tool; }
    ISectorInfo* GetSectorType() const { return m_sectorType; }
    ISectorInfo* GetRememberedType() const { return m_rememberedType; }
    CheckList* GetCheckList() const { return m_checkList; }
    const RectZone& GetOutsideZone() const { return m_outsideZone; }
    const RectZone& GetClearAreaForbiddenZone() const { return m_clearAreaForbiddenZone; }
    const RectZone& GetBalconyForbiddenZone() const { return m_balconyForbiddenZone; }
    const RectZone& GetTracedZone() const { return m_tracedZone; }
    const RectZone& GetTypeForbiddenZone() const { return m_typeForbiddenZone; }
    bool IsFirstUpdate() const { return m_firstUpdate != 0; }
    int32_t GetPreviewKind() const { return m_previewKind; }
    LegoComponentType GetPreviewComponent() const { return m_previewComponent; }
    const GridPosition& GetLastHoveredCell() const { return m_lastHovered; }
    bool IsEditable() const { return m_editable != 0; }
    const std::string& GetHintText() const { return m_hintText; }

private:
    std::shared_ptr<SectorGrid> Grid() const;
    // The cell under the mouse on the displayed floor, and the point there in cells.
    bool PointerCell(GridPosition& cell, Point& point);
    bool PointerCellAt(const MousePosition& position, GridPosition& cell, Point& point);
    const RectZone& ForbiddenZone() const;
    // Paints the rectangles of the zone and adds them to the traced zone.
    void AddTraced(const RectZone& zone);
    void SetHint(const std::string& text);
    void UpdateCheckList();
    void DetachCheckList();
    bool IsFixedSizeType(const ISectorInfo* type) const;

    Hooks m_hooks;
    ISectorInfo* m_sectorType = nullptr;
    ISectorInfo* m_rememberedType = nullptr;
    CheckList* m_checkList = nullptr;
    boost::signals2::connection m_confirmConnection;
    RectZone m_outsideZone;
    RectZone m_clearAreaForbiddenZone;
    RectZone m_balconyForbiddenZone;
    RectZone m_tracedZone;
    RectZone m_typeForbiddenZone;
    int32_t m_tool = TraceArea;
    uint8_t m_firstUpdate = 1;
    int32_t m_previewKind = 0;
    LegoComponentType m_previewComponent = 661;
    GridPosition m_lastHovered{-1, -1, -1};
    uint8_t m_editable = 0;
    Rectangle m_previousRect;
    std::string m_hintText;
};

} // namespace Build
