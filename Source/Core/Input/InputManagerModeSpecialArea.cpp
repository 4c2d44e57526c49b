/*
 * Turns a drag on the ground floor into the zone of a special area, or into an erasure of what
 * lies there. SetAreaType makes an empty current area and computes the zone where tracing is
 * refused. The drag then writes straight into the current area's zone while previewing it, and the
 * button's release paints the zone and completes the area. Completion hands the area to the site,
 * the logistics or the eraser, then puts a fresh one of the same type in its place, so the player
 * can go on tracing. The areas placed are kept by type, which the eraser cuts and the save block
 * stores.
 */
#include "Core/Input/InputManagerModeSpecialArea.h"
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Input/ILegoPreviewTarget.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/ParameterMap.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

using BuildingConstruction::BuildingManager;

namespace {

// The highest component number that PaintArea puts into the scene's nodes; for a higher one it
// only cancels the previews.
constexpr int32_t NoComponent = 660;
// The advisor kind of the highlight that a completed area ends.
constexpr int32_t SiteAdvisor = 3;

// The rectangle's sides out to multiples of the steps.
Rectangle SnapOut(const Rectangle& r, const GridPoint& steps) {
    // The remainder of a negative number is negative in C++, so it is lifted by one step first:
    // with step 4, -5 gives -1, then 3, and the result is -8, not -4. Steps of 1 or less leave the
    // value alone, which also avoids a division by zero.
    auto down = [](int16_t v, int16_t step) {
        if (step <= 1) return v;
        int rem = v % step;
        if (rem < 0) rem += step;
        return int16_t(v - rem);
    };
    // A value already on a multiple stays: with step 4, 8 remains 8 while 5 goes down to 4 and
    // then up to 8.
    auto up = [&](int16_t v, int16_t step) {
        const int16_t d = down(v, step);
        return d == v ? v : int16_t(d + step);
    };
    // With steps of 4 by 4, the rectangle (1, 2, 5, 8) becomes (0, 0, 8, 8).
    return Rectangle(down(r.x0, steps.x), down(r.z0, steps.z), up(r.x1, steps.x), up(r.z1, steps.z));
}

} // namespace

