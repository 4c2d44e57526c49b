/*
 * Lays out a delivery area on one side of the building site and stores the materials unloaded
 * there. Two unloading areas flank an entry, each parted from it by a margin, and an arrival strip
 * runs along the inner edge. Create works out the rectangles, the constructor builds both areas in
 * local coordinates that m_frame turns to the site's side, and then the margins and the entry are
 * placed. Storage calls serve the first area before the second, and the quantities reported are
 * the sums of both.
 */
#include "Mechanics/Logistics/DeliveryArea.h"
#include <algorithm>
#include <string>
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// Handling categories M1 to M5; no waste.
constexpr int AcceptedCategoryCount = 5;

GridPoint SizeOf(LegoComponentType type, LegoDirection direction) {
    return ISiteScene::Get().GetComponentSize(type, direction);
}

// Where the second area's units start: past the first area's units, its two
// margins and the entry.
int16_t SecondAreaStart(const UnloadingArea& first, LegoComponentType marginType, LegoComponentType entryType) {
    // With a first area 6 wide, margins 1 wide and an entry 4 wide, the second area starts at 6 +
    // 2 * 1 + 4 = 12. The sizes are taken facing north because this is a local column, which the
    // frame turns later.
    return int16_t(first.GetExtent().x + 2 * SizeOf(marginType, LegoDirections::North).x +
                   SizeOf(entryType, LegoDirections::North).x);
}

void Mark(ILego& lego, int32_t kind, int32_t value) {
    lego.SetSettledTag(kind);
    lego.SetSubtype(value);
}

} // namespace

std::shared_ptr<DeliveryArea> DeliveryArea::Create(Logistics& logistics, const Site& site) {
    const DeliveryAreaMetrics& m = site.metrics;
    const int16_t g = site.groundFloor;
    GridPosition reference;
    // The entry fixes the place along the side and the site's border the place across it. The
    // site's maximum is exclusive, so the last cell lies one before it: a maximum.x of 50 gives a
    // reference x of 49.
    switch (site.side) {
    case LegoDirections::North: reference = GridPosition(site.entry.x, g, site.minimum.z); break;
    case LegoDirections::East: reference = GridPosition(int16_t(site.maximum.x - 1), g, site.entry.z); break;
    case LegoDirections::South: reference = GridPosition(site.entry.x, g, int16_t(site.maximum.z - 1)); break;
    default: reference = GridPosition(site.minimum.x, g, site.entry.z); break;
    }
    const int wu = m.width_of_unloading_area_in_unloading_area_units * m.width_of_unloading_area_unit_in_legos;
    const int h = m.height_of_unloading_area_in_unloading_area_units * m.height_of_unloading_area_unit_in_legos;
    const GridPoint entry = SizeOf(m.lego_component_entry_area, LegoDirections::North);
    // The full width along the side: an entry 4 wide with unloading areas 6 wide and margins of 1
    // gives 4 + 2 * (6 + 1) = 18, and a half of 9. The depth d is that of the entry.
    const int tw = entry.x + 2 * (wu + m.width_of_unloading_area_margin), d = entry.z;
    const int half = tw / 2, x = reference.x, z = reference.z;
    auto rect = [](int left, int top, int right, int bottom) {
        return Rectangle(int16_t(left), int16_t(top), int16_t(right), int16_t(bottom));
    };
    Rectangle delivery, arrival;
    // Rectangles end one past their last cell. On the north side with x 20 and a width of 18, the
    // delivery spans x 11 to 29; on the east side with x 49 and a depth of 6 it spans 44 to 50,
    // flush with the border. The far edge is the near edge plus tw, not the centre plus half, so
    // an odd width loses no cell.
    switch (site.side) {
    case LegoDirections::North:
        delivery = rect(x - half, z, x - half + tw, z + d);
        arrival = rect(delivery.x0, delivery.z1, delivery.x1, delivery.z1 + ArrivalDepth);
        break;
    case LegoDirections::East:
        delivery = rect(x + 1 - d, z - half, x + 1, z - half + tw);
        arrival = rect(delivery.x0 - ArrivalDepth, delivery.z0, delivery.x0, delivery.z1);
        break;
    case LegoDirections::South:
        delivery = rect(x - half, z + 1 - d, x - half + tw, z + 1);
        arrival = rect(delivery.x0, delivery.z0 - ArrivalDepth, delivery.x1, delivery.z0);
        break;
    default:
        delivery = rect(x, z - half, x + d, z - half + tw);
        arrival = rect(delivery.x1, delivery.z0, delivery.x1 + ArrivalDepth, delivery.z1);
        break;
    }
    // The delivery and arrival rectangles are in site cells, but the units' rectangle is local to
    // the area and so begins at 0, 0.
    auto area = std::make_shared<DeliveryArea>(logistics, site.side, m.lego_component_unloading_area_unit, delivery,
                                               rect(0, 0, wu, h), arrival, g, m.lego_component_entry_area,
                                               m.lego_component_margin_unloading_area);
    // Margins and entry take their columns from the areas' origins, extents and unit counts, so
    // they can be placed only once the constructor has added the units. In the example of width
    // 18, columns 0 to 5 are the first area, 6 its margin, 7 to 10 the entry, 11 the other margin
    // and 12 to 17 the second area.
    area->m_first.MarkUnitCells(MarkKind, UnitMark);
    area->m_second.MarkUnitCells(MarkKind, UnitMark);
    area->PlaceMargin(true);
    area->PlaceMargin(false);
    area->PlaceEntry();
    return area;
}

