/*
 * Turns key events, mouse motion and started frames into movements of a camera that hangs on its
 * ground point. Key scrolls and quarter turns are queued in members and spent by Update, while
 * zooming, pitching and mouse turning act at once. The height of the plane under that point
 * follows the current floor, so the floor range and the ground floor have to be set before
 * SetCurrentFloor. Leaving a view stores its live pose, from which it is restored later. Movements
 * leave their trace in m_changed, which callers poll and clear.
 */
#include "Core/Camera/GameCamera.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreViewport.h>
#include <algorithm>
#include <cmath>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Graphics/WindowTargetHolder.h"
#include "Serializer.h"
#include "Settings.h"
#include "Tools/Toolbox.h"

namespace Build {

using Tarnwick::Graphics::Engine;
using Tarnwick::Graphics::Point3;

namespace {

const std::string Keys = "/SETTINGS/INPUT/CAMERA/";
constexpr float HalfPi = 1.5707964f;
// Share of each axis in a diagonal step: 0.707 squared twice is about 1, so diagonals scroll no
// faster than straight moves.
constexpr float Diagonal = 0.707f;
// The ground point of a camera looking at or above the horizon lies at
// infinity: the line of sight is taken at least this steeply down (1 degree).
constexpr float MinimumDownCosine = 0.0174524f;
// A pose for a fixed view the level does not define: the origin, looking along +x.
constexpr float DefaultPoseFovDegrees = 45.0f;
// Pixels of mouse motion per radian: 50 pixels turn the camera by 0.1, about 5.7 degrees.
constexpr float MouseTurnDivisor = 500.0f;

int16_t SettingShort(const char* key, int defaultValue) {
    return static_cast<int16_t>(Tarnwick::Settings::GetInstance().GetInt(Keys + key, defaultValue));
}

float SettingFloat(const char* key, float defaultValue) {
    return Tarnwick::Settings::GetInstance().GetFloat(Keys + key, defaultValue);
}

Ogre::Vector3 ToOgre(const Point3& p) { return Ogre::Vector3(p.x, p.y, p.z); }
Point3 ToPoint(const Ogre::Vector3& v) { return Point3(v.x, v.y, v.z); }

bool IsLeftButton(int button) { return button == 0; }

} // namespace

GameCamera::GameCamera(const std::string& nodeName) : CameraNode(nodeName, "Bloom", 100) {
    m_typeText = "camera";
    ReadSettings();
    BindKeys();
    // The slot captures this, so the connection is held as a scoped one and ends with the camera.
    m_connections.emplace_back(
        Engine::GetInstance().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { Update(); }));
}

// m_connections is declared last and so destroyed first: the signals are cut off before the
// members their slots use are gone.
GameCamera::~GameCamera() = default;

void GameCamera::BindKeys() {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    auto bind = [&](int event, std::function<void()> operation) {
        m_connections.emplace_back(
            keys.eventSignals[size_t(event)].connect([operation](Tarnwick::Graphics::KeyDetail&) { operation(); }));
    };
    // The scroll keys only set bits, so that several pressed within a frame merge into one move.
    // Up and Left make 5, which MoveByDirections treats as a diagonal.
    bind(KeyShortcuts::Scroll_Up, [this] { AddDirection(Up); });
    bind(KeyShortcuts::Scroll_Down, [this] { AddDirection(Down); });
    bind(KeyShortcuts::Scroll_Left, [this] { AddDirection(Left); });
    bind(KeyShortcuts::Scroll_Right, [this] { AddDirection(Right); });
    // Zoom_In moves away from the ground point: the view takes in more.
    bind(KeyShortcuts::Zoom_In, [this] { Zoom(-m_zoomStep); });
    bind(KeyShortcuts::Zoom_Out, [this] { Zoom(m_zoomStep); });
    // A negative angle flattens the view, so Pitch_Up lowers the camera, by 0.01 radians or about
    // 0.6 degrees.
    bind(KeyShortcuts::Pitch_Up, [this] { Pitch(-PitchStep); });
    bind(KeyShortcuts::Pitch_Down, [this] { Pitch(PitchStep); });
    // Quarter turns are queued in degrees. At the default 5 degrees a frame, one takes 18 frames.
    bind(KeyShortcuts::Rotate_Left, [this] { Turn(-QuarterTurn); });
    bind(KeyShortcuts::Rotate_Right, [this] { Turn(QuarterTurn); });
    bind(KeyShortcuts::RControl_Pressed, [this] { SetRotateMode(true); });
    bind(KeyShortcuts::RControl_Released, [this] { SetRotateMode(false); });
    bind(KeyShortcuts::Screenshot, [] { Engine::GetInstance().TakeScreenshot(); });
    // Relies on the ten custom camera events being numbered in a row. The first, id 0, leads back
    // to the free camera.
    for (int id = 0; id < CameraCount; ++id)
        bind(KeyShortcuts::Camera_Custom0 + id, [this, id] { SwitchToCamera(id); });
}

