/*
 * Checks how a clock learns date and time conventions from locale text and turns a format and its
 * fields into shown text. The fixture registers a factory for a clock subclass whose probe answers
 * the tests can supply. A test typically probes, sets a format and fields, and reads the formatted
 * text; the window's own text follows only when the clock is drawn.
 */
#include <boost/lexical_cast.hpp>
#include <cstdlib>
#include <ctime>
#include "NullGui.h"
#include "TLClock.h"

using namespace CEGUI;

namespace {

// A clock whose locale answers a test gives.
class ProbedClock : public TLClock {
public:
    ProbedClock(const String& type, const String& name) : TLClock(type, name) {}
    // Puts the given strings through the clock's own parsing, so that no locale has to be
    // installed for the test.
    void Probe(const std::string& dateTime, const std::string& date) { applyProbe(dateTime, date); }
};

class ClockTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        // Has to come before MakeClock, which creates its windows under this factory's type name.
        WindowFactoryManager::getSingleton().addFactory(&factory);
    }
    void TearDown() override {
        // The test's clocks go before their factory.
        Context().setRootWindow(nullptr);
        WindowManager::getSingleton().destroyAllWindows();
        WindowManager::getSingleton().cleanDeadPool();
        // The factory is a member of the fixture, so the manager must let go of it before the
        // fixture is destroyed.
        WindowFactoryManager::getSingleton().removeFactory("Test/Clock");
        NullGui::TearDown();
    }
    ProbedClock* MakeClock() {
        // The counter gives each clock its own name, so one test can hold several.
        auto* clock = static_cast<ProbedClock*>(Create("Test/Clock", "Clock" + PropertyHelper<int>::toString(count++)));
        Root()->addChild(clock);
        clock->setSize(USize(UDim(0, 200), UDim(0, 30)));
        return clock;
    }
    static void SetFields(TLClock& clock) {
        clock.SetCurDayName("Mon");
        clock.SetCurYear(2008);
        clock.SetCurMonth(3);
        clock.SetCurDay(12);
        clock.SetCurHour(9);
        clock.SetCurMinute(5);
        clock.SetCurSecond(7);
    }

    TLWindowFactory<ProbedClock> factory{"Test/Clock"};
    int count = 0;
};

TEST_F(ClockTest, TheClassicLocaleWritesTwentyFourHoursMonthFirstWithASlash) {
    TLClock* clock = MakeClock();
    EXPECT_FALSE(clock->isTwelveHour());
    EXPECT_FALSE(clock->isDayFirst());
    EXPECT_EQ(clock->getDateSeparator(), "/");
    const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Index 0 is Monday, not Sunday as in the C library's tm_wday.
    for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(clock->GetWeekDayName(i), days[i]);
}

TEST_F(ClockTest, TheProbeReadsTheLocalesDateAndTime) {
    struct Case {
        const char* dateTime;
        const char* date;
        bool twelveHour, dayFirst;
        const char* separator;
    };
    // The sample date is 27 June 1970. Since 27 cannot be a month, its place before or after 06
    // tells the order, and the character between them is the separator. The hour reads 17 or 05,
    // which tells a 24-hour clock from a 12-hour one. Text without these numbers leaves 24 hours,
    // month first and an empty separator.
    const Case cases[] = {
        {"Sat 27 Jun 1970 05:46:29 PM UTC", "06/27/1970", true, false, "/"},
        {"sam. 27 juin 1970 17:46:29", "27/06/1970", false, true, "/"},
        {"Sa 27 Jun 1970 17:46:29", "27.06.1970", false, true, "."},
        {"1970-06-27T17:46:29", "1970-06-27", false, false, "-"},
        {"Saturday", "June the twenty-seventh", false, false, ""},
    };
    ProbedClock* clock = MakeClock();
    for (const Case& c : cases) {
        clock->Probe(c.dateTime, c.date);
        EXPECT_EQ(clock->isTwelveHour(), c.twelveHour) << c.dateTime;
        EXPECT_EQ(clock->isDayFirst(), c.dayFirst) << c.date;
        EXPECT_EQ(clock->getDateSeparator(), c.separator) << c.date;
    }
}

TEST_F(ClockTest, TheProbeDoesNotDependOnTheTimeZone) {
    // Nine hours east of UTC, the probe's instant is already the 28th in local time.
    const char* old = std::getenv("TZ");
    // Copied, because setenv may overwrite or free the text that getenv points to.
    const std::string saved = old ? old : "";
    // POSIX counts hours west of Greenwich as positive, so -9 means nine hours east.
    setenv("TZ", "XYZ-9", 1);
    tzset();
    // Made while the other zone is in force. In local time the date would read 28 instead of 27,
    // and a probe looking for 27 would find no separator.
    TLClock* clock = MakeClock();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(clock->getDateSeparator(), "/");
}

