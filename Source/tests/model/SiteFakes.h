/*
 * Stands in for the game's scene so that building code can run in a test without a renderer or a
 * world. Constructing a FakeSite installs it; the code under test then reaches legos, meshes,
 * particles and path services through the scene's interfaces, while the test sets public fields
 * beforehand and reads them afterwards. Legos live in one map and come into being when first asked
 * for; meshes and particles belong to whoever asked for them, and the site keeps plain pointers.
 * The destructor deletes the building manager before it takes the scene away.
 */
#pragma once
// A building scene of plain cells for the model of the site: each lego keeps
// its components, its current and preview component, its settled tag and
// subtype and its components' materials as the scene's legos do; meshes,
// particles and the path finder record what was asked
// of them; component sizes, the path grid and the site's zone are the test's.
// The scene is installed while it lives, with the demo's sector blueprints in
// the working folder and no building manager before or after.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/ILegoPathServices.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/Placeables/ISiteParticles.h"

namespace SiteFakes {

// Keeps the material given to each face.
class FakeComponent : public Build::ILegoComponent {
public:
    void SetFaceMaterial(const std::string& material, int32_t face) override { materials[face] = material; }
    std::string GetFaceMaterialName(int32_t face) override {
        auto found = materials.find(face);
        return found == materials.end() ? std::string() : found->second;
    }

    std::map<int32_t, std::string> materials;
};

// The path finder's walkable graph as a list of calls, written with the
// sides' flags in the path finder's order (north, east, west, south).
class FakePath : public Build::ILegoPathServices {
public:
    // Cells are 10 wide and floors 30 high; the centre is taken in x and z only, y stays at the
    // foot of the floor: cell x 3, z 4 on floor 2 gives (35, 60, 45).
    Point GetBlockCentre(const Build::GridPosition& b) const override {
        return Point(10.0f * b.x + 5.0f, 30.0f * b.floor, 10.0f * b.z + 5.0f);
    }
    Point BlockCornerToWorld(const Build::GridPosition& b) const override {
        return Point(10.0f * b.x, 30.0f * b.floor, 10.0f * b.z);
    }
    bool HasSectorAt(const Point&) const override { return false; }
    bool GetOpenSides(const Point&, std::array<bool, 4>&) const override { return false; }
    // Adds alone write to switchSeen, so its entry i belongs to the i-th add and not to calls[i]
    // once other calls are mixed in.
    void AddBlock(const Point& p, const SideFlags& f) override {
        calls.push_back("add " + Block(p, f));
        switchSeen.push_back(Build::IsPathFindingEnabled());
    }
    void RemoveBlock(const Point& p, const SideFlags& f) override { calls.push_back("remove " + Block(p, f)); }
    // Needs one flag per point. A flag other than zero marks its point with s, zero with a: (5, 0,
    // 5) flagged 1 and (5, 30, 15) flagged 0 give "stairs 5,0,5s 5,30,15a".
    void AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) override {
        std::string call = "stairs";
        for (size_t i = 0; i < points.size(); ++i) call += " " + Text(points[i]) + (flags[i] ? "s" : "a");
        calls.push_back(call);
    }
    void RemovePortal(const Point& a, const Point& b) override { calls.push_back("portal " + Text(a) + " " + Text(b)); }

    static std::string Text(const Point& p) {
        char text[64];
        std::snprintf(text, sizeof text, "%g,%g,%g", double(p.x), double(p.y), double(p.z));
        return text;
    }
    static std::string Block(const Point& p, const SideFlags& f) {
        return Text(p) + " " + std::to_string(f[0]) + std::to_string(f[1]) + std::to_string(f[2]) +
               std::to_string(f[3]);
    }

    std::vector<std::string> calls;
    // The path-finding switch at each block added.
    std::vector<bool> switchSeen;
};

// A component is known by its kind and direction. The list in components says which exist, faces
// holds the materials of those asked for by GetOrCreateComponent, and current and preview merely
// name entries of the list; the removing methods keep the three in step.
class FakeLego : public Build::ILego {
public:
    using Component = std::pair<Build::LegoComponentType, Build::LegoDirection>;

