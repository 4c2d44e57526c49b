#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Landscaping/LandscapingPlacable.h"
#include "Construction/Landscaping/LandscapingZone.h"
#include "Construction/Placeables/ISiteBuyable.h"
#include "IReceiver.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
class Serializer;
} // namespace Tarnwick

namespace Build {

class BrainWorkingClassVerticalHandler;
class CheckList;
class CrewManagement;
class Facility;
class HumanResource;
class LandscapingInfo;
class Worker;

// The level's model of the construction site around the building: the nine
// facility credits that limit what the site can support (what is installed
// or hired adds its gain to the capacity and its cost to the use), the
// exclusion circles around placed items, the ranges of the standing cranes
// (where no other crane may stand), the landscaping laid out per type (its
// time and money paid as it is laid), the production levels of the work
// facilities, the installed facilities (in installation order: the position
// is the facility's index) and the landscaping check list, whose
// confirmation ends the work (milestone 5). The game engine owns one per
// level; the one alive is the current one. The hoists and discharge spouts
// hung against the building (their actors, driven by vertical handler
// brains) rise and fall with the scaffolds; the tools wait in the store or
// are in use, taken, carried back or put down by the workers.
class BuildingSite : public Tarnwick::IReceiver {
public:
    static constexpr int CreditCount = int(ISiteBuyable::KindCount);
    static constexpr const char* LandscapingCheckListName = "BuildingSite_LandscapingCheckList";
    using Credits = ISiteBuyable::Amounts;

    // An exclusion circle: centre cell and radius in cells.
    struct Radius {
        int16_t x = -1, floor = -1, z = -1, radius = -1;
    };
    // The buyable a crew message (63, 64; 67, 68 with a bonus) is about, or
    // null; the workforce fills it in.
    using BuyableOf = std::function<const ISiteBuyable*(const Tarnwick::Message& message)>;

    // Subscribes to the messenger.
    BuildingSite();
    ~BuildingSite() override;
    BuildingSite(const BuildingSite&) = delete;
    BuildingSite& operator=(const BuildingSite&) = delete;

    // ---- credits, posting message 94 when they change
    int32_t GetFacilityCredit(int kind) const { return m_capacity[size_t(kind)]; }
    int32_t GetUsedFacilityCredit(int kind) const { return m_use[size_t(kind)]; }
    // The remaining credit of every kind covers the cost.
    bool HasFacilityCredits(const ISiteBuyable& buyable) const;
    // Removing it overdraws no credit of a kind (or no more than it was).
    bool CanRemoveFacilityCredits(const ISiteBuyable& buyable) const;
    // Neither checks: a credit may go negative.
    void AddFacilityCredits(const ISiteBuyable& buyable);
    void RemoveFacilityCredits(const ISiteBuyable& buyable);
    void SetBuyableOf(BuyableOf buyableOf) { m_buyableOf = std::move(buyableOf); }

    // The site of the running level (the last one made), or null.
    static BuildingSite* GetCurrent() { return s_current; }

    // ---- facilities
    using FacilityList = std::vector<std::shared_ptr<Facility>>;
    using FacilityTest = std::function<bool(const Facility&)>;
    // Appended (installed), message 120 with its type name, its production
    // levels set, its credits added.
    void AddFacility(const std::shared_ptr<Facility>& facility);
    // The facilities overlapping the rectangle that may go (and, before
    // milestone 4, whose gain is not needed) leave, lose their credits and
    // are uninstalled.
    void RemoveFacilitiesInRect(const Rectangle& rect);
    // Those of the category and type; type 14 counts every type.
    int32_t CountFacilities(int32_t category, int32_t type) const;
    void AddFacilityFootprintsTo(RectZone& zone) const;
    // The first facility whose cells hold the cell; a cell one floor below
    // the viewed ground floor is looked up on the ground floor.
    bool IsFacilityAt(const GridPosition& cell) const { return GetFacilityAt(cell) != nullptr; }
    std::shared_ptr<Facility> GetFacilityAt(const GridPosition& cell) const;
    // Null past the end.
    std::shared_ptr<Facility> GetFacility(size_t index) const;
    // The list's size when absent.
    size_t GetFacilityIndex(const Facility& facility) const;
    const FacilityList& GetFacilities() const { return m_facilities; }
    // The facility whose door is nearest the world point's block among those
    // that pass the test (the first one on a tie); NoFacilityFound when none does.
    std::shared_ptr<Facility> FindNearestFacility(const Tarnwick::Vector3D<float>& point,
                                                  const FacilityTest& test) const;
    // The nearest storehouse.
    std::shared_ptr<Facility> FindToolFacility(const Tarnwick::Vector3D<float>& point) const;
    // The level's workforce, from which the work facilities take their workers.
    void SetWorkforce(HumanResource* workers, CrewManagement* crews) { m_workers = workers, m_crews = crews; }
    HumanResource* GetHumanResource() const { return m_workers; }
    CrewManagement* GetCrewManagement() const { return m_crews; }
    // The floor the player views, to look up facilities from the floor below the ground.
    void SetViewedFloor(std::function<int16_t()> viewedFloor) { m_viewedFloor = std::move(viewedFloor); }

