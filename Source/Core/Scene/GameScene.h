#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/Lego.h"
#include "Core/LevelConfiguration/DeliveryAreaMetrics.h"
#include "Core/LevelConfiguration/ILevelMetrics.h"
#include "Core/Scene/BoundingBox.h"

namespace Tarnwick {
class Serializer;
}

namespace Tarnwick::Graphics {
class Mesh;
class SceneFileNode;
} // namespace Tarnwick::Graphics

namespace Build {

class GameCamera;
class WeatherGenerator;

// The geometry of the current level: where the building site lies in the
// world, how world positions map to the grid of cells and floors, which parts
// of the site are free, blocked or unused, the level's camera and weather, its
// scene and the ground that fills the floors below ground level. It takes the
// level files' metric elements itself.
//
// A block is 16-bit (x, floor, z): x grows with world x, z with world z, the
// floor upward; block (0, 0, 0) has its lowest corner at the site origin.
class GameScene : public ILevelMetrics, public ILegoNodeProvider {
public:
    using Point = Tarnwick::Vector3D<float>;
    // Loading-screen progress; empty when there is no load screen.
    using Progress = std::function<void(float)>;

    class BlockOutOfRange {};
    class NoBlockFound {};

    // The path floor of the ground around the building.
    static constexpr int16_t GroundPathFloor = 100;
    static constexpr int16_t SiteEdgeMargin = 3;
    static constexpr int16_t FarAway = 10000;
    static constexpr const char* GroundStoneMaterial = "Mat_GroundWork_Stone";
    static constexpr const char* GroundWaterMaterial = "Mat_GroundWork_Water";
    // What a level scene and its meshes are found under.
    static constexpr const char* LevelFolder = "Levels/";

    static GameScene& GetInstance();
    // The engine's shutdown lets the scene go; the next use makes a new one.
    static void DeleteInstance();

    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // ---- conversions
    GridPosition WorldToBlock(const Point& world) const;
    // Fractional block (x, floor, z).
    Point BlockToWorld(float x, float floor, float z) const;
    Point BlockCornerToWorld(const GridPosition& block) const;
    // The block's centre on its floor; on the ground floor, with the ground
    // test, the ground (height 0) where the path finder has walkable ground.
    Point GetBlockCentre(const GridPosition& block, bool groundTest) const;
    bool IsFlatGroundBlock(const GridPosition& block) const;
    // Path positions are (x, z, floor) in block units; floor 100 is the ground.
    static Point PathToWorld(const Point& path);
    static Point WorldToPath(const Point& world);

    // ---- extent and floors
    int16_t GetCurrentFloor() const;
    int16_t GetGroundFloor() const;
    int16_t GetTopFloor() const;
    int16_t GetBottomFloor() const;
    int GetWidthInBlocks() const;
    int GetDepthInBlocks() const;
    // The number of floors below the ground level, which is the ground floor's number.
    int ComputeGroundFloor() const;
    bool IsHardRockFloor(int16_t floor) const;
    bool IsGroundWaterFloor(int16_t floor) const;
    // 1 the side at the origin's z, 3 at the maximum x, 5 at the maximum z, 7 at the origin's x.
    int GetEntrySide() const;
    bool IsInsideSite(const Rectangle& rectangle, int16_t margin) const;
    int GetUnusedVolumeCount() const { return int(m_unusedVolumes.size()); }
    const std::vector<BoundingBox>& GetUnusedVolumes() const { return m_unusedVolumes; }

    // ---- zones: Reserve makes a zone free again, Release marks it occupied.
    void ReserveZone(const RectZone& zone, bool firstPairOnly);
    void ReleaseZone(const RectZone& zone, bool firstPairOnly);

    // ---- the building-site scene's cells
    Lego& GetPartitionNode(const GridPosition& block, int32_t roomLayer) override;
    Lego* FindPartitionNode(const GridPosition& block, int32_t roomLayer) const override;

    // ---- objects of the level
    std::shared_ptr<GameCamera> GetCamera() const { return m_camera; }
    void SetCamera(std::shared_ptr<GameCamera> camera) { m_camera = std::move(camera); }
    std::shared_ptr<WeatherGenerator> GetWeather() const { return m_weather; }
    void SetWeather(std::shared_ptr<WeatherGenerator> weather) { m_weather = std::move(weather); }

    // ---- the level
    // Reads the four level files for the level and builds the site's zones,
    // resource groups, floors and the weather's height.
    void Load(const std::string& metricsFile, const std::string& areasFile, const std::string& climateFile,
              const std::string& graphicsFile, const std::string& levelName);
    void BuildGround(const Progress& progress);
    void BuildOccluderZones();
    void BuildFloorScenes(const std::string& levelName, const std::string& basementMesh, const Progress& progress);
    void ApplyMeshChanges();
    void RevertMeshChanges();
    // The level's scene and its basements go; the level's metrics stay.
    void ReleaseScenes();
    void Serialize(Tarnwick::Serializer& serializer);