InputManagerModeSpecialArea::InputManagerModeSpecialArea(IInputSurface* surface, ILegoPreviewTarget* previews)
    : IInputManagerTrace(surface, previews) {
    ResetTrace();
    SetPickLayer(RoomLayer::Default, true);
    // The subscription lasts as long as the object, not just while the mode is current, hence the
    // test at the top of HandleMessage.
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

// The messenger must not keep a pointer to a destroyed mode; the test skips a subscription that is
// already gone.
InputManagerModeSpecialArea::~InputManagerModeSpecialArea() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

// A catalogue set on the mode goes before the shared one. It serves to create areas and to check
// type numbers; type names come from the static GetTypeName and do not depend on it.
const SpecialAreaCatalog& InputManagerModeSpecialArea::Catalogue() const {
    return m_catalogue ? *m_catalogue : SpecialAreaCatalog::GetInstance();
}

// A type number read from a save must name a type of the catalogue.
void InputManagerModeSpecialArea::RequireType(Tarnwick::Serializer& s, int32_t type) const {
    // CompleteArea and SetAreaType later pass such numbers to CreateSpecialArea, so an unknown one
    // is refused while loading.
    if (!Catalogue().GetDefinitions().count(type))
        s.Refuse("A special area of type " + std::to_string(type) + ", which is not defined,");
}

// This flag decides the paint layer, the margin around the excavation and who receives the
// completed area.
bool InputManagerModeSpecialArea::IsLandscaping(const SpecialArea& area) const { return area.GetFlag() == 1; }

// Landscaping stays on the site's ground, which shows while the markers are
// hidden in the landscaping phase; the other areas are marks.
int32_t InputManagerModeSpecialArea::PaintLayer() const {
    return m_currentArea && IsLandscaping(*m_currentArea) ? int32_t(RoomLayer::Default) : m_previewLayer;
}

// ---- types

void InputManagerModeSpecialArea::NewCurrentArea(int32_t type) { m_currentArea = Catalogue().CreateSpecialArea(type); }

// The order matters: the old type is read before the current area is replaced, and the grid steps
// are set before the forbidden zone is rebuilt, which snaps to them. With no area before, the
// previous type is NoType.
void InputManagerModeSpecialArea::SetAreaType(int32_t type) {
    m_previousType = m_currentArea ? m_currentArea->GetKind() : int32_t(NoType);
    NewCurrentArea(type);
    const GridPoint size = m_currentArea->GetComponentSize();
    SetGridSteps(size.x, size.z);
    RebuildForbiddenZone();
}

// Needs a current area and its grid steps. The result is everything outside the free sector zone,
// plus the excavation, widened to whole grid steps; the eraser then gets some of it back.
void InputManagerModeSpecialArea::RebuildForbiddenZone() {
    const bool landscapingPhase = m_hooks.landscapingPhase && m_hooks.landscapingPhase();
    const int32_t type = m_currentArea->GetKind();
    RectZone outside(InputManagerModeSector::Everywhere);
    outside.RemoveZone(GameScene::GetInstance().SectorFreeZone);
    if (auto excavation = BuildingManager::GetInstance().GetExcavationArea()) {
        RectZone dug;
        // Landscaping, and the eraser during the landscaping phase, may come right up to the
        // excavation's footprint. Otherwise the footprint grows by 3 and the linking trenches are
        // refused too.
        if (IsLandscaping(*m_currentArea) || (type == Erasor && landscapingPhase)) {
            excavation->AddFootprintTo(dug, 0);
        } else {
            excavation->AddFootprintTo(dug, 0);
            dug.Inflate(3);
            excavation->AddLinkingTrenches(dug, false);
        }
        outside.AddZone(dug);
    }
    outside.Normalize();
    // Snapping outwards refuses a whole grid block as soon as part of it is forbidden: with step
    // 4, a strip from 5 to 9 is refused from 4 to 12.
    const GridPoint steps(GetGridStepX(), GetGridStepZ());
    m_forbiddenZone.Clear();
    for (const Rectangle& r : outside.GetRectangles()) m_forbiddenZone.AddRectangle(SnapOut(r, steps));
    // This comes after the snapping, so that the widened rectangles cannot cover the facilities
    // and storages again.
    if (type == Erasor) {
        // The eraser may cover the facilities it takes away and the storages it cuts.
        if (BuildingSite* site = m_hooks.buildingSite ? m_hooks.buildingSite() : nullptr) {
            RectZone facilities;
            site->AddFacilityFootprintsTo(facilities);
            m_forbiddenZone.RemoveZone(facilities);
        }
        if (Logistics* logistics = m_hooks.logistics ? m_hooks.logistics() : nullptr) {
            RectZone storages;
            for (const auto& area : logistics->GetStockAreas()) storages.AddZone(area->GetZone());
            m_forbiddenZone.RemoveZone(storages);
        }
    }
    m_forbiddenZone.Normalize();
}

// ---- the mode

bool InputManagerModeSpecialArea::IsInterestedIn(unsigned id) const {
    return id == MSG_TRACE_TOOL_0 || id == MSG_TRACE_TOOL_1 || id == MSG_TRACE_TOOL_6;
}

// Tool messages also arrive while another mode is current and must not change the area type then.
// Without the isCurrentMode hook, every message is ignored.
void InputManagerModeSpecialArea::HandleMessage(const Tarnwick::Message& message) {
    if (!m_hooks.isCurrentMode || !m_hooks.isCurrentMode()) return;
    switch (message.GetId()) {
    case MSG_TRACE_TOOL_0:
        // Tool 0 only leaves the eraser, going back to the type in use before it; with another
        // type selected it changes nothing.
        if (m_currentArea && m_currentArea->GetKind() == Erasor && m_previousType != NoType)
            SetAreaType(m_previousType);
        break;
    case MSG_TRACE_TOOL_1: {
        ObjectMessage landscaping(MSG_MODE_LANDSCAPING, nullptr, 0);
        Tarnwick::Messenger::GetInstance().Post(landscaping);
        break;
    }
    case MSG_TRACE_TOOL_6: SetAreaType(Erasor); break;
    default: break;
    }
}

// Special areas exist on the ground floor only. For another floor the mode asks for the ground to
// be shown and returns with its own floor and marks unchanged.
void InputManagerModeSpecialArea::SetFloor(int16_t floor) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    if (floor != ground) {
        if (m_hooks.showFloor) m_hooks.showFloor(ground);
        return;
    }
    m_validMark = GetComponentTypeForFloor(ValidMark, floor, ground);
    m_secondMark = GetComponentTypeForFloor(SecondMark, floor, ground);
    IInputManagerTrace::SetFloor(floor);
}

