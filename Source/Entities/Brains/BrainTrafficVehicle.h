#pragma once
#include "IBrain.h"

namespace Build {

// The brain of a traffic vehicle: once started it drives the way its actor
// was given and, when the way is done, takes the actor out of the game (or
// only hides it when its entry asked so). It leaves nothing in a save; a
// loaded one always takes its actor out.
class BrainTrafficVehicle : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "Vehicle";
    enum State { Idle = 0, Driving = 1 };

    explicit BrainTrafficVehicle(Tarnwick::BaseActor* actor) : IBrain(actor, TypeName) {}

    void Activate() override;
    void Start() override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void HandleMessage(const Tarnwick::Message&) override {}

    bool RemovesWhenDone() const { return m_removeWhenDone; }
    void SetRemoveWhenDone(bool remove) { m_removeWhenDone = remove; }

private:
    int UpdateDriving();

    bool m_removeWhenDone = true;
};

} // namespace Build
