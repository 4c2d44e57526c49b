/*
 * Starts, runs and ends the graphics side of the game: Ogre's root and window, the scene manager,
 * the CEGUI interface and the OIS input devices, all held by one engine object. Start-up goes from
 * root and settings through resources and scene to interface and input, and the tear-down order
 * matters because the libraries keep plain pointers to objects owned here. In each frame Ogre's
 * listener calls capture input and run the frame, whose end updates effects and groups before the
 * cameras render. Effects are removed through a queue, so that none is deleted while a loop uses
 * it.
 */
#include "Graphics/Engine.h"
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/ImageCodec.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <CEGUI/RendererModules/Ogre/ResourceProvider.h>
#include <OGRE/Ogre.h>
#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OIS/OIS.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "BaseActor.h"
#include "EngineProvider.h"
#include "Sound/SoundManagerService.h"
#include "Graphics/BoxEdgesAutoEmitterFactory.h"
#include "Graphics/BoxEdgesEmitterFactory.h"
#include "Graphics/CameraNode.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "Graphics/FullScreenQuadNode.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/GroupNode.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/InputListener.h"
#include "Graphics/OptionsDialogController.h"
#include "Graphics/ParticleEffectNode.h"
#include "Graphics/PostProcessingSetup.h"
#include "Graphics/PostProcessingStep.h"
#include "Graphics/SceneGraphNode.h"
#include "Graphics/WindowTargetHolder.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelError.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick::Graphics {

// The graphics options on the root's render systems.
class Engine::RenderSystemAccess : public IRenderSystemAccess {
public:
    explicit RenderSystemAccess(Engine& engine) : m_engine(engine) {}
    // The root is looked up at each call because this object is made before the first root and
    // outlives any that is replaced.
    Ogre::RenderSystem* Current() { return m_engine.m_root ? m_engine.m_root->getRenderSystem() : nullptr; }
    bool HasRenderSystem(const std::string& name) override {
        return m_engine.m_root && !name.empty() && m_engine.m_root->getRenderSystemByName(name);
    }
    void SelectRenderSystem(const std::string& name) override {
        // Needs a root and a name that HasRenderSystem accepted, since an unknown name would look
        // up a null render system.
        m_engine.m_root->setRenderSystem(m_engine.m_root->getRenderSystemByName(name));
    }
    std::string GetCurrentRenderSystemName() override {
        Ogre::RenderSystem* rs = Current();
        return rs ? rs->getName() : std::string();
    }
    Ogre::ConfigOptionMap GetConfigOptions() override {
        Ogre::RenderSystem* rs = Current();
        return rs ? rs->getConfigOptions() : Ogre::ConfigOptionMap();
    }
    void SetConfigOption(const std::string& name, const std::string& value) override {
        Ogre::RenderSystem* rs = Current();
        if (!rs) return;
        try {
            rs->setConfigOption(name, value);
        } catch (const Ogre::Exception& e) {
            // A refused option is logged and dropped, so that the options after it can still be
            // set.
            LogMessage("Option \"" + name + "\" = \"" + value + "\" refused: " + e.getDescription());
        }
    }
    void LogMessage(const std::string& message) override {
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
            log->logMessage(message, Ogre::LML_NORMAL);
        else
            ExceptionLog::GetInstance().Trace(message);
    }

private:
    Engine& m_engine;
};

// Ogre indexes the files at the top of a folder location only: the meshes
// declared from its subfolders ("Levels/House.mesh") are opened from here.
class Engine::MeshFolderLoader : public Ogre::ResourceLoadingListener {
public:
    void Add(const std::string& group, const std::string& name, const std::string& path) {
        m_paths[{group, name}] = path;
    }
    // The meshes found below a location that goes.
    void Remove(const std::string& group, const std::string& location) {
        // The slash ends the folder name: removing "Data/Mesh" must not take along files under
        // "Data/Meshes". The location has to be spelled as it was when its meshes were added.
        const std::string prefix = location + "/";
        for (auto at = m_paths.begin(); at != m_paths.end();)
            if (at->first.first == group && at->second.compare(0, prefix.size(), prefix) == 0)
                at = m_paths.erase(at);
            else
                ++at;
    }
    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group, Ogre::Resource*) override {
        auto found = m_paths.find({group, name});
        // A null stream tells Ogre to open the resource in its usual way, through its own
        // archives.
        if (found == m_paths.end()) return Ogre::DataStreamPtr();
        // The stream is allocated with Ogre's macro because the data stream below takes ownership
        // of it and frees it with the matching one.
        auto* file = OGRE_NEW_T(std::ifstream, Ogre::MEMCATEGORY_GENERAL)(found->second, std::ios::binary);
        if (!*file) {
            OGRE_DELETE_T(file, basic_ifstream, Ogre::MEMCATEGORY_GENERAL);
            return Ogre::DataStreamPtr();
        }
        return Ogre::DataStreamPtr(OGRE_NEW Ogre::FileStreamDataStream(name, file, true));
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_paths;
};

