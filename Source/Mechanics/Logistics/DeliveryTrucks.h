#pragma once
#include "IReceiver.h"

namespace Build {

class Logistics;
class Vehicle;
struct TruckTrip;

// The trucks logistics sends to the site: each planned trip becomes a truck
// of the trip's model with the delivery brain, carrying the trip's load, and
// the trip's elements become its sequence (in along the street's way, its
// drops or pick-ups, out again). The brain does the drops and pick-ups and
// takes the truck out of the game at the run's end, which logistics hears of
// here. It holds no truck: a saved truck is the save's actor. Installed as
// the logistics' driver of trucks, and subscribed, while it exists.
class DeliveryTrucks : public Tarnwick::IReceiver {
public:
    explicit DeliveryTrucks(Logistics& logistics);
    ~DeliveryTrucks() override;
    DeliveryTrucks(const DeliveryTrucks&) = delete;
    DeliveryTrucks& operator=(const DeliveryTrucks&) = delete;

    // The truck on its way; none when no truck of the trip's model can be
    // made, and its errand is then given up.
    Vehicle* Send(const TruckTrip& trip);

    // A logistics truck's run is over.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    Logistics& m_logistics;
};

} // namespace Build
