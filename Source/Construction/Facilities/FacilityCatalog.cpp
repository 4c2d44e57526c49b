/*
 * Builds a table of facility types from one configuration file and hands out new facilities made
 * from it. The constructor reads the file; the handler of an element passes its attributes to a
 * Read method, and the current category and type, left behind by CATEGORY and FACILITY, decide
 * where a following PLACEMENT, COST or GAIN goes, so the order of the elements matters. Later
 * calls look up entries and prototypes by type number, and CreateFacility clones a prototype or,
 * for waste, makes a storage from it. One shared instance is made on demand and can be replaced or
 * deleted.
 */
#include "Construction/Facilities/FacilityCatalog.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityAreaEffect.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/LegoDirection.h"
#include "Mechanics/Catalogues/FacilityRequirements.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// Owns the shared catalogue. A reference from GetInstance is good until DeleteInstance or
// SetInstance drops the object behind it.
std::unique_ptr<FacilityCatalog> g_instance;

// The legoSubType names of the file. Both dumpster types share the one DUMPSTER subtype; their
// component types tell them apart.
const std::map<std::string, int32_t> LegoSubtypes = {{"FACILITY_OFFICE", 11},
                                                     {"FACILITY_MEETING_ROOM", 12},
                                                     {"FACILITY_REFECTORY", 13},
                                                     {"FACILITY_LOCKER_ROOM", 14},
                                                     {"FACILITY_STOREHOUSE", 15},
                                                     {"FACILITY_PHONE", 16},
                                                     {"FACILITY_ELECTRICITY", 17},
                                                     {"FACILITY_WATER", 18},
                                                     {"FACILITY_DRAINING", 19},
                                                     {"FACILITY_WATERPUMP", 20},
                                                     {"FACILITY_CONCRETE", 21},
                                                     {"FACILITY_PREFABS", 22},
                                                     {"DUMPSTER", 23}};

// The number found here is stored in the prototype and also given to the scene in ReadPlacement to
// learn the component's size, so it has to be one the scene knows.
const std::map<std::string, int32_t> ComponentTypes = {
    {"Facility_ShelterOffice", 215},         {"Facility_ShelterMeetingRoom", 217},
    {"Facility_ShelterRefectory", 219},      {"Facility_ShelterLockerroom", 221},
    {"Facility_ShelterStorehouse", 223},     {"Facility_ConnectionPhone", 225},
    {"Facility_ConnectionElectricity", 227}, {"Facility_ConnectionWater", 229},
    {"Facility_ConnectionDraining", 231},    {"Facility_ConnectionWaterPump", 233},
    {"Facility_ConstructionConcrete", 235},  {"Facility_ConstructionPrefabs", 237},
    {"Facility_DumpsterSorted", 239},        {"Facility_DumpsterUnsorted", 241}};

// An unknown name throws with that name in the error instead of falling back to a number, so a
// misspelling in the file can't pass for another facility.
int32_t LookUp(const std::map<std::string, int32_t>& table, const std::string& name) {
    auto found = table.find(name);
    if (found == table.end()) throw TARNWICK_ERROR(Toolbox::ConversionError, name);
    return found->second;
}

