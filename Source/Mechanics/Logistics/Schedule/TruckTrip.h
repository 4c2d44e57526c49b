#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Vector.h"

namespace Build {

// One truck's trip as its delivery brain performs it: the truck's model, its
// command's kind and load, and the elements of its sequence in order. The
// logistics manager plans it; whoever drives trucks performs it.
struct TruckTrip {
    enum ElementKind {
        Wait = 0,       // a short wait after each unload or pick-up
        Turn = 3,       // turn towards `position`
        Drive = 4,      // drive to `position`
        Unload = 16,    // give `quantity` of `material` to the delivery
        PickUp = 17,    // take `quantity` of `material` out of storage `storage`
        End = 19,       // the trip is done; the truck leaves the world
        FollowWay = 43, // follow the traffic way `way`; `extraction` on the way out
    };
    struct Element {
        int kind = Wait;
        int32_t material = MaterialNone;
        int32_t quantity = 0;
        int32_t storage = -1;
        float seconds = 0.0f;
        std::string way;
        bool extraction = false;
        Tarnwick::Vector3D<float> position;
    };

    int kind = 0; // the command's: 0 delivery, 1 removal
    int32_t material = MaterialNone;
    std::string model;
    // What the truck carries in (a delivery).
    int32_t load = 0;
    // Whether the waste comes from a dumpster of sorted waste.
    bool sortedWaste = false;
    // The mesh shown on the truck's dumpster point; empty when it has none.
    std::string loadMesh;
    std::vector<Element> elements;
};

} // namespace Build