void GameCamera::CreateViewport(Engine& engine) {
    SetRenderTarget(engine.GetRenderWindowTarget());
    if (Ogre::Viewport* viewport = GetViewport()) {
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        viewport->setBackgroundColour(Ogre::ColourValue(0.12f, 0.14f, 0.18f));
    }
}

// Each limit is bounded by the one before it, because std::clamp needs a lower bound that is not
// above the upper one. With a MIN_PITCH of -85, a MAX_PITCH of -95 becomes -85, and the default
// pitch can then only be -85 too.
void GameCamera::ReadSettings() {
    const int16_t minPitch = std::clamp<int16_t>(SettingShort("MIN_PITCH", -85), -90, 0);
    const int16_t maxPitch = std::clamp<int16_t>(SettingShort("MAX_PITCH", -40), minPitch, 0);
    const int16_t defaultPitch = std::clamp<int16_t>(SettingShort("DEFAULT_PITCH", -62), minPitch, maxPitch);
    // Despite the key names, Zoom and GetScrollSpeed use these two as distances along the line of
    // sight, not as heights.
    m_minDistance = std::max<int16_t>(SettingShort("MIN_HEIGHT_PER_FLOOR", 300), 0);
    m_maxDistance = std::max<int16_t>(SettingShort("MAX_HEIGHT_PER_FLOOR", 1050), m_minDistance);
    const int16_t defaultHeight =
        std::clamp<int16_t>(SettingShort("DEFAULT_HEIGHT", 550), m_minDistance, m_maxDistance);
    const int16_t defaultYaw = SettingShort("DEFAULT_YAW", -45);
    const int16_t defaultFov = SettingShort("DEFAULT_FOV", 40);
    m_scrollSpeedNear = std::max(SettingFloat("SCROLL_SPEED_MIN_HEIGHT", 3.0f), 0.0f);
    m_scrollSpeedFar = std::max(SettingFloat("SCROLL_SPEED_MAX_HEIGHT", 6.0f), m_scrollSpeedNear);
    m_zoomStep = std::max(SettingFloat("ZOOM_BY_BUTTON_SPEED", 5.0f), 0.0f);
    m_turnStep = std::max(SettingFloat("TURN_BY_BUTTON_SPEED", 5.0f), 0.0f);
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // The defaults, 10 times 3, make a floor 30 high.
    m_floorHeight = settings.GetFloat("/SETTINGS/ENVIRONMENT/UNIT_SIZE", 10.0f) *
                    settings.GetFloat("/SETTINGS/ENVIRONMENT/BLOCK_SIZE_Y", 3.0f);
    m_minPitch = Toolbox::DegreesToRadians(minPitch);
    m_maxPitch = Toolbox::DegreesToRadians(maxPitch);

    const float height = defaultHeight;
    SetFixedYawAxis(Point3(0, 1, 0));
    // The first view is built with the base class's turns: the overrides would work about a ground
    // point and hold the pitch to its band while the view is still level. The camera looks along
    // +z, then turns, then tilts.
    CameraNode::SetPosition(Point3(0, height, 0));
    LookAt(Point3(0, height, 1000));
    CameraNode::Yaw(Toolbox::DegreesToRadians(defaultYaw));
    CameraNode::Pitch(Toolbox::DegreesToRadians(defaultPitch));
    // Comes after the tilt, since the ground point depends on it. A camera 550 high looking 62
    // degrees down meets a plane at 0 about 292 ahead, so it is set back by that much.
    CenterOn(0, 0);
    SetFOVy(Toolbox::DegreesToRadians(defaultFov));
}