// Members are initialised in the order the class declares them, whatever the order written here.
// The origin of m_second is computed from the extent of m_first, so m_first must stay declared
// before it.
DeliveryArea::DeliveryArea(Logistics& logistics, LegoDirection direction, LegoComponentType unitType,
                           const Rectangle& deliveryRectangle, const Rectangle& unitsRectangle,
                           const Rectangle& arrivalRectangle, int16_t floor, LegoComponentType entryType,
                           LegoComponentType marginType)
    : IMaterialStorage(logistics, true, true), m_direction(direction),
      m_first(this, GridPoint(0, 0), unitType, 1, direction, deliveryRectangle, floor, unitsRectangle),
      m_second(this, GridPoint(SecondAreaStart(m_first, marginType, entryType), 0), unitType, 0, direction,
               deliveryRectangle, floor, Rectangle()),
      m_entryType(entryType), m_marginType(marginType), m_arrival(arrivalRectangle) {
    m_frame.Init(direction, deliveryRectangle, floor);
    // The second area begins without units because their rectangle depends on its origin. It gets
    // the size of the first, moved by that origin: with t 12, columns 0 to 6 become 12 to 18.
    const int16_t t = m_second.GetOriginOffset().x;
    m_second.AddUnits(Rectangle(t, 0, int16_t(t + unitsRectangle.x1 - unitsRectangle.x0),
                                int16_t(unitsRectangle.z1 - unitsRectangle.z0)));
    for (int category = 0; category < AcceptedCategoryCount; ++category) SetAccepted(category, true);

    const int16_t w1 = m_first.GetExtent().x;
    const GridPoint entry = SizeOf(entryType, LegoDirections::North);
    const GridPosition a = m_frame.LocalToCell(int16_t(w1 + 1), 0);
    const GridPosition b = m_frame.LocalToCell(int16_t(w1 + entry.x + 1), entry.z);
    // Turning to the site's direction can swap which corner has the smaller coordinates. IsInAisle
    // compares against x0 and x1 as lower and upper bound, so they are put in order here.
    m_aisle = Rectangle(std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z));
    ISiteScene& scene = ISiteScene::Get();
    // The aisle's two opposite corners as world points, laid on height 0.
    for (int i = 0; i < 2; ++i) {
        m_aisleBox[i] = scene.GetBlockCentre(i == 0 ? GridPosition(m_aisle.x0, floor, m_aisle.z0)
                                                    : GridPosition(m_aisle.x1, floor, m_aisle.z1));
        m_aisleBox[i].y = 0;
    }

    Register();
    // GetZone reads both the frame and the arrival strip, so this has to follow their setup. The
    // destructor and ClearArea reserve the same zone again.
    scene.ReleaseZone(GetZone(), false);
    MakeWorkerZone();
}