    void SetSubtype(int32_t subtype) override { m_subtype = subtype; }
    void SetSettledTag(int32_t tag) override { m_settledTag = tag; }
    // The pointer leads into a map node, so it stays good while other components come and go, and
    // ends with the removal of this one.
    Build::ILegoComponent* GetOrCreateComponent(Build::LegoComponentType kind, Build::LegoDirection d) override {
        Add(kind, d);
        return &faces[Component(kind, d)];
    }
    bool HasComponent(Build::LegoComponentType kind, Build::LegoDirection d) const override { return Has(kind, d); }
    // The old current component goes first, with its face materials, so setting the same kind and
    // direction again gives a bare component at the front of the list.
    void SetComponent(int32_t tag, Build::LegoComponentType kind, Build::LegoDirection d) override {
        RemoveCurrentComponent();
        Add(kind, d);
        current = Component(kind, d);
        hasCurrent = true;
        currentTag = tag;
    }
    void SetPreviewComponent(int32_t tag, Build::LegoComponentType kind, Build::LegoDirection d) override {
        CancelPreview();
        Add(kind, d);
        preview = Component(kind, d);
        hasPreview = true;
        previewTag = tag;
    }
    // Current and preview hand out the one shared m_face, not their entry in faces; a material set
    // through either is seen through both and does not appear in faces.
    Build::ILegoComponent* GetCurrentComponent() override { return hasCurrent ? &m_face : nullptr; }
    Build::ILegoComponent* GetPreviewComponent() override { return hasPreview ? &m_face : nullptr; }
    int32_t GetSubtype() const override { return m_subtype; }
    int32_t GetSettledTag() const override { return m_settledTag; }
    int32_t GetCurrentTag() const override { return currentTag; }
    // Once: the current component stays as a plain one, its tag becomes the settled tag.
    void Clear() override {
        // Until Reset lowers this flag again, a component set after the first Clear stays current
        // through later calls.
        if (settled) return;
        settled = true;
        m_settledTag = currentTag;
        currentTag = previewTag = 0;
        hasCurrent = hasPreview = false;
    }
    bool HasComponents() const override { return !components.empty(); }
    // With several directions of one kind the newest answers, as the list runs newest first; d is
    // left untouched when the kind is missing.
    bool FindComponent(Build::LegoComponentType kind, Build::LegoDirection* d = nullptr) const override {
        for (const Component& c : components)
            if (c.first == kind) {
                if (d) *d = c.second;
                return true;
            }
        return false;
    }
    // Taking away something that is not there changes nothing. When the component was the current
    // one or the preview, its flag falls too, but the tags stay for the caller to deal with.
    void RemoveComponent(Build::LegoComponentType kind, Build::LegoDirection d) override {
        for (auto it = components.begin(); it != components.end(); ++it)
            if (*it == Component(kind, d)) {
                components.erase(it);
                break;
            }
        faces.erase(Component(kind, d));
        if (hasCurrent && current == Component(kind, d)) hasCurrent = false;
        if (hasPreview && preview == Component(kind, d)) hasPreview = false;
    }
    void RemoveCurrentComponent() override {
        if (hasCurrent) RemoveComponent(current.first, current.second);
        currentTag = 0;
    }
    void CancelPreview() override {
        if (hasPreview) RemoveComponent(preview.first, preview.second);
    }
    // Without a preview a commit removes the current component. Otherwise the preview takes its
    // place: current tag 5 and preview tag 7 leave the previewed component as the current one with
    // tag 7, and no preview.
    void CommitPreview() override {
        if (!hasPreview) return RemoveCurrentComponent();
        const Component shown = preview;
        const int32_t tag = previewTag;
        // Cancelled first so that SetComponent adds it anew as the current one; if preview and
        // current were the same entry, this removes both and SetComponent brings back one.
        CancelPreview();
        SetComponent(tag, shown.first, shown.second);
    }
    void RemoveAllComponents() override {
        components.clear();
        faces.clear();
        hasCurrent = hasPreview = false;
    }
    void KeepOnlyComponent(Build::LegoComponentType kind, Build::LegoDirection d) override {
        // Asked before the list is emptied. The component comes back without materials and as
        // neither current nor preview; one that was not there is not made.
        const bool kept = Has(kind, d);
        RemoveAllComponents();
        if (kept) Add(kind, d);
    }
    // Puts back the values the fields start with, settled included, so that the next Clear works
    // again; a changed starting value must be changed here as well.
    void Reset() override {
        components.clear();
        faces.clear();
        hasCurrent = hasPreview = false;
        m_subtype = 28;
        m_settledTag = currentTag = previewTag = 0;
        settled = false;
    }

