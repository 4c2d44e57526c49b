#include "Mechanics/Logistics/VehicleEntry.h"
#include "BaseActor.h"
#include "Core/Save/GameSerializer.h"
#include "EngineProvider.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "IEngine.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Toolbox.h"

namespace Build {
namespace Traffic {

VehicleEntry::VehicleEntry(TrafficManager& manager, std::string model, int32_t insertion, float minimum,
                           float maximum)
    : m_model(std::move(model)), m_insertion(insertion), m_minimum(minimum), m_maximum(maximum), m_manager(&manager) {
    if (manager.GetVehicleServices().create) m_vehicle = manager.GetVehicleServices().create(m_model);
    TakeBrainFromVehicle();
}

void VehicleEntry::TakeBrainFromVehicle() {
    m_brain = m_vehicle ? m_vehicle->GetBrain() : nullptr;
    // A traffic brain read from a save would take the vehicle out of the game
    // at its passage's end, and the entry would keep a deleted actor: the
    // entry's vehicle is only hidden between its passages.
    if (auto* traffic = dynamic_cast<BrainTrafficVehicle*>(m_brain)) {
        traffic->SetRemoveWhenDone(false);
        traffic->Start();
    }
}

void VehicleEntry::Update(float dt) {
    m_countdown -= dt;
    if (m_guard > 0) --m_guard;
    if (m_countdown > 0.0f || m_guard != 0 || !m_vehicle) return;
    // Still driving its previous passage.
    if (m_vehicle->IsRegistered() && m_vehicle->IsBusy()) return;
    m_guard = Guard;
    m_countdown = Toolbox::RandomFloat(m_minimum, m_maximum);
    const TrafficManager::VehicleServices& services = m_manager->GetVehicleServices();
    if (!m_vehicle->IsRegistered() && services.putInWorld) services.putInWorld(*m_vehicle);
    if (services.show) services.show(*m_vehicle);
    Tarnwick::Properties properties;
    properties.SetInt(RouteOrder, m_insertion);
    auto* sequence = new Tarnwick::Sequence(0);
    sequence->AddElement(new Tarnwick::SequenceElement(m_vehicle, RouteOrder, properties));
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

void VehicleEntry::ReleaseVehicle() {
    // One the engine still lists is the engine's to delete.
    Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
    if (m_vehicle && !m_vehicle->IsRegistered() && !(engine && engine->GetActorIndex(m_vehicle) >= 0)) delete m_vehicle;
    m_vehicle = nullptr;
    m_brain = nullptr;
}

void VehicleEntry::Serialize(Tarnwick::Serializer& serializer) {
    auto& s = static_cast<GameSerializer&>(serializer);
    s.Mark("VehicleEntry");
    s.SerializeInt(m_countdown);
    s.SerializeActorRef(m_vehicle);
    s.Mark("EndVehicleEntry");
}

} // namespace Traffic
} // namespace Build
