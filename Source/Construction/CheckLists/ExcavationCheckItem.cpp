/*
 * Gives the excavation's check items their texts, tests and click actions. The area is held by
 * reference and asked at each call, so it must outlive the items; a click posts a message instead
 * of changing the area directly.
 */
#include "Construction/CheckLists/ExcavationCheckItem.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Sectors/Checks/SectorRuleCheck.h"
#include "Core/Messages/IntShortMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "Messenger.h"

namespace Build {

ExcavationCheckItem::ExcavationCheckItem(ExcavationArea& area) : m_area(area), m_text(SectorRuleCheck::Text("_2088")) {}

void ExcavationCheckItem::OnActivate() {
    // The scouring mode takes the kind and the depth from it.
    TextValueMessage scouring(MSG_MODE_SCOURING, m_area.GetKindName(), m_area.GetDepth(), 0);
    Tarnwick::Messenger::GetInstance().Post(scouring);
}

ExcavationConditionItem::ExcavationConditionItem(ExcavationArea& area, int16_t value, Condition condition)
    : ExcavationCheckItem(area), m_value(value), m_condition(std::move(condition)) {}

// An empty condition counts as not satisfied, so the item is crossed.
bool ExcavationConditionItem::IsSatisfied() const { return m_condition && m_condition(Area(), m_value); }

// Built anew on each call from the subclass's id and placeholder: a value of 5 puts "5" where the
// placeholder stands.
std::string ExcavationConditionItem::GetText() const {
    const std::string placeholder = GetPlaceholder();
    return SectorRuleCheck::Text(GetTextId(), {{placeholder.c_str(), std::to_string(m_value)}});
}

ExternalLinkingCheckItem::ExternalLinkingCheckItem(ExcavationArea& area, int32_t type)
    : ExcavationCheckItem(area), m_type(type) {}

bool ExternalLinkingCheckItem::IsSatisfied() const { return Area().HasExternalLinking(m_type); }

// Type 0 takes the first text, every other value the second.
std::string ExternalLinkingCheckItem::GetText() const { return SectorRuleCheck::Text(m_type == 0 ? "1915" : "1917"); }

void ExternalLinkingCheckItem::OnActivate() {
    IntShortMessage place(MSG_MODE_PLACE_ITEM, m_type, 3);
    Tarnwick::Messenger::GetInstance().Post(place);
}

} // namespace Build
