// Placing site facilities on the demo level, with the game engine in this
// test process, in a window of a private X server driven by xdotool: message
// 39 (the site advisor's choice) opens the facility placement with a
// storehouse, which the player puts on free ground with a click, then with a
// water pump, which stands on the edge of the dig; the next five-day
// collection charges both their running costs.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "GameWindowTest.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "Messenger.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

GameTests::PrivateDisplay* g_display = nullptr;

// The expenses of the last week that ended.
class WeekRecorder : public Tarnwick::IReceiver {
public:
    WeekRecorder() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~WeekRecorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* week = dynamic_cast<const ExpenseMessage*>(&message)) expenses = week->GetExpenses(), ++weeks;
    }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WEEK_ENDED; }
    ExpenseTable expenses;
    int weeks = 0;
};

class FacilityWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Display().Name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", Display().Name().c_str(), 1);
        GameTests::FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", GameTests::DryClimate()}};
        home = fs::current_path();
        folder = GameTests::MakeGameFolder("facilities", options);
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        setenv("TERVANE_HEADLESS_DIALOGS", "1", 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        fs::current_path(folder);
        Platform::MessageBox::SetHeadless(true);
        StartUp::OpenGameFiles(1);
        game = &GameEngine::GetInstance();
        ASSERT_TRUE(game->Init());
        game->SetNextState(GameEngine::StateNone);
        game->StartLevel("level001", false);
        game->ConnectInputListeners();
        update = Engine().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { game->Update(); });
        Frames(10);
    }
    void TearDown() override {
        if (game) {
            update.disconnect();
            game->UnloadLevel();
            game->Shutdown();
        }
        if (home.empty()) return;
        fs::current_path(home);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    static Tarnwick::Graphics::Engine& Engine() { return Tarnwick::Graphics::Engine::GetInstance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().RenderOneFrame();
    }
    void X(const std::string& command) { std::system(("xdotool " + command).c_str()); }
    std::pair<int, int> Cursor() {
        const Tarnwick::Vector<short> p = Engine().GetInputListener()->GetMousePosition();
        return {p.x, p.y};
    }
    bool PointAt(int x, int y) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            auto [cx, cy] = Cursor();
            if (cx == x && cy == y) return true;
            int px = 0, py = 0;
            std::sscanf(Capture("xdotool getmouselocation").c_str(), "x:%d y:%d", &px, &py);
            const int tx = px + x - cx, ty = py + y - cy;
            if (tx < 0 || ty < 0 || tx > 1023 || ty > 767)
                X("mousemove 512 384");
            else
                X("mousemove_relative -- " + std::to_string(x - cx) + " " + std::to_string(y - cy));
            Frames(3);
        }
        return false;
    }
    bool PointAtCell(int16_t x, int16_t floor, int16_t z) {
        const GameScene& scene = GameScene::GetInstance();
        GameScene::Point centre = scene.GetBlockCentre(GridPosition(x, floor, z), false);
        if (floor == scene.GetGroundFloor()) centre.y -= scene.GetFirstFloorOffset();
        auto [fx, fy] =
            Engine().WorldToScreen(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z), game->GetCamera().get());
        return PointAt(int(fx * 1024), int(fy * 768));
    }
    fs::path Shot(const std::string& name) {
        const fs::path file = folder / (name + ".png");
        GameTests::Screenshot(Display().Name(), file);
        if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
            fs::copy_file(file, fs::path(keep) / ("facilities-" + name + ".png"), fs::copy_options::overwrite_existing);
        return file;
    }
    void Choose(int32_t type) {
        IntPairMessage choose(MSG_MODE_PLACE_FACILITY, 0, type);
        Tarnwick::Messenger::GetInstance().Post(choose);
        Frames(3);
    }
    // Moves the pointer to the cell and clicks there once the item follows.
    void PlaceAt(const GridPosition& cell) {
        auto* mode = dynamic_cast<InputManagerModePlaceFacility*>(game->GetInputMode(GameEngine::ModePlaceFacility));
        ASSERT_TRUE(mode && mode->GetItem());
        ASSERT_TRUE(PointAtCell(cell.x, cell.floor, cell.z));
        Frames(3);
        ASSERT_EQ(mode->GetItem()->GetCentre(), cell);
        EXPECT_EQ(mode->GetCursorImage(), InputManagerPlaceFixedSizeItem::ValidCursor);
        X("click 1");
        Frames(5);
    }
    static GameTests::PrivateDisplay& Display() {
        if (!g_display) {
            g_display = new GameTests::PrivateDisplay();
            std::atexit([] { delete g_display; });
        }
        return *g_display;
    }

    fs::path home, folder;
    GameEngine* game = nullptr;
    boost::signals2::scoped_connection update;
};

} // namespace

TEST_F(FacilityWindowTest, AStorehouseAndAWaterPumpArePlacedAndPayAtTheCollection) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSite& site = *game->GetBuildingSite();
    X("mousemove 1000 740");
    Frames(5);
    const fs::path before = Shot("before");

    Choose(Facility::Storehouse);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    // The north-west corner of the site, away from the plot and the delivery area.
    const GridPosition store(4, ground, 4);
    PlaceAt(store);
    ASSERT_EQ(site.GetFacilities().size(), 1u);
    EXPECT_EQ(site.GetFacility(0)->GetType(), Facility::Storehouse);
    EXPECT_TRUE(site.GetFacility(0)->IsInstalled());
    EXPECT_EQ(site.GetFacilityCredit(4), 10);
    EXPECT_FALSE(GameScene::GetInstance().FreeZone.ContainsPoint(GridPoint(4, 4)));
    // The storehouse uses the electricity the site has not got: the mode ends.
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);

    // The pump stands on the edge of the dig and its slope.
    ExcavationArea& dig = *BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    RectZone dug;
    dig.AddFootprintTo(dug, ExcavationArea::GetSlopeMargin(dig.GetKind()));
    ASSERT_FALSE(dug.IsEmpty()) << "the level has no dig";
    const Rectangle box = dug.GetBoundingBox();
    const GridPosition pump(box.x0, ground, int16_t((box.z0 + box.z1) / 2));
    Choose(Facility::WaterPump);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    PlaceAt(pump);
    ASSERT_EQ(site.GetFacilities().size(), 2u);
    EXPECT_EQ(site.GetFacility(1)->GetType(), Facility::WaterPump);
    X("key Escape");
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("placed");
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 200);

    // Five game days, an hour at a time, as the clock runs.
    WeekRecorder week;
    GameTime time = game->GetGameTime();
    for (int hour = 0; hour < 5 * 24 && week.weeks == 0; ++hour) {
        time = GameTime(time.GetSeconds() + 3600);
        game->GetClock().SetTime(time);
        TimeMessage changed(MSG_TIME_CHANGED, time);
        Tarnwick::Messenger::GetInstance().Post(changed);
    }
    ASSERT_EQ(week.weeks, 1);
    const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
    EXPECT_EQ(week.expenses.GetRow(2)[Facility::Storehouse], catalog.GetRunningCost(Facility::Storehouse));
    EXPECT_EQ(week.expenses.GetRow(2)[Facility::WaterPump], catalog.GetRunningCost(Facility::WaterPump));
    EXPECT_GT(catalog.GetRunningCost(Facility::Storehouse), 0);
}