Ogre::Vector3 GameCamera::Position() { return ToOgre(CameraNode::GetPosition()); }

Ogre::Vector3 GameCamera::ViewDirection() { return ToOgre(CameraNode::GetDirection()); }

// Heights count from the ground floor: with ground floor 2 and floors of 30, floor 4 lies at 60
// and floor 0 at -60.
float GameCamera::PlaneHeight() const { return float(m_currentFloor - m_groundFloor) * m_floorHeight; }

// Only stores the rectangle. A ground point outside it is pulled in by the next Move, such as the
// zero move in Update.
void GameCamera::SetLimits(int32_t minX, int32_t minZ, int32_t maxX, int32_t maxZ) {
    m_limitMinX = minX;
    m_limitMinZ = minZ;
    m_limitMaxX = maxX;
    m_limitMaxZ = maxZ;
}

// Solves the triangle of camera, plane and line of sight: v is the height above the plane, r the
// level leg and length the slant. With v at 300 and c at 0.6, r is 0.8 * 300 / 0.6 = 400 and
// length 500. The direction is normalised because c has to be a cosine. The y of the result holds
// the world z.
Ogre::Vector2 GameCamera::GroundPointOf(const Ogre::Vector3& p, const Ogre::Vector3& direction) const {
    const Ogre::Vector3 d = direction.normalisedCopy();
    const float c = std::max(-d.y, MinimumDownCosine);
    const float v = p.y - PlaneHeight();
    const float r = std::sqrt(std::max(0.0f, 1.0f - c * c)) * v / c;
    const float length = std::sqrt(r * r + v * v);
    return Ogre::Vector2(p.x + d.x * length, p.z + d.z * length);
}

Ogre::Vector2 GameCamera::GetGroundPoint() { return GroundPointOf(Position(), ViewDirection()); }

// Shifts the camera level, keeping its height and direction, so the ground point moves by the same
// amount and lands on x, z. The limits are not applied here.
void GameCamera::CenterOn(float x, float z) {
    const Ogre::Vector2 g = GetGroundPoint();
    CameraNode::SetPosition(ToPoint(Position() + Ogre::Vector3(x - g.x, 0, z - g.y)));
    m_changed = true;
}

// dx runs along the camera's right and dz level and backwards, so a negative dz scrolls forward at
// whatever yaw.
void GameCamera::Move(float dx, float dz) {
    const Ogre::Vector3 right = ToOgre(GetRight()).normalisedCopy();
    const Ogre::Vector3 back = right.crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy();
    const Ogre::Vector3 p = Position();
    Ogre::Vector3 moved = p + dx * right + dz * back;
    // A level shift moves the ground point by the same vector, so the new point is known
    // beforehand and its excess can be taken off the camera. With a limit of 1000 and a point at
    // 1004, the camera goes back by 4.
    const Ogre::Vector2 g = GetGroundPoint() + Ogre::Vector2(dx * right.x + dz * back.x, dx * right.z + dz * back.z);
    if (g.x < float(m_limitMinX))
        moved.x += float(m_limitMinX) - g.x;
    else if (g.x > float(m_limitMaxX))
        moved.x += float(m_limitMaxX) - g.x;
    if (g.y < float(m_limitMinZ))
        moved.z += float(m_limitMinZ) - g.y;
    else if (g.y > float(m_limitMaxZ))
        moved.z += float(m_limitMaxZ) - g.y;
    CameraNode::SetPosition(ToPoint(moved));
    if (dx != 0.0f || dz != 0.0f) m_changed = true;
}

