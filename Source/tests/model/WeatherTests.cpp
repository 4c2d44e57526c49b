// The weather: the daily draw on the seeded generator, the changes through
// sunny, the announcement after the game-hour message, the fade of fog and
// bloom, the rings, and the weather's part of a save.
#include <gtest/gtest.h>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>
#include "Core/GameTime.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Weather/IWeatherEffects.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

constexpr uint32_t Day = 28800;
// Twenty days of 28800 seconds, so a day has 8 game hours and day 20, counted from 0, is the first
// of February.
constexpr uint32_t Month = 576000;

// What the generator asked of the screen, as lines of text.
struct RecordingEffects : IWeatherEffects {
    // Not owned: the list must outlive the generator that holds these effects, so the tests
    // declare it first.
    std::vector<std::string>* calls;
    // Answers IsVisible, and a test may flip it while the generator runs to show or hide the
    // weather.
    bool visible = true;
    explicit RecordingEffects(std::vector<std::string>* record) : calls(record) {}
    void StartRing(const std::string& name, float speed) override {
        calls->push_back("ring " + name + " " + std::to_string(speed));
    }
    void StopRing() override { calls->push_back("stop"); }
    void SetRingSpeed(float speed) override { calls->push_back("speed " + std::to_string(speed)); }
    void SetFog(float r, float g, float b, float density) override {
        char text[96];
        // Fixed decimals let the tests compare text without caring about float rounding. The
        // density has five because a value such as 0.0002 would read as 0.000 with three.
        std::snprintf(text, sizeof text, "fog %.3f %.3f %.3f %.5f", double(r), double(g), double(b), double(density));
        calls->push_back(text);
    }
    void SetBloom(float factor) override {
        char text[32];
        std::snprintf(text, sizeof text, "bloom %.3f", double(factor));
        calls->push_back(text);
    }
    void PlaceNode(const Tarnwick::Vector3D<float>& s, const Tarnwick::Vector3D<float>& p) override {
        char text[96];
        std::snprintf(text, sizeof text, "node (%g %g %g) (%g %g %g)", double(s.x), double(s.y), double(s.z),
                      double(p.x), double(p.y), double(p.z));
        calls->push_back(text);
    }
    bool IsVisible() const override { return visible; }
};

// The weather announcements, and the game-hour messages between them.
struct Listener : Tarnwick::IReceiver {
    std::vector<std::string> heard;
    // The messenger is process-wide, so the destructor has to unsubscribe; otherwise it would go
    // on calling a listener that is gone.
    Listener() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Listener() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (message.GetId() == MSG_TIME_CHANGED) heard.push_back("hour");
        // The cast relies on this id being sent with an IntPairMessage. Its first number is the
        // new kind, so a change to snow is heard as "weather 1".
        if (message.GetId() == MSG_WEATHER_CHANGED)
            heard.push_back("weather " + std::to_string(static_cast<const IntPairMessage&>(message).GetFirst()));
    }
};

// Plays the part of the game clock: the generator learns the time from this message alone, so a
// test can jump to whatever day it needs.
void Hour(uint32_t seconds) {
    TimeMessage message(MSG_TIME_CHANGED, GameTime(seconds));
    Tarnwick::Messenger::GetInstance().Post(message);
}

void SetAllMonths(WeatherGenerator& weather, int kind, float probability) {
    for (int m = 0; m < WeatherGenerator::MonthCount; ++m) weather.SetMonth(m, kind, probability);
}

void ResetAppearances(WeatherGenerator& weather) {
    for (int k = 0; k < WeatherGenerator::KindCount; ++k)
        weather.SetAppearance(k, WeatherGenerator::InitialAppearances[size_t(k)]);
}

} // namespace

