/*
 * A steering step turns elapsed time into a new position, heading and velocity. Steer takes the
 * target and look offset stored by SetTarget, moves the goal to a tangent point when the actor
 * must end up facing a point, limits turn and speed, then records the result and passes it to
 * SetPosition and SetHeading. The next step reads its starting speed from the velocity history, so
 * Halt and a load change how the actor moves on. Avoidance settings are read once, in the
 * constructor.
 */
#include "Mobile.h"
#include <algorithm>
#include <cmath>
#include "ActorModelManager.h"
#include "Angles.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {

namespace {
constexpr float HalfPi = 1.5707964f;
// Shared by lengths, distances and angles in radians: a change moves the arrival test and the
// smallest turn together.
constexpr float Small = 0.01f;
} // namespace

Mobile::Mobile(const std::string& modelName)
    : m_mobileModelName(modelName), m_warningDistance(0), m_warningAngle(0),
      m_criticalFromBox(false), m_criticalExtents{0, 0, 0, 0}, m_weight(0),
      m_defaultPolicy(AvoidancePolicy::SidestepObstacle), m_againstLighter(AvoidancePolicy::None),
      m_againstSame(AvoidancePolicy::None), m_againstHeavier(AvoidancePolicy::None), m_avoidance{true, true, true},
      m_backingUp(false), m_reverse(false), m_backingTimer(0), m_hasTarget(false), m_arrive(false),
      m_registered(false) {
    // Avoidance is not applied: a model file that cannot be read leaves the
    // settings empty rather than the actor unmade.
    ActorModelManager::AvoidanceSettings settings;
    try {
        settings = ActorModelManager::GetInstance().GetSteering(modelName);
    } catch (const Error& e) {
        ExceptionLog::GetInstance().LogWarning("No steering settings for the model " + modelName + ": " +
                                                   e.GetMessage(),
                                               __FILE__, TARNWICK_STAMP, __LINE__);
    } catch (const std::exception& e) {
        ExceptionLog::GetInstance().LogWarning("No steering settings for the model " + modelName + ": " + e.what(),
                                               __FILE__, TARNWICK_STAMP, __LINE__);
    }
    m_warningDistance = settings.warningDistance;
    m_warningAngle = settings.warningAngle;
    m_criticalFromBox = settings.noCriticalDistance;
    if (m_criticalFromBox) {
        // The box the part has while it is being built.
        Box box = Mobile::GetBoundingBox();
        // The minimum sides are negated so that extents count outwards: z from -2 to 3 gives 3 and
        // 2.
        m_criticalExtents = {box.maximum.z, -box.minimum.z, -box.minimum.x, box.maximum.x};
    } else {
        m_criticalExtents.fill(settings.criticalDistance);
    }
    m_weight = uint8_t(settings.weight & 0xFF);
    m_againstLighter = SteeringRegistry::PolicyFromName(settings.againstLighter);
    m_againstSame = SteeringRegistry::PolicyFromName(settings.againstSame);
    m_againstHeavier = SteeringRegistry::PolicyFromName(settings.againstHeavier);
    for (float extent : m_criticalExtents)
        if (extent != 0) m_registered = true;
    if (m_registered) SteeringRegistry::GetInstance().Add(this);
}

Mobile::~Mobile() {
    if (m_registered) SteeringRegistry::GetInstance().Remove(this);
}

AvoidancePolicy Mobile::GetPolicy(int which) const {
    switch (which) {
    case 0: return m_defaultPolicy;
    case 1: return m_againstLighter;
    case 2: return m_againstSame;
    case 3: return m_againstHeavier;
    default: return AvoidancePolicy::None;
    }
}

void Mobile::Serialize(Serializer& s) {
    s.Mark("Mobile");
    s.SerializeByte(m_avoidance[0]);
    s.SerializeByte(m_avoidance[2]);
    s.SerializeByte(m_backingUp);
    s.SerializeByte(m_reverse);
    s.SerializeInt(m_backingTimer);
    s.SerializeByte(m_hasTarget);
    for (Point3* v : {&m_target, &m_look}) {
        s.SerializeInt(v->x);
        s.SerializeInt(v->y);
        s.SerializeInt(v->z);
    }
    // The histories are not in the stream. Clearing them on reading keeps motion from before the
    // load out, and GetVelocity answers zero until the next recorded step.
    if (s.IsReading()) {
        m_velocities.Clear();
        m_positions.Clear();
        m_headings.Clear();
        m_visited.Clear();
    }
    s.Mark("EndMobile");
}

void Mobile::Record(const Point3& position, const Point3& heading, const Point3& velocity) {
    m_positions.Push(position);
    m_headings.Push(heading);
    m_velocities.Push(VelocitySample{velocity, m_reverse});
}

void Mobile::Halt() { Record(GetPosition(), GetHeading(), Point3()); }

