#pragma once
// The in-game interface on CEGUI's null renderer with the demo's own data:
// the "TambleLook" scheme, the "Advisors" imageset, the layouts, the English
// texts and the configuration files, found through a folder of links in the
// working folder; a camera over the floors 0 to 6 (ground 2) and the scene
// of the site. What a test makes goes at its end, and what it changes of
// CEGUI's and the engine's state is put back, with the files' search folders
// and the texts; the scheme stays from the first test on.
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "Graphics/Engine.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Graphics/GUIWidgetHandler.h"
#include "ProgramWide.h"
#include "Settings.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"
#include "UI/Interface/StateButtonSuffixes.h"
#include "UI/Items/ItemManager.h"
#include "unit/FreshGameEngine.h"
#include "unit/GraphicsHeadless.h"

namespace HudTest {

namespace fs = std::filesystem;

inline const char* Group() { return "hud-gui"; }

// Once per process: the folder of links and the scheme.
inline void PrepareData() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    const fs::path source = fs::path(SOURCE_ROOT) / "Data/Interface";
    const fs::path folder = fs::absolute("hud-gui");
    fs::create_directories(folder);
    auto link = [&](const fs::path& target) {
        std::error_code ec;
        fs::create_symlink(target, folder / target.filename(), ec);
    };
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "TambleLook") link(entry.path());
    for (const auto& entry : fs::directory_iterator(source / "TambleLook")) link(entry.path());
    link("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    link("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // The how-to-play pictures are looked for in the working folder.
    fs::create_directories("Data/Interface");
    std::error_code ec;
    fs::create_symlink(source / "howtoImages", "Data/Interface/howtoImages", ec);

    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    provider->setResourceGroupDirectory(Group(), folder.string() + "/");
    CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme", Group());
}

// The demo's effect sounds in the working folder while it lives (an advisor's
// message plays "plouk"); a folder there already is left as it is.
class SoundFolder {
public:
    SoundFolder() {
        if (fs::exists("Data/Sound")) return;
        fs::create_directories("Data");
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Sound", "Data/Sound");
        m_made = true;
    }
    ~SoundFolder() {
        std::error_code ignored;
        if (m_made) fs::remove("Data/Sound", ignored);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

private:
    bool m_made = false;
};

class HudFixture : public ::testing::Test {
    // First, so that it goes after everything a test made with the engine.
    GameEngineAsFound m_engine;

protected:
    void SetUp() override {
        // The organisation window's columns fill the level's item manager.
        m_hadItemManager = Build::ItemManager::HasInstance();
        // Sounds play into nothing.
        setenv("ALSOFT_DRIVERS", "null", 1);
        GraphicsHeadless::Engine();
        GraphicsHeadless::Gui();
        // The groups files are read from while the test runs.
        m_groups = {CEGUI::WindowManager::getDefaultResourceGroup(),
                    CEGUI::ImageManager::getImagesetDefaultResourceGroup(), CEGUI::Font::getDefaultResourceGroup(),
                    CEGUI::Scheme::getDefaultResourceGroup()};
        CEGUI::WindowManager::setDefaultResourceGroup(Group());
        CEGUI::ImageManager::setImagesetDefaultResourceGroup(Group());
        CEGUI::Font::setDefaultResourceGroup(Group());
        CEGUI::Scheme::setDefaultResourceGroup(Group());
        PrepareData();
        m_paths.emplace();
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/1033/Data");
        m_texts.emplace();
        Tarnwick::TextResourceReader::GetInstance().Load(std::string(SOURCE_ROOT) + "/1033/Data/Text/locatedTexts.xml");
        m_font = Context().getDefaultFont();
        Context().setDefaultFont("TambleLook-10");
        // The how-to-play pictures are textures of the group "General".
        m_general = Provider().getResourceGroupDirectory("General");
        Provider().setResourceGroupDirectory("General", fs::absolute(Group()).string() + "/howtoImages/");
        for (int state = 0; state < Build::StateButtonSuffixes::StateCount; ++state)
            m_suffixes[size_t(state)] = Build::StateButtonSuffixes::Get(Build::StateButtonSuffixes::State(state));
        Build::StateButtonSuffixes::Read(Build::StateButtonSuffixes::FileName);

        camera = std::make_shared<Build::GameCamera>("~GameCamera");
        camera->SetGroundFloor(2);
        camera->SetFloorRange(0, 6);
        camera->SetCurrentFloor(2);
        Build::GameScene::GetInstance().SetCamera(camera);
        Build::ISiteScene::Install(&site);
        m_speed = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
        // Presses that follow each other quickly are presses, not double clicks.
        m_multiClick = Context().getMouseButtonMultiClickTimeout();
        m_click = Context().getMouseButtonClickTimeout();
        Context().setMouseButtonMultiClickTimeout(1e-9);
    }
    void TearDown() override {
        if (!m_hadItemManager) Build::ItemManager::DeleteInstance();
        Build::BuildingConstruction::BuildingManager::DeleteInstance();
        Build::ISiteScene::Install(nullptr);
        Build::BuildingSiteScene::DeleteInstance();
        Build::GameScene::DeleteInstance();
        camera.reset();
        Tarnwick::Graphics::Engine::GetInstance().SetSpeedFactor(m_speed);
        Context().setMouseButtonMultiClickTimeout(m_multiClick);
        Context().setMouseButtonClickTimeout(m_click);
        CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(nullptr);
        Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(nullptr);
        NextFrame();
        Context().setDefaultFont(m_font);
        if (m_general.empty())
            Provider().clearResourceGroupDirectory("General");
        else
            Provider().setResourceGroupDirectory("General", m_general);
        CEGUI::WindowManager::setDefaultResourceGroup(m_groups[0]);
        CEGUI::ImageManager::setImagesetDefaultResourceGroup(m_groups[1]);
        CEGUI::Font::setDefaultResourceGroup(m_groups[2]);
        CEGUI::Scheme::setDefaultResourceGroup(m_groups[3]);
        for (int state = 0; state < Build::StateButtonSuffixes::StateCount; ++state)
            Build::StateButtonSuffixes::Set(Build::StateButtonSuffixes::State(state), m_suffixes[size_t(state)]);
        m_texts.reset();
        m_paths.reset();
    }