namespace {

// Hands out the graphics engine to engine code that must not depend on Ogre.
class GraphicsEngineProvider : public EngineProvider {
public:
    IEngine* GetEngineInterface() override { return &Engine::GetInstance(); }
    Engine* GetGraphicsEngine() { return &Engine::GetInstance(); }
    ISoundService* GetSoundService() override { return &m_sounds; }

private:
    Sound::SoundManagerService m_sounds;
};

// Ogre's random values (particle emitters among them) come from the game's
// one seedable generator.
class ToolboxRandom : public Ogre::Math::RandomValueProvider {
public:
    // The cast comes first, so that the division is not done in whole numbers.
    Ogre::Real getRandomUnit() override { return static_cast<Ogre::Real>(Toolbox::Rand()) / Toolbox::RandMax; }
};

void UseToolboxRandom() {
    // Ogre keeps just the pointer, so the provider has to outlive this call.
    static ToolboxRandom random;
    Ogre::Math::SetRandomValueProvider(&random);
}

GraphicsOptions::Services MakeOptionServices() {
    GraphicsOptions::Services s;
    s.getSetting = [](const std::string& key, const std::string& def) {
        return Settings::GetInstance().GetString(key, def);
    };
    s.setSetting = [](const std::string& key, const std::string& value) {
        Settings::GetInstance().SetString(key, value);
    };
    s.getText = [](int id) {
        try {
            return std::string(TextResourceReader::GetInstance().GetText(static_cast<uint32_t>(id)).GetUtf8());
        } catch (const TextResourceReader::BadID&) {
            // An unknown text shows up as its number, so a missing entry does not stop the
            // options.
            return std::to_string(id);
        }
    };
    return s;
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An entry without a path is ignored. The group defaults to "General", and just the exact text
// "true" turns recursion on.
ZobrelItem* OnDataSource(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    auto path = attributes.find("path");
    if (path == attributes.end()) return nullptr;
    auto group = attributes.find("group");
    auto recursive = attributes.find("recursive");
    reader->GetOwner<Engine>()->AddResourceLocation(path->second, group == attributes.end() ? "General" : group->second,
                                                    recursive != attributes.end() && recursive->second == "true");
    return nullptr;
}

struct InterfaceConfiguration {
    std::string scheme;
};

ZobrelItem* OnScheme(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    auto name = attributes.find("name");
    // Unlike a data source without a path, a scheme without a name stops start-up. If there are
    // several schemes, the last one read wins.
    if (name == attributes.end()) throw TARNWICK_ERROR(Error, "UILook item has no scheme attributes in UI.xml");
    reader->GetOwner<InterfaceConfiguration>()->scheme = name->second;
    return nullptr;
}

// A configuration file that cannot be read ends start-up with its name.
template <typename F>
void ReadConfiguration(const std::string& fileName, F&& read) {
    try {
        read();
    } catch (const Stream::StreamError& e) {
        throw TARNWICK_ERROR(Error, "Cannot read " + fileName + ": " + e.GetText());
    }
}

} // namespace

Engine& Engine::GetInstance() {
    // Made on the first call and destroyed at program exit, where the destructor still shuts down
    // whatever is left running.
    static std::unique_ptr<Engine> engine(new Engine());
    return *engine;
}

// The options keep working through the render system access, so that member must be constructed
// before them and destroyed after them. No root exists yet; the Initialise methods make it.
Engine::Engine()
    : m_renderSystemAccess(std::make_unique<RenderSystemAccess>(*this)),
      m_options(*m_renderSystemAccess, MakeOptionServices()),
      m_dialogFactory([] { return Platform::CreateGtkOptionsDialog(); }) {
    Platform::MessageBox::SetLogSink([](const std::string& text) { ExceptionLog::GetInstance().Trace(text); });
}

Engine::~Engine() {
    if (m_guiSystem || m_inputManager) Shutdown(); // the game did not shut the engine down
    // The actors go while Ogre still runs.
    DeleteActors();
    // Deletes the effects that are still active. The queue of pending removals is merely cleared,
    // because the effects queued there that are still alive are in the active list too and were
    // deleted with it.
    for (ParticleEffectNode* effect : m_activeEffects) delete effect;
    m_activeEffects.clear();
    m_pendingEffectRemovals.clear();
    m_inputListener.reset();
    if (m_root) DestroyRoot();
}

void Engine::CreateRoot() {
    if (m_root) DestroyRoot();
    // Checked up front so that the player gets a clear message before Ogre starts.
    if (!std::filesystem::exists("plugins.cfg"))
        throw TARNWICK_ERROR(Error, "Cannot start the renderer: plugins.cfg is missing from the working folder");
    CreateLog();
    try {
        m_root = new Ogre::Root("plugins.cfg", "ogre.cfg", "Ogre.log");
    } catch (const Ogre::Exception& e) {
        m_root = nullptr;
        throw TARNWICK_ERROR(Error, "Cannot start the renderer from plugins.cfg: " + e.getDescription());
    }
    // Ogre can construct a root even though no plugin supplied a render system, and nothing could
    // be drawn with such a root.
    if (m_root->getAvailableRenderers().empty()) {
        DestroyRoot();
        throw TARNWICK_ERROR(Error, "plugins.cfg loads no render system");
    }
}

void Engine::CreateLog() {
    // The log manager is made before the root because the root creates one of its own if it finds
    // none. Being owned here, it can outlive the root and take its last messages.
    if (Ogre::LogManager::getSingletonPtr()) return;
    m_logManager = std::make_unique<Ogre::LogManager>();
    m_logManager->createLog("Ogre.log", true, false);
}

// Can be called at any stage of start-up and more than once, as each step copes with members that
// are null. What uses the window or the scene goes first, then the scene manager, while its
// factory is still registered. The log, the mesh loader and the emitter factories go after the
// root, since Ogre holds plain pointers to them until it is deleted.
void Engine::DestroyRoot() {
    m_postProcessingSteps.clear();
    m_closeWatch.reset();
    m_windowHolder.reset();
    m_window = nullptr;
    if (m_sceneManager && m_root) m_root->destroySceneManager(m_sceneManager);
    m_sceneManager = nullptr;
    if (m_sceneManagerFactory && m_root) m_root->removeSceneManagerFactory(m_sceneManagerFactory.get());
    m_headlessControllers.reset();
    delete m_root;
    m_root = nullptr;
    m_logManager.reset();
    m_meshFolders.reset();
    m_sceneManagerFactory.reset();
    m_boxEdgesFactory.reset();
    m_boxEdgesAutoFactory.reset();
}

void Engine::RegisterEmitterFactories() {
    m_boxEdgesFactory = std::make_unique<BoxEdgesEmitterFactory>();
    m_boxEdgesAutoFactory = std::make_unique<BoxEdgesAutoEmitterFactory>();
    // The particle manager does not take ownership of the factories. They must be registered
    // before the resource groups are initialised, because particle scripts that name their emitter
    // types are parsed then.
    Ogre::ParticleSystemManager::getSingleton().addEmitterFactory(m_boxEdgesFactory.get());
    Ogre::ParticleSystemManager::getSingleton().addEmitterFactory(m_boxEdgesAutoFactory.get());
}

// Bloom is built once, when the card can render to textures and run fragment
// programs and the player's setting allows it; the setting is read as
// "Enabled" unless it says "Disabled".
void Engine::RunBloomSwitch() {
    if (!(m_capabilities & RenderToTexture) || !(m_capabilities & FragmentPrograms)) return;
    Settings& settings = Settings::GetInstance();
    std::string bloom = settings.GetString(GraphicsOptions::Bloom, "");
    if (bloom != "Enabled" && bloom != "Disabled") {
        bloom = "Enabled";
        // Writes the default back, so that the settings hold one of the two known words from now
        // on.
        settings.SetString(GraphicsOptions::Bloom, bloom);
    }
    if (bloom != "Enabled") return;
    PostProcessingSetup::Read("Data/Configuration/PostProcessing.xml", m_window->getWidth(), m_window->getHeight(),
                              m_postProcessingSteps);
    // The blur steps start with the stored factor.
    SetBloomFactor(m_bloomFactor);
}

// The factor is stored even when no steps exist, so a value set before bloom is built is applied
// once the steps are there. The two blur steps receive it as the first component of parameter 0.
void Engine::SetBloomFactor(float factor) {
    m_bloomFactor = factor;
    for (const auto& step : m_postProcessingSteps)
        if (step->GetName() == "BloomH" || step->GetName() == "BloomV")
            step->GetQuad().SetShaderParameter(0, factor, 0, 0, 0);
}

// Returns false in one case, when the options dialog ends without a start, and by then the root is
// gone again; failures are thrown as errors. The order of the steps below is binding: the
// locations come before the resource groups, the window before the capabilities, and the interface
// before the input.
bool Engine::Initialise(bool showOptionsDialog, const std::string& windowTitle) {
    static GraphicsEngineProvider provider;
    EngineProvider::SetCurrent(&provider);

    CreateRoot();
    ApplyGraphicsSettings();

    if (showOptionsDialog) {
        OptionsDialogController controller(m_options);
        std::unique_ptr<Platform::IOptionsDialog> dialog = m_dialogFactory();
        // If the factory supplies no dialog, start-up goes on with the stored settings.
        if (dialog && !controller.Run(*dialog)) {
            DestroyRoot();
            return false;
        }
    }

    // Read after the dialog, because the texture quality stored at this point is put into the
    // paths.
    ReadResourceLocations("Data/Configuration/graphics.xml");

    try {
        m_window = m_root->initialise(true, windowTitle);
    } catch (const Ogre::Exception& e) {
        throw TARNWICK_ERROR(Error, "Cannot open the game window: " + e.getDescription());
    }
    m_windowHolder = std::make_unique<WindowTargetHolder>(m_window);

    // Ogre fills in the capabilities when the render system starts with its first window, so they
    // cannot be asked for earlier.
    const Ogre::RenderSystemCapabilities* caps = m_root->getRenderSystem()->getCapabilities();
    m_capabilities = 0;
    if (caps->hasCapability(Ogre::RSC_HWRENDER_TO_TEXTURE)) m_capabilities |= RenderToTexture;
    if (caps->hasCapability(Ogre::RSC_VERTEX_PROGRAM)) m_capabilities |= VertexPrograms;
    if (caps->hasCapability(Ogre::RSC_FRAGMENT_PROGRAM)) m_capabilities |= FragmentPrograms;
    if (caps->hasCapability(Ogre::RSC_HWOCCLUSION)) m_capabilities |= OcclusionQueries;

    RegisterEmitterFactories();
    UseToolboxRandom();
    // Set before the groups load, because a texture takes the default number of mipmaps when it is
    // created.
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(3);

    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.initialiseAllResourceGroups();
    // Loading a group that does not exist would throw, and the configuration need not name either
    // of these two.
    if (resources.resourceGroupExists("General")) resources.loadResourceGroup("General");
    if (resources.resourceGroupExists("Effects")) resources.loadResourceGroup("Effects");

    m_sceneManagerFactory = std::make_unique<CorventOcclusionSceneManagerFactory>();
    m_root->addSceneManagerFactory(m_sceneManagerFactory.get());
    m_sceneManager = static_cast<TarnOgreSceneManager_Base*>(
        m_root->createSceneManager(CorventOcclusionSceneManager::TypeName, "Engine"));

    RunBloomSwitch();
    // From here on Ogre calls frameStarted and frameEnded on this object; Shutdown takes the
    // listener out again.
    m_root->addFrameListener(this);

    CreateGUI();
    ReadInterfaceConfiguration("Data/Configuration/UI.xml");
    if (!m_schemeName.empty()) {
        std::string file = m_schemeName;
        // A scheme named "Main" becomes "Main.scheme"; a name that already contains ".scheme" is
        // left alone.
        if (Lower(Stream::GetExtension(file)) != "scheme" && file.find(".scheme") == std::string::npos)
            file += ".scheme";
        CEGUI::SchemeManager::getSingleton().createFromFile(file);
    }

    CreateInput();
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0);
    return true;
}