// The landscaping check list is hidden only when the mode was landscaping, or erasing during the
// landscaping phase; leaving with another type does not touch it.
void InputManagerModeSpecialArea::Leave() {
    if (!m_currentArea) return;
    const bool landscapingPhase = m_hooks.landscapingPhase && m_hooks.landscapingPhase();
    if (!IsLandscaping(*m_currentArea) && !(m_currentArea->GetKind() == Erasor && landscapingPhase)) return;
    if (BuildingSite* site = m_hooks.buildingSite ? m_hooks.buildingSite() : nullptr)
        site->GetLandscapingCheckList().SetVisible(false);
}

// Nothing is left to commit here, as each area is completed when the button is released.
void InputManagerModeSpecialArea::Confirm() {
    if (m_hooks.normalMode) m_hooks.normalMode();
}

// A block on another floor is invalid even where the forbidden zone does not reach.
bool InputManagerModeSpecialArea::IsBlockValid(const GridPosition& block) {
    return block.floor == m_floor && !m_forbiddenZone.ContainsPosition(block);
}

bool InputManagerModeSpecialArea::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    PlaceCursorHint();
    return IInputManagerTrace::OnMouseMove(position, motion);
}

// ---- tracing

void InputManagerModeSpecialArea::OnLeftButtonDownIdle() {
    // Without a type selected there is no zone to trace into, so the press is ignored.
    if (!m_currentArea) return;
    try {
        auto [x, y] = Surface().GetRelativeMousePosition();
        GridPosition cell;
        ScreenToBlock(cell, x, y, m_floor);
        // The mode's floor replaces whatever floor the conversion wrote into the cell.
        cell.floor = m_floor;
        m_anchorBlock = cell;
        m_hoverBlock = cell;
        m_cornerBlock = cell;
        // Reached only when a cell was found; a press off the grid throws before this and leaves
        // the state as it was.
        SetState(Tracing);
    } catch (const GameScene::BlockOutOfRange&) {
    } catch (const GameScene::NoBlockFound&) {}
}

// Keeps the current area's zone in step with the preview during the drag. It returns true on each
// path, also when the base class refuses the move or no cell lies under the mouse.
bool InputManagerModeSpecialArea::OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) {
    if (!m_currentArea) return true;
    try {
        if (!IInputManagerTrace::OnLeftDragTracing(position, motion)) return true;
        Rectangle rect;
        RectFromAnchor(rect, m_hoverBlock, m_anchorBlock, GridPoint(GetGridStepX(), GetGridStepZ()));
        m_cornerBlock = m_hoverBlock;
        RectZone& zone = m_currentArea->GetZone();
        // A reference, not a copy: m_traceRect may be overwritten only once the comparison is
        // done, hence the assignment at the end.
        const Rectangle& previous = m_traceRect;
        // Four times -1 means that nothing has been traced since the button went down, so the
        // whole rectangle is previewed and added.
        if (previous.x0 == -1 && previous.z0 == -1 && previous.x1 == -1 && previous.z1 == -1) {
            RectZone kept;
            SnapZone(rect, m_forbiddenZone, kept);
            for (const Rectangle& r : kept.GetRectangles()) {
                PreviewRect(r, m_floor, m_validMark, AreaKind, m_previewLayer);
                zone.AddRectangle(r);
            }
        } else if (rect != previous) {
            // Later moves handle only the difference. gained[i] tells whether strips[i] is new,
            // and so previewed and added, or dropped, and so cancelled and removed.
            std::vector<Rectangle> strips;
            std::vector<bool> gained;
            DiffRectangles(rect, previous, strips, gained, m_forbiddenZone);
            for (size_t i = 0; i < strips.size(); ++i) {
                if (gained[i]) {
                    PreviewRect(strips[i], m_floor, m_validMark, AreaKind, m_previewLayer);
                    zone.AddRectangle(strips[i]);
                } else {
                    CancelPreviewRect(strips[i], m_floor, m_previewLayer);
                    zone.RemoveRectangle(strips[i]);
                }
            }
        }
        // If a call above throws, this is skipped and the next move compares with the last
        // rectangle that was completed.
        m_traceRect = rect;
    } catch (const GameScene::BlockOutOfRange&) {
    } catch (const GameScene::NoBlockFound&) {}
    return true;
}

