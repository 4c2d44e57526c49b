/*
 * Edits the sectors of the floor being laid out, the one above the highest active floor. Tracing
 * and clearing run through the Tracing state: press, drag steps that keep m_tracedZone and the
 * preview in step, then a release that changes the sector grid. The other tools work on the grid
 * directly from the press, move, idle drag and release handlers. SetFloor must come first, as it
 * sets m_editable, attaches the floor's check list and builds the forbidden zones; SetSectorType
 * and finished traces renew the zones that depend on them.
 */
#include "Core/Input/InputManagerModeSector.h"
#include <cmath>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Input/ILegoPreviewTarget.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"

namespace Build {

using BuildingConstruction::BuildingManager;
using BuildingConstruction::NothingConstructible;

// Stands for all cells, so that the zone outside a floor can be made by taking the floor out of
// it. Cells beyond 10000 would not count as outside.
const Rectangle InputManagerModeSector::Everywhere(-10000, -10000, 10000, 10000);

namespace {
// Marks the absence of a component, for a preview without a sector type or over an empty cell.
constexpr LegoComponentType NoComponent = 661;

// Serialize compares with this pointer to recognise the empty type.
ISectorInfo* EmptySectorType() { return &ProjectManager::GetInstance().GetDefaultSectorInfo(); }

GridPoint CellOf(const GridPosition& p) { return p.ToPoint(); }

void SerializeCell(Tarnwick::Serializer& s, GridPosition& cell) {
    s.ReadWrite16(cell.x);
    s.ReadWrite16(cell.floor);
    s.ReadWrite16(cell.z);
}
} // namespace

InputManagerModeSector::InputManagerModeSector(IInputSurface* surface, ILegoPreviewTarget* previews)
    : IInputManagerTrace(surface, previews) {
    m_roomLayer = RoomLayer::Blueprint;
    m_pickLayers = {RoomLayer::Default, RoomLayer::Blueprint, RoomLayer::Building};
}

// The slot connected in SetFloor holds this object's pointer, so it must not outlive the object.
InputManagerModeSector::~InputManagerModeSector() { m_confirmConnection.disconnect(); }

// The handlers here use the answer without a test, and each checks m_editable before asking. Where
// a grid may be lacking, FindSectorGrid is used and its answer tested.
std::shared_ptr<SectorGrid> InputManagerModeSector::Grid() const {
    return BuildingManager::GetInstance().GetSectorGrid(m_floor);
}

bool InputManagerModeSector::IsFixedSizeType(const ISectorInfo* type) const {
    return type && type->GetDefinition().IsFixedSize();
}

// ---- tools and types

void InputManagerModeSector::SetTool(int32_t tool, bool restore) {
    if (tool < 0 || tool >= ToolCount) return;
    const int32_t old = m_tool;
    m_tool = tool;
    // Only on entering the tool: choosing it twice would otherwise store the empty type as the one
    // to return to. For the same reason SetSectorType is told not to remember.
    if (tool == ClearArea && old != ClearArea) {
        m_rememberedType = m_sectorType;
        SetSectorType(EmptySectorType(), false);
    } else if (old == ClearArea && tool != ClearArea && restore) {
        // Set directly first, so that SetSectorType takes the restored type, not the empty one,
        // for the current type. Without restore the empty type stays until another is set.
        m_sectorType = m_rememberedType;
        SetSectorType(m_rememberedType, false);
    }
}

void InputManagerModeSector::SetSectorType(ISectorInfo* type, bool remember) {
    // Must run while m_sectorType is still the old type, as that is the one whose plan may be
    // showing.
    if (IsFixedSizeType(m_sectorType))
        if (auto grid = BuildingManager::GetInstance().FindSectorGrid(m_floor)) grid->HideFixedSectorPlan();
    m_sectorType = type;
    if (remember) m_rememberedType = type;
    const SectorPieceTypes pieces(type);
    m_previewKind = pieces.tag;
    // Without a type the kind still comes from SectorPieceTypes, but no component is previewed.
    m_previewComponent = type ? pieces.border : NoComponent;
    // Started afresh from the outside zone, so nothing forbidden for the former type remains.
    m_typeForbiddenZone = m_outsideZone;
    if (type) BuildingManager::GetInstance().GetForbiddenStackZone(m_floor, *type, m_typeForbiddenZone);
    if (m_checkList && type) m_checkList->SelectItem(type);
}

ISectorInfo* InputManagerModeSector::FindDefaultSectorType(int16_t floor) {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (!project) return nullptr;
    const BuildingManager& manager = BuildingManager::GetInstance();
    // The project's own order decides: the first type that can be traced and fits the floor wins,
    // and null means none does.
    for (const auto& type : project->GetSectorInfos())
        if (type && type->GetDefinition().tracable &&
            manager.MatchesFloorSelection(floor, type->GetDefinition().affectFloor))
            return type.get();
    return nullptr;
}

// ---- the pointer

void InputManagerModeSector::RayToFloorPlane(Point& result, const Point& origin, const Point& direction,
                                             int16_t floor) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A ray without length or parallel to the floor has no single meeting point, and dividing by
    // its length or slope would fail; the answer is then the zero point.
    if (length == 0.0f || direction.y == 0.0f) {
        result = Point(0, 0, 0);
        return;
    }
    const Point d(direction.x / length, direction.y / length, direction.z / length);
    const GameScene& scene = GameScene::GetInstance();
    const float h = float(scene.GetBlockUnitHeight());
    // The plane lies a little above the floor's base. With a unit height of 200, floor 2 gives 400
    // + 1 = 401, which is then scaled to scene units and shifted by the site's origin.
    const float plane = (h * float(floor) + h * 0.005f) * scene.GetUnitSize() + scene.GetSiteOrigin().y;
    // The distance along the unit direction. From y = 10 to a plane at 4 with d.y = -0.5, t is 6 /
    // 0.5 = 12, and 10 + 12 * -0.5 gives 4 again.
    const float t = (origin.y - plane) / -d.y;
    result = Point(origin.x + t * d.x, origin.y + t * d.y, origin.z + t * d.z);
}

