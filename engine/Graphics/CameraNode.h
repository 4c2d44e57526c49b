#pragma once
#include <optional>
#include <string>
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class Camera;
class Viewport;
} // namespace Ogre

namespace Tarnwick::Graphics {

class RenderTargetHolder;

// One Ogre camera in a scene node, with a render target, a priority in the
// engine's camera list, fog and the camera's own motions. The camera shows the
// subtree under its node.
class CameraNode : public SceneGraphNode {
public:
    CameraNode(const std::string& name, const std::string& tag, unsigned priority);
    ~CameraNode() override;

    // Motions of the Ogre camera relative to the node.
    void SetPosition(const Point3& position) override;
    void LookAt(const Point3& point);
    void SetDirection(const Point3& direction) override;
    void Yaw(float radians) override;
    void Pitch(float radians) override;
    void Roll(float radians) override;
    void SetFixedYawAxis(const std::optional<Point3>& axis);
    void SetFOVy(float radians);
    float GetAspectRatio();
    Point3 GetPosition() override;
    Point3 GetWorldPosition() override;
    Point3 GetDirection() override;
    Point3 GetRight();
    Point3 GetUp();
    // kind 0 none, 1 linear, 2 exponential, 3 exponential squared.
    virtual void SetFog(int kind, float red, float green, float blue, float density, float start, float end);
    void SetRenderTarget(RenderTargetHolder* holder);

    // Moving or turning the node itself is disabled on a camera.
    void SetWorldPosition(const Point3&) override {}
    void SetScale(const Point3&) override {}
    void SetTransform(const Matrix44&) override {}
    void SetWorldTransform(const Matrix44&) override {}
    void Rotate(const Point3&, float) override {}
    void SetDirection(const Point3&, const Point3&) override {}
    void GetYawPitchRoll(float&, float&, float&) override {}
    Point3 GetScale() override { return {}; }
    Matrix44 GetTransform() override { return {}; }
    Matrix44 GetWorldTransform() override { return {}; }

    CameraNode* GetCamera() override { return this; }
    std::string GetDescription() override { return "camera: " + getName(); }

    Ogre::Camera* GetOgreCamera() const { return m_camera; }
    Ogre::Viewport* GetViewport() const { return m_viewport; }
    RenderTargetHolder* GetRenderTargetHolder() const { return m_holder; }
    int GetFogMode() const { return m_fogMode; }
    const float* GetFogColour() const { return m_fogColour; }
    float GetFogDensity() const { return m_fogDensity; }
    float GetFogStart() const { return m_fogStart; }
    float GetFogEnd() const { return m_fogEnd; }
    const std::string& GetTag() const { return m_tag; }
    bool IsRenderRequested() const { return m_renderRequest; }
    void RequestRender() { m_renderRequest = true; }
    void ClearRenderRequest() { m_renderRequest = false; }
    unsigned GetPriority() const { return m_priority; }

private:
    Ogre::Camera* m_camera;
    Ogre::Viewport* m_viewport;
    RenderTargetHolder* m_holder;
    int m_fogMode; // Ogre's numbering: 0 none, 1 exp, 2 exp squared, 3 linear
    float m_fogColour[4];
    float m_fogDensity;
    float m_fogStart;
    float m_fogEnd;
    std::string m_tag;
    bool m_renderRequest;
    unsigned m_priority;
};

} // namespace Tarnwick::Graphics
