/*
 * Keeps stacks of material on single-cell units and books what is on its way in or out. A movement
 * is first reserved on one or more stacks and later committed or cancelled, and the quantity and
 * position queries read the same stacks, so a reservation at once changes what later callers see.
 * Stacks that expire during a walk over the units are collected and replaced when the walk has
 * ended. The area can grow by a unit when a reservation uses up its free ones, and gives such a
 * unit up again when it is emptied.
 */
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include <algorithm>
#include <string>
#include "Construction/ISiteScene.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

bool Holds(const StorageAreaUnit& unit, int32_t material) {
    const Material* stack = unit.GetStack();
    return stack && stack->GetType() == material;
}

int64_t Square(int64_t value) { return value * value; }

} // namespace

SupplyArea::SupplyArea(Logistics& logistics, bool gives, bool takes, HandlingNode* firstPartner,
                       HandlingNode* secondPartner)
    : IMaterialStorage(logistics, gives, takes), m_firstPartner(firstPartner), m_secondPartner(secondPartner) {}

SupplyArea::~SupplyArea() {
    ShowDebugWidget(false);
    // The area may go before SetAcceptedCategories has registered it, so it unregisters only if it
    // stands registered.
    if (IsRegistered()) Unregister();
}

void SupplyArea::AddUnit(const GridPosition& cell) {
    m_units.emplace_back(cell);
    // CommitRemove can erase a grown unit and leave its cell in the zone, so a unit added there
    // again passes the zone a cell it was given before.
    m_zone.AddCell(cell);
}

bool SupplyArea::HasUnitAt(const GridPosition& cell) const {
    return std::any_of(m_units.begin(), m_units.end(), [&](const StorageAreaUnit& u) { return u.GetCell() == cell; });
}

bool SupplyArea::IsGrowthCell(const GridPosition& cell) const {
    return std::find(m_growthCells.begin(), m_growthCells.end(), cell) != m_growthCells.end();
}

// A flag that is false leaves its category as it was. Registration comes after the categories are
// set, and a later call does not register the area a second time.
void SupplyArea::SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) SetAccepted(int(i), true);
    if (!IsRegistered()) Register();
}

int32_t SupplyArea::GetUnitCapacity(int32_t material) const {
    if (material < 0 || material >= MaterialTypeCount) return 0;
    std::shared_ptr<Material> record;
    try {
        record = GetLogistics().GetMaterial(material);
    } catch (const Logistics::UnknownMaterial&) {
        // An uncatalogued material counts as one that no unit can hold, so the quantity queries
        // report no room for it instead of throwing.
        return 0;
    }
    // A unit holds one step of a full stack, rounded down: a full quantity of 100 in 4 steps gives
    // 25, in 3 steps 33. A material without steps may fill a unit with its full quantity.
    const int32_t steps = record->GetSteps().GetStepCount();
    return steps > 0 ? record->GetFullQuantity() / steps : record->GetFullQuantity();
}

bool SupplyArea::AcceptsMaterial(int32_t material) const {
    return IsAccepted(GetLogistics().GetHandlingCategory(material)) && GetUnitCapacity(material) > 0;
}

// Gathers all four sums in one walk. With a capacity of 25, one free unit and one stack of 10 that
// has 5 booked in and 4 booked out, available is 6, free room is 25 + 10 = 35, reservedAdd is 5
// and reservedRemove is 4. A material whose category is not accepted gets zeros.
SupplyArea::Quantities SupplyArea::GetQuantities(int32_t material, int) const {
    Quantities q;
    if (!IsAccepted(GetLogistics().GetHandlingCategory(material))) return q;
    const int32_t cap = GetUnitCapacity(material);
    for (const StorageAreaUnit& unit : m_units) {
        const Material* stack = unit.GetStack();
        if (!stack) {
            // A free unit counts as room for whichever accepted material is asked about, so the
            // rooms of two materials cannot be added up.
            q.freeRoom += cap;
            continue;
        }
        if (stack->GetType() != material) continue;
        q.reservedRemove += stack->ReservedRemove();
        // An expired stack offers neither stock nor room, but its bookings still count because
        // they are yet to be committed or cancelled.
        if (!stack->IsExpired()) {
            q.available += stack->GetQuantity() - stack->ReservedRemove();
            q.freeRoom += cap - stack->GetReservedAdd() - stack->GetQuantity();
        }
        q.reservedAdd += stack->GetReservedAdd();
    }
    return q;
}

