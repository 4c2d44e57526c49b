/*
 * Turns button and motion events into clicks and camera movement, and window points into blocks of
 * the site. A press sets a flag, a drag clears it, and a release is a click only while the flag
 * stands. The geometry is a chain: CameraRay yields a ray, RayToFloorPlane cuts it with a floor,
 * WorldToBlock divides the hit into cells. The links after CameraRay are virtual, so a mode that
 * replaces one changes the methods built on it. Pick repeats the cut floor by floor, from the
 * current one down.
 */
#include "Core/Input/IInputManager.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRay.h>
#include <algorithm>
#include <cmath>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Lego.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/EngineInputSurface.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"

namespace Build {

namespace {

// Block coordinates are truncated toward zero to 16 bits.
int16_t Truncate(float value) { return static_cast<int16_t>(std::trunc(value)); }

// The cell's content: a current component or any in its list.
bool HoldsComponent(Lego& lego) { return lego.GetCurrentComponent() || lego.GetComponentCount() > 0; }

// Null while CEGUI is not running or the hint window does not exist; the hint methods then do
// nothing.
CEGUI::Window* FindCursorHint() {
    if (!CEGUI::System::getSingletonPtr()) return nullptr;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    if (!widgets.HasWidget(IInputManager::CursorHintWindow)) return nullptr;
    return widgets.GetWidget(IInputManager::CursorHintWindow);
}

} // namespace

// The surface is not owned, so it has to outlive the mode.
IInputManager::IInputManager(IInputSurface* surface) : m_surface(surface) {}

IInputManager::~IInputManager() = default;

// Resolved at each use, so constructing a mode without a surface does not touch the engine's.
IInputSurface& IInputManager::Surface() const { return m_surface ? *m_surface : EngineInputSurface::Get(); }

GameCamera* IInputManager::Camera() { return GameScene::GetInstance().GetCamera().get(); }

// ---- buttons and motion

void IInputManager::OnLeftButtonDown() { m_leftPressed = true; }

void IInputManager::OnRightButtonDown() { m_rightPressed = true; }

void IInputManager::OnLeftButtonUp() {
    if (!m_leftPressed) return;
    // The click runs before the flag is cleared, so a handler that asks IsLeftPressed still gets
    // true.
    OnLeftClick();
    m_leftPressed = false;
}

void IInputManager::OnRightButtonUp() {
    if (m_rightPressed) {
        OnRightClick();
        m_rightPressed = false;
    }
    // Stands outside the test because a drag has already cleared the flag by now, and the rotation
    // it began must still end.
    if (GameCamera* camera = Camera()) camera->SetRotateMode(false);
}

bool IInputManager::OnLeftDrag(const MousePosition&, const MouseMotion&) {
    m_leftPressed = false;
    PlaceCursorHint();
    return true;
}

bool IInputManager::OnRightDrag(const MousePosition& position, const MouseMotion& motion) {
    GameCamera* camera = Camera();
    // Only the first motion after a press finds the flag set: rotation is switched on once, and
    // the release is no longer a click.
    if (m_rightPressed) {
        m_rightPressed = false;
        if (camera) camera->SetRotateMode(true);
    }
    const bool answer = camera ? camera->HandleMouseMove(position.x, position.y, motion.x, motion.y, motion.z) : true;
    PlaceCursorHint();
    return answer;
}

bool IInputManager::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    GameCamera* camera = Camera();
    const bool answer = camera ? camera->HandleMouseMove(position.x, position.y, motion.x, motion.y, motion.z) : true;
    PlaceCursorHint();
    return answer;
}

void IInputManager::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("IInputManager");
    // Only the floor is stored here; the press flags and the pick layers are not.
    serializer.ReadWrite16(m_floor);
    serializer.Mark("EndIInputManager");
}

// ---- geometry

bool IInputManager::CameraRay(float x, float y, Point& origin, Point& direction) {
    GameCamera* camera = Camera();
    if (!camera || !camera->GetOgreCamera()) return false;
    // x and y are fractions of the viewport, 0 to 1 from its top left corner, not pixels.
    const Ogre::Ray ray = camera->GetOgreCamera()->getCameraToViewportRay(x, y);
    origin = Point(ray.getOrigin().x, ray.getOrigin().y, ray.getOrigin().z);
    direction = Point(ray.getDirection().x, ray.getDirection().y, ray.getDirection().z);
    return true;
}

void IInputManager::RayToFloorPlane(Point& result, const Point& origin, const Point& direction, int16_t floor) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length == 0.0f || direction.y == 0.0f) {
        result = Point(0, 0, 0);
        return;
    }
    const Point d(direction.x / length, direction.y / length, direction.z / length);
    const GameScene& scene = GameScene::GetInstance();
    const float h = float(scene.GetBlockUnitHeight());
    // The plane lies 0.5 percent of a floor's height above the level, which keeps the hit from
    // being counted to the floor below. With a height of 4, unit size 1 and a site origin at 0,
    // floor 2 gives 8.02.
    const float plane = (h * float(floor) + h * 0.005f) * scene.GetUnitSize() + scene.GetSiteOrigin().y;
    const float e = origin.y - plane;
    if (floor == scene.GetGroundFloor()) {
        // The ray is cut where the ground's surface lies, under the floor's level,
        // and the point is reported at the level.
        const float u = scene.GetFirstFloorOffset();
        // With the plane at 0.02, u = 1, the origin at y 10.02 and d.y = -0.5, e is 10 and t is
        // 22: x and z are taken at y -0.98, and adding u reports y as 0.02.
        const float t = (e + u) / -d.y;
        result = Point(origin.x + t * d.x, origin.y + t * d.y + u, origin.z + t * d.z);
        return;
    }
    const float t = e / -d.y;
    result = Point(origin.x + t * d.x, origin.y + t * d.y, origin.z + t * d.z);
}

