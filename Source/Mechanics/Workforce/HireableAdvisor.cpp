/*
 * Applies an advisor's effects to the AdvisorManager when he is hired, undoes them when he is
 * dismissed, and repeats the recurring ones as game time passes. CanHire and CanDismiss ask the
 * effects first; Hire and Dismiss don't ask again, so callers check beforehand. Time messages do
 * nothing while m_hired is false.
 */
#include "Mechanics/Workforce/HireableAdvisor.h"
#include <algorithm>
#include "Core/GameTime.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Messenger.h"

namespace Build {

HireableAdvisor::HireableAdvisor(AdvisorManager& manager, int32_t type, int32_t id, bool isDefault, const Texts& texts,
                                 int32_t salary, int32_t enterprisePoints)
    : m_manager(&manager), m_type(type), m_id(id), m_texts(texts), m_salary(salary),
      m_enterprisePoints(enterprisePoints), m_unlocked(isDefault), m_default(isDefault) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

HireableAdvisor::~HireableAdvisor() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

bool HireableAdvisor::CanHire() const {
    // An advisor without effects passes, as all_of is true for an empty list.
    return !m_hired && std::all_of(m_effects.begin(), m_effects.end(),
                                   [&](const auto& effect) { return effect->CanApply(*m_manager); });
}

bool HireableAdvisor::CanDismiss() const {
    return m_hired && std::all_of(m_effects.begin(), m_effects.end(),
                                  [&](const auto& effect) { return effect->CanUndo(*m_manager); });
}

void HireableAdvisor::Hire() {
    m_hired = true;
    for (const auto& effect : m_effects) effect->Apply(*m_manager);
}

void HireableAdvisor::Dismiss() {
    m_hired = false;
    for (const auto& effect : m_effects) effect->Undo(*m_manager);
}

// The player profile's enterprise points come with the career: buying only unlocks.
void HireableAdvisor::Buy() { m_unlocked = true; }

bool HireableAdvisor::IsInterestedIn(unsigned id) const { return id == MSG_TIME_CHANGED; }

void HireableAdvisor::HandleMessage(const Tarnwick::Message& message) {
    auto* time = dynamic_cast<const TimeMessage*>(&message);
    if (!time || !m_hired) return;
    const uint32_t now = time->GetTime().GetSeconds();
    for (const auto& effect : m_effects) {
        if (effect->IsOnce()) continue;
        // With a last application on day 10 and a repetition of 7, the effect is due on day 17 and
        // is applied at the first time message later than that; at the exact second it still
        // waits.
        GameTime due(effect->GetLastApplication());
        due.AddSeconds(uint32_t(effect->GetRepetition()) * GameTime::Day);
        if (now > due.GetSeconds()) effect->Apply(*m_manager);
    }
}

} // namespace Build
