#include "Entities/Brains/BrainTrafficVehicle.h"
#include "BaseActor.h"
#include "Serializer.h"

namespace Build {

void BrainTrafficVehicle::Activate() {
    IBrain::Activate();
    RegisterState(
        Idle, nullptr, [] { return 0; }, nullptr);
    RegisterState(
        Driving, nullptr, [this] { return UpdateDriving(); }, nullptr);
}

void BrainTrafficVehicle::Start() { SetState(Driving, false); }

void BrainTrafficVehicle::Serialize(Tarnwick::Serializer& serializer) {
    // Writing leaves the brain as it is: an entry's vehicle saved mid-game
    // must still only hide at its passage's end.
    if (serializer.IsReading()) m_removeWhenDone = true;
}

int BrainTrafficVehicle::UpdateDriving() {
    if (!m_actor || m_actor->IsBusy()) return 0;
    if (m_removeWhenDone) {
        if (m_actor->IsRegistered()) m_actor->Unregister();
    } else {
        m_actor->SetVisible(false);
    }
    return 0;
}

} // namespace Build
