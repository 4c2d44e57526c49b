#pragma once

namespace Build {

// How a weather looks: the scene's fog colour and density, and the bloom.
struct WeatherAppearance {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float density = 0.0f;
    float bloom = 0.0f;

    bool operator==(const WeatherAppearance& other) const {
        return red == other.red && green == other.green && blue == other.blue && density == other.density &&
               bloom == other.bloom;
    }
    bool operator!=(const WeatherAppearance& other) const { return !(*this == other); }
};

} // namespace Build