Mobile::Point3 Mobile::GetUpAxis() {
    IEngine* engine = EngineProvider::GetEngine();
    return engine ? engine->GetUpVector() : Point3(0, 1, 0);
}

Mobile::Point3 Mobile::GetVelocity() { return m_velocities.Empty() ? Point3() : m_velocities.Newest().velocity; }

float Mobile::GetSteerParameter(int) { return 0; }

void Mobile::SetTarget(const Point3& point, bool arrive, const Point3& lookPoint) {
    m_target = point;
    // Stored as an offset from the target. SetTargetPoint passes the target itself as look point,
    // which gives zero and makes Steer skip the turning circle.
    m_look = lookPoint - point;
    m_hasTarget = true;
    m_arrive = arrive;
}

void Mobile::SetTargetPoint(const Point3& point, bool arrive) { SetTarget(point, arrive, point); }

float Mobile::GetSize() { return 0; }

Mobile::Box Mobile::GetBoundingBox() { return {}; }

void Mobile::SetAvoidanceSwitches(bool a, bool b, bool c) { m_avoidance = {a, b, c}; }

float Mobile::TurningRadius() {
    float turnSpeed = GetSteerParameter(TurnSpeed);
    return turnSpeed > 0 ? GetSteerParameter(CurveSpeed) / turnSpeed : 0;
}

bool Mobile::InsideTurningCircle(const Point3& position, const Point3& heading, const Point3& target) {
    if (!(GetSteerParameter(MinCurveSpeed) > 0)) return false;
    Point3 toTarget = target - position;
    if (toTarget.Length() < Small) return false;
    // A target straight ahead or behind is on no side.
    Point3 axis = heading.Cross(toTarget);
    if (!(axis.Length() > 1e-6f)) return false;
    float radius = TurningRadius();
    // The axis swings the heading towards the target, so the centre lies on the target's side.
    // With radius 3 and the target 1 straight to the side, the distance is 2: inside.
    Point3 centre = position + Angles::Rotate(heading, axis, HalfPi).Normalised() * radius;
    return Distance(target, centre) < radius;
}

Mobile::Point3 Mobile::TurnCircleCentre(const Point3& target, const Point3& look, float angle) {
    if (!(GetSteerParameter(MinCurveSpeed) > 0)) return target;
    // The circle passes through the target with the look direction as its tangent there; the sign
    // of the angle picks its side.
    Point3 side = Angles::Rotate(look, GetUpAxis(), angle >= 0 ? HalfPi : -HalfPi).Normalised();
    return target + side * TurningRadius();
}

// A place counts as visited only while avoidance pushes the actor about.
bool Mobile::RecentlyVisited(const Point3& position) {
    if (m_forces[1].Length() < Small && m_forces[2].Length() < Small) return false;
    for (size_t i = 0; i < m_visited.Size(); ++i)
        if (Distance(m_visited[i], position) <= 3) return true;
    m_visited.Push(position);
    return false;
}

