/*
 * Divides a rectangle of the site into units keyed by local grid points and stores stacks on them;
 * a stack wider or deeper than one unit is one object shared by all the units it covers. Movements
 * are reserved first and then committed or cancelled, and what cannot be booked or settled in full
 * raises MaterialStorageError. Because units share stacks, the sums and the ageing treat a shared
 * stack once, while changes of its look go to each unit that holds it. Stacks that expire during a
 * walk are replaced after it. Saving writes each shared stack once and ties the units to the
 * stacks by index.
 */
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include <algorithm>
#include <string>
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

// An area keeps its quantities in 16 bits: a larger one would wrap.
void RequireQuantity(int32_t quantity, const char* what) {
    if (quantity > UnloadingArea::MaxQuantity)
        throw TARNWICK_ERROR(MaterialStorageError, std::string(what) + ": " + std::to_string(quantity) +
                                                       " is more than an unloading area counts");
}

void Fail(int32_t left, const char* text) {
    // Callers count the quantity down as they go and pass what is left. The check comes after the
    // walk, so the parts that could be handled have already been handled when it throws.
    if (left != 0) throw TARNWICK_ERROR(MaterialStorageError, text);
}

bool Holds(const UnloadingAreaUnit& unit, int32_t material) {
    const Material* stack = unit.GetStack();
    return stack && stack->GetType() == material;
}

int64_t Square(int64_t value) { return value * value; }

} // namespace

UnloadingArea::UnloadingArea(IMaterialStorage* owner, const GridPoint& originOffset, LegoComponentType unitType,
                             int32_t keptValue, LegoDirection code, const Rectangle& siteRectangle, int16_t floor,
                             const Rectangle& unitsRectangle)
    : m_originOffset(originOffset), m_unitType(unitType), m_keptValue(keptValue), m_owner(owner) {
    // The frame must stand before units are laid, since AddUnits takes their direction, floor and
    // cells from it. A rectangle with a depth of 1 or less lays no units here, whereas a direct
    // call of AddUnits accepts a depth of 1.
    m_frame.Init(code, siteRectangle, floor);
    if (unitsRectangle.z1 - unitsRectangle.z0 > 1) UnloadingArea::AddUnits(unitsRectangle);
}

UnloadingArea::~UnloadingArea() = default;

Logistics& UnloadingArea::AreaLogistics() const {
    // An area without an owner takes its materials from the logistics of the level's services.
    return m_owner ? m_owner->GetLogistics() : LogisticsServices::Get().RequireLogistics("An unloading area");
}

GridPoint UnloadingArea::GetComponentSize() const {
    const GridPoint size = ISiteScene::Get().GetComponentSize(m_unitType, m_frame.GetCode());
    // The size is the step of the loops in AddUnits and the divisor in GetUnitCount, so it must be
    // at least 1: a step of 0 would never reach the end, and a divisor of 0 is undefined.
    return GridPoint(std::max<int16_t>(size.x, 1), std::max<int16_t>(size.z, 1));
}

UnloadingAreaUnit* UnloadingArea::FindUnit(const GridPoint& key) const {
    auto found = m_units.find(key);
    return found == m_units.end() ? nullptr : found->second.get();
}

UnloadingAreaUnit* UnloadingArea::FindHolder(const IMaterialStorageUnit* unit) const {
    // The pointer is compared and never followed, so the address of a unit that has been removed
    // gives null.
    for (const auto& entry : m_units)
        if (entry.second.get() == unit) return entry.second.get();
    return nullptr;
}

std::shared_ptr<Material> UnloadingArea::RecordOf(int32_t material) const {
    // Null stands for a material out of range as well as for one that is not catalogued;
    // CountPlacements turns it into no placements.
    if (material < 0 || material >= MaterialTypeCount) return nullptr;
    try {
        return AreaLogistics().GetMaterial(material);
    } catch (const Logistics::UnknownMaterial&) {
        return nullptr;
    }
}

// ---- layout

