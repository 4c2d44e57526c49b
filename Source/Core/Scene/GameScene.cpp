/*
 * Turns a level's configuration into the site the game runs on, and converts between world points,
 * grid blocks and path-finder coordinates. Load reads the settings and hands the scene to the
 * configuration reader; the site box, volumes and resource groups it then holds give the zones,
 * the loaded resources and the camera's floor range. The build methods fill the building-site
 * scene floor by floor up to the ground floor. Conversions count from the site's origin, so the
 * origin must be set before a point is turned into a block. Serialize transfers the scene and its
 * zones, and rebuilds the meshes when reading.
 */
#include "Core/Scene/GameScene.h"
#include <OGRE/OgreResourceGroupManager.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Core/Save/SaveVersions.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/SceneFileNode.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "PathFinding/PathFinder.h"
#include "Serializer.h"
#include "Settings.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"

namespace Build {

namespace {

std::unique_ptr<GameScene>& Instance() {
    static std::unique_ptr<GameScene> instance;
    return instance;
}

// Quotients are taken in extended precision and truncated toward zero.
int16_t Truncate(long double value) { return static_cast<int16_t>(std::trunc(value)); }

// Points closer to the ground level than this are on it: heights come from
// float arithmetic and are rarely exactly 0.
constexpr float GroundTolerance = 0.01f;

} // namespace

GameScene& GameScene::GetInstance() {
    std::unique_ptr<GameScene>& instance = Instance();
    if (!instance) instance = std::make_unique<GameScene>();
    return *instance;
}

// References handed out earlier die here; the next GetInstance makes a fresh scene with none of
// the old state.
void GameScene::DeleteInstance() { Instance().reset(); }

GameScene::GameScene() {
    m_maxFloorDepth =
        static_cast<uint16_t>(Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/ENVIRONMENT/MAX_FLOOR_DEPTH", 7));
}

GameScene::~GameScene() = default;

// ---- conversions

GridPosition GameScene::WorldToBlock(const Point& p) const {
    // The small addition, given to the height only, keeps a point that float arithmetic left just
    // under a floor on that floor: with floors 3 high, 2.9999 above the origin gives 0.99997 +
    // 0.0001, so floor 1 and not 0. As truncation goes toward zero, a point less than one cell
    // before the origin still counts as block 0.
    const long double s = GetCellSize(), h = GetFloorHeight();
    return GridPosition(Truncate((static_cast<long double>(p.x) - m_siteOrigin.x) / s),
                        Truncate((static_cast<long double>(p.y) - m_siteOrigin.y) / h + 0.0001L),
                        Truncate((static_cast<long double>(p.z) - m_siteOrigin.z) / s));
}

GameScene::Point GameScene::BlockToWorld(float x, float floor, float z) const {
    // Fractions are allowed: x = 2.5 lands in the middle of block 2, while whole numbers give the
    // block's low corner.
    const float s = GetCellSize(), h = GetFloorHeight();
    return Point(x * s + m_siteOrigin.x, floor * h + m_siteOrigin.y, z * s + m_siteOrigin.z);
}

GameScene::Point GameScene::BlockCornerToWorld(const GridPosition& block) const {
    return BlockToWorld(float(block.x), float(block.floor), float(block.z));
}

GameScene::Point GameScene::GetBlockCentre(const GridPosition& block, bool groundTest) const {
    // The centre is that of the block's footprint; the height is that of the floor's base, not of
    // the block's middle.
    const float s = GetCellSize(), h = GetFloorHeight();
    const float floorHeight = h * float(block.floor) + m_siteOrigin.y;
    Point centre(s * 0.5f + s * float(block.x) + m_siteOrigin.x, floorHeight,
                 s * 0.5f + s * float(block.z) + m_siteOrigin.z);
    // On the ground floor the path finder decides: where it has a sector at world height 0, the
    // block takes exactly 0 instead of the computed base height.
    if (block.floor == GetGroundFloor() && groundTest) {
        Point ground(centre.x, 0.0f, centre.z);
        if (Tarnwick::PathFinding::PathFinder::GetInstance().HasSectorAt(ground)) centre.y = 0.0f;
    }
    return centre;
}

bool GameScene::IsFlatGroundBlock(const GridPosition& block) const {
    // The exact comparison works because GetBlockCentre assigns 0 itself. A base height that
    // computes to exactly 0 passes too, with or without a sector there.
    return block.floor == GetGroundFloor() && GetBlockCentre(block, true).y == 0.0f;
}

GameScene::Point GameScene::PathToWorld(const Point& path) {
    // A path point keeps its floor in z and the second ground axis in y, so the two are swapped. A
    // floor above 99 stands for the ground level, whose height is 0 whatever the multiplication
    // gave.
    Point world = GetInstance().BlockToWorld(path.x, path.z, path.y);
    if (path.z > 99.0f) world.y = 0.0f;
    return world;
}

GameScene::Point GameScene::WorldToPath(const Point& world) {
    // The place inside the block is lost: any point of block x 4, z 7 on floor 2 becomes (4.5,
    // 7.5, 2). A height within the tolerance of 0, above or below, gives GroundPathFloor instead
    // of the block's floor.
    const GridPosition b = GetInstance().WorldToBlock(world);
    const bool onGround = std::fabs(world.y) < GroundTolerance;
    return Point(float(b.x) + 0.5f, float(b.z) + 0.5f, onGround ? float(GroundPathFloor) : float(b.floor));
}

// ---- extent and floors

int16_t GameScene::GetCurrentFloor() const { return m_camera ? m_camera->GetCurrentFloor() : 0; }
// Load gives the camera its floor range, so these answers are the level's only after it; without a
// camera they are 0.
int16_t GameScene::GetGroundFloor() const { return m_camera ? m_camera->GetGroundFloor() : 0; }
int16_t GameScene::GetTopFloor() const { return m_camera ? m_camera->GetTopFloor() : 0; }
int16_t GameScene::GetBottomFloor() const { return m_camera ? m_camera->GetBottomFloor() : 0; }

int GameScene::GetWidthInBlocks() const {
    // Rounds up, so that a partial cell at the far edge counts as a block: 45 units in cells of 10
    // make 5 blocks.
    return int(std::ceil(float((m_siteMaximum.x - m_siteOrigin.x) / GetCellSize())));
}

int GameScene::GetDepthInBlocks() const {
    return int(std::ceil(float((m_siteMaximum.z - m_siteOrigin.z) / GetCellSize())));
}

int GameScene::ComputeGroundFloor() const {
    // Needs no camera, unlike GetGroundFloor. With an offset of 10, an origin at -20 and floors 3
    // high it gives 30 / 3 = 10. An origin a whole floor or more above the offset gives a negative
    // number, for which the build loops do nothing.
    return int(std::trunc((static_cast<long double>(m_firstFloorOffset) - m_siteOrigin.y) / GetFloorHeight()));
}

// Depths count floors down from the ground floor: with the ground on 10 and a rock depth of 6,
// floors 4 and below are rock.
bool GameScene::IsHardRockFloor(int16_t floor) const { return int16_t(GetGroundFloor() - m_hardRockDepth) >= floor; }

bool GameScene::IsGroundWaterFloor(int16_t floor) const {
    const int16_t ground = GetGroundFloor();
    // Water lies between its own depth and the rock: with the ground on 10, a water depth of 3 and
    // a rock depth of 6, it fills floors 5 to 7. Rock wins where both reach, so a water depth not
    // smaller than the rock depth leaves no water floor.
    return int16_t(ground - m_hardRockDepth) < floor && floor <= int16_t(ground - m_groundWaterDepth);
}

int GameScene::GetEntrySide() const {
    // Gives the code of the site edge nearest to the entry, in whole blocks: 1 for low z, 3 for
    // high x, 5 for high z, 7 for low x. On a tie an x edge wins over a z edge, and a low edge
    // over the high one of its axis. An entry at x 0, z 5 on a site from (0, 0) to (20, 10) is 0
    // blocks from low x, so the answer is 7.
    const GridPosition e = WorldToBlock(m_entryPoint), o = WorldToBlock(m_siteOrigin), m = WorldToBlock(m_siteMaximum);
    const int16_t a = int16_t(std::abs(e.z - o.z)), b = int16_t(std::abs(e.z - m.z));
    const int16_t c = int16_t(std::abs(e.x - m.x)), d = int16_t(std::abs(e.x - o.x));
    const int16_t k = std::min(c, d);
    if (b < std::min(a, k)) return 5;
    if (a < k) return 1;
    if (c < d) return 3;
    return 7;
}

bool GameScene::IsInsideSite(const Rectangle& r, int16_t margin) const {
    // A rectangle that ends exactly on the margin is inside: on a site from 0 to 20 with a margin
    // of 2, the span 2 to 18 passes and 2 to 19 fails.
    const GridPosition o = WorldToBlock(m_siteOrigin), m = WorldToBlock(m_siteMaximum);
    return !(r.x0 < o.x + margin || r.z0 < o.z + margin || m.x - margin < r.x1 || m.z - margin < r.z1);
}

// ---- zones

void GameScene::ReserveZone(const RectZone& zone, bool firstPairOnly) {
    // The two zones of a pair change together, so a cell handled here ends in the free zone alone.
    // ReleaseZone is the mirror of this.
    FreeZone.AddZone(zone);
    BlockedZone.RemoveZone(zone);
    // The sector pair stays as it was, so after such a call the two pairs may disagree about a
    // cell.
    if (firstPairOnly) return;
    SectorFreeZone.AddZone(zone);
    SectorBlockedZone.RemoveZone(zone);
}

void GameScene::ReleaseZone(const RectZone& zone, bool firstPairOnly) {
    FreeZone.RemoveZone(zone);
    BlockedZone.AddZone(zone);
    if (firstPairOnly) return;
    SectorFreeZone.RemoveZone(zone);
    SectorBlockedZone.AddZone(zone);
}

void GameScene::ClearZones() {
    FreeZone.Clear();
    SectorFreeZone.Clear();
    SiteZone.Clear();
    BlockedZone.Clear();
    SectorBlockedZone.Clear();
    ConnectionZone.Clear();
}

// ---- cells of the building-site scene

Lego& GameScene::GetPartitionNode(const GridPosition& block, int32_t roomLayer) {
    return BuildingSiteScene::GetInstance().GetFloor(block.floor).GetRoom(roomLayer).GetLego(block.x, block.z);
}

Lego* GameScene::FindPartitionNode(const GridPosition& block, int32_t roomLayer) const {
    // Stops with null at the first of floor, room or cell that is not found, so callers must test
    // the result.
    Floor* floor = BuildingSiteScene::GetInstance().FindFloor(block.floor);
    if (!floor) return nullptr;
    Room* room = floor->FindRoom(roomLayer);
    return room ? room->FindLego(block.x, block.z) : nullptr;
}

// ---- metric elements

void GameScene::SetCameraLimits(int32_t minX, int32_t minZ, int32_t maxX, int32_t maxZ) {
    // Without a camera the limits are dropped, not kept for later, so the camera must be there
    // before the level is read. The other camera and weather setters here work the same way.
    if (m_camera) m_camera->SetLimits(minX, minZ, maxX, maxZ);
}

void GameScene::SetBuildingSite(const Point& a, const Point& b, const Point& entry) {
    // The members come first because the width, the depth and WorldToBlock below count from them.
    // The corners are not put in order here, so a must be the lower one.
    m_siteOrigin = a;
    m_siteMaximum = b;
    m_entryPoint = entry;
    m_widthInBlocks = int16_t(GetWidthInBlocks());
    m_depthInBlocks = int16_t(GetDepthInBlocks());
    const GridPosition ba = WorldToBlock(a), bb = WorldToBlock(b);
    // Two strips run the full length in x, corners included, and two close the sides between them;
    // their overlaps do no harm to a zone. With a margin of 2 and a site from 0 to 20, the cells
    // from 2 to 18 stay unblocked on that axis.
    const int16_t x0 = ba.x, z0 = ba.z, x1 = bb.x, z1 = bb.z, m = SiteEdgeMargin, far = FarAway;
    // Everything up to far cells around the site, and a band inside its edges, is blocked.
    const Rectangle frame[] = {
        Rectangle(int16_t(x0 - far - m), int16_t(z0 - far - m), int16_t(x1 + far + m), int16_t(z0 + m)),
        Rectangle(int16_t(x0 - far - m), int16_t(z0 - m), int16_t(x0 + m), int16_t(z1 + m)),
        Rectangle(int16_t(x0 - far - m), int16_t(z1 - m), int16_t(x1 + far + m), int16_t(z1 + far + m)),
        Rectangle(int16_t(x1 - m), int16_t(z0 - m), int16_t(x1 + far + m), int16_t(z1 + m)),
    };
    for (const Rectangle& r : frame) {
        BlockedZone.AddRectangle(r);
        SectorBlockedZone.AddRectangle(r);
    }
}

void GameScene::AddUnusedVolume(const Point& a, const Point& b) {
    m_unusedVolumes.emplace_back(a, b);
    // The box's own corners: a volume given corner last still blocks its footprint.
    const BoundingBox& box = m_unusedVolumes.back();
    // The conversion needs the site's origin, so SetBuildingSite must have run. The margin widens
    // the footprint on each side: blocks 5 to 8 with a margin of 2 give 3 to 10.
    const GridPosition low = WorldToBlock(box.minimum), high = WorldToBlock(box.maximum);
    const int16_t m = SiteEdgeMargin;
    const Rectangle r(int16_t(low.x - m), int16_t(low.z - m), int16_t(high.x + m), int16_t(high.z + m));
    BlockedZone.AddRectangle(r);
    SectorBlockedZone.AddRectangle(r);
}

void GameScene::AddConnectionZone(const Point& a, const Point& b) {
    const BoundingBox box(a, b);
    const GridPosition low = WorldToBlock(box.minimum), high = WorldToBlock(box.maximum);
    ConnectionZone.AddRectangle(Rectangle(low.x, low.z, high.x, high.z));
    ConnectionZone.Normalize();
}

void GameScene::SetSpecificResourceGroup(const std::string& name, bool bulkLoad, bool forceReload) {
    // Only noted here, for UpdateResourceGroups to load once the whole configuration is read. A
    // name given twice keeps its last flags.
    m_resourceGroups[name] = ResourceGroupLoad{bulkLoad, forceReload};
}

void GameScene::SwitchToFreeCamera() {
    if (m_camera) m_camera->SwitchToCamera(GameCamera::FreeCamera);
}

void GameScene::SetCustomCamera(int32_t id, const Point& position, const Point& direction, float fovRadians) {
    if (m_camera)
        m_camera->SetCustomCamera(id, Ogre::Vector3(position.x, position.y, position.z),
                                  Ogre::Vector3(direction.x, direction.y, direction.z), fovRadians);
}

void GameScene::SetWeatherAppearance(int32_t kind, const WeatherAppearance& appearance) {
    if (m_weather) m_weather->SetAppearance(kind, appearance);
}

void GameScene::SetMonth(int32_t month, int32_t kind, float probability) {
    if (m_weather) m_weather->SetMonth(month, kind, probability);
}

void GameScene::AddResourceLocation(const std::string& path, const std::string& group) {
    Tarnwick::Graphics::Engine::GetInstance().AddResourceLocation(path, group);
}

// ---- the level

void GameScene::BuildSiteZones() {
    // Adds to SiteZone without emptying it, and so relies on Load having cleared the zones.
    const GridPosition o = WorldToBlock(m_siteOrigin), m = WorldToBlock(m_siteMaximum);
    SiteZone.AddRectangle(Rectangle(o.x, o.z, m.x, m.z));
    for (const BoundingBox& volume : m_unusedVolumes) {
        const GridPosition low = WorldToBlock(volume.minimum), high = WorldToBlock(volume.maximum);
        // Taken from the stored boxes without the margin, which only the blocked zones have.
        SiteZone.RemoveRectangle(Rectangle(low.x, low.z, high.x, high.z));
    }
    // The blocked cells are not taken out: the band inside the site's edges is in the free zones
    // and in the blocked ones alike.
    FreeZone.Clear();
    FreeZone.AddZone(SiteZone);
    SectorFreeZone.Clear();
    SectorFreeZone.AddZone(SiteZone);
}

void GameScene::Load(const std::string& metricsFile, const std::string& areasFile, const std::string& climateFile,
                     const std::string& graphicsFile, const std::string& levelName) {
    // The setters for the site, its volumes and its connections add to what is there, so the last
    // level's must go before the reader runs.
    m_unusedVolumes.clear();
    ClearZones();
    std::map<std::string, ResourceGroupLoad> previousGroups;
    // The swap leaves an empty map for the new level while the old one's groups stay at hand for
    // the comparison in UpdateResourceGroups.
    previousGroups.swap(m_resourceGroups);

    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // Read before the level itself, since the setters turn points into blocks as they come.
    m_unitSize = settings.GetFloat("/SETTINGS/ENVIRONMENT/UNIT_SIZE", 10.0f);
    m_blockUnitSize = int16_t(settings.GetInt("/SETTINGS/ENVIRONMENT/BLOCK_UNITSIZE", 1));
    m_blockUnitHeight = int16_t(settings.GetInt("/SETTINGS/ENVIRONMENT/BLOCK_UNITHEIGHT", 3));
    // A fraction in the setting is dropped: 10.7 counts as 10.
    m_firstFloorOffset = std::trunc(settings.GetFloat("/SETTINGS/ENVIRONMENT/OFFSET_FIRST_FLOOR", 10.0f));
    m_levelName = levelName;

    LevelConfigurationReader reader;
    reader.Read(levelName, *this, std::array<std::string, 4>{metricsFile, areasFile, climateFile, graphicsFile});
    m_areaName = reader.GetAreaName();
    m_climateName = reader.GetClimateName();
    m_ambianceName = reader.GetAmbianceName();

    BuildSiteZones();
    UpdateResourceGroups(previousGroups);

    // Only the floor is used, so x and z may be 0. Floors count from the site's origin, which
    // makes the bottom floor 0.
    const int16_t bottom = WorldToBlock(Point(0, m_siteOrigin.y, 0)).floor;
    const int16_t ceiling = WorldToBlock(Point(0, m_siteMaximum.y, 0)).floor;
    const int16_t ground = WorldToBlock(Point(0, m_firstFloorOffset, 0)).floor;
    if (m_camera) {
        // The site's top height is the base of the floor above the last one, hence the - 1: a site
        // from -20 to 40 with floors 3 high has its ceiling at 20 and its top floor at 19. A site
        // less than one floor high keeps its top at its bottom.
        m_camera->SetFloorRange(bottom, std::max<int16_t>(int16_t(ceiling - 1), bottom));
        m_camera->SetGroundFloor(ground);
    }
    if (m_weather) m_weather->SetHeight(m_siteMaximum.y + float(m_camera ? m_camera->GetMaxDistance() : 0));
}

void GameScene::UpdateResourceGroups(const std::map<std::string, ResourceGroupLoad>& previous) {
    // The pointer is null when Ogre has not been started; there is then nothing to load.
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups) return;
    if (groups->resourceGroupExists(LevelConfigurationReader::SpecificGroup))
        groups->initialiseResourceGroup(LevelConfigurationReader::SpecificGroup);
    for (const auto& [name, load] : previous) {
        auto kept = m_resourceGroups.find(name);
        // The flag is the old level's: a group it marked for reload is cleared even if the new
        // level names it again, and the loop below initialises it anew. A group kept without the
        // flag keeps its resources.
        if ((kept == m_resourceGroups.end() || load.forceReload) && groups->resourceGroupExists(name))
            groups->clearResourceGroup(name);
    }
    for (const auto& [name, load] : m_resourceGroups) {
        // A group no data source made has nothing to load.
        if (!groups->resourceGroupExists(name)) {
            Tarnwick::ExceptionLog::GetInstance().LogWarning("The level " + m_levelName + " names the resource group " +
                                                                 name + ", which no data source declares",
                                                             __FILE__, TARNWICK_STAMP, __LINE__);
            continue;
        }
        groups->initialiseResourceGroup(name);
        // Without bulkLoad the group is only initialised, and its resources load when they are
        // first needed.
        if (load.bulkLoad) groups->loadResourceGroup(name, true, true);
    }
}

void GameScene::BuildGround(const Progress& progress) {
    const int e = ComputeGroundFloor();
    const int width = GetWidthInBlocks(), depth = GetDepthInBlocks();
    const int16_t ground = GetGroundFloor();
    BuildingSiteScene& scene = BuildingSiteScene::GetInstance();
    scene.Clear();
    // A site whose ground lies on its lowest floor fills that one floor.
    const float step = 0.75f / float(std::max(e, 1));
    for (int t = 0; t <= e; ++t) {
        const char* material = nullptr;
        LegoComponentType type = LegoKind::Floor02;
        // The same layers as in IsHardRockFloor and IsGroundWaterFloor: with the ground on 10, a
        // rock depth of 6 and a water depth of 3, floors 0 to 4 are stone, 5 to 7 water and 8 to
        // 10 keep the component's own look. The top floor gets Floor01 only if neither stone nor
        // water reaches it.
        if (ground - m_hardRockDepth >= t) {
            material = GroundStoneMaterial;
        } else if (ground - m_groundWaterDepth < t) {
            type = t == e ? LegoKind::Floor01 : LegoKind::Floor02;
        } else {
            material = GroundWaterMaterial;
        }
        Room& room = scene.GetFloor(int16_t(t)).GetRoom(RoomLayer::Default);
        if (progress) progress(step);
        for (int x = 0; x < width; ++x) {
            for (int z = 0; z < depth; ++z) {
                // With the ground test, a ground-floor block may be tested at height 0 instead of
                // its floor's base. Only this one point counts: a volume that covers a corner of
                // the block but not its centre leaves the cell in place.
                const Point centre = GetBlockCentre(GridPosition(int16_t(x), int16_t(t), int16_t(z)), true);
                if (std::any_of(m_unusedVolumes.begin(), m_unusedVolumes.end(),
                                [&](const BoundingBox& volume) { return volume.Contains(centre); }))
                    continue;
                Lego& lego = room.GetLego(int16_t(x), int16_t(z));
                lego.SetSettledTag(1);
                LegoComponent& component = *lego.GetOrCreateComponent(type, LegoDirections::Unspecified);
                if (material) component.SetFaceMaterial(material, ILegoComponent::FaceWhole);
            }
        }
    }
}

void GameScene::BuildOccluderZones() {
    const int e = ComputeGroundFloor();
    if (e < 0) return;
    const int16_t width = int16_t(GetWidthInBlocks()), depth = int16_t(GetDepthInBlocks());
    const float u = float(m_blockUnitSize) / 2.0f, v = float(m_blockUnitHeight) / 2.0f;
    BuildingSiteScene& scene = BuildingSiteScene::GetInstance();
    for (int w = 0; w <= e; ++w) {
        Floor& floor = scene.GetFloor(int16_t(w));
        floor.GetRoom(RoomLayer::Default);
        // The ground floor's key is lowered by the offset, the same shift BuildFloorScenes gives
        // the level's scene: a floor standing at 10 with an offset of 10 gets the key 0.
        const float key = floor.GetPosition().y - (w == e ? m_firstFloorOffset : 0.0f);
        RectZone& zone = floor.GetRoom(RoomLayer::Default).GetOccluderZones()[key];
        for (const BoundingBox& volume : m_unusedVolumes) {
            if (!(volume.maximum.y <= key && key <= volume.minimum.y)) continue;
            const GridPosition low =
                WorldToBlock(Point(volume.minimum.x + u, volume.minimum.y + v, volume.minimum.z + u));
            const GridPosition high =
                WorldToBlock(Point(volume.maximum.x + u, volume.maximum.y + v, volume.maximum.z + u));
            zone.AddRectangle(Rectangle(low.x, low.z, high.x, high.z));
        }
        // Everything around the grid [0, width) x [0, depth).
        zone.AddRectangle(Rectangle(-32767, -32767, width, 0));
        // The four strips turn around the grid like a pinwheel, each running past one corner, so
        // they leave no gap and do not overlap. On a 20 by 10 grid this one takes x from 20 and z
        // below 10, and the next takes x from 0 and z from 10.
        zone.AddRectangle(Rectangle(width, -32767, 32767, depth));
        zone.AddRectangle(Rectangle(0, depth, 32767, 32767));
        zone.AddRectangle(Rectangle(-32767, 0, 0, 32767));
    }
}

void GameScene::BuildFloorScenes(const std::string& levelName, const std::string& basementMesh,
                                 const Progress& progress) {
    const int d = ComputeGroundFloor();
    BuildingSiteScene& scene = BuildingSiteScene::GetInstance();
    if (d != 0) {
        ReleaseBasements();
        for (int f = 0; f < d; ++f) {
            auto mesh = std::make_unique<Tarnwick::Graphics::Mesh>();
            mesh->SetMesh(basementMesh);
            // The room gets a plain pointer while m_basements owns the mesh, so ReleaseBasements
            // must unhook it before the vector is cleared.
            scene.GetFloor(int16_t(f)).GetRoom(RoomLayer::Decoration).AddChild(mesh.get());
            m_basements.push_back(std::move(mesh));
            if (progress) progress(0.05f / float(d));
        }
    }
    // Must come before the assignment, which would destroy the old scene without unhooking it and
    // without giving its meshes back.
    ReleaseLevelScene();
    m_levelScene = std::make_unique<Tarnwick::Graphics::SceneFileNode>(std::string(LevelFolder) + levelName + ".xml");
    Tarnwick::Graphics::Point3 position = m_levelScene->GetPosition();
    // The scene hangs under the ground floor's node, so the offset comes off its height; the rest
    // of the position is the file's own.
    position.y -= m_firstFloorOffset;
    m_levelScene->SetPosition(position);
    scene.GetFloor(int16_t(d)).GetRoom(RoomLayer::Decoration).AddChild(m_levelScene.get());
}

void GameScene::SetMeshVisible(const std::string& name, bool visible) {
    if (m_levelScene) m_levelScene->SetMeshVisible(name, visible);
}

void GameScene::ApplyMeshChanges() {
    // A mesh named in both lists ends hidden, as the removed ones come last.
    for (const std::string& name : m_addedMeshes) SetMeshVisible(name, true);
    for (const std::string& name : m_removedMeshes) SetMeshVisible(name, false);
}

void GameScene::RevertMeshChanges() {
    // Sets fixed states and remembers none: the added meshes end hidden and the removed ones
    // shown, however they stood before ApplyMeshChanges.
    for (const std::string& name : m_addedMeshes) SetMeshVisible(name, false);
    for (const std::string& name : m_removedMeshes) SetMeshVisible(name, true);
}

void GameScene::ReleaseBasements() {
    for (auto& mesh : m_basements) {
        if (Tarnwick::Graphics::SceneGraphNode* parent = mesh->GetParent()) parent->RemoveChild(mesh.get());
        mesh->ReleaseEntity();
    }
    m_basements.clear();
}

// The scene's meshes go back to the engine's pool for the next level.
void GameScene::ReleaseLevelScene() {
    if (!m_levelScene) return;
    if (Tarnwick::Graphics::SceneGraphNode* parent = m_levelScene->GetParent()) parent->RemoveChild(m_levelScene.get());
    m_levelScene->RemoveAllChildren();
    m_levelScene.reset();
}

void GameScene::ReleaseScenes() {
    ReleaseBasements();
    ReleaseLevelScene();
}

void GameScene::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("GameScene");
    // The order of the calls from here on is the save format; writing and reading go through the
    // same lines, so moving one makes existing files unreadable.
    BuildingSiteScene::GetInstance().Serialize(serializer);
    // A level always has its weather; a scene without one still writes a whole block.
    std::shared_ptr<WeatherGenerator> weather = m_weather ? m_weather : std::make_shared<WeatherGenerator>();
    // When reading, a temporary generator takes the block and is dropped, which keeps the stream
    // in step for the fields behind it.
    weather->Serialize(serializer);
    // Read into copies, so that the members still hold the running level's names for the checks
    // below.
    std::string levelName = m_levelName, basementMesh = m_basementMesh;
    serializer.ReadWriteString(levelName);
    serializer.ReadWriteString(basementMesh);
    if (serializer.IsReading()) {
        // Both names go into the scene's files. The level is the running one,
        // which the save's head names; the basement is the level's own or a
        // mesh of the resources.
        if (levelName != m_levelName || !Tarnwick::Stream::IsPlainFileName(levelName))
            serializer.Refuse("The scene of the level \"" + levelName + "\", not of the level \"" + m_levelName +
                              "\",");
        if (basementMesh != m_basementMesh &&
            !Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(basementMesh))
            serializer.Refuse("The basement mesh \"" + basementMesh + "\", which no resource holds,");
        m_basementMesh = basementMesh;
        // The save holds only the names, so the meshes are built again. This follows the reading
        // of the building-site scene, in whose rooms they hang.
        BuildFloorScenes(m_levelName, m_basementMesh, nullptr);
        BuildOccluderZones();
        BuildingSiteScene::GetInstance().SetRoomVisible(RoomLayer::ActorDecoration,
                                                        BuildingSiteScene::IsAnimatedDecorationEnabled());
    }
    FreeZone.Serialize(serializer);
    SectorFreeZone.Serialize(serializer);
    SiteZone.Serialize(serializer);
    // For an older file these two keep what they held before, such as the edges and volumes the
    // level's setters blocked. ConnectionZone is in no version's record here and stays as the
    // configuration gave it.
    if (serializer.GetVersion() >= SaveVersion::BlockedZones) {
        BlockedZone.Serialize(serializer);
        SectorBlockedZone.Serialize(serializer);
    }
    serializer.Mark("EndGameScene");
}

} // namespace Build
