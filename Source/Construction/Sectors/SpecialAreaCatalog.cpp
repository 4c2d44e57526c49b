/*
 * Builds and serves the table of special area definitions, keyed by kind number. Load drives the
 * XML reader, whose handler passes each element's attributes back to ReadSpecialArea, and then
 * adds the landscaping zones; both routes turn words into numbers and store through Replace. New
 * areas are copies of the stored entries, so Load has to come before GetSpecialArea or
 * CreateSpecialArea, which throw for a kind with no entry.
 */
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include <cstdlib>
#include "Construction/Sectors/SectorConstants.h"
#include "Tools/Error.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// An absent attribute reads as an empty string; the static gives the returned reference something
// that outlives the call.
const std::string& Attribute(const Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

Tarnwick::ZobrelItem* OnSpecialArea(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    // The owner is the catalogue that Load passed to the reader's constructor, so the type named
    // here must match it.
    reader->GetOwner<SpecialAreaCatalog>()->ReadSpecialArea(attributes);
    return nullptr;
}

} // namespace

SpecialAreaCatalog& SpecialAreaCatalog::GetInstance() {
    static SpecialAreaCatalog instance;
    return instance;
}

void SpecialAreaCatalog::Load(const std::string& fileName, const std::vector<LandscapingZoneType>& landscapingZones) {
    // Stored before reading because the errors of ReadSpecialArea quote it.
    m_fileName = fileName;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("SPECIAL_AREA").function = &OnSpecialArea;
    reader.Read(fileName);
    // Added after the file's elements, so a landscaping zone replaces a file definition of the
    // same kind. Entries from an earlier Load stay unless their kind is defined again.
    for (const LandscapingZoneType& type : landscapingZones) AddLandscapingZone(type);
}

void SpecialAreaCatalog::ReadSpecialArea(const Attributes& attributes) {
    auto word = [&](const NameTable& table, const char* name) {
        const std::string& value = Attribute(attributes, name);
        std::optional<int32_t> number = LookUp(table, value);
        if (!number)
            throw TARNWICK_ERROR(Tarnwick::Error, std::string("SPECIAL_AREA ") + name + " \"" + value + "\" of " +
                                                      m_fileName + " is not in its table");
        return *number;
    };
    // All three words are resolved before Replace, so an unknown one throws while the kind's
    // previous definition is still in place.
    const int32_t kind = word(SpecialAreaKindByName, "type");
    const int32_t subtype = word(SpecialAreaSubtypeByName, "legoSubType");
    const int32_t component = word(SpecialAreaMarkByName, "legoComponentType");
    SpecialArea& entry = Replace(kind, SpecialArea(kind, subtype, component, Attribute(attributes, "text"),
                                                   Attribute(attributes, "image"), Attribute(attributes, "description"),
                                                   Attribute(attributes, "category"), 0));
    auto width = attributes.find("minWidth");
    auto height = attributes.find("minHeight");
    // Both attributes are needed to override the footprint taken by the constructor; minWidth
    // alone changes nothing. The height given here becomes the area's depth.
    if (width != attributes.end() && height != attributes.end())
        entry.SetMinimumSize(
            GridPoint(int16_t(std::atoi(width->second.c_str())), int16_t(std::atoi(height->second.c_str()))));
}

void SpecialAreaCatalog::AddLandscapingZone(const LandscapingZoneType& type) {
    std::optional<int32_t> kind = LookUp(SpecialAreaKindByName, type.name);
    if (!kind)
        throw TARNWICK_ERROR(Tarnwick::Error, "The landscaping zone type " + type.name + " is not a special area type");
    // The zone's name serves twice, as the key to its kind and as the area's text.
    SpecialArea& entry = Replace(*kind, SpecialArea(*kind, SpecialArea::DefaultSubtype, type.graphics, type.name, "",
                                                    "", LandscapingCategory, 1));
    // Overrides the component's footprint even when the type has no size, which then counts as 1
    // by 1.
    entry.SetMinimumSize(type.size.value_or(GridPoint(1, 1)));
}

const SpecialArea& SpecialAreaCatalog::GetSpecialArea(int32_t kind) const {
    auto found = m_definitions.find(kind);
    if (found == m_definitions.end())
        throw TARNWICK_ERROR(Tarnwick::Error, "No special area of type " + std::to_string(kind) + " is defined");
    return found->second;
}

std::unique_ptr<SpecialArea> SpecialAreaCatalog::CreateSpecialArea(int32_t kind) const {
    // The copy constructor leaves out the zone and placement value, so the new area starts with
    // neither.
    return std::make_unique<SpecialArea>(GetSpecialArea(kind));
}

// An inserted entry is default-made, so its GetKind gives 9 whatever key it is stored under.
SpecialArea& SpecialAreaCatalog::GetOrCreateDefinition(int32_t kind) { return m_definitions[kind]; }

// Definitions are not assigned: the new one takes the old one's place.
SpecialArea& SpecialAreaCatalog::Replace(int32_t kind, const SpecialArea& definition) {
    // Without the erase, emplace would keep the existing entry and drop the new one. References to
    // the old definition end here, so the argument must not be that entry itself.
    m_definitions.erase(kind);
    return m_definitions.emplace(kind, definition).first->second;
}

std::string SpecialAreaCatalog::GetTypeName(int32_t kind) {
    // The table is keyed by name, so finding a number takes a scan.
    for (const auto& [name, number] : SpecialAreaKindByName)
        if (number == kind) return name;
    return SpecialAreaKindByName.begin()->first;
}

int32_t SpecialAreaCatalog::GetTypeNumber(const std::string& name) {
    std::optional<int32_t> kind = LookUp(SpecialAreaKindByName, name);
    if (!kind) throw TARNWICK_ERROR(Tarnwick::Error, "No special area type is named " + name);
    return *kind;
}

// The id must include the underscore: "_12" matches the text "AREA_12", while "12" matches
// nothing. A result of 9 can be a real match or the fallback.
int32_t SpecialAreaCatalog::FindTypeByTextId(const std::string& textId) const {
    for (const auto& [kind, definition] : m_definitions)
        if (definition.GetTextSuffix() == textId) return kind;
    return SpecialArea::DefaultKind;
}

} // namespace Build
