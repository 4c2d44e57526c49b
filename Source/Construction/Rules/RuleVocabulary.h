#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The fixed word lists of the construction rules file. A word stands for its
// position in its list; each list ends with "end", whose position is the list's
// "none" value where one is needed.
namespace Build {

enum EffectKind : int32_t {
    EffectExcavation,
    EffectScaffoldCage,
    EffectUninstallScaffoldCage,
    EffectScaffold,
    EffectScaffoldWithoutSecurity,
    EffectUninstallScaffold,
    EffectScaffoldStairs,
    EffectScaffoldStairsWithoutSecurity,
    EffectUninstallScaffoldStairs,
    EffectAdvanceWall,
    EffectCeil,
    EffectDigTrench,
    EffectFillTrench,
    EffectVerticalExcavation,
    EffectBallast,
    EffectBuildSmallWall,
    EffectBuildRoofWall,
    EffectTextureWall,
    EffectTextureDoublesidedWall,
    EffectTextureFrame,
    EffectTextureGround,
    EffectTextureGroundWithBorders,
    EffectAppearance,
    EffectDisappearance,
    EffectBuildPier,
    EffectBuildCrossBeam,
    EffectBuildBetweenBeam,
    EffectBuildParallelBeam,
    EffectBuildStairs,
    EffectBuildLargeStairs,
    EffectBuildOutsideStairs,
    EffectBuildLift,
    EffectBuildLiftMachinery,
    EffectBuildPenthouseFence,
    EffectInstallBanch,
    EffectFillConcrete,
    EffectUninstallBanch,
    EffectCofferedPostBanchPose,
    EffectCofferedPostConcreteFill,
    EffectCofferedPostBanchTakeAway,
    EffectBuildSmallBassin,
    EffectBuildLargeBassin,
    EffectBuildRadiatorElectric,
    EffectBuildRadiatorWater,
    EffectBuildLamp,
    EffectBuildElectricBox,
    EffectBuildAlarmBox,
    EffectBuildCamera,
    EffectExcavationExternalLinking,
    EffectTextureAllSidesOfWall,
    EffectUpdateAreaAvailabilityForBuildingSite,
    EffectScaffoldStairsNoEntrance,
    EffectUninstallScaffoldStairsNoEntrance,
    EffectNone
};
extern const char* const EffectKindNames[];

enum WhereKind : int32_t {
    WhereOnce,
    WhereNearestDelivery,
    WhereEach,
    WhereEachInsider,
    WhereEachExternal,
    WhereEachWithDecrease,
    WhereEachExternalWithDecrease,
    WhereEachLowest,
    WhereEachLowestWithDecrease,
    WhereBoundaryWallInner,
    WhereBoundaryWallOuter,
    WhereBoundaryWallOuterEven,
    WhereBoundaryWallOuterOdd,
    WhereSectorWallInner,
    WhereSectorWallOuter,
    WhereFixedSectorWallOuter,
    WhereFixedSectorOutsideWallOuter,
    WhereInternalWallInner,
    WhereInternalWallOuter,
    WhereEnveloppeWallInner,
    WhereEnveloppeWallOuter,
    WhereScaffoldOutsideStairs,
    WhereScaffoldInsideStairs,
    WherePiers,
    WherePiersInternal,
    WhereFoundationPiles,
    WhereCrossBeam,
    WhereBetweenBeam,
    WhereParallelBeam,
    WhereEachInnerWindow,
    WhereEachOuterWindow,
    WhereEachInnerDoor,
    WhereEachOuterDoor,
    WhereFreeNearShaft,
    WhereFreeNearChimney,
    WhereFreeAtWindow,
    WhereFreeNearDoor,
    WhereFreeSolitary,
    WhereFreeAtCorner,
    WhereBanchAllWalls,
    WhereBanchInternalWalls,
    WhereBanchEnveloppeWalls,
    WhereScaffoldWallInner,
    WhereScaffoldWallOuter,
    WhereBalconyWall,
    WhereGroundSmallWallOuter,
    WhereGroundScaffoldWallOuter,
    WhereGroundScaffoldOutsideStairs,
    WhereNone
};
extern const char* const WhereKindNames[];

enum TaskOrder : int32_t { OrderReading, OrderReadingChinese, OrderWalls, OrderDiggingQuarters, OrderNone };
extern const char* const TaskOrderNames[];

// The words select a floor mask through FloorSelectorMasks; the mask is what is kept.
enum FloorSelector : int32_t {
    FloorLowest,
    FloorUnderGround,
    FloorGround,
    FloorAboveGround,
    FloorHighest,
    FloorAll,
    FloorSelectorNone
};
extern const char* const FloorSelectorNames[];
extern const int32_t FloorSelectorMasks[];
enum FloorMask : int32_t {
    LowestMask = 1,
    UnderGroundMask = 2,
    GroundMask = 4,
    AboveGroundMask = 8,
    HighestMask = 16,
    AllFloorsMask = 31
};

enum PlacePosition : int32_t {
    PlaceOnCase,
    PlaceOnCaseToWall,
    PlaceInFront,
    PlaceDiggingPosition,
    PlaceDiggingPositionOnSide,
    PlaceDiggingPositionUnder,
    PlaceNearestGround,
    PlaceCustom,
    PlaceUnset
};
extern const char* const PlacePositionNames[];

// Also the side code of tile cells.
enum OriginSide : int32_t {
    SideNorth,
    SideEast,
    SideSouth,
    SideWest,
    SideNorthEast,
    SideNorthWest,
    SideSouthEast,
    SideSouthWest,
    SideFloor,
    SideNone
};
extern const char* const OriginSideNames[];

enum ConcurrencyScope : int32_t { ConcurrencyAll, ConcurrencyFloor, ConcurrencySector, ConcurrencyNone };
extern const char* const ConcurrencyScopeNames[];

// The three need lists of a schema definition.
enum NeedLevel : int32_t { NeedBelow, NeedCurrent, NeedAbove, NeedLevelCount };
extern const char* const NeedLevelNames[];

enum BuildStep : int32_t {
    StepNotStarted,
    StepFoundation,
    StepStructure,
    StepShell,
    StepSecondWork,
    StepInteriorFinishings,
    StepExteriorFinishings,
    StepNone
};
extern const char* const BuildStepNames[];

enum EngineKind : int32_t {
    EngineDigging,
    EngineDrilling,
    EngineFerrying,
    EngineCompact,
    EngineCrane,
    EngineDeepDigging,
    EngineNone
};
extern const char* const EngineKindNames[];

enum Profession : int32_t {
    ProfessionWorkerAll,
    ProfessionMasonGeneral,
    ProfessionCarpenterGeneral,
    ProfessionWoodplatemanGeneral,
    ProfessionTechnicianGeneral,
    ProfessionDecoratorGeneral,
    ProfessionDriverGeneral,
    ProfessionMasonFormSetter,
    ProfessionMasonPrefabrication,
    ProfessionCarpenterSteel,
    ProfessionCarpenterRoofer,
    ProfessionWoodplatemanDoorsAndWindows,
    ProfessionWoodplatemanWalls,
    ProfessionTechnicianPlumber,
    ProfessionTechnicianElectrician,
    ProfessionDecoratorPaintAndCarpet,
    ProfessionDecoratorTilesetter,
    ProfessionDriverFerrying,
    ProfessionDriverDigging,
    ProfessionNone
};
extern const char* const ProfessionNames[];

enum BuildingClearingState : int32_t {
    ClearingNoTalus,
    ClearingDigging,
    ClearingPresent,
    ClearingClearFloor,
    ClearingFloorCleared,
    ClearingClearToGround,
    ClearingBuildingCleared,
    ClearingNone
};
extern const char* const BuildingClearingStateNames[];

enum MarkerRange : int32_t { MarkerFloor, MarkerRangeNone };
extern const char* const MarkerRangeNames[];

// The room layers of the building scene, as the rules name them. 9 passed to an
// effect means the effect's own output room.
extern const char* const RuleRoomLayerNames[];
constexpr int32_t RuleRoomLayerDefault = 0;
constexpr int32_t RuleRoomLayerBuilding = 4;

// No lego component: one past the highest component type.
constexpr int32_t NoLegoComponent = 661;

// The comparisons of a value condition, as saved.
enum ConditionOperator : int16_t { OperatorEqual, OperatorGreater, OperatorLess, OperatorDifferent, OperatorCount };

// The position of the word in its list; Toolbox::ConversionError for any other text.
int32_t ReadWord(const char* const* table, const std::string& word);
// A ","-separated list of floor words, as masks in list order.
std::vector<int32_t> ReadFloorMasks(const std::string& words);

} // namespace Build
