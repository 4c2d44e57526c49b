#pragma once
#include "Graphics/Point3.h"

namespace Tarnwick {

class Serializer;

// A static obstacle of the steering registry.
class Immobile {
public:
    using Point3 = Graphics::Point3;

    // A cube of the size around the position; registered when the size is not 0.
    Immobile(const Point3& position, float size);
    // The box between two corners, standing at their midpoint with the first
    // corner's height; always registered.
    static Immobile FromCorners(const Point3& a, const Point3& b);
    Immobile(const Immobile& other);
    Immobile& operator=(const Immobile&) = delete;
    ~Immobile();

    void Serialize(Serializer& serializer);

    bool IsRegistered() const { return m_registered; }
    const Point3& GetPosition() const { return m_position; }
    float GetSize() const { return m_size; }
    const Point3& GetMinimum() const { return m_minimum; }
    const Point3& GetMaximum() const { return m_maximum; }

private:
    Immobile() = default;
    void SetRegistered(bool registered);

    bool m_registered = false;
    bool m_fromSize = false;
    Point3 m_position;
    float m_size = 0;
    Point3 m_minimum, m_maximum;
};

} // namespace Tarnwick
