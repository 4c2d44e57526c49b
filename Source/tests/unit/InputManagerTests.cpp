// The input modes' base: clicks from presses and releases, drags handed to
// the camera, pick layers, the floor planes under a ray, world points as
// blocks, and picking across the displayed floors.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <cmath>
#include <string>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/IInputManager.h"
#include "InputTestSupport.h"
#include "ProgramWide.h"
#include "Graphics/GUIWidgetHandler.h"
#include "SaveBytes.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

using namespace Build;
using namespace InputTests;
using Point = IInputManager::Point;

namespace {

// Counts the clicks the base reports.
class ClickCounter : public IInputManager {
public:
    using IInputManager::IInputManager;
    void OnLeftClick() override { ++left; }
    void OnRightClick() override { ++right; }
    int left = 0, right = 0;
};

// Every ray meets the floor planes at the same height.
class FixedHeightPlanes : public IInputManager {
public:
    using IInputManager::IInputManager;
    void RayToFloorPlane(Point& result, const Point& origin, const Point&, int16_t) override {
        result = Point(origin.x, height, origin.z);
    }
    float height = 0;
};

struct InputBase : SiteFixture {
    InputBase() {
        // Rotate mode is refused with the mouse in the screen's edge band.
        GameCamera::FrameInput frame;
        frame.mouseX = 500, frame.mouseY = 400, frame.width = 1024, frame.height = 768;
        camera->Update(frame);
    }
    const IInputManager::MousePosition at{500, 400};
    const IInputManager::MouseMotion moved{5, 0, 0};
};

} // namespace

TEST_F(InputBase, PressesAndReleasesWithoutADragAreClicks) {
    const struct {
        const char* events; // l/r press, L/R release, d/e left or right drag
        int left, right;
        bool rotating; // the camera's rotate mode at the end
    } cases[] = {
        {"lL", 1, 0, false}, {"ldL", 0, 0, false}, {"lLL", 1, 0, false},  {"rR", 0, 1, false},
        {"re", 0, 0, true},  {"reR", 0, 0, false}, {"rReR", 0, 1, false}, {"lrLR", 1, 1, false},
    };
    for (const auto& c : cases) {
        ClickCounter mode(&surface);
        camera->SetRotateMode(false);
        for (const char* e = c.events; *e; ++e) {
            switch (*e) {
            case 'l': mode.OnLeftButtonDown(); break;
            case 'r': mode.OnRightButtonDown(); break;
            case 'L': mode.OnLeftButtonUp(); break;
            case 'R': mode.OnRightButtonUp(); break;
            case 'd': mode.OnLeftDrag(at, moved); break;
            case 'e': mode.OnRightDrag(at, moved); break;
            }
        }
        EXPECT_EQ(mode.left, c.left) << c.events;
        EXPECT_EQ(mode.right, c.right) << c.events;
        EXPECT_EQ(camera->IsRotateMode(), c.rotating) << c.events;
    }
}

TEST_F(InputBase, MotionAndTheWheelGoToTheCamera) {
    ClickCounter mode(&surface);
    const float distance = camera->GetDistance();
    // The wheel zooms towards the ground point; motion alone moves nothing.
    EXPECT_TRUE(mode.OnMouseMove(at, {0, 0, 10}));
    EXPECT_LT(camera->GetDistance(), distance - 1.0f);
    const auto view = [&] {
        const Tarnwick::Graphics::Point3 d = camera->GetDirection();
        return Ogre::Vector3(d.x, d.y, d.z);
    };
    const Ogre::Vector3 direction = view();
    EXPECT_TRUE(mode.OnMouseMove(at, {40, 0, 0}));
    EXPECT_TRUE(view().positionEquals(direction));
    // A right drag turns the view and uses the motion up.
    mode.OnRightButtonDown();
    EXPECT_FALSE(mode.OnRightDrag(at, {40, 0, 0}));
    EXPECT_FALSE(view().positionEquals(direction, 1e-3f));
}

TEST_F(InputBase, PickLayersAreAppendedOnceAndRemoved) {
    ClickCounter mode(&surface);
    mode.SetPickLayer(4, true);
    mode.SetPickLayer(3, true);
    mode.SetPickLayer(4, true);
    EXPECT_EQ(mode.GetPickLayers(), (std::vector<int32_t>{4, 3}));
    mode.SetPickLayer(4, false);
    mode.SetPickLayer(5, false);
    EXPECT_EQ(mode.GetPickLayers(), (std::vector<int32_t>{3}));
}

