#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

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
    // Stand-ins until the road network is read: no segment is occupied and a
    // way has no points.
    void EnterSegment(int32_t segment, Tarnwick::BaseActor* actor) { (void)segment, (void)actor; }
    void LeaveSegment(int32_t segment, Tarnwick::BaseActor* actor) { (void)segment, (void)actor; }
    void BuildWayPath(int32_t firstSegment, std::vector<Tarnwick::Vector3D<float>>& points,
                      std::vector<int32_t>& segments) {
        (void)firstSegment;
        points.clear();
        segments.clear();
    }
    bool IsSegmentBackward(int32_t segment) const {
        (void)segment;
        return false;
    }
};

} // namespace Build