float GameCamera::GetDistance() {
    const Ogre::Vector2 g = GetGroundPoint();
    return (Ogre::Vector3(g.x, PlaneHeight(), g.y) - Position()).length();
}

float GameCamera::GetElevation() {
    const Ogre::Vector3 d = ViewDirection();
    const float length = d.length();
    if (length == 0.0f) return 0.0f;
    // A direction with a y of -0.5 has an arc cosine of 120 degrees and gives -30. The clamp stops
    // rounding from handing acos a value beyond 1, which would yield NaN.
    return HalfPi - std::acos(std::clamp(d.y / length, -1.0f, 1.0f));
}

float GameCamera::GetScrollSpeed() {
    // A band of one distance scrolls at the near speed.
    const float band = float(m_maxDistance - m_minDistance);
    // Blends linearly between the two speeds: with the defaults, a distance of 675 is halfway from
    // 300 to 1050 and gives 4.5.
    const float t = band > 0.0f ? (GetDistance() - float(m_minDistance)) / band : 0.0f;
    return (1.0f - t) * m_scrollSpeedNear + t * m_scrollSpeedFar;
}

void GameCamera::MoveByDirections(int32_t mask) {
    float ox = 0, oz = 0;
    switch (mask) {
    case Up: oz = -1; break;
    case Down: oz = 1; break;
    case Left: ox = -1; break;
    case Right: ox = 1; break;
    case Up | Left: ox = -Diagonal, oz = -Diagonal; break;
    case Down | Left: ox = -Diagonal, oz = Diagonal; break;
    case Up | Right: ox = Diagonal, oz = -Diagonal; break;
    case Down | Right: ox = Diagonal, oz = Diagonal; break;
    // Opposite directions, such as Up with Down, end in a zero move.
    default: break;
    }
    const float s = GetScrollSpeed();
    Move(s * ox, s * oz);
    m_changed = true;
}

// The base turn swings the line of sight about the camera and carries the ground point away.
// CenterOn brings it back, which makes the whole a turn about that point.
void GameCamera::Yaw(float radians) {
    const Ogre::Vector2 g = GetGroundPoint();
    CameraNode::Yaw(radians);
    CenterOn(g.x, g.y);
    m_changed = true;
}

// Swings the camera round the ground point at a constant distance, then aims it there again. The
// angle is cut to keep the elevation in the pitch band: at -62 degrees with a lower limit of -85,
// a turn of 30 would reach -92, so it becomes 23.
void GameCamera::Pitch(float radians) {
    const Ogre::Vector2 g = GetGroundPoint();
    const Ogre::Vector3 target(g.x, PlaneHeight(), g.y);
    const Ogre::Vector3 v = Position() - target;
    const float e = GetElevation();
    float a = radians;
    if (e - a < m_minPitch)
        a = e - m_minPitch;
    else if (e - a > m_maxPitch)
        a = e - m_maxPitch;
    // The new elevation is e - a: a positive angle lifts the camera about the
    // ground point, which turns against the right axis.
    const Ogre::Vector3 right = ToOgre(GetRight()).normalisedCopy();
    const Ogre::Vector3 rotated = Ogre::Quaternion(Ogre::Radian(-a), right) * v;
    CameraNode::SetPosition(ToPoint(target + rotated));
    LookAt(ToPoint(target));
    m_changed = true;
}

