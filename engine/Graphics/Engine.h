#pragma once
#include <OGRE/OgreFrameListener.h>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "FrameEngine.h"
#include "Graphics/GraphicsOptions.h"
#include "OptionsDialog.h"
#include "WindowCloseWatch.h"

namespace Ogre {
class ControllerManager;
class LogManager;
class Root;
class RenderWindow;
class SceneManager;
class SceneManagerFactory;
class Viewport;
} // namespace Ogre

namespace OIS {
class InputManager;
class Keyboard;
class Mouse;
} // namespace OIS

namespace CEGUI {
class OgreImageCodec;
class OgreRenderer;
class OgreResourceProvider;
class System;
class Window;
} // namespace CEGUI

namespace Tarnwick::Graphics {

class BoxEdgesAutoEmitterFactory;
class BoxEdgesEmitterFactory;
class CameraNode;
class GroupNode;
class ImpostorGroupNode;
class InputListener;
class ParticleEffectNode;
class PostProcessingStep;
class SceneGraphNode;
class TarnOgreSceneManager_Base;
class WindowTargetHolder;

// The engine's one window onto Ogre and CEGUI, and the program's clock: its
// frame callbacks drive the GUI, the game's update, the actors and their
// sequences (the frame engine's steps), and the rendering of the engine cameras.
class Engine : public Ogre::FrameListener, public FrameEngine {
public:
    // Capability bits of the render system.
    enum Capability : unsigned { RenderToTexture = 1, VertexPrograms = 2, FragmentPrograms = 4, OcclusionQueries = 16 };
    static constexpr const char* ScreenshotFolder = "Data/Screenshots";

    // Only the constructor runs: no Ogre object exists until Initialise.
    static Engine& GetInstance();

    // IEngine
    bool Initialise(bool showOptionsDialog, const std::string& windowTitle) override;
    void StartRendering() override;
    void StopRendering() override;
    bool RenderOneFrame() override;
    std::pair<int16_t, int16_t> GetScreenSize() override;
    void AddResourceLocation(const std::string& path, const std::string& group) override;
    // Recursive: the files of its sub-folders are found by their paths in it
    // (a DATASOURCE's recursive="true").
    void AddResourceLocation(const std::string& path, const std::string& group, bool recursive);
    void RemoveResourceLocation(const std::string& name, const std::string& group) override;
    WindowTargetHolder* GetRenderWindowTarget() override { return m_windowHolder.get(); }
    CameraNode* FindCamera(const std::string& name) override;
    Point3 GetUpVector() override { return {0, 1, 0}; }
    std::pair<float, float> WorldToScreen(const Point3& point, CameraNode* camera) override;

    // Ogre frame listener
    bool frameStarted(const Ogre::FrameEvent& event) override;
    bool frameEnded(const Ogre::FrameEvent& event) override;

    virtual void Shutdown();
    virtual std::shared_ptr<InputListener> GetInputListener() { return m_inputListener; }
    // Screen point in 0..1.
    virtual BaseActor* PickActor(float x, float y, CameraNode* camera);

    void SetGUISheet(CEGUI::Window* sheet);
    CEGUI::Window* GetGUISheet() const { return m_guiSheet; }
    void SetMouseCursor(const std::string& imageset, const std::string& image);
    void SetDefaultMouseCursor(const std::string& imageset, const std::string& image);
    void ShowMouseCursor();
    void HideMouseCursor();
    void ToggleInterface();
    // The render window's pause mark, set while the game stands paused.
    void SetWindowPaused(bool paused) { m_windowPaused = paused; }
    bool IsWindowPaused() const { return m_windowPaused; }
    CEGUI::OgreRenderer* GetGUIRenderer() const { return m_guiRenderer; }
    // Through the GUI widget handler: a layout with no prefix, a window by name.
    CEGUI::Window* LoadLayout(const std::string& fileName);
    void DestroyWidget(const std::string& windowName, bool keep);
    // The pending actor removals, then the pending effect removals.
    void FlushPendingRemovals() override;

    void AddActiveEffect(ParticleEffectNode* effect);
    // Queued: the effect is deleted at the next frame start.
    void RemoveActiveEffect(ParticleEffectNode* effect);
    const std::vector<ParticleEffectNode*>& GetActiveEffects() const { return m_activeEffects; }
    // Groups rebuilt once at the next frame start, however often they asked.
    void AddGroupToRebuild(GroupNode* group) { m_groupsToRebuild.insert(group); }
    void RemoveGroupToRebuild(GroupNode* group) { m_groupsToRebuild.erase(group); }
    const std::set<GroupNode*>& GetGroupsToRebuild() const { return m_groupsToRebuild; }
    // Impostor groups showing their billboards, updated in every frame.
    void AddImpostorGroup(ImpostorGroupNode* group) { m_impostorGroups.insert(group); }
    void RemoveImpostorGroup(ImpostorGroupNode* group) { m_impostorGroups.erase(group); }
    const std::set<ImpostorGroupNode*>& GetImpostorGroups() const { return m_impostorGroups; }
    // Writes Data/Screenshots/screenshot_NNN.png with the first free number; returns its name.
    std::string TakeScreenshot();
    void SaveScreenshot(const std::string& fileName);
    // The blur steps "BloomH" and "BloomV" read the factor as their custom parameter 0.
    void SetBloomFactor(float factor);
    float GetBloomFactor() const { return m_bloomFactor; }
    using PostProcessingSteps = std::list<std::shared_ptr<PostProcessingStep>>;
    // Empty unless bloom was switched on at start-up.
    const PostProcessingSteps& GetPostProcessingSteps() const { return m_postProcessingSteps; }

