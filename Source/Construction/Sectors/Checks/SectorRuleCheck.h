#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/Sectors/Sector.h"
#include "IReceiver.h"

namespace Build {

class ISectorInfo;
class SectorGrid;

// The base of the check items of a sector type's design rules, for one floor
// or (selector -1) for the whole building: its title is the type's display
// text, kept up to date on message 92; a click enters the sector mode for the
// type where the floor allows it. What the items share to tell their state.
class SectorRuleCheck : public CheckListItem, public Tarnwick::IReceiver {
public:
    // The selector of the whole building.
    static constexpr int32_t WholeBuilding = -1;

    SectorRuleCheck(ISectorInfo& type, int32_t floorSelector);
    ~SectorRuleCheck() override;

    void OnActivate() override;
    bool IsGroup() const override { return true; }
    bool Matches(const void* object) const override { return object == &m_type; }
    void OnSatisfiedInFirstProject() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    ISectorInfo& GetSectorType() const { return m_type; }
    int32_t GetFloorSelector() const { return m_floorSelector; }

    // The text of an id, with the first occurrence of each placeholder
    // replaced by its value; an unknown id reads as itself.
    struct Value {
        const char* placeholder;
        std::string value;
    };
    static std::string Text(const std::string& id, const std::vector<Value>& values = {});

protected:
    // The floor the selector names (its low 16 bits), and whether it is the whole building (bit 15).
    int16_t Floor() const { return int16_t(m_floorSelector & 0xffff); }
    bool IsWhole() const { return (m_floorSelector & 0x8000) != 0; }
    // The floor's grid, made when missing; null for the whole building.
    std::shared_ptr<SectorGrid> Grid() const;
    // The floor's sectors of the type (of the type an entry stands for).
    Sector::SectorSet SectorsOfType() const;
    std::vector<std::shared_ptr<Sector>> SectorsOfTypeOnFloor(int16_t floor) const;
    // False for the whole building.
    bool FloorHasSectorOfType() const;
    // The floor lies in the building's range; false while nothing can be built.
    bool IsFloorInRange() const;
    bool MatchesAffectFloor(int16_t floor) const;

private:
    ISectorInfo& m_type;
    int32_t m_floorSelector;
    bool m_subscribed = false;
};

} // namespace Build