// Builds the root, resources and scene manager, but opens no window and sets up no interface,
// input or bloom. With a root already present, it does nothing beyond setting the provider.
void Engine::InitialiseWithoutWindow() {
    static GraphicsEngineProvider provider;
    EngineProvider::SetCurrent(&provider);
    if (m_root) return;
    CreateLog();
    m_root = new Ogre::Root("", "", "Ogre.log");
    new Ogre::DefaultHardwareBufferManager(); // owned by Ogre from here on
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0);
    // What the root's own initialisation would make: the controllers that
    // move particle systems, and the particles' billboard renderer.
    m_headlessControllers = std::make_unique<Ogre::ControllerManager>();
    Ogre::ParticleSystemManager::getSingleton()._initialise();
    RegisterEmitterFactories();
    UseToolboxRandom();
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    m_sceneManagerFactory = std::make_unique<CorventOcclusionSceneManagerFactory>();
    m_root->addSceneManagerFactory(m_sceneManagerFactory.get());
    m_sceneManager = static_cast<TarnOgreSceneManager_Base*>(
        m_root->createSceneManager(CorventOcclusionSceneManager::TypeName, "Engine"));
}

void Engine::ReadResourceLocations(const std::string& fileName) {
    ReadConfiguration(fileName, [&] {
        Zobrel reader(this);
        reader.RegisterHandler("DATASOURCE").function = &OnDataSource;
        reader.Read(fileName);
    });
}