    bool Has(Build::LegoComponentType kind, Build::LegoDirection d) const {
        for (const Component& c : components)
            if (c == Component(kind, d)) return true;
        return false;
    }

    // Newest first, one per kind and direction.
    std::vector<Component> components;
    // The materials of the components' faces.
    std::map<Component, FakeComponent> faces;
    Component current, preview;
    bool hasCurrent = false, hasPreview = false, settled = false;
    int32_t currentTag = 0, previewTag = 0;

private:
    // A component that is already there keeps its place: adding A, B and A again leaves B, A.
    void Add(Build::LegoComponentType kind, Build::LegoDirection d) {
        if (!Has(kind, d)) components.insert(components.begin(), Component(kind, d));
    }

    int32_t m_subtype = 28;
    int32_t m_settledTag = 0;
    FakeComponent m_face;
};

class FakeMesh : public Build::IPlanMesh {
public:
    explicit FakeMesh(std::string name) : name(std::move(name)) {}
    void AttachToFloor(int16_t f) override { floor = f; }
    void SetPosition(const Point& p) override { position = p; }
    void SetScale(float x, float y, float z) override { scale = Point(x, y, z); }
    void Yaw(float radians) override { yaw += radians; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }

    std::string name;
    int16_t floor = -1;
    Point position, scale{1, 1, 1};
    float yaw = 0;
    bool visible = false;
};

// Particles that remember where they were shown; the site lists those that live.
class FakeParticles : public Build::ISiteParticles {
public:
    FakeParticles(std::string name, std::vector<FakeParticles*>& living) : name(std::move(name)), living(living) {
        living.push_back(this);
    }
    // Relies on the entry made in the constructor: the list must outlive the particles and must
    // not be emptied while they live, as erasing end() is undefined.
    ~FakeParticles() override { living.erase(std::find(living.begin(), living.end(), this)); }
    void ShowAt(const Build::GridPosition& c, int32_t layer, float s) override {
        shown = true, cell = c, roomLayer = layer, size = s;
    }
    void ShowOver(const Build::GridPosition& c, int32_t layer, const Tarnwick::Vector3D<float>& o,
                  const Tarnwick::Vector3D<float>& b) override {
        shown = true, cell = c, roomLayer = layer, offset = o, box = b;
    }
    void Hide() override { shown = false; }
    bool IsShown() const override { return shown; }

    std::string name;
    std::vector<FakeParticles*>& living;
    bool shown = false;
    Build::GridPosition cell;
    int32_t roomLayer = -1;
    float size = 0;
    Tarnwick::Vector3D<float> offset, box;
};

class FakeSite : public Build::ISiteScene, public Build::ILegoNodeProvider {
public:
    using Key = std::tuple<int, int, int, int>; // x, floor, z, layer
    using SizeKey = std::pair<Build::LegoComponentType, Build::LegoDirection>;

    // The blueprint is copied to a path relative to the working folder, over one that is there. A
    // failed copy throws before Install, so no half-made scene is left installed.
    FakeSite() {
        namespace fs = std::filesystem;
        fs::create_directories("Configuration/Construction");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                      "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
        Install(this);
    }
    ~FakeSite() override {
        // The manager goes while the scene is still installed and its members live, so that
        // particles it may let go of can still take themselves off the particles list.
        Build::BuildingConstruction::BuildingManager::DeleteInstance();
        Install(nullptr);
    }