int32_t SupplyArea::GetAvailableQuantity(int32_t m, int mode) { return GetQuantities(m, mode).available; }
int32_t SupplyArea::GetReservedAddQuantity(int32_t m) { return GetQuantities(m, ModeCandidates).reservedAdd; }
int32_t SupplyArea::GetReservedRemoveQuantity(int32_t m, int mode) { return GetQuantities(m, mode).reservedRemove; }
int32_t SupplyArea::GetFreeRoom(int32_t m) { return GetQuantities(m, ModeCandidates).freeRoom; }

bool SupplyArea::CanExchangeWith(HandlingNode* node, int category) {
    // Without a first partner the decision is left to the base; with one, other nodes are turned
    // away before the base is asked. Accepts does the same with the second partner.
    if (m_firstPartner && node != m_firstPartner) return false;
    return IMaterialStorage::CanExchangeWith(node, category);
}

bool SupplyArea::Accepts(HandlingNode* node, int category) {
    if (m_secondPartner && node != m_secondPartner) return false;
    return IMaterialStorage::Accepts(node, category);
}

// ---- reservations

void SupplyArea::ReserveAdd(int32_t material, int32_t q) {
    // Units that already hold the material are topped up before free ones are opened. With a
    // capacity of 25, a stack of 20 and a request for 40, the stack takes 5, one free unit 25 and
    // another 10.
    const int32_t cap = GetUnitCapacity(material);
    // Counts the free units met before q runs out. If the existing stacks take everything, filled
    // stays 0 below and the area does not grow.
    int freeMet = 0;
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        Material* stack = it->GetSlot().get();
        if (!stack) {
            ++freeMet;
            continue;
        }
        if (stack->GetType() != material) continue;
        // Stored and booked quantities share the capacity, so a stack with 15 stored and 10 booked
        // in is full at 25 and is passed over.
        const int32_t n = std::min(q, cap - stack->GetQuantity() - stack->GetReservedAdd());
        if (n <= 0) continue;
        stack->AddReservedAdd(n);
        q -= n;
    }
    int filled = 0;
    // A unit that holds nothing of the material would take every free unit for nothing.
    for (bool walked = cap > 0; walked && q >= 1;) {
        // Another pass follows only if this one filled a unit, so the loop ends when no free unit
        // is left, even with some of q still open.
        walked = false;
        for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
            if (!it->IsEmpty()) continue;
            std::shared_ptr<Material> stack = GetLogistics().GetMaterialCopy(material);
            it->SetContent(stack);
            const int32_t n = std::min(q, cap);
            stack->AddReservedAdd(n);
            q -= n;
            ++filled;
            walked = true;
        }
    }
    // Growth happens when this reservation used up all the free units, and adds one unit at the
    // first growth cell that has none. It comes after the booking, so the new unit serves a later
    // reservation and not what is left of this one.
    if (freeMet >= 1 && filled == freeMet) {
        for (const GridPosition& cell : m_growthCells)
            if (!HasUnitAt(cell)) {
                AddUnit(cell);
                break;
            }
    }
    // The parts that found room remain booked when the rest raises the error.
    if (q != 0) throw TARNWICK_ERROR(MaterialStorageError, "Can't reserve to add in the supply area");
}

void SupplyArea::ReserveRemove(int32_t material, int32_t q, int) {
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1; ++it) {
        if (!Holds(*it, material)) continue;
        Material& stack = *it->GetSlot();
        // Only what is not yet booked out can be booked: a stack of 10 with 4 booked out gives at
        // most 6.
        const int32_t n = std::min(q, stack.GetQuantity() - stack.ReservedRemove());
        if (n <= 0) continue;
        stack.AddReservedRemove(n);
        q -= n;
    }
    if (q != 0) throw TARNWICK_ERROR(MaterialStorageError, "Can't reserve to remove from the supply area");
}

