#pragma once
#include <string>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Core/Input/IInputManager.h"

namespace Build {

class ILegoPreviewTarget;

// The base of the modes that trace rectangles of blocks on a floor: an idle
// and a tracing state that route every mouse event and the frame update to
// handlers of their own, the grid-snapped block under the mouse, rectangles
// from an anchor and the pointer, the strips by which two rectangles differ,
// and lego previews over rectangles and zones.
class IInputManagerTrace : public IInputManager {
public:
    enum TraceState : int32_t { Idle = 0, Tracing = 1 };
    static constexpr const char* ValidCursor = "MouseFoundations";
    static constexpr const char* InvalidCursor = "MouseFoundationsNo";

    // Without a preview target the previews go to the game scene's cells.
    explicit IInputManagerTrace(IInputSurface* surface = nullptr, ILegoPreviewTarget* previews = nullptr);
    ~IInputManagerTrace() override;

    void Update() override;
    void OnLeftButtonDown() override;
    void OnRightButtonDown() override;
    void OnLeftButtonUp() override;
    void OnRightButtonUp() override;
    // The press stands through a drag: its release still clicks.
    bool OnLeftDrag(const MousePosition& position, const MouseMotion& motion) override;
    bool OnMouseMove(const MousePosition& position, const MouseMotion& motion) override;
    bool Cancel() override { return m_state == Idle; }
    void SetFloor(int16_t floor) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Snapped to the grid.
    void ScreenToBlock(GridPosition& block, float x, float y, int16_t floor) override;

    virtual void UpdateIdle();
    virtual void UpdateTracing();
    virtual void OnLeftButtonDownIdle() {}
    virtual void OnLeftButtonDownTracing() {}
    virtual void OnRightButtonDownIdle() {}
    virtual void OnRightButtonDownTracing() {}
    virtual void OnLeftButtonUpIdle() {}
    virtual void OnLeftButtonUpTracing() { m_releasedWhileTracing = true; }
    virtual void OnRightButtonUpIdle() {}
    virtual void OnRightButtonUpTracing() {}
    virtual bool OnLeftDragIdle(const MousePosition&, const MouseMotion&) { return true; }
    // True when the hovered block changed.
    virtual bool OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion);
    virtual int ResetTrace();
    // Previews over the half-open rectangle between the corners (x, z).
    virtual void PreviewArea(int16_t x0, int16_t z0, int16_t x1, int16_t z1, int16_t floor, LegoComponentType type,
                             int32_t blueprint, int32_t layer);
    virtual void CancelPreviewRect(const Rectangle& rect, int16_t floor, int32_t layer);
    // The strips by which a and b differ, snapped outward and less the forbidden
    // zone; a flag is true for a strip of a, false for one of b.
    virtual int DiffRectangles(const Rectangle& a, const Rectangle& b, std::vector<Rectangle>& rectangles,
                               std::vector<bool>& flags, const RectZone& forbidden);
    virtual void PreviewRect(const Rectangle& rect, int16_t floor, LegoComponentType type, int32_t blueprint,
                             int32_t layer);
    // Holds the snapped block's and the anchor's cells, or items of the size at both ends.
    virtual void RectFromAnchor(Rectangle& rect, const GridPosition& block, const GridPosition& anchor,
                                const GridPoint& size);
    virtual void RectFromPointer(Rectangle& rect, const MousePosition& position, const GridPosition& anchor,
                                 const GridPoint& size);
    virtual void SetState(int32_t state) { m_state = state; }
    // The inclusive rectangle between the blocks, on a's floor, on the cells that exist.
    virtual void CommitArea(const GridPosition& a, const GridPosition& b, int32_t layer);
    virtual void CommitRect(const Rectangle& rect, int16_t floor, int32_t layer);
    virtual void TraceRayToFloorPlane(Point& result, const Point& origin, const Point& direction, int16_t floor);
    // The snapped block under the mouse (pixels) on the mode's floor.
    virtual void PointerBlock(GridPosition& block, const MousePosition& position);
    virtual void PointerBlockF(Point& block, const MousePosition& position);
    // True when the zone had a rectangle.
    virtual bool ClearZone(RectZone& zone, int16_t floor, int32_t layer);
    virtual bool IsBlockValid(const GridPosition&) { return true; }
    // The rectangle less the forbidden zone, snapped outward, added to out; the rectangles out holds.
    virtual int SnapZone(const Rectangle& rect, const RectZone& forbidden, RectZone& out);

    // x and z down to the grid's multiples; the floor stays.
    GridPosition SnapToGrid(const GridPosition& block) const;
    // Both sides out to the grid's multiples, where a step is above 1.
    Rectangle SnapOutward(const Rectangle& rect) const;

    int32_t GetState() const { return m_state; }
    const GridPosition& GetHoverBlock() const { return m_hoverBlock; }
    const Point& GetHoverBlockF() const { return m_hoverBlockF; }
    const GridPosition& GetAnchorBlock() const { return m_anchorBlock; }
    const GridPosition& GetCornerBlock() const { return m_cornerBlock; }
    const Rectangle& GetTraceRect() const { return m_traceRect; }
    bool HasHover() const { return m_hasHover; }
    bool IsReleasedWhileTracing() const { return m_releasedWhileTracing; }
    const std::string& GetCursorName() const { return m_cursorName; }
    void SetGridSteps(int16_t x, int16_t z) {
        m_gridStepX = x;
        m_gridStepZ = z;
    }
    int16_t GetGridStepX() const { return m_gridStepX; }
    int16_t GetGridStepZ() const { return m_gridStepZ; }

protected:
    ILegoPreviewTarget& Previews() const;
    void ChooseCursor(const GridPosition& block) { m_cursorName = IsBlockValid(block) ? ValidCursor : InvalidCursor; }

    GridPosition m_hoverBlock;
    Point m_hoverBlockF;
    int16_t m_gridStepX = 1;
    int16_t m_gridStepZ = 1;
    GridPosition m_anchorBlock;
    GridPosition m_cornerBlock;
    Rectangle m_traceRect;
    int32_t m_state = Idle;
    bool m_resetFlag = true;
    bool m_hasHover = false;
    bool m_releasedWhileTracing = false;
    std::string m_cursorName = ValidCursor;

private:
    ILegoPreviewTarget* m_previews;
};

} // namespace Build