void Engine::ReadInterfaceConfiguration(const std::string& fileName) {
    InterfaceConfiguration configuration;
    ReadConfiguration(fileName, [&] {
        // The reader's owner is the local structure here, not the engine, which is why OnScheme
        // asks for that type. The engine's scheme name changes only after a successful read, and
        // without a SCHEME entry it becomes empty, so Initialise loads no scheme.
        Zobrel reader(&configuration);
        reader.RegisterHandler("SCHEME").function = &OnScheme;
        reader.Read(fileName);
    });
    m_schemeName = configuration.scheme;
}

void Engine::CreateGUI() {
    m_guiRenderer = &CEGUI::OgreRenderer::create(*m_window);
    // CEGUI draws from a frame listener of its own by default, after this
    // engine has swapped the window's buffers; the engine draws it itself,
    // before the swap (RenderInterface).
    m_guiRenderer->setRenderingEnabled(false);
    m_guiResourceProvider = &CEGUI::OgreRenderer::createOgreResourceProvider();
    m_guiImageCodec = &CEGUI::OgreRenderer::createOgreImageCodec();
    m_guiSystem = &CEGUI::System::create(*m_guiRenderer, m_guiResourceProvider, nullptr, m_guiImageCodec, nullptr, "",
                                         "CEGUI.log");
}