// Cell and exact point under the pointer as the surface reports it now. Off the grid the lookups
// throw, which becomes false, and the outputs must then not be used.
bool InputManagerModeSector::PointerCell(GridPosition& cell, Point& point) {
    try {
        auto [x, y] = Surface().GetRelativeMousePosition();
        ScreenToBlock(cell, x, y, m_floor);
        ScreenToBlockF(point, x, y, m_floor);
        cell.floor = m_floor;
        return true;
    } catch (const GameScene::BlockOutOfRange&) {
    } catch (const GameScene::NoBlockFound&) {}
    return false;
}

// The same for the position of a mouse event instead of the surface's current one.
bool InputManagerModeSector::PointerCellAt(const MousePosition& position, GridPosition& cell, Point& point) {
    try {
        PointerBlock(cell, position);
        PointerBlockF(point, position);
        cell.floor = m_floor;
        return true;
    } catch (const GameScene::BlockOutOfRange&) {
    } catch (const GameScene::NoBlockFound&) {}
    return false;
}

bool InputManagerModeSector::IsBlockValid(const GridPosition& block) {
    try {
        BuildingManager& manager = BuildingManager::GetInstance();
        // Only the floor next in line can take sectors: with floor 2 the highest active one,
        // blocks on floor 3 alone can be valid.
        if (block.floor != manager.GetHighestActiveFloor() + 1) return false;
        auto grid = manager.FindSectorGrid(block.floor);
        return grid && grid->GetGrownFloorZone().ContainsPosition(block);
    } catch (const NothingConstructible&) {
        // With nothing constructible there is no such floor, so no block is valid.
        return false;
    }
}

void InputManagerModeSector::SetHint(const std::string& text) {
    m_hintText = text;
    if (m_hooks.setHint)
        m_hooks.setHint(text);
    else
        SetCursorHintText(text);
}

// ---- tracing

const RectZone& InputManagerModeSector::ForbiddenZone() const {
    // Asked before the tool, so a balcony type brings its own zone whatever tool is held.
    if (m_sectorType && m_sectorType->GetDefinition().isBalcony) return m_balconyForbiddenZone;
    if (m_tool == ClearArea) return m_clearAreaForbiddenZone;
    return m_typeForbiddenZone;
}

