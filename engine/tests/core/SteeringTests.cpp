// Steering: the vector operations, rotations and angles, seek and arrive
// within the speed window, sharp turns, the turning circle and backing up,
// the trajectory history, static obstacles and the save blocks.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include "ActorModelManager.h"
#include "Angles.h"
#include "Fakes/FakeEngine.h"
#include "Immobile.h"
#include "Matrix3.h"
#include "Mobile.h"
#include "SaveBytes.h"
#include "SteeringRegistry.h"

using namespace Tarnwick;
using Graphics::Point3;

namespace {

// Drives a minimal steered body through single frames and compares where it ends up, how fast it
// is and where it faces with numbers worked out by hand. Body keeps position and heading in plain
// fields and hands its tuning values to Mobile by index, so a test sets the values, gives a
// target, calls Steer with a frame time and reads the result. The fixture sets up the engine and
// the default actor model, which have to exist before a Body is made. Registered objects are held
// in a registry shared by the whole program, so the tests compare its counts with those from
// before.
constexpr float Pi = 3.14159265f;
float Radians(float degrees) { return degrees * Pi / 180; }

void ExpectNear(const Point3& a, const Point3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A steered point with the walk values of the test.
class Body : public Mobile {
public:
    explicit Body(const std::string& model = "SteeringBody") : Mobile(model) {}
    Point3 GetPosition() override { return position; }
    Point3 GetHeading() override { return heading; }
    void SetPosition(const Point3& p) override { position = p; }
    void SetHeading(const Point3& h) override { heading = h; }
    Sequence* MoveTo(const Point3&) override { return nullptr; }
    // The range check comes before the cast, because a negative index turned into size_t would be
    // a huge one. An index outside 0 to 6 reads as 0.
    float GetSteerParameter(int index) override { return index >= 0 && index < 7 ? values[size_t(index)] : 0; }
    // Angles are given here in degrees and stored in radians, the unit Mobile reads. The order of
    // the arguments is the order of the indices in GetSteerParameter, so neither can change alone.
    void Set(float speed, float curveSpeed, float minCurveSpeed, float acceleration, float deceleration,
             float turnDegrees, float toleranceDegrees) {
        values = {speed,
                  curveSpeed,
                  minCurveSpeed,
                  acceleration,
                  deceleration,
                  Radians(turnDegrees),
                  Radians(toleranceDegrees)};
    }
    float Speed() { return GetVelocity().Length(); }

    Point3 position, heading{0, 0, 1};
    // Same order as in Set, but already in radians. An acceleration of 1000 allows a gain of 100
    // in a frame of 0.1 s, so a default body reaches its speed of 20 in the first step.
    std::array<float, 7> values{20, 20, 0, 1000, 1000, 2 * Pi, 2 * Pi};
};

// Members are constructed before the constructor's body runs and destroyed after the destructor's
// body. The engine in scope is therefore up both when the model is set and when the models are
// cleared.
struct Steering : ::testing::Test {
    Steering() { ActorModelManager::GetInstance().SetModel("SteeringBody", {}); }
    ~Steering() override { ActorModelManager::GetInstance().Clear(); }
    Fakes::ScopedEngine scope; // the up axis is +y
};

} // namespace

TEST(SteeringMath, VectorOperationsRotationsAndAngles) {
    using R = SteeringRegistry;
    ExpectNear(R::Seek({10, 0, 0}, {0, 0, 0}, 5), {5, 0, 0}, 1e-6f, "seek");
    ExpectNear(R::Flee({10, 0, 0}, {0, 0, 0}, 5), {-5, 0, 0}, 1e-6f, "flee");
    ExpectNear(R::Seek({0.005f, 0, 0}, {0, 0, 0}, 5), {}, 0, "closer than 0.01 is zero");
    // The distance times the rate, 10 x 2 = 20, is over the limit of 5, so 5 remains. In the next
    // check 2 x 2 = 4 is under it and is used as it is.
    ExpectNear(R::Arrive({10, 0, 0}, {0, 0, 0}, 5, 2), {5, 0, 0}, 1e-6f, "arrive at the limit");
    ExpectNear(R::Arrive({2, 0, 0}, {0, 0, 0}, 5, 2), {4, 0, 0}, 1e-6f, "arrive by distance");
    // The length is 5 and the lower of the two bounds is 8, so the vector is scaled by 1.6. The
    // next check scales it by 2 / 5 = 0.4.
    ExpectNear(R::ClampLength({3, 4, 0}, 10, 8), {4.8f, 6.4f, 0}, 1e-5f, "clamped up, bounds in any order");
    ExpectNear(R::ClampLength({3, 4, 0}, 0, 2), {1.2f, 1.6f, 0}, 1e-5f, "clamped down");
    // The length of 0.005 is below the minimum of 1, yet the vector comes back unchanged and is
    // not stretched two hundredfold in a direction that is mostly rounding.
    ExpectNear(R::ClampLength({0.005f, 0, 0}, 1, 2), {0.005f, 0, 0}, 0, "too short to rescale");

    const Point3 up(0, 1, 0), south(0, 0, 1), east(1, 0, 0);
    // Rotations are right-handed: about +y, +z turns to +x. The signs of the signed angles below
    // follow the same rule.
    ExpectNear(Matrix3(up, Pi / 2) * south, east, 1e-6f, "a quarter turn about up");
    ExpectNear(Matrix3(Point3(0, 2, 0), Pi) * east, -east, 1e-6f, "the axis need not be unit length");
    ExpectNear(Matrix3(Point3(), 1) * east, east, 0, "a zero axis turns nothing");
    // The fourth row is atan(0.05) = 0.04996, which the signed angle reports in full while the
    // unsigned one drops it to 0. A zero vector has no direction and gives 0 for both.
    struct Case {
        Point3 a, b;
        float signedAngle, unsignedAngle;
    } const cases[] = {
        {south, east, Pi / 2, Pi / 2},
        {east, south, -Pi / 2, Pi / 2},
        {south, -south, Pi, 0}, // nearly (anti)parallel counts as 0 for the unsigned one
        {south, Point3(0.05f, 0, 1), 0.0499584f, 0},
        {south, Point3(1, 0, -1), 3 * Pi / 4, 3 * Pi / 4},
        {south, Point3(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angles::Signed(c.a, c.b, up), c.signedAngle, 1e-5f);
        EXPECT_NEAR(Angles::Unsigned(c.a, c.b), c.unsignedAngle, 1e-5f);
    }
    EXPECT_NEAR(Angles::Signed2D(1, 0, 0, 1), Pi / 2, 1e-6f);
    EXPECT_NEAR(Angles::Signed2D(0, 1, 1, 0), -Pi / 2, 1e-6f);
    // Opposite vectors give exactly 0 here, whereas Angles::Signed gives Pi for them in the table
    // above.
    EXPECT_EQ(Angles::Signed2D(1, 0, -1, 0), 0.0f);
}

// The expected steps are speed x 0.1 s. At distance 8 the speed is 8 x 2 = 16, so the step is 1.6;
// at distance 3 it would be 6 and is raised to 10, so the step is 1. At 0.5 that same step of 1
// would overshoot, and the body lands on the target instead.
TEST_F(Steering, SeekAndArriveWithinTheSpeedWindow) {
    // Speed 20, deceleration 2 (the arrive rate), a frame of 0.1 s from standstill.
    struct Case {
        float distance;
        bool arrive;
        float expectedStep;
        bool reached;
    } const cases[] = {
        {50, true, 2.0f, false},  // at the speed limit
        {8, true, 1.6f, false},   // slowed by distance x rate
        {3, true, 1.0f, false},   // never below 10 a second while arriving
        {0.5f, true, 0.5f, true}, // stops on the target
        {8, false, 2.0f, false},  // seek keeps the top speed
    };
    for (const Case& c : cases) {
        Body body;
        // The acceleration is high enough not to limit the first frame, and with 360 degrees of
        // tolerance no turn counts as sharp, so only the arrive rule shapes the result.
        body.Set(20, 20, 0, 1000, 2, 360, 360);
        body.SetTargetPoint(Point3(0, 0, c.distance), c.arrive);
        float used = body.Steer(0.1f);
        // The whole frame counts as used, even in the row where the target is reached partway
        // through it.
        EXPECT_FLOAT_EQ(used, 0.1f) << c.distance;
        EXPECT_NEAR(body.position.z, c.expectedStep, 1e-5f) << c.distance << (c.arrive ? " arrive" : " seek");
        EXPECT_EQ(body.HasTarget(), !c.reached) << c.distance;
    }

    // The speed grows by the acceleration and falls by the deceleration.
    Body body;
    // An acceleration of 50 adds 50 x 0.1 = 5 in each frame. The target is 1000 away, so it cannot
    // be reached and end the movement early.
    body.Set(20, 20, 0, 50, 1000, 360, 360);
    body.SetTargetPoint(Point3(0, 0, 1000), false);
    body.Steer(0.1f);
    EXPECT_NEAR(body.Speed(), 5, 1e-4f);
    body.Steer(0.1f);
    EXPECT_NEAR(body.Speed(), 10, 1e-4f);

    // No time, no step: only the forces are cleared.
    Point3 before = body.position;
    EXPECT_EQ(body.Steer(0), 0.0f);
    EXPECT_EQ(body.position, before);
}

// The first frame gains 100 x 0.1 = 10. The quarter turn is beyond the 30 degrees of tolerance, so
// the second frame brakes by 50 x 0.1 = 5. That leaves 5 where the minimum curve speed is 0, and 8
// where the minimum of 8 stops the braking. The curve speed of 12 is above both and does not show.
TEST_F(Steering, SharpTurnsBrakeToTheCurveSpeedsAndTurnWithinTheTurnSpeed) {
    struct Case {
        float minCurveSpeed;
        float expectedSpeed; // after a sharp turn from 10
    } const cases[] = {{0, 5}, {8, 8}};
    for (const Case& c : cases) {
        Body body;
        // Speed 20, curve speed 12, deceleration 50, 90 degrees a second, 30 degrees of tolerance.
        body.Set(20, 12, c.minCurveSpeed, 100, 50, 90, 30);
        body.SetTargetPoint(Point3(0, 0, 1000), false);
        body.Steer(0.1f); // 10 units a second straight ahead
        ASSERT_NEAR(body.Speed(), 10, 1e-4f);
        // The target is set relative to the position already reached, which makes the turn exactly
        // 90 degrees.
        body.SetTargetPoint(body.position + Point3(1000, 0, 0), false); // a quarter turn to the east
        float used = body.Steer(0.1f);
        EXPECT_NEAR(body.Speed(), c.expectedSpeed, 1e-3f) << c.minCurveSpeed;
        // Rounding can push the dot product slightly beyond 1, where acos returns NaN, hence the
        // clamp.
        float turned = std::acos(std::clamp(body.heading.Dot(Point3(0, 0, 1)), -1.0f, 1.0f));
        EXPECT_NEAR(turned, Radians(9), 1e-4f) << "90 degrees a second for 0.1 s";
        EXPECT_FLOAT_EQ(used, 0.1f);
    }

    // Without a turn speed the heading turns at once, and nothing divides by it.
    Body instant;
    // The minimum curve speed is 4 and not 0, so the radius of 0 comes from the missing turn speed
    // alone.
    instant.Set(20, 12, 4, 100, 50, 0, 30);
    EXPECT_EQ(instant.TurningRadius(), 0.0f);
    instant.SetTargetPoint(Point3(100, 0, 0), false);
    float used = instant.Steer(0.1f);
    EXPECT_FALSE(std::isnan(used));
    ExpectNear(instant.heading, Point3(1, 0, 0), 1e-5f, "turned at once");
}

TEST_F(Steering, TheTurningCircleAndBackingUpOfATargetInsideIt) {
    Body body;
    // Curve speed 10 at 90 degrees a second: a radius of 10 / (pi / 2).
    body.Set(20, 10, 4, 100, 100, 90, 45);
    // Speed divided by angular speed: 10 / 1.5708 = 6.37.
    const float radius = 10 / (Pi / 2);
    EXPECT_NEAR(body.TurningRadius(), radius, 1e-5f);
    const Point3 here, south(0, 0, 1);
    // A circle that touches the path has its centre one radius to the side, so the first target
    // lies on the centre and the second 0.5 from the centre on the other side. The third is two
    // radii away from the nearer centre.
    struct Case {
        Point3 target;
        bool inside;
    } const cases[] = {
        {Point3(radius, 0, 0), true},      // beside, on the circle's far side of its centre
        {Point3(-radius, 0, 0.5f), true},  // the other side has a circle too
        {Point3(3 * radius, 0, 0), false}, // beyond the circle
        {Point3(0, 0, 30), false},         // straight ahead: on no side
        {Point3(0.005f, 0, 0), false},     // too close to tell
    };
    for (const Case& c : cases) EXPECT_EQ(body.InsideTurningCircle(here, south, c.target), c.inside);
    ExpectNear(body.TurnCircleCentre(Point3(5, 0, 5), Point3(0, 0, 1), 1), Point3(5 + radius, 0, 5), 1e-4f,
               "turned toward the positive side");
    ExpectNear(body.TurnCircleCentre(Point3(5, 0, 5), Point3(0, 0, 1), -1), Point3(5 - radius, 0, 5), 1e-4f,
               "and toward the negative side");
    // With a minimum curve speed of 0 the body could turn on the spot, so there is no circle, and
    // the centre asked for is the point passed in.
    Body straight;
    straight.Set(20, 10, 0, 100, 100, 90, 45);
    EXPECT_FALSE(straight.InsideTurningCircle(here, south, Point3(radius, 0, 0))) << "no circle without Vmin";
    ExpectNear(straight.TurnCircleCentre(Point3(5, 0, 5), south, 1), Point3(5, 0, 5), 0, "the target itself");

    // A target inside the circle: back up with the reverse toggled for half a second, then forward again.
    body.SetTargetPoint(Point3(radius, 0, 0.5f), false);
    body.Steer(0.1f);
    EXPECT_TRUE(body.IsBackingUp());
    EXPECT_TRUE(body.IsReverse());
    EXPECT_LT(body.position.x, 0.0f) << "backing away from the target's side";
    // With the step above this makes five frames, or 0.5 s, and the body is still backing up. The
    // sixth call ends it and sets the reverse flag back.
    for (int i = 0; i < 4; ++i) body.Steer(0.1f);
    EXPECT_TRUE(body.IsBackingUp());
    body.Steer(0.1f);
    EXPECT_FALSE(body.IsBackingUp()) << "after 0.5 s";
    EXPECT_FALSE(body.IsReverse());
    // The bound of 100 frames makes a body that circles forever fail the check below instead of
    // hanging the run.
    for (int i = 0; i < 100 && body.HasTarget(); ++i) body.Steer(0.1f);
    EXPECT_FALSE(body.HasTarget()) << "reached in the end";
}

TEST_F(Steering, ArrivingFacingAPointGoesRoundTheCircleAndTheHistoryStaysShort) {
    Body body;
    body.Set(20, 10, 4, 100, 100, 90, 60);
    body.SetTarget(Point3(0, 0, 40), true, Point3(10, 0, 40));
    // The look vector is the point to face minus the target, (10, 0, 40) - (0, 0, 40), and is not
    // normalised.
    EXPECT_EQ(body.GetLookVector(), Point3(10, 0, 0));
    body.Steer(0.1f);
    // The target is straight ahead at x = 0, so a body steering directly at it would never leave
    // that line.
    EXPECT_GT(body.position.x, 0.0f) << "the goal is on the circle, not the target";
    for (int i = 0; i < 200 && body.HasTarget(); ++i) body.Steer(0.1f);
    EXPECT_FALSE(body.HasTarget());
    // Equality checks both ends: the run has to fill the histories, and further steps must not
    // make them grow.
    EXPECT_EQ(body.GetPositionHistory().Size(), Mobile::HistoryLength);
    EXPECT_EQ(body.GetHeadingHistory().Size(), Mobile::HistoryLength);
    EXPECT_EQ(body.GetVelocityHistory().Size(), Mobile::HistoryLength);
    body.Halt();
    EXPECT_EQ(body.Speed(), 0.0f);
    EXPECT_EQ(body.GetVelocityHistory().Size(), Mobile::HistoryLength);
}

TEST_F(Steering, SaveBlocksAndObstacles) {
    using namespace Tarnwick::Fakes;
    Body saved;
    // The target is about 3.7 away and a frame at speed 20 covers at most 2, so the target is
    // still set when the block is written.
    saved.SetTarget(Point3(1, 2, 3), true, Point3(4, 2, 3));
    saved.SetAvoidanceSwitches(false, true, true);
    saved.Steer(0.1f);
    Bytes bytes = Write([&](Serializer& s) { saved.Serialize(s); });
    Body loaded;
    // A step before loading gives this body movement of its own, so the checks below show that
    // reading replaces it.
    loaded.Steer(0.1f);
    Read(bytes, [&](Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.HasTarget(), saved.HasTarget());
    EXPECT_EQ(loaded.GetTarget(), Point3(1, 2, 3));
    EXPECT_EQ(loaded.GetLookVector(), Point3(3, 0, 0));
    EXPECT_FALSE(loaded.GetAvoidanceSwitches()[0]);
    EXPECT_TRUE(loaded.GetVelocityHistory().Empty()) << "the histories start again";

    SteeringRegistry& registry = SteeringRegistry::GetInstance();
    const size_t before = registry.GetImmobiles().size();
    {
        Immobile none(Point3(1, 0, 1), 0);
        EXPECT_FALSE(none.IsRegistered());
        // The 2 is the full edge length: the box reaches 1 to each side of its position on all
        // three axes, which puts the minimum at (0, -1, 0).
        Immobile crate(Point3(1, 0, 1), 2);
        EXPECT_EQ(crate.GetMinimum(), Point3(0, -1, 0));
        // The corners are mixed on purpose: the bounds are sorted on each axis into (0, 0, 0) and
        // (4, 3, 2). The position is the middle in x and z but the bottom in y.
        Immobile wall = Immobile::FromCorners(Point3(4, 0, 0), Point3(0, 3, 2));
        EXPECT_TRUE(wall.IsRegistered());
        EXPECT_EQ(wall.GetPosition(), Point3(2, 0, 1));
        EXPECT_EQ(wall.GetMaximum(), Point3(4, 3, 2));
        Immobile copy(crate);
        // The crate, the wall and the copy count, since copying registers the new object as well.
        // The obstacle of size 0 does not.
        EXPECT_EQ(registry.GetImmobiles().size(), before + 3);

        Bytes block = Write([&](Serializer& s) { wall.Serialize(s); });
        Read(block, [&](Serializer& s) { none.Serialize(s); });
        EXPECT_TRUE(none.IsRegistered()) << "the saved flag registers it";
        EXPECT_EQ(none.GetMaximum(), Point3(4, 3, 2));
        EXPECT_EQ(registry.GetImmobiles().size(), before + 4);
    }
    // Each obstacle leaves the registry when it is destroyed, including the one that was
    // registered only by reading a block.
    EXPECT_EQ(registry.GetImmobiles().size(), before);

    // A model's critical distance puts its actors in the registry.
    ActorModelManager::Model careful;
    careful.steering.criticalDistance = 3;
    // The model has to be set before the guarded body is constructed, as the registry is checked
    // right after construction.
    ActorModelManager::GetInstance().SetModel("Careful", careful);
    const size_t mobiles = registry.GetMobiles().size();
    {
        Body plain;
        EXPECT_EQ(registry.GetMobiles().size(), mobiles) << "no critical extent";
        Body guarded("Careful");
        EXPECT_EQ(registry.GetMobiles().size(), mobiles + 1);
        // The parentheses keep the preprocessor from splitting the macro's arguments at the commas
        // inside the braces. The single distance of 3 fills all four extents.
        EXPECT_EQ(guarded.GetCriticalExtents(), (std::array<float, 4>{3, 3, 3, 3}));
        EXPECT_EQ(guarded.GetPolicy(0), AvoidancePolicy::SidestepObstacle);
    }
    EXPECT_EQ(registry.GetMobiles().size(), mobiles);
}
