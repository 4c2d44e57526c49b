#pragma once
#include <OGRE/OgreVector.h>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Graphics/CameraNode.h"

namespace Tarnwick {
class Serializer;
}

namespace Tarnwick::Graphics {
class Engine;
}

namespace Build {

// The player's camera of a level, built around its ground point: where the
// line of sight meets the plane of the displayed floor. Scrolling moves the
// ground point (held inside the level's rectangle), turning and pitching
// rotate the camera about it, zooming moves the camera along its line of sight
// within a band of distances. Besides this free camera it holds up to nine
// fixed views of the level. Its tuning comes from the settings under
// /SETTINGS/INPUT/CAMERA/, its moves from the key shortcuts, the input modes
// and the screen edges.
class GameCamera : public Tarnwick::Graphics::CameraNode {
public:
    // Scroll directions, combinable.
    enum Directions : int32_t { Up = 1, Down = 2, Left = 4, Right = 8 };
    // 0 the free camera, 1 to 9 the level's fixed views.
    enum CamID : int32_t { FreeCamera = 0, MaxCustomCamera = 9, CameraCount = 10 };

    // Position, view direction and vertical field of view in radians.
    struct Pose {
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 direction = Ogre::Vector3::ZERO;
        float fov = 0.0f;
    };

    // What a frame's camera work looks at.
    struct FrameInput {
        // The plain selection mode leaves the camera alone.
        bool selectionMode = false;
        int mouseX = 0, mouseY = 0;
        int width = 0, height = 0;
    };

    static constexpr const char* Imageset = "TambleLook";
    static constexpr float PitchStep = 0.01f;
    static constexpr float QuarterTurn = 90.0f;

    explicit GameCamera(const std::string& nodeName);
    ~GameCamera() override;

    // Shows this camera in the render window.
    void CreateViewport(Tarnwick::Graphics::Engine& engine);

    // The settings and the initial view; every level starts from it.
    void ReadSettings();

    // Floors: the game scene sets the range and the ground at level load.
    void SetGroundFloor(int16_t floor) { m_groundFloor = floor; }
    void SetFloorRange(int16_t bottom, int16_t top) {
        m_bottomFloor = bottom;
        m_topFloor = top;
    }
    int16_t GetCurrentFloor() const { return m_currentFloor; }
    int16_t GetGroundFloor() const { return m_groundFloor; }
    int16_t GetBottomFloor() const { return m_bottomFloor; }
    int16_t GetTopFloor() const { return m_topFloor; }
    float GetFloorHeight() const { return m_floorHeight; }
    // Shows the floors up to f and moves the free camera with it.
    void SetCurrentFloor(int16_t floor);

    // The rectangle (world x, z) that holds the ground point.
    void SetLimits(int32_t minX, int32_t minZ, int32_t maxX, int32_t maxZ);

    // Ground-point motion.
    Ogre::Vector2 GetGroundPoint();
    void CenterOn(float x, float z);
    void Move(float dx, float dz);
    // Turns about the ground point (radians).
    void Yaw(float radians) override;
    // Pitches about the ground point within the pitch band (radians; positive looks further down).
    void Pitch(float radians) override;
    // Positive distances move towards the ground point.
    void Zoom(float distance);
    void MoveByDirections(int32_t mask);
    void AddDirection(int32_t mask) { m_directionMask |= mask; }
    // Degrees, animated by turnStep per frame.
    void Turn(float degrees) { m_pendingTurn += degrees; }
    void TurnLeft() { Turn(-QuarterTurn); }
    void TurnRight() { Turn(QuarterTurn); }
    // The scroll step at the camera's present distance.
    float GetScrollSpeed();
    // Distance between the camera and its ground point.
    float GetDistance();
    // The camera's elevation (radians, negative when looking down).
    float GetElevation();

    // The interface's zoom buttons (left button only); always handled.
    bool OnZoomInDown(int button);
    bool OnZoomInUp(int button);
    bool OnZoomOutDown(int button);
    bool OnZoomOutUp(int button);

