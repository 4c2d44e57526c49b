#pragma once
#include <string>
#include "TLStaticText.h"

namespace CEGUI {

// A static text showing a date and time assembled, in a small format
// language, from fields that its owner sets one by one. It reads no clock:
// the game sets the fields from its own time. At construction it asks the C
// library's current locale whether times are written with AM and PM, how the
// short date is written and what the week days are called.
class TLClock : public TLStaticText {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char ClockImageName[];
    // At most this many fields are placed by a format.
    static const size_t MaxFields = 6;

    TLClock(const String& type, const String& name);
    ~TLClock() override;

    // "Y" year, "M" month, "D" day, "h" hour, "m" minute, "s" second, "S" the
    // hour's suffix, "n" the day name, "d" the short date, "/" the date
    // separator; other text is shown as it is and '%' only separates.
    void SetCurTimeFormat(const std::string& format);
    void SetCurYear(unsigned int year) { setField(Year, year); }
    void SetCurMonth(unsigned int month) { setField(Month, month); }
    void SetCurDay(unsigned int day) { setField(Day, day); }
    // On a twelve-hour clock 0 is 12 AM and 12 is 12 PM.
    void SetCurHour(unsigned int hour);
    void SetCurMinute(unsigned int minute) { setField(Minute, minute); }
    void SetCurSecond(unsigned int second) { setField(Second, second); }
    void SetCurDayName(const String& name);
    const String& GetCurDayName() const { return d_fields[DayName]; }

    // Boost's bad_lexical_cast for a field never set.
    unsigned int GetCurYear() const { return fieldValue(Year); }
    unsigned int GetCurMonth() const { return fieldValue(Month); }
    unsigned int GetCurDay() const { return fieldValue(Day); }
    // The hour as shown.
    unsigned int GetCurHour() const { return fieldValue(Hour); }
    unsigned int GetCurMinute() const { return fieldValue(Minute); }
    unsigned int GetCurSecond() const { return fieldValue(Second); }
    // 0 Monday to 6 Sunday, abbreviated.
    const String& GetWeekDayName(unsigned int day) const { return d_weekDayNames[day % 7]; }

    bool isTwelveHour() const { return d_twelveHour; }
    bool isDayFirst() const { return d_dayFirst; }
    const String& getDateSeparator() const { return d_dateSeparator; }
    // The format as parsed, one "%s" per placed field, and the text it gives now.
    const String& getFormat() const { return d_format; }
    String getFormattedText() const;

protected:
    enum Field { Year, Month, Day, Hour, Minute, Second, HourSuffix, DayName, FieldCount };

    // Reads the locale's date and time ("%c") and short date ("%x") of 27 June
    // 1970, 17:46:29.
    void applyProbe(const std::string& dateTime, const std::string& date);
    // Rebuilds the window text before each draw, so that a field set shows at the next frame.
    void drawSelf(const RenderingContext& ctx) override;
    // Clipped by its grandparent's inner area, not its parent's.
    Rectf getOuterRectClipper_impl() const override;

    bool d_twelveHour;
    bool d_dayFirst;
    String d_dateSeparator;
    String d_format;
    int d_fieldOrder[MaxFields];
    String d_fields[FieldCount];
    String d_weekDayNames[7];

private:
    void setField(Field field, unsigned int value);
    unsigned int fieldValue(Field field) const;
};

TL_DECLARE_FACTORY(TLClock);

} // namespace CEGUI
