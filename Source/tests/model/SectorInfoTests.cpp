/*
 * Tests how sector types are read from attribute lists, queried, scored, counted and saved, and
 * how connections between them are read and matched. Definitions are checked alone, from
 * attributes; tests that look types up by name or save references to them first make a
 * CurrentProject, because both go through the project that is current. Attribute rules are laid
 * out as tables of cases, with a label or the expected message naming the row that fails. Some
 * checks also read the shared log, which can already hold entries from earlier work.
 */
#include <gtest/gtest.h>
#include <functional>
#include <list>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::Attributes;
using SectorFixtures::CurrentProject;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Adds a name and a category only where the case gives none, since emplace keeps an existing key.
// The second argument is the index at which the ecology weight is stored among the quality
// weights.
SectorDefinition Define(Attributes attributes, int32_t ecology = 3) {
    attributes.emplace("name", "Room");
    attributes.emplace("category", "SectorHome");
    return SectorDefinition(attributes, ecology);
}
} // namespace

TEST(SectorDefinitionTest, NameAndCategoryAloneGiveTheDefaults) {
    const SectorDefinition d = Define({});
    EXPECT_EQ(d.name, "Room");
    EXPECT_EQ(d.categoryIndex, SectorCategories::Home);
    EXPECT_TRUE(d.tracable && d.canBuildOn && d.needScaffold && d.inside && d.floorInterfaceNeeded);
    EXPECT_FALSE(d.external || d.isLift || d.isStairs || d.isBalcony || d.allowBalcony || d.useStackedChoiceset);
    // The ones at 0 and 1 are fixed defaults; the one at 3 is there because Define passes 3 as the
    // ecology index.
    EXPECT_EQ(d.qualityWeights, (std::array<int32_t, 9>{1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.minArea, 0);
    // -1 stands for a maximum that was not given, whereas a missing minimum is 0. Code that
    // compares an area with the maximum has to test for -1 first.
    EXPECT_EQ(d.maxArea, -1);
    EXPECT_EQ(d.minThickness, 0);
    EXPECT_EQ(d.maxThickness, -1);
    EXPECT_EQ(d.geometry, SectorGeometries::VariableSize);
    EXPECT_EQ(d.geometryName, "variablesize");
    EXPECT_EQ(d.size, GridPoint(0, 0));
    EXPECT_EQ(d.stackPolicy, StackPolicies::None);
    EXPECT_FALSE(d.IsStackable());
    EXPECT_TRUE(d.affectFloor.empty() && d.stackedOver.empty() && d.stackedUnder.empty() && d.forbidden.empty());
    // A factor without a weight of its own counts as 1, so multiplying by it changes nothing.
    EXPECT_EQ(d.GetFactorWeight(4), 1.0f);
}

TEST(SectorDefinitionTest, ReadsAttributesAsTheFilesWriteThem) {
    // Each row carries its own predicate, so that one table can check different fields; the label
    // is printed when the predicate fails.
    struct Case {
        Attributes attributes;
        int32_t ecology;
        std::function<bool(const SectorDefinition&)> holds;
        const char* what;
    };
    // Only "true" and "yes" in lower case are true. "True" or "1" therefore turns off a flag such
    // as tracable, which is on by default. External turns inside off unless inside is given as
    // well. With ecology index 1 the ecology weight 7 takes the place of the usage weight 4.
    // Numbers are read up to the first character that does not fit: "2x" is 2, "x" is 0 and "3.9"
    // is 3 for a size.
    const Case cases[] = {
        {{{"external", "true"}}, 3, [](auto& d) { return d.external && !d.inside; }, "external alone"},
        {{{"external", "yes"}, {"inside", "yes"}}, 3, [](auto& d) { return d.external && d.inside; }, "both"},
        {{{"tracable", "True"}, {"can_build_on", "1"}, {"is_lift", "yes"}},
         3,
         [](auto& d) { return !d.tracable && !d.canBuildOn && d.isLift; },
         "only true and yes are true"},
        {{{"weight_quality_usage", "4"}, {"weight_quality_ecology", "7"}},
         1,
         [](auto& d) { return d.qualityWeights[1] == 7 && d.qualityWeights[3] == 0; },
         "ecology on the usage index"},
        {{{"weight_quality_life", "2x"}, {"weight_quality_ecology", "x"}, {"needed_quantity", " 12 rooms"}},
         6,
         [](auto& d) { return d.qualityWeights[0] == 2 && d.qualityWeights[6] == 0 && d.neededQuantity == 12; },
         "leading integers"},
        {{{"geometry", "fixedsize"}, {"size", "3.9,2"}, {"placement_mesh_ok", "Ok.mesh"}},
         3,
         [](auto& d) { return d.IsFixedSize() && d.size == GridPoint(3, 2) && d.placementMeshOk == "Ok.mesh"; },
         "fixed size truncated"},
        {{{"size", "3,2"}, {"placement_mesh_ok", "Ok.mesh"}},
         3,
         [](auto& d) { return d.size == GridPoint(0, 0) && d.placementMeshOk.empty(); },
         "size only for fixed size"},
        {{{"stack_policy", "auto"}},
         3,
         [](auto& d) {
             // Auto puts the type's own name in both lists, and that alone makes it stackable.
             return d.stackedOver == std::vector<std::string>{"Room"} &&
                    d.stackedUnder == std::vector<std::string>{"Room"} && d.IsStackable();
         },
         "auto stacks over itself"},
        {{{"stacked_over", "Hall,,Flat ,"}},
         3,
         [](auto& d) {
             // The empty item between the commas is dropped, but the blank after Flat stays part
             // of the name.
             return d.stackedOver == std::vector<std::string>{"Hall", "Flat "} && d.IsStackable();
         },
         "lists drop empty items and keep blanks"},
        {{{"specific_policy", "Hall,none"}}, 3, [](auto& d) { return d.specificPolicies.empty(); }, "needs a policy"},
        {{{"affect_floor", "ground,highest,all_floor"}},
         3,
         [](auto& d) {
             // The masks stay separate entries in the order of the attribute and are not merged,
             // although 31 already contains the bits of 4 and 16.
             return d.affectFloor == std::vector<int32_t>{4, 16, 31};
         },
         "floor masks in order"},
        {{{"ratio_against_facade", "0.25"}, {"forbidden", "Hall"}},
         3,
         [](auto& d) { return d.ratioAgainstFacade == 0.25f && d.forbidden == std::vector<std::string>{"Hall"}; },
         "ratio and forbidden"},
    };
    // Going through Define lets a row list only the attributes it is about.
    for (const Case& c : cases) EXPECT_TRUE(c.holds(Define(c.attributes, c.ecology))) << c.what;
}

TEST(SectorDefinitionTest, RefusesWhatItCannotRead) {
    struct Case {
        Attributes attributes;
        bool zobrel; // a ZobrelError, else a conversion error
        const char* message;
    };
    // The messages quote the value untrimmed, so " highest" shows two blanks in a row. The last
    // row also sets stack_policy, because specific policies are not read without one.
    const Case cases[] = {
        {{{"category", "SectorHome"}},
         true,
         "Some attribute in SECTOR node is missing (required are : name and category)."},
        {{{"name", "Room"}}, true, "Some attribute in SECTOR node is missing (required are : name and category)."},
        {{{"name", "Room"}, {"category", "SectorHome"}, {"geometry", "fixedsize"}},
         true,
         "You must specify size attribute for all fixed size SECTOR nodes"},
        {{{"name", "Room"}, {"category", "sectorHome"}},
         false,
         "Unable to convert XML token where value is sectorHome"},
        {{{"name", "Room"}, {"category", "SectorHome"}, {"affect_floor", "ground, highest"}},
         false,
         "Unable to convert XML token where value is  highest"},
        {{{"name", "Room"}, {"category", "SectorHome"}, {"geometry", "fixed"}},
         false,
         "Unable to convert XML token where value is fixed"},
        {{{"name", "Room"}, {"category", "SectorHome"}, {"stack_policy", "always"}},
         false,
         "Unable to convert XML token where value is always"},
        {{{"name", "Room"}, {"category", "SectorHome"}, {"stack_policy", "auto"}, {"specific_policy", "Hall,never"}},
         false,
         "Unable to convert XML token where value is never"},
    };
    for (const Case& c : cases) {
        try {
            // Built directly and not through Define, which would fill in the name and category
            // that some rows leave out on purpose.
            SectorDefinition(c.attributes, 3);
            // Reached only when the constructor accepts the attributes.
            ADD_FAILURE() << c.message;
        } catch (const Tarnwick::ZobrelError& e) {
            // Missing attributes raise a ZobrelError and unreadable values a ConversionError. Both
            // handlers check the flag, so an error of the wrong kind fails even if its text
            // matches.
            EXPECT_TRUE(c.zobrel) << c.message;
            EXPECT_EQ(e.GetMessage(), c.message);
            EXPECT_EQ(e.GetSourceFile(), "Source/Mechanics/SectorInfo");
        } catch (const Toolbox::ConversionError& e) {
            EXPECT_FALSE(c.zobrel) << c.message;
            EXPECT_EQ(e.GetMessage(), c.message);
        }
    }
}

TEST(SectorDefinitionTest, BoundsAndFactorWeightsFromTheChildElements) {
    SectorDefinition d = Define({});
    // The bounds are whole numbers and 40.5 is cut to 40. The next call gives no maximum, which
    // leaves that bound at -1.
    d.SetAreaBounds(Attributes{{"min", "4"}, {"max", "40.5"}});
    d.SetThicknessBounds(Attributes{{"min", "2"}});
    EXPECT_EQ(d.minArea, 4);
    EXPECT_EQ(d.maxArea, 40);
    EXPECT_EQ(d.minThickness, 2);
    EXPECT_EQ(d.maxThickness, -1);
    // Names the key-factor registry does not hold yet are added to it.
    NameRegistry& keyFactors = NameRegistry::KeyFactors();
    // Passing true registers the name and false only looks it up. Registering one name beforehand
    // covers both a known factor and one that the reading has to add.
    const int32_t known = keyFactors.GetId("sector_weight_known", true);
    d.ReadFactorWeights(Attributes{{"sector_weight_known", "0.5"}, {"sector_weight_new", "2x"}});
    ASSERT_TRUE(keyFactors.Has("sector_weight_new"));
    EXPECT_EQ(d.GetFactorWeight(known), 0.5f);
    EXPECT_EQ(d.GetFactorWeight(keyFactors.GetId("sector_weight_new", false)), 2.0f);
    // The count is one past the last id, so no weight can exist for it and the neutral 1 comes
    // back.
    EXPECT_EQ(d.GetFactorWeight(int32_t(keyFactors.GetCount())), 1.0f);
    // There are nine quality weights, 0 to 8. An index past them gives 0, unlike the factor
    // weights, which fall back to 1.
    EXPECT_EQ(d.GetQualityWeight(9), 0);
}

TEST(SectorDefinitionTest, StackingQueriesAnswerByTypeName) {
    CurrentProject project;
    SectorInfo& hall = project.AddType("Hall");
    SectorInfo& flat = project.AddType("Flat", {{"forbidden", "Hall"}});
    // The specific policies are pairs of type name and policy. They override the general one for
    // Hall and Flat, while other types and null get auto.
    SectorInfo& stairs = project.AddType("Stairs", {{"stack_policy", "auto"},
                                                    {"specific_policy", "Hall,none,Flat,side_effect"},
                                                    {"stacked_under", "Hall,Flat"},
                                                    {"stacked_over", "Flat"}});
    const SectorDefinition& d = stairs.GetDefinition();
    EXPECT_EQ(d.GetStackPolicy(&hall), StackPolicies::None);
    EXPECT_EQ(d.GetStackPolicy(&flat), StackPolicies::SideEffect);
    EXPECT_EQ(d.GetStackPolicy(&stairs), StackPolicies::Auto);
    EXPECT_EQ(d.GetStackPolicy(nullptr), StackPolicies::Auto);
    EXPECT_TRUE(d.IsStackedOver(flat));
    EXPECT_FALSE(d.IsStackedOver(hall));
    EXPECT_TRUE(d.IsStackedUnder(hall));
    // Without a type to fit, the first name in stacked_under is taken, here Hall.
    EXPECT_EQ(d.FindStackedUnderSector(nullptr), &hall);
    // The list is tried in order. Hall is passed over because Flat forbids it, so the search goes
    // on to the second name, Flat itself.
    EXPECT_EQ(d.FindStackedUnderSector(&flat), &flat); // flat forbids the hall
    EXPECT_EQ(d.FindStackedUnderSector(&hall), &hall);
    // Adding a type with an unknown name in its list succeeds. Names are resolved only when the
    // query runs, so the error appears there and not on loading.
    project.AddType("Lost", {{"stacked_under", "Nowhere"}});
    EXPECT_THROW(project.GetSectorInfo("Lost").GetDefinition().FindStackedUnderSector(nullptr),
                 NoSectorInfoWithThisName);
}

TEST(SectorCategoryTest, NamesAndIndexes) {
    EXPECT_EQ(GetCategoryFromString("SectorCommunication"), 0);
    EXPECT_EQ(GetCategoryFromString("SectorEmpty"), 8);
    EXPECT_EQ(GetCategoryName(4), std::string("SectorHome"));
    EXPECT_EQ(GetCategoryName(9), std::string("end"));
    // Indexes past the last category give "end" instead of failing.
    EXPECT_EQ(GetCategoryName(12), std::string("end"));
    // "end" is what GetCategoryName gives for a bad index, yet it is not accepted as a category.
    // Unknown names give None and a log entry here; no exception is thrown.
    for (const char* other : {"end", "Balcony"}) {
        EXPECT_EQ(GetCategoryFromString(other), SectorCategories::None);
        EXPECT_NE(Fakes::ReadLog().find(std::string("GetCategoryFromString failed with category ") + other),
                  std::string::npos);
    }
}

TEST(SectorInfoTest, TheDefaultTypeIsTheEmptyOne) {
    const std::unique_ptr<SectorInfo> empty = CreateDefaultSectorInfo();
    const SectorDefinition& d = empty->GetDefinition();
    EXPECT_EQ(empty->GetName(), "SectorEmpty");
    EXPECT_EQ(d.categoryIndex, SectorCategories::Empty);
    EXPECT_FALSE(d.canBuildOn || d.needScaffold);
    // The default type keeps its ecology weight at index 6, where the definitions made by Define
    // have it at 3.
    EXPECT_EQ(d.qualityWeights[6], 1);
    EXPECT_EQ(d.qualityWeights[3], 0);
    EXPECT_FALSE(empty->IsAlias());
    // A type that is not an alias is its own target, so callers can go through GetTarget without
    // asking first.
    EXPECT_EQ(&empty->GetTarget(), empty.get());
    EXPECT_EQ(empty->GetBaseTypeName(), "");
}

TEST(SectorInfoTest, KeyFactorScoresAreWeightedMeansOfTheChoices) {
    CurrentProject project;
    SectorInfo& type = project.AddType("Office");
    const SectorInfo* posted = nullptr;
    SectorFixtures::MessageRecorder recorder({MSG_SECTOR_INFO_CHANGED}, [&](const Tarnwick::Message& m) {
        // The recorder takes a single id, which is what allows the static cast to the message
        // class that goes with it.
        posted = static_cast<const PointerMessage&>(m).GetValueAs<SectorInfo>();
    });
    SectorInfo::ChoiceOption a, b;
    a.weights = {1, 0, 2, 0, 0, 0, 0, 0, 0};
    a.scores = {4, 5, 1, 0, 0, 0, 0, 0, 0};
    b.weights = {3, 0, 2, 0, 0, 0, 0, 0, 0};
    b.scores = {2, 5, 3, 0, 0, 0, 0, 0, 0};
    type.ComputeKeyFactorScores({a, b});
    // Index 0 is (1 * 4 + 3 * 2) / (1 + 3) = 2.5 and index 2 is (2 * 1 + 2 * 3) / 4 = 2. At index
    // 1 both weights are 0, and the result is 0 despite the scores of 5, so there is no division
    // by zero.
    EXPECT_EQ(type.GetKeyFactorScores(), (std::array<float, 9>{2.5f, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(posted, &type);
    // An empty list sets the scores back to 0 instead of keeping the old ones, and it still posts
    // the change, which makes two messages.
    type.ComputeKeyFactorScores({});
    EXPECT_EQ(type.GetKeyFactorScores(), (std::array<float, 9>{}));
    EXPECT_EQ(recorder.ids.size(), 2u);
}

TEST(SectorInfoTest, SavesNameScoresAndCounters) {
    CurrentProject project;
    SectorInfo& type = project.AddType("Office");
    // With a single option of weight 1 the scores equal its values. Nine different numbers would
    // show any swapped or missing entry after loading.
    type.ComputeKeyFactorScores({SectorInfo::ChoiceOption{{1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}});
    // The arguments are the floor and the change: 3 on floor 2 and 1 on floor -1 make a total of
    // 4. Floors may be negative.
    project.ChangeSectorCount(type, 2, 3);
    project.ChangeSectorCount(type, -1, 1);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { type.Serialize(s); });
    // Starts without a name or counts, so what is compared below can only come from the save.
    SectorInfo loaded("", SectorDefinition());
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetName(), "Office");
    EXPECT_EQ(loaded.GetKeyFactorScores(), type.GetKeyFactorScores());
    EXPECT_EQ(loaded.GetCounts().total, 4);
    EXPECT_EQ(loaded.GetCount(2), 3);
    EXPECT_EQ(loaded.GetCount(-1), 1);
    // A floor that was never counted reads as 0.
    EXPECT_EQ(loaded.GetCount(7), 0);
}

// Before version 58 the scores came after the counters and are skipped.
TEST(SectorInfoTest, AVersion57SaveKeepsTheScores) {
    using Fakes::Cat;
    using Fakes::Le32;
    // Nine floats of 3.0, chosen to differ from the 1.0 that the type holds before loading.
    const Fakes::Bytes floats =
        Cat({Le32(0x40400000), Le32(0x40400000), Le32(0x40400000), Le32(0x40400000), Le32(0x40400000), Le32(0x40400000),
             Le32(0x40400000), Le32(0x40400000), Le32(0x40400000)});
    // In order: the version, the name with its length, a 16-bit total of 2, a map with one entry
    // of floor 5 and count 2, the old scores, and a mark to check the position.
    const Fakes::Bytes bytes = Cat({Le32(57),
                                    Le32(6),
                                    {'O', 'f', 'f', 'i', 'c', 'e'},
                                    {2, 0},
                                    Fakes::Hash("MapCollection"),
                                    Le32(1),
                                    Le32(5),
                                    {2, 0},
                                    Fakes::Hash("EndMapCollection"),
                                    floats,
                                    Fakes::Hash("After")});
    CurrentProject project;
    SectorInfo& type = project.AddType("Office");
    // Set before loading, because the test is about whether these scores survive it.
    type.ComputeKeyFactorScores({SectorInfo::ChoiceOption{{1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}}});
    Tarnwick::Fakes::WriteBytes("v57.sav", bytes);
    Tarnwick::Serializer s;
    uint32_t version = 0;
    s.Open("v57.sav", Tarnwick::Stream::ReadMode, version);
    s.SetMarksEnabled(true);
    type.Serialize(s);
    // The mark lies right behind the floats, so it is met only if loading has stepped over exactly
    // nine of them.
    s.Mark("After");
    s.Close();
    // Still 1.0 and not the 3.0 of the save: the old scores are read past, while the counters are
    // taken over.
    EXPECT_EQ(type.GetKeyFactorScore(0), 1.0f);
    EXPECT_EQ(type.GetCounts().total, 2);
    EXPECT_EQ(type.GetCount(5), 2);
}

TEST(ProjectTest, SectorTypeReferencesAreIndexesOfTheCurrentProject) {
    CurrentProject project;
    project.AddType("Hall");
    ISectorInfo* office = &project.AddType("Office");
    ISectorInfo* none = nullptr;
    // Indexes follow the order in which types were added, so a save depends on the project keeping
    // that order.
    EXPECT_EQ(project.GetSectorInfoIndex(*office), 1);
    EXPECT_EQ(&project.GetSectorInfoForIndex(1), office);
    EXPECT_THROW(project.GetSectorInfoForIndex(2), Tarnwick::Error);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) {
        SerializeSectorInfoRef(s, office);
        SerializeSectorInfoRef(s, none);
    });
    // Both start with the opposite of what is expected, so a read that leaves its argument alone
    // would fail. The null reference must overwrite a pointer that is already set.
    ISectorInfo* a = nullptr;
    ISectorInfo* b = office;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) {
        SerializeSectorInfoRef(s, a);
        SerializeSectorInfoRef(s, b);
    });
    EXPECT_EQ(a, office);
    EXPECT_EQ(b, nullptr);
    // A project with fewer types than the save names.
    Fakes::Bytes damaged = bytes;
    // A save with nothing in it shows how long the header is. The four bytes after it are the
    // mark, and the reference follows.
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    // The project has two types, so 7 is out of range. From a stream this is an InvalidStream, not
    // the plain error of the direct look-up.
    damaged[header + 4] = 7; // after the mark
    ISectorInfo* c = nullptr;
    EXPECT_THROW(Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { SerializeSectorInfoRef(s, c); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(SectorConnexionTest, ReadsConnectionElements) {
    CurrentProject project;
    ISectorInfo& hall = project.AddType("Hall");
    ISectorInfo& office = project.AddType("Office");
    struct Case {
        Attributes attributes;
        ConnexionType type;
        bool mandatory;
        int32_t size;
        bool warned;
    };
    // The type is matched in lower case only: "Door" or no type at all gives a window and a
    // warning. Mandatory takes "yes" and "true" but not "1". Sizes are leading integers, so
    // "12abc" is 12 and "abc" is 0, and 70000 shows that they are not cut to 16 bits.
    const Case cases[] = {
        {{{"sector_a", "Hall"}, {"type", "door"}}, ConnexionTypes::Door, false, 0, false},
        {{{"sector_a", "Hall"}, {"type", "Door"}, {"mandatory", "yes"}}, ConnexionTypes::Window, true, 0, true},
        {{{"sector_a", "Hall"}, {"mandatory", "true"}, {"size", "12abc"}}, ConnexionTypes::Window, true, 12, true},
        {{{"sector_a", "Hall"}, {"type", "window"}, {"mandatory", "1"}, {"size", "abc"}},
         ConnexionTypes::Window,
         false,
         0,
         false},
        {{{"sector_a", "Hall"}, {"type", "door"}, {"size", "70000"}}, ConnexionTypes::Door, false, 70000, false},
    };
    for (const Case& c : cases) {
        // The log only grows, so its length before the row separates the row's own warnings from
        // earlier ones.
        const size_t logged = Fakes::ReadLog().size();
        const SectorConnexion connexion(project, c.attributes);
        EXPECT_EQ(&connexion.GetSectorA(), &hall);
        // A missing sector_b is allowed and leaves the second end open; a missing sector_a is
        // refused further down.
        EXPECT_EQ(connexion.GetSectorB(), nullptr);
        EXPECT_EQ(connexion.GetType(), c.type);
        EXPECT_EQ(connexion.IsMandatory(), c.mandatory);
        EXPECT_EQ(connexion.GetSize(), c.size);
        const std::string log = Fakes::ReadLog().substr(logged);
        // Compared both ways, so an unexpected warning fails the row just as a missing one does.
        EXPECT_EQ(log.find(" is not a valid connection type") != std::string::npos, c.warned) << log;
    }
    EXPECT_NE(Fakes::ReadLog().find("Type Door is not a valid connection type"), std::string::npos);
    // No first sector, a type the project lacks, and a second sector in the wrong case. The texts
    // expected for them stand in the same order in the array below.
    const Attributes refused[] = {
        {{"type", "door"}}, {{"sector_a", "Flat"}}, {{"sector_a", "Hall"}, {"sector_b", "hall"}}};
    const char* values[] = {"", "Flat", "hall"};
    for (size_t i = 0; i < 3; ++i) {
        try {
            SectorConnexion(project, refused[i]);
            ADD_FAILURE() << values[i];
        } catch (const Toolbox::ConversionError& e) {
            EXPECT_EQ(e.GetMessage(), std::string("Unable to convert XML token where value is ") + values[i]);
        }
    }
    const SectorConnexion between(project, {{"sector_a", "Hall"}, {"sector_b", "Office"}, {"type", "door"}});
    EXPECT_EQ(&between.GetSectorA(), &hall);
    EXPECT_EQ(between.GetSectorB(), &office);
}

TEST(SectorConnexionTest, LinksTheirTypesBothWays) {
    CurrentProject project;
    ISectorInfo& hall = project.AddType("Hall");
    ISectorInfo& office = project.AddType("Office");
    ISectorInfo& flat = project.AddType("Flat");
    project.ReadConnectionElement({{"sector_a", "Hall"}, {"sector_b", "Office"}, {"type", "door"}});
    // Without a sector_b this connection has one named end and can join Flat to any type.
    project.ReadConnectionElement({{"sector_a", "Flat"}, {"type", "window"}});
    const SectorConnexion& pair = *project.GetConnexions()[0];
    const SectorConnexion& any = *project.GetConnexions()[1];
    EXPECT_TRUE(pair.Links(hall, office) && pair.Links(office, hall));
    EXPECT_FALSE(pair.Links(hall, flat) || pair.Links(hall, hall));
    // The open end matches every type, Flat included, but one of the two must be Flat, so Hall
    // with Office fails.
    EXPECT_TRUE(any.Links(flat, hall) && any.Links(office, flat) && any.Links(flat, flat));
    EXPECT_FALSE(any.Links(hall, office));
    EXPECT_TRUE(pair.LinksInfo(office) && any.LinksInfo(flat));
    // Being linkable is not enough here: the open connection accepts Hall at its free end, but
    // LinksInfo answers only for a type it names.
    EXPECT_FALSE(any.LinksInfo(hall));
    EXPECT_EQ(pair.GetOther(hall), &office);
    EXPECT_EQ(pair.GetOther(office), &hall);
    // Null means that the type is not an end of the pair. The open connection gives null for its
    // own type too, so the result alone does not tell the two cases apart.
    EXPECT_EQ(pair.GetOther(flat), nullptr);
    EXPECT_EQ(any.GetOther(flat), nullptr);
    std::list<const SectorConnexion*> found;
    project.GetConnexionsBetween(flat, office, found);
    // Only the open connection qualifies, since the pair does not name Flat.
    EXPECT_EQ(found, (std::list<const SectorConnexion*>{&any}));
    found.clear();
    project.GetConnexions(office, found);
    // The search by a single type goes by named ends, so the open connection is left out although
    // it could link Office to Flat.
    EXPECT_EQ(found, (std::list<const SectorConnexion*>{&pair}));
}