    // ---- tools: the store keeps a spare of every tool model; tools taken
    // out are in use (held, owned by a crew or lying on the site)
    // Elements appended for the worker, and their properties.
    enum ToolElement : uint32_t { WalkElement = 4, TakeToolElement = 12, PutBackElement = 13, DropToolElement = 14 };
    enum ToolProperty : uint32_t {
        LookAtProperty = 2,
        TargetProperty = 3,
        AbortMessageProperty = 15,
        DropPointProperty = 32,
        ReleaseToolProperty = 56
    };
    // A hidden tool of the model in the store, made when none waits there;
    // none while no actor maker is installed.
    void EnsureFreeTool(const std::string& model);
    // An idle tool of the model owned by the worker's crew, else a free one, else null.
    Tarnwick::BaseActor* FindTool(const Worker& worker, const std::string& model) const;
    // The worker walks to the tool and takes it; a free tool leaves the
    // store for the storehouse's door and a spare takes its place.
    // NoFacilityFound, with nothing changed, for a free tool without a storehouse.
    void TakeTool(Worker& worker, Tarnwick::BaseActor& tool, Tarnwick::Sequence& sequence);
    // The worker takes his tool back to the nearest storehouse (to the
    // level's entry without one); whether it left a crew.
    bool ReturnTool(Worker& worker, Tarnwick::Sequence& sequence);
    // The worker puts his tool down on a free cell of the building sector of
    // his crew's rally point, else takes it back.
    bool PutAwayTool(Worker& worker, Tarnwick::Sequence& sequence);
    // A worker who carries a returnable tool outside every sector takes it
    // back; whether he does.
    bool ReturnToolIfIdle(Worker& worker, Tarnwick::Sequence& sequence);
    // The worker leaves the world: no tool names him any more, whatever links
    // a load left between them (a save would name an actor that is gone).
    void ForgetWorker(const Tarnwick::BaseActor* worker);
    // At the centre of the door cell, turned along the facing step.
    static void PlaceToolAtFacility(const Facility& facility, Tarnwick::BaseActor& tool);
    const std::vector<Tarnwick::BaseActor*>& GetFreeTools() const { return m_freeTools; }
    const std::vector<Tarnwick::BaseActor*>& GetToolsInUse() const { return m_toolsInUse; }
    // The models of the free tools, in store order.
    std::vector<std::string> GetFreeToolModels() const;

    // ---- hoists and discharge spouts: their actors, hung against the building
    // Actor "ActorHoister" of model "Palan" at the position, turned along the direction.
    void AddHoist(const Tarnwick::Vector3D<float>& position, const Tarnwick::Vector3D<float>& direction);
    // Actor "ActorDischargeSpout" serving up to the top floor, its segments down to the ground.
    void AddDischargeSpout(const Tarnwick::Vector3D<float>& position, const Tarnwick::Vector3D<float>& direction,
                           int16_t topFloor);
    // Whether a hoist's or a spout's block has the cell's x and z, on any floor.
    bool IsVerticalHandlerAt(const GridPoint& cell) const;
    // The machines whose footprint (the cell in front) lies inside the
    // rectangle, bounds included: the working ones stop; they leave the scene
    // when removed, or once milestone 3 is reached.
    void StopHoistsInRect(const Rectangle& rect, bool remove);
    void StopDischargeSpoutsInRect(const Rectangle& rect, bool remove);
    // The first machine of the list on the cell moves by the floors; lowered
    // off a floor whose building lego is no scaffold it leaves the scene.
    // Whether one stood there.
    bool ShiftVerticalHandlerAt(const GridPoint& cell, int32_t delta, bool hoists);
    const std::vector<Tarnwick::BaseActor*>& GetHoists() const { return m_hoists; }
    // Lets go of the hoists, spouts and work facilities' using actors before
    // the engine deletes them (a level's end, a load): the hoists' and spouts'
    // brains no longer ask the site, and it forgets them.
    void ReleaseActors();
    const std::vector<Tarnwick::BaseActor*>& GetDischargeSpouts() const { return m_dischargeSpouts; }

    // ---- exclusion circles (floors ignored)
    void AddExclusionRadius(const GridPosition& centre, int16_t radius);
    bool IsInExclusionRadius(const GridPosition& cell) const;
    const std::vector<Radius>& GetExclusionRadii() const { return m_radii; }

