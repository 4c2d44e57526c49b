/*
 * Checks the game's calendar, its arithmetic and its text and save forms. A time is a count of
 * seconds in a year of 12 months with 20 working days each. A day lasts eight hours, or 28800
 * seconds, and a week five days, so a year has 240 × 28800 = 6912000 seconds, after which it
 * starts again at 0.
 */
#include <gtest/gtest.h>
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstdint>
#include <filesystem>
#include "Core/GameTime.h"
#include "Serializer.h"

using Build::GameTime;

TEST(GameTimeTest, DatesAndCalendarFields) {
    struct Case {
        uint32_t day, month, seconds, hour, dayOfMonth, monthField, dayOfWeek;
    };
    // Day and month both count from 1, hence the 21 taken off: 5/3 gives 5 + 3 × 20 - 21 = 44 full
    // days. The weekday is the remainder by five, here 4.
    const Case cases[] = {
        {1, 1, 0, 9, 1, 1, 0},
        {5, 3, (5 + 60 - 21) * 28800u, 9, 5, 3, 4},
        {6, 1, 5 * 28800u, 9, 6, 1, 0},
        {20, 12, 6912000 - 28800, 9, 20, 12, 4},
    };
    for (const Case& c : cases) {
        GameTime t = GameTime::FromDate(c.day, c.month);
        EXPECT_EQ(t.GetSeconds(), c.seconds) << c.day << "/" << c.month;
        EXPECT_EQ(t.GetHourOfDay(), c.hour);
        EXPECT_EQ(t.GetDayOfMonth(), c.dayOfMonth);
        EXPECT_EQ(t.GetMonth(), c.monthField);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
    }
    // The working day runs from 9 to 16 o'clock and then the next day starts.
    EXPECT_EQ(GameTime(7 * 3600).GetHourOfDay(), 16u);
    EXPECT_EQ(GameTime(8 * 3600).GetHourOfDay(), 9u);
    EXPECT_EQ(GameTime(8 * 3600).GetDayOfMonth(), 2u);
}

TEST(GameTimeTest, AdditionsWrapAtOneYear) {
    // The last day of the year, so one more day lands exactly on the wrap.
    GameTime last = GameTime::FromDate(20, 12);
    last.AddDays(1);
    EXPECT_EQ(last.GetSeconds(), 0u);

    GameTime t;
    t.AddSeconds(59);
    t.AddMinutes(2);
    t.AddHours(1);
    EXPECT_EQ(t.GetSeconds(), 59u + 120 + 3600);
    GameTime nearEnd(GameTime::Year - 10);
    nearEnd.AddSeconds(25);
    EXPECT_EQ(nearEnd.GetSeconds(), 15u);
}

TEST(GameTimeTest, DifferenceIsPlainUnsignedSubtraction) {
    uint32_t d = GameTime(100) - GameTime(200);
    // The constant does not fit 32 bits and is computed in a wider type, giving 4294967196, the
    // value the subtraction wraps to.
    EXPECT_EQ(d, 4294967296u - 100);
    EXPECT_GE(d, GameTime::Hour);
    EXPECT_TRUE(GameTime(200) > GameTime(100));
    EXPECT_TRUE(GameTime(100) <= GameTime(100));
    EXPECT_TRUE(GameTime(100) >= GameTime(100));
    EXPECT_FALSE(GameTime(99) >= GameTime(100));
}

TEST(GameTimeTest, FromTextReadsDayAndMonth) {
    EXPECT_EQ(GameTime::FromText("5/3").GetSeconds(), (5 + 60 - 21) * 28800u);
    // Blanks before a number are skipped, while one after it is refused below.
    EXPECT_EQ(GameTime::FromText("  5/ 3").GetSeconds(), (5 + 60 - 21) * 28800u);
    // Without '/', the whole text is both the day and the month.
    EXPECT_EQ(GameTime::FromText("2").GetSeconds(), GameTime::FromDate(2, 2).GetSeconds());
    // Only the first '/' splits.
    for (const char* bad : {"5/3 ", "x/3", "5/", "/3", "", "5/3/1", "-1/2", "5a/3", "99999999999/1"}) {
        // Caught by hand because the message is compared too, not just the type.
        try {
            GameTime::FromText(bad);
            ADD_FAILURE() << "no error for \"" << bad << "\"";
        } catch (const boost::bad_lexical_cast& error) {
            EXPECT_STREQ(error.what(), "bad lexical cast: source type value could not be interpreted as target");
        }
    }
}

TEST(GameTimeTest, SerializesAsFourBytes) {
    namespace fs = std::filesystem;
    const std::string file = (fs::current_path() / "time.sav").string();
    {
        Tarnwick::Serializer out;
        uint32_t version = 99;
        // Mode 1 writes and mode 0, used below, reads.
        out.Open(file, 1, version);
        GameTime t(123456);
        t.Serialize(out);
        out.Close();
    }
    // Four bytes of version and four of seconds.
    EXPECT_EQ(fs::file_size(file), 8u);
    Tarnwick::Serializer in;
    uint32_t version = 0;
    in.Open(file, 0, version);
    GameTime t;
    t.Serialize(in);
    in.Close();
    EXPECT_EQ(t.GetSeconds(), 123456u);
}
