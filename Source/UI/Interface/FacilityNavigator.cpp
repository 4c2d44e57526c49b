/*
 * Pages through the site's facilities by a position that wraps at both ends, and shows the one
 * found there in a single item, made at first need and reused.
 */
#include "UI/Interface/FacilityNavigator.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "UI/Items/ItemFacility.h"
#include "UI/Items/ItemServices.h"

namespace Build {

namespace {
size_t FacilityCount() {
    const BuildingSite* site = ItemServices::Get().buildingSite;
    return site ? site->GetFacilities().size() : 0;
}
} // namespace

FacilityNavigator::FacilityNavigator(int32_t displayMode) : InfoNavigator(displayMode) {}

FacilityNavigator::~FacilityNavigator() = default;

void FacilityNavigator::Next() {
    // With 3 facilities, position 2 wraps to 0; a missing or empty site gives 0 too.
    m_position = uint16_t(m_position + 1u >= FacilityCount() ? 0 : m_position + 1u);
    Refresh();
}

void FacilityNavigator::Previous() {
    const size_t count = FacilityCount();
    // A position past the end, as after the list has shrunk, leads to the last facility: with 3 of
    // them, 0, 3 and 5 all give 2.
    m_position = uint16_t(m_position == 0 || m_position > count ? (count == 0 ? 0 : count - 1) : m_position - 1u);
    Refresh();
}

IItem* FacilityNavigator::GetPanel() const { return m_item.get(); }

void FacilityNavigator::Refresh() {
    const BuildingSite* site = ItemServices::Get().buildingSite;
    const std::shared_ptr<Facility> facility = site ? site->GetFacility(m_position) : nullptr;
    if (!facility) {
        if (m_item) m_item->Hide();
        return;
    }
    if (m_item) {
        m_item->SetFacility(*facility);
    } else {
        m_item = std::make_unique<ItemFacility>(*facility, ItemName);
        ApplyMode(*m_item);
    }
    m_item->Show();
}

} // namespace Build
