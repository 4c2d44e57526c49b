#pragma once
#include <cstdint>
#include <string>
#include "IReceiver.h"

namespace Build {

// Until the work on the site can come to an end, the demo ends it on demand:
// with TERVANE_DEMO_END_AFTER_HOURS=n in the environment, the building
// manager reaches its last site milestone once n game hours of the level
// have passed, and the interface offers to end the project. Subscribed while
// it exists.
class DemoSiteEnd : public Tarnwick::IReceiver {
public:
    static constexpr const char* HoursVariable = "TERVANE_DEMO_END_AFTER_HOURS";

    explicit DemoSiteEnd(int32_t hours);
    ~DemoSiteEnd() override;
    DemoSiteEnd(const DemoSiteEnd&) = delete;
    DemoSiteEnd& operator=(const DemoSiteEnd&) = delete;

    // The hours of the variable's text: a whole number from 1 on; false otherwise.
    static bool ReadHours(const char* text, int32_t& hours);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    int32_t m_hoursLeft;
};

} // namespace Build