    // ---- ILevelMetrics: the level files' metric elements
    void SetCameraLimits(int32_t minX, int32_t minZ, int32_t maxX, int32_t maxZ) override;
    void SetHardRockDepth(int16_t depth) override { m_hardRockDepth = depth; }
    void SetGroundWaterDepth(int16_t depth) override { m_groundWaterDepth = depth; }
    void SetBuildingSite(const Point& minimum, const Point& maximum, const Point& entry) override;
    void AddUnusedVolume(const Point& corner, const Point& otherCorner) override;
    void AddConnectionZone(const Point& corner, const Point& otherCorner) override;
    void SetBasementMesh(const std::string& name) override { m_basementMesh = name; }
    DeliveryAreaMetrics GetDeliveryAreaMetrics() const override { return m_deliveryArea; }
    void SetDeliveryAreaMetrics(const DeliveryAreaMetrics& metrics) override { m_deliveryArea = metrics; }
    void SetMaxCranes(int16_t count) override { m_maxCranes = count; }
    void SetSpecificResourceGroup(const std::string& name, bool bulkLoad, bool forceReload) override;
    void SwitchToFreeCamera() override;
    void SetCustomCamera(int32_t id, const Point& position, const Point& direction, float fovRadians) override;
    void SetWeatherAppearance(int32_t kind, const WeatherAppearance& appearance) override;
    void SetMonth(int32_t month, int32_t kind, float probability) override;
    void AddResourceLocation(const std::string& path, const std::string& group) override;
    void AddRemovedMesh(const std::string& name) override { m_removedMeshes.push_back(name); }
    void AddAddedMesh(const std::string& name) override { m_addedMeshes.push_back(name); }

    // ---- direct reads
    const std::string& GetLevelName() const { return m_levelName; }
    const std::string& GetAreaName() const { return m_areaName; }
    const std::string& GetClimateName() const { return m_climateName; }
    const std::string& GetAmbianceName() const { return m_ambianceName; }
    const std::string& GetBasementMesh() const { return m_basementMesh; }
    const Point& GetSiteOrigin() const { return m_siteOrigin; }
    const Point& GetSiteMaximum() const { return m_siteMaximum; }
    const Point& GetEntryPoint() const { return m_entryPoint; }
    float GetUnitSize() const { return m_unitSize; }
    int16_t GetBlockUnitSize() const { return m_blockUnitSize; }
    int16_t GetBlockUnitHeight() const { return m_blockUnitHeight; }
    // A cell's width and a floor's height in world units.
    float GetCellSize() const { return m_unitSize * float(m_blockUnitSize); }
    float GetFloorHeight() const { return m_unitSize * float(m_blockUnitHeight); }
    int16_t GetMaxCranes() const { return m_maxCranes; }
    int16_t GetHardRockDepth() const { return m_hardRockDepth; }
    int16_t GetGroundWaterDepth() const { return m_groundWaterDepth; }
    uint16_t GetMaxFloorDepth() const { return m_maxFloorDepth; }
    float GetFirstFloorOffset() const { return m_firstFloorOffset; }
    const std::list<std::string>& GetAddedMeshes() const { return m_addedMeshes; }
    const std::list<std::string>& GetRemovedMeshes() const { return m_removedMeshes; }
    struct ResourceGroupLoad {
        bool bulkLoad = false;
        bool forceReload = false;
    };
    const std::map<std::string, ResourceGroupLoad>& GetSpecificResourceGroups() const { return m_resourceGroups; }
    const std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>>& GetBasementMeshes() const { return m_basements; }
    Tarnwick::Graphics::SceneFileNode* GetLevelScene() const { return m_levelScene.get(); }

    RectZone FreeZone;
    RectZone SectorFreeZone;
    RectZone SiteZone;
    RectZone BlockedZone;
    RectZone SectorBlockedZone;
    // Where the external linkings meet the outside: its border cells.
    RectZone ConnectionZone;

private:
    void ClearZones();
    void BuildSiteZones();
    void UpdateResourceGroups(const std::map<std::string, ResourceGroupLoad>& previous);
    void SetMeshVisible(const std::string& name, bool visible);
    void ReleaseBasements();
    void ReleaseLevelScene();

    std::string m_levelName;
    std::string m_areaName;
    std::string m_climateName;
    std::string m_ambianceName;
    DeliveryAreaMetrics m_deliveryArea;
    std::string m_basementMesh;
    Point m_siteOrigin{-200.0f, -150.0f, -200.0f};
    Point m_siteMaximum{200.0f, 1000.0f, 200.0f};
    std::vector<BoundingBox> m_unusedVolumes;
    Point m_entryPoint{0.0f, 0.0f, 0.0f};
    float m_unitSize = 10.0f;
    int16_t m_blockUnitSize = 1;
    int16_t m_blockUnitHeight = 3;
    int16_t m_maxCranes = 2;
    int16_t m_hardRockDepth = -1;
    int16_t m_groundWaterDepth = -1;
    uint16_t m_maxFloorDepth = 7;
    float m_firstFloorOffset = 10.0f;
    std::list<std::string> m_addedMeshes;
    std::list<std::string> m_removedMeshes;
    int16_t m_widthInBlocks = 40;
    int16_t m_depthInBlocks = 40;
    std::shared_ptr<GameCamera> m_camera;
    std::shared_ptr<WeatherGenerator> m_weather;
    std::unique_ptr<Tarnwick::Graphics::SceneFileNode> m_levelScene;
    std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>> m_basements;
    std::map<std::string, ResourceGroupLoad> m_resourceGroups;
};

} // namespace Build
