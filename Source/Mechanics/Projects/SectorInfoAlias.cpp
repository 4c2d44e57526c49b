/*
 * Forwards definition and counters to the target, so a count changed through the alias changes the
 * type itself. The target is a plain pointer and must outlive the alias.
 */
#include "Mechanics/Projects/SectorInfoAlias.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/CEGUIStringForm.h"

namespace Build {

SectorInfoAlias::SectorInfoAlias(const std::string& name, const std::string& displayText, SectorInfo& target)
    : ISectorInfo(name), m_target(&target), m_displayText(displayText) {}

Tarnwick::UnicodeString SectorInfoAlias::GetText() const { return Tarnwick::UnicodeString(m_displayText); }

const SectorDefinition& SectorInfoAlias::GetDefinition() const { return m_target->GetDefinition(); }

const SectorCounts& SectorInfoAlias::GetCounts() const { return m_target->GetCounts(); }

SectorCounts& SectorInfoAlias::GetCounts() { return m_target->GetCounts(); }

// The target is not part of the record; it has to be given to the constructor beforehand.
void SectorInfoAlias::Serialize(Tarnwick::Serializer& serializer) {
    ISectorInfo::Serialize(serializer);
    SerializeCEGUIString(serializer, m_displayText);
}

} // namespace Build
