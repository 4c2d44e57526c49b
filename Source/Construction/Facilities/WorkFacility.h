#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Facilities/Facility.h"
#include "Tools/Vector.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class BuildingSite;
class HumanResource;
class UnloadingArea;
class Worker;
class WorkFacilityStorage;

// A construction installation (the concrete plant, the prefabrication
// area): materials are put into its input area and taken from its output
// area; workers of the crew that rallies at it stand at its work places and,
// every game hour, advance its first queued batch. A finished batch takes
// its recipe's inputs from the input area and puts its output into the
// output area. The production level of each output material keeps one batch
// queued per quarter. It reads its recipes, zones and work places from the
// catalogue's file when placed, and owns its two areas.
class WorkFacility : public Facility {
public:
    static constexpr LegoComponentType AreaUnitComponent = 247; // Discharge3x3_01
    static constexpr float BatchShare = 0.25f;
    // How near his place (across the ground) a worker stands at it, in world units.
    static constexpr float ArrivalTolerance = 1.0f;
    // The properties of the elements that send a worker to his place.
    enum : uint32_t {
        StateOnStartProperty = 0,
        StateOnFinishProperty = 1,
        FacePointProperty = 2,
        TargetProperty = 3,
        AnimationProperty = 18
    };

    struct ProductionRecipe {
        int32_t output = 0;
        int32_t quantity = 0;
        std::map<int32_t, int32_t> inputs; // material -> quantity
    };
    struct ProductionBatch {
        size_t recipe = 0; // index into the recipes
        int32_t progress = 0;
        bool requested = false;
    };
    struct WorkStation {
        Tarnwick::Vector3D<float> position;
        Tarnwick::Vector3D<float> direction;
        int32_t profession = 0;
        Worker* worker = nullptr;
        std::string state = "upright", posture = "work", action = "scaffold";
    };

    WorkFacility(const GridPosition& corner, const GridPoint& size, int32_t type, int32_t legoSubtype,
                 LegoComponentType componentType, const std::string& validMesh, const std::string& notValidMesh,
                 const std::string& fileName);
    // The configured names and positions, no areas, recipes, queue or work places.
    WorkFacility(const WorkFacility& prototype);
    // Uninstalls first while installed.
    ~WorkFacility() override;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<WorkFacility>(*this); }
    // The base's (or, with a using actor, that actor in place of the base's
    // component), then the zones, recipes and work places.
    void OnPlaced() override;
    // Leaves logistics first and takes its using actor away.
    void Uninstall() override;
    // Makes the two areas and reads the facility's part of the file; with a
    // level's logistics its storage part too, registered while installed.
    void BuildZones();
    // Batches of the material's recipe: one per quarter of the level.
    void SetProductionLevel(int32_t material, float level);
    // 81: an hour of production; 96: the running cost.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The crew symbol's cell (its height added to the floor) as a world point.
    Tarnwick::Vector3D<float> GetCrewSymbolPoint() const;
    // The facility, "WorkFacility", the reading flags, the areas and the
    // storage part while installed, the queue, the work places, the using
    // actor, the crew symbol, "EndWorkFacility". A batch naming no recipe is refused.
    void Serialize(Tarnwick::Serializer& serializer) override;

    void SetUsingActor(const std::string& name, const GridPoint& position);
    void SetCrewSymbolPosition(int16_t x, int16_t height, int16_t z);
    const std::string& GetUsingActorName() const { return m_usingActorName; }
    // The engine's: made when the facility is placed, none outside a game.
    Tarnwick::BaseActor* GetUsingActor() const { return m_usingActor; }
    // The engine deletes the level's actors itself: the facility lets go of its own.
    void ReleaseUsingActor() { m_usingActor = nullptr; }
    const std::vector<ProductionRecipe>& GetRecipes() const { return m_recipes; }
    const std::list<ProductionBatch>& GetQueue() const { return m_queue; }
    std::vector<WorkStation>& GetWorkStations() { return m_workStations; }
    UnloadingArea* GetInputArea() const { return m_input.get(); }
    UnloadingArea* GetOutputArea() const { return m_output.get(); }
    // Null without a level's logistics.
    WorkFacilityStorage* GetStorage() const { return m_storage.get(); }

    // ---- reading the file
    void ReadOutput(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadInput(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadZone(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadWorkPlace(const Tarnwick::Zobrel::AttributeMap& attributes);
    void SetReadingZone(bool output) { m_readingOutputZone = output, m_readingInputZone = !output; }

private:
    void Produce();
    // Whether the first batch's inputs are in the input area; asks for those
    // missing (76 the first time, 55 after).
    bool CheckInputs();
    void AssignWorkers();
    void SendTo(Worker& worker, const WorkStation& station, BuildingSite& site, HumanResource& workers);
    bool StandsAt(const WorkStation& station) const;
    void MakeUsingActor();

    std::string m_fileName;
    // Goes first, in the destructor: it reads the recipes and areas as it leaves.
    std::unique_ptr<WorkFacilityStorage> m_storage;
    std::unique_ptr<UnloadingArea> m_input;
    std::unique_ptr<UnloadingArea> m_output;
    int16_t m_symbolX = 0, m_symbolHeight = 0, m_symbolZ = 0;
    std::vector<WorkStation> m_workStations;
    // The stations' workers' actors while a save is read.
    std::vector<Tarnwick::BaseActor*> m_stationActors;
    std::vector<ProductionRecipe> m_recipes;
    std::list<ProductionBatch> m_queue;
    std::string m_usingActorName;
    GridPoint m_usingActorPosition;
    Tarnwick::BaseActor* m_usingActor = nullptr;
    bool m_readingOutputZone = false;
    bool m_readingInputZone = false;
};

} // namespace Build
