// The game camera on an Ogre root without a display: its settings, its
// ground point and the motions about it, edge scrolling, custom views, floors
// and its save block.
#include <gtest/gtest.h>
#include <OGRE/OgreCamera.h>
#include <cmath>
#include <memory>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Scene/GameScene.h"
#include "SaveBytes.h"
#include "ProgramWide.h"
#include "Settings.h"
#include "Tools/Toolbox.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Ogre::Vector2;
using Ogre::Vector3;

namespace {

constexpr float Degree = 0.017453292f;
const std::string Camera = "/SETTINGS/INPUT/CAMERA/";

struct CameraFixture : ::testing::Test {
    // Before the camera, which reads them when it is made.
    ScopedSettings settings;

    CameraFixture() {
        GraphicsHeadless::Engine();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene::GetInstance().SetCamera(camera);
    }
    ~CameraFixture() override {
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    Vector3 Position() {
        auto p = camera->GetPosition();
        return Vector3(p.x, p.y, p.z);
    }
    Vector3 Direction() {
        auto d = camera->GetDirection();
        return Vector3(d.x, d.y, d.z).normalisedCopy();
    }
    Vector3 Right() {
        auto r = camera->GetRight();
        return Vector3(r.x, r.y, r.z).normalisedCopy();
    }
    // A frame of the free camera with the mouse at (x, y) of a 1024 x 768 window.
    void Frame(int x = 512, int y = 384) {
        GameCamera::FrameInput input;
        input.mouseX = x, input.mouseY = y, input.width = 1024, input.height = 768;
        camera->Update(input);
    }
    static void Set(const std::string& key, int value) {
        Tarnwick::Settings::GetInstance().SetInt(Camera + key, value);
    }

    std::shared_ptr<GameCamera> camera;
};

} // namespace

TEST_F(CameraFixture, TheDefaultViewLooksDownAtTheOriginFrom550) {
    EXPECT_FLOAT_EQ(Position().y, 550.0f);
    Vector2 g = camera->GetGroundPoint();
    EXPECT_NEAR(g.x, 0.0f, 1e-3f);
    EXPECT_NEAR(g.y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->GetElevation(), -62 * Degree, 1e-4f);
    EXPECT_NEAR(camera->GetOgreCamera()->getFOVy().valueRadians(), 40 * Degree, 1e-5f);
    // Yawed -45 degrees from looking along +z: the view runs toward -x, +z.
    EXPECT_NEAR(std::atan2(Direction().x, Direction().z), -45 * Degree, 1e-4f);
    EXPECT_EQ(camera->GetMinDistance(), 300);
    EXPECT_EQ(camera->GetMaxDistance(), 1050);
    EXPECT_FLOAT_EQ(camera->GetMinPitch(), -85 * Degree);
    EXPECT_FLOAT_EQ(camera->GetMaxPitch(), -40 * Degree);
    EXPECT_FLOAT_EQ(camera->GetScrollSpeedNear(), 3.0f);
    EXPECT_FLOAT_EQ(camera->GetScrollSpeedFar(), 6.0f);
    EXPECT_FLOAT_EQ(camera->GetFloorHeight(), 30.0f);
    EXPECT_EQ(camera->GetView(), GameCamera::FreeCamera);
}

TEST_F(CameraFixture, SettingsOutOfRangeAreClampedNotRefused) {
    Set("MIN_PITCH", -120);
    Set("MAX_PITCH", 10);
    Set("DEFAULT_HEIGHT", 2000);
    Set("MIN_HEIGHT_PER_FLOOR", -5);
    Tarnwick::Settings::GetInstance().SetString(Camera + "SCROLL_SPEED_MAX_HEIGHT", "1");
    camera->ReadSettings();
    EXPECT_FLOAT_EQ(camera->GetMinPitch(), -90 * Degree);
    EXPECT_FLOAT_EQ(camera->GetMaxPitch(), 0.0f);
    EXPECT_EQ(camera->GetMinDistance(), 0);
    EXPECT_FLOAT_EQ(Position().y, 1050.0f);
    EXPECT_FLOAT_EQ(camera->GetScrollSpeedFar(), 3.0f);
}

TEST_F(CameraFixture, ScrollingStopsTheGroundPointOnTheLimits) {
    // The camera's right runs toward -x and -z, its back toward +x and -z: a
    // move along both crosses one side of the limits, along one a corner.
    const struct {
        int32_t minX, minZ, maxX, maxZ;
        float right, back;
        float x, z; // where the ground point stops
    } cases[] = {
        {-100, -100, 100, 100, 1000, 0, -100, -100},
        // Limits that differ on every side, scrolled far past each side and each far corner.
        {-300, -50, 120, 400, 1000, 1000, 0, -50},
        {-300, -50, 120, 400, -1000, -1000, 0, 400},
        {-300, -50, 120, 400, 1000, -1000, -300, 0},
        {-300, -50, 120, 400, -1000, 1000, 120, 0},
        {-300, -50, 120, 400, 1000, 0, -300, -50},
        {-300, -50, 120, 400, -1000, 0, 120, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + ", " + std::to_string(c.back));
        camera->SetLimits(c.minX, c.minZ, c.maxX, c.maxZ);
        camera->CenterOn(0, 0);
        camera->ClearMoved();
        const float height = Position().y;
        camera->Move(c.right, c.back);
        const Vector2 g = camera->GetGroundPoint();
        EXPECT_NEAR(g.x, c.x, 1e-2f);
        EXPECT_NEAR(g.y, c.z, 1e-2f);
        EXPECT_FLOAT_EQ(Position().y, height);
        EXPECT_TRUE(camera->HasMoved());
    }
    // A move of nothing only pulls the ground point back inside: from (120, 400) to the nearest corner.
    camera->ClearMoved();
    camera->SetLimits(-10, -20, 30, 40);
    camera->Move(0, 0);
    const Vector2 g = camera->GetGroundPoint();
    EXPECT_NEAR(g.x, 30.0f, 1e-3f);
    EXPECT_NEAR(g.y, 40.0f, 1e-3f);
    EXPECT_FALSE(camera->HasMoved());
}

TEST_F(CameraFixture, ZoomStaysInTheDistanceBandAndShortensTheLastStep) {
    struct Case {
        float start, step, expected;
    } cases[] = {
        {302, 5, 300},     // towards the ground point, stopped at the minimum
        {600, 5, 595},     // a plain step
        {1045, -10, 1050}, // away from it, stopped at the maximum
        {600, 0, 600},     // no step: nothing moves, nothing divides by it
        {600, 500, 300},   // a wheel notch that would pass the ground point
        {300, 700, 300},   // and one that would end far beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        camera->Zoom(camera->GetDistance() - c.start);
        ASSERT_NEAR(camera->GetDistance(), c.start, 1e-2f);
        camera->Zoom(c.step);
        EXPECT_NEAR(camera->GetDistance(), c.expected, 1e-2f);
    }
    // The ground point stays where it was.
    Vector2 g = camera->GetGroundPoint();
    EXPECT_NEAR(g.length(), 0.0f, 1e-2f);
}

TEST_F(CameraFixture, PitchTurnsAboutTheGroundPointAndStopsOnTheBand) {
    camera->Pitch(0.1f);
    EXPECT_NEAR(camera->GetElevation(), -62 * Degree - 0.1f, 1e-4f);
    const float distance = camera->GetDistance();
    camera->Pitch(1.0f);
    EXPECT_NEAR(camera->GetElevation(), -85 * Degree, 1e-4f);
    camera->Pitch(-3.0f);
    EXPECT_NEAR(camera->GetElevation(), -40 * Degree, 1e-4f);
    Vector2 g = camera->GetGroundPoint();
    EXPECT_NEAR(g.x, 0.0f, 1e-2f);
    EXPECT_NEAR(g.y, 0.0f, 1e-2f);
    EXPECT_NEAR(camera->GetDistance(), distance, 1e-2f);
}

TEST_F(CameraFixture, KeysOfTheShortcutsMoveZoomPitchAndTurnTheCamera) {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    Tarnwick::Graphics::KeyDetail none;
    auto fire = [&](int event) { keys.eventSignals[size_t(event)](none); };

    // Scroll_Up moves the ground point forward, along the view.
    const Vector3 view = Direction();
    fire(KeyShortcuts::Scroll_Up);
    Frame();
    Vector2 g = camera->GetGroundPoint();
    EXPECT_GT(g.x * view.x + g.y * view.z, 1.0f);
    EXPECT_EQ(camera->GetDirectionMask(), 0);

    // Zoom_In moves away from the ground point, Zoom_Out towards it.
    const float distance = camera->GetDistance();
    fire(KeyShortcuts::Zoom_In);
    EXPECT_NEAR(camera->GetDistance(), distance + 5, 1e-2f);
    fire(KeyShortcuts::Zoom_Out);
    EXPECT_NEAR(camera->GetDistance(), distance, 1e-2f);

    // Pitch_Down looks further down.
    const float elevation = camera->GetElevation();
    fire(KeyShortcuts::Pitch_Down);
    EXPECT_NEAR(camera->GetElevation(), elevation - 0.01f, 1e-4f);
    fire(KeyShortcuts::Pitch_Up);
    EXPECT_NEAR(camera->GetElevation(), elevation, 1e-4f);

    // Two Rotate_Right presses turn the view half round in 36 frames of 5 degrees.
    g = camera->GetGroundPoint();
    const Vector3 before = Direction();
    fire(KeyShortcuts::Rotate_Right);
    fire(KeyShortcuts::Rotate_Right);
    for (int i = 0; i < 35; ++i) Frame();
    EXPECT_FLOAT_EQ(camera->GetPendingTurn(), 5.0f);
    Frame();
    EXPECT_FLOAT_EQ(camera->GetPendingTurn(), 0.0f);
    const Vector3 after = Direction();
    EXPECT_NEAR(after.x, -before.x, 1e-3f);
    EXPECT_NEAR(after.z, -before.z, 1e-3f);
    Vector2 turned = camera->GetGroundPoint();
    EXPECT_NEAR(turned.x, g.x, 1e-2f);
    EXPECT_NEAR(turned.y, g.y, 1e-2f);
}

TEST_F(CameraFixture, TheScreenEdgesScrollWithTheirCursors) {
    // Window 1024 x 768: a sixth is 170 and 128 pixels.
    struct Case {
        int x, y;
        const char* cursor;
        float right, back; // expected signs of the motion along the camera's right and back
    } cases[] = {
        {0, 100, "ScrollUpLeft", -1, -1},    {1, 700, "ScrollDownLeft", -1, 1},    {2, 384, "ScrollLeft", -1, 0},
        {1023, 0, "ScrollUpRight", 1, -1},   {1022, 767, "ScrollDownRight", 1, 1}, {1023, 384, "ScrollRight", 1, 0},
        {100, 0, "ScrollUpLeft", -1, -1},    {900, 1, "ScrollUpRight", 1, -1},     {512, 2, "ScrollUp", 0, -1},
        {170, 767, "ScrollDownLeft", -1, 1}, {854, 766, "ScrollDownRight", 1, 1},  {512, 767, "ScrollDown", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        camera->CenterOn(0, 0);
        const Vector3 right = Right();
        const Vector3 back = right.crossProduct(Vector3::UNIT_Y).normalisedCopy();
        const Vector2 before = camera->GetGroundPoint();
        Frame(c.x, c.y);
        EXPECT_EQ(camera->GetLastCursor(), c.cursor);
        const Vector2 moved = camera->GetGroundPoint() - before;
        const float alongRight = moved.x * right.x + moved.y * right.z, alongBack = moved.x * back.x + moved.y * back.z;
        EXPECT_EQ(alongRight > 0.1f ? 1 : alongRight < -0.1f ? -1 : 0, int(c.right));
        EXPECT_EQ(alongBack > 0.1f ? 1 : alongBack < -0.1f ? -1 : 0, int(c.back));
    }
    // Away from the edges nothing scrolls and the cursor is left alone.
    const Vector2 before = camera->GetGroundPoint();
    Frame(3, 384);
    EXPECT_EQ(camera->GetLastCursor(), "ScrollDown");
    EXPECT_NEAR((camera->GetGroundPoint() - before).length(), 0.0f, 1e-3f);
}

TEST_F(CameraFixture, TheScrollSpeedFollowsTheDistanceAndABandOfOneDistanceScrollsAtTheNearSpeed) {
    camera->Zoom(camera->GetDistance() - 300);
    EXPECT_NEAR(camera->GetScrollSpeed(), 3.0f, 1e-3f);
    camera->Zoom(-750);
    EXPECT_NEAR(camera->GetScrollSpeed(), 6.0f, 1e-3f);
    Set("MIN_HEIGHT_PER_FLOOR", 500);
    Set("MAX_HEIGHT_PER_FLOOR", 500);
    camera->ReadSettings();
    EXPECT_FLOAT_EQ(camera->GetScrollSpeed(), 3.0f);
}

TEST_F(CameraFixture, AViewAtTheHorizonStillHasAFiniteGroundPoint) {
    Set("MAX_PITCH", 0);
    Set("DEFAULT_PITCH", 0);
    camera->ReadSettings();
    Vector2 g = camera->GetGroundPoint();
    EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.y));
    camera->MoveByDirections(GameCamera::Up);
    EXPECT_TRUE(std::isfinite(Position().x) && std::isfinite(Position().z));
}

