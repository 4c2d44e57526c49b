#pragma once
#include <string>

namespace Tarnwick {
class BaseActor;
class IBrain;
class Serializer;
} // namespace Tarnwick

namespace Build {
namespace Traffic {

class TrafficManager;

// A place where passing vehicles enter the street: one vehicle actor, made
// once, starts again on the insertion segment after a random time between
// the minimum and the maximum once its previous passage has ended.
class VehicleEntry {
public:
    // Updates kept between two starts, whatever the times.
    static constexpr int Guard = 5;
    // The order kind of a drive along a random route from a segment.
    static constexpr unsigned RouteOrder = 42;

    VehicleEntry(TrafficManager& manager, std::string model, int32_t insertion, float minimum, float maximum);
    VehicleEntry(const VehicleEntry&) = delete;
    VehicleEntry& operator=(const VehicleEntry&) = delete;

    // One frame of scaled time.
    void Update(float dt);
    void Serialize(Tarnwick::Serializer& serializer);
    // After a load: the brain of the vehicle read back; a traffic brain only
    // hides the vehicle when its passage ends, and drives again.
    void TakeBrainFromVehicle();
    // The vehicle when it is not in the world (a vehicle in the world is the scene's).
    void ReleaseVehicle();

    const std::string& GetModel() const { return m_model; }
    int32_t GetInsertion() const { return m_insertion; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetCountdown() const { return m_countdown; }
    int GetGuard() const { return m_guard; }
    Tarnwick::BaseActor* GetVehicle() const { return m_vehicle; }

private:
    std::string m_model;
    int32_t m_insertion;
    float m_minimum, m_maximum;
    float m_countdown = 0.0f;
    int m_guard = Guard;
    Tarnwick::BaseActor* m_vehicle = nullptr;
    Tarnwick::IBrain* m_brain = nullptr;
    TrafficManager* m_manager;
};

} // namespace Traffic
} // namespace Build