void InputManagerModeSector::OnLeftButtonDownIdle() {
    // The other tools never enter the Tracing state from here; OnLeftButtonDown and the idle
    // handlers serve them.
    if (!m_editable || (m_tool != TraceArea && m_tool != ClearArea)) return;
    GridPosition cell;
    Point point;
    if (!PointerCell(cell, point)) return;
    m_anchorBlock = cell;
    m_hoverBlock = cell;
    m_cornerBlock = cell;
    // One cell, with ends one past it. It is not in m_tracedZone yet: SetState clears the zone and
    // the first drag step fills it.
    m_traceRect = Rectangle(cell.x, cell.z, int16_t(cell.x + 1), int16_t(cell.z + 1));
    SetState(Tracing);
    SetHint("1");
}

void InputManagerModeSector::AddTraced(const RectZone& zone) {
    // Preview and zone are extended together, as the release applies the zone and not what is
    // drawn.
    for (const Rectangle& r : zone.GetRectangles()) {
        PreviewRect(r, m_floor, m_previewComponent, m_previewKind, m_roomLayer);
        m_tracedZone.AddRectangle(r);
    }
}

bool InputManagerModeSector::OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) {
    if (!m_editable) return true;
    // Nothing when the pointer stays in its cell.
    if (!IInputManagerTrace::OnLeftDragTracing(position, motion)) return true;
    Rectangle rect;
    RectFromAnchor(rect, m_hoverBlock, m_anchorBlock, GridPoint(1, 1));
    const RectZone& forbidden = ForbiddenZone();
    bool changed = false;
    // The first step of a trace has no earlier rectangle to compare with, so the whole one is
    // laid. The flag is set again at the release.
    if (m_firstUpdate) {
        RectZone kept;
        SnapZone(rect, forbidden, kept);
        AddTraced(kept);
        changed = true;
    } else if (rect != m_previousRect) {
        std::vector<Rectangle> strips;
        std::vector<bool> gained;
        // Later steps handle only the strips between the last rectangle and this one: gained
        // strips join preview and zone, the others leave both.
        DiffRectangles(rect, m_previousRect, strips, gained, forbidden);
        for (size_t i = 0; i < strips.size(); ++i) {
            if (gained[i]) {
                PreviewRect(strips[i], m_floor, m_previewComponent, m_previewKind, m_roomLayer);
                m_tracedZone.AddRectangle(strips[i]);
            } else {
                CancelPreviewRect(strips[i], m_floor, m_roomLayer);
                m_tracedZone.RemoveRectangle(strips[i]);
            }
        }
        changed = true;
    }
    if (changed) {
        // The corner across from the anchor.
        m_cornerBlock.x = rect.x0 == m_anchorBlock.x ? int16_t(rect.x1 - 1) : rect.x0;
        // The minus one turns the open end into the last cell: with the anchor at z = 4, a
        // rectangle from 4 to 7 gives 6, and one from 1 to 5 gives 1.
        m_cornerBlock.z = rect.z0 == m_anchorBlock.z ? int16_t(rect.z1 - 1) : rect.z0;
        m_traceRect = rect;
    }
    m_previousRect = rect;
    // Forbidden cells are not counted; when every cell is forbidden no number is shown.
    const int area = m_tracedZone.GetArea();
    SetHint(area > 0 ? std::to_string(area) : std::string());
    m_firstUpdate = 0;
    return true;
}

void InputManagerModeSector::OnLeftButtonUpTracing() {
    IInputManagerTrace::OnLeftButtonUpTracing();
    if (!m_editable) return;
    auto grid = Grid();
    if (m_tool == TraceArea) {
        // Without a type or any traced cell there is nothing to add, so the preview over the zone
        // is taken back instead.
        if (m_sectorType && !m_tracedZone.IsEmpty())
            grid->AddSectorZone(m_tracedZone, *m_sectorType, true);
        else
            ClearZone(m_tracedZone, m_floor, m_roomLayer);
    } else if (m_tool == ClearArea) {
        grid->EraseZone(m_tracedZone, true);
    }
    // The sectors have just changed, and the balcony zone depends on where they lie.
    ComputeBalconyForbiddenZone();
    m_firstUpdate = 1;
    m_hasHover = false;
    // After the grid's change, because going Idle updates the check list.
    SetState(Idle);
    SetHint(std::string());
}