TEST_F(CameraFixture, RotateModeIsRefusedInTheEdgeBandAndTurnsWithTheMouse) {
    Frame(1, 384);
    camera->SetRotateMode(true);
    EXPECT_FALSE(camera->IsRotateMode());
    Frame(500, 384);
    camera->SetRotateMode(true);
    ASSERT_TRUE(camera->IsRotateMode());
    const Vector3 before = Direction();
    EXPECT_FALSE(camera->HandleMouseMove(500, 384, 50, 0, 0));
    EXPECT_LT(Direction().dotProduct(before), 0.999f);
    Frame(500, 384);
    EXPECT_EQ(camera->GetLastCursor(), "Rotate");
    camera->SetRotateMode(false);
    EXPECT_FALSE(camera->IsRotateMode());
    // Without rotate mode the wheel only zooms, towards the ground point for a positive value.
    const float distance = camera->GetDistance();
    EXPECT_TRUE(camera->HandleMouseMove(500, 384, 50, 0, 2));
    EXPECT_NEAR(camera->GetDistance(), distance - 10, 1e-2f);
}

TEST_F(CameraFixture, CustomViewsKeepTheirPosesAndAnUndefinedViewGetsTheDefaultPose) {
    camera->SetCustomCamera(0, Vector3(1, 2, 3), Vector3::UNIT_Z, 1);
    camera->SetCustomCamera(10, Vector3(1, 2, 3), Vector3::UNIT_Z, 1);
    EXPECT_FALSE(camera->HasPose(10));
    camera->SetCustomCamera(1, Vector3(0, 450, 650), Vector3(0, -0.6f, -1), 40 * Degree);
    const Vector3 free = Position();

    camera->SwitchToCamera(1);
    EXPECT_EQ(camera->GetView(), 1);
    EXPECT_TRUE(Position().positionEquals(Vector3(0, 450, 650), 1e-3f));
    // Fixed views ignore the frame's work and the mouse.
    Frame(0, 0);
    EXPECT_TRUE(Position().positionEquals(Vector3(0, 450, 650), 1e-3f));
    EXPECT_TRUE(camera->HandleMouseMove(0, 0, 10, 10, 3));
    EXPECT_TRUE(Position().positionEquals(Vector3(0, 450, 650), 1e-3f));

    camera->SwitchToCamera(3);
    const GameCamera::Pose pose = camera->GetPose(3);
    EXPECT_EQ(pose.position, Vector3::ZERO);
    EXPECT_EQ(pose.direction, Vector3::UNIT_X);
    // 45 degrees, in the radians every other pose holds.
    EXPECT_NEAR(camera->GetOgreCamera()->getFOVy().valueRadians(), 45 * Degree, 1e-5f);

    camera->SwitchToCamera(0);
    EXPECT_TRUE(Position().positionEquals(free, 1e-3f));
}

