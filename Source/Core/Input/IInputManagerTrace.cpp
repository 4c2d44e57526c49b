/*
 * Splits input between idle and tracing handlers and does the rectangle work for modes that drag
 * out an area of blocks. Button events go to the base class first, then m_state picks the handler.
 * Mouse pixels become a grid-snapped block, RectFromAnchor spans a rectangle from the anchor to
 * it, DiffRectangles finds the strips in which two rectangles differ, and the preview calls work
 * cell by cell. Rectangles are half-open, while the block pair of CommitArea is inclusive.
 * ResetTrace sets the grid steps back to 1, so a mode has to set its grid after calling it.
 */
#include "Core/Input/IInputManagerTrace.h"
#include <algorithm>
#include <cstdlib>
#include "Core/Input/IInputSurface.h"
#include "Core/Input/SceneLegoPreviewTarget.h"
#include "Serializer.h"

namespace Build {

namespace {

// Floor division: the grid's multiples lie below negative values too.
int16_t FloorToMultiple(int16_t value, int16_t step) {
    if (step <= 1) return value;
    // The remainder in C++ takes the sign of the value, so it is lifted into 0 to step - 1. With
    // step 4, 7 gives 4, and -5 has remainder -1, lifted to 3, which gives -8.
    int remainder = value % step;
    if (remainder < 0) remainder += step;
    return int16_t(value - remainder);
}

int16_t CeilToMultiple(int16_t value, int16_t step) {
    if (step <= 1) return value;
    int remainder = value % step;
    if (remainder < 0) remainder += step;
    // A multiple stays as it is. With step 4, 5 becomes 5 + 4 - 1 = 8 and -5 becomes -5 + 4 - 3 =
    // -4.
    return remainder > 0 ? int16_t(value + step - remainder) : value;
}

void SerializeBlock(Tarnwick::Serializer& serializer, GridPosition& block) {
    serializer.ReadWrite16(block.x);
    serializer.ReadWrite16(block.floor);
    serializer.ReadWrite16(block.z);
}

} // namespace

// Neither pointer is owned; both targets have to outlive the mode.
IInputManagerTrace::IInputManagerTrace(IInputSurface* surface, ILegoPreviewTarget* previews)
    : IInputManager(surface), m_previews(previews) {}

IInputManagerTrace::~IInputManagerTrace() = default;

ILegoPreviewTarget& IInputManagerTrace::Previews() const {
    // Looked up at each call, so the scene's target is not needed until a preview is made.
    return m_previews ? *m_previews : SceneLegoPreviewTarget::Get();
}

// ---- routing by state

void IInputManagerTrace::Update() {
    if (m_state == Idle)
        UpdateIdle();
    else
        UpdateTracing();
}

void IInputManagerTrace::OnLeftButtonDown() {
    // The base records the press before the handler runs, so the handler sees IsLeftPressed as
    // true.
    IInputManager::OnLeftButtonDown();
    if (m_state == Idle)
        OnLeftButtonDownIdle();
    else
        OnLeftButtonDownTracing();
}

void IInputManagerTrace::OnRightButtonDown() {
    IInputManager::OnRightButtonDown();
    if (m_state == Idle)
        OnRightButtonDownIdle();
    else
        OnRightButtonDownTracing();
}

void IInputManagerTrace::OnLeftButtonUp() {
    // The base may call OnLeftClick, and the state is read only afterwards. A click that starts
    // the trace therefore gets its own release as OnLeftButtonUpTracing, which sets
    // m_releasedWhileTracing.
    IInputManager::OnLeftButtonUp();
    if (m_state == Idle)
        OnLeftButtonUpIdle();
    else
        OnLeftButtonUpTracing();
}

void IInputManagerTrace::OnRightButtonUp() {
    // As on the left, a state changed by OnRightClick decides which handler follows.
    IInputManager::OnRightButtonUp();
    if (m_state == Idle)
        OnRightButtonUpIdle();
    else
        OnRightButtonUpTracing();
}

bool IInputManagerTrace::OnLeftDrag(const MousePosition& position, const MouseMotion& motion) {
    // The base's OnLeftDrag is not called, since it would clear the press and with it the click on
    // release; its other task, moving the hint, is done here.
    PlaceCursorHint();
    return m_state == Idle ? OnLeftDragIdle(position, motion) : OnLeftDragTracing(position, motion);
}

bool IInputManagerTrace::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    GridPosition block;
    PointerBlock(block, position);
    PointerBlockF(m_hoverBlockF, position);
    // Validity is asked again only when the block changes, while the fractional position follows
    // each motion.
    if (block != m_hoverBlock) {
        m_hoverBlock = block;
        ChooseCursor(block);
    }
    return IInputManager::OnMouseMove(position, motion);
}

