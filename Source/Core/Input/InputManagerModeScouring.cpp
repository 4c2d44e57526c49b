/*
 * Traces rectangles on the ground floor and adds them to the excavation's footprint or takes them
 * out of it. A press fixes the anchor, each drag step repaints the cells that changed and keeps
 * m_tracedZone in step, and the release hands that zone to the excavation. m_traceRect holds the
 * last painted rectangle, with -1 meaning none. SetScouring has to run before a trace for the
 * forbidden zone to fit the digging's kind and depth.
 */
#include "Core/Input/InputManagerModeScouring.h"
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Serializer.h"

namespace Build {

using BuildingConstruction::BuildingManager;

InputManagerModeScouring::InputManagerModeScouring(IInputSurface* surface, ILegoPreviewTarget* previews)
    : IInputManagerTrace(surface, previews) {
    m_roomLayer = RoomLayer::Default;
    m_pickLayers = {RoomLayer::Default};
    ResetTrace();
}

// The connected slot holds this object's pointer, and a signals2 connection does not disconnect by
// itself when destroyed.
InputManagerModeScouring::~InputManagerModeScouring() { m_confirmConnection.disconnect(); }

// Taken on first use and again whenever the building manager holds another
// (a new level's, a loaded one).
void InputManagerModeScouring::TakeExcavation() {
    if (m_excavation == BuildingManager::GetInstance().GetExcavationArea() && m_confirmConnection.connected()) return;
    // The old list is let go first, so that it can no longer call Confirm for an excavation the
    // mode has left.
    m_confirmConnection.disconnect();
    m_excavation = BuildingManager::GetInstance().GetExcavationArea();
    // The manager may hold no excavation; m_excavation is then null, which the other methods test
    // for.
    if (m_excavation) m_confirmConnection = m_excavation->GetCheckList().ConnectConfirm([this] { Confirm(); });
}

void InputManagerModeScouring::SetScouring(const std::string& diggingType, int16_t depth, int32_t tool) {
    TakeExcavation();
    if (!m_excavation) return;
    m_excavation->SetKind(diggingType);
    m_excavation->SetDepth(depth);
    // The kind goes in as a string and comes back as the number by which margin and depth are
    // looked up.
    const int32_t type = m_excavation->GetKind();
    RectZone forbidden(InputManagerModeSector::Everywhere);
    forbidden.RemoveZone(GameScene::GetInstance().SectorFreeZone);
    // Growing the cells off the free ground narrows the diggable ground from its edges: a margin
    // of 2 and a depth of 4 take 2 + 4 + 3 = 9 cells.
    forbidden.Inflate(int16_t(ExcavationArea::GetSlopeMargin(type) + m_excavation->GetDepth(type) + 3));
    // Taken out after the growing, which could otherwise cover the footprint again; cells already
    // dug stay open to the trace.
    forbidden.RemoveZone(m_excavation->GetFootprint());
    m_excavation->AddLinkingTrenches(forbidden, true);
    forbidden.Normalize();
    m_forbiddenZone = RectZone(forbidden);
    m_tool = tool;
}

void InputManagerModeScouring::SetHint(const std::string& text) {
    m_hintText = text;
    if (m_hooks.setHint)
        m_hooks.setHint(text);
    else
        SetCursorHintText(text);
}

// ---- the mode

void InputManagerModeScouring::Reset() {
    if (m_excavation) m_excavation->Reset();
}

void InputManagerModeScouring::SetFloor(int16_t floor) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // Another floor is never passed to the base: the display is asked for the ground floor and the
    // mode keeps its own floor.
    if (floor != ground) {
        if (m_hooks.showFloor) m_hooks.showFloor(ground);
        return;
    }
    TakeExcavation();
    if (m_excavation) {
        m_excavation->GetCheckList().Update();
        m_excavation->GetCheckList().SetVisible(true);
    }
    IInputManagerTrace::SetFloor(floor);
}

void InputManagerModeScouring::Leave() {
    if (m_excavation) m_excavation->GetCheckList().SetVisible(false);
    if (m_hooks.hideTraceTools) m_hooks.hideTraceTools();
}

void InputManagerModeScouring::Confirm() {
    if (m_excavation) m_excavation->Validate();
    // Reaching it again would make the lowest floor's grid anew, dropping its sectors.
    BuildingManager& manager = BuildingManager::GetInstance();
    if (!manager.IsMilestoneReached(0)) manager.ReachMilestone(0);
    if (m_hooks.lockFoundation) m_hooks.lockFoundation();
    // Last, so that the excavation is validated and the milestone reached before the mode is left.
    if (m_hooks.quitMode) m_hooks.quitMode();
}

// ---- tracing

void InputManagerModeScouring::OnLeftButtonDownIdle() {
    // A pointer off the grid makes the block lookup throw; the press is then dropped and the state
    // stays Idle.
    try {
        auto [x, y] = Surface().GetRelativeMousePosition();
        GridPosition cell;
        ScreenToBlock(cell, x, y, m_floor);
        cell.floor = m_floor;
        m_anchorBlock = cell;
        m_hoverBlock = cell;
        m_cornerBlock = cell;
        SetState(Tracing);
    } catch (const GameScene::BlockOutOfRange&) {
    } catch (const GameScene::NoBlockFound&) {}
}

