#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

void ISectorInfo::Serialize(Tarnwick::Serializer& s) {
    s.ReadWriteString(m_name);
    if (s.GetVersion() >= SaveVersion::SectorTypeScores)
        for (float& score : m_scores) s.SerializeInt(score);
}

float ISectorInfo::GetKeyFactorScore(int keyFactor) const {
    return keyFactor >= 0 && keyFactor < KeyFactorCount ? m_scores[size_t(keyFactor)] : 0.f;
}

std::string ISectorInfo::GetBaseTypeName() const { return IsAlias() ? GetTarget().GetName() : std::string(); }

bool ISectorInfo::IsSameType(const ISectorInfo& other) const { return &GetTarget() == &other.GetTarget(); }

} // namespace Build
