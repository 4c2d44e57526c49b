#pragma once
// The sector benches' floor: a table of cells that keep their marks as legos
// do, installed as the site scene, and a project with two sector types.
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Tools/Stream.h"

namespace SectorBench {

using namespace Build;

inline constexpr int16_t Ground = 5;

// A cell that keeps its marks as a lego does, in a table of the whole floor;
// its few marks stand in the cell itself, so that the table measures the grid
// rather than the heap.
class Cell : public ILego {
public:
    void SetSubtype(int32_t subtype) override { m_subtype = subtype; }
    void SetSettledTag(int32_t tag) override { m_tag = tag; }
    ILegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection d) override {
        if (!FindExact(kind, d) && m_count < m_components.size()) m_components[m_count++] = {kind, d};
        return nullptr;
    }
    void SetComponent(int32_t, LegoComponentType kind, LegoDirection d) override {
        RemoveCurrentComponent();
        GetOrCreateComponent(kind, d);
        m_current = true;
    }
    void RemoveCurrentComponent() override {
        if (m_current && m_count) --m_count;
        m_current = false;
    }
    void SetPreviewComponent(int32_t, LegoComponentType kind, LegoDirection d) override {
        GetOrCreateComponent(kind, d);
    }
    ILegoComponent* GetCurrentComponent() override { return nullptr; }
    ILegoComponent* GetPreviewComponent() override { return nullptr; }
    int32_t GetSubtype() const override { return m_subtype; }
    bool HasComponents() const override { return m_count != 0; }
    bool FindComponent(LegoComponentType kind, LegoDirection* d) const override {
        for (size_t i = 0; i < m_count; ++i)
            if (m_components[i].first == kind) {
                if (d) *d = m_components[i].second;
                return true;
            }
        return false;
    }
    void Reset() override {
        m_count = 0;
        m_current = false;
        m_subtype = 28;
        m_tag = 0;
    }

private:
    bool FindExact(LegoComponentType kind, LegoDirection d) const {
        for (size_t i = 0; i < m_count; ++i)
            if (m_components[i].first == kind && m_components[i].second == d) return true;
        return false;
    }
    std::array<std::pair<LegoComponentType, LegoDirection>, 4> m_components{};
    size_t m_count = 0;
    bool m_current = false;
    int32_t m_subtype = 28, m_tag = 0;
};

class Floor : public ISiteScene, public ILegoNodeProvider {
public:
    static constexpr int Side = 100;
    Floor() : m_cells(Side * Side) { Install(this); }
    ~Floor() override { Install(nullptr); }
    int16_t GetGroundFloor() const override { return Ground; }
    ILegoNodeProvider* GetLegoNodes() override { return this; }
    ILego& GetPartitionNode(const GridPosition& b, int32_t) override {
        return m_cells[size_t((b.z + 10) * Side + (b.x + 10))];
    }
    void Clear() {
        for (Cell& cell : m_cells) cell.Reset();
    }

private:
    std::vector<Cell> m_cells;
};

struct Setup {
    Setup() {
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        for (const char* name : {"Office", "Flat"}) {
            SectorDefinition::AttributeMap a{{"name", name}, {"category", "SectorHome"}};
            types.push_back(&project.AddSectorInfo(std::make_unique<SectorInfo>(name, SectorDefinition(a, 3))));
        }
        ProjectManager::GetInstance().SetCurrentProject(&project);
        // Floors hand their supply areas to the level's logistics.
        logistics = std::make_unique<Logistics>(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml");
        LogisticsServices::Get().logistics = logistics.get();
    }
    ~Setup() {
        LogisticsServices::Get().logistics = nullptr;
        BuildingConstruction::BuildingManager::DeleteInstance();
        ProjectManager::GetInstance().SetCurrentProject(nullptr);
    }
    Project project{"Bench"};
    std::vector<ISectorInfo*> types;
    std::unique_ptr<Logistics> logistics;
    Floor floor;
};

// Made and taken down by main, before the program's singletons go.
inline Setup* g_setup = nullptr;
inline Setup& TheSetup() { return *g_setup; }

// A 40 x 40 floor in tiles of two types as a checkerboard, so that no two
// tiles of one type share an edge and none merge.
inline std::unique_ptr<SectorGrid> TracedFloor(int tilesX, int tilesZ) {
    Setup& setup = TheSetup();
    auto grid = std::make_unique<SectorGrid>(SectorGrid::ZoneList{RectZone(Rectangle(0, 0, 40, 40))}, 6);
    const int w = 40 / tilesX, d = 40 / tilesZ;
    for (int i = 0; i < tilesX; ++i)
        for (int j = 0; j < tilesZ; ++j)
            grid->AddSectorRectangle(Rectangle(int16_t(i * w), int16_t(j * d), int16_t(i * w + w), int16_t(j * d + d)),
                                     *setup.types[size_t((i + j) % 2)], false);
    return grid;
}
} // namespace SectorBench
