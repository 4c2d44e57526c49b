#pragma once
#include <list>
#include <string>
#include "Graphics/Point3.h"

namespace Tarnwick {

class Immobile;
class Mobile;

// The collision-avoidance behaviours a model may name against other actors.
enum class AvoidancePolicy {
    None,
    SidestepObstacle, // every Mobile's own behaviour against static obstacles
    AvoidButPassThrough,
    StandardSteerAvoidance,
    ScareEmAll,
    AvoidAtAllCost
};

// Every Mobile and Immobile that takes part in avoidance, and the vector
// operations of steering. No step of the movement applies avoidance yet: the
// policies are resolved and kept, the obstacles register.
class SteeringRegistry {
public:
    using Point3 = Graphics::Point3;

    static SteeringRegistry& GetInstance();

    void Add(Mobile* mobile);
    void Remove(Mobile* mobile);
    // An obstacle is listed once however often it is added.
    void Add(Immobile* immobile);
    void Remove(Immobile* immobile);
    const std::list<Mobile*>& GetMobiles() const { return m_mobiles; }
    const std::list<Immobile*>& GetImmobiles() const { return m_immobiles; }

    // The behaviour of a policy name; any other text is none.
    static AvoidancePolicy PolicyFromName(const std::string& name);

    // Towards the goal at the speed; zero closer than 0.01.
    static Point3 Seek(const Point3& goal, const Point3& from, float speed);
    static Point3 Flee(const Point3& goal, const Point3& from, float speed);
    // Towards the goal at min(limit, distance x rate); zero closer than 0.01.
    static Point3 Arrive(const Point3& goal, const Point3& from, float limit, float rate);
    // A vector longer than 0.01 rescaled to a length within [min(a, b), max(a, b)].
    static Point3 ClampLength(const Point3& v, float a, float b);

private:
    SteeringRegistry() = default;

    std::list<Mobile*> m_mobiles;
    std::list<Immobile*> m_immobiles;
};

} // namespace Tarnwick