TEST_F(InputBase, RaysMeetTheFloorPlanesAndTheGroundIsCutUnderItsLevel) {
    ClickCounter mode(&surface);
    // Floor f's plane lies at (3 f + 0.015) x 10 - 150; the ground floor 5's ray
    // is cut 10 (the first-floor offset) lower and reported at the level.
    const struct {
        Point origin, direction;
        int16_t floor;
        Point hit;
    } cases[] = {
        {{0, 100, 0}, {0, -1, 0}, 2, {0, -89.85f, 0}},
        {{0, 100, 0}, {0, -2, 0}, 2, {0, -89.85f, 0}}, // any length
        {{0, 100, 0}, {1, -1, 0}, 2, {189.85f, -89.85f, 0}},
        {{0, 100, 0}, {1, -1, 0}, 5, {109.85f, 0.15f, 0}},   // 99.85 down to the level, 10 more to the cut
        {{0, 100, 0}, {0, 1, -1}, 2, {0, -89.85f, 189.85f}}, // looking up, the plane is behind
        {{7, 100, 9}, {1, 0, 0}, 2, {0, 0, 0}},              // parallel
    };
    for (const auto& c : cases) {
        Point hit;
        mode.RayToFloorPlane(hit, c.origin, c.direction, c.floor);
        EXPECT_NEAR(hit.x, c.hit.x, 1e-3) << c.floor << " " << c.direction.x;
        EXPECT_NEAR(hit.y, c.hit.y, 1e-3) << c.floor << " " << c.direction.x;
        EXPECT_NEAR(hit.z, c.hit.z, 1e-3) << c.floor << " " << c.direction.x;
    }
}

TEST_F(InputBase, WorldPointsBecomeTheGameScenesBlocks) {
    ClickCounter mode(&surface);
    const Point points[] = {{-195, -150, -200}, {-215, -150, -215},          {195, 999, 195},
                            {0, 0.15f, 0},      {0, -150 + 60 - 0.0015f, 0}, {-200, 10, 37.5f}};
    for (const Point& p : points) {
        GridPosition block;
        mode.WorldToBlock(block, p);
        EXPECT_EQ(Text(block), Text(scene().WorldToBlock(p))) << p.x << " " << p.y << " " << p.z;
    }
    Point fraction;
    mode.WorldToBlockF(fraction, Point(-182.5f, -105, 37.5f));
    EXPECT_NEAR(fraction.x, 1.75f, 1e-5);
    EXPECT_NEAR(fraction.y, 1.5001f, 1e-5);
    EXPECT_NEAR(fraction.z, 23.75f, 1e-5);
}

TEST_F(InputBase, PickFallsThroughFloorsWithoutComponentsOnItsLayers) {
    ClickCounter mode(&surface);
    LookDownAt(CellCentreX(10), CellCentreZ(12));
    Fill({10, 3, 12}, RoomLayer::Default);
    Fill({10, 2, 12}, RoomLayer::Building);
    // An empty cell on the ground floor and a floor 4 that does not exist.
    scene().GetPartitionNode({10, 5, 12}, RoomLayer::Default);
    ASSERT_EQ(BuildingSiteScene::GetInstance().FindFloor(4), nullptr);
    const struct {
        std::vector<int32_t> layers;
        const char* block;
        float height;
    } cases[] = {
        {{RoomLayer::Default}, "10 3 12", -60},
        {{RoomLayer::Building}, "10 2 12", -90},
        {{RoomLayer::Building, RoomLayer::Default}, "10 3 12", -60}, // the higher floor first
    };
    for (const auto& c : cases) {
        Point world;
        GridPosition block;
        mode.Pick(0.5f, 0.5f, world, block, c.layers);
        EXPECT_EQ(Text(block), c.block);
        EXPECT_EQ(world.y, c.height) << c.block;
        EXPECT_NEAR(world.x, CellCentreX(10), 0.1) << c.block;
    }
    Fill({10, 5, 12}, RoomLayer::Default);
    Point world;
    GridPosition block;
    mode.Pick(0.5f, 0.5f, world, block, {RoomLayer::Default});
    EXPECT_EQ(Text(block), "10 5 12");
    EXPECT_EQ(world.y, 0.0f); // the ground floor's level, 0.15, rounded
    // Nothing on any listed layer, or no layer at all.
    EXPECT_THROW(mode.Pick(0.5f, 0.5f, world, block, {RoomLayer::Future}), GameScene::BlockOutOfRange);
    EXPECT_THROW(mode.Pick(0.5f, 0.5f, world, block, {}), GameScene::BlockOutOfRange);
}

