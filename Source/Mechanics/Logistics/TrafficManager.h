#pragma once
#include <string>

namespace Build {

// The level's road traffic. A stand-in until the traffic is built: the road
// network of the animations file is not read, and nothing drives.
class TrafficManager {
public:
    static TrafficManager& GetInstance();
    // Deletes the manager; the next use makes a new one.
    static void DeleteInstance();

    void ReadRoadNetwork(const std::string&) {}
    void Update() {}
    void Clear() {}
};

} // namespace Build