TEST_F(CameraFixture, TheCurrentFloorShowsTheFloorsUpToItAndMovesTheFreeCamera) {
    BuildingSiteScene& scene = BuildingSiteScene::GetInstance();
    for (int16_t f = 0; f <= 6; ++f) scene.GetFloor(f).GetRoom(RoomLayer::Default);
    camera->SetFloorRange(0, 6);
    camera->SetGroundFloor(5);
    camera->SetCurrentFloor(5);
    const float height = Position().y;

    camera->SetCurrentFloor(3);
    EXPECT_EQ(camera->GetCurrentFloor(), 3);
    EXPECT_FLOAT_EQ(Position().y, height - 60);
    for (int16_t f = 0; f <= 6; ++f) {
        SCOPED_TRACE(f);
        Floor& floor = *scene.FindFloor(f);
        EXPECT_EQ(floor.IsVisible(), f <= 3);
        EXPECT_EQ(floor.GetRoom(RoomLayer::Decoration).IsVisible(), f >= 3);
        EXPECT_EQ(floor.GetRoom(RoomLayer::Default).GetMode(), f == 3 ? 1 : 2);
    }
    // Beyond the top floor shows the top floor; the same floor again does not move.
    camera->SetCurrentFloor(40);
    EXPECT_EQ(camera->GetCurrentFloor(), 6);
    const float top = Position().y;
    camera->SetCurrentFloor(6);
    EXPECT_FLOAT_EQ(Position().y, top);
    // The free camera's stored height is relative to the displayed floor.
    camera->SwitchToCamera(2);
    camera->SetCurrentFloor(5);
    EXPECT_EQ(camera->GetPose(0).position.y, top - 6 * 30);
    camera->SwitchToCamera(0);
    EXPECT_FLOAT_EQ(Position().y, top - 30);
}

