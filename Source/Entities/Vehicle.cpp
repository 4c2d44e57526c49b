#include "Entities/Vehicle.h"
#include "EngineProvider.h"
#include "FrameEngine.h"
#include "Serializer.h"

namespace Build {

Vehicle::Vehicle(const std::string& actorModel, bool crane) : BaseActor(actorModel), m_crane(crane) {}

void Vehicle::Register() {
    if (auto* engine = dynamic_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine()))
        if (engine->GetActorIndex(this) < 0) engine->AddActor(this);
    BaseActor::Register();
}

void Vehicle::Unregister() {
    BaseActor::Unregister();
    // The engine deletes it at its next frame.
    if (auto* engine = dynamic_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine()))
        engine->RemoveActor(this, false);
}

const std::string& Vehicle::GetTypeName() const {
    static const std::string vehicle = "Vehicle", crane = "Crane";
    return m_crane ? crane : vehicle;
}

int Vehicle::GetId() {
    Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
    return engine ? engine->GetActorIndex(this) : -1;
}

void Vehicle::Serialize(Tarnwick::Serializer& s) {
    BaseActor::Serialize(s);
    s.Mark("Vehicle");
    s.SerializeByte(m_crane);
    s.ReadWriteString(m_vehicleModel);
    s.ReadWrite(&m_number, 2);
    s.SerializeInt(m_kind);
    m_rentalDate.Serialize(s);
    s.SerializeByte(m_available);
    s.SerializeByte(m_returned);
    s.SerializeByte(m_visible);
    s.ReadWrite(&m_placement.x, 2);
    s.ReadWrite(&m_placement.floor, 2);
    s.ReadWrite(&m_placement.z, 2);
    s.Mark("EndVehicle");
    if (s.IsReading() && (m_kind < 0 || m_kind > 6))
        s.Refuse("The kind " + std::to_string(m_kind) + " of a machine, which is none,");
}

} // namespace Build
