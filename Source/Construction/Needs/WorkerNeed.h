#pragma once
#include <memory>
#include "Construction/Needs/INeed.h"

namespace Build {

// A worker of a career (0 standing for every worker) that the work of a floor
// waits for, in one of the worker states (NeedStates).
class WorkerNeed : public INeed {
public:
    WorkerNeed() = default;
    WorkerNeed(const Point& position, int32_t state, int32_t career)
        : INeed(position), m_state(state), m_career(career) {}

    int32_t GetNeedType() const override { return Worker; }
    int32_t GetState() const override { return m_state; }
    uint32_t GetKey() const override { return MakeKey(m_state, m_career); }
    // "WorkerNeed_Begin", state, career, "WorkerNeed_End"; a state outside
    // the table is refused.
    void Serialize(Tarnwick::Serializer& serializer) override;

    int32_t GetCareer() const { return m_career; }

    // A need read from the stream.
    static std::shared_ptr<WorkerNeed> Load(Tarnwick::Serializer& serializer);

private:
    int32_t m_state = 0;
    int32_t m_career = 0;
};

} // namespace Build
