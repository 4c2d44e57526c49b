#pragma once
#include "IBrain.h"

namespace Build {

// The brain of a crew symbol, the marker at its crew's rally point: the
// symbol shows while its rally point is at or below the floor the camera
// shows, and a click on it selects the crew. A symbol whose crew is gone hides.
class BrainCrew : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "Crew";

    // Its symbol open to the mouse, which the click needs.
    explicit BrainCrew(Tarnwick::BaseActor* actor);

    int Update() override;
    // The click on the symbol.
    void Hook() override;
    void HandleMessage(const Tarnwick::Message&) override {}
};

} // namespace Build
