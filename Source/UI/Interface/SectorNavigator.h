#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

class ItemSector;

// The sectors of one floor's sector grid, page by page.
class SectorNavigator : public InfoNavigator {
public:
    static constexpr const char* ItemName = "InfoSector";

    explicit SectorNavigator(int32_t displayMode);
    ~SectorNavigator() override;

    // The floor has a grid with a sector.
    bool HasNext() const override;
    bool HasPrevious() const override;
    void Next() override;
    void Previous() override;
    IItem* GetPanel() const override;
    void Refresh() override;

    void SetFloor(int16_t floor) { m_floor = floor; }
    int16_t GetFloor() const { return m_floor; }
    ItemSector* GetSectorItem() const { return m_item.get(); }

private:
    int SectorCount() const;

    int16_t m_floor = 0;
    std::unique_ptr<ItemSector> m_item;
};

} // namespace Build
