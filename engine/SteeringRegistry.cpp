/*
 * Keeps lists of the actors that take part in avoidance and computes steering vectors. The lists
 * hold plain pointers and own nothing, so an actor has to be removed before it is destroyed. The
 * vector functions are static and use none of that state.
 */
#include "SteeringRegistry.h"
#include <algorithm>

namespace Tarnwick {

SteeringRegistry& SteeringRegistry::GetInstance() {
    static SteeringRegistry registry;
    return registry;
}

void SteeringRegistry::Add(Mobile* mobile) { m_mobiles.push_back(mobile); }

// Takes out every entry equal to the pointer, so a mobile added twice is gone after one call; an
// absent one changes nothing.
void SteeringRegistry::Remove(Mobile* mobile) { m_mobiles.remove(mobile); }

void SteeringRegistry::Add(Immobile* immobile) {
    if (std::find(m_immobiles.begin(), m_immobiles.end(), immobile) == m_immobiles.end())
        m_immobiles.push_back(immobile);
}

void SteeringRegistry::Remove(Immobile* immobile) { m_immobiles.remove(immobile); }

AvoidancePolicy SteeringRegistry::PolicyFromName(const std::string& name) {
    if (name == "avoid_but_pass_through") return AvoidancePolicy::AvoidButPassThrough;
    if (name == "standard_steer_avoidance") return AvoidancePolicy::StandardSteerAvoidance;
    if (name == "scare_em_all") return AvoidancePolicy::ScareEmAll;
    if (name == "avoid_at_all_cost") return AvoidancePolicy::AvoidAtAllCost;
    return AvoidancePolicy::None;
}

Graphics::Point3 SteeringRegistry::Seek(const Point3& goal, const Point3& from, float speed) {
    Point3 d = goal - from;
    float length = d.Length();
    // Also keeps the division below away from a zero length.
    if (length < 0.01f) return {};
    return d * (speed / length);
}

Graphics::Point3 SteeringRegistry::Flee(const Point3& goal, const Point3& from, float speed) {
    return -Seek(goal, from, speed);
}

Graphics::Point3 SteeringRegistry::Arrive(const Point3& goal, const Point3& from, float limit, float rate) {
    Point3 d = goal - from;
    float length = d.Length();
    if (length < 0.01f) return {};
    // With limit 4 and rate 0.5, a distance of 10 gives speed 4 and a distance of 2 gives speed 1,
    // so the approach slows near the goal.
    return d * (std::min(limit, length * rate) / length);
}

Graphics::Point3 SteeringRegistry::ClampLength(const Point3& v, float a, float b) {
    float length = v.Length();
    // Written as a negation so that a NaN length returns here too.
    if (!(length > 0.01f)) return v;
    return v * (std::clamp(length, std::min(a, b), std::max(a, b)) / length);
}

} // namespace Tarnwick
