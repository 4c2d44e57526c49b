#pragma once
// A game save as the game's model reads one: the header with its marks
// switch, the save order's model blocks (engine frame, projects, actors with
// their brains, named actors, the workforce, the vehicle park, the architect,
// logistics, the building site, the task master's job trees over a small
// rules file, the profile, the decorations and landscaping marks, the
// building manager, the traffic, the budget, the input mode, the excavation
// area, the time, the delivery area and the flags) and references of the
// actor, sub-task and task chains, in a small level of its own. A save whose
// head names a project is read into the pavilion's level instead, made from
// the game's data, with the blocks only a window reads (camera, selection
// marks, scene, input modes) transferred as WindowBlocks.h says; the
// interface, which a level without a window does not save, is left out. A
// damaged save must fail with one of the stream's own errors; a save that
// loads must save and load again, and write the same bytes each time after.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/BuildingSite.h"
#include "Construction/Architect.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Jobs/JobElement.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Tools/Error.h"
#include "Core/GameTime.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveOrder.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "Fakes/FakeActor.h"
#include "fakes/FakeGameActor.h"
#include "Fakes/FakeEngine.h"
#include "fuzz/FuzzSupport.h"
#include "IBrain.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Tools/Stream.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "SceneActorRecords.h"
#include "WindowBlocks.h"
#include "SequenceManager.h"

namespace FuzzChecks {
namespace GameSaveCase {

using Build::GameSerializer;
using Element = std::shared_ptr<Build::JobElement>;

// A brain of the factory's table that saves the base brain's section alone.
using Brain = Build::LobotomisedBrain;

// The rules the saved jobs are made of: tiles of every cell with a sub-task of
// one place and a material, and a task of one tile whose sub-task has a performer.
inline const char* const Rules = R"(<R>
  <CHOICESET name="foundation"><OPTION name="depth"><VALUE name="1" default="true"/></OPTION></CHOICESET>
  <RULE name="Room">
    <SCHEMA name="walls"><TASK name="cells" where="each">
      <SUBTASK name="lay" weight="2"><PLACE name="on_case"/><ONPLACE_MATERIAL type="Concrete" quantity="3"/></SUBTASK>
      <SUBTASK name="dress" weight="1"/>
    </TASK></SCHEMA>
    <SCHEMA name="stairs" need_current="walls"><TASK name="flight" where="once">
      <SUBTASK name="cast" who="worker_all" animation="a,b,c" weight="3"/>
    </TASK></SCHEMA>
  </RULE>
</R>)";

// The level's architect on the rules, and the task master that holds its jobs.
class Services : public Build::IArchitectServices {
public:
    Build::TaskMaster* GetTaskMaster() const override { return &Master(); }
    Build::ISectorInfo& GetSectorInfo(const std::string& name) override {
        throw TARNWICK_ERROR(Tarnwick::Error, "no sector type " + name);
    }
    Build::ISectorInfo& AddSectorTypeCopy(Build::ISectorInfo& type, const std::string&) override { return type; }
    void RemoveSectorInfo(Build::ISectorInfo&) override {}
    static Build::TaskMaster& Master() {
        static Build::TaskMaster master;
        return master;
    }
};

inline Build::Architect& TheArchitect() {
    static Services services;
    static const std::string rules = [] {
        const std::string path = FuzzSupport::PathOf("rules.xml");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fputs(Rules, f) < 0 || std::fclose(f) != 0) std::abort();
        return path;
    }();
    static Build::Architect architect(services, Build::Architect::Files{"", rules, ""});
    return architect;
}

inline std::string WriteFile(const char* name, const char* text) {
    const std::string path = FuzzSupport::PathOf(name);
    std::ofstream(path) << text;
    return path;
}

// The level's material catalogue: a few materials, one two units wide.
inline const std::string& CatalogueFile() {
    static const std::string file = WriteFile("Logistics.xml", R"(<LOGISTICS>
  <CATEGORY name="M1"><MATERIAL name="Piles" type="MaterialBase" full_quantity="8"><LOGICAL_SIZE width="2" height="1"/></MATERIAL></CATEGORY>
  <CATEGORY name="M2"><MATERIAL name="Cement" type="MaterialBase" full_quantity="20"/></CATEGORY>
  <CATEGORY name="Waste"><MATERIAL name="UnsortedWaste" type="MaterialWaste" full_quantity="20"/></CATEGORY>
</LOGISTICS>)");
    return file;
}

