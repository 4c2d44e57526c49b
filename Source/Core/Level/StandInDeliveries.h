#pragma once
#include <cstdint>

namespace Build {

class DeliveryArea;
class Logistics;

// Until the logistics advisor lets the player order, the demo level orders in
// its place: a weekly Concrete delivery and a weekly removal of unsorted
// waste, pressed on the schedule as the advisor would.
class StandInDeliveries {
public:
    // Orders on a new level's schedule; a save read later brings its own.
    StandInDeliveries(Logistics& logistics, DeliveryArea& area);
    ~StandInDeliveries();
    StandInDeliveries(const StandInDeliveries&) = delete;
    StandInDeliveries& operator=(const StandInDeliveries&) = delete;

private:
    Logistics& m_logistics;
    DeliveryArea& m_area;
};

} // namespace Build
