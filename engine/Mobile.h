#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "Graphics/Point3.h"
#include "SteeringRegistry.h"

namespace Tarnwick {

class Sequence;
class Serializer;

// The steering part of an actor: it keeps the target of the order being run
// and turns a frame's time into a new position, heading and velocity within
// the speed window and turn limits of the actor's walk, along a turning circle
// when asked to arrive facing a point, backing up when the target lies inside
// that circle. It keeps a short history of its trajectory and the model's
// collision-avoidance settings.
class Mobile {
public:
    using Point3 = Graphics::Point3;
    struct Box {
        Point3 minimum, maximum;
    };
    struct VelocitySample {
        Point3 velocity;
        bool reverse = false;
    };
    // Indexes of GetSteerParameter.
    enum SteerParameter {
        Speed = 0,
        CurveSpeed = 1,
        MinCurveSpeed = 2,
        Acceleration = 3,
        Deceleration = 4, // acceleration x brake power
        TurnSpeed = 5,    // radians per second
        TurnTolerance = 6 // radians
    };
    static constexpr size_t HistoryLength = 10;
    static constexpr float BackingTime = 0.5f;

    // The newest entries, at most HistoryLength, held in place: steering
    // records one every step.
    template <typename T>
    class History {
    public:
        void Push(const T& value) {
            m_items[(m_first + m_size) % HistoryLength] = value;
            if (m_size < HistoryLength)
                ++m_size;
            else
                m_first = (m_first + 1) % HistoryLength;
        }
        void Clear() { m_first = m_size = 0; }
        size_t Size() const { return m_size; }
        bool Empty() const { return m_size == 0; }
        // 0 is the oldest.
        const T& operator[](size_t i) const { return m_items[(m_first + i) % HistoryLength]; }
        const T& Newest() const { return (*this)[m_size - 1]; }

    private:
        std::array<T, HistoryLength> m_items{};
        size_t m_first = 0, m_size = 0;
    };

    // Reads the model's avoidance settings; with any critical extent the part
    // takes part in avoidance.
    explicit Mobile(const std::string& modelName);
    Mobile(const Mobile&) = delete;
    Mobile& operator=(const Mobile&) = delete;
    virtual ~Mobile();

    virtual void Serialize(Serializer& serializer);
    // Records a standstill at the current place.
    virtual void Halt();
    virtual Point3 GetPosition() = 0;
    virtual Point3 GetHeading() = 0;
    virtual Point3 GetUpAxis();
    virtual Point3 GetVelocity();
    virtual float GetSteerParameter(int index);
    virtual void SetTarget(const Point3& point, bool arrive, const Point3& lookPoint);
    virtual void SetTargetPoint(const Point3& point, bool arrive);
    virtual float GetSize();
    virtual Box GetBoundingBox();
    virtual void SetPosition(const Point3& position) = 0;
    virtual void SetHeading(const Point3& heading) = 0;
    virtual Sequence* MoveTo(const Point3& position) = 0;

    // Spends up to the time on moving towards the target; answers the time used.
    float Steer(float time);
    void SetBackwards() { m_reverse = true; }
    void ClearBackwards() { m_reverse = false; }
    void SetAvoidanceSwitches(bool a, bool b, bool c);

    // Vc / W: zero for a model that turns at once (no turn speed).
    float TurningRadius();
    bool InsideTurningCircle(const Point3& position, const Point3& heading, const Point3& target);
    Point3 TurnCircleCentre(const Point3& target, const Point3& look, float angle);

    bool HasTarget() const { return m_hasTarget; }
    const Point3& GetTarget() const { return m_target; }
    const Point3& GetLookVector() const { return m_look; }
    bool IsArriving() const { return m_arrive; }
    bool IsBackingUp() const { return m_backingUp; }
    bool IsReverse() const { return m_reverse; }
    float GetBackingTimer() const { return m_backingTimer; }
    const std::array<bool, 3>& GetAvoidanceSwitches() const { return m_avoidance; }
    const History<VelocitySample>& GetVelocityHistory() const { return m_velocities; }
    const History<Point3>& GetPositionHistory() const { return m_positions; }
    const History<Point3>& GetHeadingHistory() const { return m_headings; }
    const std::array<float, 4>& GetCriticalExtents() const { return m_criticalExtents; }
    AvoidancePolicy GetPolicy(int which) const; // 0 default, 1 lighter, 2 same, 3 heavier
    float GetWarningDistance() const { return m_warningDistance; }
    float GetWarningAngle() const { return m_warningAngle; }
    uint8_t GetWeight() const { return m_weight; }

protected:
    std::string m_mobileModelName;

private:
    bool RecentlyVisited(const Point3& position);
    void Record(const Point3& position, const Point3& heading, const Point3& velocity);

    float m_warningDistance;
    float m_warningAngle;
    bool m_criticalFromBox;
    std::array<float, 4> m_criticalExtents;
    uint8_t m_weight;
    AvoidancePolicy m_defaultPolicy;
    AvoidancePolicy m_againstLighter, m_againstSame, m_againstHeavier;
    std::array<bool, 3> m_avoidance;
    std::array<Point3, 4> m_forces; // seek, then the avoidance terms
    bool m_backingUp;
    bool m_reverse;
    float m_backingTimer;
    Point3 m_target;
    Point3 m_look;
    bool m_hasTarget;
    bool m_arrive;
    History<VelocitySample> m_velocities;
    History<Point3> m_positions;
    History<Point3> m_headings;
    History<Point3> m_visited;
    bool m_registered;
};

} // namespace Tarnwick