// Each level's own logistics, the one the services name while it lives.
struct LevelLogistics {
    Build::Logistics logistics;
    Build::Logistics* previous = Build::LogisticsServices::Get().logistics;
    explicit LevelLogistics(const std::string& catalogue) : logistics(catalogue) {
        logistics.GetMaterials();
        Build::LogisticsServices::Get().logistics = &logistics;
    }
    ~LevelLogistics() { Build::LogisticsServices::Get().logistics = previous; }
    LevelLogistics(const LevelLogistics&) = delete;
    LevelLogistics& operator=(const LevelLogistics&) = delete;
};

// A delivery area of two areas of 2 x 2 units, off any scene.
inline std::shared_ptr<Build::DeliveryArea> MakeDeliveryArea(Build::Logistics& logistics) {
    return std::make_shared<Build::DeliveryArea>(
        logistics, Build::LegoDirections::South, Build::LegoKind::Discharge1x1_01,
        Build::Rectangle(0, 10, 7, 12), Build::Rectangle(0, 0, 2, 2), Build::Rectangle(0, 4, 7, 10), 0,
        Build::LegoKind::ConstructionSiteEntry01, Build::LegoKind::Discharge1x1_01);
}

// The machines a level may rent: a digger and a crane.
inline const std::string& VehicleFile() {
    static const std::string file = WriteFile("Vehicle.xml", R"(<VEHICLES>
  <TASK name="engin_digging"/><MODEL id="0" type="excavator" mesh="Digger" driver="driver_digging"/>
  <INTERFACE text="_1"/><COST office="1"/>
  <TASK name="engin_crane"/><MODEL id="1" type="crane" deliver_vehicle="Truck"/>
</VEHICLES>)");
    return file;
}

// A level's workers, its crews and the advisors it may hire.
struct Workforce {
    Build::HumanResource workers;
    Build::CrewManagement crews;
    Build::AdvisorManager advisors;
    Workforce(const std::string& workerFile, const std::string& iconFile, const std::string& advisorFile)
        : workers(workerFile), crews(iconFile) {
        workers.SetCrewManagement(&crews);
        advisors.SetCrewManagement(&crews);
        advisors.Load(advisorFile);
    }
};

