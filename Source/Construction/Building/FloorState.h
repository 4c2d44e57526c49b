#pragma once
#include <cstdint>

namespace Tarnwick {
class Serializer;
}

namespace Build::BuildingConstruction {

// The construction state of one floor: its construction step, from 0
// "not_started" to 6 "exterior_finishings". A stand-in until floor states
// come: it keeps its floor and step, has no needs, work counts or check list,
// and saves both.
class FloorState {
public:
    static constexpr int32_t ShellStep = 3;

    explicit FloorState(int16_t floor = 0) : m_floor(floor) {}

    int16_t GetFloor() const { return m_floor; }
    int32_t GetStep() const { return m_step; }
    void SetStep(int32_t step) { m_step = step; }

    // "FloorState", floor, step, "EndFloorState".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    int16_t m_floor;
    int32_t m_step = 0;
};

} // namespace Build::BuildingConstruction