void Engine::CreateInput() {
    size_t handle = 0;
    m_window->getCustomAttribute("WINDOW", &handle);
    void* xDisplay = nullptr;
    m_window->getCustomAttribute("XDISPLAY", &xDisplay);
    m_closeWatch = std::make_unique<Platform::WindowCloseWatch>(xDisplay, handle);
    OIS::ParamList params;
    // OIS takes its parameters as text, so the window handle is passed as a decimal number.
    // Without the grabs, the pointer and keyboard stay usable for other windows.
    params.insert({"WINDOW", std::to_string(handle)});
    params.insert({"x11_mouse_grab", "false"});
    params.insert({"x11_mouse_hide", "true"});
    params.insert({"x11_keyboard_grab", "false"});
    params.insert({"XAutoRepeatOn", "true"});
    m_inputManager = OIS::InputManager::createInputSystem(params);
    // The second argument asks for buffered input, without which OIS would not call the listener
    // set below.
    m_keyboard = static_cast<OIS::Keyboard*>(m_inputManager->createInputObject(OIS::OISKeyboard, true));
    m_mouse = static_cast<OIS::Mouse*>(m_inputManager->createInputObject(OIS::OISMouse, true));
    const OIS::MouseState& state = m_mouse->getMouseState();
    // OIS limits the pointer's absolute position to this area. The two fields are mutable, so they
    // can be set through the const state.
    state.width = static_cast<int>(m_window->getWidth());
    state.height = static_cast<int>(m_window->getHeight());
    // OIS on X11 counts its relative moves from the window point (6, 6), where
    // it puts the pointer; the GUI cursor starts there too, so that both agree.
    m_guiSystem->getDefaultGUIContext().getMouseCursor().setPosition(CEGUI::Vector2f(6, 6));

    m_inputListener = std::make_shared<InputListener>(*this, Platform::CreateX11KeyboardLayout());
    // The devices keep a plain pointer, so the listener has to live until Shutdown has destroyed
    // them.
    m_keyboard->setEventCallback(m_inputListener.get());
    m_mouse->setEventCallback(m_inputListener.get());
}

std::string Engine::ResolveResourcePath(const std::string& path, const std::string& textureQuality) {
    static const std::string token = "?(TEXTURE_QUALITY)";
    std::string result = path;
    // Every occurrence is replaced: with "Med", "Data/?(TEXTURE_QUALITY)/Walls" becomes
    // "Data/Med/Walls". The search goes on behind the inserted text, so a quality that itself
    // contained the token could not cause an endless loop.
    for (size_t at = result.find(token); at != std::string::npos; at = result.find(token, at + textureQuality.size()))
        result.replace(at, token.size(), textureQuality);
    return result;
}

std::string Engine::ArchiveType(const std::string& path) {
    // The part from the last dot decides, in any letter case: "Maps.ZIP" is a Zip archive, while
    // "Data.v2/Maps" gives ".v2/maps" and counts as a folder.
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && Lower(path.substr(dot)) == ".zip") return "Zip";
    return "FileSystem";
}

void Engine::AddResourceLocation(const std::string& rawPath, const std::string& group) {
    AddResourceLocation(rawPath, group, false);
}

void Engine::AddResourceLocation(const std::string& rawPath, const std::string& group, bool recursive) {
    std::string path =
        ResolveResourcePath(rawPath, Settings::GetInstance().GetString(GraphicsOptions::TextureQuality, "Med"));
    std::string type = ArchiveType(path);
    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.addResourceLocation(path, type, group, recursive);
    // Zip archives need no mesh search on disk; for folders, the loader is installed as Ogre's
    // listener before any mesh is declared.
    if (type != "FileSystem") return;
    if (!m_meshFolders) m_meshFolders = std::make_unique<MeshFolderLoader>();
    if (resources.getLoadingListener() != m_meshFolders.get()) resources.setLoadingListener(m_meshFolders.get());
    DeclareMeshes(path, "", group);
}