void InputManagerModeSector::PreviewRect(const Rectangle& rect, int16_t floor, LegoComponentType type,
                                         int32_t blueprint, int32_t layer) {
    if (m_tool != ClearArea) return IInputManagerTrace::PreviewRect(rect, floor, type, blueprint, layer);
    // Erasing shows the cell's own mark underneath: its first component that
    // is neither the current one nor the preview.
    GameScene& scene = GameScene::GetInstance();
    for (int z = rect.z0; z < rect.z1; ++z)
        for (int x = rect.x0; x < rect.x1; ++x) {
            const GridPosition block(int16_t(x), floor, int16_t(z));
            Lego& lego = scene.GetPartitionNode(block, RoomLayer::Blueprint);
            LegoComponentType kind = NoComponent;
            LegoDirection direction = LegoDirections::None;
            // Both values are set again in case the failed call has written to them.
            if (!lego.GetComponentAt(0, kind, direction)) kind = NoComponent, direction = LegoDirections::None;
            Previews().SetPreviewComponent(block, layer, lego.GetSettledTag(), kind, direction);
        }
}

void InputManagerModeSector::SetState(int32_t state) {
    // Setting the same state again neither updates the check list nor clears a running trace.
    if (state != m_state) {
        ShowCursorHint(state == Tracing);
        if (state == Idle) UpdateCheckList();
        if (state == Tracing) m_tracedZone.Clear();
    }
    // Last, since the test above compares with the old m_state.
    IInputManagerTrace::SetState(state);
}

int InputManagerModeSector::ResetTrace() {
    const int answer = IInputManagerTrace::ResetTrace();
    // No pointer cell equals this one, so the next move is handled even if the pointer has not
    // left its cell.
    m_lastHovered = GridPosition(-1, -1, -1);
    return answer;
}

void InputManagerModeSector::Reset() { m_lastHovered = GridPosition(-1, -1, -1); }

// ---- the other tools

void InputManagerModeSector::OnLeftButtonDown() {
    IInputManagerTrace::OnLeftButtonDown();
    if (!m_editable) return;
    GridPosition cell;
    Point point;
    // A press off the grid does nothing for any tool.
    if (!PointerCell(cell, point)) return;
    auto grid = Grid();
    switch (m_tool) {
    case PlaceFixed:
        // Takes no cell: the grid places the preview where OnMouseMove last put it.
        grid->PlaceFixedSector();
        UpdateCheckList();
        break;
    case FillArea:
        if (!m_sectorType) break;
        try {
            const std::shared_ptr<RectZone> zone = grid->GetSectorAt(CellOf(cell))->GetZone();
            // The zone belongs to a sector that AddSectorZone may change while it runs, so a copy
            // is passed.
            const RectZone copy(*zone);
            grid->AddSectorZone(copy, *m_sectorType, false);
            UpdateCheckList();
        } catch (const NoSectorFound&) {}
        break;
    case TraceWall:
        grid->StartCut(point.x, point.z);
        // Gives the cut an end at once, equal to its start, before any drag.
        grid->UpdateSectorCut(point.x, point.z);
        break;
    // The merge hovered last by OnMouseMove is applied at the press; the check list follows at the
    // release.
    case ClearWall: grid->ApplyMerge(); break;
    case MoveWall: {
        std::shared_ptr<Sector> sector;
        // Set directly, so preview, check list and forbidden zones stay as they are. Off any
        // sector the type becomes null and is passed on as such.
        m_sectorType = grid->FindSectorAt(CellOf(cell), sector) ? sector->GetSectorType() : nullptr;
        grid->GrabBorder(CellOf(cell), m_sectorType);
        break;
    }
    case Pipette: {
        std::shared_ptr<Sector> sector;
        if (!grid->FindSectorAt(CellOf(cell), sector)) break;
        // Not remembered, so the type to return to after clearing stays the one chosen before.
        SetSectorType(sector->GetSectorType(), false);
        if (m_checkList) m_checkList->SelectItem(sector->GetSectorType());
        break;
    }
    default: break;
    }
    // The pressed cell counts as handled, so a drag does nothing until the pointer enters another
    // one.
    m_lastHovered = cell;
}

void InputManagerModeSector::OnRightClick() {
    if (m_editable && m_tool == PlaceFixed) Grid()->RotateFixedSectorPreview();
}

