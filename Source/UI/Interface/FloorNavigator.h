#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

class ItemFloor;
class SectorNavigator;

// The floors that have a sector grid, page by page from floor 0 up; the
// sectors navigator follows the floor shown, from its first sector.
class FloorNavigator : public InfoNavigator {
public:
    static constexpr const char* ItemName = "InfoFloor";

    FloorNavigator(int32_t displayMode, SectorNavigator& sectors);
    ~FloorNavigator() override;

    // The floor above has a grid.
    bool HasNext() const override;
    // Not from floor 0; the floor below has a grid.
    bool HasPrevious() const override;
    void Next() override;
    void Previous() override;
    IItem* GetPanel() const override;
    void Refresh() override;

    int16_t GetFloor() const { return int16_t(m_position); }
    ItemFloor* GetFloorItem() const { return m_item.get(); }

private:
    std::unique_ptr<ItemFloor> m_item;
    SectorNavigator* m_sectors;
};

} // namespace Build