// Meshes are declared before the group is initialised and load on demand.
// Folders whose names start with a dot are hidden and skipped.
void Engine::DeclareMeshes(const std::string& folder, const std::string& relative, const std::string& group) {
    namespace fs = std::filesystem;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry);
    // The order in which a file system lists its entries is not fixed; sorting makes the
    // declarations the same on each run.
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && Lower(entry.path().extension().string()) == ".mesh") {
            Ogre::ResourceGroupManager::getSingleton().declareResource(relative + name, "Mesh", group);
            // For the folder "Data/Meshes", the file "Levels/House.mesh" below it is declared
            // under that relative name and mapped to "Data/Meshes/Levels/House.mesh". Meshes at
            // the top need no entry, as Ogre finds them itself.
            if (!relative.empty()) m_meshFolders->Add(group, relative + name, entry.path().string());
        }
    }
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        // Linked folders are not followed, which also keeps a link to a parent folder from
        // recursing without end.
        if (entry.is_directory(ec) && !entry.is_symlink(ec) && name[0] != '.')
            DeclareMeshes(entry.path().string(), relative + name + "/", group);
    }
}

void Engine::RemoveResourceLocation(const std::string& name, const std::string& group) {
    // The name is used as it stands, so it must be the path with the texture quality already
    // filled in, as it was registered.
    Ogre::ResourceGroupManager::getSingleton().removeResourceLocation(name, group);
    if (m_meshFolders) m_meshFolders->Remove(group, name);
}

std::pair<int16_t, int16_t> Engine::GetScreenSize() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    // Callers get a size of 0 by 0 before the interface exists and after it has been shut down.
    if (!system) return {0, 0};
    const CEGUI::Sizef& size = system->getRenderer()->getDisplaySize();
    return {static_cast<int16_t>(size.d_width), static_cast<int16_t>(size.d_height)};
}

CameraNode* Engine::FindCamera(const std::string& name) {
    for (CameraNode* camera : m_cameras)
        if (camera->getName() == name) return camera;
    return nullptr;
}

void Engine::InsertCamera(CameraNode* camera) {
    // Keeps the list in ascending priority, with equal ones in order of insertion: a new 2 put
    // into 1, 2, 5 lands just before the 5.
    auto at = std::find_if(m_cameras.begin(), m_cameras.end(),
                           [&](CameraNode* c) { return c->GetPriority() > camera->GetPriority(); });
    m_cameras.insert(at, camera);
}

void Engine::RemoveCamera(const std::string& name) {
    auto at = std::find_if(m_cameras.begin(), m_cameras.end(), [&](CameraNode* c) { return c->getName() == name; });
    if (at != m_cameras.end()) m_cameras.erase(at);
}

std::pair<float, float> Engine::WorldToScreen(const Point3& point, CameraNode* camera) {
    Ogre::Camera* cam = camera->GetOgreCamera();
    // Ogre's product of a matrix and a vector divides by w, so p is in the range -1 to 1 for
    // points in view. The next line maps this to 0 to 1 with y pointing down: (0, 0) becomes (0.5,
    // 0.5), and y = 1 becomes 0, the top edge.
    Ogre::Vector3 p = cam->getProjectionMatrix() * (cam->getViewMatrix() * ToOgreValue(point));
    return {0.5f * p.x + 0.5f, 1.0f - (0.5f * p.y + 0.5f)};
}

// Takes things down in reverse order of start-up: input, interface, frame listener, then scene and
// resources, and the root last. Pointers are set to null as their objects go, so the destructor or
// a second call skips what is already done.
void Engine::Shutdown() {
    if (m_inputManager) {
        // The devices belong to the input manager and have to be destroyed before it.
        if (m_mouse) m_inputManager->destroyInputObject(m_mouse);
        if (m_keyboard) m_inputManager->destroyInputObject(m_keyboard);
        OIS::InputManager::destroyInputSystem(m_inputManager);
    }
    m_mouse = nullptr;
    m_keyboard = nullptr;
    m_inputManager = nullptr;
    m_guiSheet = nullptr;
    // In the order of CEGUI's own tear-down: the system, what was made for it,
    // then the renderer, all while Ogre still runs.
    // The widget handler outlives the system: it must not hand out the windows the system takes along.
    if (m_guiSystem) {
        GUIWidgetHandler::GetInstance().DestroyAllWindows();
        CEGUI::System::destroy();
    }
    m_guiSystem = nullptr;
    if (m_guiImageCodec) CEGUI::OgreRenderer::destroyOgreImageCodec(*m_guiImageCodec);
    m_guiImageCodec = nullptr;
    if (m_guiResourceProvider) CEGUI::OgreRenderer::destroyOgreResourceProvider(*m_guiResourceProvider);
    m_guiResourceProvider = nullptr;
    if (m_guiRenderer) {
        CEGUI::OgreRenderer::destroy(*m_guiRenderer);
        m_guiRenderer = nullptr;
    }
    if (m_root) m_root->removeFrameListener(this);
    if ((m_capabilities & RenderToTexture) && (m_capabilities & FragmentPrograms)) m_postProcessingSteps.clear();
    if (m_root) {
        Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
        // The scene goes before the resource groups, so that no scene object still uses a mesh or
        // material when its group is destroyed.
        if (m_sceneManager) m_root->destroySceneManager(m_sceneManager);
        m_sceneManager = nullptr;
        if (m_sceneManagerFactory) m_root->removeSceneManagerFactory(m_sceneManagerFactory.get());
        // Ogre returns the group names as a copy, so destroying groups inside the loop is allowed.
        // The two groups left out are Ogre's own.
        for (const std::string& group : resources.getResourceGroups())
            if (group != Ogre::RGN_INTERNAL && group != Ogre::RGN_AUTODETECT) resources.destroyResourceGroup(group);
    }
    DestroyRoot();
}

