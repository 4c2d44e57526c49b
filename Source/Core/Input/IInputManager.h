#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class GameCamera;
class IInputSurface;

// The base of the game's input modes (and, in the last slot of the engine's
// mode table, of the menu). It turns button presses and releases into clicks,
// hands mouse motion and the wheel to the camera, and gives every mode the
// geometry of the site under the mouse: the camera's ray through a screen
// point, where it meets a floor's plane, the block of a world point, and the
// block picked across the displayed floors.
class IInputManager {
public:
    using Point = Tarnwick::Vector3D<float>;
    // Pixels.
    using MousePosition = Tarnwick::Vector<short>;
    // dx, dy and the wheel change.
    using MouseMotion = Tarnwick::Vector3D<short>;

    static constexpr const char* CursorHintWindow = "_mouseCursorTooltip";

    // Without a surface the modes use the engine's window and mouse.
    explicit IInputManager(IInputSurface* surface = nullptr);
    virtual ~IInputManager();
    IInputManager(const IInputManager&) = delete;
    IInputManager& operator=(const IInputManager&) = delete;

    // Once per frame while the mode is current.
    virtual void Update() {}
    virtual void OnLeftButtonDown();
    virtual void OnRightButtonDown();
    // A release while the press still stands (no drag since) is a click.
    virtual void OnLeftButtonUp();
    virtual void OnRightButtonUp();
    virtual void OnRightClick() {}
    virtual void OnLeftClick() {}
    // False when the motion was used up.
    virtual bool OnLeftDrag(const MousePosition& position, const MouseMotion& motion);
    virtual bool OnRightDrag(const MousePosition& position, const MouseMotion& motion);
    virtual bool OnMouseMove(const MousePosition& position, const MouseMotion& motion);
    virtual void Reset() {}
    // False refuses to leave the mode.
    virtual bool Cancel() { return true; }
    // On the mode being left.
    virtual void Leave() {}
    // The Confirm key.
    virtual void Confirm() {}
    // When the mode becomes current and after every floor change.
    virtual void SetFloor(int16_t floor) { m_floor = floor; }
    virtual void Serialize(Tarnwick::Serializer& serializer);

    // The block under the screen point (fractions of the window) on the
    // highest displayed floor whose cell holds a component on one of the
    // layers, tried in order; throws GameScene::BlockOutOfRange when none does.
    virtual void Pick(float x, float y, Point& world, GridPosition& block, const std::vector<int32_t>& layers);
    virtual void ScreenToBlock(GridPosition& block, float x, float y, int16_t floor);
    virtual void ScreenToBlockF(Point& block, float x, float y, int16_t floor);
    virtual void RayToBlock(GridPosition& block, const Point& origin, const Point& direction, int16_t floor);
    virtual void RayToBlockF(Point& block, const Point& origin, const Point& direction, int16_t floor);
    virtual void WorldToBlock(GridPosition& block, const Point& world);
    // The same quotients with their fractions.
    virtual void WorldToBlockF(Point& block, const Point& world);
    // Where the ray meets the floor's plane; (0, 0, 0) for a ray parallel to it.
    virtual void RayToFloorPlane(Point& result, const Point& origin, const Point& direction, int16_t floor);

    // Makes the room layer pickable (appended) or not.
    void SetPickLayer(int32_t layer, bool on);
    const std::vector<int32_t>& GetPickLayers() const { return m_pickLayers; }
    int32_t GetRoomLayer() const { return m_roomLayer; }
    int16_t GetFloor() const { return m_floor; }
    bool IsLeftPressed() const { return m_leftPressed; }
    bool IsRightPressed() const { return m_rightPressed; }

    // The hint window under the mouse cursor; nothing when it does not exist.
    static void ShowCursorHint(bool visible);
    static void SetCursorHintText(const std::string& text);
    static void PlaceCursorHint();

    // The game camera's ray through the screen point.
    static bool CameraRay(float x, float y, Point& origin, Point& direction);

protected:
    IInputSurface& Surface() const;
    static GameCamera* Camera();

    int32_t m_roomLayer = 0;
    std::vector<int32_t> m_pickLayers;
    int16_t m_floor = 0;
    bool m_rightPressed = false;
    bool m_leftPressed = false;

private:
    IInputSurface* m_surface;
};

} // namespace Build
