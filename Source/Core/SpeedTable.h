#pragma once
#include <array>
#include <string>

namespace Build {

// The five game speeds (Pause, Slow, Play, Fast, Turbo) as factors, read from a
// comma-separated setting.
class SpeedTable {
public:
    static constexpr int Count = 5;
    using Factors = std::array<float, Count>;

    static constexpr const char* GameSpeedsKey = "/SETTINGS/ENVIRONMENT/GAME_SPEEDS";
    static constexpr const char* GameSpeedsDefault = "0,0.5,1,9,20";
    static constexpr const char* WeatherSpeedsKey = "/SETTINGS/ENVIRONMENT/WEATHER_SPEEDS";
    static constexpr const char* WeatherSpeedsDefault = "0,0.5,1,2,3";

    explicit SpeedTable(const Factors& factors) : m_factors(factors) {}

    // Piece i gives entry i from its leading number (0 when it has none).
    // Entries with no piece keep the value they had in `fallback`.
    static SpeedTable Parse(const std::string& text, const Factors& fallback);

    float operator[](int index) const { return m_factors[index]; }
    // Index of the first speed equal to the factor; Count when none is.
    int IndexOf(float factor) const;
    const Factors& GetFactors() const { return m_factors; }

private:
    Factors m_factors;
};

} // namespace Build
