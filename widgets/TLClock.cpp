/*
 * Shows a text put together from stored field strings. SetCurTimeFormat turns a format into a
 * template with "%s" slots and a list saying which field fills each slot; the setters store
 * strings and invalidate the window; drawSelf joins the two and sets the result as window text
 * before the base draws it. The constructor has to probe the locale first, because the date order
 * and separator are built into the template as it is parsed.
 */
#include "TLClock.h"
#include <boost/lexical_cast.hpp>
#include <cstring>
#include <ctime>
#include <vector>

namespace CEGUI {

const char TLClock::WidgetTypeName[] = "TambleLook/Clock";
const char TLClock::ImagesetName[] = "TambleLook";
const char TLClock::ClockImageName[] = "ClockBackground";

namespace {

// 27 June 1970, 17:46:29 UTC: a day above 12 tells day from month, an hour
// after noon shows PM.
const std::time_t ProbeInstant = 15356789;
// The formatted text is cut to this many characters.
const size_t MaxTextLength = 127;

std::string Format(const std::tm& time, const char* format) {
    char buffer[128];
    // strftime returns 0 when the result does not fit the buffer, whose content is then undefined;
    // taking the length from it gives an empty string in that case.
    const size_t length = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, length);
}

String FromUtf8(const std::string& text) { return String(reinterpret_cast<const utf8*>(text.c_str())); }

// The format's tokens: runs of characters other than '%', ',' and blank, each
// ',' and blank alone; '%' only separates.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string run;
    for (char c : text) {
        // "%D%/%M, %Y" gives "D", "/", "M", ",", " " and "Y". Without a separator between them,
        // characters stay in one run: "h:" is a single token and is shown as text, not as the
        // hour.
        if (c == '%' || c == ',' || c == ' ') {
            if (!run.empty()) tokens.push_back(run);
            run.clear();
            if (c != '%') tokens.push_back(std::string(1, c));
        } else {
            run += c;
        }
    }
    if (!run.empty()) tokens.push_back(run);
    return tokens;
}

} // namespace

TLClock::TLClock(const String& type, const String& name)
    : TLStaticText(type, name), d_twelveHour(false), d_dayFirst(false), d_fieldOrder{} {
    // The probe's instant is taken in UTC: in local time the day and the hour
    // would depend on the player's time zone.
    std::tm time{};
    gmtime_r(&ProbeInstant, &time);
    applyProbe(Format(time, "%c"), Format(time, "%x"));
    for (int i = 0; i < 7; ++i) {
        // tm_wday counts from Sunday as 0, while the names are stored from Monday: index 0 takes
        // day 1, and index 6 takes 7 % 7 = 0, Sunday. "%a" reads only this member, so the rest of
        // the probe's date can stay.
        time.tm_wday = (i + 1) % 7;
        d_weekDayNames[i] = FromUtf8(Format(time, "%a"));
    }
}

TLClock::~TLClock() = default;

void TLClock::applyProbe(const std::string& dateTime, const std::string& date) {
    d_twelveHour = dateTime.find("PM") != std::string::npos;
    const String shortDate = FromUtf8(date);
    // "27.06.1970" has the day at 0, so the day comes first and the separator is the character
    // after it, "."; "06/27/70" has it at 3, so the separator is the "/" before it. Without a "27"
    // the separator stays empty and the month comes first.
    const String::size_type day = shortDate.find("27");
    d_dayFirst = false;
    d_dateSeparator.clear();
    if (day == 0) {
        d_dateSeparator = shortDate.substr(2, 1);
        d_dayFirst = true;
    } else if (day != String::npos) {
        d_dateSeparator = shortDate.substr(day - 1, 1);
    }
    for (int& entry : d_fieldOrder) entry = 0;
    for (int i = Year; i <= Second; ++i) d_fields[i].clear();
}