void GameCamera::Zoom(float distance) {
    // A zero step would divide the correction below by zero; it moves nothing.
    if (distance == 0.0f) {
        m_changed = true;
        return;
    }
    const Ogre::Vector2 g = GetGroundPoint();
    const Ogre::Vector3 target(g.x, PlaneHeight(), g.y);
    const Ogre::Vector3 p = Position();
    const Ogre::Vector3 direction = ViewDirection().normalisedCopy();
    Ogre::Vector3 step = distance * direction;
    // Past the ground point the distance counts as negative, so that a long
    // step (a wheel notch is many steps) stops at the minimum rather than
    // carrying the camera through to look away from the site.
    const Ogre::Vector3 rest = target - (p + step);
    // d is the distance left after the full step, and the overshoot is taken off the step in
    // proportion. From 310 with a minimum of 300, a step of 20 leaves 290: the factor is 1 - 10 /
    // 20, so the camera moves 10. From 400, a step of 500 gives a d of -100 and a factor of 0.2,
    // which again ends at 300.
    const float d = rest.dotProduct(direction) < 0.0f ? -rest.length() : rest.length();
    if (d < float(m_minDistance))
        step *= 1.0f - (float(m_minDistance) - d) / std::fabs(distance);
    else if (d > float(m_maxDistance))
        step *= 1.0f - (d - float(m_maxDistance)) / std::fabs(distance);
    CameraNode::SetPosition(ToPoint(p + step));
    m_changed = true;
}

// The zooming itself happens in Update, one step a frame until the release clears the flag.
bool GameCamera::OnZoomInDown(int button) {
    if (IsLeftButton(button)) m_zoomInHeld = true;
    return true;
}

bool GameCamera::OnZoomInUp(int button) {
    if (IsLeftButton(button)) m_zoomInHeld = false;
    return true;
}

bool GameCamera::OnZoomOutDown(int button) {
    if (IsLeftButton(button)) m_zoomOutHeld = true;
    return true;
}

bool GameCamera::OnZoomOutUp(int button) {
    if (IsLeftButton(button)) m_zoomOutHeld = false;
    return true;
}

bool GameCamera::IsInEdgeBand(int x, int y) const {
    int width = m_width, height = m_height;
    auto [screenWidth, screenHeight] = Engine::GetInstance().GetScreenSize();
    // The engine's present size takes precedence over that of the last frame. With a margin of 2
    // and a width of 1920, the band covers x up to 2 and from 1918.
    if (screenWidth > 0 && screenHeight > 0) width = screenWidth, height = screenHeight;
    const float fx = float(x), fy = float(y);
    return fx <= m_edgeMargin || fx >= float(width) - m_edgeMargin || fy <= m_edgeMargin ||
           fy >= float(height) - m_edgeMargin;
}

void GameCamera::SetRotateMode(bool on) {
    if (m_currentCamera != FreeCamera) return;
    if (on) {
        // Stands in when there is no input listener. Before the first frame it is -1, which counts
        // as lying at the edge.
        int x = m_mouseX, y = m_mouseY;
        if (std::shared_ptr<Tarnwick::Graphics::InputListener> input = Engine::GetInstance().GetInputListener()) {
            Tarnwick::Vector<short> mouse = input->GetMousePosition();
            x = mouse.x, y = mouse.y;
        }
        // Only the start is refused at the edge, so that a release there still ends the mode.
        if (IsInEdgeBand(x, y)) return;
    }
    m_rotateMode = on;
}

bool GameCamera::HandleMouseMove(int, int, int dx, int dy, int wheel) {
    if (m_currentCamera != FreeCamera) return true;
    if (wheel != 0) {
        Zoom(m_zoomStep * float(wheel));
        m_changed = true;
    }
    // The wheel has been dealt with by now, so it zooms in rotate mode as well.
    if (!m_rotateMode) return true;
    Yaw(float(dx) / MouseTurnDivisor);
    Pitch(float(dy) / MouseTurnDivisor);
    m_changed = true;
    return false;
}

