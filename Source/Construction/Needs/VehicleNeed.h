#pragma once
#include "Construction/Needs/INeed.h"

namespace Build {

// A vehicle of a kind that the work of a floor waits for, in one of the
// vehicle states (NeedStates). Vehicle needs are not saved.
class VehicleNeed : public INeed {
public:
    VehicleNeed() = default;
    VehicleNeed(const Point& position, int32_t state, int32_t kind) : INeed(position), m_state(state), m_kind(kind) {}

    int32_t GetNeedType() const override { return Vehicle; }
    int32_t GetState() const override { return m_state; }
    uint32_t GetKey() const override { return MakeKey(m_state, m_kind); }
    // "VehicleNeed_Begin", state, vehicle kind, "VehicleNeed_End".
    void Serialize(Tarnwick::Serializer& serializer) override;

    int32_t GetVehicleKind() const { return m_kind; }

private:
    int32_t m_state = 0;
    int32_t m_kind = 0;
};

} // namespace Build