bool InputManagerModeSector::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    // The base sees every move and its answer is returned in all cases; the preview work below
    // never changes it.
    const bool answer = IInputManagerTrace::OnMouseMove(position, motion);
    if (!m_editable || (m_tool != PlaceFixed && m_tool != ClearWall)) return answer;
    GridPosition cell;
    Point point;
    // The grid is asked again only when the pointer enters another cell, not for each movement
    // within one.
    if (!PointerCellAt(position, cell, point) || cell == m_lastHovered) return answer;
    m_lastHovered = cell;
    if (m_tool == PlaceFixed && IsFixedSizeType(m_sectorType))
        Grid()->MoveFixedSectorPreview(CellOf(cell), *m_sectorType);
    else if (m_tool == ClearWall)
        Grid()->UpdateMergeHover(point.x, point.z);
    return answer;
}

bool InputManagerModeSector::OnLeftDragIdle(const MousePosition& position, const MouseMotion&) {
    // Cutting and moving walls drag in the Idle state, so their steps arrive here and not in
    // OnLeftDragTracing.
    if (!m_editable || (m_tool != TraceWall && m_tool != MoveWall)) return true;
    GridPosition cell;
    Point point;
    if (!PointerCellAt(position, cell, point) || cell == m_lastHovered) return true;
    m_lastHovered = cell;
    if (m_tool == MoveWall)
        Grid()->UpdateBorderDrag(CellOf(cell), true);
    else
        Grid()->UpdateSectorCut(point.x, point.z);
    return true;
}

void InputManagerModeSector::OnLeftButtonUpIdle() {
    if (!m_editable) return;
    switch (m_tool) {
    case TraceWall:
        // Ends what OnLeftButtonDown began with StartCut, and the list is updated after the
        // sectors have changed.
        Grid()->ApplyCut();
        UpdateCheckList();
        break;
    case ClearWall: UpdateCheckList(); break;
    case MoveWall: {
        GridPosition cell;
        Point point;
        if (PointerCell(cell, point)) Grid()->UpdateBorderDrag(CellOf(cell), false);
        UpdateCheckList();
        break;
    }
    default: break;
    }
}

// ---- the floor and its check list

void InputManagerModeSector::UpdateCheckList() {
    if (m_checkList) m_checkList->Update();
}

void InputManagerModeSector::DetachCheckList() {
    // Disconnected before the pointer is lost, so that a list the mode has left cannot confirm the
    // current floor.
    m_confirmConnection.disconnect();
    if (m_checkList) m_checkList->SetVisible(false);
    m_checkList = nullptr;
}

void InputManagerModeSector::ComputeBalconyForbiddenZone() {
    auto grid = BuildingManager::GetInstance().FindSectorGrid(m_floor);
    if (!grid) return;
    RectZone floorZone;
    grid->GetFloorZone(floorZone);
    RectZone forbidden(floorZone);
    SectorGrid::SectorList allowing;
    // The sectors that allow a balcony; their cells are opened in the zone that so far forbids the
    // whole floor.
    grid->CollectSectors(8, allowing);
    for (const auto& sector : allowing) forbidden.RemoveZone(*sector->GetZone());
    RectZone inner(floorZone);
    inner.Inflate(-1);
    // Added after the opening, so the inside of those sectors closes again and only the outermost
    // ring of the floor can stay open. On a floor of 10 by 10 cells the inner zone is 8 by 8,
    // leaving at most 100 - 64 = 36 cells.
    forbidden.AddZone(inner);
    forbidden.AddZone(m_outsideZone);
    m_balconyForbiddenZone = forbidden;
}

void InputManagerModeSector::SetFloor(int16_t floor) {
    // ComputeBalconyForbiddenZone below works on m_floor, not on the argument, so the base has to
    // take the floor first.
    IInputManagerTrace::SetFloor(floor);
    BuildingManager& manager = BuildingManager::GetInstance();
    try {
        m_editable = floor == manager.GetHighestActiveFloor() + 1;
        manager.HideFixedSectorPlans();
        // On any other floor the mode only looks on: check list and zones are not touched, and the
        // handlers stop at m_editable.
        if (!m_editable) return;
        auto grid = manager.GetSectorGrid(floor);
        grid->DrawRing();
        // The former floor's list goes before the new one is connected, leaving a single list that
        // can call Confirm.
        DetachCheckList();
        if (auto state = manager.GetFloorState(floor)) {
            // A floor's list is made the first time the mode needs it and then found again in its
            // state.
            if (!state->GetCheckList()) state->CreateCheckList();
            m_checkList = state->GetCheckList();
        }
        if (m_checkList) {
            m_confirmConnection = m_checkList->ConnectConfirm([this] { Confirm(); });
            m_checkList->Update();
            m_checkList->SetVisible(true);
        }
        RectZone floorZone;
        grid->GetFloorZone(floorZone);
        m_outsideZone = RectZone(Everywhere);
        m_outsideZone.RemoveZone(floorZone);
        m_clearAreaForbiddenZone = RectZone(Everywhere);
        // Clearing reaches further than tracing, over the grown floor zone, and then loses the
        // stacks that cannot be erased.
        m_clearAreaForbiddenZone.RemoveZone(grid->GetGrownFloorZone());
        manager.GetNotErasableStackZone(floor, m_clearAreaForbiddenZone);
        // Built as in SetSectorType and needed here too, because the same type can be forbidden in
        // other cells on another floor.
        m_typeForbiddenZone = m_outsideZone;
        if (m_sectorType) manager.GetForbiddenStackZone(floor, *m_sectorType, m_typeForbiddenZone);
        ComputeBalconyForbiddenZone();
    } catch (const NothingConstructible&) {
        // Nothing can be built: the mode keeps no check list and its zones.
    }
}

