#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorCounts.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

// A sector type of the project file: its definition, the counters of its
// built sectors and the key-factor scores of the player's choices for it.
class SectorInfo : public ISectorInfo {
public:
    SectorInfo(const std::string& name, const SectorDefinition& definition);

    // The localised text whose id ends the definition's text.
    Tarnwick::UnicodeString GetText() const override;
    const SectorDefinition& GetDefinition() const override { return m_definition; }
    const SectorCounts& GetCounts() const override { return m_counts; }
    SectorCounts& GetCounts() override { return m_counts; }
    bool IsAlias() const override { return false; }
    const SectorInfo& GetTarget() const override { return *this; }
    SectorInfo& GetTarget() override { return *this; }
    // The ISectorInfo part, the counters, and for saves before version 58 the
    // nine scores they held, skipped.
    void Serialize(Tarnwick::Serializer& serializer) override;
    virtual void SetCounts(const SectorCounts& counts) { m_counts = counts; }

    // 0 for a floor without sectors of the type.
    int16_t GetCount(int16_t floor) const;


private:
    SectorDefinition m_definition;
    SectorCounts m_counts;
};

// The project's built-in empty sector type, "SectorEmpty".
std::unique_ptr<SectorInfo> CreateDefaultSectorInfo();

} // namespace Build