// Null means that the attribute is absent, which callers tell apart from an empty value. The
// pointer leads into the map and lasts no longer than the map's entry.
const std::string* Find(const Attributes& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// For attributes where absent and empty mean the same, such as a text id or a mesh name.
std::string Text(const Attributes& attributes, const char* name) {
    const std::string* value = Find(attributes, name);
    return value ? *value : std::string();
}

// Numbers separated by ",", each read as a decimal number toward zero.
std::vector<int16_t> Numbers(const std::string& text) {
    // "4,-2.7" gives 4 and -2. A part without a number counts as 0, so an empty text still gives
    // one element.
    std::vector<int16_t> numbers;
    size_t start = 0;
    // The test lets start equal the size: after the comma of "3," an empty last part is left, and
    // the result is 3 and 0.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        numbers.push_back(int16_t(std::trunc(std::strtod(part.c_str(), nullptr))));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}

// The fallback stands in for an absent attribute, not for missing parts of one that is there.
GridPoint Pair(const Attributes& attributes, const char* name, const GridPoint& fallback) {
    const std::string* value = Find(attributes, name);
    if (!value) return fallback;
    std::vector<int16_t> numbers = Numbers(*value);
    // Makes both elements exist before they are indexed: "7" becomes (7, 0), and a third number is
    // dropped.
    numbers.resize(2, 0);
    return GridPoint(numbers[0], numbers[1]);
}

// The handlers are free functions. They reach the catalogue through the reader's owner, which the
// constructor sets to the catalogue being built.
Tarnwick::ZobrelItem* OnCategory(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<FacilityCatalog>()->ReadCategory(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnFacility(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<FacilityCatalog>()->ReadFacility(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnPlacement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<FacilityCatalog>()->ReadPlacement(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnCost(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<FacilityCatalog>()->ReadCredits(attributes, false);
    return nullptr;
}
Tarnwick::ZobrelItem* OnGain(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<FacilityCatalog>()->ReadCredits(attributes, true);
    return nullptr;
}

} // namespace

const char* const FacilityCatalog::CategoryNames[] = {"shelter", "connection", "construction", "waste_facility", "end"};
// A type's number is its index here, and the same number indexes m_entries and m_placed, so a name
// added to the table needs TypeCount raised with it. The closing "end" lies outside that range.
const char* const FacilityCatalog::TypeNames[] = {
    "office",        "meeting_room",       "refectory",       "locker_room",       "storehouse",
    "phone",         "electricity",        "water",           "draining",          "water_pump",
    "concretePlant", "prefabricationArea", "dumpster_sorted", "dumpster_unsorted", "end"};
const char* const FacilityCatalog::CreditNames[] = {"office", "meeting_room", "refectory", "locker_room", "storehouse",
                                                    "phone",  "electricity",  "water",     "draining",    "end"};
// Runs parallel to CreditNames: index 3 is "locker_room" and "_1602". The ids don't follow the
// index, since the meeting room at index 1 has "_1609", so none can be computed from the other.
const char* const FacilityCatalog::CreditTextIds[] = {"_1600", "_1609", "_1601", "_1602", "_1603",
                                                      "_1604", "_1605", "_1606", "_1607"};

// If reading the file throws, nothing is stored and the next call reads it again. While the file
// is being read the pointer is still null, so code run by the handlers must use the reader's owner
// and not this method.
FacilityCatalog& FacilityCatalog::GetInstance() {
    if (!g_instance) g_instance = std::make_unique<FacilityCatalog>(FileName);
    return *g_instance;
}

bool FacilityCatalog::HasInstance() { return g_instance != nullptr; }

// Prototype pointers and entry references taken from the catalogue end here too, not just the
// catalogue itself.
void FacilityCatalog::DeleteInstance() { g_instance.reset(); }

// The catalogue held before is destroyed. A null pointer leaves no instance, and the next
// GetInstance reads the default file.
void FacilityCatalog::SetInstance(std::unique_ptr<FacilityCatalog> catalog) { g_instance = std::move(catalog); }

// The members are initialised before the body runs, so the handlers find no current category or
// type yet. They must be registered before Read, which calls them as it meets their elements.
FacilityCatalog::FacilityCatalog(const std::string& fileName) : m_fileName(fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("CATEGORY").function = &OnCategory;
    reader.RegisterHandler("FACILITY").function = &OnFacility;
    reader.RegisterHandler("PLACEMENT").function = &OnPlacement;
    reader.RegisterHandler("COST").function = &OnCost;
    reader.RegisterHandler("GAIN").function = &OnGain;
    reader.Read(fileName);
}

// Defined here because the header merely declares Facility, and destroying the prototypes needs
// the whole class.
FacilityCatalog::~FacilityCatalog() = default;

// Doesn't return, so callers go on to use the value they have just checked without an else branch.
void FacilityCatalog::Fail(const std::string& element, const std::string& reason) const {
    throw TARNWICK_ERROR(LogisticsDataError, LogisticsDataError::Text(element, m_fileName, reason));
}

int32_t FacilityCatalog::GetFacilityTypeFromString(const std::string& name) {
    return Toolbox::GetEnumFromString(TypeNames, name);
}

int32_t FacilityCatalog::GetFacilityCategoryFromString(const std::string& name) {
    return Toolbox::GetEnumFromString(CategoryNames, name);
}

// The search ends before "end", so that name can't be the answer. The names are compared as
// strings because comparing the pointers would order them by address.
std::string FacilityCatalog::GetFacilityTypeName(int32_t type) {
    if (type >= 0 && type < TypeCount) return TypeNames[type];
    return *std::min_element(TypeNames, TypeNames + TypeCount,
                             [](const char* a, const char* b) { return std::string(a) < std::string(b); });
}

std::string FacilityCatalog::GetCreditName(int32_t credit) {
    return credit >= 0 && credit < int32_t(FacilityCatalogEntry::CreditCount) ? CreditNames[credit] : "";
}

std::string FacilityCatalog::GetCreditTextId(int32_t credit) {
    return credit >= 0 && credit < int32_t(FacilityCatalogEntry::CreditCount) ? CreditTextIds[credit] : "";
}

int32_t FacilityCatalog::GetLegoSubtypeFromString(const std::string& name) { return LookUp(LegoSubtypes, name); }

int32_t FacilityCatalog::GetLegoComponentTypeFromString(const std::string& name) {
    return LookUp(ComponentTypes, name);
}

// The fallback is static so that the returned reference outlives the call. It is not part of
// m_entries: SetCostMultiplier doesn't touch it and its running cost is 0.
const FacilityCatalogEntry& FacilityCatalog::GetEntry(int32_t type) const {
    static const FacilityCatalogEntry none;
    return type >= 0 && type < TypeCount ? m_entries[size_t(type)] : none;
}

// Replaces the factor and doesn't multiply it: 2 and then 3 leave 3. Types that the file doesn't
// mention get it as well.
void FacilityCatalog::SetCostMultiplier(float factor) {
    for (FacilityCatalogEntry& entry : m_entries) entry.costMultiplier = factor;
}

// The product is held within 16 bits rather than wrapped: a wrapped cost
// would be negative and pay the budget.
int16_t FacilityCatalog::GetRunningCost(int32_t type) const {
    // A cost of 15 with a factor of 1.5 gives 22.5 and so 22; 30000 with a factor of 2 gives 60000
    // and is held at 32767.
    const FacilityCatalogEntry& entry = GetEntry(type);
    const double cost = std::trunc(double(entry.regularCost) * double(entry.costMultiplier));
    return int16_t(std::clamp(cost, double(SHRT_MIN), double(SHRT_MAX)));
}

// The catalogue keeps ownership. Null means that no PLACEMENT of the type has been read.
const Facility* FacilityCatalog::GetPrototype(int32_t type) const {
    auto found = m_prototypes.find(type);
    return found == m_prototypes.end() ? nullptr : found->second.get();
}

int32_t FacilityCatalog::GetWasteMaterial(int32_t type) const {
    auto found = m_wasteMaterials.find(type);
    return found == m_wasteMaterials.end() ? MaterialNone : found->second;
}

std::shared_ptr<Facility> FacilityCatalog::CreateFacility(int32_t type) const {
    const Facility* prototype = GetPrototype(type);
    if (!prototype) Fail("PLACEMENT", "no facility of type " + std::to_string(type) + " is placed by the file");
    // A dumpster isn't cloned because its prototype is a plain Facility without storage. The
    // storage is put together here from that prototype, the material noted by ReadPlacement and
    // the logistics of the moment.
    if (prototype->GetCategory() == Facility::WasteFacility) {
        // Waste comes in by the requests it makes and goes out on the trucks
        // alone: never a source for another storage.
        Logistics& logistics = LogisticsServices::Get().RequireLogistics("A dumpster");
        return std::make_shared<StorageFacility>(logistics, false, true, GetWasteMaterial(type), *prototype);
    }
    // Clone is virtual, so a storehouse comes back as a ToolFacility and a construction plant as a
    // WorkFacility. The downcast holds because m_prototypes takes in nothing but facilities, and
    // release hands the single ownership over to the shared pointer.
    std::unique_ptr<IPlacable> copy = prototype->Clone();
    return std::shared_ptr<Facility>(static_cast<Facility*>(copy.release()));
}

// The category stays in force for the facilities that follow until another CATEGORY is read.
void FacilityCatalog::ReadCategory(const Attributes& attributes) {
    m_currentCategory = GetFacilityCategoryFromString(Text(attributes, "name"));
}

void FacilityCatalog::ReadFacility(const Attributes& attributes) {
    const std::string* typeName = Find(attributes, "type");
    if (!typeName) Fail("FACILITY", "a facility needs a type");
    const int32_t type = GetFacilityTypeFromString(*typeName);
    FacilityCatalogEntry& entry = m_entries[size_t(type)];
    // A second FACILITY of the same type starts from the defaults and doesn't merge with the
    // first. Clearing m_placed makes its credits wait for a new PLACEMENT, although the earlier
    // prototype is still in the map until then.
    entry = FacilityCatalogEntry();
    m_placed[size_t(type)] = false;
    entry.category = m_currentCategory;
    entry.type = type;
    entry.text = Text(attributes, "text");
    entry.description = Text(attributes, "description");
    entry.image = Text(attributes, "image");
    if (const std::string* cost = Find(attributes, "regularCost"))
        entry.regularCost = int16_t(std::strtol(cost->c_str(), nullptr, 10));
    // Set last, so a FACILITY that fails above doesn't become the current one.
    m_currentType = type;
}

void FacilityCatalog::ReadPlacement(const Attributes& attributes) {
    // TypeCount stands for "no FACILITY read yet". The check also protects the indexing of
    // m_placed below.
    if (m_currentType >= TypeCount) Fail("PLACEMENT", "a placement must follow its FACILITY");
    const std::string* subtypeName = Find(attributes, "legoSubType");
    if (!subtypeName) Fail("PLACEMENT", "a placement needs a legoSubType");
    const int32_t subtype = GetLegoSubtypeFromString(*subtypeName);
    const std::string* componentName = Find(attributes, "legoComponentType");
    const int32_t component = componentName ? GetLegoComponentTypeFromString(*componentName) : IPlacable::NoComponent;
    // The component's size, taken facing north, serves when the file gives no size. Without a
    // component and without a size the footprint is (0, 0).
    GridPoint componentSize(0, 0);
    if (componentName) componentSize = ISiteScene::Get().GetComponentSize(component, LegoDirections::North);
    const GridPoint size = Pair(attributes, "size", componentSize);
    const GridPoint door = Pair(attributes, "doorPosition", GridPoint(0, 0));
    const GridPoint legoPosition = Pair(attributes, "legoPosition", GridPoint(0, 0));
    const std::string valid = Text(attributes, "mesh_ok"), notValid = Text(attributes, "mesh_not_ok");
    const GridPosition corner(0, 0, 0);
    const int32_t c = m_currentCategory, t = m_currentType;
    m_placed[size_t(t)] = true;
    // Forgets the material of an earlier placement, so a type placed again as something else
    // doesn't still count as a dumpster.
    m_wasteMaterials.erase(t);

    std::unique_ptr<Facility> prototype;
    // The category is tested before the type: a type under the construction category becomes a
    // WorkFacility whatever its number, and the storehouse and water pump branches are reached by
    // the other categories.
    if (c == Facility::Construction) {
        auto work = std::make_unique<WorkFacility>(corner, size, t, subtype, component, valid, notValid, m_fileName);
        if (const std::string* actor = Find(attributes, "usingActor"))
            work->SetUsingActor(*actor, Pair(attributes, "actorPosition", GridPoint(0, 0)));
        if (const std::string* symbol = Find(attributes, "crewSymbolPosition")) {
            // The order is x, height, z. "2,1" is filled up to x 2, height 1, z 0.
            std::vector<int16_t> numbers = Numbers(*symbol);
            numbers.resize(3, 0);
            work->SetCrewSymbolPosition(numbers[0], numbers[1], numbers[2]);
        }
        prototype = std::move(work);
    } else if (c == Facility::WasteFacility) {
        const std::string* waste = Find(attributes, "waste_type");
        if (!waste) Fail("PLACEMENT", "a dumpster needs a waste_type");
        // The material decides between the two dumpster kinds, and whatever isn't sorted waste
        // makes an unsorted one. The footprint comes from the component; a size attribute has no
        // say here.
        const int32_t material = Logistics::GetMaterialTypeFromString(*waste);
        const int32_t kind =
            material == StorageFacility::SortedWaste ? Facility::DumpsterSorted : Facility::DumpsterUnsorted;
        prototype = std::make_unique<Facility>(corner, componentSize, c, kind, subtype, component, GridPoint(0, 0),
                                               valid, notValid);
        m_wasteMaterials[t] = material;
    } else if (t == Facility::Storehouse) {
        // The door position matters to this kind alone; the others are made without it.
        prototype =
            std::make_unique<ToolFacility>(corner, size, c, t, subtype, component, door, valid, notValid, m_fileName);
    } else if (t == Facility::WaterPump) {
        int16_t radius = 1;
        if (const std::string* value = Find(attributes, "effect_radius"))
            radius = int16_t(std::strtol(value->c_str(), nullptr, 10));
        prototype =
            std::make_unique<FacilityAreaEffect>(corner, size, c, t, subtype, component, radius, valid, notValid);
    } else {
        prototype =
            std::make_unique<Facility>(corner, size, c, t, subtype, component, GridPoint(0, 0), valid, notValid);
    }
    // Done after the branches so that it holds for whichever kind was made.
    prototype->SetLegoPosition(legoPosition);
    // A prototype of the same type read earlier is destroyed here.
    m_prototypes[t] = std::move(prototype);
}

// Writes the credits twice: into the entry, for those who ask the catalogue, and into the
// prototype, from which facilities are made. The two must stay equal.
void FacilityCatalog::ReadCredits(const Attributes& attributes, bool gains) {
    const char* element = gains ? "GAIN" : "COST";
    if (m_currentType >= TypeCount) Fail(element, "credits must follow their FACILITY");
    // Asks m_placed and not the prototype map, because the map may still hold a prototype from an
    // earlier FACILITY of this type.
    if (!m_placed[size_t(m_currentType)]) Fail(element, "credits must follow their type's PLACEMENT");
    auto prototype = m_prototypes.find(m_currentType);
    Facility* facility = prototype == m_prototypes.end() ? nullptr : prototype->second.get();
    FacilityCatalogEntry& entry = m_entries[size_t(m_currentType)];
    std::array<int32_t, FacilityRequirements::Count> amounts{};
    // Read starts from the amounts the entry holds and not from zeros. The entry's arrays are
    // indexed up to FacilityRequirements::Count, so that number must not exceed CreditCount.
    for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = gains ? entry.gains[i] : entry.costs[i];
    FacilityRequirements::Read(amounts, attributes);
    for (size_t i = 0; i < amounts.size(); ++i) {
        (gains ? entry.gains : entry.costs)[i] = int16_t(amounts[i]);
        if (facility && gains)
            facility->SetGain(i, amounts[i]);
        else if (facility)
            facility->SetCost(i, amounts[i]);
    }
}

} // namespace Build
