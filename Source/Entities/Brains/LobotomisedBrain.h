#pragma once
#include "IBrain.h"

namespace Build {

// The brain of an actor that must never act on its own (a worker's job
// indicator): it refuses every sequence element, which the actor then aborts
// at once, and hears no message.
class LobotomisedBrain : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "LobotomisedBrain";

    explicit LobotomisedBrain(Tarnwick::BaseActor* actor) : IBrain(actor, TypeName) {}

    bool AcceptsElement(Tarnwick::SequenceElement*) override { return false; }
    void HandleMessage(const Tarnwick::Message&) override {}
    bool IsInterestedIn(unsigned) const override { return false; }
};

} // namespace Build
