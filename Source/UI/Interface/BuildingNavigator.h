/*
 * Declares a navigator with a single page, so stepping, choosing an index and refreshing do
 * nothing.
 */
#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

// A declaration is enough for the unique_ptr member as long as the destructor is defined where the
// class is complete.
class ItemBuildingSite;

// The building site as one page, made at once.
class BuildingNavigator : public InfoNavigator {
public:
    static constexpr const char* ItemName = "InfoBuilding";

    explicit BuildingNavigator(int32_t displayMode);
    ~BuildingNavigator() override;

    bool HasNext() const override { return false; }
    bool HasPrevious() const override { return false; }
    void Next() override {}
    void Previous() override {}
    void SetIndex(uint16_t position) override { (void)position; }
    IItem* GetPanel() const override;
    void Refresh() override {}

private:
    std::unique_ptr<ItemBuildingSite> m_item;
};

} // namespace Build
