#pragma once
#include <cstdint>

namespace Build {

class DeliveryArea;
class Logistics;
struct TruckTrip;

// Until trucks drive, the demo level does each truck's errand the moment it
// leaves: its loads dropped into the delivery area as a truck drops them, its
// pick-ups taken out of their storage. The player orders what they carry in
// the logistics advisor.
class StandInDeliveries {
public:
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