void UnloadingArea::AddUnits(const Rectangle& r) {
    const GridPoint size = GetComponentSize();
    if (r.z1 - r.z0 <= 0) return;
    ISiteScene& scene = ISiteScene::Get();
    // The zone claims the size as the scene gives it, without the minimum of 1 that the steps use.
    // ClaimedRectangle repeats this calculation and has to change along with it.
    const GridPoint claimed = scene.GetComponentSize(m_unitType, m_frame.GetCode());
    // Keys advance by whole units: a size of 2 by 3 over a rectangle from (0, 0) to (4, 6) gives
    // (0, 0), (2, 0), (0, 3) and (2, 3). A width that is no multiple gets one more unit reaching
    // over the edge: width 5 gives keys at 0, 2 and 4.
    for (int v = r.z0; r.z1 - v > 0; v += size.z)
        for (int u = r.x0; u - r.x0 < r.x1 - r.x0; u += size.x) {
            const GridPoint key{int16_t(u), int16_t(v)};
            std::unique_ptr<UnloadingAreaUnit>& slot = m_units[key];
            // The replaced unit's look would stay on the site.
            if (slot) slot->HideDisplay();
            slot = std::make_unique<UnloadingAreaUnit>();
            const GridPosition anchor = m_frame.LocalToCell(key);
            const GridPosition corner = m_frame.GetFootprintCornerForSize(anchor, size);
            slot->Setup(key, anchor, corner, m_frame.GetCode(), m_frame.GetFloor(), m_unitType);
            m_zone.AddRectangle(
                Rectangle(anchor.x, anchor.z, int16_t(anchor.x + claimed.x), int16_t(anchor.z + claimed.z)));
        }
}

// Must give the rectangle that AddUnits added for the unit, or a removal would take other ground
// out of the zone than was put in.
Rectangle UnloadingArea::ClaimedRectangle(const UnloadingAreaUnit& unit) const {
    const GridPoint claimed = ISiteScene::Get().GetComponentSize(m_unitType, unit.GetDirection());
    const GridPosition& a = unit.GetAnchor();
    return Rectangle(a.x, a.z, int16_t(a.x + claimed.x), int16_t(a.z + claimed.z));
}

void UnloadingArea::RemoveUnitsIn(const Rectangle& r, IMaterialStorage* storage) {
    const GridPoint size = GetComponentSize();
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    for (auto it = m_units.begin(); it != m_units.end();) {
        UnloadingAreaUnit& unit = *it->second;
        const GridPoint& k = it->first;
        // The far edges do not count. A unit at 2 with size 2 is left alone by a rectangle that
        // ends at 2, but one that starts at 3 touches it and takes the whole unit.
        const bool overlaps = r.x0 < k.x + size.x && k.x < r.x1 && r.z0 < k.z + size.z && k.z < r.z1;
        // The shared pointer keeps the stack alive while its transactions are cancelled, even if
        // the unit lets go of it meanwhile.
        const std::shared_ptr<Material> stack = unit.GetContent();
        if (!overlaps || (stack && !stack->CanBeCleared())) {
            ++it;
            continue;
        }
        // Pending transactions are cancelled while the unit still stands, because CancelAdd and
        // CancelRemove find a stack through the units that hold it.
        if (storage && stack)
            storage->CancelPending(stack->GetType(), stack->GetReservedAdd(), stack->ReservedRemove());
        m_zone.RemoveRectangle(ClaimedRectangle(unit));
        unit.HideDisplay();
        // Each cell the unit covered gets a floor component in place of the look just hidden.
        if (legos && unit.IsInitialised()) {
            const GridPosition& c = unit.GetCorner();
            for (int dx = 0; dx < size.x; ++dx)
                for (int dz = 0; dz < size.z; ++dz)
                    legos
                        ->GetPartitionNode(GridPosition(int16_t(c.x + dx), c.floor, int16_t(c.z + dz)),
                                           RoomLayer::Default)
                        .GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
        }
        it = m_units.erase(it);
    }
}

GridPoint UnloadingArea::GetExtent() const {
    if (m_units.empty()) return GridPoint(0, 0);
    // The limits start reversed, so the first key sets both ends. The extent runs from the
    // smallest key to the far edge of the largest: keys 0 and 4 with size 2 give 6.
    int minU = 32767, maxU = -32768, minV = 32767, maxV = -32768;
    for (const auto& entry : m_units) {
        minU = std::min<int>(minU, entry.first.x), maxU = std::max<int>(maxU, entry.first.x);
        minV = std::min<int>(minV, entry.first.z), maxV = std::max<int>(maxV, entry.first.z);
    }
    const GridPoint size = GetComponentSize();
    return GridPoint(int16_t(maxU - minU + size.x), int16_t(maxV - minV + size.z));
}

// Counts places along each side of the extent, gaps included: keys 0 and 4 with size 2 give 6 / 2
// = 3 although no unit stands at 2.
GridPoint UnloadingArea::GetUnitCount() const {
    const GridPoint extent = GetExtent(), size = GetComponentSize();
    return GridPoint(int16_t(extent.x / size.x), int16_t(extent.z / size.z));
}