// ---------------------------------------------------------------------------
// GUI

void Engine::SetGUISheet(CEGUI::Window* sheet) {
    m_guiSheet = sheet;
    // The sheet is remembered even when CEGUI is not running; it is then not shown.
    if (CEGUI::System* system = CEGUI::System::getSingletonPtr()) system->getDefaultGUIContext().setRootWindow(sheet);
}

void Engine::SetMouseCursor(const std::string& imageset, const std::string& image) {
    // CEGUI names an image by its set and its own name, joined with a slash.
    CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().setImage(imageset + "/" + image);
}

void Engine::SetDefaultMouseCursor(const std::string& imageset, const std::string& image) {
    CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().setDefaultImage(imageset + "/" + image);
}

void Engine::ShowMouseCursor() { CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().show(); }
void Engine::HideMouseCursor() { CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().hide(); }

CEGUI::Window* Engine::LoadLayout(const std::string& fileName) {
    return GUIWidgetHandler::GetInstance().LoadLayout(fileName, "", "");
}

void Engine::DestroyWidget(const std::string& windowName, bool keep) {
    GUIWidgetHandler::GetInstance().DestroyWidgetNamed(windowName, keep);
}

void Engine::ToggleInterface() {
    if (!m_windowHolder) return;
    CameraNode* camera = m_windowHolder->GetCameraNode();
    if (!camera || !camera->GetViewport()) return;
    Ogre::Viewport* viewport = camera->GetViewport();
    // The overlay flag of the window's viewport doubles as the interface switch: RenderInterface
    // reads it and draws nothing while it is off.
    viewport->setOverlaysEnabled(!viewport->getOverlaysEnabled());
}

void Engine::RenderInterface(Ogre::Viewport* windowViewport) {
    // A null viewport does not suppress the interface; a viewport with its overlays off does.
    if (!m_guiSystem || (windowViewport && !windowViewport->getOverlaysEnabled())) return;
    m_guiSystem->renderAllGUIContexts();
}

// ---------------------------------------------------------------------------
// The render loop

void Engine::StartRendering() {
    // Clears an earlier stop request; otherwise the loop would end after its first frame. The call
    // below returns when the loop has ended.
    m_quitRequested = false;
    m_running = true;
    m_root->startRendering();
}

void Engine::StopRendering() {
    // Just leaves a request: the current frame is finished, and then frameEnded returns false,
    // which ends Ogre's loop.
    m_quitRequested = true;
    m_running = false;
}

bool Engine::RenderOneFrame() { return m_root->renderOneFrame(); }

bool Engine::frameStarted(const Ogre::FrameEvent& event) {
    // The input devices deliver their events between frames.
    if (m_keyboard) m_keyboard->capture();
    if (m_mouse) m_mouse->capture();
    m_event = &event;
    // Clears the event pointer when the function is left, by an exception too, because Ogre's
    // event is valid only during this call.
    struct Forget {
        const Ogre::FrameEvent*& event;
        ~Forget() { event = nullptr; }
    } forget{m_event};
    RunFrame(event.timeSinceLastFrame);
    return true;
}

void Engine::StartFrame() {
    const float frameTime = GetFrameTime();
    if (m_guiSystem) {
        CEGUI::GUIContext& context = m_guiSystem->getDefaultGUIContext();
        // Away from the interface the cursor returns to its default image in each frame, so
        // another image has to be set again after this point to stay visible.
        if (m_inputListener && !m_inputListener->IsMouseOverGUI())
            context.getMouseCursor().setImage(context.getMouseCursor().getDefaultImage());
        // CEGUI keeps the time of the system and of each context apart, so both need the pulse.
        m_guiSystem->injectTimePulse(frameTime);
        context.injectTimePulse(frameTime);
    }
    // The sound layer's notifications reach the game in every frame, also in
    // the menus, whose frame update does not move the listener.
    if (Sound::SoundManager* sound = Sound::SoundManager::GetExisting()) sound->DeliverNotifications();
    // A frame that Ogre does not run (a frame runner's) gets an event of its length.
    Ogre::FrameEvent own;
    own.timeSinceLastEvent = own.timeSinceLastFrame = frameTime;
    FrameStartedSignal(m_event ? *m_event : own);
    FrameEngine::StartFrame();
}

