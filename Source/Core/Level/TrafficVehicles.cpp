/*
 * Supplies the traffic manager with three callbacks that create a passing vehicle, register it in
 * the world and show it. Creation leaves the vehicle hidden with its brain already started, so
 * showing it is a separate, later step.
 */
#include "Core/Level/TrafficVehicles.h"
#include "BaseActor.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "Entities/Scene/AnimationActor.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {

Tarnwick::BaseActor* MakeVehicle(const std::string& model) {
    ActorExFactory::IMaker* maker = ActorExFactory::GetMaker();
    // The mesh is checked before anything is created, so a refusal leaves no half-made actor
    // behind. A missing maker is reported with the same warning.
    if (!maker || !maker->HasMesh(model, "")) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("No passing vehicle of the model \"" + model +
                                                             "\": no resource holds its mesh\n",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
        return nullptr;
    }
    Tarnwick::BaseActor* vehicle = ActorExFactory::Create(AnimationActor::TypeName, model, "", true);
    // The static_cast is unchecked: it holds only while the factory makes a BrainTrafficVehicle
    // for this type name.
    auto* brain = static_cast<BrainTrafficVehicle*>(BrainFactory::Create(BrainTrafficVehicle::TypeName, vehicle));
    brain->SetRemoveWhenDone(false);
    brain->Start();
    vehicle->SetVisible(false);
    return vehicle;
}

} // namespace

Traffic::TrafficManager::VehicleServices TrafficVehicles::Make() {
    Traffic::TrafficManager::VehicleServices services;
    services.create = &MakeVehicle;
    services.putInWorld = [](Tarnwick::BaseActor& vehicle) { vehicle.Register(); };
    services.show = [](Tarnwick::BaseActor& vehicle) { vehicle.SetVisible(true); };
    return services;
}

} // namespace Build
