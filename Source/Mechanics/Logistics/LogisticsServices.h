#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Tools/Vector.h"

namespace Build {

class HandlingTask;
class IMaterialStorage;
class Logistics;
struct TruckTrip;

// What logistics asks of the running game that the model cannot reach itself:
// the game engine fills these in; tests set their own. Unset, no site
// milestone is reached, no floor counts material, sounds are not loaded and
// there is no logistics. (The game time comes from GameTimeSource.)
struct LogisticsServices {
    // The level's logistics and delivery area while they live.
    Logistics* logistics = nullptr;
    const IMaterialStorage* deliveryArea = nullptr;
    // The last site milestone the building manager has reached.
    std::function<int()> siteMilestone;
    // Loads a sound sample; answers its id.
    std::function<unsigned(const std::string& sample)> loadSound;
    // Plays a loaded sound at a world point.
    std::function<void(unsigned sound, const Tarnwick::Vector3D<float>& at)> playSoundAt;
    // Adds to the floor's material total (a negative amount takes away).
    std::function<void(int16_t floor, float amount)> addFloorMaterialAmount;

    // The task master's queue of handling tasks (unset, tasks are dropped).
    std::function<void(const std::shared_ptr<HandlingTask>& task)> addHandling;
    // Trucks: what drives the trip the logistics manager planned (unset, none
    // leaves); the building site's entry, where trucks leave; the site's waste
    // dumpsters in the order of its facility list; the most excavated earth the
    // site keeps (unset: none); where the model shows a removal's load, if it can.
    std::function<void(TruckTrip&& trip)> sendTruck;
    std::function<Tarnwick::Vector3D<float>()> siteEntry;
    std::function<std::vector<IMaterialStorage*>()> dumpsters;
    std::function<int32_t()> earthLimit;
    std::function<bool(const std::string& model, Tarnwick::Vector3D<float>& point)> truckLoadPoint;
    // A truck's drop: the game buys what fits into the delivery area, puts it
    // there and queues its handling, answering what it stored (unset, the drop
    // is lost).
    std::function<int32_t(int32_t material, int32_t quantity)> purchaseIntoDeliveryArea;

    int SiteMilestone() const { return siteMilestone ? siteMilestone() : 0; }
    void AddFloorMaterialAmount(int16_t floor, float amount) const {
        if (addFloorMaterialAmount) addFloorMaterialAmount(floor, amount);
    }
    void AddHandling(const std::shared_ptr<HandlingTask>& task) const {
        if (addHandling) addHandling(task);
    }
    // The level's logistics; a Tarnwick::Error when none lives, naming what needed it.
    Logistics& RequireLogistics(const char* what) const;

    static LogisticsServices& Get();
};

} // namespace Build
