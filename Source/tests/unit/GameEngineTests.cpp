// The game engine without a window: what its construction reads and sets,
// game speeds and the menu's entry screens. Each test makes the engine afresh.
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include "Core/Save/SaveVersions.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "FreshGameEngine.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "ProgramWide.h"
#include "unit/GraphicsHeadless.h"
#include "unit/HudTestSupport.h"

using Build::GameEngine;

namespace {
// Counts the speed messages it receives. A test hands the messenger the address of a local probe,
// so it has to unsubscribe before the probe goes out of scope.
struct SpeedProbe : Tarnwick::IReceiver {
    int count = 0;
    bool IsInterestedIn(unsigned id) const override { return id == Build::MSG_GAME_SPEED_CHANGED; }
    void HandleMessage(const Tarnwick::Message&) override { ++count; }
};
} // namespace

TEST(GameEngineTest, ConstructionAppliesMuteAndReadsTheSpeedSettings) {
    // Three game speeds only: the others keep their defaults.
    ScopedSettings settings("<SETTINGS><ENVIRONMENT><GAME_SPEEDS>0, 0.25,1</GAME_SPEEDS></ENVIRONMENT></SETTINGS>");
    // The settings above are in place first, because the engine reads its speeds while it is made.
    // The mute flag is likewise set before the engine is reached through fresh, as construction is
    // what applies it.
    FreshGameEngine fresh;
    Build::StartUpValues::Get().mute = true;
    GameEngine& engine = *fresh;
    EXPECT_FALSE(Tarnwick::Sound::SoundManager::GetInstance().enabled);
    // The three listed values replace entries 0 to 2, and the blank after the first comma does no
    // harm. Entries 3 and 4 stay at 9 and 20.
    EXPECT_EQ(engine.GetGameSpeeds().GetFactors(), (Build::SpeedTable::Factors{0, 0.25f, 1, 9, 20}));
    EXPECT_EQ(engine.GetWeatherSpeeds().GetFactors(), (Build::SpeedTable::Factors{0, 0.5f, 1, 2, 3}));
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateMainMenu);
    EXPECT_EQ(engine.GetGameTime().GetSeconds(), 0u);
    EXPECT_EQ(engine.GetDisplayedLayer(), 4);
    EXPECT_EQ(engine.GetSaveVersion(), Build::SaveVersion::Current);
    EXPECT_EQ(engine.GetBlocksForSectorSupplyArea(), 6);
    EXPECT_EQ(engine.GetSectorSupplyAreaReach(), 16);
    EXPECT_EQ(engine.GetSearchRadiusForSectorWaste(), 10);
    // The lookup goes from factor to index: 9 stands at index 3. No entry is 7, so the result is
    // 5, the table's size and one past its last index.
    EXPECT_EQ(engine.GetSpeedIndex(9), 3);
    EXPECT_EQ(engine.GetSpeedIndex(7), 5);
}

TEST(GameEngineTest, SetGameSpeedAppliesTheFactorAndTellsEveryone) {
    FreshGameEngine fresh;
    GameEngine& engine = *fresh;
    Tarnwick::Graphics::Engine& graphics = Tarnwick::Graphics::Engine::GetInstance();
    SpeedProbe probe;
    Tarnwick::Messenger::GetInstance().Subscribe(&probe);
    // Index 3 is the factor 9 of the default table and index 0 is the pause. Each accepted call
    // sends one message, which makes two.
    engine.SetGameSpeed(3);
    EXPECT_EQ(graphics.GetSpeedFactor(), 9.0f);
    engine.SetGameSpeed(0);
    EXPECT_EQ(graphics.GetSpeedFactor(), 0.0f);
    EXPECT_EQ(probe.count, 2);
    // Indices outside the table change nothing.
    engine.SetGameSpeed(5);
    engine.SetGameSpeed(-1);
    // The factor is still the 0 set by index 0. The table has five entries, so 5 is the first
    // index beyond it.
    EXPECT_EQ(graphics.GetSpeedFactor(), 0.0f);
    EXPECT_EQ(probe.count, 2);
    Tarnwick::Messenger::GetInstance().Unsubscribe(&probe);

    // Leaving a run always goes back to the first input mode.
    engine.SetNextState(GameEngine::StateLevel);
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateLevel);
    EXPECT_EQ(engine.GetCurrentInputMode(), GameEngine::ModeSelect);
}

TEST(GameEngineTest, FirstMainMenuOpensOnTheIntroAndLaterOnesOnTheRootScreen) {
    // Passed by reference: EntryScreen itself clears the flag, and only for the main menu. The
    // city map and the demo information leave it set, so the intro is still to come after them.
    bool first = true;
    EXPECT_EQ(GameEngine::EntryScreen(GameEngine::StateCityMap, first), 3);
    EXPECT_EQ(GameEngine::EntryScreen(GameEngine::StateDemoInfo, first), 10);
    EXPECT_TRUE(first);
    EXPECT_EQ(GameEngine::EntryScreen(GameEngine::StateMainMenu, first), 11);
    EXPECT_FALSE(first);
    EXPECT_EQ(GameEngine::EntryScreen(GameEngine::StateMainMenu, first), 0);
    EXPECT_EQ(GameEngine::EntryScreen(GameEngine::StateMainMenu, first), 0);
}