void InputManagerModeScouring::Paint(const Rectangle& rect) {
    if (m_tool == Dig)
        PreviewRect(rect, m_floor, DigMark, DigKind, m_roomLayer);
    else
        PreviewRect(rect, m_floor, FillMark, FillKind, m_roomLayer);
}

bool InputManagerModeScouring::OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) {
    try {
        if (!IInputManagerTrace::OnLeftDragTracing(position, motion)) return true;
        Rectangle rect;
        RectFromAnchor(rect, m_hoverBlock, m_anchorBlock, GridPoint(1, 1));
        // Rectangles end one past their last cell. With the anchor at 5, a rectangle from 5 to 9
        // puts the corner at 8, while one from 2 to 6 does not start at the anchor and puts it at
        // 2.
        m_cornerBlock.x = rect.x0 == m_anchorBlock.x ? int16_t(rect.x1 - 1) : rect.x0;
        m_cornerBlock.z = rect.z0 == m_anchorBlock.z ? int16_t(rect.z1 - 1) : rect.z0;
        const Rectangle& previous = m_traceRect;
        // A -1 means that nothing is painted yet, so the whole rectangle is laid, less its
        // forbidden cells. Later steps touch only the difference.
        if (previous.x0 == -1 || previous.z0 == -1 || previous.x1 == -1 || previous.z1 == -1) {
            RectZone kept;
            SnapZone(rect, m_forbiddenZone, kept);
            for (const Rectangle& r : kept.GetRectangles()) {
                Paint(r);
                m_tracedZone.AddRectangle(r);
            }
        } else if (rect != previous) {
            std::vector<Rectangle> strips;
            std::vector<bool> gained;
            DiffRectangles(rect, previous, strips, gained, m_forbiddenZone);
            for (size_t i = 0; i < strips.size(); ++i) {
                // Both lists run in parallel: a gained strip has come under the rectangle, any
                // other has been left by it. Zone and preview change together, so the release
                // applies what is shown.
                if (gained[i]) {
                    m_tracedZone.AddRectangle(strips[i]);
                    Paint(strips[i]);
                } else {
                    m_tracedZone.RemoveRectangle(strips[i]);
                    CancelPreviewRect(strips[i], m_floor, m_roomLayer);
                }
            }
        }
        // Stored only after the painting; when a block lookup throws, the next step still compares
        // with the earlier rectangle.
        m_traceRect = rect;
    } catch (const GameScene::BlockOutOfRange&) {
        return true;
    } catch (const GameScene::NoBlockFound&) {
        return true;
    }
    // The number of cells traced, without the forbidden ones, so it can be less than the
    // rectangle's area.
    SetHint(std::to_string(m_tracedZone.GetArea()));
    return true;
}

void InputManagerModeScouring::OnLeftButtonUpTracing() {
    IInputManagerTrace::OnLeftButtonUpTracing();
    // Without a hover the release changes nothing in the excavation.
    if (m_hasHover && m_excavation) {
        m_tracedZone.Normalize();
        if (m_tool == Dig)
            m_excavation->AddFootprintRects(m_tracedZone);
        else
            m_excavation->RemoveFootprintRects(m_tracedZone);
    }
    // After the footprint has changed, since SetState updates the check list on the way from
    // Tracing to Idle.
    SetState(Idle);
    m_traceRect = Rectangle(-1, -1, -1, -1);
    m_hasHover = false;
}

void InputManagerModeScouring::SetState(int32_t state) {
    ShowCursorHint(state == Tracing && m_tool == Dig);
    if (m_state == Tracing && state == Idle && m_excavation) m_excavation->GetCheckList().Update();
    // Cleared at the start of a trace, not at its end, so the last zone can still be read after
    // the release.
    if (m_state == Idle && state == Tracing) m_tracedZone.Clear();
    // The base goes last, because the tests above need m_state to hold the old state.
    IInputManagerTrace::SetState(state);
}

// ---- save block

void InputManagerModeScouring::Serialize(Tarnwick::Serializer& s) {
    IInputManagerTrace::Serialize(s);
    s.Mark("InputManagerModeScouring");
    s.SerializeInt(m_tool);
    if (s.IsReading()) {
        if (m_tool != Dig && m_tool != Fill)
            s.Refuse("The scouring tool " + std::to_string(m_tool) + ", which is none,");
        // The excavation is not in the mode's block. Dropping the old pointer makes TakeExcavation
        // fetch the current one and connect to its check list.
        m_excavation.reset();
        TakeExcavation();
    }
    // Older saves hold no zones, and reading one leaves both as they are.
    if (s.GetVersion() >= SaveVersion::ScouringModeZones) {
        m_forbiddenZone.Serialize(s);
        m_tracedZone.Serialize(s);
    }
    s.Mark("EndInputManagerModeScouring");
}

} // namespace Build
