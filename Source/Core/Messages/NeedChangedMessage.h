#pragma once
#include <cstdint>
#include "Message.h"

namespace Build {

// Workers or vehicles set off for a floor (a positive delta) or reached it
// (a negative one).
class NeedChangedMessage : public Tarnwick::Message {
public:
    NeedChangedMessage(unsigned id, int16_t delta, int16_t floor) : Message(id), delta(delta), floor(floor) {}

    int16_t delta;
    int16_t floor;
};

} // namespace Build
