#pragma once
#include <cstdint>

namespace Build {

// Every version of the save format that changed what a record holds, named
// for what it added. A record gates a field on the version it came with:
// `if (s.GetVersion() >= SaveVersion::BudgetHourRemainder)`. Never renumber;
// a new field gets a new version and a new name here. (The engine's own
// records name their gates in their classes, as Serializer::MarksFlagVersion.)
namespace SaveVersion {

// A sector type's record in a project holds its counters and scores (before: one byte).
constexpr uint32_t OlderSectorRecords = 25;
// A tile holds its flags.
constexpr uint32_t TileFlags = 30;
// The level's displayed layer closes the save order.
constexpr uint32_t DisplayedLayer = 38;
// The architect saves the names of the key factors.
constexpr uint32_t KeyFactorNames = 41;
// The scene saves its blocked zones.
constexpr uint32_t BlockedZones = 45;
// The project manager saves its current project only, in the record layout of today.
constexpr uint32_t CurrentProjectRecord = 52;
// The project manager follows the engine's frame in the save order (before: after the bonus catalogue).
constexpr uint32_t ProjectManagerFirst = 53;
// A sector saves its windows.
constexpr uint32_t SectorWindows = 54;
// A sector type saves its key-factor scores.
constexpr uint32_t SectorTypeScores = 58;
// A decorable window saves its position.
constexpr uint32_t WindowPosition = 60;
// The architect saves the player's own rules.
constexpr uint32_t PlayerRules = 67;
// The budget saves its hour remainder.
constexpr uint32_t BudgetHourRemainder = 68;
// The only version whose files have no marks (and no marks switch).
constexpr uint32_t Unmarked = 72;
// An option saves its weights.
constexpr uint32_t OptionWeights = 75;
// A crew saves whether it is idle.
constexpr uint32_t CrewIdleFlag = 48;
// The crew management saves the selected crew.
constexpr uint32_t SelectedCrew = 57;
// The hired advisors are followed by their manager's flag.
constexpr uint32_t AdvisorManagerFlag = 71;
// A crew saves its gathering and its meeting coefficients,
constexpr uint32_t CrewGathering = 77;
// and a worker record its facility credits.
constexpr uint32_t WorkerRecordCredits = 77;
// The lock flag follows the landscaping flag.
constexpr uint32_t LockFlag = 83;
// The profile keys its worker values by worker id (before: by a text, which a load drops).
constexpr uint32_t WorkerValuesById = 84;
// A project saves the estate the player chose.
constexpr uint32_t ProjectChosenEstate = 89;
// The project manager saves its mode.
constexpr uint32_t ProjectMode = 94;
// The replay flag follows the lock flag.
constexpr uint32_t ReplayFlag = 95;
// A replay holds no profile (before: one that a load reads and drops).
constexpr uint32_t ReplayWithoutProfile = 96;
// The profile saves its career records.
constexpr uint32_t ProfileRecords = 98;
// A career record saves its replay's name (before: the project's name stood for it).
constexpr uint32_t RecordReplayName = 99;

// The interface saves the organisation window with its columns and their items.
constexpr uint32_t OrganizationWindowColumns = 100;
// The project advisor saves its elements: the expense diagram with its weeks.
constexpr uint32_t AdvisorProjectElements = 101;
// The organisation columns' items are the item manager's.
constexpr uint32_t OrganizationItemsInManager = 102;
// The logistics advisor saves its edited delivery plan and its elements.
constexpr uint32_t AdvisorLogisticsSchedule = 103;
// A worker keeps the machine he drives, and a machine its driver.
constexpr uint32_t DriverReferences = 104;

// A machine keeps where it stands (before: a loaded one stood at the origin).
constexpr uint32_t VehiclePosition = 105;

// A worker's brain saves its handler's part: his load and his transaction.
constexpr uint32_t WorkerBrainHandler = 106;

// The building-site advisor saves its guidance flags and its elements (areas, plants' output shares).
constexpr uint32_t AdvisorBuildingSiteElements = 107;
// A truck keeps the machine it carries (before: a loaded one carried none).
constexpr uint32_t VehicleCargo = 108;
// A crane's brain keeps its state (before: a loaded crane was idle).
constexpr uint32_t CraneBrainState = 108;
// Logistics keeps how many of its trucks are still on their errand.
constexpr uint32_t LogisticsTrucksUnderway = 109;
// A worker keeps his tools and a crew the tools it owns.
constexpr uint32_t ToolReferences = 110;
// The vehicles advisor saves its crane rentals and its elements (crane models and rented cranes).
constexpr uint32_t AdvisorVehiclesElements = 111;
// The road traffic keeps the clock of its traffic lights.
constexpr uint32_t TrafficLightClock = 112;
// The project advisor saves its two quality entries after its others.
constexpr uint32_t AdvisorProjectQuality = 113;
// A crew names its members and chief by their actors, machines among them
// (before: by the worker records' names, which no machine has).
constexpr uint32_t CrewMemberActors = 114;
// An architect element keeps whether it shows the showcase and where its
// slider stands, a room type's whether it is the player's copy, and the
// building construction's whether its opening reached the site's milestone 1.
constexpr uint32_t ArchitectElementShowcase = 115;
// A vehicle's brain writes the worker brain's section before its own (before:
// the handler's section alone).
constexpr uint32_t VehicleBrainAsWorker = 116;

// The version this program writes.
constexpr uint32_t Current = 116;

// A storage area unit says whether its stack shows expiry particles.
constexpr uint32_t StorageUnitParticles = 12;
// The delivery area keeps the place of its next arrival,
constexpr uint32_t DeliveryAreaArrivalCounter = 29;
// and the cells of its margins.
constexpr uint32_t DeliveryAreaMarginZone = 55;
// A supply area keeps the cells it may grow on.
constexpr uint32_t SupplyAreaGrowthCells = 30;
// The sector mode keeps its zones outside the floor, of the balconies and of the trace,
constexpr uint32_t SectorModeZones = 47;
// the zone where erasing is refused,
constexpr uint32_t SectorModeClearAreaZone = 49;
// and whether the floor shown is the one being designed.
constexpr uint32_t SectorModeEditable = 56;
// A placeable item keeps its size before quarter turns.
constexpr uint32_t PlacableUnrotatedSize = 44;
// The placement modes keep whether the item's plan shows at the next move.
constexpr uint32_t PlacementPlanOnNextMove = 55;
// The scouring mode keeps its forbidden and traced zones.
constexpr uint32_t ScouringModeZones = 45;
// The special-area mode keeps the type before the last change,
constexpr uint32_t SpecialAreaPreviousType = 37;
// and its forbidden zone.
constexpr uint32_t SpecialAreaForbiddenZone = 46;
// The building manager keeps the need for special areas,
constexpr uint32_t BuildingSpecialAreaNeed = 22;
// the state of the clearing of the floors,
constexpr uint32_t BuildingClearingState = 28;
// and the floors the advisors add to the building's allowance.
constexpr uint32_t BuildingBonusFloors = 97;
// A floor state keeps the cells of its need icons,
constexpr uint32_t FloorNeedIconZone = 50;
// kept its planned and done work as reals in this version only (dropped when read),
constexpr uint32_t FloorRealWork = 57;
// keeps its planned and done work per step,
constexpr uint32_t FloorWholeWork = 58;
// and the count of workers and vehicles on their way to it.
constexpr uint32_t FloorPendingCount = 59;
// The building site keeps its landscaping.
constexpr uint32_t SiteLandscaping = 51;

// A sub-task's handling node keeps which materials are on their way to it.
constexpr uint32_t SubTaskNodeDeliveryFlags = 27;
// A schema keeps its work per floor (as reals until whole amounts came),
constexpr uint32_t SchemaFloorWork = 38;
// keeps its done work alone, as a real, in this version only,
constexpr uint32_t SchemaDoneWorkAlone = 57;
// records that its tasks started,
constexpr uint32_t SchemaTasksStarted = 63;
// and that it registered its material needs.
constexpr uint32_t SchemaNeedsRegistered = 64;
// Schemas, tasks and sub-tasks count their work in whole amounts.
constexpr uint32_t WholeWorkAmounts = 58;
// A sub-task keeps the choice set its effects read.
constexpr uint32_t SubTaskChoiceSet = 86;
// The in-game interface keeps whether the world-attached widgets are shown,
constexpr uint32_t InterfaceAttachedWidgetsShown = 54;
// whether the window that offers to end the project is open,
constexpr uint32_t InterfaceTerminateWindow = 83;
// and the states of its two display switches.
constexpr uint32_t InterfaceDisplaySwitches = 93;
// The control bar's work bar keeps its size.
constexpr uint32_t WorkBarSize = 62;
// An external linking saves its placeable part.
constexpr uint32_t ExternalLinkingPlaceable = 32;
// The excavation saves whether it reached the ground water,
constexpr uint32_t ExcavationGroundWater = 66;
// its wells ring and whether wells are pending,
constexpr uint32_t ExcavationWellsRing = 67;
// the wells standing on each ring cell,
constexpr uint32_t ExcavationWellCounts = 82;
// whether its digging jobs were asked for,
constexpr uint32_t ExcavationJobsPosted = 87;
// the parts of its slopes under linkings,
constexpr uint32_t ExcavationLinkedParts = 90;
// and the ring cells still without a well.
constexpr uint32_t ExcavationWellsRemaining = 92;
// A handling task keeps the floor and place of its need,
constexpr uint32_t HandlingTaskNeedPlace = 52;
// and no longer the map of earlier versions.
constexpr uint32_t HandlingTaskWithoutMap = 64;

// A landscaping type's record keeps its ground component.
constexpr uint32_t LandscapingGroundComponent = 43;
// The fixed-size landscaping placement names its type instead of saving a record.
constexpr uint32_t LandscapingPlacementTypeRef = 52;
// A placed landscaping element keeps its decoration key and free cells.
constexpr uint32_t LandscapingElementCells = 53;
// The building site keeps a zone object per zone type instead of a list of zones.
constexpr uint32_t SiteLandscapingZones = 53;
// A vehicle model keeps its facility amounts,
constexpr uint32_t VehicleModelBuyable = 77;
// its description,
constexpr uint32_t VehicleModelDescription = 80;
// and its weekly rent.
constexpr uint32_t VehicleModelCost = 82;
// The vehicle park keeps which machine kinds were rented,
constexpr uint32_t VehicleParkRentedKinds = 24;
// its returned cranes,
constexpr uint32_t VehicleParkCranePickups = 37;
// and whether the vehicles may still leave the pit.
constexpr uint32_t VehicleParkGroundExit = 81;
// A tool keeps whether it is back in the pool,
constexpr uint32_t ToolReturned = 60;
// and a discharge spout its top floor.
constexpr uint32_t DischargeSpoutTopFloor = 91;
// The item manager keeps the entries that hold no item,
constexpr uint32_t ItemEmptyEntries = 68;
// and a work item no longer saves a spare byte.
constexpr uint32_t ItemWorkWithoutSpareByte = 68;
// A crane's lift keeps whether its load was picked up.
constexpr uint32_t CraneTaskLoaded = 88;
// An advisor keeps the pending tutorial text keys.
constexpr uint32_t AdvisorTutorialTexts = 33;

// A delivery truck's brain keeps whether its run is over,
constexpr uint32_t TruckDelivered = 34;
// and the kind of command it serves.
constexpr uint32_t TruckMode = 39;

} // namespace SaveVersion

} // namespace Build