// The test plays the days on the generator, then repeats the draws by hand from the same seed. A
// second draw on one day would shift each later number, and the two lists would soon part.
TEST(WeatherTest, EachNewDayDrawsOnceFromItsMonthWithTheSeededGenerator) {
    WeatherGenerator weather;
    SetAllMonths(weather, WeatherGenerator::Rainy, 0.5f);
    weather.SetMonth(1, WeatherGenerator::Snowy, 0.5f);

    // Forty days of January and February, each heard on three game hours.
    Toolbox::SeedRandom(1234);
    std::vector<int> shown;
    for (uint32_t day = 0; day < 40; ++day) {
        for (uint32_t hour = 0; hour < 3; ++hour) Hour(day * Day + hour * 3600);
        shown.push_back(weather.GetCurrentWeather());
        // The day restarts at 1 with each month: day 19 of the loop is the 20th of January and day
        // 20 is the 1st of February.
        EXPECT_EQ(weather.GetDay(), int(day % 20 + 1));
        EXPECT_EQ(weather.GetMonthIndex(), int(day / 20));
    }
    // The same draws by hand: one per day, and a change from rain or snow goes to sunny first.
    Toolbox::SeedRandom(1234);
    // A new generator starts out sunny, so the calculation by hand does too.
    int current = WeatherGenerator::Sunny;
    for (uint32_t day = 0; day < 40; ++day) {
        const int kind = day < 20 ? WeatherGenerator::Rainy : WeatherGenerator::Snowy;
        // The range begins at FLT_MIN, just above zero, so a chance of 0 can never be met and a
        // chance of 1 always is.
        const int asked = Toolbox::RandomFloat(FLT_MIN, 1.0f) <= 0.5f ? kind : WeatherGenerator::Sunny;
        // If it rains on the last day of January and snow is drawn the next day, that day is
        // sunny; the snow comes when it is drawn again on a later day.
        if (asked != current) current = current == WeatherGenerator::Sunny ? asked : WeatherGenerator::Sunny;
        EXPECT_EQ(shown[day], current) << "day " << day;
    }
    // Each kind must turn up at least once, or the comparison above would prove little.
    EXPECT_NE(std::count(shown.begin(), shown.end(), WeatherGenerator::Rainy), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), WeatherGenerator::Snowy), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), WeatherGenerator::Sunny), 0);
}

TEST(WeatherTest, ChancesOfOneAndZeroAlwaysAndNeverGiveTheMonthsWeather) {
    WeatherGenerator weather;
    Listener listener;
    SetAllMonths(weather, WeatherGenerator::HeatWave, 0.0f);
    weather.SetMonth(3, WeatherGenerator::Rainy, 1.0f);
    // April uses the even days and May the odd ones: seed 0 gives days 0 and 1, seed 9 gives 18
    // and 19, and seed 10 starts again at 0. Because the day differs from one message to the next,
    // each of them brings a draw.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Toolbox::SeedRandom(seed);
        // Every hour falls on another day of the month than the one before.
        Hour(3 * Month + 2 * seed % 20 * Day); // April
        ASSERT_EQ(weather.GetCurrentWeather(), WeatherGenerator::Rainy) << "seed " << seed;
        Hour(4 * Month + (2 * seed + 1) % 20 * Day); // May
        // A draw that misses asks for sunny, which is reached from rain in one step, so no day in
        // between is needed.
        ASSERT_EQ(weather.GetCurrentWeather(), WeatherGenerator::Sunny) << "seed " << seed;
    }
    // 200 seeds with two hours each make 400 hour messages, and each hour flips between rain and
    // sun, which adds 400 announcements.
    EXPECT_EQ(listener.heard.size(), 800u); // every hour, and every change once
}

