#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Construction/Building/RegistryRow.h"
#include "Construction/Building/StackTemplate.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Rules/FloorSelection.h"
#include "Core/Profile/ProjectEvaluation.h"
#include "IReceiver.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {
class Architect;
class INeed;
class MaterialNeed;
class ExcavationArea;
class ExternalLinking;
class ISectorInfo;
class Job;
class Sector;
class SectorGrid;
class Task;
} // namespace Build

namespace Build::BuildingConstruction {

// No external linking of the site at that place or index.
struct ExternalLinkingNotFound {};

class FloorState;
class IControlBar;

// What exists of the building, floor by floor, for one level: the sector
// grid and the floor state of each floor, the excavation, the footprints
// each floor leaves for the one above, the cell registry of walls, openings
// and piers, the per-floor lists the rule effects keep, the material totals
// and the site milestones. A singleton made on first use and deleted when
// the level is unloaded; it owns everything it holds, the in-game control
// bar among them.
class BuildingManager : public Tarnwick::IReceiver {
public:
    struct Pier {
        int16_t x = 0, z = 0;
        int32_t id = 0;
    };
    using PierList = std::vector<Pier>;
    using ZoneList = std::list<RectZone>;
    using TemplateList = std::vector<StackTemplate>;
    static constexpr int MilestoneCount = 6;
    static constexpr int16_t DefaultFloorMaximum = 20;
    static constexpr const char* ArchimedeStrengthKey = "SETTINGS/GAMEPLAY/ARCHIMEDE_STRENGTH";
    static constexpr int DefaultArchimedeStrength = 5;
    // The tutorial's text when the top floor is fixed.
    static constexpr int16_t TopFloorFixedText = 2286;
    // Answers of MatchStackTemplates.
    static constexpr int Refused = StackTemplate::Refused;
    static constexpr int Free = StackTemplate::Free;
    static constexpr int Snapped = StackTemplate::Snapped;

    static BuildingManager& GetInstance();
    static bool HasInstance();
    // The level's unload: the next use makes a fresh one.
    static void DeleteInstance();

    BuildingManager();
    BuildingManager(const BuildingManager&) = delete;
    BuildingManager& operator=(const BuildingManager&) = delete;
    // Floor states go before the grids.
    ~BuildingManager() override;

    // ---- level
    // A floor state for every floor of the scene, and the messenger's messages;
    // the game engine calls it at the level's start.
    void InitializeFloors();
    // The messenger's messages, for floors made before.
    void Subscribe();
    void Unsubscribe();
    // The choice sets the floors' limits and locks read.
    void SetArchitect(Architect* architect) { m_architect = architect; }
    Architect* GetArchitect() const { return m_architect; }
    std::shared_ptr<ExcavationArea> GetExcavationArea() const { return m_excavation; }
    // The game's save reads the area a second time; a null area is kept out.
    void SetExcavationArea(const std::shared_ptr<ExcavationArea>& area) {
        if (area) m_excavation = area;
    }
    // The architect advisor's change of the foundation: the whole footprint goes, then the kind and depth change.
    void ResetExcavation(const std::string& kindName, int16_t depth);
    // The architect places the stairs at the excavation's corners.
    void BuildExcavationStairs(int16_t floorCount);
    bool IsInExcavation(const GridPoint& cell) const;

