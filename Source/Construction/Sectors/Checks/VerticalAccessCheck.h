#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// The base of the checks that every sector of the type can be reached from
// one stair (kind 0) or lift (kind 1) of the floor, through the doors, and
// from the floor below as well above the excavation's bottom. A project that
// defines no type of the kind has none to place: the check does not apply.
class VerticalAccessCheck : public SectorRuleCheck {
public:
    VerticalAccessCheck(ISectorInfo& type, int32_t floorSelector, std::string textId)
        : SectorRuleCheck(type, floorSelector), m_textId(std::move(textId)) {}

    bool IsCheckable() const override;
    bool IsSatisfied() const override;
    std::string GetText() const override { return Text(m_textId); }
    virtual int GetAccessKind() const = 0;

private:
    // One access of floor a reaches every sector of the type on floor b.
    bool Reaches(int16_t a, int16_t b) const;

    std::string m_textId;
};

} // namespace Build
