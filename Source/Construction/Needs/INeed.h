#pragma once
#include <cstdint>
#include <memory>
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// Something missing somewhere on the building for the work to go on: a
// quantity of a material, a worker of a career or a vehicle of a kind, each
// in one state of its type's vocabulary. Reporters make needs, the floors'
// need lists keep them through shared pointers.
class INeed {
public:
    using Point = Tarnwick::Vector3D<float>;
    enum Type : int32_t { Material = 0, Worker = 1, Vehicle = 2 };

    explicit INeed(const Point& position = Point()) : m_position(position) {}
    virtual ~INeed() = default;

    virtual int32_t GetNeedType() const = 0;
    // The state; a material need answers with its material type.
    virtual int32_t GetState() const = 0;
    // ((state << 8) | item) << 16, the item being the material type, the career or the vehicle kind.
    virtual uint32_t GetKey() const = 0;
    // "INeed_Begin", x, y, z, "INeed_End", then the subclass's fields.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const Point& GetPosition() const { return m_position; }

protected:
    static uint32_t MakeKey(int32_t state, int32_t item) { return ((uint32_t(state) << 8) | uint32_t(item)) << 16; }
    // Refuses a state read from a stream outside [0, count).
    static void CheckRead(Tarnwick::Serializer& serializer, int32_t value, int32_t count, const char* what);

private:
    Point m_position;
};

} // namespace Build