// With floors of 30, a free camera at 610 on floor 2 is kept as 550 and comes back at 640 if floor
// 3 is shown by then. The position must therefore belong to m_currentFloor. Fixed views keep their
// height as given.
void GameCamera::StorePose(int id, const Ogre::Vector3& position, const Ogre::Vector3& direction, float fov) {
    Pose pose{position, direction, fov};
    // The free camera's height is kept relative to the displayed floor.
    if (id == FreeCamera) pose.position.y -= m_floorHeight * float(m_currentFloor);
    m_poses[id] = pose;
}

// Other ids are ignored, which keeps the free camera's floor-relative pose from being replaced
// here. The view on screen stays as it is.
void GameCamera::SetCustomCamera(int id, const Ogre::Vector3& position, const Ogre::Vector3& direction, float fov) {
    if (id >= 1 && id <= MaxCustomCamera) StorePose(id, position, direction, fov);
}

// A missing pose comes back as zeros. Its direction of no length is what RestorePose takes for no
// pose.
GameCamera::Pose GameCamera::GetPose(int id) const {
    auto found = m_poses.find(id);
    return found == m_poses.end() ? Pose{} : found->second;
}

void GameCamera::RestorePose(int id) {
    m_currentCamera = id;
    auto found = m_poses.find(id);
    // A view without a pose (a save naming a view the level lacks) keeps what is shown.
    if (found == m_poses.end() || found->second.direction.isZeroLength()) {
        m_changed = true;
        return;
    }
    Ogre::Vector3 position = found->second.position;
    if (id == FreeCamera) position.y += m_floorHeight * float(m_currentFloor);
    CameraNode::SetPosition(ToPoint(position));
    // LookAt wants a point, so the stored direction is laid off from the position.
    LookAt(ToPoint(position + found->second.direction));
    SetFOVy(found->second.fov);
    m_changed = true;
}

void GameCamera::SwitchToCamera(int id) {
    // The default goes in before the live view is stored. Switching to the view already shown thus
    // overwrites the default with the live pose and moves nothing.
    if (!m_poses.count(id))
        m_poses[id] =
            Pose{Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_X, Toolbox::DegreesToRadians(DefaultPoseFovDegrees)};
    // Has to precede RestorePose, which changes both the camera and m_currentCamera. Fixed views
    // are stored on leaving too, so they come back as they were left.
    StorePose(m_currentCamera, Position(), ViewDirection(), GetOgreCamera()->getFOVy().valueRadians());
    RestorePose(id);
}

void GameCamera::AttachToFloorDecoration(Tarnwick::Graphics::SceneGraphNode* node, int16_t floor) {
    BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(RoomLayer::Decoration).AddChild(node);
}

// The floors are gone through even when the number stays the same, so a call also refreshes what
// is visible.
void GameCamera::SetCurrentFloor(int16_t floor) {
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires.
    const int16_t f = std::clamp(floor, m_bottomFloor, std::max(m_bottomFloor, m_topFloor));
    if (m_currentCamera == FreeCamera && f != m_currentFloor) {
        // The camera rises with its plane, so its distance and ground point stay: from floor 1 to
        // 3 at 30 each it climbs 60. This needs the old m_currentFloor, which is replaced only
        // afterwards.
        CameraNode::SetPosition(ToPoint(Position() + Ogre::Vector3(0, float(f - m_currentFloor) * m_floorHeight, 0)));
        m_changed = true;
    }
    m_currentFloor = f;
    // Floors below both the shown floor and the ground floor lose their decoration. With ground
    // floor 2 and floor 4 shown, these are 0 and 1; with floor 1 shown, just 0.
    const int16_t t = std::min(f, m_groundFloor);

    BuildingSiteScene& scene = BuildingSiteScene::GetInstance();
    const bool decoration = BuildingSiteScene::IsAnimatedDecorationEnabled();
    for (int i = 0; i <= m_topFloor - m_bottomFloor; ++i) {
        Floor* node = scene.FindFloor(int16_t(i));
        if (!node) continue;
        if (i <= f)
            node->Show();
        else
            node->Hide();
        Room& decorationRoom = node->GetRoom(RoomLayer::Decoration);
        Room& actorDecorationRoom = node->GetRoom(RoomLayer::ActorDecoration);
        if (i < t) {
            decorationRoom.Hide();
            actorDecorationRoom.Hide();
        } else {
            decorationRoom.Show();
            if (decoration) actorDecorationRoom.Show();
        }
        // The floors visited go back to mode 2 before one of them gets mode 1 below, so the floor
        // that had it earlier does not keep it.
        Room& defaultRoom = node->GetRoom(RoomLayer::Default);
        if (defaultRoom.GetMode() != 2) defaultRoom.SetMode(2);
    }
    // The highest shown floor is drawn whatever lies above it.
    for (int j = f; j >= 0; --j) {
        // Floor f itself may be missing, so the search goes down to the next one that exists.
        if (Floor* node = scene.FindFloor(int16_t(j))) {
            node->GetRoom(RoomLayer::Default).SetMode(1);
            break;
        }
    }
}