bool IInputManagerTrace::OnLeftDragTracing(const MousePosition& position, const MouseMotion&) {
    GridPosition block;
    PointerBlock(block, position);
    PointerBlockF(m_hoverBlockF, position);
    // After ResetTrace m_hasHover is false, so the first drag reports a change even if the mouse
    // is still on the same block.
    if (m_hasHover && block == m_hoverBlock) return false;
    m_hoverBlock = block;
    ChooseCursor(block);
    m_hasHover = true;
    m_cornerBlock.floor = block.floor;
    return true;
}

void IInputManagerTrace::UpdateIdle() {
    IInputSurface& surface = Surface();
    // The cursor is set in each update over the scene, from the name ChooseCursor stored last;
    // elsewhere it is left alone.
    if (surface.IsMouseOnScene()) surface.SetCursor(m_cursorName);
}

void IInputManagerTrace::UpdateTracing() { UpdateIdle(); }

void IInputManagerTrace::SetFloor(int16_t floor) {
    // The block under the mouse on the new floor; the next motion looks again.
    GridPosition block = m_hoverBlock;
    block.floor = floor;
    // Runs before m_floor changes, so an IsBlockValid override has to read the new floor from the
    // block, not from GetFloor.
    ChooseCursor(block);
    m_floor = floor;
}

int IInputManagerTrace::ResetTrace() {
    m_state = Idle;
    // The -1 values mark no anchor and an empty rectangle. The hover block, the corner block and
    // the cursor name keep their values.
    m_anchorBlock = GridPosition(-1, -1, -1);
    m_hasHover = false;
    m_resetFlag = true;
    m_traceRect = Rectangle(-1, -1, -1, -1);
    m_releasedWhileTracing = false;
    m_gridStepX = m_gridStepZ = 1;
    return -1;
}

// ---- blocks under the mouse

void IInputManagerTrace::ScreenToBlock(GridPosition& block, float x, float y, int16_t floor) {
    IInputManager::ScreenToBlock(block, x, y, floor);
    // Modes that go through ScreenToBlock, PointerBlock included, thus get grid corners;
    // ScreenToBlockF stays unsnapped.
    block = SnapToGrid(block);
}

void IInputManagerTrace::TraceRayToFloorPlane(Point& result, const Point& origin, const Point& direction,
                                              int16_t floor) {
    // Names the base version, so an override of RayToFloorPlane does not affect this call.
    IInputManager::RayToFloorPlane(result, origin, direction, floor);
}

void IInputManagerTrace::PointerBlock(GridPosition& block, const MousePosition& position) {
    auto [width, height] = Surface().GetWindowSize();
    // Pixels become fractions of the window: 400 of 800 gives 0.5. A window without width or
    // height yields 0 instead of a division by zero.
    const float x = width > 0 ? float(position.x) / float(width) : 0.0f;
    const float y = height > 0 ? float(position.y) / float(height) : 0.0f;
    ScreenToBlock(block, x, y, m_floor);
}

void IInputManagerTrace::PointerBlockF(Point& block, const MousePosition& position) {
    auto [width, height] = Surface().GetWindowSize();
    const float x = width > 0 ? float(position.x) / float(width) : 0.0f;
    const float y = height > 0 ? float(position.y) / float(height) : 0.0f;
    ScreenToBlockF(block, x, y, m_floor);
}

// ---- rectangles

GridPosition IInputManagerTrace::SnapToGrid(const GridPosition& block) const {
    return GridPosition(FloorToMultiple(block.x, m_gridStepX), block.floor, FloorToMultiple(block.z, m_gridStepZ));
}

