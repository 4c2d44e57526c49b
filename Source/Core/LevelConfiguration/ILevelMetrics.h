#pragma once
#include <cstdint>
#include <string>
#include "Core/LevelConfiguration/DeliveryAreaMetrics.h"
#include "Mechanics/Weather/WeatherAppearance.h"
#include "Tools/Vector.h"

namespace Build {

// What the metric elements of the level files change, one call per element
// effect in document order: the game scene takes them, and hands the camera's,
// the weather's and the graphics engine's on.
class ILevelMetrics {
public:
    using Point = Tarnwick::Vector3D<float>;

    virtual ~ILevelMetrics() = default;

    // CAM_LIMITS: the rectangle that holds the camera's ground point.
    virtual void SetCameraLimits(int32_t minX, int32_t minZ, int32_t maxX, int32_t maxZ) = 0;
    // FLOOR_CONFIGURATION: each only when the file gives it.
    virtual void SetHardRockDepth(int16_t depth) = 0;
    virtual void SetGroundWaterDepth(int16_t depth) = 0;
    // BUILDING_SITE: the site's corners (in any order) and its entry point.
    virtual void SetBuildingSite(const Point& minimum, const Point& maximum, const Point& entry) = 0;
    // UNUSED
    virtual void AddUnusedVolume(const Point& corner, const Point& otherCorner) = 0;
    // A box of the zone whose border cells meet the outside networks.
    virtual void AddConnectionZone(const Point& corner, const Point& otherCorner) { (void)corner, (void)otherCorner; }
    // BASEMENT
    virtual void SetBasementMesh(const std::string& name) = 0;
    // BUILDING_SITE_DELIVERY_AREA: the metrics in force, then with the given members replaced.
    virtual DeliveryAreaMetrics GetDeliveryAreaMetrics() const = 0;
    virtual void SetDeliveryAreaMetrics(const DeliveryAreaMetrics& metrics) = 0;
    // NUMBER_MAX_CRANES
    virtual void SetMaxCranes(int16_t count) = 0;
    // SPECIFIC_RESOURCE_GROUP
    virtual void SetSpecificResourceGroup(const std::string& name, bool bulkLoad, bool forceReload) = 0;
    // CUSTOM_CAM: the camera goes back to its free camera at every element,
    // then takes the fixed view when the element names one.
    virtual void SwitchToFreeCamera() = 0;
    virtual void SetCustomCamera(int32_t id, const Point& position, const Point& direction, float fovRadians) = 0;
    // WEATHER, MONTH: for the weather generator.
    virtual void SetWeatherAppearance(int32_t kind, const WeatherAppearance& appearance) = 0;
    virtual void SetMonth(int32_t month, int32_t kind, float probability) = 0;
    // DATASOURCE: always into the group "Specific".
    virtual void AddResourceLocation(const std::string& path, const std::string& group) = 0;
    // REMOVE, ADD: base names of level meshes.
    virtual void AddRemovedMesh(const std::string& name) = 0;
    virtual void AddAddedMesh(const std::string& name) = 0;
};

} // namespace Build