void UnloadingArea::MarkUnitCells(int32_t markKind, int32_t markValue) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    const GridPoint size = GetComponentSize();
    const int16_t ground = ISiteScene::Get().GetGroundFloor();
    for (const auto& entry : m_units) {
        const GridPosition& c = entry.second->GetCorner();
        // The cells are cleared before the unit's component is put up, since its corner is one of
        // them and would lose the component again.
        for (int dx = 0; dx < size.x; ++dx)
            for (int dz = 0; dz < size.z; ++dz)
                legos->GetPartitionNode(GridPosition(int16_t(c.x + dx), c.floor, int16_t(c.z + dz)), RoomLayer::Default)
                    .RemoveAllComponents();
        legos->GetPartitionNode(c, RoomLayer::Default)
            .GetOrCreateComponent(GetComponentTypeForFloor(m_unitType, m_frame.GetFloor(), ground), m_frame.GetCode());
        for (int dx = 0; dx < size.x; ++dx)
            for (int dz = 0; dz < size.z; ++dz) {
                // Kind and value go on each cell the unit covers, not only on the corner that
                // carries the component.
                ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(c.x + dx), c.floor, int16_t(c.z + dz)),
                                                      RoomLayer::Default);
                lego.SetSettledTag(markKind);
                lego.SetSubtype(markValue);
            }
    }
}

// Collects ground by unit, not by stack: a stack lying over three units adds three rectangles. An
// empty set of materials gives an empty zone.
RectZone UnloadingArea::GetUnitsZone(const std::set<int32_t>& materials) const {
    RectZone zone;
    if (materials.empty()) return zone;
    for (const auto& entry : m_units) {
        const Material* stack = entry.second->GetStack();
        if (stack && materials.count(stack->GetType())) zone.AddRectangle(ClaimedRectangle(*entry.second));
    }
    return zone;
}

// ---- storage arithmetic

// The distinct stacks of the material, in the order of their first unit.
template <typename Visit>
void UnloadingArea::ForEachStack(int32_t material, Visit visit) const {
    // A shared stack turns up once for each unit it covers, and the set of addresses lets it
    // through the first time only. A stack of 30 over three units therefore adds 30 to a sum, not
    // 90.
    std::set<const Material*> seen;
    for (const auto& entry : m_units) {
        const Material* stack = entry.second->GetStack();
        if (stack && stack->GetType() == material && seen.insert(stack).second) visit(*stack);
    }
}

int32_t UnloadingArea::GetAvailableQuantity(int32_t material, int) const {
    int32_t sum = 0;
    ForEachStack(material, [&](const Material& s) {
        // Expired stacks give no stock, though their bookings still count in the two reserved
        // sums.
        if (!s.IsExpired()) sum += s.GetQuantity() - s.ReservedRemove();
    });
    return sum;
}

// A stack wider or deeper than a unit needs free neighbours: only the stacks
// that ReserveAdd could place count, not every free unit.
int32_t UnloadingArea::CountPlacements(int32_t material) const {
    const std::shared_ptr<Material> record = RecordOf(material);
    // A material without a record fits nowhere.
    if (!record) return 0;
    const GridPoint size(record->GetWidth(), record->GetHeight());
    int32_t count = 0;
    // A stack of one unit needs no neighbours, so each free unit is a placement.
    if (size.x <= 1 && size.z <= 1) {
        for (const auto& entry : m_units)
            if (entry.second->IsEmpty()) ++count;
        return count;
    }
    // Plays through the placing without touching the units: a place that fits is marked as taken
    // before the next is tried. With three free units in a row and a stack two units wide, the
    // first two make one placement and the third lacks a neighbour, so the count is 1.
    std::set<GridPoint> taken;
    for (const auto& entry : m_units)
        if (Fits(entry.first, size, &taken)) {
            Cover(entry.first, size, taken);
            ++count;
        }
    return count;
}

int32_t UnloadingArea::GetFreeRoom(int32_t material) const {
    int32_t room = 0;
    // A count above 0 proves that the record exists, so the pointer needs no check. Two placements
    // of 40 and a stack with 25 stored and 5 booked in give 80 + 10 = 90.
    if (const int32_t placements = CountPlacements(material))
        room += placements * RecordOf(material)->GetFullQuantity();
    ForEachStack(material, [&](const Material& s) {
        if (!s.IsExpired()) room += s.GetFullQuantity() - s.GetReservedAdd() - s.GetQuantity();
    });
    return room;
}

int32_t UnloadingArea::GetReservedAddQuantity(int32_t material) const {
    int32_t sum = 0;
    ForEachStack(material, [&](const Material& s) { sum += s.GetReservedAdd(); });
    return sum;
}

