#pragma once
// A level's construction work without a window: an architect on the demo's
// construction files (or on a test's own rules) whose task master takes the
// jobs, the ground floor (5) of the building manager over a 30 x 30 plot with
// sector types named like the demo's rules, the save stream's sector
// look-ups, and a workforce that takes what it is offered.
#include <memory>
#include <string>
#include <vector>
#include "ArchitectFakes.h"
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Save/ReferenceLookups.h"
#include "IReceiver.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Messenger.h"
#include "model/SectorGridFixture.h"

namespace JobFixture {

constexpr int16_t Ground = 5;
inline const Build::Rectangle Plot(0, 0, 30, 30);

// Answers the offers of sub-tasks (message 51, state 0): takes them while `taking`.
class Workforce : public Tarnwick::IReceiver {
public:
    Workforce() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Workforce() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        const auto* offer = dynamic_cast<const Build::TaskMessage*>(&message);
        if (!offer) return;
        auto subTask = std::dynamic_pointer_cast<Build::SubTask>(offer->GetTask());
        if (offer->first == Build::SubTask::Done) {
            done.push_back(subTask);
            return;
        }
        if (offer->first != Build::SubTask::Offered) return;
        offered.push_back(subTask);
        if (taking) offer->first = Build::SubTask::Taken;
    }
    bool IsInterestedIn(unsigned id) const override { return id == Build::MSG_TASK_STATE_CHANGED; }
    void Forget() { offered.clear(), done.clear(); }

    bool taking = true;
    std::vector<std::shared_ptr<Build::SubTask>> offered, done;
};

class Level {
public:
    // The demo's construction files when `rules` is empty; the least
    // "foundation" choice set comes first when the rules have none.
    explicit Level(const std::string& rules = "") {
        for (const char* type : {"Office", "Hall", "Flat", "SectorEmpty"}) floors.project.AddType(type);
        services.ground = services.lowest = Ground;
        services.plannedTop = Ground + 2;
        services.taskMaster = &taskMaster;
        const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/Construction/";
        const Build::Architect::Files demo{data + "FinishingsMaterials.xml", data + "RulesAndChoices.xml",
                                           data + "KeyFactors.xml"};
        const bool ownFoundation = rules.find("CHOICESET name=\"foundation\"") != std::string::npos;
        architect = std::make_unique<Build::Architect>(
            services, rules.empty()
                          ? demo
                          : files.Write((ownFoundation ? std::string() : ArchitectFakes::FoundationSet) + rules));
        Manager().SetArchitect(architect.get());
        grid = floors.GroundGrid(Build::RectZone(Plot));
        Build::ReferenceLookups& lookups = Build::ReferenceLookups::Get();
        lookups.sectorKey = [](const Build::Sector& sector) { return Manager().GetSectorKey(sector); };
        lookups.sectorByKey = [](uint32_t key) { return Manager().GetSectorByKey(key); };
    }
    ~Level() {
        taskMaster.Reset();
        Build::ReferenceLookups::Get().sectorKey = nullptr;
        Build::ReferenceLookups::Get().sectorByKey = nullptr;
        Manager().SetArchitect(nullptr);
    }

    static Build::BuildingConstruction::BuildingManager& Manager() {
        return Build::BuildingConstruction::BuildingManager::GetInstance();
    }
    std::shared_ptr<Build::Sector> Trace(const std::string& type, const Build::Rectangle& r) {
        grid->AddSectorRectangle(r, floors.project.GetSectorInfo(type), false);
        std::shared_ptr<Build::Sector> sector;
        grid->FindSectorAt(Build::GridPoint(r.x0, r.z0), sector);
        return sector;
    }
    std::vector<std::string> JobRules() const {
        std::vector<std::string> names;
        for (const auto& job : taskMaster.GetJobs()) names.push_back(job->GetMetaJob().name);
        return names;
    }
    std::shared_ptr<Build::Job> LastJob() const { return taskMaster.GetJobs().back(); }

    SectorGridFixture::Floors floors;
    ArchitectFakes::Services services;
    Build::TaskMaster taskMaster;
    ArchitectFakes::Files files;
    std::unique_ptr<Build::Architect> architect;
    std::shared_ptr<Build::SectorGrid> grid;
};

} // namespace JobFixture
