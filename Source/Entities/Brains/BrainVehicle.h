#pragma once
#include "Entities/Brains/BrainWorkingClassHero.h"

namespace Tarnwick {
class Sequence;
}

namespace Build {

class Vehicle;

// The brain of a rented vehicle that carries material on the site: a worker's
// brain (a material handler) that keeps to the ground, and the machine's life: wear
// that grows with each work step, maintenance when the wear passes the
// driver's threshold, hourly breakdowns that grow likelier with wear, and the
// repair and maintenance its driver performs. Experience it earns goes to
// its driver.
class BrainVehicle : public BrainWorkingClassHero {
public:
    static constexpr const char* TypeName = "WorkingClassVehicle";
    enum State { Normal = 0, Moving = 1, BrokenDown = 5, InMaintenance = 6, Parked = 8 };
    // Elements of the driver's repair, maintenance and release of the vehicle.
    enum ElementType : uint32_t { RepairElement = 44, MaintenanceElement = 45, ReleaseElement = 46 };
    // Element properties: a work step, the wear it adds, the vehicle.
    enum Property : uint32_t { WearProperty = 48 };
    static constexpr float MaximumWear = 100.0f;
    static constexpr const char* ForkliftModel = "ForkliftTruck";

    BrainVehicle(Tarnwick::BaseActor* actor, Logistics& logistics);

    // The worker brain's activation, then the machine's states (its idle
    // state without the worker's handlers).
    void Activate() override;
    // The worker brain's start, then state 0 with the actor's orders cleared.
    void Start() override;
    // The worker brain's section, then "BrainVehicle", the wear, "EndBrainVehicle".
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Broken down or in maintenance, it runs no orders.
    bool IsHolding() override;
    // A work step wears the machine and may send it to maintenance; then as a worker's.
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
    // Earth (category 0) may be topped up while the site is being cleared.
    bool CanTopUp() override;
    bool IsEmpty() const override;
    // A forklift works at the ground only; the others below it too while the
    // vehicle park lets vehicles leave the pit.
    bool AcceptsPosition(const Point& position) const override;
    bool CanReach(const Point& position) const override { return AcceptsPosition(position); }
    // A storage only at the ground.
    bool CanExchangeWith(HandlingNode* node, int category) override;
    // The end of the driver's repair or maintenance: as new.
    void OnReleased();
    // The experience goes to the driver's record.
    void GrantExperience(uint32_t amount) override;

    // The hourly breakdown test.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    float GetWear() const { return m_wear; }
    void SetWear(float wear) { m_wear = wear; }
    // The wear from which the driver sends the machine to maintenance.
    static float MaintenanceThreshold(float maintenanceCoefficient);
    // The chance of a breakdown in one hour at the wear.
    static float BreakdownChance(float wear);

private:
    Vehicle* GetVehicle() const;
    // The repair (44) or maintenance (45) sequence of the driver.
    void RequestService(uint32_t serviceElement);

    float m_wear = 0.0f;
};

} // namespace Build