TEST(WeatherTest, RainSnowAndHeatGiveWayToSunnyAndEveryChangeIsAnnouncedAfterTheHour) {
    std::vector<std::string> screen;
    WeatherGenerator weather(std::make_unique<RecordingEffects>(&screen));
    Listener listener; // subscribed after the generator: a change sent at once would come first
    SetAllMonths(weather, WeatherGenerator::Snowy, 1.0f);

    Hour(0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"hour", "weather 1"}));
    EXPECT_TRUE(weather.IsFromSunny());

    struct Case {
        int asked, shown, previous;
        bool fromSunny;
        std::vector<std::string> heard;
    };
    // The rows form a chain: each starts from the weather the one above left, and the first from
    // the snow of Hour(0), so their order matters. Asking for rain during snow gives sunny, asking
    // again gives rain, and a third time changes nothing, not even the previous weather.
    const Case cases[] = {
        {WeatherGenerator::Rainy, WeatherGenerator::Sunny, WeatherGenerator::Snowy, false, {"weather 2"}},
        {WeatherGenerator::Rainy, WeatherGenerator::Rainy, WeatherGenerator::Sunny, true, {"weather 0"}},
        {WeatherGenerator::Rainy, WeatherGenerator::Rainy, WeatherGenerator::Sunny, true, {}}, // no change
        {WeatherGenerator::HeatWave, WeatherGenerator::Sunny, WeatherGenerator::Rainy, false, {"weather 2"}},
        {WeatherGenerator::HeatWave, WeatherGenerator::HeatWave, WeatherGenerator::Sunny, true, {"weather 3"}},
        {WeatherGenerator::Snowy, WeatherGenerator::Sunny, WeatherGenerator::HeatWave, false, {"weather 2"}},
    };
    for (const Case& c : cases) {
        listener.heard.clear();
        weather.SetWeather(c.asked);
        EXPECT_EQ(weather.GetCurrentWeather(), c.shown);
        EXPECT_EQ(weather.GetPreviousWeather(), c.previous);
        EXPECT_EQ(weather.IsFromSunny(), c.fromSunny);
        // No hour message is posted in this loop, so a change asked for directly is announced
        // before SetWeather returns.
        EXPECT_EQ(listener.heard, c.heard);
    }
    // Rings: snow, then stopped for sunny, rain, stopped; heat wave only stops.
    std::vector<std::string> rings;
    for (const std::string& call : screen)
        if (call.rfind("ring", 0) == 0 || call == "stop") rings.push_back(call);
    // One entry for each of the six changes, the snow of Hour(0) included. The request that
    // changed nothing leaves no entry.
    EXPECT_EQ(rings, (std::vector<std::string>{"ring SnowRing 1.000000", "stop", "ring RainRing 1.000000", "stop",
                                               "stop", "stop"}));
    // The kinds run from 0 to 3, so 4 is the first value out of range.
    EXPECT_THROW(weather.SetWeather(4), Tarnwick::Error);
}

TEST(WeatherTest, TheFadeRunsFromThePreviousToTheCurrentAppearanceWhileShown) {
    std::vector<std::string> screen;
    auto effects = std::make_unique<RecordingEffects>(&screen);
    // The generator takes ownership in the next line; this pointer stays usable for as long as
    // weather lives.
    RecordingEffects* view = effects.get();
    WeatherGenerator weather(std::move(effects));
    ResetAppearances(weather);
    weather.SetAppearance(WeatherGenerator::Rainy, {0.0f, 0.2f, 0.4f, 0.001f, 1.0f});
    EXPECT_TRUE(screen.empty()) << "not shown until rain comes";

    weather.Update(0.5f);
    EXPECT_TRUE(screen.empty()) << "no fade runs";
    weather.SetWeather(WeatherGenerator::Rainy);
    // Drops what the change itself asked of the screen, so that the list holds the fade alone.
    screen.clear();
    view->visible = false;
    weather.Update(0.5f);
    EXPECT_TRUE(screen.empty());
    // A hidden frame neither draws nor advances, so the fade waits at its start instead of running
    // out unseen.
    EXPECT_EQ(weather.GetTransition(), 0.0f);
    view->visible = true;
    // Each frame draws first and then moves on by 0.5. The first three show 0, 0.5 and 1, so red
    // goes from 0.5 through 0.25 to 0; the fourth finds the fade over and draws nothing.
    for (int frame = 0; frame < 4; ++frame) weather.Update(0.5f);
    EXPECT_EQ(screen, (std::vector<std::string>{"fog 0.500 0.400 0.400 0.00020", "bloom 0.000", // sunny
                                                "fog 0.250 0.300 0.400 0.00060", "bloom 0.500",
                                                "fog 0.000 0.200 0.400 0.00100", "bloom 1.000"})); // rainy
    // A value of -1 means that no fade is running, which keeps it apart from 0, a fade about to
    // start.
    EXPECT_EQ(weather.GetTransition(), -1.0f);

    // The shown weather's appearance changes on screen at once, the same values do nothing.
    screen.clear();
    weather.SetAppearance(WeatherGenerator::Rainy, {0.0f, 0.2f, 0.4f, 0.001f, 1.0f});
    EXPECT_TRUE(screen.empty());
    weather.SetAppearance(WeatherGenerator::Rainy, {1.0f, 1.0f, 1.0f, 0.002f, 0.0f});
    // No Update is called here: with no fade running, the new values go straight to the screen.
    EXPECT_EQ(screen, (std::vector<std::string>{"fog 1.000 1.000 1.000 0.00200", "bloom 0.000"}));

    screen.clear();
    weather.SetSpeedFactor(3.0f);
    weather.SetHeight(1400.0f);
    // The height becomes the y of the first vector given to PlaceNode.
    EXPECT_EQ(screen, (std::vector<std::string>{"speed 3.000000", "node (1 1400 1) (0 1000 0)"}));
    ResetAppearances(weather);
}