TEST_F(ClockTest, FormatsPlaceAtMostSixFields) {
    struct Case {
        const char* format;
        bool dayFirst;
        const char* separator;
        const char* parsed;
        const char* shown;
    };
    // "%d" stands for day and month and uses two of the six places. Three of them fill the format,
    // so the fourth is dropped while the space before it stays. After "%Y" and two "%d" five
    // places are taken, and the third "%d" is left out whole rather than split. In the seven-field
    // format "%n" is the one dropped.
    const Case cases[] = {
        {"%n, %d, %h%S", false, "/", "%s, %s/%s, %s%s", "Mon, 3/12, 9h"},
        {"%n, %d, %h%S", true, ".", "%s, %s.%s, %s%s", "Mon, 12.3, 9h"},
        {"%h:%m", false, "/", "h:%s", "h:5"}, // "h:" is one token, shown as text
        {"%D%/%M%/%Y", false, "-", "%s-%s-%s", "12-3-2008"},
        {"%D/%M", false, "-", "D/%s", "D/3"}, // "D/" is text, not a field
        {"%Y%M%D%h%m%s%n", false, "/", "%s%s%s%s%s%s", "2008312957"},
        {"%d %d %d %d", false, "/", "%s/%s %s/%s %s/%s ", "3/12 3/12 3/12 "},
        {"%Y %d%d%d", false, "/", "%s %s/%s%s/%s", "2008 3/123/12"},
        {"100% done", false, "/", "100 done", "100 done"},
    };
    ProbedClock* clock = MakeClock();
    for (const Case& c : cases) {
        // Builds a short date such as "27.06" or "06/27". It is probed before the format is set,
        // because the parsed format already contains the separator and "%d" depends on the order.
        clock->Probe("", c.dayFirst ? std::string("27") + c.separator + "06" : std::string("06") + c.separator + "27");
        SetFields(*clock);
        clock->SetCurTimeFormat(c.format);
        EXPECT_EQ(clock->getFormat(), c.parsed) << c.format;
        EXPECT_EQ(clock->getFormattedText(), c.shown) << c.format;
    }
}

TEST_F(ClockTest, TwelveHourClocksShowNoonAsTwelvePMAndMidnightAsTwelveAM) {
    // The old rule read 12 as AM and showed midnight as 0 AM; noon is 12 PM and midnight 12 AM.
    struct Case {
        unsigned hour;
        bool twelveHour;
        const char* shown;
    };
    // "%S" gives AM or PM on a 12-hour clock and "h" on a 24-hour one. Hours from 13 on lose 12,
    // so 23 is shown as 11 PM, while 0 is shown as 12.
    const Case cases[] = {
        {0, true, "12 AM"},  {1, true, "1 AM"}, {11, true, "11 AM"}, {12, true, "12 PM"}, {13, true, "1 PM"},
        {23, true, "11 PM"}, {0, false, "0 h"}, {12, false, "12 h"}, {17, false, "17 h"},
    };
    ProbedClock* clock = MakeClock();
    for (const Case& c : cases) {
        clock->Probe(c.twelveHour ? "05:46:29 PM" : "17:46:29", "06/27/70");
        clock->SetCurTimeFormat("%h %S");
        clock->SetCurHour(c.hour);
        EXPECT_EQ(clock->getFormattedText(), c.shown) << c.hour;
    }
    clock->Probe("05:46:29 PM", "06/27/70");
    // The setter takes the hour from 0 to 23, but the getter gives the converted one: 13 goes in
    // and 1 comes out.
    clock->SetCurHour(13);
    EXPECT_EQ(clock->GetCurHour(), 1u) << "the hour as shown";
}

TEST_F(ClockTest, FieldsAreWholeNumbersAndAFieldNeverSetHasNone) {
    TLClock* clock = MakeClock();
    // An unset field holds no number to convert, so the getter throws instead of returning 0.
    EXPECT_THROW(clock->GetCurYear(), boost::bad_lexical_cast);
    clock->SetCurMinute(5);
    clock->SetCurTimeFormat("%m");
    EXPECT_EQ(clock->getFormattedText(), "5");
    EXPECT_EQ(clock->GetCurMinute(), 5u);
    clock->SetCurYear(2008);
    EXPECT_EQ(clock->GetCurYear(), 2008u);
}

TEST_F(ClockTest, TheTextFollowsTheFieldsAtTheNextDrawAndAnEmptyOneIsKept) {
    TLClock* clock = MakeClock();
    clock->setText("Before");
    clock->SetCurTimeFormat("%D");
    // Called for its side effect: drawing is what copies the formatted text into the window.
    DrawnQuads(clock);
    // The day has not been set, so "%D" yields an empty text, and an empty text does not replace
    // the present one.
    EXPECT_EQ(clock->getText(), "Before") << "nothing to show yet";
    clock->SetCurDay(14);
    DrawnQuads(clock);
    EXPECT_EQ(clock->getText(), "14");
    clock->SetCurDay(15);
    Context().draw();
    EXPECT_EQ(clock->getText(), "15");
}

TEST_F(ClockTest, AClockIsClippedByItsGrandparentNotByItsParent) {
    Window* frame = Create("DefaultWindow", "Frame");
    Root()->addChild(frame);
    frame->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 300), UDim(0, 100)));
    Window* pane = Create("DefaultWindow", "Pane");
    frame->addChild(pane);
    pane->setArea(UVector2(UDim(0, 50), UDim(0, 20)), USize(UDim(0, 60), UDim(0, 30)));
    TLClock* clock = MakeClock();
    pane->addChild(clock);
    clock->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 200), UDim(0, 100)));
    // The clock spans (50, 20) to (250, 120). The pane would cut it at x = 110, but only the
    // frame's bottom edge at 100 takes effect.
    EXPECT_EQ(clock->getOuterRectClipper(), Rectf(50, 20, 250, 100));
    // Alone under the root, the display clips it.
    Root()->addChild(clock);
    clock->setPosition(UVector2(UDim(0, 900), UDim(0, 0)));
    // The clock would reach x = 1100; the display ends at 1024.
    EXPECT_EQ(clock->getOuterRectClipper(), Rectf(900, 0, 1024, 100));
}

} // namespace
