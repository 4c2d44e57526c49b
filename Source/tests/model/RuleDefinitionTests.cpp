/*
 * Checks how rule elements are turned from attribute maps into rule objects and how those objects
 * are then evaluated. Most tests build a Meta object straight from an attribute map, with no XML
 * involved, and compare its public fields. Some call Read again on the same object to pin which
 * fields are replaced, kept or appended to. Failures are compared by their full message text.
 * Names become ids through shared registries, so expected ids are looked up there instead of being
 * written as numbers. The last test loads a whole Architect from a file, because conditions depend
 * on the values selected in it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ArchitectFakes.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Rules/FloorSelection.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaPlace.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using Attributes = RuleAttributes::AttributeMap;

namespace {
// The message of the error of that kind that reading throws, or "no error".
template <class Error>
std::string MessageOf(const std::function<void()>& read) {
    // Only the requested error type, or one derived from it, is caught. An exception of another
    // type passes through and fails the calling test, while a call that throws nothing yields text
    // that cannot equal an expected message.
    try {
        read();
    } catch (const Error& error) {
        return error.GetMessage();
    }
    return "no error";
}
// Both are pointers to instantiations of MessageOf. The first accepts conversion errors alone, the
// second the wider Tarnwick::Error, which lets one table further down mix conversion errors with
// the readers' own complaints.
const auto ConversionText = MessageOf<Toolbox::ConversionError>;
const auto ReadFailure = MessageOf<Tarnwick::Error>;
} // namespace

// Words are matched whole and by case: "Each" and "each " with a trailing space are both refused
// although "each" is known.
TEST(RuleVocabularyTest, WordsConvertExactlyAndNothingElse) {
    EXPECT_EQ(ReadWord(WhereKindNames, "each"), WhereEach);
    EXPECT_EQ(ReadWord(WhereKindNames, "ground_scaffold_outside_stairs"), WhereGroundScaffoldOutsideStairs);
    EXPECT_EQ(ReadWord(EffectKindNames, "uninstall_scaffold_stairs_no_entrance"),
              EffectUninstallScaffoldStairsNoEntrance);
    // The None values are pinned as plain numbers, so a change to a vocabulary that shifts one of
    // them fails here.
    EXPECT_EQ(WhereNone, 48);
    EXPECT_EQ(EffectNone, 53);
    EXPECT_EQ(ProfessionNone, 19);
    EXPECT_EQ(EngineNone, 6);
    // The message ends with the refused word exactly as given, so for the empty word it stops
    // after "is ".
    for (const char* word : {"Each", "end", "", "each "})
        EXPECT_EQ(ConversionText([&] { ReadWord(WhereKindNames, word); }),
                  std::string("Unable to convert XML token where value is ") + word);
}

TEST(RuleVocabularyTest, FloorWordsGiveTheirMasks) {
    // The first five words are single bits, and all_floor is their sum: 1 + 2 + 4 + 8 + 16 = 31.
    EXPECT_EQ(ReadFloorMasks("lowest,under_ground,ground,above_ground,highest,all_floor"),
              (std::vector<int32_t>{1, 2, 4, 8, 16, 31}));
    // The list is split at the comma without trimming. The second word is therefore " highest"
    // with its space, which is unknown and also explains the double space in the message.
    EXPECT_EQ(ConversionText([] { ReadFloorMasks("ground, highest"); }),
              "Unable to convert XML token where value is  highest");
}

TEST(FloorSelectionTest, EachCodeIsAnExactCategory) {
    // With these levels floor -2 is the lowest, -1 is underground, 0 is ground, 1 to 4 are above
    // ground and 5, one past the last number, is the highest.
    const FloorLevels levels{-2, 0, 4};
    struct Case {
        int16_t floor;
        std::vector<int32_t> codes;
        bool matches;
    };
    // Codes are compared as whole values, not bit by bit: code 3 combines the lowest and
    // underground bits, yet floor -2 does not match it. Several codes in a list are alternatives,
    // an empty list accepts the floor, and the all-floors code matches even floor 7, beyond the
    // highest.
    const Case cases[] = {
        {-2, {LowestMask}, true},
        {-1, {LowestMask}, false},
        {-1, {UnderGroundMask}, true},
        {-2, {UnderGroundMask}, false},
        {0, {GroundMask}, true},
        {1, {AboveGroundMask}, true},
        {4, {AboveGroundMask}, true},
        {5, {AboveGroundMask}, false},
        {5, {HighestMask}, true},
        {4, {HighestMask}, false},
        {7, {AllFloorsMask}, true},
        {-2, {3}, false},
        {0, {}, true},
        {3, {GroundMask, AboveGroundMask}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesFloorSelection(levels, c.floor, c.codes), c.matches) << c.floor;
    // Both ends of the range count. -1 to 1 contains ground floor 0 and 1 to 3 does not. A
    // reversed range such as 2 to 1 holds no floor, so it fails even with an empty code list,
    // whereas 1 to 1 is one floor and passes.
    EXPECT_TRUE(MatchesAnyFloorInRange(levels, -1, 1, {GroundMask}));
    EXPECT_FALSE(MatchesAnyFloorInRange(levels, 1, 3, {GroundMask}));
    EXPECT_FALSE(MatchesAnyFloorInRange(levels, 2, 1, {}));
    EXPECT_TRUE(MatchesAnyFloorInRange(levels, 1, 1, {}));
}

TEST(MetaJobTest, FlagsAreTrueOrYes) {
    // Flag words are case-sensitive, so "TRUE" reads as false without an error, and a flag that is
    // not given stays false. The finish list is kept as one string, comma included.
    MetaJob rule(Attributes{{"name", "r"},
                            {"is_foundation", "yes"},
                            {"is_ballast", "TRUE"},
                            {"ignore_affectation", "true"},
                            {"finish", "a,b"}});
    EXPECT_TRUE(rule.isFoundation);
    EXPECT_FALSE(rule.isBallast);
    EXPECT_TRUE(rule.ignoreAffectation);
    EXPECT_EQ(rule.finish, "a,b");
    EXPECT_FALSE(rule.playerMade);
}

TEST(MetaSchemaTest, NeedsAreRegisteredAndGrowOnRereading) {
    // The schema names itself among its needs, so the second id in the list has to be the schema's
    // own.
    MetaSchema schema(Attributes{{"name", "walls"}, {"need_below", "slab,walls"}, {"build_step", "shell"}});
    NameRegistry& names = NameRegistry::Schemas();
    EXPECT_EQ(schema.nameId, names.GetId("walls", false));
    EXPECT_EQ(schema.needs[NeedBelow], (std::vector<int32_t>{names.GetId("slab", false), schema.nameId}));
    EXPECT_EQ(schema.buildStep, StepShell);
    EXPECT_EQ(schema.taskConcurrency, ConcurrencyAll);
    // A second read appends to the needs, giving slab, walls and roof. The build step survives
    // because the new attributes do not mention it, and the concurrency changes from its default
    // because they do.
    schema.Read(Attributes{{"name", "walls"}, {"need_below", "roof"}, {"task_concurrency", "sector"}});
    EXPECT_EQ(schema.needs[NeedBelow].size(), 3u);
    EXPECT_EQ(schema.buildStep, StepShell);
    EXPECT_EQ(schema.taskConcurrency, ConcurrencySector);
}

TEST(MetaTaskTest, DefaultsAndAttributes) {
    // An empty attribute map is valid for a task, and the name falls back to "default" where a
    // sub-task would throw.
    MetaTask plain(Attributes{});
    EXPECT_EQ(plain.name, "default");
    EXPECT_EQ(plain.where, WhereEach);
    EXPECT_EQ(plain.affectedFloors, std::vector<int32_t>{AllFloorsMask});
    EXPECT_EQ(plain.patchWidth, 1);
    EXPECT_EQ(plain.heightDuplication, MetaTask::DuplicateSingle);
    EXPECT_FALSE(plain.hasFloorIconFixed);

    // Two values here are deliberately irregular. "Up" is not a recognised height duplication and
    // quietly falls back to single, unlike an unknown "where", which throws. "-2.9" is cut toward
    // zero and gives -2, not -3.
    MetaTask task(Attributes{{"name", "t"},
                             {"patch", "3"},
                             {"where", "piers"},
                             {"order", "walls"},
                             {"affect_floor", "ground,highest"},
                             {"height_duplication", "Up"},
                             {"floor_icon_fixed", "-2.9"},
                             {"working_room", "building"},
                             {"start_talus_progress", "digging"},
                             {"worker_modifiers", "a,b"}});
    // A single patch number sets only the width; the depth stays 0.
    EXPECT_EQ(task.patchWidth, 3);
    EXPECT_EQ(task.patchDepth, 0);
    EXPECT_EQ(task.where, WherePiers);
    EXPECT_EQ(task.order, OrderWalls);
    EXPECT_EQ(task.affectedFloors, (std::vector<int32_t>{GroundMask, HighestMask}));
    EXPECT_EQ(task.heightDuplication, MetaTask::DuplicateSingle);
    EXPECT_TRUE(task.hasFloorIconFixed);
    EXPECT_EQ(task.floorIconFixed, -2);
    EXPECT_EQ(task.workingRoom, 4);
    EXPECT_EQ(task.startTalusProgress, "digging");
    EXPECT_EQ(task.workerModifiers, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(MetaTask(Attributes{{"floor_icon_fixed", "2.9"}, {"height_duplication", "down"}}).floorIconFixed, 2);

    // Re-reading resets what the element does not repeat and adds to the lists.
    task.Read(Attributes{{"name", "t"}, {"affect_floor", "lowest"}});
    // The fields do not behave alike on a second read: order returns to its default and the fixed
    // floor icon is dropped, but where keeps "piers". Lowest is added behind the two floors
    // already listed.
    EXPECT_EQ(task.order, OrderReading);
    EXPECT_FALSE(task.hasFloorIconFixed);
    EXPECT_EQ(task.affectedFloors, (std::vector<int32_t>{GroundMask, HighestMask, LowestMask}));
    EXPECT_EQ(task.where, WherePiers);
    EXPECT_EQ(ConversionText([] {
                  MetaTask(Attributes{{"where", "Each"}});
              }),
              "Unable to convert XML token where value is Each");
}

TEST(MetaTaskTest, TilingExclusionsByFloor) {
    // A leading # means one floor lower, stored as offset -1. The exclusions start as Stairs at 0,
    // Stairs at -1 and Lift at 0; including "#Stairs" removes only the second, and "Shaft" matches
    // nothing and is ignored. Names and offsets are parallel lists, so an entry must be added to
    // or removed from both together.
    MetaTask task(Attributes{{"exclude_from_tiling", "Stairs,#Stairs,Lift"}, {"include_in_tiling", "#Stairs,Shaft"}});
    EXPECT_EQ(task.tilingExclusionNames, (std::vector<std::string>{"Stairs", "Lift"}));
    EXPECT_EQ(task.tilingExclusionFloorOffsets, (std::vector<int16_t>{0, 0}));
    // The new entry is appended as Lift at -1 and stands beside the existing Lift at 0, since the
    // same name with another offset is a separate exclusion.
    task.Read(Attributes{{"exclude_from_tiling", "#Lift"}});
    EXPECT_EQ(task.tilingExclusionFloorOffsets, (std::vector<int16_t>{0, 0, -1}));
}

TEST(MetaSubTaskTest, ReadingAndItsErrors) {
    // The "who" word selects either an engine or a profession, and the other one stays at its None
    // value. The accident and work quantity attributes each start with a number; what follows the
    // first comma is the accident text in one case and a list of key factor names in the other.
    MetaSubTask crane(Attributes{{"name", "lift"},
                                 {"who", "engin_crane"},
                                 {"animation", "drive,work,lift"},
                                 {"weight", "2"},
                                 {"accident", "0.25,%name fell"},
                                 {"work_quantity", "1.5,kf_a,kf_b"},
                                 {"tool", "none"}});
    EXPECT_EQ(crane.engine, EngineCrane);
    EXPECT_EQ(crane.profession, ProfessionNone);
    EXPECT_FLOAT_EQ(crane.accidentProbability, 0.25f);
    EXPECT_EQ(crane.accidentText, "%name fell");
    EXPECT_FLOAT_EQ(crane.workQuantity, 1.5f);
    EXPECT_EQ(crane.workKeyFactors, (std::vector<int32_t>{NameRegistry::KeyFactors().GetId("kf_a", false),
                                                          NameRegistry::KeyFactors().GetId("kf_b", false)}));
    // "none" switches the tool off, but the word itself is still stored, so callers have to test
    // usesTool and not whether the text is empty.
    EXPECT_FALSE(crane.usesTool);
    EXPECT_EQ(crane.tool, "none");
    EXPECT_FLOAT_EQ(crane.tiredness, 1.0f);

    MetaSubTask mason(Attributes{{"name", "m"}, {"who", "mason_general"}, {"animation", "a,b,c"}, {"weight", "1"}});
    EXPECT_EQ(mason.profession, ProfessionMasonGeneral);
    mason.Read(Attributes{{"name", "m"}, {"who", "nobody"}});
    EXPECT_EQ(mason.profession, ProfessionMasonGeneral); // neither list, not "none": nothing changes
    // "none" is a real instruction and clears the profession read earlier, in contrast to the
    // unknown word above.
    mason.Read(Attributes{{"name", "m"}, {"who", "none"}});
    EXPECT_FALSE(mason.HasPerformer());

    // A sub-task without performer needs no animation, but a weight.
    EXPECT_EQ(MetaSubTask(Attributes{{"name", "n"}, {"weight", "1"}}).weight, 1);
    struct Case {
        Attributes attributes;
        const char* text;
    };
    // Each entry breaks one requirement. Two animation names are too few where three are accepted,
    // and a missing weight gives the same message as a weight of 0.
    const Case cases[] = {
        {{{"weight", "1"}}, "each SUBTASK node must have a \"name\" attribute."},
        {{{"name", "n"}, {"who", "mason_general"}, {"animation", "a,b"}, {"weight", "1"}},
         "every SUBTASK node must have some \"animation\" defined."},
        {{{"name", "n"}, {"who", "none"}}, "every SUBTASK node must have some \"weight\" > 0 defined."},
        {{{"name", "n"}, {"weight", "0"}}, "every SUBTASK node must have some \"weight\" > 0 defined."},
        {{{"type", "ballast "}}, "Unable to convert XML token where value is ballast "},
        {{}, "Every EFFECT node must have some \"type\" specified."},
    };
    // The position in the table decides the type: the first four entries build a sub-task, the
    // last two an effect. A new sub-task case must go before them and the 4 must grow with it. The
    // casts to void give both branches of the conditional the same type.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(ReadFailure([&] { i < 4 ? (void)MetaSubTask(c.attributes) : (void)MetaEffect(c.attributes); }),
                  c.text);
    }
}

TEST(MetaEffectTest, OutputRoomAndLegoPieces) {
    // The default output room depends on the effect type: 0 for ballast, but 4 for scaffold, the
    // same number the word "building" gives.
    EXPECT_EQ(MetaEffect(Attributes{{"type", "ballast"}}).outputRoom, 0);
    EXPECT_EQ(MetaEffect(Attributes{{"type", "ballast"}, {"output_room", "building"}}).outputRoom, 4);
    EXPECT_EQ(MetaEffect(Attributes{{"type", "scaffold"}}).outputRoom, 4);
    // One piece name fills the first slot and leaves the second at NoLegoComponent.
    MetaEffect wall(Attributes{{"type", "appearance"}, {"lego_custom", "Wall_Main"}, {"floor_effect_modifier", "-1"}});
    EXPECT_EQ(wall.legoCustom[0], 9);
    EXPECT_EQ(wall.legoCustom[1], NoLegoComponent);
    EXPECT_EQ(wall.floorEffectModifier, -1);
    EXPECT_TRUE(wall.entrance);
    MetaEffect pair(
        Attributes{{"type", "ceil"}, {"lego_custom", "Unknown,Floor02"}, {"add_available_building_site_area", "yes"}});
    // An unknown piece name becomes 0 and not NoLegoComponent, and it does not keep the second
    // name from being read.
    EXPECT_EQ(pair.legoCustom[0], 0);
    EXPECT_EQ(pair.legoCustom[1], 8);
    EXPECT_EQ(pair.borderLego, NoLegoComponent);
    EXPECT_TRUE(pair.addsAvailableBuildingSiteArea);
}

TEST(MetaPlaceTest, KindsGiveTheirSideAndOffset) {
    struct Case {
        Attributes attributes;
        int32_t side;
        BlockVector offset, floorOffset;
    };
    // The named kinds bring their own side and offset, while "custom" takes them from the
    // attributes. Vectors may be wrapped in round or square brackets and separated by commas or
    // bars, and a missing third number counts as 0, so "(1, 2)" gives 1, 2, 0.
    const Case cases[] = {
        {{{"name", "on_case"}}, SideFloor, {0, 0, 0}, {0, 0, 0}},
        {{{"name", "in_front"}}, SideFloor, {0, 0, -1}, {0, 0, 0}},
        {{{"name", "digging_position_under"}}, SideSouthEast, {3, -1, 3}, {0, 0, 0}},
        {{{"name", "nearest_ground"}}, SideNorth, {0, 0, 0}, {0, 0, 0}},
        {{{"name", "custom"}, {"offset_origin_side", "west"}, {"offset", "(1, 2)"}, {"floor_offset", "[0|1|-1]"}},
         SideWest,
         {1, 2, 0},
         {0, 1, -1}},
    };
    for (const Case& c : cases) {
        MetaPlace place(c.attributes);
        EXPECT_EQ(place.originSide, c.side);
        EXPECT_EQ(place.offset, c.offset);
        EXPECT_EQ(place.floorOffset, c.floorOffset);
    }
}

TEST(MetaPlaceTest, ResolveOnATile) {
    // A 5 x 3 presence box.
    TileFrame south{10, 20, 5, 3, SideSouth};
    // The middle uses integer halves: x = 10 + 5 / 2 = 12 and z = 20 + 3 / 2 = 21. The east side
    // is the last cell inside the box, 10 + 5 - 1 = 14.
    EXPECT_EQ(GetTileSideAnchor(south, 2, SideFloor), BlockVector(12, 2, 21));
    EXPECT_EQ(GetTileSideAnchor(south, 2, SideEast), BlockVector(14, 2, 21));
    TileFrame north{10, 20, 5, 3, SideNorth};
    EXPECT_EQ(GetTileSideAnchor(north, 2, SideSouth), BlockVector(12, 2, 20));
    // A diagonal side yields no offset at all. A turn to the east maps x, z to z, -x, so 1, 2
    // becomes 2, -1.
    EXPECT_EQ(RotatePlaceOffset({4, 1, -3}, {0, 0, 0}, 0, SideSouthWest), BlockVector(0, 0, 0));
    EXPECT_EQ(RotatePlaceOffset({1, 0, 2}, {0, 0, 0}, 0, SideEast), BlockVector(2, 0, -1));

    // in_front on a tile facing north: one cell toward -z turned half round.
    MetaPlace front(Attributes{{"name", "in_front"}});
    // The middle of the box is z = 21, and the offset -1 turned half round adds 1, giving 22.
    EXPECT_EQ(front.Resolve(north, 1, 1), BlockVector(12, 1, 22));
    MetaPlace raised(Attributes{
        {"name", "custom"}, {"offset_origin_side", "floor"}, {"offset", "0,0,0"}, {"floor_offset", "0,1,0"}});
    // With a floor offset of 1 the height is the last argument, 3, and not the 1 before it; x and
    // z stay in the middle.
    EXPECT_EQ(raised.Resolve(south, 1, 3), BlockVector(12, 3, 21));
}

TEST(MetaTaskTest, ConditionsHoldOnTheSelectedValues) {
    ArchitectFakes::Services services;
    ArchitectFakes::Files files;
    // The two sets differ only in their default for Floor, tiles in Office and carpet in Office0,
    // so a result reveals which set was consulted.
    Build::Architect architect(services, files.Write(std::string(ArchitectFakes::FoundationSet) + R"(
      <CHOICESET name="Office">
        <OPTION name="Floor"><VALUE name="tiles" default="true"/><VALUE name="carpet"/></OPTION>
      </CHOICESET>
      <CHOICESET name="Office0">
        <OPTION name="Floor"><VALUE name="tiles"/><VALUE name="carpet" default="true"/></OPTION>
      </CHOICESET>)"));
    NameRegistry& sets = NameRegistry::ChoiceSets();
    const int32_t office = sets.GetId("Office", false), copy = sets.GetId("Office0", false);
    auto task = [&](const std::string& values, std::vector<int32_t> floors = {}) {
        MetaTask t(Attributes{{"name", "t"}});
        t.conditions.push_back({office, NameRegistry::Options().GetId("Floor", false), values, std::move(floors)});
        return t;
    };
    struct Case {
        std::string values;
        std::vector<int32_t> floors;
        int16_t floor;
        int32_t substitute;
        bool holds;
    };
    // A leading "!" negates the value, and comma-separated values are alternatives. A condition
    // limited to the ground floor fails on floor 1 even though its value is selected; it is not
    // skipped there.
    const Case cases[] = {
        {"tiles", {}, 0, NameRegistry::NoChoiceSet, true},
        {"carpet", {}, 0, NameRegistry::NoChoiceSet, false},
        {"!carpet", {}, 0, NameRegistry::NoChoiceSet, true},
        {"!tiles", {}, 0, NameRegistry::NoChoiceSet, false},
        {"wood,tiles", {}, 0, NameRegistry::NoChoiceSet, true},
        {"carpet", {}, 0, copy, true}, // the substitute set is consulted
        {"tiles", {GroundMask}, 1, NameRegistry::NoChoiceSet, false},
        {"tiles", {GroundMask}, 0, NameRegistry::NoChoiceSet, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(task(c.values, c.floors).ConditionsHold(architect, c.floor, office, c.substitute), c.holds)
            << c.values << " on " << c.floor;
    // A task without conditions holds.
    EXPECT_TRUE(MetaTask(Attributes{}).ConditionsHold(architect, 0, office, NameRegistry::NoChoiceSet));
    // Neither Office set declares "wood"; using it in a condition is enough to have it in the
    // registry.
    EXPECT_TRUE(NameRegistry::Values().Has("wood"));
}
