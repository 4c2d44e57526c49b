#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Projects/Budget.h"

namespace Build {

uint32_t PaymentMessage::ProrateAmount(uint32_t amount, const GameTime& time) {
    uint32_t days = time.GetSeconds() / GameTime::Day;
    uint64_t factor = 5 - ((days % 20) + 1) % 5;
    // In 64 bits: budgets reach a billion, and factor x amount would overflow 32.
    return static_cast<uint32_t>(factor * amount / 5);
}

PaymentMessage::PaymentMessage(unsigned id, int32_t category, int32_t item, uint32_t amount)
    : Message(id), m_category(category), m_item(item),
      m_amount(id == MSG_PAY_RECURRING ? ProrateAmount(amount, GameTime(Budget::GetInstance().GetLastTime()))
                                       : amount) {}

} // namespace Build
