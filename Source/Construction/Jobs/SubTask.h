#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/JobElement.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
class Serializer;
} // namespace Tarnwick

namespace Build {

class MetaSubTask;
class Task;
class Tile;

// One unit of work on one tile: the instance of a sub-task definition in a
// task. It knows where its work is done (its places, as blocks), what it
// weighs, which materials it uses and yields, how much of each was brought
// and by whom. It is offered to the workforce by message, and when done its
// completion counts its work in its schema and leaves its task. It holds its
// task and its tile.
class SubTask : public JobElement {
public:
    using Quantities = std::map<int32_t, int32_t>;
    using Providers = std::map<int32_t, Tarnwick::BaseActor*>;
    using Places = std::vector<BlockVector>;
    // The states of message 51 for a sub-task.
    static constexpr int32_t Offered = 0;
    static constexpr int32_t Taken = 1;
    static constexpr int32_t Done = 2;
    // The completion of the game, as opposed to the preview into a room layer.
    static constexpr int32_t LiveMode = 9;
    static constexpr int32_t MaterialCount = 23;

    SubTask(const MetaSubTask& definition, const std::shared_ptr<Task>& task, const std::shared_ptr<Tile>& tile);

    // Places, quantities and work amount from the definition and the tile.
    void Init();

    // Offered by message 51 (state 0): true when somebody took it.
    bool OfferToWorkforce();
    // Given back by the workforce: its deliveries are cancelled and it waits again.
    void Release();
    int32_t GetProvidedQuantity(int32_t material) const;
    int32_t GetMissingQuantity(int32_t material) const;
    void SetMaterialOrigin(int32_t material, Tarnwick::BaseActor* provider);
    void AddProvidedQuantity(int32_t material, int32_t quantity, Tarnwick::BaseActor* provider);
    // Delivered material used up on the place; a sub-task without performer is
    // done (message 51, state 2) once its last required material is used.
    void ConsumeMaterial(int32_t material, int32_t quantity);
    bool IsOrderedFromLogistics(int32_t material) const;
    // The material's provider is an actor at his wait for it (guiding its crane).
    bool IsProviderAtWork(int32_t material) const;
    // The first place whose block has a path sector; PathFinder::PointNotReachable when none has.
    int32_t ChooseReachablePlace(const Tarnwick::Vector3D<float>& point, Tarnwick::BaseActor* actor) const;
    Tarnwick::Vector3D<float> GetNearestPlacePosition(const Tarnwick::Vector3D<float>& point,
                                                      Tarnwick::BaseActor* actor) const;
    void CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const;
    // Mode 9: message 52 deferred, then the work counted in the schema; then
    // the definition's effects change the building (mode 9) or draw a preview
    // into the room layer of the mode.
    void Complete(int32_t mode);

    bool NeedsMaterials() const { return !m_required.empty(); }
    int32_t GetExperienceGain() const;
    bool HasExcavationEffect() const;
    float GetWorkQuantity() const;
    // The draw at the end of an assignment, with the crew's security factor:
    // the definition's accident probability times the factor of the security.
    bool RollAccident(float security);
    static float GetAccidentFactor(float security);
    // World positions: of a place, and of the centre of the tile on the effect
    // floor. A nearest_ground place is the nearest flat ground block round the
    // tile's centre (not the centre itself), searched within the site, or the
    // centre block when the site has none.
    Tarnwick::Vector3D<float> GetPlacePosition(int32_t index) const;
    Tarnwick::Vector3D<float> GetTileCentre() const;
    // The middle of the tile's presence on the work floor; for an actor
    // standing there, a point a step into the tile (-1 in z on a floor tile).
    Tarnwick::Vector3D<float> GetTilePosition(const Tarnwick::Vector3D<float>& reference) const;

    void Serialize(Tarnwick::Serializer& serializer) override;
    void OnStart() override {}
    void OnFinish() override {}
    std::shared_ptr<JobElement> GetOwner() const override;

    const MetaSubTask& GetMetaSubTask() const { return *m_definition; }
    const std::shared_ptr<Task>& GetTask() const { return m_task; }
    const std::shared_ptr<Tile>& GetTile() const { return m_tile; }
    int32_t GetChoiceSet() const { return m_choiceSet; }
    void SetChoiceSet(int32_t set) { m_choiceSet = set; }
    int32_t GetWorkAmount() const { return m_workAmount; }
    bool IsLastGroup() const { return m_lastGroup; }
    bool IsLastTask() const { return m_lastTask; }
    bool IsAccidentRolled() const { return m_accidentRolled; }
    const Places& GetPlaces() const { return m_places; }
    const Quantities& GetInputQuantities() const { return m_input; }
    const Quantities& GetOutputQuantities() const { return m_output; }
    const Quantities& GetRequiredQuantities() const { return m_required; }
    const Quantities& GetProvidedQuantities() const { return m_provided; }
    const Providers& GetProviders() const { return m_providers; }
    // Whether a material the actor waits for at the place is still to come.
    bool AwaitsMaterialFrom(const Tarnwick::BaseActor* provider) const;

private:
    void ComputeQuantities();
    void SerializePlaces(Tarnwick::Serializer& serializer);

    int32_t m_choiceSet;
    std::shared_ptr<Task> m_task;
    const MetaSubTask* m_definition;
    std::shared_ptr<Tile> m_tile;
    bool m_lastGroup = false;
    bool m_lastTask = false;
    bool m_accidentRolled = false;
    int32_t m_workAmount = 0;
    Places m_places;
    Quantities m_input, m_output, m_required, m_provided;
    Providers m_providers;
};

} // namespace Build