TEST(WeatherTest, TheSavedHeightAppearancesAndMonthsReadBackAndBadKindsAreRefused) {
    WeatherGenerator saved;
    ResetAppearances(saved);
    saved.SetHeight(1234.5f);
    saved.SetAppearance(WeatherGenerator::Snowy, {0.1f, 0.2f, 0.3f, 0.004f, 0.5f});
    // The kinds cycle through all four, and sixteenths are exact in a float, so each month has its
    // own chance and can be compared for equality.
    for (int m = 0; m < WeatherGenerator::MonthCount; ++m) saved.SetMonth(m, m % 4, float(m) / 16.0f);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { saved.Serialize(s); });
    // After the 5 leading bytes come 4 for the height, 80 for four appearances of five floats, and
    // 96 for twelve months with a kind and a chance of 4 bytes each, 185 in all.
    ASSERT_EQ(bytes.size(), 5u + 4u + 4u * 5u * 4u + 12u * 8u); // after the version and the marks byte
    // The appearances go back to their initial values before the load, so the snow checked below
    // can only have come from the bytes.
    ResetAppearances(saved);

    WeatherGenerator loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetHeight(), 1234.5f);
    EXPECT_EQ(loaded.GetAppearance(WeatherGenerator::Snowy), (WeatherAppearance{0.1f, 0.2f, 0.3f, 0.004f, 0.5f}));
    for (int m = 0; m < WeatherGenerator::MonthCount; ++m) {
        EXPECT_EQ(loaded.GetMonth(m).kind, uint32_t(m % 4));
        EXPECT_EQ(loaded.GetMonth(m).probability, float(m) / 16.0f);
    }

    // Month 12 holds kind 7: nothing of the block is applied.
    Fakes::Bytes damaged = bytes;
    // The last month takes the final 8 bytes, its kind before its chance, so this is the lowest
    // byte of that kind, at offset 177. It held 3, as 11 % 4 gives.
    const size_t lastKind = bytes.size() - 8;
    damaged[lastKind] = 7;
    WeatherGenerator other;
    ResetAppearances(other);
    try {
        Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { other.Serialize(s); });
        FAIL() << "a weather kind of 7 was read";
    } catch (const Tarnwick::Serializer::InvalidStream& error) {
        // The error counts months from 1, so index 11 is named as month 12.
        EXPECT_NE(error.GetText().find("month 12"), std::string::npos) << error.GetText();
    }
    // The height stands before the months in the stream and is valid there, as 1234.5. That it
    // stays at 500 shows that values are applied only after the whole block has been checked.
    EXPECT_EQ(other.GetHeight(), 500.0f);
    EXPECT_EQ(other.GetAppearance(WeatherGenerator::Snowy), WeatherGenerator::InitialAppearances[1]);
    EXPECT_EQ(other.GetMonth(11).kind, uint32_t(WeatherGenerator::Sunny));
}