// Runs at construction and again after a load, when the new mesh replaces the held one. The mesh
// is chosen by the strip's longer side, and a square strip takes the deep one. If the scene gives
// no mesh, the strip stays unmarked and m_workerZone null.
void DeliveryArea::MakeWorkerZone() {
    ISiteScene& scene = ISiteScene::Get();
    const Rectangle& r = m_arrival;
    m_workerZone = scene.CreatePlanMesh(r.z1 - r.z0 < r.x1 - r.x0 ? WideWorkerZoneMesh : DeepWorkerZoneMesh);
    if (!m_workerZone) return;
    // The strip's mesh is made to lie on the ground from this height.
    Point at = scene.GetBlockCentre(GridPosition(r.x0, 5, r.z0));
    at.y = -10.0f;
    m_workerZone->SetPosition(at);
    m_workerZone->AttachToRoom(scene.GetGroundFloor(), RoomLayer::Default);
    m_workerZone->Show();
}

DeliveryArea::~DeliveryArea() {
    // Gives back the zone released at construction, while the frame and the arrival strip that
    // describe it still exist.
    ISiteScene::Get().ReserveZone(GetZone(), false);
    DropWorkerZone();
    ShowDebugWidget(false);
    if (IsRegistered()) Unregister();
}

void DeliveryArea::DropWorkerZone() {
    // A null mesh means there was none or it was dropped before, so a destructor running after
    // ClearArea does not reserve the strip a second time from here.
    if (!m_workerZone) return;
    m_workerZone.reset();
    ReserveArrival();
}

void DeliveryArea::ReserveArrival() { ISiteScene::Get().ReserveZone(RectZone(m_arrival), false); }

// ---- on the site

void DeliveryArea::PlaceMargin(bool firstArea) {
    UnloadingArea& area = firstArea ? m_first : m_second;
    const GridPoint unit = area.GetComponentSize();
    // The first area's margin is the column just past its last unit and the second's the column
    // just before its origin: with two units 3 wide at origin 0 and a second origin of 12, these
    // are columns 6 and 11.
    const int16_t u = firstArea ? int16_t(area.GetOriginOffset().x + unit.x * area.GetUnitCount().x)
                                : int16_t(area.GetOriginOffset().x - 1);
    // Whole rows only: the division drops any depth that does not fill a unit.
    const int rows = area.GetExtent().z / unit.z;
    const GridPoint margin = SizeOf(m_marginType, LegoDirections::North);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    for (int v = 0; v < rows * unit.z; ++v) {
        GridPosition cell = m_frame.LocalToCell(u, int16_t(v));
        // LocalToCell gives a grid point, and on a turned side the cell belonging to it lies
        // before that point on one or both axes. North steps back on both, East on z and West on
        // x, and South needs no step. For East and West the margin's width and depth change places
        // because of the quarter turn.
        switch (m_direction) {
        case LegoDirections::North:
            cell.x = int16_t(cell.x - margin.x);
            cell.z = int16_t(cell.z - margin.z);
            break;
        case LegoDirections::East: cell.z = int16_t(cell.z - margin.x); break;
        case LegoDirections::West: cell.x = int16_t(cell.x - margin.z); break;
        default: break;
        }
        if (legos) {
            ILego& lego = legos->GetPartitionNode(cell, RoomLayer::Default);
            lego.Reset();
            lego.GetOrCreateComponent(m_marginType, m_direction);
            Mark(lego, MarkKind, UnitMark);
        }
        // The cell joins the margin zone even when the scene has no lego nodes, so the zone does
        // not depend on anything being drawn.
        m_marginZone.AddCell(cell);
    }
}

void DeliveryArea::PlaceEntry() {
    // The entry begins past the first area and its margin: origin 0, extent 6 and a margin of 1
    // give column 7.
    const int16_t u0 =
        int16_t(m_first.GetOriginOffset().x + m_first.GetExtent().x + SizeOf(m_marginType, LegoDirections::North).x);
    const GridPoint entry = SizeOf(m_entryType, LegoDirections::North);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    // The same step back from grid point to cell as for the margins, here always by one because
    // the entry is walked cell by cell: North moves on both axes, West on x and East on z.
    const bool westward = m_direction == LegoDirections::North || m_direction == LegoDirections::West;
    const bool northward = m_direction == LegoDirections::North || m_direction == LegoDirections::East;
    for (int u = u0; u < u0 + entry.x; ++u)
        for (int v = 0; v < entry.z; ++v) {
            GridPosition cell = m_frame.LocalToCell(int16_t(u), int16_t(v));
            if (westward) cell.x = int16_t(cell.x - 1);
            if (northward) cell.z = int16_t(cell.z - 1);
            ILego& lego = legos->GetPartitionNode(cell, RoomLayer::Default);
            lego.Reset();
            Mark(lego, MarkKind, EntryMark);
        }
    // Each cell of the entry carries the mark, but the whole entry is a single component anchored
    // at one corner of the footprint. It is created after the loop, which resets the cells it
    // walks. The component's type depends on how the area's floor relates to the ground floor.
    const GridPosition corner = m_frame.GetFootprintCornerForSize(m_frame.LocalToCell(u0, 0), entry);
    legos->GetPartitionNode(corner, RoomLayer::Default)
        .GetOrCreateComponent(GetComponentTypeForFloor(LegoKind::ConstructionSiteEntry01, m_frame.GetFloor(),
                                                       ISiteScene::Get().GetGroundFloor()),
                              m_direction);
}