Rectangle IInputManagerTrace::SnapOutward(const Rectangle& r) const {
    // The low sides go down and the high sides up, so the result covers r: with both steps 4, (1,
    // 5, 6, 8) becomes (0, 4, 8, 8).
    return Rectangle(FloorToMultiple(r.x0, m_gridStepX), FloorToMultiple(r.z0, m_gridStepZ),
                     CeilToMultiple(r.x1, m_gridStepX), CeilToMultiple(r.z1, m_gridStepZ));
}

void IInputManagerTrace::RectFromAnchor(Rectangle& rect, const GridPosition& block, const GridPosition& anchor,
                                        const GridPoint& size) {
    // Only the block is snapped; the anchor is used as given. With steps 1 and size 1 by 1, anchor
    // x 2, z 5 and block x 4, z 3 give (2, 3, 5, 6), which holds both cells whichever way the
    // mouse went.
    const GridPosition c = SnapToGrid(block);
    const int16_t x0 = std::min(c.x, anchor.x), z0 = std::min(c.z, anchor.z);
    rect = Rectangle(x0, z0, int16_t(x0 + std::abs(c.x - anchor.x) + size.x),
                     int16_t(z0 + std::abs(c.z - anchor.z) + size.z));
}

void IInputManagerTrace::RectFromPointer(Rectangle& rect, const MousePosition& position, const GridPosition& anchor,
                                         const GridPoint& size) {
    GridPosition block;
    PointerBlock(block, position);
    RectFromAnchor(rect, block, anchor, size);
}

int IInputManagerTrace::SnapZone(const Rectangle& rect, const RectZone& forbidden, RectZone& out) {
    RectZone zone(rect);
    // Removal comes before snapping, so a piece cut between grid lines still ends on the grid:
    // with step 4, a rest of x 0 to 5 becomes 0 to 8.
    zone.RemoveZone(forbidden);
    if (m_gridStepX <= 1 && m_gridStepZ <= 1) {
        out.AddZone(zone);
    } else {
        zone.Normalize();
        for (const Rectangle& r : zone.GetRectangles()) out.AddRectangle(SnapOutward(r));
    }
    // Rectangles already in out are kept, and they count in the result.
    out.Normalize();
    return int(out.GetRectangles().size());
}

int IInputManagerTrace::DiffRectangles(const Rectangle& a, const Rectangle& b, std::vector<Rectangle>& rectangles,
                                       std::vector<bool>& flags, const RectZone& forbidden) {
    struct Strip {
        Rectangle rect;
        bool inA;
    };
    // One strip for each side that differs, as long as the rectangle it belongs to. From a = (0,
    // 0, 4, 4) to b = (0, 0, 6, 6) come (4, 0, 6, 6) and (0, 4, 6, 6), both flagged false; the
    // corner they share is in both.
    std::vector<Strip> strips;
    if (a.x0 != b.x0)
        strips.push_back(a.x0 < b.x0 ? Strip{Rectangle(a.x0, a.z0, b.x0, a.z1), true}
                                     : Strip{Rectangle(b.x0, b.z0, a.x0, b.z1), false});
    if (a.z0 != b.z0)
        strips.push_back(a.z0 < b.z0 ? Strip{Rectangle(a.x0, a.z0, a.x1, b.z0), true}
                                     : Strip{Rectangle(b.x0, b.z0, b.x1, a.z0), false});
    if (a.x1 != b.x1)
        strips.push_back(a.x1 > b.x1 ? Strip{Rectangle(b.x1, a.z0, a.x1, a.z1), true}
                                     : Strip{Rectangle(a.x1, b.z0, b.x1, b.z1), false});
    if (a.z1 != b.z1)
        strips.push_back(a.z1 > b.z1 ? Strip{Rectangle(a.x0, b.z1, a.x1, a.z1), true}
                                     : Strip{Rectangle(b.x0, a.z1, b.x1, b.z1), false});
    rectangles.clear();
    flags.clear();
    for (const Strip& strip : strips) {
        // A fresh zone for each strip keeps strips of a and b from merging, so each piece has a
        // clear flag. A strip may yield several pieces, or none when it is wholly forbidden.
        RectZone snapped;
        SnapZone(strip.rect, forbidden, snapped);
        for (const Rectangle& r : snapped.GetRectangles()) {
            rectangles.push_back(r);
            flags.push_back(strip.inA);
        }
    }
    return int(rectangles.size());
}

