/*
 * Draws a weather when the game day changes and fades the scene towards it. Time messages lead
 * through HandleMessage to SetWeather, which records the old and new weather, restarts the fade
 * and posts the change; Update then carries the fade on frame by frame. The fade looks up its two
 * end points in the appearance table each time, so an edited entry affects a fade already running.
 * Loading a save goes through the same setters as other callers.
 */
#include "Mechanics/Weather/WeatherGenerator.h"
#include <cfloat>
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Weather/IWeatherEffects.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// The three values belong together: 20 days of 28800 seconds make a month of 576000.
constexpr uint32_t SecondsPerDay = 28800;
constexpr uint32_t SecondsPerMonth = 576000;
constexpr int DaysPerMonth = 20;

// Starts as a copy of the initial values on first use and lasts for the program, so changes
// outlive the generator that made them.
std::array<WeatherAppearance, WeatherGenerator::KindCount>& Appearances() {
    static std::array<WeatherAppearance, WeatherGenerator::KindCount> table = WeatherGenerator::InitialAppearances;
    return table;
}

// The wide parameter keeps a large unsigned kind from a save as it is, so 4294967295 is refused
// instead of turning into -1.
bool IsKind(int64_t kind) { return kind >= 0 && kind < WeatherGenerator::KindCount; }

void CheckKind(int kind) {
    if (!IsKind(kind)) throw TARNWICK_ERROR(Tarnwick::Error, "No weather kind " + std::to_string(kind));
}

void CheckMonth(int month) {
    if (month < 0 || month >= WeatherGenerator::MonthCount)
        throw TARNWICK_ERROR(Tarnwick::Error, "No month " + std::to_string(month));
}

} // namespace

// Rows are indexed by Kind and must follow its order.
const std::array<WeatherAppearance, WeatherGenerator::KindCount> WeatherGenerator::InitialAppearances = {{
    {0.4f, 0.4f, 0.4f, 0.0002f, 0.0f}, // rainy
    {0.7f, 0.7f, 0.7f, 0.0004f, 0.0f}, // snowy
    {0.5f, 0.4f, 0.4f, 0.0002f, 0.0f}, // sunny
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},    // heat wave
}};

WeatherGenerator::WeatherGenerator(std::unique_ptr<IWeatherEffects> effects) : m_effects(std::move(effects)) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    SetAppearance(m_currentWeather, Appearances()[size_t(m_currentWeather)]);
}

WeatherGenerator::~WeatherGenerator() {
    // The run's end may have let the messenger go already.
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void WeatherGenerator::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_TIME_CHANGED) return;
    const auto* time = dynamic_cast<const TimeMessage*>(&message);
    if (!time) return;
    const uint32_t t = time->GetTime().GetSeconds();
    // Days run from 1 to 20 and m_day starts at 0, so the first time message always draws. At
    // 600000 seconds, 20 whole days have passed, which gives day 1 of month index 1.
    const int16_t day = int16_t(t / SecondsPerDay % DaysPerMonth + 1);
    if (day == m_day) return;
    m_day = day;
    m_month = int32_t(t / SecondsPerMonth % MonthCount);
    const MonthEntry& entry = m_months[size_t(m_month)];
    // The range starts just above zero, so a draw from it never meets a probability of 0 and
    // always meets a probability of 1.
    const float r = Toolbox::RandomFloat(FLT_MIN, 1.0f);
    SetWeather(r <= entry.probability ? int(entry.kind) : Sunny);
}

// From any weather but sunny, a different kind leads to sunny first: asking for Snowy during Rainy
// gives Sunny, and snow needs another call. Asking for the current weather leaves a running fade
// untouched.
void WeatherGenerator::SetWeather(int kind) {
    CheckKind(kind);
    if (kind == m_currentWeather) return;
    m_transition = 0.0f;
    int next;
    if (m_currentWeather == Sunny) {
        m_fromSunny = true;
        next = kind;
    } else {
        m_fromSunny = false;
        next = Sunny;
    }
    // The old weather must be saved before it is overwritten, because the fade starts from it.
    m_previousWeather = m_currentWeather;
    m_currentWeather = next;
    if (m_effects) {
        if (next == Rainy || next == Snowy)
            m_effects->StartRing(next == Rainy ? RainRing : SnowRing, m_speedFactor);
        else
            m_effects->StopRing();
    }
    // Announces the weather actually taken, which may differ from the kind asked for.
    Tarnwick::Messenger::GetInstance().PostDeferred(std::make_shared<IntPairMessage>(MSG_WEATHER_CHANGED, next, 0));
}

