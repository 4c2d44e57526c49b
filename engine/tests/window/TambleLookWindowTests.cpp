// The game's look in a real window: the demo layout loaded through the widget
// handler with a prefix, localised, and drawn by the TambleLook module.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/Ogre.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/WindowTargetHolder.h"
#include "TLStaticLayout.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"
#include "WindowTestSupport.h"

namespace fs = std::filesystem;
using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// The engine with the TambleLook scheme and the French texts, a camera on the
// window and the demo layout as the GUI sheet.
struct DemoScreen {
    DemoScreen() {
        Engine& engine = WindowTests::InitialisedEngine();
        WindowTests::UseTambleLook(engine);
        camera = std::make_unique<CameraNode>("TambleLookCamera", "Bloom", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.18f, 0.22f, 0.26f));
        root = GUIWidgetHandler::GetInstance().LoadLayout("Demo.layout", "Demo");
        engine.SetGUISheet(root);
    }
    ~DemoScreen() {
        Engine::GetInstance().SetGUISheet(nullptr);
        if (root) GUIWidgetHandler::GetInstance().DestroyWidget(root, false);
        camera.reset();
    }
    std::unique_ptr<CameraNode> camera;
    CEGUI::Window* root = nullptr;
};

// Pixels of the image within a small distance of the colour (0..255 per channel).
size_t CountNear(const Ogre::Image& image, int r, int g, int b) {
    size_t count = 0;
    for (size_t y = 0; y < image.getHeight(); ++y)
        for (size_t x = 0; x < image.getWidth(); ++x) {
            const Ogre::ColourValue c = image.getColourAt(x, y, 0);
            if (std::abs(c.r * 255 - r) < 12 && std::abs(c.g * 255 - g) < 12 && std::abs(c.b * 255 - b) < 12) ++count;
        }
    return count;
}

} // namespace

TEST(TambleLookWindow, TheDemoLayoutIsLoadedWithAPrefixLocalisedAndDrawnInTheGamesLook) {
    DemoScreen screen;
    ASSERT_NE(screen.root, nullptr);
    GUIWidgetHandler& widgets = GUIWidgetHandler::GetInstance();
    EXPECT_EQ(screen.root->getName(), "DemoDemoRoot");

    // Texts by the names' trailing ids; type defaults only where the layout set nothing.
    EXPECT_EQ(widgets.GetWidget("DemoPlay_1923")->getText(), "Jouer");
    EXPECT_EQ(widgets.GetWidget("DemoDemoTitle_2101")->getText(), "Chantier de Tervane");
    EXPECT_EQ(widgets.GetWidget("DemoInfo_2103")->getProperty("HorzFormatting"), "WordWrapLeftAligned");
    EXPECT_EQ(widgets.GetWidget("DemoTitle_2101")->getProperty("HorzFormatting"), "HorzCentred");
    EXPECT_EQ(widgets.GetWidget("DemoQuit_1924")->getProperty("Font"), "TambleLook-10");

    // The flow layout put its buttons side by side, breaking the row when it was full.
    auto* buttons = dynamic_cast<CEGUI::TLStaticLayout*>(widgets.GetWidget("DemoButtons"));
    ASSERT_NE(buttons, nullptr);
    const CEGUI::Rectf play = widgets.GetWidget("DemoPlay_1923")->getUnclippedOuterRect().get();
    const CEGUI::Rectf options = widgets.GetWidget("DemoOptions_2102")->getUnclippedOuterRect().get();
    const CEGUI::Rectf disabled = widgets.GetWidget("DemoDisabled_2104")->getUnclippedOuterRect().get();
    EXPECT_EQ(options.top(), play.top());
    EXPECT_EQ(options.left(), play.right() + 8);
    EXPECT_GT(disabled.top(), play.bottom());
    // The text too long for its static shows its scrollbar.
    EXPECT_TRUE(widgets.GetWidget("DemoInfo_2103")->getChild("__auto_vscrollbar__")->isVisible());

    Engine& engine = Engine::GetInstance();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.RenderOneFrame());
    engine.SaveScreenshot("tamblelook.png");
    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_COPY"))
        fs::copy_file("tamblelook.png", keep, fs::copy_options::overwrite_existing);

    const Ogre::Image image = WindowTests::LoadPng("tamblelook.png");
    ASSERT_EQ(image.getWidth(), 1024u);
    // The look's palette: dark ink outlines, ochre frames, parchment panels.
    EXPECT_GT(CountNear(image, 58, 46, 32), 2000u) << "ink outlines";
    EXPECT_GT(CountNear(image, 176, 138, 72), 2000u) << "ochre frames";
    EXPECT_GT(CountNear(image, 244, 236, 216), 5000u) << "parchment fills";
    std::set<uint32_t> colours;
    for (size_t y = 0; y < image.getHeight(); y += 3)
        for (size_t x = 0; x < image.getWidth(); x += 3) colours.insert(image.getColourAt(x, y, 0).getAsARGB());
    EXPECT_GT(colours.size(), 50u) << "not a blank screen";
}
