#include <gtest/gtest.h>
#include "Core/GameClock.h"

using Build::GameClock;
using Build::GameTime;

TEST(GameClockTest, OneRealSecondAtPlaySpeedIsTenGameMinutes) {
    GameClock clock;
    int hours = 0;
    // 60 frames a second for 12 seconds at multiplier 600 and speed 1.
    for (int frame = 0; frame < 720; ++frame) {
        auto step = clock.Advance(1.0f / 60, 600.0f, 1.0f);
        hours += step.hourPassed;
    }
    EXPECT_NEAR(double(clock.GetTime().GetSeconds()), 7200.0, 2.0);
    // The hour mark is still 0 after the first frame and so is set again at the
    // second (time 10): the second hour is due at 7210, just after these frames.
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(clock.GetHourMark().GetSeconds(), 3610u);
}

TEST(GameClockTest, TimeMovesInWholeSecondsOnlyAboveOne) {
    GameClock clock;
    // Exactly 1.0 is not above 1: nothing added yet.
    auto step = clock.Advance(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(step.timeChanged);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 0u);
    step = clock.Advance(0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(step.timeChanged);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 1u);
    EXPECT_FLOAT_EQ(clock.GetAccumulator(), 0.5f);
}

TEST(GameClockTest, PauseAddsNothingAndPostsNoHour) {
    GameClock clock;
    clock.SetTime(GameTime(5000));
    for (int i = 0; i < 1000; ++i) {
        auto step = clock.Advance(1.0f, 600.0f, 0.0f);
        EXPECT_FALSE(step.timeChanged);
        EXPECT_FALSE(step.hourPassed);
    }
    EXPECT_EQ(clock.GetTime().GetSeconds(), 5000u);
    EXPECT_FLOAT_EQ(clock.GetAccumulator(), 0.0f);
}

TEST(GameClockTest, SeveralHoursInOneFrameGiveOneMessage) {
    GameClock clock;
    clock.SetTime(GameTime(100));
    // The first step sets the hour mark at 100, then three hours pass in one frame.
    auto step = clock.Advance(1.0f, 3 * 3600.0f + 0.5f, 1.0f);
    EXPECT_TRUE(step.hourPassed);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 100u + 3 * 3600);
    EXPECT_EQ(clock.GetHourMark().GetSeconds(), 100u + 3 * 3600);
    step = clock.Advance(1.0f, 10.0f, 1.0f);
    EXPECT_FALSE(step.hourPassed);
}

TEST(GameClockTest, SpeedFactorsScaleTheAdvance) {
    struct Case {
        float speed;
        uint32_t seconds;
    };
    // One real second at multiplier 600 (float sums can leave a second short).
    for (const Case& c : {Case{0.5f, 300}, Case{1, 600}, Case{9, 5400}, Case{20, 12000}}) {
        GameClock clock;
        for (int i = 0; i < 10; ++i) clock.Advance(0.1f, 600.0f, c.speed);
        EXPECT_NEAR(double(clock.GetTime().GetSeconds()), double(c.seconds), 1.0) << c.speed;
    }
}

TEST(GameClockTest, YearWrapPostsAtOnce) {
    GameClock clock;
    clock.SetTime(GameTime(GameTime::Year - 100));
    clock.Advance(1.0f, 50.5f, 1.0f); // sets the hour mark near the year's end
    auto step = clock.Advance(1.0f, 100.5f, 1.0f);
    EXPECT_LT(clock.GetTime().GetSeconds(), 100u);
    EXPECT_TRUE(step.hourPassed);
}
