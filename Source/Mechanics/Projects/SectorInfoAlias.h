#pragma once
#include <string>
#include "Construction/Sectors/ISectorInfo.h"

namespace Build {

class SectorInfo;

// A room type the player made from a sector type of the project: a name and
// a text of its own, and everything else (definition, counters) the type's.
class SectorInfoAlias : public ISectorInfo {
public:
    SectorInfoAlias(const std::string& name, const std::string& displayText, SectorInfo& target);

    Tarnwick::UnicodeString GetText() const override;
    const SectorDefinition& GetDefinition() const override;
    const SectorCounts& GetCounts() const override;
    SectorCounts& GetCounts() override;
    bool IsAlias() const override { return true; }
    const SectorInfo& GetTarget() const override { return *m_target; }
    SectorInfo& GetTarget() override { return *m_target; }
    // The ISectorInfo part, then the display text in the interface's form.
    void Serialize(Tarnwick::Serializer& serializer) override;
    virtual void SetDisplayName(const std::string& text) { m_displayText = text; }

    const std::string& GetDisplayText() const { return m_displayText; }

private:
    SectorInfo* m_target;
    std::string m_displayText; // UTF-8
};

} // namespace Build