void InputManagerModeSpecialArea::OnLeftButtonUpTracing() {
    IInputManagerTrace::OnLeftButtonUpTracing();
    if (m_currentArea) {
        RectZone& zone = m_currentArea->GetZone();
        zone.Normalize();
        const bool refresh = IsLandscaping(*m_currentArea);
        // Rectangles end before x1 and z1, while PaintArea takes the last cell included: (0, 0, 4,
        // 4) paints cells 0 to 3 both ways.
        for (const Rectangle& r : zone.GetRectangles())
            PaintArea(r.x0, r.z0, int16_t(r.x1 - 1), int16_t(r.z1 - 1), PaintLayer(), refresh);
        // Must follow the painting, because it replaces m_currentArea with an empty area.
        CompleteArea();
    }
    SetState(Idle);
    // Back to the mark that makes the next drag start with a whole rectangle.
    m_traceRect = Rectangle(-1, -1, -1, -1);
    m_hasHover = false;
    m_resetFlag = false;
}

// Completes an area from a given zone without the mouse. What the current area held is discarded,
// and the forbidden zone applies as it does in a drag.
void InputManagerModeSpecialArea::ApplyZone(const RectZone& zone) {
    if (!m_currentArea) return;
    RectZone& area = m_currentArea->GetZone();
    area.Clear();
    for (const Rectangle& r : zone.GetRectangles()) SnapZone(r, m_forbiddenZone, area);
    area.Normalize();
    const bool refresh = IsLandscaping(*m_currentArea);
    for (const Rectangle& r : area.GetRectangles())
        PaintArea(r.x0, r.z0, int16_t(r.x1 - 1), int16_t(r.z1 - 1), PaintLayer(), refresh);
    CompleteArea();
}

void InputManagerModeSpecialArea::PaintArea(int16_t x0, int16_t z0, int16_t x1, int16_t z1, int32_t layer,
                                            bool refresh) {
    (void)refresh; // the scene's cells are made fresh on first use
    ISiteScene& scene = ISiteScene::Get();
    const LegoComponentType own = m_currentArea->GetComponentType();
    const LegoComponentType component =
        own > NoComponent ? own : GetComponentTypeForFloor(own, m_floor, scene.GetGroundFloor());
    const GridPoint size = m_currentArea->GetComponentSize();
    // A size of zero would divide by zero in the remainders below, so a block is at least one cell
    // each way.
    const int16_t sx = size.x > 0 ? size.x : int16_t(1), sz = size.z > 0 ? size.z : int16_t(1);
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            // Blocks are counted from the rectangle's own corner: with x0 = 10 and a width of 4,
            // they start at x = 10, 14, 18.
            const bool blockStart = (x - x0) % sx == 0 && (z - z0) % sz == 0;
            if (blockStart)
                for (int bx = x; bx < x + sx; ++bx)
                    for (int bz = z; bz < z + sz; ++bz)
                        Previews().CancelPreview(GridPosition(int16_t(bx), m_floor, int16_t(bz)), m_previewLayer);
            // Tested after the cancelling, so the previews go even when nothing is painted into
            // the nodes.
            if (!legos || component > NoComponent) continue;
            ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), m_floor, int16_t(z)), layer);
            // Every cell gets the tag and the subtype, but only a block's first cell gets the
            // component, which stands for the whole block.
            lego.SetSettledTag(AreaKind);
            lego.SetSubtype(m_currentArea->GetSubtype());
            if (blockStart) lego.GetOrCreateComponent(component, LegoDirections::Unspecified);
        }
}