void GameCamera::SetCursor(const char* image) {
    // Remembered even if CEGUI is not running or lacks the image, so GetLastCursor tells what was
    // asked for.
    m_lastCursor = image;
    if (!CEGUI::System::getSingletonPtr()) return;
    if (CEGUI::ImageManager::getSingleton().isDefined(std::string(Imageset) + "/" + image))
        Engine::GetInstance().SetMouseCursor(Imageset, image);
}

void GameCamera::Update() {
    FrameInput input;
    input.selectionMode = GameEngine::GetInstance().GetCurrentInputMode() == GameEngine::ModeSelect;
    Engine& engine = Engine::GetInstance();
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> listener = engine.GetInputListener()) {
        Tarnwick::Vector<short> mouse = listener->GetMousePosition();
        input.mouseX = mouse.x;
        input.mouseY = mouse.y;
    }
    auto [width, height] = engine.GetScreenSize();
    input.width = width;
    input.height = height;
    Update(input);
}

void GameCamera::Update(const FrameInput& input) {
    // Queued scroll bits and turns are not dropped here: they wait until the free camera works
    // again.
    if (m_currentCamera != FreeCamera || input.selectionMode) return;
    m_mouseX = input.mouseX;
    m_mouseY = input.mouseY;
    m_width = input.width;
    m_height = input.height;
    // Rotating suspends edge scrolling, held zoom buttons and queued moves, while HandleMouseMove
    // drives the camera.
    if (m_rotateMode) {
        SetCursor("Rotate");
        return;
    }
    if (m_directionMask != 0) {
        MoveByDirections(m_directionMask);
        m_directionMask = 0;
    }

    // Edge scrolling: the first row that matches wins.
    const float margin = m_edgeMargin;
    const int x = input.mouseX, y = input.mouseY, w = input.width, h = input.height;
    const float fx = float(x), fy = float(y);
    const bool left = fx <= margin, right = fx >= float(w) - margin;
    const bool top = fy <= margin, bottom = fy >= float(h) - margin;
    // The outer sixths of an edge scroll diagonally: at a height of 1080, y up to 180 is upper and
    // y from 900 is lower.
    const bool upperSixth = y <= h / 6, lowerSixth = y >= h - h / 6;
    const bool leftSixth = x <= w / 6, rightSixth = x >= w - w / 6;
    const char* cursor = nullptr;
    float ox = 0, oz = 0;
    auto row = [&](const char* image, float dx, float dz) {
        cursor = image;
        ox = dx;
        oz = dz;
    };
    // Sides are tested before top and bottom. A corner matches both, and both give the same
    // diagonal.
    if (left && upperSixth)
        row("ScrollUpLeft", -Diagonal, -Diagonal);
    else if (left && lowerSixth)
        row("ScrollDownLeft", -Diagonal, Diagonal);
    else if (left)
        row("ScrollLeft", -1, 0);
    else if (right && upperSixth)
        row("ScrollUpRight", Diagonal, -Diagonal);
    else if (right && lowerSixth)
        row("ScrollDownRight", Diagonal, Diagonal);
    else if (right)
        row("ScrollRight", 1, 0);
    else if (top && leftSixth)
        row("ScrollUpLeft", -Diagonal, -Diagonal);
    else if (top && rightSixth)
        row("ScrollUpRight", Diagonal, -Diagonal);
    else if (top)
        row("ScrollUp", 0, -1);
    else if (bottom && leftSixth)
        row("ScrollDownLeft", -Diagonal, Diagonal);
    else if (bottom && rightSixth)
        row("ScrollDownRight", Diagonal, Diagonal);
    else if (bottom)
        row("ScrollDown", 0, 1);
    if (cursor) {
        SetCursor(cursor);
        const float s = GetScrollSpeed();
        Move(s * ox, s * oz);
        m_changed = true;
    }
    // A zero move still applies the limits and so draws in a ground point that CenterOn or new
    // limits left outside.
    Move(0, 0);

    // With both buttons held, zooming in wins. The signs match those of the zoom keys.
    if (m_zoomInHeld)
        Zoom(-m_zoomStep);
    else if (m_zoomOutHeld)
        Zoom(m_zoomStep);

    // The last step is what remains, so a turn does not overshoot: 12 degrees at 5 a frame go as
    // 5, 5 and 2. Opposite turns cancel in the sum.
    if (m_pendingTurn > 0.0f) {
        const float step = std::min(m_turnStep, m_pendingTurn);
        m_pendingTurn -= step;
        Yaw(Toolbox::DegreesToRadians(step));
    } else if (m_pendingTurn < 0.0f) {
        const float step = std::min(m_turnStep, -m_pendingTurn);
        m_pendingTurn += step;
        Yaw(-Toolbox::DegreesToRadians(step));
    }
}

