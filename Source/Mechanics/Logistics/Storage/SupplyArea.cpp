#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include <algorithm>
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

SupplyArea::SupplyArea(bool gives, bool takes) : m_gives(gives), m_takes(takes) {}

void SupplyArea::AddUnit(const GridPosition& cell) {
    Unit unit;
    unit.cell = cell;
    m_units.push_back(unit);
    m_zone.AddCell(cell);
}

bool SupplyArea::HasUnitAt(const GridPosition& cell) const {
    return std::any_of(m_units.begin(), m_units.end(), [&](const Unit& unit) { return unit.cell == cell; });
}

void SupplyArea::SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) m_accepted[i] = true;
}

bool SupplyArea::IsAccepted(int32_t category) const {
    return category >= 0 && category < HandlingCategoryCount && m_accepted[size_t(category)];
}

int32_t SupplyArea::GetCategory(int32_t material) const {
    Logistics* logistics = LogisticsServices::Get().logistics;
    return logistics ? logistics->GetHandlingCategory(material) : HandlingCategoryCount;
}

int32_t SupplyArea::GetUnitCapacity(int32_t material) const {
    Logistics* logistics = LogisticsServices::Get().logistics;
    if (!logistics || material < 0 || material >= MaterialNone) return 0;
    std::shared_ptr<Material> record;
    try {
        record = logistics->GetMaterial(material);
    } catch (const Logistics::UnknownMaterial&) {
        return 0;
    }
    const int32_t steps = record->GetSteps().GetStepCount();
    return steps > 0 ? record->GetFullQuantity() / steps : record->GetFullQuantity();
}

bool SupplyArea::AcceptsMaterial(int32_t material) const {
    return IsAccepted(GetCategory(material)) && GetUnitCapacity(material) > 0;
}

int32_t SupplyArea::GetFreeRoomIfAccepted(int32_t material) const {
    if (!IsAccepted(GetCategory(material))) return 0;
    const int32_t capacity = GetUnitCapacity(material);
    int32_t room = 0;
    for (const Unit& unit : m_units) {
        if (unit.material == MaterialNone)
            room += capacity;
        else if (unit.material == material)
            room += std::max(0, capacity - unit.reservedAdd - unit.quantity);
    }
    return room;
}

bool SupplyArea::ReserveAdd(int32_t material, int32_t quantity) {
    const int32_t capacity = GetUnitCapacity(material);
    for (int pass = 0; pass < 2 && quantity > 0; ++pass)
        for (Unit& unit : m_units) {
            if (quantity <= 0) break;
            // Units that hold the material first, then free ones.
            if (pass == 0 ? unit.material != material : unit.material != MaterialNone) continue;
            const int32_t n = std::min(quantity, capacity - unit.quantity - unit.reservedAdd);
            if (n <= 0) continue;
            unit.material = material;
            unit.reservedAdd += n;
            quantity -= n;
        }
    return quantity <= 0;
}

void SupplyArea::CommitAdd(int32_t material, int32_t quantity) {
    for (Unit& unit : m_units) {
        if (quantity <= 0) break;
        if (unit.material != material) continue;
        const int32_t n = std::min(quantity, unit.reservedAdd);
        unit.reservedAdd -= n;
        unit.quantity += n;
        quantity -= n;
    }
}

int32_t SupplyArea::GetQuantity(int32_t material) const {
    int32_t quantity = 0;
    for (const Unit& unit : m_units)
        if (unit.material == material) quantity += unit.quantity;
    return quantity;
}

GridPosition SupplyArea::GetMeanCell() const {
    if (m_units.empty()) return GridPosition();
    int64_t x = 0, floor = 0, z = 0;
    for (const Unit& unit : m_units) {
        x += unit.cell.x;
        floor += unit.cell.floor;
        z += unit.cell.z;
    }
    const int64_t n = int64_t(m_units.size());
    return GridPosition(int16_t(x / n), int16_t(floor / n), int16_t(z / n));
}

int16_t SupplyArea::GetFloor() const { return m_units.empty() ? int16_t(0) : m_units.front().cell.floor; }

void SupplyArea::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SupplyArea");
    s.SerializeByte(m_gives);
    s.SerializeByte(m_takes);
    for (bool& accepted : m_accepted) s.SerializeByte(accepted);
    m_zone.Serialize(s);
    if (s.GetVersion() >= SaveVersion::SupplyAreaGrowthCells) {
        s.Mark("VectorCollection");
        uint32_t cells = uint32_t(m_growthCells.size());
        s.SerializeInt(cells);
        if (s.IsReading()) {
            s.RequireCount(cells, 6, "supply area growth cells");
            m_growthCells.assign(cells, GridPosition());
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
        s.RequireCount(count, 18, "supply area units");
        m_units.assign(count, Unit());
    }
    for (Unit& unit : m_units) {
        s.ReadWrite16(unit.cell.x);
        s.ReadWrite16(unit.cell.floor);
        s.ReadWrite16(unit.cell.z);
        s.SerializeInt(unit.material);
        s.SerializeInt(unit.quantity);
        s.SerializeInt(unit.reservedAdd);
    }
    s.Mark("EndSupplyArea");
}

} // namespace Build
