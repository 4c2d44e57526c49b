#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "Entities/Vehicle.h"
#include "IReceiver.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
} // namespace Tarnwick

namespace Build {

class AvailabilityRegistry;
class CraneTask;
class VehicleMessage;
class Crew;
class CrewManagement;
class SubTask;
class TaskMessage;
class VehicleNeed;
class WorkerNeed;
class GameSerializer;
class JobElement;

// The level's machines for rent: it owns the vehicle models of the vehicle
// file and registers them with the availability registry; it makes the
// machine actors the player rents, sends one onto the site each game hour
// (driving in along the street, or on a delivery truck), takes them back when
// they are returned, charges their weekly rent and saves all of it. The
// machine actors belong to the engine's actor registry; the park only points
// at them, and asks them to leave the world when they are done.
class VehiclePark : public Tarnwick::IReceiver {
public:
    // A look-up by kind that no model answers.
    struct NoVehicleModelFound {};
    // A (model name, number) that no machine bears.
    struct UnknownVehicle {};
    using Machines = std::list<Vehicle*>;
    using Models = std::list<VehicleModel>;
    using Point = Tarnwick::Vector3D<float>;
    static constexpr size_t KindCount = 6;
    // What the park asks of the running game; unset, a machine goes to the
    // origin, a crane's placement is not given back and no crew is joined.
    struct Services {
        CrewManagement* crews = nullptr;
        std::function<Point()> nextArrivalPoint;
        std::function<Point(const Vehicle::Block&)> blockCentre;
        std::function<void(Vehicle&)> releaseCranePlacement;
        // Where the needs of work no machine can take go (the floor of the task's work).
        std::function<void(int16_t floor, const VehicleNeed& need)> updateVehicleNeed;
        std::function<void(int16_t floor, const WorkerNeed& need)> updateWorkerNeed;
        std::function<std::string(int32_t profession)> professionText;
        // Human resources' driver for the machine (a worker actor), freed from
        // what he drove into the sequence; null for none.
        std::function<Tarnwick::BaseActor*(Vehicle& machine, Tarnwick::Sequence& sequence)> findDriver;
    };

    // Reads the file's models (Data/Configuration/Vehicle.xml by default).
    explicit VehiclePark(const std::string& fileName = DefaultFile);
    ~VehiclePark() override;
    VehiclePark(const VehiclePark&) = delete;
    VehiclePark& operator=(const VehiclePark&) = delete;

    static const char* const DefaultFile;
    // The running level's park; null between levels.
    static VehiclePark* GetCurrent();
    void SetServices(Services services) { m_services = std::move(services); }

    // The first model of that name; throws Tarnwick::Error for none.
    VehicleModel& GetModel(const std::string& name);
    // The first model of the kind, in file order; throws NoVehicleModelFound.
    VehicleModel& GetModelByKind(int32_t kind);
    VehicleModel& GetModelOfVehicle(const Vehicle& machine) { return GetModel(machine.GetVehicleModelName()); }
    // Every model to the registry, the ones open from the start opened.
    void RegisterModels(AvailabilityRegistry& registry);
    void SetCostCoefficient(float value);

    // A new machine under the smallest free number (or a returned one still
    // driving off), paid for the rest of the week; it waits to come in.
    Vehicle* RentVehicle(const std::string& modelName, const Vehicle::Block& placement);
    // Throws UnknownVehicle; a crane returned with notify posts 123.
    void ReturnVehicle(const std::string& modelName, uint16_t number, bool notify);
    // Forgets a machine that left the site (posting 21).
    void RemoveVehicle(Tarnwick::BaseActor* machine);
    // 19 for every machine on the site.
    void ReturnAllVehicles();
    // The hour's step: one pending machine comes in, or a truck goes for a returned crane.
    void InsertNextVehicle();

    Vehicle* GetVehicle(const std::string& modelName, uint16_t number) const;
    bool IsNumberUsed(const std::string& modelName, uint16_t number) const;
    int CountVehiclesOfKind(int32_t kind) const;
    // Whether a machine of that model is on the site or waiting to come in.
    bool IsModelRented(const std::string& name) const;
    // No machine on the site, driving off or waiting for a pick-up (pending ones do not count).
    bool IsEmpty() const;
    bool HasNoFreeCrane() const;
    bool HasNoIdleCrane() const;