TEST(GameEngineTest, TheDisplayedLayerIsOneOfBlueprintBuildingAndFuture) {
    GraphicsHeadless::Engine();
    FreshGameEngine fresh;
    GameEngine& engine = *fresh;
    Build::BuildingSiteScene& site = Build::BuildingSiteScene::GetInstance();
    // The results are dropped because the calls are made to have the floors and rooms exist. The
    // lambda below dereferences what FindFloor returns without a check.
    for (int16_t floor : {5, 6})
        for (int32_t layer : {Build::RoomLayer::Blueprint, Build::RoomLayer::Building, Build::RoomLayer::Future})
            site.GetFloor(floor).GetRoom(layer);
    // One digit per layer in the order blueprint, building, future. With only the future layer
    // shown, a floor gives 001, and floors 5 and 6 together give 001001.
    const auto shown = [&](int16_t floor) {
        std::string text;
        for (int32_t layer : {Build::RoomLayer::Blueprint, Build::RoomLayer::Building, Build::RoomLayer::Future})
            text += site.FindFloor(floor)->GetRoom(layer).IsVisible() ? "1" : "0";
        return text;
    };
    engine.SetDisplayedLayer(Build::RoomLayer::Future);
    EXPECT_EQ(shown(5) + shown(6), "001001");
    engine.SetDisplayedLayer(Build::RoomLayer::Blueprint);
    EXPECT_EQ(shown(5) + shown(6), "100100");
    EXPECT_EQ(engine.GetDisplayedLayer(), Build::RoomLayer::Blueprint);
    // Other layers are not displayed layers: nothing changes.
    engine.SetDisplayedLayer(Build::RoomLayer::Markers);
    EXPECT_EQ(shown(5), "100");
    EXPECT_EQ(engine.GetDisplayedLayer(), Build::RoomLayer::Blueprint);
    // The scene is shared by the whole program, so the floors made here must not reach later
    // tests.
    Build::BuildingSiteScene::DeleteInstance();
}

TEST(GameEngineTest, AWindowVoiceSpeaksInTheWorkersVoiceOnceTheClockRunsAndEveryTakeIsShipped) {
    FreshGameEngine fresh;
    GameEngine& engine = *fresh;
    const Build::WorkerInfo woman({{"profile", "Woman"}, {"firstname", "Ida"}, {"lastname", "Lu"}});
    const Build::WorkerInfo man({{"profile", "Man"}, {"firstname", "Al"}, {"lastname", "Bo"}});
    // At time zero the answer is an empty name, even with a valid worker. One second on the clock
    // is enough to change that.
    EXPECT_EQ(engine.PlayWindowVoice("OrgaWin01_", &woman), "") << "the clock stands at zero";
    engine.GetClock().SetTime(Build::GameTime(1));
    struct {
        const Build::WorkerInfo* worker;
        const char* pattern;
    } const cases[] = {{&woman, "Window/OrgaWin01_W_0[1-4]"},
                       {&man, "Window/OrgaWin01_M_0[1-4]"},
                       {nullptr, "Window/OrgaWin01_M_0[1-4]"}};
    // Switched off, the sound manager loads each voice it is asked for and
    // plays it on no channel: the channels stay free for the tests after.
    HudTest::SoundFolder sounds;
    Tarnwick::Sound::SoundManager& sound = Tarnwick::Sound::SoundManager::GetInstance();
    sound.enabled = false;
    for (const auto& c : cases)
        for (int draw = 0; draw < 12; ++draw) {
            const std::string name = engine.PlayWindowVoice("OrgaWin01_", c.worker);
            EXPECT_TRUE(std::regex_match(name, std::regex(c.pattern))) << name;
            const Tarnwick::Sound::SoundSet* played = sound.FindPlayedSet(name, 0);
            // An assertion that ends the test, since the next check dereferences the set.
            ASSERT_NE(played, nullptr) << name;
            // As many samples as paths means that each file of the set was loaded, although the
            // sound is off.
            EXPECT_EQ(played->GetPaths().size(), played->GetSampleCount()) << "a silent system loads no file";
        }
    // Every event's takes in both voices are in the demo's sounds.
    for (int event = 1; event <= 10; ++event)
        for (const char* sex : {"M_", "W_"})
            for (int take = 1; take <= 4; ++take) {
                char name[64];
                // Event and take are padded to two digits: event 3, W_ and take 2 give
                // OrgaWin03_W_02.ogg. Ten events, two voices and four takes make 80 files.
                std::snprintf(name, sizeof name, "%s/Data/Sound/Window/OrgaWin%02d_%s%02d.ogg", SOURCE_ROOT, event, sex,
                              take);
                EXPECT_TRUE(std::filesystem::exists(name)) << name;
            }
}
