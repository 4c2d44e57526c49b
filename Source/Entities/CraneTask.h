#pragma once
#include <cstdint>
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
class Serializer;
} // namespace Tarnwick

namespace Build {

// One lift of a tower crane: where the load is picked up and set down, what
// it is (a material, or a vehicle to lift), the two handling transactions it
// relays, and how far the lift has got. A plain record the crane's brain
// keeps by value in its queue.
class CraneTask {
public:
    using Point = Tarnwick::Vector3D<float>;
    // The crane part shown as no load.
    static constexpr int32_t NoAttachment = 20;
    static constexpr int32_t MaterialPiles = 0;
    static constexpr int32_t MaterialSteel = 1;
    static constexpr int32_t MaterialConcrete = 3;
    static constexpr int32_t MaterialSpecialPrefabricated = 5;

    CraneTask() = default;
    CraneTask(uint32_t id, const Point& from, const Point& to) : id(id), from(from), to(to) {}

    // An attachment of 0 stands for none.
    void SetLoad(int32_t material, int32_t category, uint32_t quantity, int32_t attachment);
    bool IsConcrete() const { return material == MaterialConcrete; }
    bool IsSteel() const { return material == MaterialSteel; }
    bool LiftsVehicle() const { return vehicle != nullptr; }
    // Vehicles, lifts to a consumer and steel, concrete and special prefabricated loads travel alone.
    bool CanCarpool() const;
    // "CraneTask" ... "EndCraneTask"; the loaded flag from its save version on.
    void Serialize(Tarnwick::Serializer& serializer);

    uint32_t id = 0;
    bool started = false;
    bool loaded = false;
    Point from;
    Point to;
    int32_t material = MaterialNone;
    int32_t category = HandlingCategoryNone;
    uint32_t quantity = 0;
    int32_t inboundTransaction = 0;
    int32_t outboundTransaction = 0;
    bool toConsumer = false;
    Tarnwick::BaseActor* vehicle = nullptr;
    float approachTime = 0;
    int32_t attachment = NoAttachment;
};

} // namespace Build
