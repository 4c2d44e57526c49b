#pragma once
#include "Mechanics/Logistics/TrafficManager.h"

namespace Build {

// The passing vehicles of the street as the game makes them: an animation
// actor of the entry's model, in the game (hidden) from the start so that a
// save can name it, driven by a traffic vehicle's brain that only hides it
// when a passage ends, as the entry starts it again. A model whose mesh no
// resource holds makes no vehicle (its entry stays empty) and says so in the
// log.
class TrafficVehicles {
public:
    static Traffic::TrafficManager::VehicleServices Make();
};

} // namespace Build
