#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include "IReceiver.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Weather/IWeatherEffects.h"
#include "Mechanics/Weather/WeatherAppearance.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The weather of each game day, drawn from the level's monthly chances on the
// first game-hour message of the day. A change fades the fog and the bloom
// from the old weather's appearance to the new one's, starts or stops the
// rain or snow ring, and is announced after the message that caused it.
// Rain, snow and heat wave always give way to sunny before another weather.
// One generator per level; it listens to the messenger while it exists.
class WeatherGenerator : public Tarnwick::IReceiver {
public:
    // The kinds, as the level files and the logistics name them.
    enum Kind : int32_t { Rainy = 0, Snowy = 1, Sunny = 2, HeatWave = 3 };
    static constexpr int KindCount = WeatherKindCount;
    static constexpr int MonthCount = 12;
    static constexpr const char* RainRing = "RainRing";
    static constexpr const char* SnowRing = "SnowRing";

    struct MonthEntry {
        uint32_t kind = Sunny;
        float probability = 0.0f;
    };

    // The appearance table's values before any level file or save changed them.
    static const std::array<WeatherAppearance, KindCount> InitialAppearances;

    // Without effects the weather changes with nothing shown.
    explicit WeatherGenerator(std::unique_ptr<IWeatherEffects> effects = nullptr);
    ~WeatherGenerator() override;
    WeatherGenerator(const WeatherGenerator&) = delete;
    WeatherGenerator& operator=(const WeatherGenerator&) = delete;

    // The game-hour message: a new day draws its weather.
    void HandleMessage(const Tarnwick::Message& message) override;

    void SetWeather(int kind);
    // Each frame: the fade advances by the frame's duration while the generator is shown.
    void Update(float frameTime);

    // One table for the whole program: every generator shares it.
    void SetAppearance(int kind, const WeatherAppearance& appearance);
    WeatherAppearance GetAppearance(int kind) const;
    void SetMonth(int month, int kind, float probability);
    MonthEntry GetMonth(int month) const;
    // The ring's height above the site.
    void SetHeight(float height);
    float GetHeight() const { return m_height; }
    // The particle speed of the ring, which follows the game speed.
    void SetSpeedFactor(float factor);
    float GetSpeedFactor() const { return m_speedFactor; }

    // The weather's part of a save: height, appearances and months. Month
    // kinds read back are checked before anything is applied.
    void Serialize(Tarnwick::Serializer& serializer);

    // What shows the weather; null when nothing does.
    IWeatherEffects* GetEffects() const { return m_effects.get(); }
    int GetCurrentWeather() const { return m_currentWeather; }
    int GetPreviousWeather() const { return m_previousWeather; }
    float GetTransition() const { return m_transition; }
    bool IsFromSunny() const { return m_fromSunny; }
    int GetDay() const { return m_day; }
    int GetMonthIndex() const { return m_month; }

private:
    void UpdateTransition(float x, float frameTime);
    void Show(const WeatherAppearance& appearance);

    std::unique_ptr<IWeatherEffects> m_effects;
    int16_t m_day = 0;
    int32_t m_month = 0;
    int32_t m_currentWeather = Sunny;
    int32_t m_previousWeather = Sunny;
    float m_transition = -1.0f;
    bool m_fromSunny = true;
    // A month no level file names stays sunny.
    std::array<MonthEntry, MonthCount> m_months{};
    float m_height = 500.0f;
    float m_speedFactor = 1.0f;
};

} // namespace Build