void InputManagerModeSpecialArea::CompleteArea() {
    // This local pointer keeps the area alive, and the zone reference below valid, whatever
    // happens to m_currentArea.
    const std::shared_ptr<SpecialArea> area = m_currentArea;
    const int32_t type = area->GetKind();
    RectZone& zone = area->GetZone();
    zone.Normalize();
    if (IsLandscaping(*area)) {
        if (BuildingSite* site = m_hooks.buildingSite ? m_hooks.buildingSite() : nullptr)
            site->AddLandscapingArea(SpecialAreaCatalog::GetTypeName(type), zone);
        m_placedAreas[type].push_back(area);
    } else {
        // Sent for each type but landscaping, the eraser included.
        ParameterMap parameters;
        parameters.Set("typeSpecial", SpecialAreaCatalog::GetTypeName(type));
        ParameterMessage highlightOff(MSG_ADVISOR_HIGHLIGHT_OFF, SiteAdvisor, parameters);
        Tarnwick::Messenger::GetInstance().Post(highlightOff);
        // Stocks and ballast go to the logistics as well as into the placed areas below.
        if (type == Stock || type == Ballast)
            if (Logistics* logistics = m_hooks.logistics ? m_hooks.logistics() : nullptr)
                logistics->CreateStockAreas(zone, area->GetComponentType(), type);
        // The eraser's own area is not kept among the placed ones; only its effect remains.
        if (type == Erasor) {
            const std::list<Rectangle> rectangles = zone.GetRectangles();
            for (const Rectangle& r : rectangles) EraseRectangle(r);
        } else {
            m_placedAreas[type].push_back(area);
            ISiteScene::Get().ReleaseZone(zone, false);
        }
    }
    // The area just placed is shared with m_placedAreas, so the next trace needs a new one or it
    // would alter the placed zone.
    NewCurrentArea(type);
}

// Takes the rectangle away from the placed areas first, then from the site and the logistics, and
// last resets the ground's cells.
void InputManagerModeSpecialArea::EraseRectangle(const Rectangle& rectangle) {
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    for (auto& [type, areas] : m_placedAreas)
        for (const std::shared_ptr<SpecialArea>& area : areas) {
            RectZone& zone = area->GetZone();
            if (!zone.IntersectsRectangle(rectangle)) continue;
            RectZone removed;
            // The cut widens to whole components of each area, so none is left halved: with
            // components of 4 cells counted from 0, erasing 5 to 6 cuts 4 to 8. The intersection
            // keeps the cut inside the area's zone.
            zone.Intersection(RectZone(SnapOut(rectangle, area->GetComponentSize())), removed);
            removed.Normalize();
            zone.RemoveZone(removed);
            zone.Normalize();
            // The counterpart of the ReleaseZone made when the area was completed.
            scene.ReserveZone(removed, false);
            if (!legos) continue;
            for (const Rectangle& r : removed.GetRectangles())
                for (int x = r.x0; x < r.x1; ++x)
                    for (int z = r.z0; z < r.z1; ++z) {
                        const GridPosition cell(int16_t(x), m_floor, int16_t(z));
                        legos->GetPartitionNode(cell, RoomLayer::Default).SetSettledTag(1);
                        legos->GetPartitionNode(cell, m_previewLayer);
                    }
        }
    // Done after the loop above, since removing from a list while walking it would invalidate the
    // iterator. A type whose list becomes empty keeps its entry in the map.
    for (auto& [type, areas] : m_placedAreas) areas.remove_if([](const auto& a) { return a->GetZone().IsEmpty(); });
    if (BuildingSite* site = m_hooks.buildingSite ? m_hooks.buildingSite() : nullptr) {
        site->StopHoistsInRect(rectangle, false);
        site->StopDischargeSpoutsInRect(rectangle, false);
        site->RemoveFacilitiesInRect(rectangle);
        site->RemoveLandscapingIn(RectZone(rectangle), LandscapingUnfilled, std::string());
    }
    if (Logistics* logistics = m_hooks.logistics ? m_hooks.logistics() : nullptr)
        logistics->RemoveStockZone(RectZone(rectangle));
    BuildingManager& manager = BuildingManager::GetInstance();
    if (legos && manager.IsMilestoneReached(4))
        for (int x = rectangle.x0; x < rectangle.x1; ++x)
            for (int z = rectangle.z0; z < rectangle.z1; ++z) {
                // Dug cells are skipped, so that erasing does not put ground back into the
                // excavation.
                if (manager.IsInExcavation(GridPoint(int16_t(x), int16_t(z)))) continue;
                ILego& lego =
                    legos->GetPartitionNode(GridPosition(int16_t(x), m_floor, int16_t(z)), RoomLayer::Default);
                lego.SetSettledTag(1);
                lego.GetOrCreateComponent(7, LegoDirections::Unspecified);
            }
}