// Turns the footprint back into plain floor. The cells are emptied on all three layers, so neither
// markers nor material stay behind, and the area object itself lives on with its stored quantities
// untouched.
void DeliveryArea::ClearArea() {
    ISiteScene& scene = ISiteScene::Get();
    if (ILegoNodeProvider* legos = scene.GetLegoNodes()) {
        const Rectangle& r = m_frame.GetRectangle();
        for (int x = r.x0; x < r.x1; ++x)
            for (int z = r.z0; z < r.z1; ++z)
                for (int32_t layer : {RoomLayer::Default, RoomLayer::Markers, RoomLayer::Material}) {
                    ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), layer);
                    lego.Reset();
                    Mark(lego, ClearedKind, ClearedMark);
                    // Only the default layer gets a floor; the other two stay empty apart from the
                    // mark.
                    if (layer == RoomLayer::Default)
                        lego.GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
                }
    }
    // The zone includes the arrival strip, so the strip is reserved here even when no worker zone
    // mesh was made.
    scene.ReserveZone(GetZone(), false);
    DropWorkerZone();
}

// Spreads arrivals over the strip: the place along its longer side moves on by 5 cells each call
// and wraps around, while the place across it is random. On a length of 12 the counter runs 0, 5,
// 10, 3, 8, 1 and so on; on a length of 10 it only alternates between 0 and 5. The point lies on
// height 0.
DeliveryArea::Point DeliveryArea::GetNextArrivalPoint() {
    const Rectangle& r = m_arrival;
    const int width = r.x1 - r.x0, depth = r.z1 - r.z0;
    const bool wide = depth < width;
    const int length = wide ? width : depth;
    int x = r.x0, z = r.z0;
    if (wide) {
        x = r.x0 + m_arrivalCounter;
        z = Toolbox::RandomInt(r.z0, r.z1);
    } else {
        x = Toolbox::RandomInt(r.x0, r.x1);
        z = r.z0 + m_arrivalCounter;
    }
    // A strip without cells keeps its first corner.
    m_arrivalCounter = length > 0 ? int16_t((m_arrivalCounter + 5) % length) : int16_t(0);
    Point at = ISiteScene::Get().GetBlockCentre(GridPosition(int16_t(x), 5, int16_t(z)));
    at.y = 0;
    return at;
}

bool DeliveryArea::IsInAisle(const GridPosition& cell) const {
    // Both ends count as inside, unlike the site rectangles, whose far edge lies one past the last
    // cell.
    return m_aisle.x0 <= cell.x && cell.x <= m_aisle.x1 && m_aisle.z0 <= cell.z && cell.z <= m_aisle.z1;
}

int32_t DeliveryArea::DeliverInstantly(int32_t material, int32_t quantity) {
    // Each share is held between 0 and what is left, so a negative room or quantity adds nothing.
    // For 10 pieces with room for 6 and 3, the areas take 6 and 3 and the result is 1, the part
    // that found no place.
    const int32_t k1 = std::max(0, std::min(quantity, m_first.GetFreeRoom(material)));
    const int32_t k2 = std::max(0, std::min(quantity - k1, m_second.GetFreeRoom(material)));
    m_first.AddInstantly(material, k1);
    m_second.AddInstantly(material, k2);
    return quantity - k1 - k2;
}