int32_t UnloadingArea::GetReservedRemoveQuantity(int32_t material, int) const {
    int32_t sum = 0;
    ForEachStack(material, [&](const Material& s) { sum += s.ReservedRemove(); });
    return sum;
}

void UnloadingArea::ReserveAdd(int32_t material, int32_t q) {
    RequireQuantity(q, "Reserving to add");
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it->second, material)) continue;
        Material& stack = *it->second->GetContent();
        // A stack over several units is met again at each of them. The first visit either filled
        // it up or used up q, so it is not booked beyond its full quantity.
        const int32_t n = std::min(q, stack.GetFullQuantity() - stack.GetQuantity() - stack.GetReservedAdd());
        if (n <= 0) continue;
        q -= n;
        stack.AddReservedAdd(n);
    }
    // Each round opens one new stack at the first place that fits. With a full quantity of 40, a
    // rest of 100 becomes stacks of 40, 40 and 20.
    while (q >= 1) {
        Stack stack = AreaLogistics().GetMaterialCopy(material);
        // A stack that holds nothing would take every free unit for nothing.
        if (stack->GetFullQuantity() <= 0) break;
        const GridPoint size(stack->GetWidth(), stack->GetHeight());
        bool placed = false;
        for (const auto& entry : m_units)
            if (PlaceStack(stack, entry.first, size)) {
                placed = true;
                break;
            }
        // Without a place for it the new stack is dropped, and the rest of q is reported below.
        if (!placed) break;
        const int32_t n = std::min(q, stack->GetFullQuantity());
        stack->AddReservedAdd(n);
        q -= n;
    }
    Fail(q, "Can't reserve to add in the unloading area");
}

void UnloadingArea::ReserveRemove(int32_t material, int32_t q, int) {
    RequireQuantity(q, "Reserving to remove");
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it->second, material)) continue;
        Material& stack = *it->second->GetContent();
        // Only the part not yet booked out is on offer, so a shared stack met again at its next
        // unit cannot be booked twice for the same goods.
        const int32_t n = std::min(q, stack.GetQuantity() - stack.ReservedRemove());
        if (n <= 0) continue;
        stack.AddReservedRemove(n);
        q -= n;
    }
    Fail(q, "Can't reserve to remove from the unloading area");
}

void UnloadingArea::RefreshUnitsOf(const Material& stack, bool dropWhenEmpty) {
    // An empty stack with an arrival still booked stays on its units, since CommitAdd has to find
    // it there.
    const bool drop = dropWhenEmpty && stack.GetQuantity() == 0 && stack.GetReservedAdd() == 0;
    for (const auto& entry : m_units) {
        UnloadingAreaUnit& unit = *entry.second;
        // Clearing the units may release their last hold on the stack, which is still compared and
        // read here. Callers therefore keep a shared pointer of their own during the call.
        if (unit.GetStack() != &stack) continue;
        unit.RefreshDisplay();
        if (drop) unit.ClearContent();
    }
}

void UnloadingArea::CommitAdd(int32_t material, int32_t q) {
    RequireQuantity(q, "Ending an addition");
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it->second, material)) continue;
        Stack stack = it->second->GetContent();
        // Arrivals settle bookings in the order of the units, not by the reservation that made
        // them. A quantity beyond the bookings of the material is left over and raises the error
        // below.
        const int32_t n = std::min(q, stack->GetReservedAdd());
        if (n <= 0) continue;
        q -= n;
        stack->CommitAdd(n);
        RefreshUnitsOf(*stack, false);
    }
    Fail(q, "Ending add trade error in the delivery area");
}

void UnloadingArea::CommitRemove(int32_t material, int32_t q) {
    RequireQuantity(q, "Ending a removal");
    Expiries expiries;
    for (auto it = m_units.begin(); it != m_units.end() && q > 0; ++it) {
        if (!Holds(*it->second, material)) continue;
        Stack stack = it->second->GetContent();
        const int32_t n = std::min(q, stack->ReservedRemove());
        q -= n;
        try {
            stack->Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        // Emptying the stack frees all the units it covers at once, so the rest of the walk meets
        // them as free and passes over them.
        RefreshUnitsOf(*stack, true);
    }
    Fail(q, "Ending remove trade error in the delivery area");
    ReplaceExpiredStacks(expiries);
}

void UnloadingArea::CancelAdd(int32_t material, int32_t q) {
    RequireQuantity(q, "Cancelling an addition");
    Expiries expiries;
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it->second, material)) continue;
        Stack stack = it->second->GetContent();
        const int32_t n = std::min(q, stack->GetReservedAdd());
        if (n <= 0) continue;
        q -= n;
        // A booking is cancelled by letting it arrive and taking it out again: with 10 stored and
        // 5 booked in, the stack goes to 15 and back to 10. The arrival must come before the
        // removal, which needs the goods in the stack.
        stack->CommitAdd(n);
        stack->AddReservedRemove(n);
        try {
            stack->Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        RefreshUnitsOf(*stack, false);
    }
    Fail(q, "Cancelling add trade error in the delivery area");
    ReplaceExpiredStacks(expiries);
}