// The order of the calls is the save layout for both directions, so a field added or moved here
// shifts those after it.
void GameCamera::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("GameCamera");
    // For the view in use m_poses may be out of date, so the live pose is stored before the poses
    // are written.
    if (!serializer.IsReading())
        StorePose(m_currentCamera, Position(), ViewDirection(), GetOgreCamera()->getFOVy().valueRadians());
    // Fields that earlier versions kept: written as zeros, read and dropped.
    uint8_t placeholders[40] = {};
    serializer.ReadWrite(placeholders, sizeof placeholders);
    serializer.ReadWrite16(m_reserved);
    // Goes through a local because SetCurrentFloor needs the old member to work out how far to
    // move the camera.
    int16_t floor = m_currentFloor;
    serializer.ReadWrite16(floor);
    int32_t camera = m_currentCamera;
    serializer.SerializeInt(camera);
    // Views without a pose are written as zeros, which keeps the count fixed at 10 times 7 values.
    // After reading, RestorePose works from m_poses as it stands in memory.
    for (int id = 0; id < CameraCount; ++id) {
        Pose pose = GetPose(id);
        float values[7] = {pose.position.x,  pose.position.y,  pose.position.z, pose.direction.x,
                           pose.direction.y, pose.direction.z, pose.fov};
        // Read back and dropped: the level's own views stay in force.
        for (float& value : values) serializer.SerializeInt(value);
    }
    if (serializer.IsReading()) {
        // RestorePose puts whatever id it gets into m_currentCamera, so the range is checked ahead
        // of it.
        if (camera < 0 || camera >= CameraCount) {
            serializer.Refuse("The camera view " + std::to_string(camera) + ", which is no view,");
        }
        // The floor comes first, since RestorePose adds the current floor's height to the free
        // camera.
        SetCurrentFloor(floor);
        RestorePose(camera);
    }
    // Has to stay after the two calls above: on reading, the saved flag replaces the one they set.
    serializer.SerializeByte(m_changed);
    serializer.Mark("EndGameCamera");
}

} // namespace Build