void WeatherGenerator::Update(float frameTime) {
    // Without effects the fade still advances, so the transition comes to its end.
    if (!m_effects || m_effects->IsVisible()) UpdateTransition(m_transition, frameTime);
}

// The fade blends with the progress from before this frame's step, so that it
// starts exactly at the previous appearance and ends exactly at the current one.
void WeatherGenerator::UpdateTransition(float x, float frameTime) {
    // A negative progress means that no fade is running.
    if (x < 0.0f) return;
    m_transition += frameTime;
    // With frames of 0.4 the progress used is 0, 0.4, 0.8 and then 1.2, which is cut to 1; that
    // last frame shows the new appearance in full and ends the fade.
    if (x >= 1.0f) {
        x = 1.0f;
        m_transition = -1.0f;
    }
    const WeatherAppearance& to = Appearances()[size_t(m_currentWeather)];
    const WeatherAppearance& from = Appearances()[size_t(m_previousWeather)];
    // The new appearance has weight x: from sunny red 0.5 to rainy red 0.4, a progress of 0.25
    // gives 0.475.
    auto blend = [x](float a, float b) { return x * a + (1.0f - x) * b; };
    Show({blend(to.red, from.red), blend(to.green, from.green), blend(to.blue, from.blue),
          blend(to.density, from.density), blend(to.bloom, from.bloom)});
}

void WeatherGenerator::Show(const WeatherAppearance& appearance) {
    if (!m_effects) return;
    m_effects->SetFog(appearance.red, appearance.green, appearance.blue, appearance.density);
    m_effects->SetBloom(appearance.bloom);
}

void WeatherGenerator::SetAppearance(int kind, const WeatherAppearance& appearance) {
    CheckKind(kind);
    WeatherAppearance& entry = Appearances()[size_t(kind)];
    // The comparison needs the old entry, so it comes before the assignment. Other weathers'
    // entries change without touching the screen.
    if (kind == m_currentWeather && appearance != entry) Show(appearance);
    entry = appearance;
}

WeatherAppearance WeatherGenerator::GetAppearance(int kind) const {
    CheckKind(kind);
    return Appearances()[size_t(kind)];
}

void WeatherGenerator::SetMonth(int month, int kind, float probability) {
    CheckMonth(month);
    CheckKind(kind);
    m_months[size_t(month)] = {uint32_t(kind), probability};
}

WeatherGenerator::MonthEntry WeatherGenerator::GetMonth(int month) const {
    CheckMonth(month);
    return m_months[size_t(month)];
}

void WeatherGenerator::SetHeight(float height) {
    m_height = height;
    // The default height of 500 gives a vertical scale of 500 and a vertical position of 550.
    if (m_effects) m_effects->PlaceNode({1.0f, height, 1.0f}, {0.0f, height * 0.5f + 300.0f, 0.0f});
}

void WeatherGenerator::SetSpeedFactor(float factor) {
    // Kept even when no ring exists, since SetWeather passes it to the next ring it starts.
    m_speedFactor = factor;
    if (m_effects) m_effects->SetRingSpeed(factor);
}

// Reading and writing share one sequence of calls, so their order is the save's layout. It works
// on copies, which leaves the generator unchanged until the months read have been checked. The
// current weather, day and fade are not included.
void WeatherGenerator::Serialize(Tarnwick::Serializer& serializer) {
    float height = m_height;
    std::array<WeatherAppearance, KindCount> appearances = Appearances();
    std::array<MonthEntry, MonthCount> months = m_months;
    serializer.SerializeInt(height);
    for (WeatherAppearance& a : appearances) {
        serializer.SerializeInt(a.red);
        serializer.SerializeInt(a.green);
        serializer.SerializeInt(a.blue);
        serializer.SerializeInt(a.density);
        serializer.SerializeInt(a.bloom);
    }
    for (MonthEntry& m : months) {
        serializer.SerializeInt(m.kind);
        serializer.SerializeInt(m.probability);
    }
    if (!serializer.IsReading()) return;
    // The kinds index the appearance table: a damaged save must not reach it.
    for (size_t i = 0; i < months.size(); ++i) {
        if (IsKind(months[i].kind)) continue;
        serializer.Refuse("The weather of month " + std::to_string(i + 1) + " is " + std::to_string(months[i].kind) +
                          ", which is no weather kind,");
    }
    // Applying through the setters also moves the node and shows the current weather's appearance
    // if it changed.
    SetHeight(height);
    for (int k = 0; k < KindCount; ++k) SetAppearance(k, appearances[size_t(k)]);
    for (int m = 0; m < MonthCount; ++m) SetMonth(m, int(months[size_t(m)].kind), months[size_t(m)].probability);
}

} // namespace Build
