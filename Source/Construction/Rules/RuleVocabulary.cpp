/*
 * Holds the word lists of the construction files and turns their words into numbers. A word's
 * value is its position in its table, so the order of the entries is part of their meaning: moving
 * or inserting a word shifts the values after it. The text "end" closes each list and is not a
 * word of its own. ReadWord serves single words, while ReadFloorMasks takes a list and goes
 * through a second table, from position to mask. The rule classes call both while they read their
 * attributes.
 */
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Tools/Toolbox.h"

namespace Build {

// Counting starts at excavation with 0, then scaffold_cage with 1. A new word put before "end"
// leaves the existing values alone.
const char* const EffectKindNames[] = {"excavation",
                                       "scaffold_cage",
                                       "uninstall_scaffold_cage",
                                       "scaffold",
                                       "scaffold_without_security",
                                       "uninstall_scaffold",
                                       "scaffold_stairs",
                                       "scaffold_stairs_without_security",
                                       "uninstall_scaffold_stairs",
                                       "advance_wall",
                                       "ceil",
                                       "dig_trench",
                                       "fill_trench",
                                       "vertical_excavation",
                                       "ballast",
                                       "build_small_wall",
                                       "build_roof_wall",
                                       "texture_wall",
                                       "texture_doublesided_wall",
                                       "texture_frame",
                                       "texture_ground",
                                       "texture_ground_with_borders",
                                       "appearance",
                                       "disappearance",
                                       "build_pier",
                                       "build_cross_beam",
                                       "build_between_beam",
                                       "build_parallel_beam",
                                       "build_stairs",
                                       "build_large_stairs",
                                       "build_outside_stairs",
                                       "build_lift",
                                       "build_lift_machinery",
                                       "build_penthouse_fence",
                                       "install_banch",
                                       "fill_concrete",
                                       "uninstall_banch",
                                       "coffered_post_banch_pose",
                                       "coffered_post_concrete_fill",
                                       "coffered_post_banch_take_away",
                                       "build_small_bassin",
                                       "build_large_bassin",
                                       "build_radiator_electric",
                                       "build_radiator_water",
                                       "build_lamp",
                                       "build_electric_box",
                                       "build_alarm_box",
                                       "build_camera",
                                       "excavation_external_linking",
                                       "texture_all_sides_of_wall",
                                       "update_area_availability_for_building_site",
                                       "scaffold_stairs_no_entrance",
                                       "uninstall_scaffold_stairs_no_entrance",
                                       "end"};

// MetaTask::Read looks up the "where" attribute here; a task without it keeps WhereEach. The
// numbering starts with once 0, nearest_delivery 1, each 2. Variants such as
// boundary_wall_outer_even and boundary_wall_outer_odd are separate words with values of their
// own, not a base word with a suffix that is read apart.
const char* const WhereKindNames[] = {"once",
                                      "nearest_delivery",
                                      "each",
                                      "each_insider",
                                      "each_external",
                                      "each_with_decrease",
                                      "each_external_with_decrease",
                                      "each_lowest",
                                      "each_lowest_with_decrease",
                                      "boundary_wall_inner",
                                      "boundary_wall_outer",
                                      "boundary_wall_outer_even",
                                      "boundary_wall_outer_odd",
                                      "sector_wall_inner",
                                      "sector_wall_outer",
                                      "fixed_sector_wall_outer",
                                      "fixed_sector_outside_wall_outer",
                                      "internal_wall_inner",
                                      "internal_wall_outer",
                                      "enveloppe_wall_inner",
                                      "enveloppe_wall_outer",
                                      "scaffold_outside_stairs",
                                      "scaffold_inside_stairs",
                                      "piers",
                                      "piers_internal",
                                      "foundation_piles",
                                      "cross_beam",
                                      "between_beam",
                                      "parallel_beam",
                                      "each_inner_window",
                                      "each_outer_window",
                                      "each_inner_door",
                                      "each_outer_door",
                                      "free_near_shaft",
                                      "free_near_chimney",
                                      "free_at_window",
                                      "free_near_door",
                                      "free_solitary",
                                      "free_at_corner",
                                      "banch_all_walls",
                                      "banch_internal_walls",
                                      "banch_enveloppe_walls",
                                      "scaffold_wall_inner",
                                      "scaffold_wall_outer",
                                      "balcony_wall",
                                      "ground_small_wall_outer",
                                      "ground_scaffold_wall_outer",
                                      "ground_scaffold_outside_stairs",
                                      "end"};

// An absent "order" attribute gives a task OrderReading, also when a further element of the task
// is read.
const char* const TaskOrderNames[] = {"reading", "reading_chinese", "walls", "digging_quarters", "end"};

// This list and the masks below are parallel: a word and its mask share a position, so "ground" at
// 2 leads to GroundMask. A new selector needs an entry at the same place in both. The masks have
// seven entries, one for each of the six words and one for "end", so index 6 still lies inside the
// array.
const char* const FloorSelectorNames[] = {"lowest",  "under_ground", "ground", "above_ground",
                                          "highest", "all_floor",    "end"};
// The entry at the position of "end" is a mask too.
const int32_t FloorSelectorMasks[] = {LowestMask,  UnderGroundMask, GroundMask,   AboveGroundMask,
                                      HighestMask, AllFloorsMask,   AllFloorsMask};

// The words before nearest_ground, positions 0 to 5, are also row numbers of FixedPlaces in
// MetaPlace.cpp: in_front is 2, and row 2 holds the floor side with offset (0, 0, -1). A new fixed
// place therefore needs a row there at the same position.
const char* const PlacePositionNames[] = {"on_case",
                                          "on_case_to_wall",
                                          "in_front",
                                          "digging_position",
                                          "digging_position_on_side",
                                          "digging_position_under",
                                          "nearest_ground",
                                          "custom",
                                          "end"};

// The four sides come first, then the corners, then floor at 8. The lookup arrays in
// PlaceGeometry.cpp are laid out in this order, and their range checks rely on north being the
// first and floor the last side.
const char* const OriginSideNames[] = {"north",      "east",       "south",      "west",  "north_east",
                                       "north_west", "south_east", "south_west", "floor", "end"};

// MetaSchema reads "task_concurrency" with this list; a schema without the attribute keeps
// ConcurrencyAll.
const char* const ConcurrencyScopeNames[] = {"all", "floor", "sector", "end"};

// Same order as the need_ and explicit_need_ attribute names in MetaSchema::Read, where the level
// indexes the need lists.
const char* const NeedLevelNames[] = {"below", "current", "above", "end"};

// A schema without a "build_step" attribute keeps StepNone.
const char* const BuildStepNames[] = {"not_started", "foundation",          "structure",           "shell",
                                      "second_work", "interior_finishings", "exterior_finishings", "end"};

// MetaSubTask searches this list for the "who" attribute after the professions and compares whole
// words, so the spelling engin_ must match the construction files exactly.
const char* const EngineKindNames[] = {
    "engin_digging", "engin_drilling", "engin_ferrying", "engin_compact", "engin_crane", "engin_deep_digging", "end"};

// Searched first for "who", so a word placed both here and among the engines would count as a
// profession. The value worker_all is 0, a real profession, which is why zero can't be read as
// nobody. "none" is not in the list; MetaSubTask handles it separately and clears both profession
// and engine.
const char* const ProfessionNames[] = {
    "worker_all",           "mason_general",      "carpenter_general",      "woodplateman_general",
    "technician_general",   "decorator_general",  "driver_general",         "mason_form_setter",
    "mason_prefabrication", "carpenter_steel",    "carpenter_roofer",       "woodplateman_doors_and_windows",
    "woodplateman_walls",   "technician_plumber", "technician_electrician", "decorator_paint_and_carpet",
    "decorator_tilesetter", "driver_ferrying",    "driver_digging",         "end"};

// The values run from no_talus at 0 to building_cleared at 6.
const char* const BuildingClearingStateNames[] = {"no_talus",      "digging",         "present",          "clear_floor",
                                                  "floor_cleared", "clear_to_ground", "building_cleared", "end"};

// Even a list of one word needs its "end": the table has no null pointer that could stop a search.
const char* const MarkerRangeNames[] = {"floor", "end"};

// MetaTask reads "working_room" from this list and otherwise stays on RuleRoomLayerDefault. Upper
// and lower case are mixed here, as in actorDecoration.
const char* const RuleRoomLayerNames[] = {"default", "decoration", "markers", "blueprint",       "building",
                                          "future",  "material",   "actor",   "actorDecoration", "end"};

// The table must be closed by "end", since its length is not passed along.
int32_t ReadWord(const char* const* table, const std::string& word) { return Toolbox::GetEnumFromString(table, word); }

// Gives one mask per word, in the order of the text: "lowest,ground" yields LowestMask and
// GroundMask as two entries. They are not joined into one mask, and a repeated word gives a
// repeated entry. An empty text still counts as one empty word, so the result is never an empty
// list.
std::vector<int32_t> ReadFloorMasks(const std::string& words) {
    std::vector<int32_t> masks;
    for (const std::string& word : RuleAttributes::Split(words))
        masks.push_back(FloorSelectorMasks[ReadWord(FloorSelectorNames, word)]);
    return masks;
}

} // namespace Build
