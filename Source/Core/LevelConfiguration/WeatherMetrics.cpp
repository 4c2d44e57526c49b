/*
 * Passes a level's weather appearances and month probabilities straight on to the generator, which
 * is held by reference and must outlive this object.
 */
#include "Core/LevelConfiguration/WeatherMetrics.h"
#include "Mechanics/Weather/WeatherGenerator.h"

namespace Build {

void WeatherMetrics::SetWeatherAppearance(int32_t kind, const WeatherAppearance& appearance) {
    m_weather.SetAppearance(kind, appearance);
}

void WeatherMetrics::SetMonth(int32_t month, int32_t kind, float probability) {
    m_weather.SetMonth(month, kind, probability);
}

} // namespace Build