    void SetRotateMode(bool on);
    bool IsRotateMode() const { return m_rotateMode; }
    bool IsInEdgeBand(int x, int y) const;
    // From the input modes: the wheel zooms; in rotate mode motion turns and
    // pitches. False when the motion was used up.
    bool HandleMouseMove(int x, int y, int dx, int dy, int wheel);

    // Custom cameras.
    void SwitchToCamera(int id);
    void StorePose(int id, const Ogre::Vector3& position, const Ogre::Vector3& direction, float fov);
    void RestorePose(int id);
    // Ids 1 to 9 only.
    void SetCustomCamera(int id, const Ogre::Vector3& position, const Ogre::Vector3& direction, float fov);
    int GetView() const { return m_currentCamera; }
    bool HasPose(int id) const { return m_poses.count(id) != 0; }
    Pose GetPose(int id) const;

    // Adds the node under the Decoration room of the floor.
    void AttachToFloorDecoration(Tarnwick::Graphics::SceneGraphNode* node, int16_t floor);

    // Each frame, from the frame-started signal.
    void Update();
    void Update(const FrameInput& input);

    void Serialize(Tarnwick::Serializer& serializer) override;

    // True when the camera moved since the report was last cleared.
    bool HasMoved() const { return m_changed; }
    void ClearMoved() { m_changed = false; }
    // The edge-scrolling or rotate cursor of the last frame that set one.
    const std::string& GetLastCursor() const { return m_lastCursor; }

    int16_t GetMinDistance() const { return m_minDistance; }
    int16_t GetMaxDistance() const { return m_maxDistance; }
    float GetMinPitch() const { return m_minPitch; }
    float GetMaxPitch() const { return m_maxPitch; }
    float GetZoomStep() const { return m_zoomStep; }
    float GetTurnStep() const { return m_turnStep; }
    float GetPendingTurn() const { return m_pendingTurn; }
    int32_t GetDirectionMask() const { return m_directionMask; }
    float GetScrollSpeedNear() const { return m_scrollSpeedNear; }
    float GetScrollSpeedFar() const { return m_scrollSpeedFar; }
    float GetEdgeMargin() const { return m_edgeMargin; }

private:
    Ogre::Vector3 Position();
    Ogre::Vector3 ViewDirection();
    // The ground point's height: the displayed floor's plane.
    float PlaneHeight() const;
    Ogre::Vector2 GroundPointOf(const Ogre::Vector3& position, const Ogre::Vector3& direction) const;
    void SetCursor(const char* image);
    void BindKeys();

    float m_edgeMargin = 2.0f;
    int16_t m_reserved = 0;
    int16_t m_currentFloor = 0;
    float m_floorHeight = 30.0f;
    int16_t m_bottomFloor = 0;
    int16_t m_topFloor = 0;
    int16_t m_groundFloor = 0;
    int16_t m_minDistance = 300;
    int16_t m_maxDistance = 1050;
    float m_minPitch = 0.0f;
    float m_maxPitch = 0.0f;
    float m_scrollSpeedNear = 3.0f;
    float m_scrollSpeedFar = 6.0f;
    int32_t m_limitMinX = -1000;
    int32_t m_limitMinZ = -1000;
    int32_t m_limitMaxX = 1000;
    int32_t m_limitMaxZ = 1000;
    bool m_rotateMode = false;
    bool m_zoomInHeld = false;
    bool m_zoomOutHeld = false;
    float m_zoomStep = 5.0f;
    float m_pendingTurn = 0.0f;
    float m_turnStep = 5.0f;
    int32_t m_directionMask = 0;
    int32_t m_currentCamera = FreeCamera;
    std::map<int32_t, Pose> m_poses;
    bool m_changed = false;

    std::string m_lastCursor;
    // The mouse and window of the last frame, for the rotate-mode refusal at the edges.
    int m_mouseX = -1, m_mouseY = -1;
    int m_width = 0, m_height = 0;
    std::vector<boost::signals2::scoped_connection> m_connections;
};

} // namespace Build
