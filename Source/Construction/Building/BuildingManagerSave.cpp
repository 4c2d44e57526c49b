// The saved form of the building manager: its lists, registry, templates
// (twice), excavation, grids, floor states and milestones, in one pass for
// both directions.
#include <limits>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/BuildingServices.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/IControlBar.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

namespace {
// A map of floors saved as ints to values that save themselves, in a map frame.
template <typename Value, typename Transfer>
void SerializeFloorMap(Tarnwick::Serializer& s, std::map<int16_t, Value>& map, uint64_t leastBytes, const char* what,
                       Transfer transfer) {
    // The frame is a count followed by floor and value pairs, with the floor widened to 32 bits;
    // writing and reading must keep this order, because the stream holds no field names of its own
    // to resynchronise on.
    s.Mark("MapCollection");
    uint32_t count = uint32_t(map.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [floor, value] : map) {
            int32_t key = floor;
            s.SerializeInt(key);
            transfer(value);
        }
    } else {
        // leastBytes is the smallest size one entry can have, so the count is checked before the
        // loop relies on it. For a map of lists it is 8: a 4-byte floor and the 4-byte count of an
        // empty list.
        s.RequireCount(count, leastBytes, what);
        map.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t key = 0;
            s.SerializeInt(key);
            // The range is tested while the key is still 32 bits wide. Narrowed first, 65536 would
            // become 0 and its value would land on floor 0.
            if (key < std::numeric_limits<int16_t>::min() || key > std::numeric_limits<int16_t>::max())
                s.Refuse(std::string("The floor ") + std::to_string(key) + " of the " + what);
            // Each entry starts from a fresh value, so nothing carries over from the one before.
            // If a floor occurs twice, the later entry replaces the earlier.
            Value value{};
            transfer(value);
            map[int16_t(key)] = std::move(value);
        }
    }
    s.Mark("EndMapCollection");
}

// A vector of items in a vector frame, each moved by the transfer.
template <typename Item, typename Transfer>
void SerializeItems(Tarnwick::Serializer& s, std::vector<Item>& items, uint64_t leastBytes, const char* what,
                    Transfer transfer) {
    s.Mark("VectorCollection");
    uint32_t count = uint32_t(items.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, leastBytes, what);
        // The old items are replaced by count default ones, so the single loop below serves both
        // directions: it fills them when reading and saves the existing ones when writing.
        items.assign(count, Item());
    }
    for (Item& item : items) transfer(item);
    s.Mark("EndVectorCollection");
}

// Only the corners are saved, not the number of entries, which the reader derives as width × depth
// × 4. Corners (2, 1) and (5, 3) give 3 × 2 × 4 = 24 entries. The cells of a row being written
// must therefore match its corners exactly, or what follows is read out of step.
void SerializeRow(Tarnwick::Serializer& s, RegistryRow& row) {
    s.ReadWrite16(row.x0);
    s.ReadWrite16(row.z0);
    s.ReadWrite16(row.x1);
    s.ReadWrite16(row.z1);
    if (s.IsReading()) {
        const int64_t width = int64_t(row.x1) - row.x0, depth = int64_t(row.z1) - row.z0;
        if (width < 0 || depth < 0) s.Refuse("A registry row without cells");
        // The product needs 64 bits: the widest corners give 65535 × 65535 × 4 = 17179344900,
        // which must be refused before the cast to 32 bits below could wrap it.
        const uint64_t entries = uint64_t(width) * uint64_t(depth) * 4;
        if (entries > std::numeric_limits<uint32_t>::max()) s.Refuse("A registry row larger than the site");
        s.RequireCount(uint32_t(entries), 4, "registry entries");
        row.cells.assign(size_t(entries), 0);
    }
    for (int32_t& entry : row.cells) s.SerializeInt(entry);
}

void SerializeTemplates(Tarnwick::Serializer& s, std::map<int16_t, BuildingManager::TemplateList>& templates) {
    SerializeFloorMap(s, templates, 8, "stack templates", [&s](BuildingManager::TemplateList& list) {
        SerializeItems(s, list, 17, "stack templates", [&s](StackTemplate& t) { t.Serialize(s); });
    });
}
} // namespace

