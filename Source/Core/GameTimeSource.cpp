/*
 * Holds two replaceable functions, one for the current game time and one for the time of the last
 * hour message. An unset last-hour source falls back to Now, which itself falls back to time 0.
 */
#include "Core/GameTimeSource.h"
#include <utility>

namespace Build {

namespace {
GameTimeSource::Source& Current() {
    static GameTimeSource::Source source;
    return source;
}
GameTimeSource::Source& LastHourSource() {
    static GameTimeSource::Source source;
    return source;
}
} // namespace

GameTime GameTimeSource::Now() {
    const Source& source = Current();
    return source ? source() : GameTime();
}

GameTimeSource::Source GameTimeSource::Set(Source source) {
    // The old source is moved out before the new one goes in, so a caller can put it back later.
    Source replaced = std::move(Current());
    Current() = std::move(source);
    return replaced;
}

GameTime GameTimeSource::LastHour() {
    const Source& source = LastHourSource();
    return source ? source() : Now();
}

GameTimeSource::Source GameTimeSource::SetLastHour(Source source) {
    Source replaced = std::move(LastHourSource());
    LastHourSource() = std::move(source);
    return replaced;
}

} // namespace Build