void UnloadingArea::CancelRemove(int32_t material, int32_t q) {
    RequireQuantity(q, "Cancelling a removal");
    Expiries expiries;
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it->second, material)) continue;
        Stack stack = it->second->GetContent();
        const int32_t n = std::min(q, stack->ReservedRemove());
        if (n <= 0) continue;
        q -= n;
        // An expired stack that waited for its bookings changes once the last goes.
        try {
            // The goods are taken out and put back to use up the booking: with 10 stored and 4
            // booked out, the stack goes to 6 and then returns to 10. The catch lets the return
            // run after an expiry as well, so the replacement finds the full quantity.
            stack->Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        stack->AddReservedAdd(n);
        stack->CommitAdd(n);
        RefreshUnitsOf(*stack, false);
    }
    Fail(q, "Cancelling remove trade error in the delivery area");
    ReplaceExpiredStacks(expiries);
}

// Uses the normal bookings, so too little room raises the error in ReserveAdd before anything is
// committed. The commit settles bookings in the order of the units; with others open it may settle
// one of theirs instead of its own, but the totals for the material come out the same.
void UnloadingArea::AddInstantly(int32_t material, int32_t quantity) {
    ReserveAdd(material, quantity);
    CommitAdd(material, quantity);
}

void UnloadingArea::RemoveInstantly(int32_t material, int32_t quantity) {
    ReserveRemove(material, quantity, 1);
    CommitRemove(material, quantity);
}

