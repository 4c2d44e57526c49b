// Every widget type of the game's look in a real window: the gallery layout
// loaded, drawn and looked at, each type where it was placed.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/Ogre.h>
#include <memory>
#include <string>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/WindowTargetHolder.h"
#include "TLClock.h"
#include "TooltipEx.h"
#include "TambleLookModule.h"
#include "TreeView.h"
#include "WindowTestSupport.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Shared by the viewport and by Drawn, which counts a pixel when it differs from this colour, so
// both must use the same value.
const Ogre::ColourValue ClearColour(0.18f, 0.22f, 0.26f);

// Holds the gallery on screen for one test. Its destructor clears the shared engine for the next
// one even when an ASSERT returns early.
struct GalleryScreen {
    GalleryScreen() {
        Engine& engine = WindowTests::InitialisedEngine();
        // The look comes first because the layout's windows are of its types.
        WindowTests::UseTambleLook(engine);
        camera = std::make_unique<CameraNode>("GalleryCamera", "Bloom", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(ClearColour);
        // "Look" is the name prefix that Get puts in front again: Get("GalleryClock") asks for
        // "LookGalleryClock".
        root = GUIWidgetHandler::GetInstance().LoadLayout("Gallery.layout", "Look");
        engine.SetGUISheet(root);
    }
    ~GalleryScreen() {
        // The sheet is detached before its windows are destroyed, so the engine is not left
        // holding a dead root.
        Engine::GetInstance().SetGUISheet(nullptr);
        if (root) GUIWidgetHandler::GetInstance().DestroyWidget(root, false);
        camera.reset();
    }
    CEGUI::Window* Get(const std::string& name) { return GUIWidgetHandler::GetInstance().GetWidget("Look" + name); }

    std::unique_ptr<CameraNode> camera;
    CEGUI::Window* root = nullptr;
};

// Pixels of the rectangle that are not the cleared background.
size_t Drawn(const Ogre::Image& image, const CEGUI::Rectf& rect) {
    // What lies off the screen is not looked at.
    const CEGUI::Rectf area = rect.getIntersection(CEGUI::Rectf(0, 0, image.getWidth(), image.getHeight()));
    size_t count = 0;
    // The casts cut off fractions: 10.7 to 20.3 covers pixels 10 to 19. A rectangle wholly off the
    // screen intersects to an empty one and counts 0.
    for (size_t y = static_cast<size_t>(area.top()); y < static_cast<size_t>(area.bottom()); ++y)
        for (size_t x = static_cast<size_t>(area.left()); x < static_cast<size_t>(area.right()); ++x) {
            const Ogre::ColourValue c = image.getColourAt(x, y, 0);
            // The three channel differences are summed; 0.1 is about 25 steps of 255, well above
            // the rounding of an 8-bit picture.
            if (std::abs(c.r - ClearColour.r) + std::abs(c.g - ClearColour.g) + std::abs(c.b - ClearColour.b) > 0.1f)
                ++count;
        }
    return count;
}

} // namespace

TEST(GalleryWindow, EveryTypeOfTheLookShowsWhereTheGalleryPlacedIt) {
    GalleryScreen screen;
    ASSERT_NE(screen.root, nullptr);
    // What the layout cannot say: the clock's fields and the tree's nodes.
    auto* clock = dynamic_cast<CEGUI::TLClock*>(screen.Get("GalleryClock"));
    ASSERT_NE(clock, nullptr);
    // The text checked after the frames, "Mon, 3/12, 9h", comes from these fields: month 3 before
    // day 12, and hour 9 without a leading zero.
    clock->SetCurTimeFormat("%n, %d, %h%S");
    clock->SetCurDayName("Mon");
    clock->SetCurDay(12);
    clock->SetCurMonth(3);
    clock->SetCurHour(9);
    auto* tree = dynamic_cast<CEGUI::TreeView*>(screen.Get("GalleryTreeView"));
    ASSERT_NE(tree, nullptr);
    tree->GetRootNode()->Add("Crews", "Crews", nullptr)->Add("Masons", "Masons", nullptr);
    auto* header = dynamic_cast<CEGUI::ListHeader*>(screen.Get("GalleryListHeader"));
    ASSERT_NE(header, nullptr);
    header->addColumn("Crew", 0, CEGUI::UDim(0.6f, 0));
    header->addColumn("Size", 1, CEGUI::UDim(0.4f, 0));
    // The tooltip shows by the pointer, which rests where the gallery has nothing.
    CEGUI::System::getSingleton().getDefaultGUIContext().injectMousePosition(600, 700);
    auto* tooltip = dynamic_cast<CEGUI::TooltipEx*>(screen.Get("GalleryTooltip"));
    ASSERT_NE(tooltip, nullptr);
    // A tooltip otherwise appears on hovering; activated by hand, it has pixels for the loop below
    // to count.
    tooltip->forceActivation(screen.Get("GalleryButton"));

    Engine& engine = Engine::GetInstance();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.RenderOneFrame());
    WindowTests::SaveScreenshot(engine, "gallery.png");
    const Ogre::Image image = WindowTests::LoadPng("gallery.png");
    ASSERT_EQ(image.getWidth(), 1024u);
    EXPECT_EQ(clock->getText(), "Mon, 3/12, 9h");

    size_t count = 0;
    const char* const* names = CEGUI::TambleLook::GetTypeNames(count);
    // Pins the number of types, so adding one to the look needs a gallery widget and a new count
    // here.
    ASSERT_EQ(count, 52u);
    for (size_t i = 0; i < count; ++i) {
        // "TambleLook/Button" becomes "Button", looked up as "LookGalleryButton". A type without a
        // widget stops the test with its name.
        const std::string type = std::string(names[i]).substr(std::string("TambleLook/").size());
        CEGUI::Window* window = screen.Get("Gallery" + type);
        ASSERT_NE(window, nullptr) << type;
        EXPECT_EQ(window->getType(), names[i]);
        // Composite types show through their children, which lie inside them.
        EXPECT_GT(Drawn(image, window->getUnclippedOuterRect().get()), 20u) << type << " draws nothing";
    }
}