void Engine::EndFrame() {
    // Copied: an effect that ends may queue itself for removal.
    std::vector<ParticleEffectNode*> effects = m_activeEffects;
    for (ParticleEffectNode* effect : effects) effect->UpdateFrame();
    // What a rebuild itself reports changed is not rebuilt again.
    std::set<GroupNode*> groups = m_groupsToRebuild;
    for (GroupNode* group : groups) group->Rebuild();
    m_groupsToRebuild.clear();
    // Copied: an update may take a group out of the set.
    std::vector<ImpostorGroupNode*> impostors(m_impostorGroups.begin(), m_impostorGroups.end());
    for (ImpostorGroupNode* group : impostors) group->UpdateImpostor();

    // Rendering comes last, so that the picture shows the effects, groups and impostors as updated
    // in this frame.
    if (m_sceneManager) m_sceneManager->RenderCameras();
}

bool Engine::frameEnded(const Ogre::FrameEvent&) {
    FrameEndedSignal();
    return !m_quitRequested;
}

// ---------------------------------------------------------------------------
// Actors and effects

void Engine::ProcessPendingEffectRemovals() {
    std::vector<ParticleEffectNode*> removals;
    // The swap empties the queue before anything is deleted, so a removal queued by a destructor
    // waits for the next call and does not disturb this loop.
    removals.swap(m_pendingEffectRemovals);
    for (ParticleEffectNode* effect : removals) {
        auto at = std::find(m_activeEffects.begin(), m_activeEffects.end(), effect);
        // An effect queued twice is found just once; the second time it is skipped, without
        // touching the deleted object.
        if (at == m_activeEffects.end()) continue;
        m_activeEffects.erase(at);
        delete effect;
    }
}

void Engine::FlushPendingRemovals() {
    FrameEngine::FlushPendingRemovals();
    ProcessPendingEffectRemovals();
}

void Engine::AddActiveEffect(ParticleEffectNode* effect) { m_activeEffects.push_back(effect); }
// Only queues the effect, which stays active until the pending removals are flushed. The flush
// then deletes it, so the caller must not delete it as well.
void Engine::RemoveActiveEffect(ParticleEffectNode* effect) { m_pendingEffectRemovals.push_back(effect); }

BaseActor* Engine::PickActor(float x, float y, CameraNode* camera) {
    if (!m_sceneManager || !camera) return nullptr;
    Ogre::SceneNode* parent = camera->getParentSceneNode();
    // An Ogre node can have one parent at a time, so the camera is taken out before it is hung
    // under the scene root, where the query is made. Its old parent gets it back below.
    if (parent) parent->removeChild(camera);
    m_sceneManager->getRootSceneNode()->addChild(camera);
    // Brings the derived position up to date; the ray would otherwise start from where the camera
    // was under its old parent. For the ray, x and y run from 0 to 1 across the viewport.
    camera->_update(true, true);
    Ogre::Ray ray = camera->GetOgreCamera()->getCameraToViewportRay(x, y);
    Ogre::RaySceneQuery* query = m_sceneManager->createRayQuery(ray, 0xFFFFFFFF);
    query->setSortByDistance(true);
    Ogre::RaySceneQueryResult& results = query->execute();
    m_sceneManager->getRootSceneNode()->removeChild(camera);
    if (parent) parent->addChild(camera);

    BaseActor* found = nullptr;
    bool first = true;
    for (const Ogre::RaySceneQueryResultEntry& entry : results) {
        Ogre::MovableObject* object = entry.movable;
        bool skip = first && object && object->getMovableType() == "Camera";
        first = false;
        if (skip || !object || object->getMovableType() != "Entity") continue;
        // The entries come nearest first. An entity that belongs to no visible actor is passed
        // over, and the next one behind it is tried.
        for (BaseActor* actor : GetActors()) {
            auto* node = dynamic_cast<SceneGraphNode*>(actor);
            if (node && node->GetMovableObject() == object && node->IsVisible()) {
                found = actor;
                break;
            }
        }
        if (found) break;
    }
    // The results live inside the query, so it is destroyed only after the loop has finished with
    // them.
    m_sceneManager->destroyQuery(query);
    return found;
}

// ---------------------------------------------------------------------------
// Screenshots

std::string Engine::TakeScreenshot() {
    Stream::CreateDirectories(ScreenshotFolder);
    std::string name;
    for (unsigned n = 1;; ++n) {
        char buffer[64];
        // Takes the first free number: with 001 and 003 present, the next picture is 002. After
        // 999 the number simply grows to four digits. The folder is spelled out here, so it must
        // be changed together with ScreenshotFolder.
        std::snprintf(buffer, sizeof buffer, "Data/Screenshots/screenshot_%03u.png", n);
        name = buffer;
        if (!Stream::FileExists(name)) break;
    }
    SaveScreenshot(name);
    return name;
}

void Engine::SaveScreenshot(const std::string& fileName) {
    // Without a window no file is written.
    if (m_window) m_window->writeContentsToFile(fileName);
}

} // namespace Tarnwick::Graphics
