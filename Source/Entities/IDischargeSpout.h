#pragma once
#include <cstdint>

namespace Build {

// What the site asks of a discharge spout actor (DischargeSpout, on the
// scene's side): the floor it serves at its top, and its column of segments
// rebuilt down to the ground floor. Model code reaches it from an engine actor
// with dynamic_cast.
class IDischargeSpout {
public:
    virtual ~IDischargeSpout() = default;
    virtual int16_t GetTopFloor() const = 0;
    virtual void SetTopFloor(int16_t floor) = 0;
    // The pieces: the segments and the spout itself.
    virtual int UpdateSegments() = 0;
};

} // namespace Build