    int16_t GetBottomFloor() const override { return bottom; }
    int16_t GetGroundFloor() const override { return ground; }
    int16_t GetTopFloor() const override { return top; }
    int16_t GetUpperCornerFloor() const override { return upperCorner; }
    int16_t GetGroundWaterDepth() const override { return groundWater; }
    const Build::RectZone* GetFreeZone() const override { return &freeZone; }
    // With drawing false the scene has no legos to offer and callers get null, though At and the
    // map still work.
    Build::ILegoNodeProvider* GetLegoNodes() override { return drawing ? this : nullptr; }
    // The caller owns the mesh; the pointer in meshes stays in the list after the mesh is gone, so
    // read it only while the owner keeps the mesh.
    std::unique_ptr<Build::IPlanMesh> CreatePlanMesh(const std::string& name) override {
        auto mesh = std::make_unique<FakeMesh>(name);
        meshes.push_back(mesh.get());
        return mesh;
    }
    Point GetBlockCentre(const Build::GridPosition& b) const override {
        return Point(10.0f * b.x + 5.0f, 30.0f * b.floor, 10.0f * b.z + 5.0f);
    }
    // Rounds down, so -5 in x falls into cell -1. The small addition, a ten-thousandth of a cell,
    // lifts a point that rounding left just short of a border: 39.9995 in x gives cell 4.
    Build::GridPosition WorldToBlock(const Point& p) const override {
        auto cell = [](float v, float size) { return int16_t(std::floor(v / size + 0.0001f)); };
        return Build::GridPosition(cell(p.x, 10), cell(p.y, 30), cell(p.z, 10));
    }
    bool HasPathSectorAt(const Point& world) const override { return !offPath.count(WorldToBlock(world)); }
    Point BlockToWorld(const Point& b) const override { return Point(10.0f * b.x, 30.0f * b.y, 10.0f * b.z); }
    bool IsFlatGroundBlock(const Build::GridPosition& b) const override { return flatGround.count(b) != 0; }
    Build::ILegoPathServices* GetPathServices() override { return &path; }
    bool HasMaterial(const std::string& name) const override { return materials.count(name) != 0; }
    // The sizes given for a type and direction, else for the type unspecified, else (1, 1).
    Build::GridPoint GetComponentSize(Build::LegoComponentType type, Build::LegoDirection d) const override {
        auto found = sizes.find(SizeKey(type, d));
        if (found == sizes.end()) found = sizes.find(SizeKey(type, Build::LegoDirections::Unspecified));
        return found == sizes.end() ? Build::GridPoint(1, 1) : found->second;
    }
    void ReserveZone(const Build::RectZone& zone, bool) override { reserved.AddZone(zone); }
    void ReleaseZone(const Build::RectZone& zone, bool) override { released.AddZone(zone); }
    const Build::RectZone* GetSiteZone() const override { return &siteZone; }
    const Build::RectZone* GetConnectionZone() const override {
        return connectionZone.IsEmpty() ? nullptr : &connectionZone;
    }
    std::unique_ptr<Build::ISiteParticles> CreateParticles(const std::string& name) override {
        made.push_back(name);
        return std::make_unique<FakeParticles>(name, particles);
    }

    Build::ILego& GetPartitionNode(const Build::GridPosition& b, int32_t layer) override {
        return legos[Key(b.x, b.floor, b.z, layer)];
    }
    // Never makes a lego. The cast is needed because this method is const while callers may change
    // the lego they find.
    Build::ILego* FindPartitionNode(const Build::GridPosition& b, int32_t layer) const override {
        auto found = legos.find(Key(b.x, b.floor, b.z, layer));
        return found == legos.end() ? nullptr : const_cast<FakeLego*>(&found->second);
    }
    // The blueprint lego of a cell, made when missing.
    FakeLego& At(int x, int floor, int z, int layer = 3) { return legos[Key(x, floor, z, layer)]; }
    // Use this, not At, to check that a cell was left alone, since At would make the lego.
    bool Holds(int x, int floor, int z, int layer = 3) const { return legos.count(Key(x, floor, z, layer)) != 0; }

    int16_t bottom = 0, ground = 0, top = 10, upperCorner = 30, groundWater = 127;
    Build::RectZone freeZone{Build::Rectangle(-100, -100, 100, 100)};
    bool drawing = true;
    std::map<Key, FakeLego> legos;
    std::vector<FakeMesh*> meshes;
    // The particles that live, and the names of all that were made.
    std::vector<FakeParticles*> particles;
    std::vector<std::string> made;
    std::map<SizeKey, Build::GridPoint> sizes;
    // Cells off the path finder's ground, and the blocks of flat ground.
    std::set<Build::GridPosition> offPath;
    Build::RectZone siteZone{Build::Rectangle(0, 0, 40, 40)};
    // None unless a test gives one.
    Build::RectZone connectionZone;
    // What the scene's free ground was given back and what it gave up.
    Build::RectZone reserved, released;
    FakePath path;
    // The renderer's materials, and the blocks on flat ground.
    std::set<std::string> materials;
    std::set<Build::GridPosition> flatGround;
};

} // namespace SiteFakes
