/*
 * Building an OfficeSite points the process-wide hooks (the site scene, the level's logistics and
 * the current project) at its own members, and destroying it sets them back to null. Keep one
 * alive at a time, since the end of either would clear the hooks of both. The architect gets its
 * floor limits, task master and sector types through Services, which forwards to the same project
 * and task master that a bench reaches as members.
 */
#pragma once
// The job benches' site: a scene of five floors from the ground, the
// architect on the demo's construction files with its services, the level's
// logistics and a project with the "Office" type. Each bench lays out its
// own offices on the ground floor.
#include <memory>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/IArchitectServices.h"
#include "Construction/ISiteScene.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Tools/Stream.h"

namespace OfficeBench {

using namespace Build;

// Also the lowest floor, so there is no basement: the scene runs from floor 5 to 9.
inline constexpr int16_t Ground = 5;

class Site : public ISiteScene {
public:
    Site() { Install(this); }
    ~Site() override { Install(nullptr); }
    int16_t GetGroundFloor() const override { return Ground; }
    int16_t GetBottomFloor() const override { return Ground; }
    int16_t GetTopFloor() const override { return Ground + 4; }
    Point GetBlockCentre(const GridPosition& b) const override {
        // Centred in x and z only; the height is the floor's base. Block x 2, z 3 on floor 5 gives
        // (25, 150, 35).
        return Point(10.0f * b.x + 5.0f, 30.0f * b.floor, 10.0f * b.z + 5.0f);
    }
};

class Services : public IArchitectServices {
public:
    explicit Services(Project& project, TaskMaster& master) : m_project(project), m_master(master) {}
    int16_t GetGroundFloor() const override { return Ground; }
    int16_t GetLowestFloor() const override { return Ground; }
    int16_t GetPlannedTopFloor() const override { return Ground + 2; }
    TaskMaster* GetTaskMaster() const override { return &m_master; }
    ISectorInfo& GetSectorInfo(const std::string& name) override { return m_project.GetSectorInfo(name); }
    // Hands back the type itself, not a copy, so removal below must leave it alone: the project's
    // own type is still in use.
    ISectorInfo& AddSectorTypeCopy(ISectorInfo& type, const std::string&) override { return type; }
    void RemoveSectorInfo(ISectorInfo&) override {}

private:
    Project& m_project;
    TaskMaster& m_master;
};

struct OfficeSite {
    OfficeSite()
        : logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml"), services(project, master) {
        // The floors' supply areas register with the level's logistics.
        logistics.GetMaterials();
        LogisticsServices::Get().logistics = &logistics;
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        SectorDefinition::AttributeMap office{{"name", "Office"}, {"category", "SectorService"}};
        // The project takes over the SectorInfo; type only borrows it.
        type = &project.AddSectorInfo(std::make_unique<SectorInfo>("Office", SectorDefinition(office, 3)));
        ProjectManager::GetInstance().SetCurrentProject(&project);
        const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/Construction/";
        architect = std::make_unique<Architect>(
            services,
            Architect::Files{data + "FinishingsMaterials.xml", data + "RulesAndChoices.xml", data + "KeyFactors.xml"});
    }
    ~OfficeSite() {
        // Runs while every member still exists; the architect is destroyed after this body, before
        // the rest.
        master.Reset();
        BuildingConstruction::BuildingManager::DeleteInstance();
        ProjectManager::GetInstance().SetCurrentProject(nullptr);
        LogisticsServices::Get().logistics = nullptr;
    }

    Logistics logistics;
    Site site;
    // Project and master stand before services, which keeps references to both and so must be
    // destroyed first.
    Project project{"Bench"};
    TaskMaster master;
    Services services;
    ISectorInfo* type = nullptr;
    std::unique_ptr<Architect> architect;
};

} // namespace OfficeBench
