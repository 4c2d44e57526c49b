#pragma once
#include "IBrain.h"

namespace Build {

// The demo worker's brain, until hired workers have their own: it writes
// where each walk of the worker ended to the log.
class DemoWorkerBrain : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "DemoWorker";

    explicit DemoWorkerBrain(Tarnwick::BaseActor* actor) : IBrain(actor, TypeName) {}

    void HandleMessage(const Tarnwick::Message&) override {}
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
};

} // namespace Build
