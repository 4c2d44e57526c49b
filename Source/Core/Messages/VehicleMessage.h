#pragma once
#include <cstdint>
#include <string>
#include "Message.h"

namespace Build {

class Vehicle;

// Requests and queries about vehicles. Posters fill what their id needs and
// receivers write their answers into it, so every field is open and mutable.
class VehicleMessage : public Tarnwick::Message {
public:
    explicit VehicleMessage(unsigned id) : Message(id) {}

    mutable void* first = nullptr;  // left to the poster
    mutable void* second = nullptr; // left to the poster
    mutable Vehicle* vehicle = nullptr;
    mutable std::string modelName;
    mutable int32_t number = 0;
    mutable int16_t blockX = -1; // -1: no position
    mutable int16_t blockFloor = -1;
    mutable int16_t blockZ = -1;
    mutable bool firstFlag = true;
    mutable bool secondFlag = true;
    mutable int32_t value = 0;
};

} // namespace Build
