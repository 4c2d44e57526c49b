#pragma once
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include "Graphics/Point3.h"

namespace Ogre {
struct FrameEvent;
}

namespace Tarnwick {
namespace Graphics {
class CameraNode;
class WindowTargetHolder;
} // namespace Graphics

class BaseActor;
class Serializer;

// What engine code that must not depend on Ogre sees of the graphics engine.
// Reached through EngineProvider::GetEngine.
class IEngine {
public:
    virtual ~IEngine() = default;

    // Duration of the current frame, in seconds.
    virtual float GetFrameTime() = 0;
    // The engine's own record of a save game.
    virtual void Serialize(Serializer& serializer) = 0;
    // The actor at an index of the actor list (null for a null entry); a bad
    // index throws Serializer::DataNotYetAvailable.
    virtual BaseActor* GetActorByIndex(int index) = 0;
    // The index of the actor in the actor list, or -1.
    virtual int GetActorIndex(BaseActor* actor) = 0;
    virtual void UnregisterAllActors() = 0;

    void SetSpeedFactor(float factor) {
        if (factor != m_speedFactor) m_speedFactor = factor;
    }
    float GetSpeedFactor() const { return m_speedFactor; }

protected:
    float m_speedFactor = 1.0f; // the game's time scale

public:
    // The rest of the graphics engine's interface. Not pure, so that fakes of
    // the engine core need only what they use; the graphics engine overrides all.
    virtual bool Initialise(bool showOptionsDialog, const std::string& windowTitle) {
        (void)showOptionsDialog, (void)windowTitle;
        return false;
    }
    virtual void StartRendering() {}
    virtual void StopRendering() {}
    virtual bool RenderOneFrame() { return false; }
    // The GUI's display size in pixels.
    virtual std::pair<int16_t, int16_t> GetScreenSize() { return {0, 0}; }
    virtual void AddResourceLocation(const std::string& path, const std::string& group) { (void)path, (void)group; }
    virtual void RemoveResourceLocation(const std::string& name, const std::string& group) { (void)name, (void)group; }
    virtual Graphics::WindowTargetHolder* GetRenderWindowTarget() { return nullptr; }
    virtual Graphics::CameraNode* FindCamera(const std::string& name) {
        (void)name;
        return nullptr;
    }
    virtual Graphics::Point3 GetUpVector() { return {0, 1, 0}; }
    // (0, 0) is the top-left corner of the camera's viewport, (1, 1) the bottom-right.
    virtual std::pair<float, float> WorldToScreen(const Graphics::Point3& point, Graphics::CameraNode* camera) {
        (void)point, (void)camera;
        return {0, 0};
    }
    virtual BaseActor* GetActorAt(int index) { return GetActorByIndex(index); }

    // Raised once per frame before the update passes, once per update pass, and
    // once per frame after rendering.
    boost::signals2::signal<void(const Ogre::FrameEvent&)> FrameStartedSignal;
    boost::signals2::signal<void()> UpdatePassSignal;
    boost::signals2::signal<void()> FrameEndedSignal;
};

} // namespace Tarnwick