    // A machine's sub-task announced by message 51: a machine of the crew
    // that takes it, or the need of one.
    void AssignWork(const TaskMessage& message);
    // The first available and free machine of the kind in the crew that has a
    // driver, else the last one; null for none. A task dug by quarters keeps
    // the machine of each quarter (UnManageableTask while it is busy).
    Vehicle* ChooseVehicle(int32_t kind, const Crew& crew, const SubTask& subTask);
    // The worker (human resources' choice when null) walks to the machine,
    // gets in and becomes its driver; null when nobody qualifies.
    Tarnwick::BaseActor* AssignDriver(Vehicle& machine, Tarnwick::Sequence& sequence, Tarnwick::BaseActor* worker);
    // The driver gets out beside his machine (the sequence's last element)
    // and neither drives it any more; nothing for a worker who drives none.
    void ReleaseDriver(Tarnwick::BaseActor* driver, Tarnwick::Sequence& sequence);
    // A machine brought in: the man who brought it gets out, waves and walks
    // off to the site's entry. A machine taken away: one walks in from the
    // entry to its door and gets in. Nobody for a model that names no man.
    void SendDeliveryWorkerOut(Tarnwick::Sequence& sequence, Vehicle& machine);
    void SendDeliveryWorkerIn(Tarnwick::Sequence& sequence, Vehicle& machine);
    const std::list<Tarnwick::BaseActor*>& GetDeliveryWorkers() const { return m_deliveryWorkers; }
    // The end of a machine's work (message 34 with 9): the materials it made
    // to store, the sub-task done, the assignment gone.
    void FinishWork(Vehicle* machine);
    // The task master takes the machine off its work: the material on its
    // way to the sub-task is cancelled, the assignment goes and the machine
    // stops, available again.
    void ReleaseFromWork(Vehicle* machine);
    // The sub-task the machine works on; empty for none.
    std::shared_ptr<SubTask> GetSubTaskOfVehicle(const Vehicle* machine) const;

    // Message 41: the crane's jobs at the message's two positions (blockX,
    // blockZ) exchanged; false when one lies beyond its queue. Throws UnknownVehicle.
    bool SwapCraneJobs(const VehicleMessage& message) const;
    // Message 42: the crane's job queue (null for a crane without brain). Throws UnknownVehicle.
    const std::list<CraneTask>* GetCraneJobs(const VehicleMessage& message) const;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned) const override { return true; }
    void Serialize(GameSerializer& serializer);

    const Models& GetModels() const { return m_models; }
    const Machines& GetOnSite() const { return m_onSite; }
    const Machines& GetPending() const { return m_pending; }
    const Machines& GetLeaving() const { return m_leaving; }
    const Machines& GetAwaitingPickUp() const { return m_awaitingPickUp; }
    const Machines& GetPickUp() const { return m_pickUp; }
    bool HasRentedKind(int32_t kind) const { return m_rentedKinds.at(size_t(kind)); }
    // The machine that digs each quarter (0 to 3) of the excavation.
    const std::map<int32_t, Vehicle*>& GetQuarterMachines() const { return m_quarterMachines; }
    bool GetGroundExit() const { return m_groundExit; }
    void SetGroundExit(bool exit) { m_groundExit = exit; }

private:
    friend struct VehicleParkReader;
    void Read(const std::string& fileName);
    Vehicle* CreateVehicleActor(const std::string& modelName, uint16_t number, const char* actorType,
                                const char* brainType);
    Vehicle* CreateDeliveryTruck(const std::string& actorModel);
    // The man of the model's delivery who walks in or out, with the "Deliver"
    // brain; null for a model that names none.
    Tarnwick::BaseActor* CreateDeliveryWorker(const std::string& name, const std::string& actorModel);
    // The first delivery worker whose walk is over leaves the world.
    void DismissDeliveryWorker();
    void PayRent(const VehicleModel& model);
    void SerializeMachines(GameSerializer& serializer, Machines& machines);
    // A vehicle reference read as one of the game's machines; refused otherwise.
    static Vehicle* SerializeMachine(GameSerializer& serializer, Vehicle* machine, const char* what);
    void SerializeAssignments(GameSerializer& serializer);
    void SerializeQuarterMachines(GameSerializer& serializer);
    // Whether the machine is in one of the park's lists.
    bool IsParkMachine(const Vehicle* machine) const;
    void CollectRent(const Tarnwick::Message& message);

    std::string m_currentTaskName;
    Models m_models;
    Machines m_onSite, m_pending, m_leaving, m_awaitingPickUp, m_pickUp;
    std::list<Tarnwick::BaseActor*> m_deliveryWorkers;
    bool m_groundExit = true;
    std::array<bool, KindCount> m_rentedKinds{};
    std::list<std::pair<Vehicle*, std::shared_ptr<JobElement>>> m_assignments;
    std::string m_lastTaskName;
    int16_t m_lastWorkFloor = 0;
    std::map<int32_t, Vehicle*> m_quarterMachines;
    Services m_services;
};

} // namespace Build
