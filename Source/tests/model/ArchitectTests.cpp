/*
 * Drives an Architect built from three small rule texts against fake services: look-ups, sizes
 * computed from selected options, duplicated sector types, message relays and saves. Each test
 * gets a fresh architect from SetUp, changes it through Select or its own methods, then checks
 * what it returns or the strings the fake services collected in call order. The name registries
 * are static and outlive a test, so ids are looked up by name and a refused load has to leave the
 * registries as they were. The save tests write one architect to bytes and read them into another,
 * built from the same or altered texts.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ArchitectFakes.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/UnknownChoiceParameters.h"
#include "Construction/Choices/UnknownSheathingParameters.h"
#include "Construction/Jobs/JobElement.h"
#include "Core/Messages/CraneMoveMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/IntShortMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextPair.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/TextValueMessage.h"
#include "SaveBytes.h"
#include "Tools/ValueNotFoundError.h"

using namespace Build;
using ArchitectFakes::Files;
using ArchitectFakes::FoundationSet;
using ArchitectFakes::OptionId;
using ArchitectFakes::Services;
using ArchitectFakes::SetId;
using ArchitectFakes::ValueId;
using Tarnwick::Fakes::Bytes;

namespace {
// The id is also the position in the registry's name list; the last test uses it as an index when
// it alters that list.
int32_t KeyFactorId(const std::string& name) { return NameRegistry::KeyFactors().GetId(name, true); }

// A small building: a base type with a condition on its own set, the structure set and key factors.
const std::string Rules = std::string(FoundationSet) + R"(
  <CHOICESET name="Structure">
    <OPTION name="Wrap"><VALUE name="Brick" default="true"/><VALUE name="Glass"/></OPTION>
  </CHOICESET>
  <RULE name="Office">
    <SCHEMA name="s"><TASK name="t">
      <TASKCONDITION option="Door" value="Wide"/>
      <TASKCONDITION choiceset="Structure" option="Wrap" value="Brick"/>
    </TASK></SCHEMA>
  </RULE>
  <SECTOR name="Office">
    <OPTION name="Door"><VALUE name="Standard" default="true"/><VALUE name="Wide"/></OPTION>
    <OPTION name="WallSheathing"><VALUE name="Paint"/></OPTION>
  </SECTOR>
  <RULE name="Shaft"/><SECTOR name="Shaft"/>)";
// An option written alone is looked up in the set of the sector type being asked, while
// "Structure,Wrap" names the set first and gives the same answer for the whole building. The
// fractions in 2.9 and 3.5 are deliberate: the sizes come out as whole numbers, 2 and 3, so
// rounding up would show.
const std::string KeyFactors = R"(<K>
  <KEYFACTOR name="door_size_factor" option="Door"><FACTORVALUE value="Wide" factor="2.9"/></KEYFACTOR>
  <KEYFACTOR name="window_ground_size_factor" option="Structure,Wrap"><FACTORVALUE value="Brick" factor="3.5"/></KEYFACTOR>
  <KEYFACTOR name="window_floor_size_factor" option="Structure,Wrap"><FACTORVALUE value="Brick" factor="2"/></KEYFACTOR>
</K>)";
// Paint matches the value of the Office's WallSheathing option, which gives that set an entry
// among the sheathing materials for the duplication test to compare.
const std::string Finishings = R"(<F><SHEATHING name="Paint"><MATERIAL name="PlasterPlate"/></SHEATHING></F>)";

// A job element that is no sub-task: the architect's task messages pass it by.
class Element : public JobElement {
public:
    // Without an owner the element is the top of its chain; the message test builds a chain of
    // three this way.
    explicit Element(std::shared_ptr<JobElement> owner = nullptr) : m_owner(std::move(owner)) {}
    void OnStart() override { ++starts; }
    void OnFinish() override { ++finishes; }
    std::shared_ptr<JobElement> GetOwner() const override { return m_owner; }
    int starts = 0, finishes = 0;

private:
    std::shared_ptr<JobElement> m_owner;
};
} // namespace

// Members are destroyed in reverse order of declaration, so the architect goes before the files
// and services it was built with. Keep it declared last.
class ArchitectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only Office gets a noise factor of its own. Shaft has none, so the same question asked
        // of Shaft shows the neutral 1.0.
        services.AddType("Office", {{KeyFactorId("noise"), 0.5f}});
        services.AddType("Shaft");
        architect = std::make_unique<Architect>(services, files.Write(Rules, KeyFactors, Finishings));
    }
    // Works on the architect's own set through a reference, so the next key factor or condition
    // asked sees the new value. Set, option and value must exist already; the names are turned
    // into ids here.
    void Select(const std::string& set, const std::string& option, const std::string& value) {
        Option& o = architect->GetChoiceSet(SetId(set)).GetOption(OptionId(option));
        o.SelectValue(o.GetValue(ValueId(value)), true);
    }

    Services services;
    Files files;
    std::unique_ptr<Architect> architect;
};

TEST_F(ArchitectTest, LookUps) {
    // Indices follow the order of the rules in the text: Office is 0, Shaft is 1.
    EXPECT_EQ(architect->GetMetaJobIndex(architect->GetMetaJob("Shaft")), 1);
    MetaJob unknown;
    unknown.name = "nope";
    // An unknown job gives 0, which is also the index of Office, so a caller can't tell from the
    // index alone that the job was missing.
    EXPECT_EQ(architect->GetMetaJobIndex(unknown), 0);
    // Addresses are compared, not contents: both look-ups have to lead to the same stored rule,
    // not to a copy.
    EXPECT_EQ(&architect->GetMetaJobAt(1), &architect->GetMetaJob("Shaft"));
    EXPECT_EQ(architect->GetBallastRule().name, "Office");
    EXPECT_THROW(architect->GetMetaJob("nope"), Architect::UnknownMetaJobParameters);
    EXPECT_THROW(architect->GetSheathingType("nope"), Choices::UnknownSheathingParameters);
    EXPECT_THROW(architect->GetChoiceSetByName("neverRegisteredAnywhere"), Tarnwick::ValueNotFoundError);
    EXPECT_FALSE(architect->HasChoiceSet("neverRegisteredAnywhere"));
    EXPECT_TRUE(architect->HasChoiceSet("Office"));
    EXPECT_EQ(&architect->GetChoiceSetForSectorInfo(services.GetSectorInfo("Office")),
              &architect->GetChoiceSet(SetId("Office")));

    // Recording the same schema and floor twice is allowed and changes nothing the query can see.
    // The query depends on the floor as well: 7 is done on floor 2 but not on floor 1.
    architect->RecordSchemaDone(2, 7);
    architect->RecordSchemaDone(2, 7);
    EXPECT_TRUE(architect->IsDoneOnFloor(2, 7));
    EXPECT_FALSE(architect->IsDoneOnFloor(1, 7));
}

TEST_F(ArchitectTest, KeyFactorsDoorsAndWindows) {
    // Listed value, unlisted value, unknown key factor answered by the sector type.
    EXPECT_EQ(architect->GetDoorSize("Office"), 1);
    // Door starts at Standard, which the factor doesn't list, so the size was 1. With Wide the
    // factor is 2.9 and the size is cut down to 2.
    Select("Office", "Door", "Wide");
    EXPECT_EQ(architect->GetDoorSize("Office"), 2);
    EXPECT_FLOAT_EQ(architect->GetKeyFactorValue(KeyFactorId("noise"), "Office"), 0.5f);
    EXPECT_FLOAT_EQ(architect->GetKeyFactorValue(KeyFactorId("noise"), "Shaft"), 1.0f);
    // An empty list gives 1, the neutral start of a product. With both factors it is 0.5 from the
    // sector type times 2.9 from the selected door, 1.45.
    EXPECT_FLOAT_EQ(architect->GetKeyFactorProduct({}, "Office"), 1.0f);
    EXPECT_FLOAT_EQ(architect->GetKeyFactorProduct({KeyFactorId("noise"), KeyFactorId("door_size_factor")}, "Office"),
                    1.45f);
    // Shaft has no Door option at all. That is an error, unlike an option whose selected value is
    // merely unlisted.
    EXPECT_THROW(architect->GetDoorSize("Shaft"), Choices::UnknownChoiceParameters);

    EXPECT_EQ(architect->GetDefaultWindowSize(), 2);
    // Below ground there are no windows whatever the wrap. Floor 0 uses the ground factor, 3.5 cut
    // to 3, and floor 3 uses the factor for upper floors, 2.
    EXPECT_EQ(architect->GetWindowSize(-1), 0);
    EXPECT_EQ(architect->GetWindowSize(0), 3);
    EXPECT_EQ(architect->GetWindowSize(3), 2);
    // Glass is listed in neither window factor. For windows an unlisted value means size 0, where
    // for doors it meant 1.
    Select("Structure", "Wrap", "Glass");
    EXPECT_EQ(architect->GetWindowSize(0), 0);
    EXPECT_EQ(architect->GetWindowSize(3), 0);
}

TEST_F(ArchitectTest, SectorTypesAreDuplicatedAndRemoved) {
    // Selected before duplicating, so that the copy can be seen to take over the current value and
    // not the default, Standard.
    Select("Office", "Door", "Wide");
    // Asking for a name reserves nothing; the number moves on to 1 only once a set called Office0
    // exists.
    EXPECT_EQ(architect->MakeUniqueSetName("Office"), "Office0");
    ChoiceSet& first = architect->DuplicateSectorType(services.GetSectorInfo("Office"));
    EXPECT_EQ(first.GetId(), SetId("Office0"));
    EXPECT_EQ(architect->MakeUniqueSetName("Office"), "Office1");
    // A copy of the copy is named after the type it stands for.
    architect->DuplicateSectorType(services.GetSectorInfo("Office0"));
    EXPECT_TRUE(architect->HasChoiceSet("Office1"));

    const MetaJob& copy = architect->GetMetaJob("Office0");
    EXPECT_TRUE(copy.playerMade);
    const MetaTask& task = copy.schemas[0].tasks[0];
    // The first condition names no set and so belongs to the rule's own set; in the copy it has to
    // point to Office0, or the player's type would obey the doors of Office. The second names the
    // structure set, which all types share, and must stay as it is.
    EXPECT_EQ(task.conditions[0].choiceSet, SetId("Office0"));
    EXPECT_EQ(task.conditions[1].choiceSet, NameRegistry::StructureSet);
    // Holds because the copy took over Wide and Structure still has its default, Brick. It would
    // fail if either the value or the set id had been lost in copying.
    EXPECT_TRUE(task.ConditionsHold(*architect, 0, SetId("Office0"), NameRegistry::NoChoiceSet));
    EXPECT_EQ(first.GetOption(OptionId("Door")).GetCurrentValue().GetName(), "Wide");
    EXPECT_EQ(architect->GetSheathingMaterials().at(SetId("Office0")),
              architect->GetSheathingMaterials().at(SetId("Office")));
    // Name and base differ here: the copy of Office0 is numbered in the Office series but still
    // records Office0 as its direct base.
    EXPECT_EQ(services.GetSectorInfo("Office1").GetBaseTypeName(), "Office0");
    EXPECT_EQ(services.calls, (std::vector<std::string>{"added Office0", "added Office1"}));

    // Office0 is removed while Office1, copied from it, still exists. Rule, choice set, materials
    // and sector info of Office0 all have to go, and Office1 has to survive the loss of its base.
    architect->RemoveSectorType(services.GetSectorInfo("Office0"));
    EXPECT_FALSE(architect->HasChoiceSet("Office0"));
    EXPECT_THROW(architect->GetMetaJob("Office0"), Architect::UnknownMetaJobParameters);
    EXPECT_FALSE(architect->GetSheathingMaterials().count(SetId("Office0")));
    EXPECT_THROW(services.GetSectorInfo("Office0"), Tarnwick::Error);
    EXPECT_EQ(services.calls.back(), "removed from floors Office0");
    EXPECT_EQ(architect->GetRules().back().name, "Office1");
}

TEST_F(ArchitectTest, TaskMessagesAndModeRelays) {
    // Owners run from other through task to job, so a handler that climbed the chain would find
    // elements to start or finish.
    auto job = std::make_shared<Element>();
    auto task = std::make_shared<Element>(job);
    auto other = std::make_shared<Element>(task);
    TaskMessage done(MSG_TASK_STATE_CHANGED, other);
    done.first = 2;
    Tarnwick::PostMessage(done);
    TaskMessage finished(MSG_TASK_FINISHED, other);
    Tarnwick::PostMessage(finished);
    // The counters are added up because one sum of zero proves that none of them moved.
    EXPECT_EQ(other->starts + other->finishes + task->finishes, 0);

    // Only the address matters: it stands for a sector type that is merely passed on, and a null
    // pointer in the same message is relayed as no sector.
    int type = 0;
    TextValueMessage scouring(MSG_MODE_SCOURING, "talus", 3, 7);
    PointerMessage sector(MSG_MODE_SECTOR, &type), none(MSG_MODE_SECTOR, nullptr), zone(MSG_MODE_ZONE, &type);
    IntPairMessage facility(MSG_MODE_PLACE_FACILITY, 1, 12);
    MessageTextPair crane(MSG_MODE_PLACE_CRANE, "Crane01", "crane", 4);
    IntShortMessage item(MSG_MODE_PLACE_ITEM, 5, 6);
    CraneMoveMessage move(MSG_MODE_MOVE_CRANE, nullptr, {8, 0, 9}, {1, 0, 0});
    for (Tarnwick::Message* message :
         std::vector<Tarnwick::Message*>{&scouring, &sector, &none, &zone, &facility, &crane, &item, &move})
        Tarnwick::PostMessage(*message);
    // The whole list is compared, so order counts and an extra call fails too, including one
    // caused by the task messages above. Some fields are dropped on the way: of the pair 1, 12 the
    // facility call shows only 12.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"scouring talus 3 7", "sector type", "sector none", "zone", "facility 12",
                                        "crane Crane01 crane 4", "item 5 6", "move crane 8"}));
}

TEST_F(ArchitectTest, SavedWithPlayerTypesLoadsAndSavesAlike) {
    // Each following line changes a different part of the saved state, so that a part left out of
    // Serialize shows up after loading.
    architect->DuplicateSectorType(services.GetSectorInfo("Office"));
    Select("Office0", "Door", "Wide");
    architect->GetChoiceSet(SetId("Office0")).Lock();
    // A negative floor is included to show that basement floors keep their sign in the save.
    architect->RecordSchemaDone(-1, 3);
    architect->RecordSchemaDone(2, 5);
    architect->GetFinishMarkers()[1] = {"Shaft", "Office"};
    architect->GetPositionFlags()["pier"][{1, 0, 2}] = true;
    const Bytes saved = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { architect->Serialize(s); });

    // A new level reads the files again, then the save over them.
    Architect loaded(services, files.Write(Rules, KeyFactors, Finishings));
    Tarnwick::Fakes::Read(saved, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetRules().size(), 3u);
    // The texts define only Office and Shaft. The third rule has to be rebuilt from the save, with
    // its condition again bound to Office0.
    EXPECT_EQ(loaded.GetRules().back().name, "Office0");
    EXPECT_TRUE(loaded.GetRules().back().playerMade);
    EXPECT_EQ(loaded.GetRules().back().schemas[0].tasks[0].conditions[0].choiceSet, SetId("Office0"));
    const ChoiceSet& set = loaded.GetChoiceSet(SetId("Office0"));
    EXPECT_TRUE(set.IsLocked());
    EXPECT_TRUE(set.IsDerived());
    EXPECT_EQ(set.GetOption(OptionId("Door")).GetCurrentValue().GetName(), "Wide");
    // Options point back to their architect. After loading, that pointer must lead to the new one
    // and not to the architect that wrote the save.
    EXPECT_EQ(set.GetOptions()[0].GetOwner(), &loaded);
    EXPECT_TRUE(loaded.IsDoneOnFloor(-1, 3));
    EXPECT_EQ(loaded.GetFinishMarkers().at(1).back(), "Office");
    EXPECT_TRUE(loaded.GetPositionFlags().at("pier").at({1, 0, 2}));
    // Writing the loaded state again must give the same bytes, which also covers fields not
    // checked one by one above.
    EXPECT_EQ(Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), saved);

    // Before version 67 a save names no player-made rule.
    const Bytes old = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { architect->Serialize(s); }, true, 66);
    Architect older(services, files.Write(Rules, KeyFactors, Finishings));
    Tarnwick::Fakes::Read(old, [&](Tarnwick::Serializer& s) { older.Serialize(s); });
    // Only the two rules from the texts remain, yet the player's choice set is still read, since
    // it is saved apart from the rules.
    EXPECT_EQ(older.GetRules().size(), 2u);
    EXPECT_TRUE(older.HasChoiceSet("Office0"));
}

TEST_F(ArchitectTest, ASaveOfOtherConstructionFilesIsRefused) {
    const Bytes saved = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { architect->Serialize(s); });
    // The files now define one rule more than the save knows.
    Architect changed(services, files.Write(Rules + "<RULE name=\"Added\"/>", KeyFactors, Finishings));
    EXPECT_THROW(Tarnwick::Fakes::Read(saved, [&](Tarnwick::Serializer& s) { changed.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);

    // A player's type whose base rule the files no longer bear.
    architect->DuplicateSectorType(services.GetSectorInfo("Office"));
    const Bytes withCopy = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { architect->Serialize(s); });
    std::string renamed = Rules;
    // The number 19 is the length of the text being replaced. Only the rule is renamed, the sector
    // keeps its name, and the number of rules stays at two, so the refusal can't come from the
    // count as it did above.
    renamed.replace(renamed.find("<RULE name=\"Office\""), 19, "<RULE name=\"Bureau\"");
    Architect moved(services, files.Write(renamed, KeyFactors, Finishings));
    EXPECT_THROW(Tarnwick::Fakes::Read(withCopy, [&](Tarnwick::Serializer& s) { moved.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);

    // A damaged registry: the well-known names are not where the program put them.
    std::vector<std::string> names = NameRegistry::ChoiceSets().GetNames();
    const Bytes damaged = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) {
        // Only the mark and the first name list are written, as the load is expected to end there.
        s.Mark("Architect");
        std::swap(names[1], names[2]);
        s.SerializeStringVector(names);
    });
    Architect other(services, files.Write(Rules, KeyFactors, Finishings));
    EXPECT_THROW(Tarnwick::Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { other.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
    // A refused load must not touch the shared registry, or later tests would find their ids
    // pointing to other names.
    EXPECT_EQ(NameRegistry::ChoiceSets().GetName(1), "Structure");

    // Key factor names that move the level's window factor, or name it twice:
    // the walls' windows would be asked of no sector type.
    const size_t window = size_t(KeyFactorId("window_ground_size_factor"));
    std::vector<std::string> elsewhere = NameRegistry::KeyFactors().GetNames(), twice = elsewhere;
    // Replaced in place, so the list keeps its length and only the name at this position is wrong.
    elsewhere[window] = "window_size";
    // Here the name is still in its place and the fault is a second entry at the end.
    twice.push_back(twice[window]);
    for (const std::vector<std::string>* factors : {&elsewhere, &twice}) {
        const Bytes renamed = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) {
            s.Mark("Architect");
            // The three lists that come before the key factors are written unchanged and in the
            // order of reading, so the load gets as far as the list under test.
            for (NameRegistry* registry : {&NameRegistry::ChoiceSets(), &NameRegistry::Options(), &NameRegistry::Values()}) {
                std::vector<std::string> kept = registry->GetNames();
                s.SerializeStringVector(kept);
            }
            std::vector<std::string> written = *factors;
            s.SerializeStringVector(written);
        });
        EXPECT_THROW(Tarnwick::Fakes::Read(renamed, [&](Tarnwick::Serializer& s) { other.Serialize(s); }),
                     Tarnwick::Serializer::InvalidStream);
        EXPECT_EQ(NameRegistry::KeyFactors().GetName(int32_t(window)), "window_ground_size_factor");
        // The first altered list has the original length, so its size serves as the expected one;
        // the longer list would show up here had it been taken over.
        EXPECT_EQ(NameRegistry::KeyFactors().GetNames().size(), elsewhere.size());
    }
}
