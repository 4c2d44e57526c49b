/*
 * Holds a sector type's definition together with the counts of its built sectors, and streams the
 * counts but not the definition, which comes in through the constructor. The counts per floor pass
 * through a temporary map on their way to and from the stream, and GetCount looks them up
 * afterwards. The default type is built from an attribute map written out in the code.
 */
#include "Construction/Sectors/SectorInfo.h"
#include "Construction/Sectors/SectorConstants.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"

namespace Build {

SectorInfo::SectorInfo(const std::string& name, const SectorDefinition& definition)
    : ISectorInfo(name), m_definition(definition) {}

Tarnwick::UnicodeString SectorInfo::GetText() const {
    return Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(m_definition.text));
}

void SectorInfo::Serialize(Tarnwick::Serializer& s) {
    ISectorInfo::Serialize(s);
    s.ReadWrite16(m_counts.total);
    // The stream's map collection has 4-byte keys.
    std::map<int32_t, int16_t> byFloor;
    if (s.IsWriting())
        for (const auto& [floor, count] : m_counts.byFloor) byFloor[floor] = count;
    s.MapCollection(byFloor);
    if (s.IsReading()) {
        // Floors missing from the stream must not keep the counts they had before loading.
        m_counts.byFloor.clear();
        for (const auto& [floor, count] : byFloor) m_counts.byFloor[int16_t(floor)] = count;
    }
    // The old values are read and dropped so that whatever follows in the stream is read from the
    // right position.
    if (s.GetVersion() < SaveVersion::SectorTypeScores) {
        float discarded = 0.f;
        for (int i = 0; i < KeyFactorCount; ++i) s.SerializeInt(discarded);
    }
}

int16_t SectorInfo::GetCount(int16_t floor) const {
    // Uses find, since indexing the map would add an entry for every floor asked about.
    auto found = m_counts.byFloor.find(floor);
    return found == m_counts.byFloor.end() ? int16_t(0) : found->second;
}

std::unique_ptr<SectorInfo> CreateDefaultSectorInfo() {
    const SectorDefinition::AttributeMap attributes = {{"name", EmptySectorTypeName}, {"category", "SectorEmpty"},
                                                       {"can_build_on", "false"},     {"need_scaffold", "false"},
                                                       {"needed_quantity", "0"},      {"geometry", "variablesize"}};
    return std::make_unique<SectorInfo>(EmptySectorTypeName, SectorDefinition(attributes, 6));
}

} // namespace Build
