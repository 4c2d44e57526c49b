#pragma once
#include "Core/LevelConfiguration/ILevelMetrics.h"

namespace Build {

class WeatherGenerator;

// The level files' weather for a level that has no game scene to take the
// rest: WEATHER and MONTH reach the generator, the other elements are dropped.
class WeatherMetrics : public ILevelMetrics {
public:
    explicit WeatherMetrics(WeatherGenerator& weather) : m_weather(weather) {}

    void SetWeatherAppearance(int32_t kind, const WeatherAppearance& appearance) override;
    void SetMonth(int32_t month, int32_t kind, float probability) override;

    void SetCameraLimits(int32_t, int32_t, int32_t, int32_t) override {}
    void SetHardRockDepth(int16_t) override {}
    void SetGroundWaterDepth(int16_t) override {}
    void SetBuildingSite(const Point&, const Point&, const Point&) override {}
    void AddUnusedVolume(const Point&, const Point&) override {}
    void SetBasementMesh(const std::string&) override {}
    DeliveryAreaMetrics GetDeliveryAreaMetrics() const override { return {}; }
    void SetDeliveryAreaMetrics(const DeliveryAreaMetrics&) override {}
    void SetMaxCranes(int16_t) override {}
    void SetSpecificResourceGroup(const std::string&, bool, bool) override {}
    void SwitchToFreeCamera() override {}
    void SetCustomCamera(int32_t, const Point&, const Point&, float) override {}
    void AddResourceLocation(const std::string&, const std::string&) override {}
    void AddRemovedMesh(const std::string&) override {}
    void AddAddedMesh(const std::string&) override {}

private:
    WeatherGenerator& m_weather;
};

} // namespace Build
