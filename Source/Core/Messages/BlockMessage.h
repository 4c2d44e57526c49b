#pragma once
#include <cstdint>
#include "Message.h"

namespace Build {

// A block of the site (x, floor, z) with a flag: dispatch requests and the
// notice that resources may have become free.
class BlockMessage : public Tarnwick::Message {
public:
    BlockMessage(unsigned id, int16_t x, int16_t floor, int16_t z, uint8_t flag)
        : Message(id), x(x), floor(floor), z(z), flag(flag) {}

    int16_t x, floor, z;
    uint8_t flag;
};

} // namespace Build
