/*
 * Watches the time messages and posts one purchase payment whenever the day number changes.
 */
#include "Core/Level/StandInSiteCosts.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Messenger.h"

namespace Build {

StandInSiteCosts::StandInSiteCosts(const GameTime& start) : m_day(start.GetSeconds() / GameTime::Day) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

StandInSiteCosts::~StandInSiteCosts() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void StandInSiteCosts::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_TIME_CHANGED) {
        auto* time = dynamic_cast<const TimeMessage*>(&message);
        // The level's first day is not charged, since m_day starts on it. A jump over several days
        // is charged once.
        if (!time || time->GetTime().GetSeconds() / GameTime::Day == m_day) return;
        // Stored before the payment is posted, so a time message arriving meanwhile does not
        // charge the same day again.
        m_day = time->GetTime().GetSeconds() / GameTime::Day;
        PaymentMessage purchase(MSG_PAY_ONCE, 3, 0, DailyPurchase);
        Tarnwick::Messenger::GetInstance().Post(purchase);
    }
}

} // namespace Build