TEST_F(InputBase, PickStopsAtOnceWhereTheRayLeavesTheSite) {
    ClickCounter mode(&surface);
    // Looking down at 45 degrees from outside the site: the ground floor's hit
    // lies off the site, floor 2's on it.
    camera->SetFixedYawAxis(std::nullopt);
    camera->CameraNode::SetPosition(Tarnwick::Graphics::Point3(-360, 100, 5));
    camera->LookAt(Tarnwick::Graphics::Point3(-260, 0, 5));
    Fill({2, 2, 20}, RoomLayer::Default);
    BuildingSiteScene::GetInstance().GetFloor(5);
    Point world;
    GridPosition block;
    EXPECT_THROW(mode.Pick(0.5f, 0.5f, world, block, {RoomLayer::Default}), GameScene::BlockOutOfRange);
    camera->SetCurrentFloor(2);
    camera->CameraNode::SetPosition(Tarnwick::Graphics::Point3(-360, 100, 5));
    camera->LookAt(Tarnwick::Graphics::Point3(-260, 0, 5));
    mode.Pick(0.5f, 0.5f, world, block, {RoomLayer::Default});
    EXPECT_EQ(Text(block), "2 2 20");
}

TEST_F(InputBase, PickedHeightsAreRoundedHalvesAwayFromZero) {
    FixedHeightPlanes mode(&surface);
    // Above the ground floor, whose blocks are flat ground at height 0.
    camera->SetCurrentFloor(6);
    LookDownAt(CellCentreX(4), CellCentreZ(4));
    Fill({4, 6, 4}, RoomLayer::Default);
    Fill({4, 3, 4}, RoomLayer::Default);
    const struct { float plane, reported; } cases[] = {{32.5f, 33}, {-32.5f, -33}, {-32.4f, -32}, {32.4f, 32}};
    for (const auto& c : cases) {
        mode.height = c.plane;
        Point world;
        GridPosition block;
        mode.Pick(0.5f, 0.5f, world, block, {RoomLayer::Default});
        EXPECT_EQ(world.y, c.reported) << c.plane;
    }
}

TEST_F(InputBase, TheSaveBlockHoldsTheFloor) {
    ClickCounter mode(&surface);
    mode.SetFloor(7);
    using namespace Tarnwick::Fakes;
    const Bytes bytes = Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    const Bytes expected = Cat({Le32(99), {1}, Hash("IInputManager"), {7, 0}, Hash("EndIInputManager")});
    EXPECT_EQ(bytes, expected);
    ClickCounter read(&surface);
    Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetFloor(), 7);
}

TEST(CursorHint, TheHintWindowStandsPastTheCursorImage) {
    CEGUI::GUIContext& gui = GraphicsHeadless::Gui();
    // The windows the widget handler makes take their texts from the demo's.
    ScopedSearchPaths paths;
    ScopedTexts texts;
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/1033/Data");
    texts->Load("Text/locatedTexts.xml");
    // Without the window nothing happens.
    IInputManager::ShowCursorHint(true);
    IInputManager::PlaceCursorHint();
    // The cursor's image of the test's own, and the cursor as it was afterwards.
    struct Cursor {
        explicit Cursor(CEGUI::MouseCursor& cursor) : cursor(cursor), previous(cursor.getImage()) {}
        ~Cursor() {
            cursor.setImage(previous);
            cursor.setPosition(position);
            if (CEGUI::ImageManager::getSingleton().isDefined("Hint/Cursor"))
                CEGUI::ImageManager::getSingleton().destroy("Hint/Cursor");
        }
        CEGUI::MouseCursor& cursor;
        const CEGUI::Image* previous;
        const CEGUI::Vector2f position = cursor.getPosition();
    } restored(gui.getMouseCursor());
    auto& image =
        static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", "Hint/Cursor"));
    image.setArea(CEGUI::Rectf(0, 0, 12, 20));
    image.setAutoScaled(CEGUI::ASM_Disabled);
    gui.getMouseCursor().setImage(&image);
    gui.getMouseCursor().setPosition(CEGUI::Vector2f(300, 200));
    CEGUI::Window* hint =
        Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("DefaultWindow", IInputManager::CursorHintWindow);
    hint->setVisible(false);
    IInputManager::ShowCursorHint(true);
    IInputManager::PlaceCursorHint();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getPosition(), CEGUI::UVector2(CEGUI::UDim(0, 316), CEGUI::UDim(0, 224)));
    IInputManager::ShowCursorHint(false);
    EXPECT_FALSE(hint->isVisible());
    Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(hint, false);
}