void IInputManager::WorldToBlockF(Point& block, const Point& p) {
    const GameScene& scene = GameScene::GetInstance();
    const GameScene::Point& origin = scene.GetSiteOrigin();
    const float ox = float(Truncate(origin.x)), oy = float(Truncate(origin.y)), oz = float(Truncate(origin.z));
    const float cell = scene.GetUnitSize() * float(scene.GetBlockUnitSize());
    const float layer = scene.GetUnitSize() * float(scene.GetBlockUnitHeight());
    // The small addition keeps a height that rounding left just under a level from being truncated
    // to the floor below: 1.99995 becomes 2.00005.
    block = Point((p.x - ox) / cell, (p.y - oy) / layer + 0.0001f, (p.z - oz) / cell);
}

void IInputManager::WorldToBlock(GridPosition& block, const Point& p) {
    Point f;
    WorldToBlockF(f, p);
    block = GridPosition(Truncate(f.x), Truncate(f.y), Truncate(f.z));
}

void IInputManager::RayToBlock(GridPosition& block, const Point& origin, const Point& direction, int16_t floor) {
    Point hit;
    RayToFloorPlane(hit, origin, direction, floor);
    WorldToBlock(block, hit);
}

void IInputManager::RayToBlockF(Point& block, const Point& origin, const Point& direction, int16_t floor) {
    Point hit;
    RayToFloorPlane(hit, origin, direction, floor);
    WorldToBlockF(block, hit);
}

void IInputManager::ScreenToBlock(GridPosition& block, float x, float y, int16_t floor) {
    Point origin, direction;
    // A zero direction makes RayToFloorPlane answer (0, 0, 0), so without a camera the result is
    // the block of the world's origin, not an error.
    if (!CameraRay(x, y, origin, direction)) direction = Point(0, 0, 0);
    RayToBlock(block, origin, direction, floor);
}

void IInputManager::ScreenToBlockF(Point& block, float x, float y, int16_t floor) {
    Point origin, direction;
    if (!CameraRay(x, y, origin, direction)) direction = Point(0, 0, 0);
    RayToBlockF(block, origin, direction, floor);
}

void IInputManager::Pick(float x, float y, Point& world, GridPosition& block, const std::vector<int32_t>& layers) {
    Point origin, direction;
    if (!CameraRay(x, y, origin, direction)) throw GameScene::BlockOutOfRange();
    GameScene& scene = GameScene::GetInstance();
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    // From the top down, so the highest component under the ray wins. world and block are written
    // only when one is found.
    for (int f = scene.GetCurrentFloor(); f >= scene.GetBottomFloor(); --f) {
        const int16_t floor = int16_t(f);
        if (!site.FindFloor(floor)) continue;
        Point hit;
        RayToFloorPlane(hit, origin, direction, floor);
        const GridPosition b = scene.WorldToBlock(hit);
        // Off the site the ray finds nothing on the floors below either.
        if (!scene.SiteZone.ContainsPosition(b, 0)) break;
        hit.y = std::round(hit.y);
        for (int32_t layer : layers) {
            Point q = hit;
            if (scene.IsFlatGroundBlock(b)) q.y = 0.0f;
            Lego* lego = scene.FindPartitionNode(b, layer);
            if (lego && HoldsComponent(*lego)) {
                world = q;
                block = b;
                return;
            }
        }
    }
    throw GameScene::BlockOutOfRange();
}

void IInputManager::SetPickLayer(int32_t layer, bool on) {
    // Pick tries the layers in list order, so a layer is held once and switching it on again keeps
    // its place.
    auto found = std::find(m_pickLayers.begin(), m_pickLayers.end(), layer);
    if (on && found == m_pickLayers.end())
        m_pickLayers.push_back(layer);
    else if (!on && found != m_pickLayers.end())
        m_pickLayers.erase(found);
}

// ---- the hint window

void IInputManager::ShowCursorHint(bool visible) {
    if (CEGUI::Window* hint = FindCursorHint()) hint->setVisible(visible);
}

void IInputManager::SetCursorHintText(const std::string& text) {
    // The cast selects CEGUI's UTF-8 conversion; a plain char pointer would be read byte by byte.
    if (CEGUI::Window* hint = FindCursorHint()) hint->setText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

void IInputManager::PlaceCursorHint() {
    CEGUI::Window* hint = FindCursorHint();
    if (!hint) return;
    const CEGUI::MouseCursor& cursor = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor();
    const CEGUI::Vector2f position = cursor.getPosition();
    CEGUI::Sizef size(0, 0);
    if (const CEGUI::Image* image = cursor.getImage()) size = image->getRenderedSize();
    // Absolute pixels, past the lower right of the cursor image: a cursor at (100, 50) with a 32
    // by 32 image puts the hint at (136, 86).
    hint->setPosition(CEGUI::UVector2(CEGUI::UDim(0, position.d_x + size.d_width + 4),
                                      CEGUI::UDim(0, position.d_y + size.d_height + 4)));
}

} // namespace Build