    // ---- sector grids
    // Made from the floor's zones on its first request; the floor's state
    // then makes its check list.
    std::shared_ptr<SectorGrid> GetSectorGrid(int16_t floor);
    // Null for a floor without a grid; nothing is made.
    std::shared_ptr<SectorGrid> FindSectorGrid(int16_t floor) const;
    bool HasFloor(int16_t floor) const { return m_grids.count(floor) != 0; }
    // The zones of the floor below's areas, less its sectors that may not be
    // built on; nothing when the floor below has no grid.
    void CollectFloorZones(int16_t floor, ZoneList& zones) const;
    int GetSectorCount(int16_t floor) const;
    int GetInteriorArea(int16_t floor) const;
    // The cells of the floor grid's sector areas; 0 for a floor without a grid.
    int GetFloorSurface(int16_t floor) const;
    bool IsPositionInSector(const GridPosition& position, std::shared_ptr<Sector>& sector) const;
    ISectorInfo* GetSectorTypeAt(int16_t floor, const GridPoint& cell) const;
    void CollectStackedItemCells(int16_t floor, const std::string& name, std::list<GridPoint>& cells) const;
    // Floor << 24 | the type's index in the project << 16 | the index among its type's sectors.
    uint32_t GetSectorKey(const Sector& sector) const;
    std::shared_ptr<Sector> GetSectorByKey(uint32_t key) const;
    void VisitSectorGrids(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const;
    void HideFixedSectorPlans();
    // The type leaves the floors whose drawing is still open.
    void RemoveSectorType(ISectorInfo& type);
    const std::map<int16_t, std::shared_ptr<SectorGrid>>& GetSectorGrids() const { return m_grids; }

    // ---- floor states
    std::shared_ptr<FloorState> GetFloorState(int16_t floor) const;
    const std::map<int16_t, std::shared_ptr<FloorState>>& GetFloorStates() const { return m_floorStates; }
    // Message 119 the first time a need comes after none.
    void SetSpecialAreaNeed(int32_t count);
    int32_t GetSpecialAreaNeed() const { return m_specialAreaNeed; }

    // ---- the rule model's work and the needs of the floors, forwarded to
    // the floor's state (a floor without one takes nothing)
    void AddPlannedWork(int16_t floor, int32_t step, int32_t work);
    // Then the ground-water check on the floor.
    void AddDoneWork(int16_t floor, int32_t step, int32_t work);
    // The list keeps a copy of the need.
    void AddMaterialNeed(int16_t floor, const MaterialNeed& need);
    void RemoveMaterialNeed(int16_t floor, const MaterialNeed& need);
    // A must-hire (must-rent) need highlights the career (the vehicle) for
    // the advisors with message 119.
    void UpdateWorkerNeed(int16_t floor, const std::shared_ptr<INeed>& need);
    void UpdateVehicleNeed(int16_t floor, const std::shared_ptr<INeed>& need);
    // A new round of material needs on every floor.
    void RefreshFloorNeeds();
    // From the bottom floor up to, not including, the top floor.
    void ClearWorkerNeeds();
    void ClearVehicleNeeds();
    // Worker (kind 0) and vehicle (kind 1) needs numbered across the floors,
    // lowest first: 0 for a need not found, null past the end.
    int GetNeedIndex(const std::shared_ptr<INeed>& need) const;
    std::shared_ptr<INeed> GetNeedAt(int kind, int index) const;
    // The earth a talus excavation leaves on the site; message 119 for
    // advisor 3 the first time it becomes positive.
    void SetTalusQuantity(int32_t quantity);
    int32_t GetTalusQuantity() const { return m_talusQuantity; }
    // The cells where the rules' scaffold stairs will stand.
    void RegisterStairsCell(const GridPoint& cell) { m_stairsCells.insert(cell); }
    bool IsStairsCell(const GridPoint& cell) const { return m_stairsCells.count(cell) != 0; }

    // ---- the clearing sequence: its state moves as the rules' tasks name
    // states; "clear_floor" empties the floor above the task's, "clear_to_ground"
    // every floor, through the task master.
    // The named state (BuildingClearingState words) from the task's work floor.
    void StartClearing(const std::string& state, const Task& task);
    void StepClearing();
    // Every job before "clear_floor"; from then on only the ballast jobs, and
    // none while the evacuation's walks run.
    bool CanProgress(const Job& job);
    int32_t GetClearingState() const { return m_clearingState; }

    // ---- material totals, posting message 113
    void AddFloorMaterialAmount(int16_t floor, float amount);
    void SubtractFloorMaterialAmount(int16_t floor, float amount);
    float GetFloorMaterialAmount(const GridPosition& position) const;

    // ---- the rule model's lists
    PierList& GetPiers(int16_t floor) { return m_piers[floor]; }
    void AddPier(const GridPoint& cell, int32_t id, int16_t floor);
    bool IsPlacementCellFree(int16_t floor, const GridPoint& cell) const;
    void AddPlacementCell(int16_t floor, const GridPoint& cell);
    bool IsCellBlocked(const GridPoint& cell) const { return m_blockedCells.count(cell) != 0; }
    void BlockCell(const GridPoint& cell) { m_blockedCells.insert(cell); }

    // ---- milestones
    bool IsMilestoneReached(int milestone) const;
    // Sets the bit, runs the milestone's steps and posts message 53:
    // 0 gives the lowest floor its grid from the excavation's footprint, 2
    // tells the tutorial, 3 sends the workers and vehicles away, 4 ends the
    // work, 5 the level, whose end of project the interface offers. A number
    // above 5 is std::out_of_range.
    void ReachMilestone(int milestone);
    // The level's closing fireworks: count rockets over distinct free cells,
    // the first half in the first third of the duration; it stops when the
    // cells run out.
    void LaunchFireworks(int count, int duration);
    int GetLastMilestone() const;
    // The player closes the drawing of a floor; when nothing can stand on
    // it the building's top floor is fixed (milestone 2).
    void ValidateFloor(int16_t floor);

    // ---- floor range
    int16_t GetLowestFloor() const;
    // NothingConstructible while the excavation is not validated.
    int16_t GetExcavationBottomFloor() const;
    int16_t GetHighestActiveFloor() const;
    bool IsFloorInRange(int16_t floor) const;
    int16_t GetMaxFloor() const;
    int16_t GetPlannedTopFloor() const;
    // Posts message 112.
    void AddBonusFloors(int16_t count);
    int16_t GetBonusFloors() const { return m_bonusFloors; }
    int16_t GetArchimedeUplift() const;
    // The lowest floor, the ground floor and the planned top floor, which
    // floor selections are measured against.
    FloorLevels GetFloorLevels() const;
    bool MatchesFloorSelection(int16_t floor, const std::vector<int32_t>& codes) const;
    void CheckGroundWater(const FloorState& floor);

    // ---- cell registry
    // Makes the floor current, setting up its row from the grid's bounds once.
    void SelectFloor(int16_t floor);
    // On the current floor; a pier turns the window it stands on into wall.
    void RegisterObject(int32_t kind, const GridPoint& cell, Orientation orientation);
    // 0 for a cell or floor without an entry.
    int32_t GetRegisteredObjectFacing(int16_t floor, const GridPoint& cell, int32_t direction) const;
    int32_t GetRegisteredObjectBeside(int16_t floor, const GridPoint& cell, int32_t direction) const;
    bool HasRegisteredObject(int16_t floor, const GridPoint& cell, int32_t side, int32_t kind) const;
    const std::vector<RegistryRow>& GetRegistryRows() const { return m_registryRows; }

    // ---- stacked-sector templates; each operation reads those of the floor below
    // Replaces the template of an identical zone, or appends one of count 1.
    void AddStackTemplate(const RectZone& zone, int16_t floor, ISectorInfo* type, int32_t orientation);
    void CreateStackedSectors(const std::shared_ptr<Sector>& sector);
    void CreateStackedSectorsOnGrid(SectorGrid& grid, int16_t floor);
    void GetForbiddenStackZone(int16_t floor, const ISectorInfo& type, RectZone& zone) const;
    void GetNotErasableStackZone(int16_t floor, RectZone& zone) const;
    int MatchStackTemplates(int16_t floor, Rectangle& rectangle, const ISectorInfo& type, int32_t& orientation) const;
    const StackTemplate* FindStackTemplateAt(int16_t floor, const GridPoint& cell) const;
    bool HasStackTemplateAt(int16_t floor, const GridPoint& cell) const { return FindStackTemplateAt(floor, cell); }
    const std::map<int16_t, TemplateList>& GetStackTemplates() const { return m_stackTemplates; }

    // ---- control bar
    // Takes the bar, deleting the one it had.
    void SetFloorBar(std::unique_ptr<IControlBar> bar);
    IControlBar* GetFloorBar() const { return m_controlBar.get(); }
    // With needsOnly, only the view's need icons; nothing without a bar.
    void RefreshFloorBarEntry(int16_t floor, bool needsOnly);
    // Every floor of the scene, from its bottom floor to the floor below its upper corner.
    void RefreshFloorBar(bool needsOnly);
    void HideControlBar(bool hidden);
    void SetCurrentFloorButton(int16_t floor);

    // ---- external linkings, in order of addition
    void AddExternalLinking(const std::shared_ptr<ExternalLinking>& linking);
    // Every entry equal to it goes, then the excavation drops it.
    void RemoveExternalLinking(const std::shared_ptr<ExternalLinking>& linking);
    void ClearExternalLinkings() { m_linkings.clear(); }
    // Both throw ExternalLinkingNotFound.
    int32_t GetExternalLinkingIndex(const std::shared_ptr<ExternalLinking>& linking) const;
    std::shared_ptr<ExternalLinking> GetExternalLinkingAt(int32_t index) const;
    void AddExternalLinkingZones(RectZone& zone) const;
    const std::list<std::shared_ptr<ExternalLinking>>& GetExternalLinkings() const { return m_linkings; }

    // What the profile's records measure of the building at the project's end.
    SiteFigures GetSiteFigures();

    // "BuildingManager_Begin" ... "BuildingManager_End"; the templates twice.
    // The control bar's own block comes after the grids when there is a bar.
    void Serialize(Tarnwick::Serializer& serializer);

    // Ids 8, 21, 122 and 126, which the end of the work hears.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // Last for a leaving (8, 21, 122): the site's end is judged once the
    // others have counted it (a truck's errand, a crane's pick-up, a worker gone).
    float GetPriority(unsigned id) const override;

private:
    // Milestone 4's steps: the needs go, the special zones and the landscaping start.
    void EndTheWork();
    RegistryRow* CurrentRow();
    const RegistryRow* Row(int16_t floor) const;
    void RemoveWindowUnder(const GridPoint& cell, int side);
    const TemplateList* TemplatesBelow(int16_t floor) const;
    // The number a choice's selected value begins with, and its name.
    int SelectedNumber(const char* set, const char* option) const;
    std::string SelectedName(const char* set, const char* option) const;

    std::map<int16_t, PierList> m_piers;
    std::map<int16_t, TemplateList> m_stackTemplates;
    std::map<int16_t, std::vector<GridPoint>> m_placementCells;
    std::map<int16_t, float> m_materialTotals;
    std::set<GridPoint> m_blockedCells;
    std::set<GridPoint> m_stairsCells;
    int32_t m_talusQuantity = 0;
    std::array<bool, MilestoneCount> m_milestones{};
    std::map<int16_t, std::shared_ptr<FloorState>> m_floorStates;
    std::shared_ptr<ExcavationArea> m_excavation;
    std::list<std::shared_ptr<ExternalLinking>> m_linkings;
    std::map<int16_t, std::shared_ptr<SectorGrid>> m_grids;
    int32_t m_clearingState = 0;
    int16_t m_clearingFloor = 0;
    int16_t m_bonusFloors = 0;
    int32_t m_specialAreaNeed = 0;
    int16_t m_registryFloor = 0;
    std::vector<RegistryRow> m_registryRows;
    std::unique_ptr<IControlBar> m_controlBar;
    Architect* m_architect = nullptr;
    bool m_subscribed = false;
};

} // namespace Build::BuildingConstruction