    // ---- crane ranges
    struct CraneRange {
        GridPoint centre;
        int16_t value;
    };
    // A crane stands at the cell; no other may stand closer than the value.
    void AddCraneRange(const GridPoint& cell, int16_t value);
    // The cell lies strictly within the value of a standing crane.
    bool IsInCraneRange(const GridPoint& cell) const;
    const std::vector<CraneRange>& GetCraneRanges() const { return m_cranes; }

    // ---- landscaping, per type name
    struct LandscapingData {
        const LandscapingInfo* type = nullptr;
        std::list<LandscapingPlacable> elements;
        // Only from saves that kept a list of zones.
        std::list<RectZone> legacyZones;
        // The cells of a zone type, made on first use.
        std::unique_ptr<LandscapingZone> zone;
    };
    // What lies in the element's rectangle goes; the element (a copy) is
    // kept and one unit of its type is paid.
    void AddLandscapingZone(const LandscapingPlacable& element);
    // Other types leave the zone; the type (of the zone kind, named in the
    // catalogue) covers it, and its newly covered cells are paid.
    void AddLandscapingArea(const std::string& typeName, const RectZone& zone);
    // Every type but those of the kept kind and of the kept name loses what
    // meets the zone: elements are removed, zone cells cut. Kind 2 keeps none.
    void RemoveLandscapingIn(const RectZone& zone, int32_t keepKind, const std::string& keepName);
    // The units' hours go on the game clock and off the time left, their
    // money off the money left.
    void ChargeLandscaping(int32_t count, const LandscapingInfo& type);
    // The placed elements of an element type, the cells of a zone type.
    int32_t CountLandscaping(const LandscapingInfo& type) const;
    // The elements and the zones of zone types, with the decoration manager.
    void RegisterLandscapingDecorables();
    const std::map<std::string, LandscapingData>& GetLandscaping() const { return m_landscaping; }

    // ---- production levels of the work facilities by (facility type, output material)
    // Set on every installed facility of the type, and remembered for those installed later.
    void SetProductionLevel(int32_t type, int32_t material, float level);
    const std::map<std::pair<int32_t, int32_t>, float>& GetProductionLevels() const { return m_levels; }

    CheckList& GetLandscapingCheckList() { return *m_landscapingCheckList; }

    // The one-cell ring around the source, grown by a cell first unless
    // kept; the floors travel with the zones.
    static void ExpandZoneInto(RectZone& source, int16_t sourceFloor, RectZone& destination, int16_t& destinationFloor,
                               bool keepSource);

    // "BuildingSite", credits, facilities, tools (in use, free), hoists, spouts
    // (references to actors of the game), production
    // levels, circles, the landscaping types (from version 51), "EndBuildingSite".
    void Serialize(Tarnwick::Serializer& serializer);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    // One item per type the project makes available, in catalogue order.
    void SetUpLandscapingCheckList();
    // The machine's brain made, flagged and started; none outside a level's logistics.
    void StartVerticalHandler(Tarnwick::BaseActor& actor, bool hoist);
    // Its kind's flags and the stop it asks for once dismantled and empty.
    void WatchVerticalHandler(BrainWorkingClassVerticalHandler& brain, bool hoist);
    void StopInRect(std::vector<Tarnwick::BaseActor*>& machines, const Rectangle& rect, bool remove);
    void RemoveVerticalHandler(std::vector<Tarnwick::BaseActor*>& machines, Tarnwick::BaseActor* actor);
    // Scaffolding raises the machines on its cells, its removal lowers them.
    void ShiftForScaffolds(const Tarnwick::Message& message);
    // The repairs of an aborted take (71), put-back (72) or drop (73).
    void OnToolElementAborted(const Tarnwick::Message& message);
    void SetCellFree(const Tarnwick::Vector3D<float>& point, bool free) const;
    void RemoveFromToolsInUse(Tarnwick::BaseActor* tool);
    void SerializeLandscaping(Tarnwick::Serializer& serializer);

    static BuildingSite* s_current;
    FacilityList m_facilities;
    std::vector<Tarnwick::BaseActor*> m_freeTools;
    std::vector<Tarnwick::BaseActor*> m_toolsInUse;
    std::vector<Tarnwick::BaseActor*> m_hoists;
    std::vector<Tarnwick::BaseActor*> m_dischargeSpouts;
    std::function<int16_t()> m_viewedFloor;
    HumanResource* m_workers = nullptr;
    CrewManagement* m_crews = nullptr;
    std::vector<Radius> m_radii;
    std::vector<CraneRange> m_cranes;
    std::map<std::string, LandscapingData> m_landscaping;
    Credits m_capacity{};
    Credits m_use{};
    std::unique_ptr<CheckList> m_landscapingCheckList;
    std::map<std::pair<int32_t, int32_t>, float> m_levels;
    BuyableOf m_buyableOf;
};

} // namespace Build
