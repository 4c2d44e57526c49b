#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

class ItemFacility;

// The facilities of the building site's list, page by page.
class FacilityNavigator : public InfoNavigator {
public:
    static constexpr const char* ItemName = "InfoFacility";

    explicit FacilityNavigator(int32_t displayMode);
    ~FacilityNavigator() override;

    void Next() override;
    void Previous() override;
    IItem* GetPanel() const override;
    void Refresh() override;

    ItemFacility* GetFacilityItem() const { return m_item.get(); }

private:
    std::unique_ptr<ItemFacility> m_item;
};

} // namespace Build
