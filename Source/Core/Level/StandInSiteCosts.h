#pragma once
#include <cstdint>
#include "Core/GameTime.h"
#include "IReceiver.h"

namespace Build {

// Until machines and deliveries pay for themselves, the demo level charges
// the budget in their place a fixed purchase at the start of every working
// day. Subscribed while it exists.
class StandInSiteCosts : public Tarnwick::IReceiver {
public:
    static constexpr uint32_t DailyPurchase = 1500; // purchases (row 3)

    // Days are counted from the level's start time.
    explicit StandInSiteCosts(const GameTime& start);
    ~StandInSiteCosts() override;
    StandInSiteCosts(const StandInSiteCosts&) = delete;
    StandInSiteCosts& operator=(const StandInSiteCosts&) = delete;

    void HandleMessage(const Tarnwick::Message& message) override;

private:
    uint32_t m_day;
};

} // namespace Build