// ---- lego previews

void IInputManagerTrace::PreviewRect(const Rectangle& rect, int16_t floor, LegoComponentType type, int32_t blueprint,
                                     int32_t layer) {
    // Goes through the virtual PreviewArea, so overriding that changes both.
    PreviewArea(rect.x0, rect.z0, rect.x1, rect.z1, floor, type, blueprint, layer);
}

void IInputManagerTrace::PreviewArea(int16_t x0, int16_t z0, int16_t x1, int16_t z1, int16_t floor,
                                     LegoComponentType type, int32_t blueprint, int32_t layer) {
    // The high sides are excluded, so equal or reversed corners preview nothing.
    ILegoPreviewTarget& previews = Previews();
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x)
            previews.SetPreviewComponent(GridPosition(int16_t(x), floor, int16_t(z)), layer, blueprint, type,
                                         LegoDirections::Unspecified);
}

void IInputManagerTrace::CancelPreviewRect(const Rectangle& rect, int16_t floor, int32_t layer) {
    ILegoPreviewTarget& previews = Previews();
    for (int x = rect.x0; x < rect.x1; ++x)
        for (int z = rect.z0; z < rect.z1; ++z)
            previews.CancelPreview(GridPosition(int16_t(x), floor, int16_t(z)), layer);
}

void IInputManagerTrace::CommitArea(const GridPosition& a, const GridPosition& b, int32_t layer) {
    ILegoPreviewTarget& previews = Previews();
    // The corners may come in either order. The int counters let the inclusive loop end even at
    // 32767, where a 16-bit one would wrap.
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
        for (int z = std::min(a.z, b.z); z <= std::max(a.z, b.z); ++z)
            previews.CommitPreview(GridPosition(int16_t(x), a.floor, int16_t(z)), layer);
}

void IInputManagerTrace::CommitRect(const Rectangle& rect, int16_t floor, int32_t layer) {
    // Turns the half-open rectangle into inclusive corners: (2, 3, 5, 6) commits x 2 to 4 and z 3
    // to 5. It must hold at least one cell, because CommitArea sorts its corners and would not see
    // an empty one as empty.
    CommitArea(GridPosition(rect.x0, floor, rect.z0), GridPosition(int16_t(rect.x1 - 1), floor, int16_t(rect.z1 - 1)),
               layer);
}

bool IInputManagerTrace::ClearZone(RectZone& zone, int16_t floor, int32_t layer) {
    // Changes the caller's zone in place.
    zone.Normalize();
    ILegoPreviewTarget& previews = Previews();
    for (const Rectangle& r : zone.GetRectangles())
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) previews.Clear(GridPosition(int16_t(x), floor, int16_t(z)), layer);
    return !zone.GetRectangles().empty();
}

// ---- save block

void IInputManagerTrace::Serialize(Tarnwick::Serializer& serializer) {
    IInputManager::Serialize(serializer);
    serializer.Mark("IInputManagerTrace_Begin");
    serializer.SerializeInt(m_state);
    // The routing treats any state but Idle as tracing, so another value read from a save is
    // refused here.
    if (serializer.IsReading() && m_state != Idle && m_state != Tracing) {
        serializer.Refuse("The tracing state " + std::to_string(m_state) + ", which is no state,");
    }
    SerializeBlock(serializer, m_anchorBlock);
    SerializeBlock(serializer, m_cornerBlock);
    serializer.SerializeByte(m_resetFlag);
    serializer.SerializeByte(m_hasHover);
    serializer.ReadWrite16(m_traceRect.x0);
    serializer.ReadWrite16(m_traceRect.z0);
    serializer.ReadWrite16(m_traceRect.x1);
    serializer.ReadWrite16(m_traceRect.z1);
    serializer.SerializeByte(m_releasedWhileTracing);
    // A base class field, stored here because the base's Serialize writes only the floor. The
    // order of these calls is the layout of the save, so reading and writing share it.
    serializer.SerializeInt(m_roomLayer);
    SerializeBlock(serializer, m_hoverBlock);
    serializer.ReadWrite16(m_gridStepX);
    serializer.ReadWrite16(m_gridStepZ);
    serializer.ReadWriteString(m_cursorName);
    serializer.Mark("IInputManagerTrace_End");
}

} // namespace Build