// ---- save block

void InputManagerModeSpecialArea::Serialize(Tarnwick::Serializer& s) {
    // The same calls read and write, so their order is the save format: the placed areas by type,
    // the current area, the marks and the layer, then the fields added by later versions.
    s.Mark("MapCollection");
    uint32_t types = uint32_t(m_placedAreas.size());
    s.SerializeInt(types);
    if (s.IsReading()) {
        s.RequireCount(types, 8, "special area types");
        m_placedAreas.clear();
    }
    // The iterator is used only when writing. When reading, the map is empty here and its entries
    // arise from m_placedAreas[type].
    auto entry = m_placedAreas.begin();
    for (uint32_t i = 0; i < types; ++i) {
        int32_t type = s.IsWriting() ? entry->first : 0;
        s.SerializeInt(type);
        if (s.IsReading()) RequireType(s, type);
        auto& areas = s.IsWriting() ? entry->second : m_placedAreas[type];
        s.Mark("ListCollection");
        uint32_t count = uint32_t(areas.size());
        s.SerializeInt(count);
        if (s.IsWriting()) {
            for (const auto& area : areas) area->Serialize(s);
        } else {
            s.RequireCount(count, 40, "special areas");
            for (uint32_t n = 0; n < count; ++n) {
                auto area = std::make_shared<SpecialArea>();
                area->Serialize(s);
                // The type is stored both for the list and in each area; the two must agree, as
                // the lists are keyed by it.
                if (area->GetKind() != type)
                    s.Refuse("A special area of type " + std::to_string(area->GetKind()) + " among those of type " +
                             std::to_string(type));
                areas.push_back(area);
            }
        }
        s.Mark("EndListCollection");
        if (s.IsWriting()) ++entry;
    }
    s.Mark("EndMapCollection");
    // The byte is inverted: 1 means that there is no current area, 0 that one follows.
    uint8_t none = m_currentArea ? 0 : 1;
    s.SerializeByte(none);
    if (s.IsReading() && none > 1) s.Refuse("An area flag " + std::to_string(none) + ", which is no switch,");
    if (none == 0) {
        if (s.IsReading()) m_currentArea = std::make_shared<SpecialArea>();
        m_currentArea->Serialize(s);
        if (s.IsReading()) RequireType(s, m_currentArea->GetKind());
    } else if (s.IsReading()) {
        m_currentArea.reset();
    }
    // Written as 0, and its value is ignored when read; it must stay, or the fields after it would
    // shift.
    uint8_t reserved = 0;
    s.SerializeByte(reserved);
    s.SerializeInt(m_validMark);
    s.SerializeInt(m_secondMark);
    s.SerializeInt(m_previewLayer);
    if (s.IsReading() && (m_previewLayer < 0 || m_previewLayer > 8))
        s.Refuse("The preview layer " + std::to_string(m_previewLayer) + ", which is no room layer,");
    // A save older than this version leaves the previous type as it stands in the object.
    if (s.GetVersion() >= SaveVersion::SpecialAreaPreviousType) {
        s.SerializeInt(m_previousType);
        if (s.IsReading() && m_previousType != NoType) RequireType(s, m_previousType);
    }
    if (s.GetVersion() >= SaveVersion::SpecialAreaForbiddenZone) m_forbiddenZone.Serialize(s);
    // The grid steps are not saved but derived again from the area's component size, as
    // SetAreaType does.
    if (s.IsReading() && m_currentArea) {
        const GridPoint size = m_currentArea->GetComponentSize();
        SetGridSteps(size.x, size.z);
    }
}

} // namespace Build
