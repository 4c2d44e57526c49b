/*
 * Puts one fixed-footprint item on the site with the mouse. A move turns the pointer into a block,
 * clamps it to the allowed zone, moves the item there and picks the cursor image that Update hands
 * to the surface. A left click places the item and swaps in a clone; a right click turns it. The
 * allowed zone depends on the item's size, so a change of size has to be followed by
 * ComputeAllowedZone. m_item may be null, and the handlers check for that.
 */
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"
#include "Construction/Placeables/IPlacable.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Serializer.h"

namespace Build {

namespace {
// What a placed item's cells are marked with.
constexpr int32_t PlacedTag = 38;
constexpr int32_t PlacedSubtype = 28;

// The order x, floor, z is the order in the save, so it has to stay as it is.
void SerializeCell(Tarnwick::Serializer& s, GridPosition& cell) {
    s.ReadWrite16(cell.x);
    s.ReadWrite16(cell.floor);
    s.ReadWrite16(cell.z);
}
} // namespace

InputManagerPlaceFixedSizeItem::InputManagerPlaceFixedSizeItem(IInputSurface* surface) : IInputManager(surface) {
    m_floor = GameScene::GetInstance().GetGroundFloor();
}

InputManagerPlaceFixedSizeItem::~InputManagerPlaceFixedSizeItem() = default;

GridPosition InputManagerPlaceFixedSizeItem::LevelCentre(int16_t floor) {
    const GameScene& scene = GameScene::GetInstance();
    // Integer halves, rounded down: a level 75 blocks wide has its centre at x 37.
    return GridPosition(int16_t(scene.GetWidthInBlocks() / 2), floor, int16_t(scene.GetDepthInBlocks() / 2));
}

// ---- the pointer

GridPosition InputManagerPlaceFixedSizeItem::PointerBlock(const MousePosition& position) {
    auto [width, height] = Surface().GetWindowSize();
    // ScreenToBlock takes the pointer as a fraction of the window; a window of zero size gives 0
    // instead of a division by zero.
    const float x = width > 0 ? float(position.x) / float(width) : 0.0f;
    const float y = height > 0 ? float(position.y) / float(height) : 0.0f;
    GridPosition block;
    ScreenToBlock(block, x, y, m_floor);
    block.floor = m_floor;
    return block;
}

void InputManagerPlaceFixedSizeItem::Update() {
    IInputSurface& surface = Surface();
    if (surface.IsMouseOnScene()) surface.SetCursor(m_cursorImage);
}

bool InputManagerPlaceFixedSizeItem::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    const GridPosition cell = PointerBlock(position);
    // Work is done only when the pointer enters another block; within the same block the item and
    // cursor stay as they are.
    if (m_item && cell != m_lastCell) {
        if (m_allowedZone.IsEmpty()) ComputeAllowedZone();
        GridPosition target = ClampToAllowedZone(cell);
        target.floor = cell.floor;
        if (m_showPlanOnNextMove) {
            m_item->ShowPlanGraphics();
            m_showPlanOnNextMove = 0;
        }
        m_cursorImage = MoveItemTo(*m_item, target) ? ValidCursor : InvalidCursor;
    }
    // The pointer's own cell is kept, not the clamped one; OnLeftClick relies on that.
    m_lastCell = cell;
    return IInputManager::OnMouseMove(position, motion);
}

GridPosition InputManagerPlaceFixedSizeItem::ClampToAllowedZone(const GridPosition& cell) {
    // An empty zone has no nearest cell to offer, so the cell passes through unchanged.
    if (m_allowedZone.IsEmpty() || m_allowedZone.ContainsPosition(cell)) return cell;
    const GridPoint nearest = m_allowedZone.GetNearestCell(cell.ToPoint());
    return GridPosition(nearest.x, cell.floor, nearest.z);
}

bool InputManagerPlaceFixedSizeItem::IsFootprintInSite(const GridPosition& cell) {
    return m_item && GameScene::GetInstance().SiteZone.ContainsRectangle(m_item->GetFootprintAt(cell.ToPoint()));
}

bool InputManagerPlaceFixedSizeItem::MoveItemTo(IPlacable& item, const GridPosition& cell) {
    return item.SetPosition(cell);
}

bool InputManagerPlaceFixedSizeItem::IsItemValid() { return m_item && m_item->IsPlacementValid(); }

void InputManagerPlaceFixedSizeItem::ComputeAllowedZone() {
    m_allowedZone.Clear();
    if (!m_item) return;
    const int16_t w = m_item->GetSize().x, d = m_item->GetSize().z;
    // Each inclusive site rectangle shrinks by the part of the footprint on either side of the
    // centre. For x from 0 to 9, a width of 5 gives centres 2 to 7, and a width of 4 gives 2 to 8,
    // as an even footprint reaches one cell further below its centre than above.
    for (const Rectangle& r : GameScene::GetInstance().SiteZone.GetRectangles())
        m_allowedZone.AddRectangle(Rectangle(int16_t(r.x0 + w / 2), int16_t(r.z0 + d / 2),
                                             int16_t(r.x1 - (w - w / 2 - 1)), int16_t(r.z1 - (d - d / 2 - 1))));
}