TEST_F(CameraFixture, ASaveRestoresTheViewAndTheFloorButNotThePoses) {
    camera->SetFloorRange(0, 10);
    camera->SetCustomCamera(2, Vector3(10, 300, 10), Vector3(0, -1, 1), 0.5f);
    camera->SetCurrentFloor(4);
    camera->SwitchToCamera(2);
    Tarnwick::Fakes::Bytes saved = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { camera->Serialize(s); });
    // Header; mark, 40 placeholder bytes, reserved, floor, view, ten poses, changed, mark.
    const size_t header = 5, view = header + 4 + 40 + 2 + 2;
    EXPECT_EQ(saved.size(), view + 4 + 280 + 1 + 4);

    auto other = std::make_shared<GameCamera>("other");
    other->SetFloorRange(0, 10);
    other->SetCustomCamera(2, Vector3(50, 200, 50), Vector3(1, -1, 0), 0.7f);
    Tarnwick::Fakes::Read(saved, [&](Tarnwick::Serializer& s) { other->Serialize(s); });
    EXPECT_EQ(other->GetView(), 2);
    EXPECT_EQ(other->GetCurrentFloor(), 4);
    EXPECT_EQ(other->GetPose(2).position, Vector3(50, 200, 50));

    // A view outside 0 to 9 is a damaged save.
    saved[view] = 12;
    EXPECT_THROW(Tarnwick::Fakes::Read(saved, [&](Tarnwick::Serializer& s) { other->Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}
