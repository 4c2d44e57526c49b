/*
 * Tests a choice model in which every option has one selected value, and values open or close
 * depending on selections in the same set or another. The fixture writes rules as XML and builds
 * an architect from them; the tests then drive it through the helpers or directly through its
 * sets. A notified selection reaches the other sets as a message, and they may re-validate and
 * send messages in turn, which recorders count. Further tests cover foundation rules that follow
 * the ground, copied sets with their message subscriptions, and the byte stream in which sets are
 * saved.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ArchitectFakes.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/UnknownChoiceParameters.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "LogReader.h"
#include "SaveBytes.h"
#include "Tools/ValueNotFoundError.h"

using namespace Build;
using ArchitectFakes::Files;
using ArchitectFakes::FoundationSet;
using ArchitectFakes::OptionId;
using ArchitectFakes::Recorder;
using ArchitectFakes::Services;
using ArchitectFakes::SetId;
using ArchitectFakes::ValueId;

namespace {

const std::string& Selected(Architect& architect, const std::string& set, const std::string& option) {
    return architect.GetChoiceSet(SetId(set)).GetOption(OptionId(option)).GetCurrentValue().GetName();
}

// With `notify` left on, the other sets have re-validated by the time this returns, so tests can
// check the whole cascade on the next line. With false only this selection changes and no change
// message is counted.
void Select(Architect& architect, const std::string& set, const std::string& option, const std::string& value,
            bool notify = true) {
    Option& o = architect.GetChoiceSet(SetId(set)).GetOption(OptionId(option));
    o.SelectValue(o.GetValue(ValueId(value)), notify);
}

// Asks the value itself, so the answer covers both its conditions and its lock.
bool Available(Architect& architect, const std::string& set, const std::string& option, const std::string& value) {
    return architect.GetChoiceSet(SetId(set)).GetOption(OptionId(option)).GetValue(ValueId(value)).IsAvailable();
}
} // namespace

// Pins the ids that code uses as constants. If a registry gave "foundation" another id, a lookup
// such as GetChoiceSet(NameRegistry::FoundationSet) would no longer find that set.
TEST(NameRegistryTest, WellKnownNamesHoldTheirIds) {
    EXPECT_EQ(NameRegistry::ChoiceSets().GetId("", false), NameRegistry::NoChoiceSet);
    EXPECT_EQ(NameRegistry::ChoiceSets().GetId("foundation", false), NameRegistry::FoundationSet);
    EXPECT_EQ(NameRegistry::Options().GetId("Resistance", false), NameRegistry::ResistanceOption);
    EXPECT_EQ(NameRegistry::Values().GetId("piles", false), NameRegistry::PilesValue);

    NameRegistry registry;
    // Ids count up from 0 in the order in which names first appear, and the flag allows an unknown
    // name to be added. Asking for "a" again must give 0, not a third id.
    EXPECT_EQ(registry.GetId("a", true), 0);
    EXPECT_EQ(registry.GetId("b", true), 1);
    EXPECT_EQ(registry.GetId("a", true), 0);
    EXPECT_EQ(registry.GetName(1), "b");
    EXPECT_THROW(registry.GetId("c", false), Tarnwick::ValueNotFoundError);
    EXPECT_THROW(registry.GetName(2), Tarnwick::ValueNotFoundError);
    // Still two: the failed lookup of "c" must not leave an entry behind.
    EXPECT_EQ(registry.GetCount(), 2u);
}

// Two sets whose values depend on each other's selections.
class ChoiceModelTest : public ::testing::Test {
protected:
    // Each call replaces the architect, so references taken from an earlier one end here.
    void Load(const std::string& rules) { architect = std::make_unique<Architect>(services, files.Write(rules)); }

    // Declared before `architect` and therefore destroyed after it. The order matters because the
    // architect goes on reading these services after construction, as the foundation test shows by
    // changing hardRock later.
    Services services;
    Files files;
    std::unique_ptr<Architect> architect;
};

TEST_F(ChoiceModelTest, ConditionsCompareNamesAsText) {
    // A condition without a choiceset looks at its own set, and one without an operator tests for
    // equality. Several conditions on the same option are alternatives: size has one value at a
    // time, so is10or9 could never hold if both were required.
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="A">
        <OPTION name="size"><VALUE name="10" default="true"/><VALUE name="9"/></OPTION>
        <OPTION name="extra">
          <VALUE name="always"/>
          <VALUE name="below9"><VALUECONDITION option="size" value="9" operator="&lt;"/></VALUE>
          <VALUE name="above9"><VALUECONDITION option="size" value="9" operator="&gt;"/></VALUE>
          <VALUE name="not10"><VALUECONDITION option="size" value="10" operator="&lt;&gt;"/></VALUE>
          <VALUE name="is10or9"><VALUECONDITION option="size" value="10"/><VALUECONDITION option="size" value="9"/></VALUE>
          <VALUE name="never"><VALUECONDITION option="size" value="11" operator="=="/></VALUE>
        </OPTION>
      </CHOICESET>)");
    struct Case {
        const char* value;
        bool availableWith10, availableWith9;
    };
    // As text "10" sorts before "9", because '1' comes before '9'. So below9 is open with size 10
    // and above9 is closed, the reverse of a numeric comparison. With size 9 both are closed,
    // since "9" is neither less nor greater than itself. No value of size is called "11", so
    // "never" stays shut.
    const Case cases[] = {{"always", true, true}, {"below9", true, false}, {"above9", false, false},
                          {"not10", false, true}, {"is10or9", true, true}, {"never", false, false}};
    for (const Case& c : cases) EXPECT_EQ(Available(*architect, "A", "extra", c.value), c.availableWith10) << c.value;
    // No message goes out, yet the second round must see the new size: availability follows the
    // selection and does not wait for a notification.
    Select(*architect, "A", "size", "9", false);
    for (const Case& c : cases) EXPECT_EQ(Available(*architect, "A", "extra", c.value), c.availableWith9) << c.value;

    Value& always = architect->GetChoiceSet(SetId("A")).GetOption(OptionId("extra")).GetValue(ValueId("always"));
    // This value has no conditions, so the lock alone closes it.
    always.SetLocked(true);
    EXPECT_FALSE(always.IsAvailable());
}

TEST_F(ChoiceModelTest, SelectionCascadesToTheOtherSets) {
    // B and C name no default and start on their first values, whose conditions hold while A has
    // brick. The option without values in C must not disturb re-validation, and D has a single
    // value, so nothing can replace it once it closes.
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="A">
        <OPTION name="wrap"><VALUE name="brick" default="true"/><VALUE name="glass"/></OPTION>
      </CHOICESET>
      <CHOICESET name="B">
        <OPTION name="blind">
          <VALUE name="none"><VALUECONDITION choiceset="A" option="wrap" value="brick"/></VALUE>
          <VALUE name="shutter"/>
        </OPTION>
      </CHOICESET>
      <CHOICESET name="C">
        <OPTION name="paint">
          <VALUE name="plain"><VALUECONDITION choiceset="B" option="blind" value="none"/></VALUE>
          <VALUE name="dark"/>
        </OPTION>
        <OPTION name="empty"/>
      </CHOICESET>
      <CHOICESET name="D">
        <OPTION name="stuck"><VALUE name="only"><VALUECONDITION choiceset="A" option="wrap" value="brick"/></VALUE></OPTION>
      </CHOICESET>)");
    // Created after loading, so the counts start with the selection below.
    Recorder recorder({MSG_CHOICE_CHANGED});
    Select(*architect, "A", "wrap", "glass");
    // A changed B, and B's change changed C; D has nothing available and keeps its value.
    EXPECT_EQ(Selected(*architect, "B", "blind"), "shutter");
    EXPECT_EQ(Selected(*architect, "C", "paint"), "dark");
    EXPECT_EQ(Selected(*architect, "D", "stuck"), "only");
    // One message each from A, B and C. D kept its selection and sends none.
    EXPECT_EQ(recorder.counts[MSG_CHOICE_CHANGED], 3);

    // A set ignores its own change: without notification nobody re-validates.
    Select(*architect, "A", "wrap", "brick", false);
    EXPECT_EQ(recorder.counts[MSG_CHOICE_CHANGED], 3);
}

TEST_F(ChoiceModelTest, CyclicConditionsComeToAnEnd) {
    // Each set wants the other's first value; every re-validation undoes the other.
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="P">
        <OPTION name="p">
          <VALUE name="p1"><VALUECONDITION choiceset="Q" option="q" value="q2"/></VALUE>
          <VALUE name="p2"><VALUECONDITION choiceset="Q" option="q" value="q1"/></VALUE>
        </OPTION>
      </CHOICESET>
      <CHOICESET name="Q">
        <OPTION name="q">
          <VALUE name="q1"><VALUECONDITION choiceset="P" option="p" value="p1"/></VALUE>
          <VALUE name="q2"><VALUECONDITION choiceset="P" option="p" value="p2"/></VALUE>
        </OPTION>
      </CHOICESET>)");
    // Starting from p1 and q1, choosing p2 closes q1, so Q moves to q2. That closes p2 and P
    // returns to p1, which closes q2 and sends Q back to q1, and p1 closes again: the round would
    // repeat without end.
    Select(*architect, "P", "p", "p2");
    // The log entry shows that the chain was cut off. Which values remain selected is left open,
    // because that depends on where the cut falls.
    EXPECT_NE(ReadLog().find("Choice conditions keep changing each other's selections"), std::string::npos);
    // Later changes re-validate again.
    Select(*architect, "P", "p", "p1");
}

TEST_F(ChoiceModelTest, LockingOnceKeepsTheSelections) {
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="A"><OPTION name="wrap"><VALUE name="brick"/><VALUE name="glass" default="true"/></OPTION></CHOICESET>)");
    Recorder recorder({MSG_CHOICE_SET_CHANGED});
    ChoiceSet& set = architect->GetChoiceSet(SetId("A"));
    // Locking closes the values that are not selected. The selected glass stays available, so a
    // later re-validation has no reason to move away from it.
    set.Lock();
    set.Lock();
    // The second Lock finds the set locked already and must not announce a change again.
    EXPECT_EQ(recorder.counts[MSG_CHOICE_SET_CHANGED], 1);
    EXPECT_TRUE(set.IsLocked());
    EXPECT_FALSE(Available(*architect, "A", "wrap", "brick"));
    EXPECT_TRUE(Available(*architect, "A", "wrap", "glass"));
    set.Revalidate();
    EXPECT_EQ(Selected(*architect, "A", "wrap"), "glass");
}

TEST_F(ChoiceModelTest, RemovingAValueKeepsTheSelectedOne) {
    Load(
        std::string(FoundationSet) +
        R"(<CHOICESET name="A"><OPTION name="o"><VALUE name="x"/><VALUE name="y"/><VALUE name="z" default="true"/></OPTION></CHOICESET>)");
    Option& option = architect->GetChoiceSet(SetId("A")).GetOption(OptionId("o"));
    // Removing x shifts the later values down by one. The selected z was at index 2 and must now
    // be found at 1; an unadjusted index would point past the two values that remain.
    option.RemoveValue(ValueId("x"));
    EXPECT_EQ(option.GetCurrentValue().GetName(), "z");
    EXPECT_EQ(option.GetSelectedIndex(), 1);
    // The name "x" still has an id after the removal, so it is the option that refuses it.
    // Likewise "depth" below is an option of the foundation set, but not of A.
    EXPECT_THROW(option.RemoveValue(ValueId("x")), Choices::UnknownChoiceParameters);
    EXPECT_THROW(architect->GetChoiceSet(SetId("A")).GetOption(OptionId("depth")), Choices::UnknownChoiceParameters);
}

TEST_F(ChoiceModelTest, FoundationRulesFollowTheGround) {
    services.hardRock = 5;
    services.groundWater = 2;
    Load(std::string(FoundationSet) + R"(<CHOICESET name="Structure"/>)");
    Recorder recorder({MSG_FLOORS_CHANGED});
    ChoiceSet& foundation = architect->GetChoiceSet(NameRegistry::FoundationSet);
    struct Case {
        const char* depth;
        bool wells, nothing, piles;
    };
    // In this ground, with water at 2 and rock at 5, depth 1 stays above the water and needs no
    // pull-down. From depth 2 on "nothing" closes and wells open. Piles open at 3, where they can
    // reach the rock.
    const Case cases[] = {{"1", false, true, false}, {"2", true, false, false}, {"3", true, false, true}};
    for (const Case& c : cases) {
        Select(*architect, "foundation", "depth", c.depth, false);
        // The selection above notifies nobody, so the rules have to be run by hand before their
        // result can be checked.
        foundation.Revalidate();
        EXPECT_EQ(Available(*architect, "foundation", "groundWaterPullDown", "wells"), c.wells) << c.depth;
        EXPECT_EQ(Available(*architect, "foundation", "groundWaterPullDown", "nothing"), c.nothing) << c.depth;
        EXPECT_EQ(Available(*architect, "foundation", "groundLinkage", "piles"), c.piles) << c.depth;
        EXPECT_TRUE(Available(*architect, "foundation", "depth", "3"));
        // Depth 5 would reach the rock at 5, so it is closed whichever depth is selected.
        EXPECT_FALSE(Available(*architect, "foundation", "depth", "5"));
    }
    // The pull-down follows: with depth 3, only wells are left.
    EXPECT_EQ(Selected(*architect, "foundation", "groundWaterPullDown"), "wells");
    // A lower bound of one message per pass on average; the exact number is left open.
    EXPECT_GE(recorder.counts[MSG_FLOORS_CHANGED], 3);

    // The rules unlock what a lock closed.
    foundation.Lock();
    // Depth 3 is selected at this point, so the lock had closed depth 1.
    foundation.Revalidate();
    EXPECT_TRUE(Available(*architect, "foundation", "depth", "1"));

    // A level start applies them too.
    services.hardRock = 2;
    EmptyMessage started(MSG_LEVEL_STARTED);
    Tarnwick::PostMessage(started);
    // With the rock now at 2, depths 2 and 3 both close, and the selected 3 falls back to 1.
    // Changing hardRock alone moves nothing; the message makes the rules read it again.
    EXPECT_FALSE(Available(*architect, "foundation", "depth", "2"));
    EXPECT_EQ(Selected(*architect, "foundation", "depth"), "1");
}

TEST_F(ChoiceModelTest, DerivedSetsKeepSelectionsUnderTheirOwnId) {
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="Base"><OPTION name="o"><VALUE name="x"/><VALUE name="y" default="true"/></OPTION></CHOICESET>)");
    ChoiceSet& base = architect->GetChoiceSet(SetId("Base"));
    // Locked before the copy is made, so that the derived set has a lock to take over along with
    // the selection.
    base.GetOption(OptionId("o")).GetValue(ValueId("x")).SetLocked(true);
    ChoiceSet derived(base, "Derived");
    EXPECT_TRUE(derived.IsDerived());
    EXPECT_EQ(derived.GetId(), SetId("Derived"));
    // The options store the id of their set, so deriving has to rewrite it in each of them. An
    // option still naming Base would tie its selection to the wrong set.
    EXPECT_EQ(derived.GetOption(OptionId("o")).GetSet(), derived.GetId());
    EXPECT_EQ(derived.GetOption(OptionId("o")).GetCurrentValue().GetName(), "y");
    EXPECT_TRUE(derived.GetOption(OptionId("o")).GetValue(ValueId("x")).IsLocked());
    // Subscriptions belong to an object's address. A copy therefore needs its own, and a set
    // without content has none.
    EXPECT_TRUE(Tarnwick::Messenger::GetInstance().IsSubscribed(&derived));
    ChoiceSet empty;
    EXPECT_FALSE(Tarnwick::Messenger::GetInstance().IsSubscribed(&empty));
    // Assignment has to bring the target's subscription in line with its new content: it gains one
    // here and loses it again when an empty set is assigned below.
    empty = derived;
    EXPECT_TRUE(Tarnwick::Messenger::GetInstance().IsSubscribed(&empty));
    empty = ChoiceSet();
    EXPECT_FALSE(Tarnwick::Messenger::GetInstance().IsSubscribed(&empty));
}

TEST_F(ChoiceModelTest, SetsSaveAndLoad) {
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="A">
        <OPTION name="o" text="_1" weight_usage="2">
          <VALUE name="x" text="_2" tooltip="_3" usage="1.5"/>
          <VALUE name="y" default="true"><VALUECONDITION option="o" value="x" operator="!="/></VALUE>
        </OPTION>
      </CHOICESET>)");
    using namespace Tarnwick::Fakes;
    ChoiceSet& set = architect->GetChoiceSet(SetId("A"));
    // The architect is passed along because Serialize takes it for writing as well as for reading.
    const Bytes saved = Write([&](Tarnwick::Serializer& s) { set.Serialize(s, architect.get()); });
    ChoiceSet loaded;
    Read(saved, [&](Tarnwick::Serializer& s) { loaded.Serialize(s, architect.get()); });
    // Reading fills a set that was not subscribed when constructed, so it has to subscribe itself
    // or it would miss changes in other sets.
    EXPECT_TRUE(Tarnwick::Messenger::GetInstance().IsSubscribed(&loaded));
    const Option& option = loaded.GetOption(OptionId("o"));
    EXPECT_EQ(option.GetCurrentValue().GetName(), "y");
    EXPECT_FLOAT_EQ(option.GetWeights()[1], 2.0f);
    EXPECT_FLOAT_EQ(option.GetValue(ValueId("x")).GetScore(1), 1.5f);
    EXPECT_EQ(option.GetValue(ValueId("y")).GetConditions().at(0).GetOperator(), OperatorDifferent);
    // Writing the loaded set again must give identical bytes, which also covers fields not checked
    // one by one, such as texts and tooltips.
    EXPECT_EQ(Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s, architect.get()); }), saved);

    // Before version 75 the weights were not saved.
    const Bytes old = Write([&](Tarnwick::Serializer& s) { set.Serialize(s, architect.get()); }, true, 74);
    Read(old, [&](Tarnwick::Serializer& s) { loaded.Serialize(s, architect.get()); });
    // `loaded` still held the weight 2 from the first reading, so 0 shows that reading an old
    // stream resets weights instead of leaving earlier ones in place.
    EXPECT_FLOAT_EQ(loaded.GetOption(OptionId("o")).GetWeights()[1], 0.0f);
    // The set has one option, and the old stream lacks its nine weights of 4 bytes each, 36 bytes
    // in all.
    EXPECT_EQ(old.size() + 9 * 4, saved.size());
}

TEST_F(ChoiceModelTest, DamagedSetsAreRefused) {
    Load(
        std::string(FoundationSet) +
        R"(<CHOICESET name="A"><OPTION name="o"><VALUE name="x"/><VALUE name="y" default="true"/></OPTION></CHOICESET>)");
    using namespace Tarnwick::Fakes;
    ChoiceSet& set = architect->GetChoiceSet(SetId("A"));
    Option& option = set.GetOption(OptionId("o"));
    // The text has no fixed length, so its size is needed to find the bytes that follow it.
    const std::string text = option.GetText();
    // The selection and the comparison as they stand in the stream.
    const Bytes saved = Write([&](Tarnwick::Serializer& s) { set.Serialize(s, architect.get()); }, false);
    // version and marks flag; set id, flags, option count; option and set ids, text
    const size_t selection = 5 + 10 + 12 + text.size();
    // y is the second value, hence index 1. If the layout ever changes, the test stops here and
    // does not go on to damage some other byte.
    ASSERT_EQ(saved[selection], 1);
    Bytes past = saved;
    // With two values the valid indices are 0 and 1, so 2 is the first one past the end.
    past[selection] = 2;
    ChoiceSet loaded;
    EXPECT_THROW(Read(past, [&](Tarnwick::Serializer& s) { loaded.Serialize(s, architect.get()); }),
                 Tarnwick::Serializer::InvalidStream);
    Bytes huge = saved;
    // The count starts 6 bytes into the set and its highest byte comes last, so one option turns
    // into 0x7f000001, more than two billion. Reading must fail on that.
    huge[5 + 6 + 3] = 0x7f; // the option count
    // Any exception will do here, unlike the bad selection above, which has to be reported as an
    // invalid stream.
    EXPECT_ANY_THROW(Read(huge, [&](Tarnwick::Serializer& s) { loaded.Serialize(s, architect.get()); }));
}