    static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }
    static CEGUI::DefaultResourceProvider& Provider() {
        return *static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    }
    static Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }
    static CEGUI::Window* Widget(const std::string& name) { return Widgets().GetWidget(name); }
    // The start of the next frame: windows destroyed go, boxes answered go.
    static void NextFrame() { Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal(Ogre::FrameEvent()); }

    // Mouse input at a screen point.
    static void MoveTo(float x, float y) { Context().injectMousePosition(x, y); }
    static void Press(CEGUI::MouseButton button = CEGUI::LeftButton) { Context().injectMouseButtonDown(button); }
    static void Release(CEGUI::MouseButton button = CEGUI::LeftButton) { Context().injectMouseButtonUp(button); }
    static void Click(const CEGUI::Window* window, CEGUI::MouseButton button = CEGUI::LeftButton) {
        const CEGUI::Rectf r = window->getUnclippedOuterRect().get();
        MoveTo(r.left() + r.getWidth() / 2, r.top() + r.getHeight() / 2);
        Press(button);
        Release(button);
    }
    // The centre of a window on screen.
    static CEGUI::Vector2f Centre(const CEGUI::Window* window) {
        const CEGUI::Rectf r = window->getUnclippedOuterRect().get();
        return CEGUI::Vector2f(r.left() + r.getWidth() / 2, r.top() + r.getHeight() / 2);
    }

    std::shared_ptr<Build::GameCamera> camera;
    Build::GameSiteScene site;

private:
    std::optional<ScopedSearchPaths> m_paths;
    std::optional<ScopedTexts> m_texts;
    std::array<CEGUI::String, 4> m_groups;
    CEGUI::Font* m_font = nullptr;
    CEGUI::String m_general;
    std::array<std::string, Build::StateButtonSuffixes::StateCount> m_suffixes;
    float m_speed = 0;
    double m_multiClick = 0, m_click = 0;
    SoundFolder m_sounds;

private:
    bool m_hadItemManager = false;
};

// The shed's project, a tutorial by its companion file, the current project while it lives.
class TutorialProject {
public:
    TutorialProject() : m_previous(Build::ProjectManager::GetInstance().GetCurrentProject()) {
        m_project.ReadCompanionFile(std::string(SOURCE_ROOT) + "/Data/Projects/C02.xml");
        Build::ProjectManager::GetInstance().SetCurrentProject(&m_project);
    }
    ~TutorialProject() { Build::ProjectManager::GetInstance().SetCurrentProject(m_previous); }
    TutorialProject(const TutorialProject&) = delete;
    TutorialProject& operator=(const TutorialProject&) = delete;

private:
    Build::Project m_project;
    Build::Project* m_previous;
};

} // namespace HudTest