void UnloadingArea::UpdateLifetime(const GameTime& now, int weather) {
    Expiries expiries;
    // Holds only stacks wider or deeper than one unit. A stack of one unit is met once in the walk
    // and needs no entry.
    std::set<const Material*> aged;
    for (const auto& entry : m_units) {
        UnloadingAreaUnit& unit = *entry.second;
        const Material* stack = unit.GetStack();
        if (!stack) continue;
        // A stack over several units ages once.
        if ((stack->GetWidth() > 1 || stack->GetHeight() > 1) && !aged.insert(stack).second) continue;
        // Caught for each unit, so that one expiry does not stop the ageing of the stacks after
        // it.
        try {
            unit.UpdateLifetime(now, weather);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
    }
    ReplaceExpiredStacks(expiries);
}

void UnloadingArea::ReplaceExpiredStacks(const Expiries& expiries) {
    for (const MaterialExpired& expiry : expiries) {
        // A material that expires into itself keeps its stack, and nothing is announced.
        if (expiry.expiredVersion == expiry.type) continue;
        UnloadingAreaUnit* holder = FindHolder(expiry.holder);
        // The unit may have been freed since the expiry was noted, for example by CommitRemove
        // taking the last of the stack.
        if (!holder || !holder->GetContent()) continue;
        // This pointer keeps the old stack alive after its units let go of it, and serves to find
        // those units.
        const Stack old = holder->GetContent();
        const int32_t q = old->GetQuantity();
        old->AddReservedRemove(q);
        old->Remove(q);
        // The units are listed before any is cleared, since afterwards nothing would tell which of
        // them belonged to the old stack.
        std::vector<UnloadingAreaUnit*> units;
        for (const auto& entry : m_units)
            if (entry.second->GetContent() == old) units.push_back(entry.second.get());
        for (UnloadingAreaUnit* unit : units) {
            // Refreshed with the old stack still in place and its quantity removed, before the new
            // stack comes in.
            unit->RefreshDisplay();
            unit->ClearContent();
        }
        const Stack fresh = AreaLogistics().GetMaterialCopy(expiry.expiredVersion);
        // All the units receive the same new object, so the replacement is shared just as the old
        // stack was.
        for (UnloadingAreaUnit* unit : units) unit->SetContent(fresh);
        holder->SetContent(fresh);
        // The quantity moves over through a booking and an arrival: 30 of the old material become
        // 30 of the expired version.
        fresh->AddReservedAdd(q);
        fresh->CommitAdd(q);
        for (UnloadingAreaUnit* unit : units) unit->RefreshDisplay();
        // An area without an owner and the area of the level's delivery storage replace their
        // stacks without a message.
        if (m_owner && m_owner != LogisticsServices::Get().deliveryArea) {
            MaterialMessage message(MSG_STORAGE_CHANGED, expiry.expiredVersion, q);
            message.first = m_owner;
            message.priority = 5;
            message.flag = false;
            Tarnwick::Messenger::GetInstance().Post(message);
        }
    }
}

// ---- placing stacks

bool UnloadingArea::CanPlaceStack(const GridPoint& key, const GridPoint& size) const {
    return Fits(key, size, nullptr);
}

bool UnloadingArea::Fits(const GridPoint& key, const GridPoint& size, const std::set<GridPoint>* taken) const {
    const UnloadingAreaUnit* unit = FindUnit(key);
    // With a set given, units in it count as occupied, which CountPlacements uses for stacks it
    // only imagines placed; null means that the real contents alone decide.
    if (!unit || !unit->IsEmpty() || (taken && taken->count(key))) return false;
    // The size counts units, while keys advance by the component size. Each call checks one unit
    // and hands on the rest, one shorter along x or along z. For 2 by 2 from (0, 0) with component
    // size 1 it visits (0, 0), (1, 0), (1, 1), (0, 1) and (1, 1) again.
    const GridPoint c = GetComponentSize();
    if (size.x > 1 && !Fits(GridPoint(int16_t(key.x + c.x), key.z), GridPoint(int16_t(size.x - 1), size.z), taken))
        return false;
    if (size.z > 1 && !Fits(GridPoint(key.x, int16_t(key.z + c.z)), GridPoint(size.x, int16_t(size.z - 1)), taken))
        return false;
    return true;
}

void UnloadingArea::Cover(const GridPoint& key, const GridPoint& size, std::set<GridPoint>& taken) const {
    // Follows the same paths as Fits; a key reached twice does no harm in a set. It makes no check
    // of its own, so Fits has to have approved the place.
    taken.insert(key);
    const GridPoint c = GetComponentSize();
    if (size.x > 1) Cover(GridPoint(int16_t(key.x + c.x), key.z), GridPoint(int16_t(size.x - 1), size.z), taken);
    if (size.z > 1) Cover(GridPoint(key.x, int16_t(key.z + c.z)), GridPoint(size.x, int16_t(size.z - 1)), taken);
}

bool UnloadingArea::PlaceStack(const Stack& stack, const GridPoint& key, const GridPoint& size) {
    // The whole place is checked before the first unit is filled, so a stack that does not fit
    // leaves no units half covered.
    if (!CanPlaceStack(key, size)) return false;
    return PlaceStackAt(stack, key, size);
}

bool UnloadingArea::PlaceStackAt(const Stack& stack, const GridPoint& key, const GridPoint& size) {
    UnloadingAreaUnit* unit = FindUnit(key);
    if (!unit) return false;
    // Replaces whatever the unit holds without asking. PlaceStack has made sure that the units are
    // free.
    unit->SetContent(stack);
    const GridPoint c = GetComponentSize();
    if (size.x > 1) PlaceStackAt(stack, GridPoint(int16_t(key.x + c.x), key.z), GridPoint(int16_t(size.x - 1), size.z));
    if (size.z > 1) PlaceStackAt(stack, GridPoint(key.x, int16_t(key.z + c.z)), GridPoint(size.x, int16_t(size.z - 1)));
    return true;
}

// ---- positions

GridPosition UnloadingArea::InnerCell(const GridPoint& local) const {
    GridPosition cell = m_frame.LocalToCell(local);
    const LegoDirection code = m_frame.GetCode();
    // Moves the mapped cell back by one along the axes the direction calls for: from (5, 7), North
    // gives (4, 6), West (4, 7) and East (5, 6), while other directions leave it as it is.
    if (code == LegoDirections::North || code == LegoDirections::West) cell.x = int16_t(cell.x - 1);
    if (code == LegoDirections::North || code == LegoDirections::East) cell.z = int16_t(cell.z - 1);
    return cell;
}

void UnloadingArea::GetAccessPoint(const UnloadingAreaUnit& unit, GridPosition& cell, GridPosition& direction) const {
    const ISiteScene& scene = ISiteScene::Get();
    const GridPoint size = scene.GetComponentSize(unit.GetComponentType(), unit.GetDirection());
    const GridPoint& key = unit.GetKey();
    // The middle is found in local coordinates with halves rounded down: a unit at 4 with size 3
    // has its centre at 5.
    const GridPoint centre(int16_t(key.x + size.x / 2), int16_t(key.z + size.z / 2));
    const int16_t h = size.z;
    // (0, h) turned a quarter turn at a time.
    const GridPoint tries[4] = {GridPoint(0, h), GridPoint(int16_t(-h), 0), GridPoint(0, int16_t(-h)), GridPoint(h, 0)};
    // This side is also the answer when none of the four has a path sector.
    GridPoint chosen(0, h);
    for (const GridPoint& d : tries) {
        const GridPoint p(int16_t(centre.x + d.x), int16_t(centre.z + d.z));
        if (!scene.HasPathSectorAt(scene.GetBlockCentre(InnerCell(p)))) continue;
        chosen = d;
        // A side with a path and no unit of this area ends the search. If each side with a path is
        // occupied by a unit, the last one tried is kept.
        if (!FindUnit(p)) break;
    }
    cell = InnerCell(centre);
    const GridPosition side = InnerCell(GridPoint(int16_t(centre.x + chosen.x), int16_t(centre.z + chosen.z)));
    // The direction is the difference between two cells and is not normalised, so its length
    // follows the depth of the unit.
    direction = GridPosition(int16_t(side.x - cell.x), 0, int16_t(side.z - cell.z));
}

bool UnloadingArea::GetAvailablePosition(int32_t material, int, GridPosition& cell, GridPosition& direction) const {
    for (const auto& entry : m_units) {
        if (!Holds(*entry.second, material)) continue;
        const Material& stack = *entry.second->GetStack();
        // A stack whose whole quantity is booked out has nothing to offer. If no unit qualifies,
        // the result is false and cell and direction stay as they were; the other position queries
        // behave the same.
        if (stack.GetQuantity() - stack.ReservedRemove() <= 0) continue;
        GetAccessPoint(*entry.second, cell, direction);
        return true;
    }
    return false;
}

bool UnloadingArea::GetReservedAddPosition(int32_t material, GridPosition& cell, GridPosition& direction) const {
    for (const auto& entry : m_units) {
        if (!Holds(*entry.second, material) || entry.second->GetStack()->GetReservedAdd() <= 0) continue;
        GetAccessPoint(*entry.second, cell, direction);
        return true;
    }
    return false;
}

bool UnloadingArea::GetAddPosition(int32_t material, const Tarnwick::Vector3D<float>& reference, GridPosition& cell,
                                   GridPosition& direction) const {
    // A reference at exactly the origin counts as none, and the first unit that qualifies is
    // taken.
    const bool none = reference.x == 0 && reference.y == 0 && reference.z == 0;
    const GridPosition target = ISiteScene::Get().WorldToBlock(reference);
    const UnloadingAreaUnit* best = nullptr;
    int64_t bestDistance = 0;
    for (const auto& entry : m_units) {
        const UnloadingAreaUnit& unit = *entry.second;
        // Free units compete with stacks of the material that still have room. Nearness alone
        // decides between them, and on a tie the earlier unit stays.
        if (!unit.IsEmpty()) {
            if (!Holds(unit, material)) continue;
            const Material& s = *unit.GetStack();
            if (s.GetFullQuantity() - s.GetReservedAdd() - s.GetQuantity() <= 0) continue;
        }
        // In 32 bits and more: 16 bits wrap beyond some 180 cells.
        const GridPosition& a = unit.GetAnchor();
        const int64_t distance = Square(a.x - target.x) + Square(a.floor - target.floor) + Square(a.z - target.z);
        if (!best || distance < bestDistance) best = &unit, bestDistance = distance;
        if (none) break;
    }
    if (!best) return false;
    GetAccessPoint(*best, cell, direction);
    return true;
}

bool UnloadingArea::GetReservedRemovePosition(int32_t material, int, const Tarnwick::Vector3D<float>& reference,
                                              GridPosition& cell, GridPosition& direction) const {
    const bool none = reference.x == 0 && reference.y == 0 && reference.z == 0;
    const ISiteScene& scene = ISiteScene::Get();
    const UnloadingAreaUnit* best = nullptr;
    float bestDistance = 0;
    for (const auto& entry : m_units) {
        const UnloadingAreaUnit& unit = *entry.second;
        if (!Holds(unit, material) || unit.GetStack()->ReservedRemove() <= 0) continue;
        const GridPoint size = scene.GetComponentSize(unit.GetComponentType(), unit.GetDirection());
        const GridPoint& key = unit.GetKey();
        // Distance is measured from the middle of the unit in world coordinates, whereas
        // GetAddPosition measures in cells from the anchor.
        const ISiteScene::Point centre =
            scene.GetBlockCentre(InnerCell(GridPoint(int16_t(key.x + size.x / 2), int16_t(key.z + size.z / 2))));
        const float dx = centre.x - reference.x, dy = centre.y - reference.y, dz = centre.z - reference.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        if (!best || distance < bestDistance) best = &unit, bestDistance = distance;
        if (none) break;
    }
    if (!best) return false;
    GetAccessPoint(*best, cell, direction);
    return true;
}

// ---- saving

void UnloadingArea::Serialize(Tarnwick::Serializer& s) {
    // Writes the units with their keys, then each distinct stack once, then one stack index for
    // each unit, and last the zone. Two units sharing a stack, a free unit and a unit with another
    // stack give two stacks and the indices 0, 0, FreeUnitIndex, 1.
    s.Mark("UnloadingArea");
    uint16_t count = uint16_t(m_units.size());
    s.ReadWrite16(count);
    if (s.IsWriting()) {
        for (auto& entry : m_units) {
            GridPoint key = entry.first;
            s.ReadWrite16(key.x);
            s.ReadWrite16(key.z);
            entry.second->Serialize(s);
        }
    } else {
        // A key, then the unit's place, look and obstacle.
        s.RequireCount(count, 4 + 16 + 10 + 2 + 42, "unloading area units");
        m_units.clear();
        for (uint16_t i = 0; i < count; ++i) {
            GridPoint key;
            s.ReadWrite16(key.x);
            s.ReadWrite16(key.z);
            std::unique_ptr<UnloadingAreaUnit>& slot = m_units[key];
            // A slot that is already filled means that the key came twice. The save is refused, as
            // the second unit would replace the first and leave fewer units than indices.
            if (slot) s.Refuse("Two unloading area units at " + std::to_string(key.x) + ", " + std::to_string(key.z));
            slot = std::make_unique<UnloadingAreaUnit>();
            slot->Serialize(s);
        }
    }

    std::vector<Stack> stacks;
    std::vector<uint32_t> indices;
    if (s.IsWriting()) {
        for (const auto& entry : m_units) {
            const Stack stack = entry.second->GetContent();
            if (!stack) {
                indices.push_back(FreeUnitIndex);
                continue;
            }
            auto found = std::find(stacks.begin(), stacks.end(), stack);
            // Taken before the stack is appended: for a new stack the distance to the end is the
            // very index it is about to get, and appending may invalidate the iterator.
            indices.push_back(uint32_t(found - stacks.begin()));
            if (found == stacks.end()) stacks.push_back(stack);
        }
    }
    uint16_t stackCount = uint16_t(stacks.size());
    s.ReadWrite16(stackCount);
    if (s.IsReading()) s.RequireCount(stackCount, 4, "unloading area stacks");
    for (uint16_t i = 0; i < stackCount; ++i) {
        // The type goes ahead of the stack's own data, because the reader first needs a copy from
        // the catalogue to load that data into.
        int32_t type = s.IsWriting() ? stacks[i]->GetType() : MaterialNone;
        s.SerializeInt(type);
        if (s.IsReading()) {
            if (type < 0 || type >= MaterialTypeCount)
                s.Refuse("An unloading area stack of material " + std::to_string(type));
            try {
                stacks.push_back(AreaLogistics().GetMaterialCopy(type));
            } catch (const Logistics::UnknownMaterial&) {
                s.Refuse("An unloading area stack of material " + std::to_string(type) + ", which is not catalogued");
            }
        }
        stacks[i]->Serialize(s);
        // The stack's data may carry a type of its own, which has to agree with the one written
        // ahead of it.
        if (s.IsReading() && stacks[i]->GetType() != type)
            s.Refuse("An unloading area stack of material " + std::to_string(type) + " holding material " +
                     std::to_string(stacks[i]->GetType()));
    }
    if (s.IsReading()) {
        s.RequireCount(count, 4, "unloading area stack indices");
        indices.resize(count);
    }
    for (uint32_t& index : indices) s.SerializeInt(index);
    if (s.IsReading()) {
        // Indices carry no keys: each belongs to the unit at the same place in the map's order, so
        // this walk has to match the one that wrote them.
        auto unit = m_units.begin();
        for (uint32_t index : indices) {
            if (index != FreeUnitIndex) {
                if (index >= stacks.size())
                    s.Refuse("An unloading area unit holds stack " + std::to_string(index) + " of " +
                             std::to_string(stacks.size()));
                // Units with the same index receive the same object, which restores the sharing
                // that the sums and the ageing rely on.
                unit->second->SetContent(stacks[index]);
            }
            ++unit;
        }
    }
    m_zone.Serialize(s);
    s.Mark("EndUnloadingArea");
}

} // namespace Build
