#pragma once
#include <cstdint>
#include <string>
#include "Construction/CheckLists/CheckListItem.h"

namespace Build::BuildingConstruction {

// The floor check list's item that holds once sectors cover the floor: the
// inside area of its grid's sectors equals the area of its zones.
class FloorGridCheckItem : public CheckListItem {
public:
    static constexpr const char* TextId = "_2034";

    explicit FloorGridCheckItem(int16_t floor) : m_floor(floor) {}

    bool IsCheckable() const override { return true; }
    // False for a floor without a grid.
    bool IsSatisfied() const override;
    std::string GetText() const override;

private:
    int16_t m_floor;
};

} // namespace Build::BuildingConstruction
