#pragma once
#include <cstdint>
#include "Core/GameTime.h"
#include "Message.h"

namespace Build {

// A payment to the budget. A recurring payment (id 98) is prorated by the
// days left in the current week of the budget's last time.
class PaymentMessage : public Tarnwick::Message {
public:
    PaymentMessage(unsigned id, int32_t category, int32_t item, uint32_t amount);

    // (5 - ((d mod 20) + 1) mod 5) x amount / 5, d being the whole days of the time.
    static uint32_t ProrateAmount(uint32_t amount, const GameTime& time);

    int32_t GetCategory() const { return m_category; }
    int32_t GetItem() const { return m_item; }
    uint32_t GetAmount() const { return m_amount; }

private:
    int32_t m_category;
    int32_t m_item;
    uint32_t m_amount;
};

} // namespace Build