// The harness's own workers (two masons and a driver), and advisors of two
// types whose effects gain nothing that a load would grant again.
inline Workforce& TheWorkforce() {
    static Workforce* workforce = [] {
        // The hires' brains handle material, as their model's handling says.
        std::filesystem::create_directories(FuzzSupport::PathOf("Models/Actors"));
        WriteFile("Models/Actors/Hauler.xml", R"(<ACTOR><HANDLED category="M2" quantity="4"/></ACTOR>)");
        Tarnwick::Stream::AddSearchDirectory(FuzzSupport::Folder());
        return new Workforce(WriteFile("Worker.xml", R"(<W>
  <CAREER name="mason"/><SPECIALITY name="general"/><RANK name="apprentice"/>
  <MAN firstname="A" lastname="1" workergroup="1" profile="Hauler"><SALARY minimum="10"/><MODIFIER range="crew"/>
    <CONDITION type="is_chief"/><COEFFICIENTS quality="1.5"/></MAN>
  <MAN firstname="B" lastname="2" profile="Hauler"/>
  <CAREER name="driver"/><SPECIALITY name="general"/><RANK name="master"/><MAN firstname="C" lastname="3" profile="Hauler"/>
</W>)"),
                             FuzzSupport::PathOf("CrewIcon.xml"), WriteFile("Advisors.xml", R"(<A>
  <TYPE type="human_resources"/><ADVISOR id="0" default="true"/><COST salary="1"/>
  <ADVISOR id="1"/><COST salary="2"/><CREW_COEFF type="quality" value="1.2"/>
  <TYPE type="vehicles"/><ADVISOR id="0" default="yes"/><COST salary="3"/>
</A>)"));
    }();
    return *workforce;
}

// What the blocks of a save are read into besides a case's world: the rules
// with their jobs, the workforce and the files of the level's catalogues.
struct Parts {
    Build::Architect& architect;
    Build::TaskMaster& master;
    Workforce& workforce;
    std::string catalogue, vehicles, decorations;
    // The project the save's head names; the harness's own level has none.
    std::string project;
    // The level's roads, read into each world's traffic; none for the harness's own.
    std::string roads;
};

inline Parts& OwnParts() {
    static Parts parts{TheArchitect(), Services::Master(), TheWorkforce(), CatalogueFile(), VehicleFile(),
                       FuzzSupport::PathOf("NoDecorations.xml"), "", ""};
    return parts;
}

// What a level holds besides the engine's actors.
struct World {
    explicit World(Parts& parts = OwnParts())
        : parts(parts), logistics(parts.catalogue), park(parts.vehicles), decorations(parts.decorations) {
        site->SetWorkforce(&parts.workforce.workers, &parts.workforce.crews);
        if (!parts.roads.empty()) Build::Traffic::TrafficManager::GetInstance().Load(parts.roads);
    }
    Parts& parts;
    LevelLogistics logistics;
    std::shared_ptr<Build::DeliveryArea> delivery = MakeDeliveryArea(logistics.logistics);
    std::shared_ptr<Build::BuildingSite> site = std::make_shared<Build::BuildingSite>();
    Build::VehiclePark park;
    Build::DecorableManager decorations;
    std::map<std::string, Tarnwick::BaseActor*> named;
    Build::PlayerProfile profile;
    Build::GameTime time, hourMark;
    int mode = 1, layer = 4;
    uint8_t flags[3] = {0, 0, 0};
    std::vector<Tarnwick::BaseActor*> actorRefs = std::vector<Tarnwick::BaseActor*>(2);
    // A level's save holds what its window reads as well.
    WindowBlocks window;
    // References into the task master's jobs.
    std::vector<Element> subTasks = std::vector<Element>(2);
    Element task;
    std::string text;
};

// Factories and look-ups every case shares.
inline void Install() {
    static const bool installed = [] {
        TheArchitect();
        TheWorkforce();
        return true;
    }();
    (void)installed;
}

inline void Transfer(GameSerializer& s, World& w, Tarnwick::Fakes::FakeEngine& engine) {
    Parts& parts = w.parts;
    Build::BuildingConstruction::BuildingManager::GetInstance().SetArchitect(&parts.architect);
    Build::SaveOrder order;
    order.Set(Build::SaveOrder::TaskMasterPendingReset, [&](GameSerializer&) { parts.master.Reset(); });
    order.Set(Build::SaveOrder::EngineState, [](GameSerializer& s) { s.SerializeEngineState(); });
    auto projects = [](GameSerializer& s) { Build::ProjectManager::GetInstance().Serialize(s); };
    order.Set(Build::SaveOrder::ProjectManagerAfterEngine, projects);
    order.Set(Build::SaveOrder::ProjectManagerBeforeVersion53, projects);
    order.Set(Build::SaveOrder::ActorList, [&](GameSerializer& s) { Build::SaveBlocks::ActorList(s, engine); });
    order.Set(Build::SaveOrder::ActorBrains, [&](GameSerializer& s) { Build::SaveBlocks::ActorBrains(s, engine); });
    order.Set(Build::SaveOrder::NamedActors, [&](GameSerializer& s) { Build::SaveBlocks::NamedActors(s, w.named); });
    if (!parts.project.empty()) {
        order.Set(Build::SaveOrder::Camera, [&](GameSerializer& s) { w.window.Camera(s); });
        order.Set(Build::SaveOrder::SelectionMarks, [&](GameSerializer& s) { w.window.SelectionMarks(s); });
        order.Set(Build::SaveOrder::Scene, [&](GameSerializer& s) { w.window.Scene(s); });
        order.Set(Build::SaveOrder::InputModes, [&](GameSerializer& s) { w.window.InputModes(s); });
    }
    order.Set(Build::SaveOrder::Profile, [&](GameSerializer& s) { w.profile.Serialize(s); });
    order.Set(Build::SaveOrder::BuildingManager,
              [](GameSerializer& s) { Build::BuildingConstruction::BuildingManager::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::Budget, [](GameSerializer& s) { Build::Budget::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::CurrentInputMode, [&](GameSerializer& s) { s.SerializeInt(w.mode); });
    order.Set(Build::SaveOrder::GameTime, [&](GameSerializer& s) {
        w.time.Serialize(s);
        w.hourMark.Serialize(s);
    });
    order.Set(Build::SaveOrder::LandscapingFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[0]); });
    order.Set(Build::SaveOrder::LockFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[1]); });
    order.Set(Build::SaveOrder::ReplayFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[2]); });
    order.Set(Build::SaveOrder::DisplayedLayer, [&](GameSerializer& s) { s.SerializeInt(w.layer); });
    order.Set(Build::SaveOrder::DeliveryArea, [&](GameSerializer& s) { w.delivery->Serialize(s); });
    Workforce& workforce = parts.workforce;
    order.Set(Build::SaveOrder::HumanResource, [&](GameSerializer& s) { workforce.workers.Serialize(s); });
    order.Set(Build::SaveOrder::CrewManagement, [&](GameSerializer& s) { workforce.crews.Serialize(s); });
    order.Set(Build::SaveOrder::BonusCatalogue,
              [](GameSerializer& s) { Build::BonusCatalog::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::HiredAdvisors, [&](GameSerializer& s) { workforce.advisors.Serialize(s); });
    order.Set(Build::SaveOrder::BuildingSite, [&](GameSerializer& s) { w.site->Serialize(s); });
    order.Set(Build::SaveOrder::VehiclePark, [&](GameSerializer& s) { w.park.Serialize(s); });
    order.Set(Build::SaveOrder::Architect, [&](GameSerializer& s) { parts.architect.Serialize(s); });
    order.Set(Build::SaveOrder::Logistics, [&](GameSerializer& s) { w.logistics.logistics.Serialize(s); });
    order.Set(Build::SaveOrder::Decorables, [&](GameSerializer& s) { w.decorations.Serialize(s); });
    order.Set(Build::SaveOrder::LandscapingMarks,
              [](GameSerializer& s) { Build::LandscapingFactory::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::TrafficManager,
              [](GameSerializer& s) { Build::Traffic::TrafficManager::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::ExcavationArea, [](GameSerializer& s) { Build::SaveBlocks::ExcavationArea(s); });
    // The references stand after the jobs, where the owners of workers will save theirs.
    order.Set(Build::SaveOrder::TaskMaster, [&](GameSerializer& s) {
        parts.master.Serialize(s);
        // The game's level saves none of the harness's own.
        if (!parts.project.empty()) return;
        for (Tarnwick::BaseActor*& actor : w.actorRefs) s.SerializeWorkerRef(actor);
        for (Element& subTask : w.subTasks) s.SerializeSubTaskRef(subTask);
        s.SerializeTaskRef(w.task);
        s.SerializeCEGUIString(w.text);
    });
    order.Run(s);
}

// Loads the whole save; false when it was refused, with the stream's reason in `why`.
inline bool Load(const std::string& path, World& world, Tarnwick::Fakes::FakeEngine& engine,
                 std::string* why = nullptr) {
    GameSerializer s;
    try {
        uint32_t version = 0;
        s.Open(path, Tarnwick::Stream::ReadMode, version);
        Build::SaveHeader header;
        header.Read(s);
        Transfer(s, world, engine);
        // Read whole, as the game reads a save.
        if (s.HasMoreData()) s.Refuse("More bytes after the saved game");
        s.Close();
        return true;
    } catch (const Tarnwick::Stream::FileError& e) {
        if (why) *why = e.what();
    } catch (const Tarnwick::Serializer::InvalidStream& e) {
        if (why) *why = e.what();
    } catch (const Tarnwick::Serializer::DataNotYetAvailable& e) {
        if (why) *why = e.what();
    } catch (const std::exception& e) {
        FuzzSupport::Finding(std::string("a load failed with a foreign exception: ") + e.what());
    }
    s.SetFailed();
    try {
        s.Close();
    } catch (...) {}
    return false;
}

inline std::vector<uint8_t> Save(const std::string& path, World& world, Tarnwick::Fakes::FakeEngine& engine) {
    {
        GameSerializer s;
        uint32_t version = Build::SaveHeader::Version;
        s.Open(path, Tarnwick::Stream::WriteMode, version);
        Build::SaveHeader{Build::SaveHeader::GameSave, "level001", world.parts.project}.Write(s, true);
        Transfer(s, world, engine);
        s.Close();
    }
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
    if (f) std::fclose(f);
    return bytes;
}

inline void ClearLevel(Parts& parts, Tarnwick::Fakes::FakeEngine& engine) {
    // The records forget the workers' bodies the engine is about to delete,
    // as the game's records do when a level's actors go.
    Workforce& workforce = parts.workforce;
    for (const auto* records : {&workforce.workers.GetEmployed(), &workforce.workers.GetCandidates()})
        for (const auto& record : *records)
            if (Build::Worker* worker = record->GetWorker(); worker && dynamic_cast<Tarnwick::BaseActor*>(worker))
                record->ForgetWorker(*worker);
    parts.master.Reset();
    Build::BuildingConstruction::BuildingManager::DeleteInstance();
    Build::Traffic::TrafficManager::DeleteInstance();
    // As the game's level ends: the actors go first, their handling cancelled
    // on sequences that still stand, and then the sequences.
    engine.UnregisterAllActors();
    Tarnwick::SequenceManager::GetInstance().Clear();
    engine.Purge();
}

// A save that names a project is one of the game's level: its parts are the
// game's own, made from the game's data as a level's start makes them, while
// the case lasts.
class LevelParts {
public:
    explicit LevelParts(const std::string& project) : parts{architect, master, workforce,
                                                            Build::Logistics::CatalogueFile,
                                                            Build::VehiclePark::DefaultFile,
                                                            Build::DecorableManager::FileName, project,
                                                            Tarnwick::Stream::FindFile(RoadsFile)} {
        master.SetWorkforce(&workforce.workers, &workforce.crews);
        Build::ReferenceLookups& lookups = Build::ReferenceLookups::Get();
        lookups.sectorKey = [](const Build::Sector& sector) {
            return Build::BuildingConstruction::BuildingManager::GetInstance().GetSectorKey(sector);
        };
        lookups.sectorByKey = [](uint32_t key) {
            return Build::BuildingConstruction::BuildingManager::GetInstance().GetSectorByKey(key);
        };
        // The landscaping catalogue, whose types the site's landscaping names.
        Build::LandscapingFactory::InstallReferenceLookups();
    }
    ~LevelParts() {
        Build::ReferenceLookups& lookups = Build::ReferenceLookups::Get();
        lookups.sectorKey = previousLookups.sectorKey;
        lookups.sectorByKey = previousLookups.sectorByKey;
        lookups.landscapingName = previousLookups.landscapingName;
        lookups.landscapingType = previousLookups.landscapingType;
    }
    LevelParts(const LevelParts&) = delete;
    LevelParts& operator=(const LevelParts&) = delete;

    Parts& Get() { return parts; }

    // The pavilion's level: its roads and their traffic.
    static constexpr const char* RoadsFile = "Levels/level001_animations.xml";

private:
    // The program's names of choices, key factors and schemas, and its bonus
    // catalogue, as they were: the level's files and saves change them.
    struct ProgramNames {
        std::vector<std::pair<Build::NameRegistry*, std::vector<std::string>>> names;
        const bool bonusesLoaded = Build::BonusCatalog::GetInstance().IsLoaded();
        ProgramNames() {
            for (Build::NameRegistry* registry :
                 {&Build::NameRegistry::ChoiceSets(), &Build::NameRegistry::Options(), &Build::NameRegistry::Values(),
                  &Build::NameRegistry::KeyFactors(), &Build::NameRegistry::Schemas()})
                names.emplace_back(registry, registry->GetNames());
        }
        ~ProgramNames() {
            for (auto& [registry, kept] : names) registry->Replace(std::move(kept));
            if (!bonusesLoaded) Build::BonusCatalog::DeleteInstance();
        }
    };
    // The game's data folder searched as the game searches it.
    struct Data {
        const Tarnwick::Stream::SearchPaths previous = Tarnwick::Stream::GetSearchPaths();
        Data() {
            Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
            Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
            // The projects are read from the data folder at their first use.
            Build::ProjectManager::DestroyInstance();
        }
        ~Data() { Tarnwick::Stream::SetSearchPaths(previous); }
    };
    // The architect's questions, answered by the current project as the game's are.
    class ArchitectServices : public Build::IArchitectServices {
    public:
        explicit ArchitectServices(Build::TaskMaster& master) : m_master(master) {}
        Build::TaskMaster* GetTaskMaster() const override { return &m_master; }
        Build::ISectorInfo& GetSectorInfo(const std::string& name) override {
            return Build::ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo(name);
        }
        Build::ISectorInfo& AddSectorTypeCopy(Build::ISectorInfo& type, const std::string& name) override {
            return Build::ProjectManager::GetInstance().RequireCurrentProject().CreateAliasSectorInfo(type, name);
        }
        void RemoveSectorInfo(Build::ISectorInfo& type) override {
            Build::ProjectManager::GetInstance().RequireCurrentProject().RemoveSectorInfo(type);
        }
        void RemoveSectorTypeFromFloors(Build::ISectorInfo& type) override {
            Build::BuildingConstruction::BuildingManager::GetInstance().RemoveSectorType(type);
        }

    private:
        Build::TaskMaster& m_master;
    };

    ProgramNames programNames;
    Data data;
    const Build::ReferenceLookups previousLookups = Build::ReferenceLookups::Get();
    Build::TaskMaster master;
    ArchitectServices services{master};
    Build::Architect architect{services};
    Workforce workforce{Build::HumanResource::FileName, Build::CrewManagement::IconFileName,
                        Build::AdvisorManager::FileName};
    Parts parts;
};

// The project a save's head names; none when the head does not read.
inline std::string ProjectOf(const std::string& path) {
    GameSerializer s;
    std::string project;
    try {
        uint32_t version = 0;
        s.Open(path, Tarnwick::Stream::ReadMode, version);
        Build::SaveHeader header;
        header.Read(s);
        project = header.project;
    } catch (...) {
        // Whatever the head's fault, the load that follows refuses it.
    }
    s.SetFailed();
    try {
        s.Close();
    } catch (...) {}
    return project;
}

} // namespace GameSaveCase

// Checks one save; answers why it was refused, or nothing when it was read
// whole (and then saved and read again).
inline std::string GameSaveRefusal(const uint8_t* data, size_t size) {
    using namespace GameSaveCase;
    const std::string input = FuzzSupport::WriteInput("input.sav", data, size);
    const std::string project = ProjectOf(input);
    if (project.empty()) Install();
    std::unique_ptr<LevelParts> level = project.empty() ? nullptr : std::make_unique<LevelParts>(project);
    Parts& parts = level ? level->Get() : OwnParts();
    // The harness's own actors are fakes of its own record; the level's read the game's.
    std::unique_ptr<Build::ActorExFactory::IMaker> maker;
    if (level)
        maker = std::make_unique<SceneRecordMaker>();
    else
        maker = std::make_unique<Build::Fakes::FakeActorMaker>();
    Tarnwick::Fakes::ScopedEngine scope;
    Tarnwick::Fakes::FakeEngine& engine = scope.engine;
    // The levels outlive the cleanup: their actors leave the level's logistics first.
    World world(parts);
    std::unique_ptr<World> reloaded;
    struct Cleanup {
        Parts& parts;
        Tarnwick::Fakes::FakeEngine& engine;
        ~Cleanup() {
            ClearLevel(parts, engine);
            Build::Budget::DestroyInstance();
            Build::ProjectManager::DestroyInstance();
        }
    } cleanup{parts, engine};

    std::string why = "refused";
    if (!Load(input, world, engine, &why)) return why;
    const std::string again = FuzzSupport::PathOf("again.sav");
    std::vector<uint8_t> first = Save(again, world, engine);
    ClearLevel(parts, engine);
    reloaded = std::make_unique<World>(parts);
    FuzzSupport::Check(Load(again, *reloaded, engine), "a saved game does not load again");
    FuzzSupport::Check(Save(again, *reloaded, engine) == first, "a reloaded game saves other bytes");
    return "";
}

inline void CheckGameSave(const uint8_t* data, size_t size) { GameSaveRefusal(data, size); }

} // namespace FuzzChecks