RectZone DeliveryArea::GetZone() const {
    // The footprint grows by one cell on every side and is then cut to the site, so it cannot
    // reach beyond the border. Without a site zone it stays uncut.
    RectZone grown(m_frame.GetRectangle());
    grown.Inflate(1);
    RectZone zone;
    if (const RectZone* site = ISiteScene::Get().GetSiteZone())
        grown.Intersection(*site, zone);
    else
        zone = grown;
    // The arrival strip is added after the cut and the growth, so it enters exactly as it is.
    zone.AddRectangle(m_arrival);
    return zone;
}

// ---- storage

template <typename Measure, typename Operation>
void DeliveryArea::Split(int32_t quantity, Measure measure, Operation operation) {
    // Both shares are measured before either operation runs, so the first area's change cannot
    // alter the second's share. The operation is called for both areas even with a share of 0.
    // What exceeds the two measures is left out without notice: 10 against 6 and 3 handles 9, so a
    // caller needing the whole amount checks the summed quantity first.
    const int32_t k1 = std::max(0, std::min(quantity, measure(m_first)));
    const int32_t k2 = std::max(0, std::min(quantity - k1, measure(m_second)));
    operation(m_first, k1);
    operation(m_second, k2);
}

void DeliveryArea::ReserveAdd(int32_t m, int32_t q) {
    Split(
        q, [m](UnloadingArea& a) { return a.GetFreeRoom(m); },
        [m](UnloadingArea& a, int32_t k) { a.ReserveAdd(m, k); });
}

// The same mode serves for measuring and for reserving, so neither area is asked for more than it
// reports as available in that mode.
void DeliveryArea::ReserveRemove(int32_t m, int32_t q, int mode) {
    Split(
        q, [m, mode](UnloadingArea& a) { return a.GetAvailableQuantity(m, mode); },
        [m, mode](UnloadingArea& a, int32_t k) { a.ReserveRemove(m, k, mode); });
}

// Measured by what is reserved rather than by free room, so an area commits no more than it holds
// reserved. With 6 and 3 reserved, a commit of 8 takes 6 from the first and 2 from the second.
void DeliveryArea::CommitAdd(int32_t m, int32_t q) {
    Split(
        q, [m](UnloadingArea& a) { return a.GetReservedAddQuantity(m); },
        [m](UnloadingArea& a, int32_t k) { a.CommitAdd(m, k); });
}

void DeliveryArea::CancelReservedAdd(int32_t m, int32_t q) {
    Split(
        q, [m](UnloadingArea& a) { return a.GetReservedAddQuantity(m); },
        [m](UnloadingArea& a, int32_t k) { a.CancelAdd(m, k); });
}

// No mode is passed in, so the shares are measured by what is reserved under ModeRoute, as in
// CancelReservedRemove.
void DeliveryArea::CommitRemove(int32_t m, int32_t q) {
    Split(
        q, [m](UnloadingArea& a) { return a.GetReservedRemoveQuantity(m, ModeRoute); },
        [m](UnloadingArea& a, int32_t k) { a.CommitRemove(m, k); });
}

void DeliveryArea::CancelReservedRemove(int32_t m, int32_t q) {
    Split(
        q, [m](UnloadingArea& a) { return a.GetReservedRemoveQuantity(m, ModeRoute); },
        [m](UnloadingArea& a, int32_t k) { a.CancelRemove(m, k); });
}

void DeliveryArea::ToWorld(const GridPosition& cell, const GridPosition& offset, Point& position,
                           Point& direction) const {
    position = ISiteScene::Get().GetBlockCentre(cell);
    // The cell offset is taken over as it is, on the ground plane and without scaling it to length
    // 1.
    direction = Point(float(offset.x), 0.0f, float(offset.z));
}

// The area is chosen by whether the first one has something reserved for this material. If the
// chosen area finds no cell, position and direction keep the caller's values, so a caller should
// set them beforehand. The other position queries work alike, each with its own quantity as the
// test.
void DeliveryArea::GetReservedAddPosition(int32_t m, int32_t, Point& position, Point& direction) {
    GridPosition cell, offset;
    if (PositionArea(m_first.GetReservedAddQuantity(m) > 0).GetReservedAddPosition(m, cell, offset))
        ToWorld(cell, offset, position, direction);
}