// The order of the calls is the save format. A new field needs its own version test, as the bonus
// floors have, so that older saves still read in step.
void BuildingManager::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingManager_Begin");
    s.Mark("ListCollection");
    uint32_t linkings = uint32_t(m_linkings.size());
    s.SerializeInt(linkings);
    if (s.IsWriting()) {
        for (const auto& linking : m_linkings) linking->Serialize(s);
    } else {
        s.RequireCount(linkings, 21, "external linkings");
        m_linkings.clear();
        for (uint32_t i = 0; i < linkings; ++i) {
            auto linking = std::make_shared<ExternalLinking>();
            linking->Serialize(s);
            // Appending keeps the saved order, on which the index of a linking depends.
            m_linkings.push_back(linking);
        }
    }
    s.Mark("EndListCollection");

    SerializeFloorMap(s, m_piers, 8, "pier lists", [&s](PierList& piers) {
        SerializeItems(s, piers, 8, "piers", [&s](Pier& pier) {
            s.ReadWrite16(pier.x);
            s.ReadWrite16(pier.z);
            s.SerializeInt(pier.id);
        });
    });
    SerializeTemplates(s, m_stackTemplates);
    SerializeFloorMap(s, m_placementCells, 8, "placement cells", [&s](std::vector<GridPoint>& cells) {
        SerializeItems(s, cells, 4, "placement cells", [&s](GridPoint& cell) {
            s.ReadWrite16(cell.x);
            s.ReadWrite16(cell.z);
        });
    });
    SerializeItems(s, m_registryRows, 8, "registry rows", [&s](RegistryRow& row) { SerializeRow(s, row); });
    // For an older save nothing is read and the member keeps the value it had before the call.
    if (s.GetVersion() >= SaveVersion::BuildingBonusFloors) s.ReadWrite16(m_bonusFloors);
    if (s.GetVersion() >= SaveVersion::BuildingSpecialAreaNeed) s.SerializeInt(m_specialAreaNeed);
    // When reading, this copy replaces the first, since the map is cleared again.
    SerializeTemplates(s, m_stackTemplates);

    uint32_t blocked = uint32_t(m_blockedCells.size());
    s.SerializeInt(blocked);
    if (s.IsWriting()) {
        // The cell is copied because elements of a set are const and ReadWrite16 is also used for
        // reading into its argument.
        for (GridPoint cell : m_blockedCells) {
            s.ReadWrite16(cell.x);
            s.ReadWrite16(cell.z);
        }
    } else {
        s.RequireCount(blocked, 4, "blocked cells");
        m_blockedCells.clear();
        for (uint32_t i = 0; i < blocked; ++i) {
            GridPoint cell;
            s.ReadWrite16(cell.x);
            s.ReadWrite16(cell.z);
            m_blockedCells.insert(cell);
        }
    }

    // The flag is inverted: 1 means there is no excavation. Reading makes a new area either way,
    // so the pointer is not null afterwards; with flag 1 the area stays as constructed.
    uint8_t absent = m_excavation ? 0 : 1;
    s.SerializeByte(absent);
    if (s.IsReading()) m_excavation = std::make_shared<ExcavationArea>();
    if (!absent) m_excavation->Serialize(s);

    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_grids.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 2, "sector grids");
        m_grids.clear();
    }
    // Taken after the clear; only the writing branch dereferences or advances it.
    auto grid = m_grids.begin();
    for (uint32_t i = 0; i < count; ++i) {
        int16_t floor = s.IsWriting() ? grid->first : 0;
        // The floor is saved in 16 bits here, unlike the 32 of SerializeFloorMap, so the two forms
        // are not interchangeable.
        s.ReadWrite16(floor);
        if (s.IsWriting()) {
            (grid++)->second->Serialize(s);
            continue;
        }
        auto read = std::make_shared<SectorGrid>();
        read->Serialize(s);
        m_grids[floor] = read;
    }
    s.Mark("EndMapCollection");
    // A level without an interface (a headless run) has no bar and saves none.
    if (m_controlBar) m_controlBar->Serialize(s);

    s.Mark("MapCollection");
    count = uint32_t(m_floorStates.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 8, "floor states");
        m_floorStates.clear();
    }
    auto state = m_floorStates.begin();
    for (uint32_t i = 0; i < count; ++i) {
        int16_t floor = s.IsWriting() ? state->first : 0;
        s.ReadWrite16(floor);
        if (s.IsWriting()) {
            (state++)->second->Serialize(s);
            continue;
        }
        // The floor has to be read first, because the state is constructed with it.
        auto read = std::make_shared<FloorState>(floor);
        read->Serialize(s);
        m_floorStates[floor] = read;
    }
    s.Mark("EndMapCollection");
    // The bar's own block came before the floor states, and reading has just replaced those
    // objects, so the bar is given the new ones here.
    if (s.IsReading() && m_controlBar) m_controlBar->SetFloorStates(m_floorStates);

    if (s.GetVersion() >= SaveVersion::BuildingClearingState) {
        s.SerializeInt(m_clearingState);
        if (s.IsReading() && (m_clearingState < 0 || m_clearingState > 7))
            s.Refuse("The clearing state " + std::to_string(m_clearingState));
    }
    // No count is saved, so changing MilestoneCount changes the format.
    for (bool& reached : m_milestones) s.SerializeByte(reached);
    // Sectors are traced until the top floor is fixed, as message 53 of milestone 2 has it.
    if (s.IsReading() && BuildingServices::Get().enableSectorTracing)
        BuildingServices::Get().enableSectorTracing(!m_milestones[2]);
    s.Mark("BuildingManager_End");
}

} // namespace Build::BuildingConstruction