    GraphicsOptionList GetOptions() { return m_options.GetOptions(); }
    std::string GetOptionValue(const std::string& key, const std::string& defaultValue) {
        return m_options.GetOptionValue(key, defaultValue);
    }
    bool ApplyGraphicsSettings() { return m_options.ApplyGraphicsSettings(); }
    bool ResetGraphicsSettings() { return m_options.ResetGraphicsSettings(); }
    GraphicsOptions& GetGraphicsOptions() { return m_options; }
    // The dialog shown when Initialise asks for it; the GTK one unless replaced.
    void SetOptionsDialogFactory(std::function<std::unique_ptr<Platform::IOptionsDialog>()> factory) {
        m_dialogFactory = std::move(factory);
    }

    // The camera list, lower priority first.
    void InsertCamera(CameraNode* camera);
    void RemoveCamera(const std::string& name);
    const std::vector<CameraNode*>& GetCameras() const { return m_cameras; }
    // Draws the GUI into the window's back buffer, unless the interface is toggled off.
    void RenderInterface(Ogre::Viewport* windowViewport);

    Ogre::Root* GetRoot() const { return m_root; }
    Ogre::RenderWindow* GetRenderWindow() const { return m_window; }
    // True once after the player pressed the window's close button.
    bool TakeWindowCloseRequest() { return m_closeWatch && m_closeWatch->TakeCloseRequest(); }
    TarnOgreSceneManager_Base* GetSceneManager() const { return m_sceneManager; }
    unsigned GetCapabilities() const { return m_capabilities; }
    const std::string& GetSchemeName() const { return m_schemeName; }
    bool IsRunning() const { return m_running; }

    // An Ogre root without render system or window, with software buffers and
    // the engine's scene manager: scene nodes and cameras work without a display.
    void InitialiseWithoutWindow();

    // The resource location as it is declared: the texture quality put in and the archive type.
    static std::string ResolveResourcePath(const std::string& path, const std::string& textureQuality);
    static std::string ArchiveType(const std::string& path);

protected:
    // Before the frame engine's steps: the GUI's cursor and time, the sound
    // layer's notifications, FrameStartedSignal; after them, the effects,
    // the groups, the impostors and the cameras.
    void StartFrame() override;
    void EndFrame() override;

private:
    Engine();
    ~Engine() override;
    friend struct std::default_delete<Engine>;
    class RenderSystemAccess;
    class MeshFolderLoader;

    void CreateRoot();
    // Ogre's log, made before the root so that it goes to Ogre.log alone (the
    // root's own would also write it, with colour codes, to standard output).
    void CreateLog();
    void RegisterEmitterFactories();
    void RunBloomSwitch();
    void ReadResourceLocations(const std::string& fileName);
    void ReadInterfaceConfiguration(const std::string& fileName);
    void CreateGUI();
    void CreateInput();
    void ProcessPendingEffectRemovals();
    void DeclareMeshes(const std::string& folder, const std::string& relative, const std::string& group);
    void DestroyRoot();

    std::unique_ptr<RenderSystemAccess> m_renderSystemAccess;
    std::unique_ptr<MeshFolderLoader> m_meshFolders;
    GraphicsOptions m_options;
    std::function<std::unique_ptr<Platform::IOptionsDialog>()> m_dialogFactory;
    unsigned m_capabilities = 0;

    bool m_quitRequested = false;
    bool m_running = false;
    // The event of the Ogre frame being run; null in a frame that Ogre does not run.
    const Ogre::FrameEvent* m_event = nullptr;
    bool m_windowPaused = false;
    std::vector<ParticleEffectNode*> m_activeEffects;
    std::vector<ParticleEffectNode*> m_pendingEffectRemovals;

    std::unique_ptr<Ogre::LogManager> m_logManager; // outlives the root, which logs as it goes
    Ogre::Root* m_root = nullptr;
    std::unique_ptr<Ogre::ControllerManager> m_headlessControllers;
    std::unique_ptr<Ogre::SceneManagerFactory> m_sceneManagerFactory;
    TarnOgreSceneManager_Base* m_sceneManager = nullptr;
    std::unique_ptr<BoxEdgesEmitterFactory> m_boxEdgesFactory;
    std::unique_ptr<BoxEdgesAutoEmitterFactory> m_boxEdgesAutoFactory;
    std::unique_ptr<WindowTargetHolder> m_windowHolder;
    PostProcessingSteps m_postProcessingSteps;
    std::unique_ptr<Platform::WindowCloseWatch> m_closeWatch;
    Ogre::RenderWindow* m_window = nullptr;

    OIS::InputManager* m_inputManager = nullptr;
    OIS::Keyboard* m_keyboard = nullptr;
    OIS::Mouse* m_mouse = nullptr;
    CEGUI::OgreRenderer* m_guiRenderer = nullptr;
    // Made for the system and handed to it, but owned here.
    CEGUI::OgreResourceProvider* m_guiResourceProvider = nullptr;
    CEGUI::OgreImageCodec* m_guiImageCodec = nullptr;
    CEGUI::System* m_guiSystem = nullptr;
    CEGUI::Window* m_guiSheet = nullptr;
    bool m_interfaceShown = true;
    std::string m_schemeName;
    std::shared_ptr<InputListener> m_inputListener;

    float m_bloomFactor = 1.0f;
    std::set<GroupNode*> m_groupsToRebuild;
    std::set<ImpostorGroupNode*> m_impostorGroups;
    std::vector<CameraNode*> m_cameras;
};

} // namespace Tarnwick::Graphics
