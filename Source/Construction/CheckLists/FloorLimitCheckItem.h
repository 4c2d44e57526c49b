#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/CheckLists/FloorNames.h"
#include "IReceiver.h"

namespace Build {

class SectorGrid;

// An item of a floor's check list about the highest floor the building may
// have: at or above it a floor may hold nothing to build on. It reads that
// floor again whenever the building's floors change (message 112).
class FloorLimitCheckItem : public CheckListItem, public Tarnwick::IReceiver {
public:
    FloorLimitCheckItem(int16_t floor, const FloorNameSource& floorName = {});
    ~FloorLimitCheckItem() override;

    bool IsCheckable() const override;
    bool IsSatisfied() const override;
    std::string GetText() const override { return m_text; }

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    int16_t GetHighestFloorAllowed() const { return m_highestAllowed; }

private:
    void Read();

    int16_t m_floor;
    int16_t m_highestAllowed = 0;
    FloorNameSource m_floorName;
    std::string m_text;
    std::shared_ptr<SectorGrid> m_grid;
};

} // namespace Build