// The pointer may be off the level or over a window: the item then waits at
// the level's centre instead of the failure leaving the mode half entered.
bool InputManagerPlaceFixedSizeItem::PositionNewItem(IPlacable& item) {
    IInputSurface& surface = Surface();
    if (!surface.IsMouseOverGUI()) {
        try {
            auto [x, y] = surface.GetRelativeMousePosition();
            GridPosition cell;
            ScreenToBlock(cell, x, y, m_floor);
            cell.floor = m_floor;
            const GridPoint size = item.GetSize();
            const Rectangle footprint(cell.x, cell.z, int16_t(cell.x + size.x), int16_t(cell.z + size.z));
            if (GameScene::GetInstance().IsInsideSite(footprint, 0)) {
                item.SetPositionRaw(cell);
                // Only this path returns true. A pointer over the GUI, a footprint off the site
                // and both exceptions all end in the fallback below.
                return true;
            }
        } catch (const GameScene::BlockOutOfRange&) {
        } catch (const GameScene::NoBlockFound&) {}
    }
    item.SetPositionRaw(LevelCentre(m_floor));
    m_showPlanOnNextMove = 1;
    return false;
}

// ---- clicks

void InputManagerPlaceFixedSizeItem::OnRightClick() {
    if (!m_item) return;
    m_item->Rotate();
    // A quarter turn can swap width and depth, which moves the limits for the centre.
    ComputeAllowedZone();
}

void InputManagerPlaceFixedSizeItem::OnLeftClick() {
    if (!m_item || !IsItemValid()) return;
    // The item may sit clamped at the edge while the pointer is far outside; a click out there
    // places nothing.
    if (!GameScene::GetInstance().SiteZone.ContainsPosition(m_lastCell, 0)) return;
    // The item placed stays alive while the next one is prepared.
    const std::shared_ptr<IPlacable> placed = m_item;
    PlaceItem(*placed);
}

void InputManagerPlaceFixedSizeItem::PlaceItem(IPlacable& item) {
    item.Place(PlacedTag, PlacedSubtype);
    item.HidePlanGraphics();
    // This comes last because it replaces m_item, the item the reference usually belongs to.
    PrepareNextItem(item);
}

// The allowed zone is not computed again here, which holds as long as the clone has the size of
// the placed item.
void InputManagerPlaceFixedSizeItem::PrepareNextItem(const IPlacable& placed) { m_item = placed.Clone(); }

// ---- the mode

void InputManagerPlaceFixedSizeItem::Leave() { m_item.reset(); }

void InputManagerPlaceFixedSizeItem::Confirm() {
    if (m_hooks.normalMode) m_hooks.normalMode(false);
}

void InputManagerPlaceFixedSizeItem::SetFloor(int16_t floor) {
    // The floor is set first, since PositionNewItem and LevelCentre work on m_floor.
    m_floor = floor;
    if (m_item) {
        m_item->HidePlanGraphics();
        // At the fallback position the plan stays hidden until OnMouseMove sees the flag set
        // there.
        if (PositionNewItem(*m_item)) m_item->ShowPlanGraphics();
    }
    ComputeAllowedZone();
}

void InputManagerPlaceFixedSizeItem::SerializeItem(Tarnwick::Serializer& serializer) {
    // When writing, m_item must exist; Serialize calls this only after a flag byte of 0.
    if (serializer.IsReading()) m_item = std::make_shared<IPlacable>();
    m_item->Serialize(serializer);
}

void InputManagerPlaceFixedSizeItem::Serialize(Tarnwick::Serializer& s) {
    IInputManager::Serialize(s);
    s.Mark("InputManagerPlaceFixedSizeItem");
    s.SerializeInt(m_previewLayer);
    if (s.IsReading() && (m_previewLayer < 0 || m_previewLayer > 8))
        s.Refuse("The preview layer " + std::to_string(m_previewLayer) + ", which is no room layer,");
    // On reading, this value is overwritten by the byte from the save, which then decides whether
    // an item follows.
    uint8_t none = m_item ? 0 : 1;
    s.SerializeByte(none);
    if (s.IsReading() && none > 1) s.Refuse("An item flag " + std::to_string(none) + ", which is no switch,");
    if (none == 0)
        SerializeItem(s);
    else if (s.IsReading())
        m_item.reset();
    SerializeCell(s, m_lastCell);
    // Saves from before this version hold no such byte, and the flag keeps its current value.
    if (s.GetVersion() >= SaveVersion::PlacementPlanOnNextMove) s.SerializeByte(m_showPlanOnNextMove);
    s.Mark("EndInputManagerPlaceFixedSizeItem");
}

} // namespace Build
