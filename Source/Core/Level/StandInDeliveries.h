#pragma once
#include <cstdint>

namespace Build {

class DeliveryArea;
class Logistics;
struct TruckTrip;

// Until the logistics advisor lets the player order and trucks drive, the
// demo level orders in their place: a weekly Concrete delivery and a weekly
// removal of unsorted waste, pressed on the schedule as the advisor would, and
// each truck's errand done the moment it leaves: its loads dropped into the
// delivery area as a truck drops them, its pick-ups taken out of their storage.
class StandInDeliveries {
public:
    // Orders on a new level's schedule; a save read later brings its own.
    StandInDeliveries(Logistics& logistics, DeliveryArea& area);
    ~StandInDeliveries();
    StandInDeliveries(const StandInDeliveries&) = delete;
    StandInDeliveries& operator=(const StandInDeliveries&) = delete;

    void Perform(const TruckTrip& trip);

private:
    Logistics& m_logistics;
    DeliveryArea& m_area;
};

} // namespace Build
