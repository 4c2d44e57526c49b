#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "Mechanics/Logistics/VehicleModel.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class AvailabilityRegistry;
class GameSerializer;
class JobElement;

// The level's machines for rent: it owns the vehicle models of the vehicle
// file, registers them with the availability registry, answers look-ups of
// them and saves them with its lists of machines. The machine actors belong
// to the engine's actor registry; the park only points at them.
class VehiclePark {
public:
    // A look-up by kind that no model answers.
    struct NoVehicleModelFound {};
    // A (model name, number) that no machine bears.
    struct UnknownVehicle {};
    using Machines = std::list<Tarnwick::BaseActor*>;
    using Models = std::list<VehicleModel>;
    static constexpr size_t KindCount = 6;

    // Reads the file's models (Data/Configuration/Vehicle.xml by default).
    explicit VehiclePark(const std::string& fileName = DefaultFile);
    ~VehiclePark();
    VehiclePark(const VehiclePark&) = delete;
    VehiclePark& operator=(const VehiclePark&) = delete;

    static const char* const DefaultFile;
    // The running level's park; null between levels.
    static VehiclePark* GetCurrent();

    // The first model of that name; throws Tarnwick::Error for none.
    VehicleModel& GetModel(const std::string& name);
    // The first model of the kind, in file order; throws NoVehicleModelFound.
    VehicleModel& GetModelByKind(int32_t kind);
    // Every model to the registry, the ones open from the start opened.
    void RegisterModels(AvailabilityRegistry& registry);
    void SetCostCoefficient(float value);
    // Whether a machine of that model is on the site or waiting to come in.
    bool IsModelRented(const std::string& name) const;
    bool IsEmpty() const;

    void Serialize(GameSerializer& serializer);

    const Models& GetModels() const { return m_models; }
    const Machines& GetOnSite() const { return m_onSite; }
    const Machines& GetPending() const { return m_pending; }
    bool HasRentedKind(int32_t kind) const { return m_rentedKinds.at(size_t(kind)); }
    bool GetGroundExit() const { return m_groundExit; }
    void SetGroundExit(bool exit) { m_groundExit = exit; }

private:
    friend struct VehicleParkReader;
    void Read(const std::string& fileName);
    void SerializeMachines(GameSerializer& serializer, Machines& machines);

    std::string m_currentTaskName;
    Models m_models;
    Machines m_onSite, m_pending, m_leaving, m_deliveryWorkers, m_awaitingPickUp, m_pickUp;
    bool m_groundExit = true;
    std::array<bool, KindCount> m_rentedKinds{};
    std::list<std::pair<Tarnwick::BaseActor*, std::shared_ptr<JobElement>>> m_assignments;
    std::string m_lastTaskName;
    int16_t m_lastWorkFloor = 0;
    std::map<int32_t, Tarnwick::BaseActor*> m_quarterMachines;
    VehiclePark* m_previous = nullptr;
};

} // namespace Build