void SupplyArea::CommitAdd(int32_t material, int32_t q) {
    for (auto it = m_units.begin(); it != m_units.end() && q > 0; ++it) {
        if (!Holds(*it, material)) continue;
        Material& stack = *it->GetSlot();
        // Arrivals settle bookings in unit order, whichever reservation made them. A quantity
        // beyond the bookings of the material changes nothing.
        const int32_t n = std::min(q, stack.GetReservedAdd());
        q -= n;
        stack.CommitAdd(n);
        it->RefreshDisplay();
    }
}

void SupplyArea::CancelReservedAdd(int32_t material, int32_t q) {
    Expiries expiries;
    for (auto it = m_units.begin(); it != m_units.end() && q > 0; ++it) {
        if (!Holds(*it, material)) continue;
        Material& stack = *it->GetSlot();
        const int32_t n = std::min(q, stack.GetReservedAdd());
        q -= n;
        // The booking is undone by playing it through: n arrives, is booked out and is removed.
        // With 10 stored and 5 booked in, the stack goes to 15 and back to 10, and the booking is
        // gone. The arrival has to come first, so that there is something to remove.
        stack.CommitAdd(n);
        stack.AddReservedRemove(n);
        // An expired stack that waited for its bookings changes once the last goes.
        try {
            stack.Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        it->RefreshDisplay();
    }
    ReplaceExpiredStacks(expiries);
}

void SupplyArea::CommitRemove(int32_t material, int32_t q) {
    // Expiries wait in this list because replacing a stack changes the content of units, which
    // must not happen in the middle of the walk.
    Expiries expiries;
    // The loop head does not advance, since erasing a unit already yields the next one; each path
    // through the body moves on by itself.
    for (auto it = m_units.begin(); it != m_units.end() && q >= 1;) {
        if (!Holds(*it, material)) {
            ++it;
            continue;
        }
        Material& stack = *it->GetSlot();
        const int32_t n = std::min(q, stack.ReservedRemove());
        q -= n;
        try {
            stack.Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        it->RefreshDisplay();
        // A unit with an arrival still booked keeps its empty stack, because CommitAdd looks for
        // that stack to settle the booking.
        if (stack.GetQuantity() == 0 && stack.GetReservedAdd() == 0) {
            it->ClearContent();
            // A unit the area grew is given up again; its cell stays in the zone.
            if (IsGrowthCell(it->GetCell())) {
                it = m_units.erase(it);
                continue;
            }
        }
        ++it;
    }
    ReplaceExpiredStacks(expiries);
}

void SupplyArea::CancelReservedRemove(int32_t material, int32_t q) {
    Expiries expiries;
    for (auto it = m_units.begin(); it != m_units.end() && q > 0; ++it) {
        if (!Holds(*it, material)) continue;
        Material& stack = *it->GetSlot();
        const int32_t n = std::min(q, stack.ReservedRemove());
        q -= n;
        try {
            // The counterpart of cancelling an addition: n is removed and put back through a
            // booking of its own. With 10 stored and 4 booked out, the stack goes to 6 and returns
            // to 10 with nothing booked out.
            stack.Remove(n);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
        // The catch above lets this run after an expiry too, so the stack has its whole quantity
        // again before ReplaceExpiredStacks moves it.
        stack.AddReservedAdd(n);
        stack.CommitAdd(n);
        it->RefreshDisplay();
    }
    ReplaceExpiredStacks(expiries);
}

void SupplyArea::Refresh(const GameTime& now, int weather) {
    Expiries expiries;
    for (StorageAreaUnit& unit : m_units) {
        // Caught for each unit, so one expired stack does not keep the units after it from ageing.
        try {
            unit.UpdateLifetime(now, weather);
        } catch (const MaterialExpired& expired) {
            expiries.push_back(expired);
        }
    }
    ReplaceExpiredStacks(expiries);
}

void SupplyArea::ReplaceExpiredStacks(const Expiries& expiries) {
    for (const MaterialExpired& expiry : expiries) {
        // A material that expires into itself keeps its stack.
        if (expiry.expiredVersion == expiry.type) continue;
        auto unit =
            std::find_if(m_units.begin(), m_units.end(), [&](const StorageAreaUnit& u) { return &u == expiry.holder; });
        // The holder is only compared by address and never followed, so an expiry whose unit was
        // erased by CommitRemove is passed over, as is one whose unit was freed.
        if (unit == m_units.end() || unit->IsEmpty()) continue;
        Material& old = *unit->GetSlot();
        const int32_t q = old.GetQuantity();
        // The old stack is emptied by a booking and a removal, and the same quantity enters the
        // new stack by a booking and an arrival: 30 of the old material become 30 of the expired
        // version.
        old.AddReservedRemove(q);
        old.Remove(q);
        unit->ClearContent();
        unit->RefreshDisplay();
        std::shared_ptr<Material> fresh = GetLogistics().GetMaterialCopy(expiry.expiredVersion);
        unit->SetContent(fresh);
        fresh->AddReservedAdd(q);
        fresh->CommitAdd(q);
        unit->RefreshDisplay();
        // One message goes out for each stack replaced, naming the new material and the quantity
        // moved.
        MaterialMessage message(MSG_STORAGE_CHANGED, expiry.expiredVersion, q);
        message.first = static_cast<IMaterialStorage*>(this);
        message.priority = 5;
        message.flag = false;
        Tarnwick::Messenger::GetInstance().Post(message);
    }
}

// ---- positions

GridPosition SupplyArea::GetMeanCell() const {
    if (m_units.empty()) {
        // No unit to take the mean of: the zone's centre on the ground floor.
        const GridPoint centre = m_zone.GetCentre();
        return GridPosition(centre.x, ISiteScene::Get().GetGroundFloor(), centre.z);
    }
    // The sums are 64 bits wide, as adding many 16-bit coordinates would overflow their own type.
    int64_t x = 0, floor = 0, z = 0;
    for (const StorageAreaUnit& unit : m_units) {
        x += unit.GetCell().x;
        floor += unit.GetCell().floor;
        z += unit.GetCell().z;
    }
    // The count is made signed, so that a negative sum divides as a negative number. The division
    // truncates towards zero: cells at 3 and 4 give 3, cells at -3 and -4 give -3.
    const int64_t n = int64_t(m_units.size());
    return GridPosition(int16_t(x / n), int16_t(floor / n), int16_t(z / n));
}

Tarnwick::Vector3D<float> SupplyArea::GetPosition() const { return ISiteScene::Get().GetBlockCentre(GetMeanCell()); }

int16_t SupplyArea::GetFloor() const {
    return m_units.empty() ? ISiteScene::Get().GetGroundFloor() : m_units.front().GetCell().floor;
}

void SupplyArea::PositionOf(const StorageAreaUnit& unit, Tarnwick::Vector3D<float>& position,
                            Tarnwick::Vector3D<float>& direction) const {
    const GridPosition& c = unit.GetCell();
    position = ISiteScene::Get().GetBlockCentre(c);
    const int16_t sides[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The unit is approached from the first side that has no unit of this area, tried in the order
    // +x, +z, -x, -z. With a neighbour at +x alone the direction is +z; a unit enclosed on all
    // four sides falls back to +x.
    for (const auto& side : sides)
        if (!HasUnitAt(GridPosition(int16_t(c.x + side[0]), c.floor, int16_t(c.z + side[1])))) {
            direction = Tarnwick::Vector3D<float>(float(side[0]), 0.0f, float(side[1]));
            return;
        }
    direction = Tarnwick::Vector3D<float>(1.0f, 0.0f, 0.0f);
}

void SupplyArea::GetReservedAddPosition(int32_t material, int32_t, Tarnwick::Vector3D<float>& position,
                                        Tarnwick::Vector3D<float>& direction) {
    // If no stack has an arrival booked, position and direction keep the values the caller gave
    // them. The other position queries do the same when they find no unit.
    for (const StorageAreaUnit& unit : m_units)
        if (Holds(unit, material) && unit.GetStack()->GetReservedAdd() > 0)
            return PositionOf(unit, position, direction);
}

void SupplyArea::GetAvailablePosition(int32_t material, int32_t, int, Tarnwick::Vector3D<float>& position,
                                      Tarnwick::Vector3D<float>& direction) {
    for (const StorageAreaUnit& unit : m_units)
        if (Holds(unit, material) && unit.GetStack()->GetQuantity() - unit.GetStack()->ReservedRemove() > 0)
            return PositionOf(unit, position, direction);
}

void SupplyArea::GetRemovePosition(int32_t material, int32_t, int, Tarnwick::Vector3D<float>& position,
                                   Tarnwick::Vector3D<float>& direction, const Tarnwick::Vector3D<float>& reference) {
    // A reference at exactly the origin counts as no reference: the first unit that qualifies is
    // taken and no distances are compared.
    const bool none = reference.x == 0 && reference.y == 0 && reference.z == 0;
    const StorageAreaUnit* best = nullptr;
    float bestDistance = 0;
    for (const StorageAreaUnit& unit : m_units) {
        if (!Holds(unit, material) || unit.GetStack()->ReservedRemove() <= 0) continue;
        const Tarnwick::Vector3D<float> p = ISiteScene::Get().GetBlockCentre(unit.GetCell());
        const float dx = p.x - reference.x, dy = p.y - reference.y, dz = p.z - reference.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        // Squared distances are enough for comparing, and on a tie the earlier unit stays.
        if (!best || distance < bestDistance) best = &unit, bestDistance = distance;
        if (none) break;
    }
    if (best) PositionOf(*best, position, direction);
}

void SupplyArea::GetAddPosition(int32_t material, int32_t, Tarnwick::Vector3D<float>& position,
                                Tarnwick::Vector3D<float>& direction, const Tarnwick::Vector3D<float>& reference) {
    const int32_t cap = GetUnitCapacity(material);
    const GridPosition target = ISiteScene::Get().WorldToBlock(reference);
    const StorageAreaUnit* best = nullptr;
    int64_t bestDistance = 0;
    for (const StorageAreaUnit& unit : m_units) {
        // Free units and stacks of the material with room left compete alike, so a near free unit
        // wins over a stack farther away.
        if (const Material* s = unit.GetStack()) {
            if (s->GetType() != material || cap - s->GetReservedAdd() - s->GetQuantity() <= 0) continue;
        }
        // In 32 bits and more: 16 bits wrap beyond some 180 cells.
        const GridPosition& c = unit.GetCell();
        const int64_t distance = Square(c.x - target.x) + Square(c.floor - target.floor) + Square(c.z - target.z);
        if (!best || distance < bestDistance) best = &unit, bestDistance = distance;
    }
    if (best) PositionOf(*best, position, direction);
}

// ---- saving

void SupplyArea::Serialize(Tarnwick::Serializer& s) {
    // Reading and writing run through the same statements, so their order is the save format. A
    // new field needs a version check like the one around the growth cells.
    IMaterialStorage::Serialize(s);
    s.Mark("SupplyArea");
    m_zone.Serialize(s);
    HandlingReferences& references = HandlingReferences::Of(s);
    references.SerializeHandlingNodeRef(m_firstPartner);
    references.SerializeHandlingNodeRef(m_secondPartner);
    // A save older than this version has no growth cells, and reading one leaves the list as it
    // is.
    if (s.GetVersion() >= SaveVersion::SupplyAreaGrowthCells) {
        s.Mark("VectorCollection");
        uint32_t count = uint32_t(m_growthCells.size());
        s.SerializeInt(count);
        if (s.IsReading()) {
            // Each growth cell takes 6 bytes, three coordinates of 16 bits. The count is checked
            // before the list is sized by it.
            s.RequireCount(count, 6, "supply area growth cells");
            m_growthCells.assign(count, GridPosition());
        }
        for (GridPosition& cell : m_growthCells) {
            s.ReadWrite16(cell.x);
            s.ReadWrite16(cell.floor);
            s.ReadWrite16(cell.z);
        }
        s.Mark("EndVectorCollection");
    }
    uint32_t count = uint32_t(m_units.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // A type and a cell at least.
        s.RequireCount(count, 4 + 6 + 2, "supply area units");
        m_units.clear();
        for (uint32_t i = 0; i < count; ++i) {
            m_units.emplace_back(GridPosition());
            m_units.back().Serialize(s);
        }
    } else {
        for (StorageAreaUnit& unit : m_units) unit.Serialize(s);
    }
    s.Mark("EndSupplyArea");
}

} // namespace Build
