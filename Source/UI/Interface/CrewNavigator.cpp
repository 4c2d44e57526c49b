/*
 * Pages through the crews of the crew list in a ring that leaves out the reserve crew. Next and
 * Previous change the position and then select that crew in CrewManagement; they do not redraw.
 * Refresh fills the crew item for the current position and puts the members navigator on the same
 * crew.
 */
#include "UI/Interface/CrewNavigator.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "UI/Interface/CrewMemberNavigator.h"
#include "UI/Items/ItemCrew.h"
#include "UI/Items/ItemServices.h"

namespace Build {

namespace {
// The first position paged to: the reserve crew stands before it.
constexpr uint16_t FirstCrew = 1;

uint8_t CrewCount() {
    const CrewManagement* crews = ItemServices::Get().crews;
    return crews ? crews->GetCrewCount() : 0;
}
} // namespace

CrewNavigator::CrewNavigator(int32_t displayMode, CrewMemberNavigator& members)
    : InfoNavigator(displayMode), m_members(&members) {}

CrewNavigator::~CrewNavigator() = default;

bool CrewNavigator::HasNext() const { return CrewCount() > FirstCrew; }

bool CrewNavigator::HasPrevious() const { return HasNext(); }

void CrewNavigator::Next() {
    if (!HasNext()) return;
    // With 4 crews, position 3 wraps to 1 and not to 0.
    m_position = uint16_t(m_position + 1u >= CrewCount() ? FirstCrew : m_position + 1u);
    Select();
}

void CrewNavigator::Previous() {
    if (!HasPrevious()) return;
    // With 4 crews, position 1 goes to 3. A position at or past the end also goes to the last
    // crew.
    m_position = uint16_t(m_position <= FirstCrew || m_position >= CrewCount() ? CrewCount() - 1u : m_position - 1u);
    Select();
}

void CrewNavigator::Select() {
    // The id is read from m_position, so the position must be moved before this call.
    if (CrewManagement* crews = ItemServices::Get().crews) crews->SelectCrew(true, GetCrewId(), nullptr);
}

uint8_t CrewNavigator::GetCrewId() const {
    const CrewManagement* crews = ItemServices::Get().crews;
    const Crew* crew = crews && m_position < crews->GetCrewCount() ? crews->GetCrewAt(m_position) : nullptr;
    return crew ? crew->GetId() : 0;
}

IItem* CrewNavigator::GetPanel() const { return m_item.get(); }

void CrewNavigator::Refresh() {
    const CrewManagement* crews = ItemServices::Get().crews;
    if (!crews || m_position >= crews->GetCrewCount()) {
        if (m_item) m_item->Hide();
        return;
    }
    const Crew& crew = *crews->GetCrewAt(m_position);
    if (m_item) {
        m_item->SetCrew(crew);
    } else {
        m_item = std::make_unique<ItemCrew>(crew, ItemName);
        ApplyMode(*m_item);
    }
    // The members navigator starts at the new crew's first member. These setters store positions
    // without showing anything, so its own Refresh is still needed.
    m_members->SetCrewPosition(uint8_t(m_position));
    m_members->SetPositionOnly(0);
    m_item->Show();
}

} // namespace Build
