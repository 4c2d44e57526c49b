/*
 * Supplies the text, state and click action of check list lines about a landscaping type, with
 * counts taken when asked for.
 */
#include "Construction/Landscaping/LandscapingCheckItem.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Sectors/Checks/SectorRuleCheck.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Messenger.h"

namespace Build {

LandscapingCheckItem::LandscapingCheckItem(std::shared_ptr<LandscapingInfo> type, std::string text)
    : m_type(std::move(type)), m_text(std::move(text)) {}

std::string LandscapingCheckItem::GetText() const {
    // A given text wins over the localised name. The name is kept in a mutable member, since this
    // method is const; without a type the text stays empty.
    if (m_text.empty() && m_type) m_text = SectorRuleCheck::Text(m_type->GetLocalisationId());
    return m_text;
}

void LandscapingCheckItem::OnActivate() {
    ObjectMessage landscaping(MSG_MODE_LANDSCAPING, m_type.get(), 0);
    Tarnwick::Messenger::GetInstance().Post(landscaping);
}

LandscapingCountCheckItem::LandscapingCountCheckItem(std::shared_ptr<LandscapingInfo> type, Counter counter)
    : LandscapingCheckItem(std::move(type)), m_counter(std::move(counter)) {}

// A missing counter or type counts as 0.
int32_t LandscapingCountCheckItem::Count() const { return m_counter && GetType() ? m_counter(*GetType()) : 0; }

bool LandscapingCountCheckItem::IsSatisfied() const {
    return GetType() && uint32_t(Count()) >= uint32_t(GetType()->GetMinimumPresence());
}

// Without a type this reads "0 / 0", yet IsSatisfied still answers no.
std::string LandscapingCountCheckItem::GetText() const {
    return std::to_string(Count()) + " / " + std::to_string(GetType() ? GetType()->GetMinimumPresence() : 0);
}

} // namespace Build
