#pragma once
#include "IBrain.h"
#include "Serializer.h"

namespace Build {

// The brain of a crane element (a mast section, a jib piece, the trolley, a
// hook load): one state that does nothing, so that the element plays its
// animations and is saved like any actor while the crane moves it about.
class BrainCraneSub : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "CraneSub";

    explicit BrainCraneSub(Tarnwick::BaseActor* actor) : IBrain(actor, TypeName) {}

    void Activate() override {
        IBrain::Activate();
        RegisterState(0, nullptr, [] { return 0; }, nullptr);
    }
    void HandleMessage(const Tarnwick::Message&) override {}
    // The brain's section, then "BrainCraneSub" and "EndBrainCraneSub".
    void Serialize(Tarnwick::Serializer& serializer) override {
        IBrain::Serialize(serializer);
        serializer.Mark("BrainCraneSub");
        serializer.Mark("EndBrainCraneSub");
    }
};

} // namespace Build