float Mobile::Steer(float time) {
    m_forces.fill(Point3());
    if (time == 0) return 0;
    const float speed = GetSteerParameter(Speed), curveSpeed = GetSteerParameter(CurveSpeed);
    const float minCurveSpeed = GetSteerParameter(MinCurveSpeed), acceleration = GetSteerParameter(Acceleration);
    const float deceleration = GetSteerParameter(Deceleration), turnSpeed = GetSteerParameter(TurnSpeed);
    const float tolerance = GetSteerParameter(TurnTolerance);
    const Point3 position = GetPosition(), heading = GetHeading(), up = GetUpAxis();

    const float v = GetVelocity().Length();
    // The speeds reachable in this step: at speed 4 with deceleration 10, acceleration 5, limit
    // 4.2 and time 0.1, the window is 3 to 4.2.
    float low = std::max(v - deceleration * time, 0.0f);
    float high = std::min(v + acceleration * time, speed);

    // Seek the target, or arrive at it, along the turning circle that ends
    // facing the look point.
    if (m_hasTarget) {
        Point3 goal = m_target;
        if (!m_look.IsZero()) {
            float angle = Angles::Signed(heading, m_look, up);
            Point3 centre = TurnCircleCentre(m_target, m_look, angle);
            float radius = minCurveSpeed > 0 ? TurningRadius() : 0;
            Point3 rel = position - centre;
            float distance = rel.Length();
            // Inside the circle the cosine is not defined: the goal stays the target.
            if (distance > radius) {
                // The angle at the centre between the actor and the tangent point. With radius 3
                // and distance 5 its cosine is 0.6, and the goal lies 3 from the centre and 4 from
                // the actor.
                float phi = std::acos(std::clamp(radius / distance, -1.0f, 1.0f));
                if (std::fabs(phi) > Small) {
                    Point3 r = rel * (radius / distance);
                    float c = std::cos(phi), s = std::sin(phi);
                    goal = centre + Point3(r.x * c - r.z * s, r.y, r.x * s + r.z * c);
                }
            }
        }
        if (m_arrive) {
            m_forces[0] = SteeringRegistry::Arrive(goal, position, speed, deceleration);
            float length = m_forces[0].Length();
            // A weak arrival force is raised to length 10, so 2.5 is scaled by 4, and the speed
            // window below limits it. A zero force stays zero.
            if (length > 0 && length < 10) m_forces[0] = m_forces[0] * (10 / length);
        } else {
            m_forces[0] = SteeringRegistry::Seek(goal, position, speed);
        }
    }

    // Back up for a while when the target lies inside the turning circle.
    if (m_backingUp) {
        m_backingTimer += time;
    } else {
        m_backingTimer = 0;
        Point3 h = m_reverse ? -heading : heading;
        // Without a target the actor's own position is tested, which InsideTurningCircle rejects
        // as too close, so backing up does not start.
        Point3 reference = m_hasTarget ? m_target : position;
        if (InsideTurningCircle(position, h, reference) && !RecentlyVisited(position)) {
            m_backingUp = true;
            m_reverse = !m_reverse;
        }
    }

    const float sign = m_backingUp ? -1.0f : 1.0f;
    Point3 desired =
        m_forces[0] * sign + m_forces[1] * (2 * sign) + m_forces[2] * (3 * sign) + m_forces[3] * (50 * sign);
    if (desired.Length() < Small) desired = Point3();
    Point3 direction = desired.IsZero() ? heading : desired;
    // Backing up flips the force and reverse flips the facing back: a seek force of (0, 0, 4)
    // moves the actor along -z while it still faces +z.
    if (m_reverse) direction = -direction;

    // Turn within the turn speed; a sharp turn slows down to the curve speeds.
    Point3 newHeading = direction;
    Point3 velocityVector = desired;
    float turnTime = 0;
    float angle = Angles::Signed(heading, direction, up);
    if (std::fabs(angle) > Small) {
        // The part of the angle that fits into the time; step - angle then turns the wanted
        // direction back by the rest. Angle 1, turn speed 2 and time 0.1 give a step of 0.2 and a
        // rotation of -0.8. Without a turn speed the whole angle is turned at once.
        float step = turnSpeed > 0 ? std::min(std::fabs(angle), turnSpeed * time) : std::fabs(angle);
        if (angle < 0) step = -step;
        turnTime = turnSpeed > 0 ? std::fabs(step) / turnSpeed : 0;
        if (std::fabs(angle) <= tolerance) {
            newHeading = Angles::Rotate(direction, up, step - angle);
        } else {
            // Beyond the tolerance the movement itself follows the limited turn. Normalising drops
            // the force's length, leaving the speed to the window.
            velocityVector = Angles::Rotate(desired, up, step - angle).Normalised();
            if (velocityVector.IsZero())
                newHeading = Angles::Rotate(direction, up, step - angle);
            else
                newHeading = m_reverse ? -velocityVector : velocityVector;
            // Braking still obeys the deceleration: from speed 10 with a low of 9 and a curve
            // speed of 5, high is raised to 9. A minimum curve speed of 0 pins high to low.
            float sharpLow = std::max(low, minCurveSpeed);
            float sharpHigh = std::min(curveSpeed, v + acceleration * time);
            if (minCurveSpeed == 0)
                sharpHigh = sharpLow;
            else if (sharpLow > sharpHigh && v > sharpLow)
                sharpHigh = sharpLow;
            low = sharpLow;
            high = sharpHigh;
        }
    }

    Point3 velocity = SteeringRegistry::ClampLength(velocityVector, low, high);
    Point3 step = velocity;
    float travelTime = 0;
    if (m_hasTarget && high > 0) {
        step = velocity * time;
        float distance = Distance(position, m_target);
        float length = step.Length();
        // Keeps the step from overshooting: a step of 2 with 1.5 left is scaled by 0.75, and the
        // recorded velocity shrinks with it.
        if (length > distance && length > 0) step = step * (distance / length);
        travelTime = time;
    }

    Point3 newPosition = position + step;
    Point3 recorded = step * (1.0f / std::max(travelTime, 0.00001f));
    if (m_hasTarget) {
        float whole = Distance(position, newPosition);
        float via = Distance(position, m_target) + Distance(m_target, newPosition);
        // The target is reached when the way through it is no longer than the step. On a straight
        // approach a remainder r adds 2r, so r may be at most 0.005.
        if (std::fabs(whole - via) <= Small) m_hasTarget = false;
    }
    newHeading = newHeading.Normalised();
    if (newHeading.IsZero()) newHeading = heading;
    Record(newPosition, newHeading, recorded);
    SetPosition(newPosition);
    SetHeading(newHeading);

    // The timer is 0 in the step that starts backing up, so with steps of 0.25 three run
    // backwards. This follows Record, which stores m_reverse with the sample.
    if (m_backingTimer >= BackingTime) m_backingUp = m_reverse = false;
    return std::max(turnTime, travelTime);
}

} // namespace Tarnwick
