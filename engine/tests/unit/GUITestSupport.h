#pragma once
// CEGUI on the null renderer with the widget handler's test data: layouts of
// fixtures/gui/Data/Interface, texts and configuration files found through
// the search folder fixtures/gui/Data.
#include <OGRE/OgreFrameListener.h>
#include <gtest/gtest.h>
#include <vector>
#include "Graphics/GUIWidgetHandler.h"
#include "GraphicsHeadless.h"
#include "ProgramWide.h"
#include "Text/LocalizedWidgetManager.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace GUITest {

inline const char* FixtureFolder() { return TEST_FIXTURES "/gui"; }

class GUIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsHeadless::Engine();
        GraphicsHeadless::Gui();
        static bool prepared = false;
        if (!prepared) {
            prepared = true;
            auto* provider =
                static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
            provider->setResourceGroupDirectory("gui-fixtures", std::string(FixtureFolder()) + "/Data/Interface/");
            CEGUI::WindowManager::setDefaultResourceGroup("gui-fixtures");
        }
        Tarnwick::Stream::AddSearchDirectory(FixtureFolder());
        Tarnwick::Stream::AddSearchDirectory(std::string(FixtureFolder()) + "/Data");
        texts->Load(std::string(FixtureFolder()) + "/Data/Text/locatedTexts.xml");
    }
    // Every tree the test made goes, so that the next test starts with no names taken.
    void TearDown() override {
        for (CEGUI::Window* window : m_made) Handler().DestroyWidget(window, false);
        NextFrame();
    }

    static Tarnwick::GUIWidgetHandler& Handler() { return Tarnwick::GUIWidgetHandler::GetInstance(); }
    static void NextFrame() { Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal(Ogre::FrameEvent()); }
    CEGUI::Window* Made(CEGUI::Window* window) {
        if (window) m_made.push_back(window);
        return window;
    }
    CEGUI::Window* Load(const std::string& file, const std::string& prefix) {
        CEGUI::Window* root = Handler().LoadLayout(file, prefix);
        if (std::find(m_made.begin(), m_made.end(), root) == m_made.end()) Made(root);
        return root;
    }
    void Forget(CEGUI::Window* window) { m_made.erase(std::find(m_made.begin(), m_made.end(), window)); }

private:
    // The test's own, and the program's again afterwards.
    ScopedSearchPaths searchPaths;
    ScopedTexts texts;
    std::vector<CEGUI::Window*> m_made;
};

} // namespace GUITest