void TLClock::SetCurTimeFormat(const std::string& format) {
    d_format.clear();
    size_t placed = 0;
    for (const std::string& token : Tokens(format)) {
        int fields[2];
        size_t count = 1;
        // The position of a letter here is the value of its Field, so this string and the enum
        // must keep the same order.
        static const char letters[] = "YMDhmsSn";
        const char* letter = token.size() == 1 ? std::strchr(letters, token[0]) : nullptr;
        // strchr also matches the terminating zero for a token holding a zero character; the
        // second test rejects that.
        if (letter && *letter) {
            fields[0] = static_cast<int>(letter - letters);
        } else if (token == "d") {
            // The short date takes two slots, so with five fields already placed it ends the
            // format although one slot is free.
            count = 2;
            fields[0] = d_dayFirst ? Day : Month;
            fields[1] = d_dayFirst ? Month : Day;
        } else {
            d_format += token == "/" ? d_dateSeparator : FromUtf8(token);
            continue;
        }
        // A field beyond the sixth ends the format.
        if (placed + count > MaxFields) break;
        d_format += count == 2 ? "%s" + d_dateSeparator + "%s" : String("%s");
        for (size_t i = 0; i < count; ++i) d_fieldOrder[placed++] = fields[i];
    }
    invalidate();
}

void TLClock::SetCurHour(unsigned int hour) {
    if (d_twelveHour) {
        // Hour 17 gives "PM" and 17 % 12 = 5; GetCurHour then returns 5, not 17.
        d_fields[HourSuffix] = hour % 24 < 12 ? "AM" : "PM";
        d_fields[Hour] = PropertyHelper<uint>::toString(hour % 12 == 0 ? 12 : hour % 12);
    } else {
        d_fields[HourSuffix] = "h";
        d_fields[Hour] = PropertyHelper<uint>::toString(hour);
    }
    invalidate();
}

void TLClock::SetCurDayName(const String& name) {
    d_fields[DayName] = name;
    invalidate();
}

void TLClock::setField(Field field, unsigned int value) {
    // The number is stored in plain decimal without padding, so minute 5 shows as "5".
    d_fields[field] = PropertyHelper<uint>::toString(value);
    invalidate();
}

unsigned int TLClock::fieldValue(Field field) const {
    return boost::lexical_cast<unsigned int>(std::string(d_fields[field].c_str()));
}

String TLClock::getFormattedText() const {
    // Each "%s" takes the next placed field; there is no other '%' in the format.
    String text;
    size_t next = 0;
    for (String::size_type i = 0; i < d_format.length() && text.length() < MaxTextLength; ++i) {
        if (d_format[i] == '%' && i + 1 < d_format.length() && d_format[i + 1] == 's') {
            // A field's text is appended without being scanned again, so a "%s" inside a day name
            // is shown as it is. One field can carry the text past the limit that the loop tests,
            // hence the cut at the end.
            if (next < MaxFields) text += d_fields[d_fieldOrder[next++]];
            ++i;
        } else {
            text += d_format[i];
        }
    }
    return text.substr(0, MaxTextLength);
}

void TLClock::drawSelf(const RenderingContext& ctx) {
    const String text = getFormattedText();
    // An unchanged text is not set again, which spares the text-changed handling on each draw. An
    // empty result leaves the window's present text in place.
    if (!text.empty() && text != getText()) setText(text);
    TLStaticText::drawSelf(ctx);
}

Rectf TLClock::getOuterRectClipper_impl() const {
    const Rectf unclipped = getUnclippedOuterRect().get();
    const Window* parent = getParent();
    if (parent && parent->getParent() && isClippedByParent())
        return unclipped.getIntersection(parent->getParent()->getInnerRectClipper());
    // A clock with no grandparent, or one not clipped by its parent, is limited only by the root
    // container.
    return unclipped.getIntersection(Rectf(Vector2f(0.0f, 0.0f), getRootContainerSize()));
}

} // namespace CEGUI