void InputManagerModeSector::Leave() {
    BuildingManager& manager = BuildingManager::GetInstance();
    // The floor is checked first, so that no grid is looked up for one outside the building's
    // range.
    if (IsFixedSizeType(m_sectorType) && manager.IsFloorInRange(m_floor))
        if (auto grid = manager.FindSectorGrid(m_floor)) grid->HideFixedSectorPlan();
    DetachCheckList();
    if (m_hooks.showLayer) m_hooks.showLayer(RoomLayer::Building);
    if (m_hooks.hideTraceTools) m_hooks.hideTraceTools();
}

void InputManagerModeSector::Confirm() {
    BuildingManager& manager = BuildingManager::GetInstance();
    if (!m_editable) return;
    // Before floorUp, which may change m_floor.
    manager.ValidateFloor(m_floor);
    if (m_hooks.floorUp) m_hooks.floorUp();
    // Asked after the validation, so a milestone reached by this very floor already ends the mode.
    if (manager.IsMilestoneReached(2) && m_hooks.quitMode) m_hooks.quitMode();
}

// ---- save

void InputManagerModeSector::Serialize(Tarnwick::Serializer& s) {
    IInputManagerTrace::Serialize(s);
    s.Mark("InputManagerModeSector_Begin");
    s.SerializeInt(m_tool);
    // A bad tool is refused right after it is read, before the rest of the block depends on it.
    if (s.IsReading() && (m_tool < 0 || m_tool >= ToolCount))
        s.Refuse("The sector mode's tool " + std::to_string(m_tool) + " is no tool");
    s.SerializeByte(m_firstUpdate);
    // The empty type, which no project holds, is saved as none and comes back
    // with the erasing tool that alone takes it.
    auto transfer = [&](ISectorInfo*& type) {
        ISectorInfo* saved = type == EmptySectorType() ? nullptr : type;
        SerializeSectorInfoRef(s, saved);
        if (s.IsReading()) type = saved;
    };
    transfer(m_sectorType);
    transfer(m_rememberedType);
    // Has to follow both transfers, which would overwrite the type.
    if (s.IsReading() && m_tool == ClearArea && !m_sectorType) m_sectorType = EmptySectorType();
    s.SerializeInt(m_previewKind);
    s.SerializeInt(m_previewComponent);
    SerializeCell(s, m_lastHovered);
    if (s.IsReading()) {
        // The list is not saved. The pointer is dropped without hiding the list, which may belong
        // to the building before the load; SetFloor attaches the right one.
        m_confirmConnection.disconnect();
        m_checkList = nullptr;
    }
    // Older saves leave these zones as they are. The type's own forbidden zone is not saved at
    // all; SetFloor and SetSectorType build it.
    if (s.GetVersion() >= SaveVersion::SectorModeZones) {
        m_outsideZone.Serialize(s);
        m_balconyForbiddenZone.Serialize(s);
        m_tracedZone.Serialize(s);
    }
    if (s.GetVersion() >= SaveVersion::SectorModeClearAreaZone) m_clearAreaForbiddenZone.Serialize(s);
    if (s.GetVersion() >= SaveVersion::SectorModeEditable)
        s.SerializeByte(m_editable);
    else if (s.IsReading())
        m_editable = 0;
    s.Mark("InputManagerModeSector_End");
}

} // namespace Build