void DeliveryArea::GetRemovePosition(int32_t m, int32_t, int mode, Point& position, Point& direction,
                                     const Point& reference) {
    GridPosition cell, offset;
    if (PositionArea(m_first.GetReservedRemoveQuantity(m, mode) > 0)
            .GetReservedRemovePosition(m, mode, reference, cell, offset))
        ToWorld(cell, offset, position, direction);
}

void DeliveryArea::GetAddPosition(int32_t m, int32_t, Point& position, Point& direction, const Point& reference) {
    GridPosition cell, offset;
    if (PositionArea(m_first.GetFreeRoom(m) > 0).GetAddPosition(m, reference, cell, offset))
        ToWorld(cell, offset, position, direction);
}

void DeliveryArea::GetAvailablePosition(int32_t m, int32_t, int mode, Point& position, Point& direction) {
    GridPosition cell, offset;
    if (PositionArea(m_first.GetAvailableQuantity(m, mode) > 0).GetAvailablePosition(m, mode, cell, offset))
        ToWorld(cell, offset, position, direction);
}

int32_t DeliveryArea::GetAvailableQuantity(int32_t m, int mode) {
    return m_first.GetAvailableQuantity(m, mode) + m_second.GetAvailableQuantity(m, mode);
}

int32_t DeliveryArea::GetReservedAddQuantity(int32_t m) {
    return m_first.GetReservedAddQuantity(m) + m_second.GetReservedAddQuantity(m);
}

int32_t DeliveryArea::GetReservedRemoveQuantity(int32_t m, int mode) {
    return m_first.GetReservedRemoveQuantity(m, mode) + m_second.GetReservedRemoveQuantity(m, mode);
}

int32_t DeliveryArea::GetFreeRoom(int32_t m) { return m_first.GetFreeRoom(m) + m_second.GetFreeRoom(m); }

void DeliveryArea::Refresh(const GameTime& now, int weather) {
    m_first.UpdateLifetime(now, weather);
    m_second.UpdateLifetime(now, weather);
}

DeliveryArea::Point DeliveryArea::GetPosition() const {
    // The middle cell of the footprint without the arrival strip; the halves are cut to whole
    // cells, so x 11 to 29 gives 20.
    const Rectangle& r = m_frame.GetRectangle();
    return ISiteScene::Get().GetBlockCentre(
        GridPosition(int16_t((r.x0 + r.x1) / 2), GetFloor(), int16_t((r.z0 + r.z1) / 2)));
}

int DeliveryArea::GetPreferenceRank(int32_t material) const {
    // Materials not listed share rank 2, and no material gets 3.
    switch (material) {
    case 18: return 0; // UnsortedWaste
    case 19: return 4; // HardenConcreteWaste
    case 20: return 1; // Engraved
    default: return 2;
    }
}

// The order of the fields is the save format, so reading and writing must go through the same
// steps. The arrival strip and the aisle are not among the fields here; they keep what the
// constructor gave them.
void DeliveryArea::Serialize(Tarnwick::Serializer& s) {
    IMaterialStorage::Serialize(s);
    s.Mark("DeliveryArea");
    // The direction passes through a local so that a value read is checked against the four sides
    // before it reaches the member, on which the margin and entry placement depend.
    int32_t direction = m_direction;
    s.SerializeInt(direction);
    if (s.IsReading()) {
        if (direction != LegoDirections::North && direction != LegoDirections::East &&
            direction != LegoDirections::South && direction != LegoDirections::West)
            s.Refuse("A delivery area facing " + std::to_string(direction));
        m_direction = direction;
    }
    m_frame.Serialize(s);
    m_first.Serialize(s);
    m_second.Serialize(s);
    s.ReadWrite16(m_reservedCell.x);
    s.ReadWrite16(m_reservedCell.floor);
    s.ReadWrite16(m_reservedCell.z);
    s.SerializeInt(m_entryType);
    // Saves from before these versions do not contain the counter or the margin zone, so the
    // members then keep their present values. Reading them regardless would shift everything that
    // follows.
    if (s.GetVersion() >= SaveVersion::DeliveryAreaArrivalCounter) s.ReadWrite16(m_arrivalCounter);
    if (s.GetVersion() >= SaveVersion::DeliveryAreaMarginZone) m_marginZone.Serialize(s);
    s.Mark("EndDeliveryArea");
    // The scene read before the area has let the strip's mark go with its floors.
    if (s.IsReading() && m_workerZone) MakeWorkerZone();
}

} // namespace Build
