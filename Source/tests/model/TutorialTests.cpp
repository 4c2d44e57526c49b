// The tutorial's script: its test variables (parsing, ids shared by equal
// tests, one computation a frame, button clicks), its actions' parameter
// forms and the steps run by the handler frame after frame.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Mechanics/Projects/TutorialHandler.h"
#include "TestFiles.h"
#include "Tools/Error.h"

using namespace Build;
using namespace Build::Tutorial;

namespace {

// The program-wide tutorial state as the test found it; the hooks record what the actions ask.
struct TutorialFixture : ::testing::Test {
    void SetUp() override {
        // Whole copies are taken before any hook is replaced, so that TearDown can put them back.
        // Otherwise the lambdas below, which hold this fixture's address, would stay in
        // program-wide state after the fixture is gone.
        m_services = Services::Get();
        m_variables = VariableServices::Get();
        m_state = StateValue();
        Services& services = Services::Get();
        services.showArrow = [this](const std::string& w, const std::string& l) {
            calls.push_back("arrow " + w + " " + l);
        };
        services.hideArrow = [this](const std::string& w) { calls.push_back("hide " + w); };
        services.setWidgetProperty = [this](const std::string& w, const std::string& p, const std::string& v) {
            calls.push_back("property " + w + " " + p + " " + v);
        };
        // Every request is counted, so a test can tell a cached value from a fresh one. Kinds
        // other than the displayed floor give 0. The state does not come from here: in the steps
        // test conditions on state 1 hold, while this hook would answer 0.
        VariableServices::Get().value = [this](const Variable& v) {
            ++computed;
            return v.kind == FloorCurrentlyDisplayed ? floor : 0;
        };
        // A show_arrow action is refused when its layout is not in this folder, so the probe has
        // to exist before a script or an Action names it.
        std::filesystem::create_directories(ArrowLayoutFolder);
        TestFiles::WriteFile(std::string(ArrowLayoutFolder) + "Probe.layout", "<GUILayout/>");
    }
    void TearDown() override {
        std::filesystem::remove(std::string(ArrowLayoutFolder) + "Probe.layout");
        Services::Get() = m_services;
        VariableServices::Get() = m_variables;
        StateValue() = m_state;
    }
    // A handler on a script file of these elements.
    void Script(Handler& handler, const std::string& body) {
        dir.Write("T01.xml", "<TUTORIAL_FILE>\n<TUTORIAL save=\"start.tut\"/>\n" + body + "</TUTORIAL_FILE>");
        // ReadScript takes no path and works on the file the handler was given just before, so
        // these two calls keep this order.
        handler.ReadTutorialFile(dir.File("T01.xml"));
        handler.ReadScript();
    }

    // One entry for each hook call, in the order the actions ran. Tests compare the whole list, so
    // an extra or missing call fails as well.
    std::vector<std::string> calls;
    int computed = 0;
    int32_t floor = 0;
    TestFiles::TempDir dir;

private:
    Services m_services;
    VariableServices m_variables;
    int32_t m_state = 0;
};

} // namespace

TEST_F(TutorialFixture, ParametersAreReadIntoTheVariablesArguments) {
    // The meaning of the three numbers depends on the kind. Names turn into their number: Steel is
    // 1, Input is 1 and Output is 0, so "Steel,Input" gives 1, 1. For tasks, need arrows and
    // affectations an argument left out reads as -1, not 0: "wall" gives -1 and "wall,3" gives 3.
    // Need arrows keep their first word as the name, so "Material,MustOrder,3,Steel" gives 5, 3,
    // 1.
    const struct {
        const char* test;
        int32_t kind, first, second, third;
        const char* name;
    } cases[] = {
        {"state_value", StateValueKind, 0, 0, 0, ""},
        {"amount_of_worker_in_team:2", AmountOfWorkerInTeam, 2, 0, 0, ""},
        {"amount_of_specialized_worker_in_team:1,mason_general", AmountOfSpecializedWorkerInTeam, 1, 1, 0, ""},
        {"amount_of_specialized_vehicles_on_site:engin_crane", AmountOfSpecializedVehiclesOnSite, 4, 0, 0, ""},
        {"amount_of_material_on_site:Steel", AmountOfMaterialOnSite, 1, 0, 0, ""},
        {"amount_of_command:Steel,Input", AmountOfCommand, 1, 1, 0, ""},
        {"amount_of_command:Steel,Output", AmountOfCommand, 1, 0, 0, ""},
        {"amount_of_tasks:wall", AmountOfTasks, -1, 0, 0, "wall"},
        {"amount_of_tasks:wall,3", AmountOfTasks, 3, 0, 0, "wall"},
        {"amount_of_need_arrows:Worker", AmountOfNeedArrows, -1, -1, -1, "Worker"},
        {"amount_of_need_arrows:Material,MustOrder,3,Steel", AmountOfNeedArrows, 5, 3, 1, "Material"},
        {"amount_of_need_arrows:Vehicle,-1,-1,engin_digging", AmountOfNeedArrows, -1, -1, 0, "Vehicle"},
        {"amount_of_affectations:handling", AmountOfAffectations, 2, -1, 0, ""},
        {"amount_of_sector_on_blueprint:Office", AmountOfSectorOnBlueprint, 0, 0, 0, "Office"},
        // A parameter a kind does not take changes nothing.
        {"amount_of_team:7", AmountOfTeam, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        VariableRegistry registry;
        const Variable* v = registry.FindVariable(registry.Lookup(c.test));
        // An ASSERT and not an EXPECT, because the lines below read through the pointer.
        ASSERT_NE(v, nullptr) << c.test;
        EXPECT_EQ(v->kind, c.kind) << c.test;
        EXPECT_EQ(v->first, c.first) << c.test;
        EXPECT_EQ(v->second, c.second) << c.test;
        EXPECT_EQ(v->third, c.third) << c.test;
        EXPECT_EQ(v->name, c.name) << c.test;
    }
}

TEST_F(TutorialFixture, TestsThatDoNotReadAreRefused) {
    // A required second part left out, a word where a number is due and names that no table knows
    // all throw; none of them falls back to a default.
    for (const char* test :
         {"amount_of_command:Steel", "amount_of_need_arrows:Crane", "no_such_kind", "amount_of_worker_in_team:first",
          "amount_of_material_on_site:Gold", "amount_of_specialized_worker_on_site:juggler"}) {
        VariableRegistry registry;
        EXPECT_THROW(registry.Lookup(test), Tarnwick::Error) << test;
    }
    // The loop has already shown that this test throws. Here the message is checked: it has to
    // spell out the form the parameter should have.
    try {
        VariableRegistry registry;
        registry.Lookup("amount_of_command:Steel");
    } catch (const Tarnwick::Error& error) {
        EXPECT_NE(error.GetMessage().find("MaterialName,(Input|Output)"), std::string::npos) << error.GetMessage();
    }
}

TEST_F(TutorialFixture, EqualTestsShareAnIdAndAreComputedOnceAFrame) {
    VariableRegistry registry;
    const int32_t id = registry.Lookup("floor_currently_displayed");
    EXPECT_EQ(registry.Lookup("floor_currently_displayed"), id);
    EXPECT_NE(registry.Lookup("amount_of_team"), id);
    // Three lookups were made, but the repeated one added nothing.
    EXPECT_EQ(registry.GetVariableCount(), 2u);
    floor = 3;
    EXPECT_EQ(registry.Evaluate(id), 3);
    floor = 4;
    // The hook would now answer 4, but the value stored by the first Evaluate holds until
    // ResetFrame.
    EXPECT_EQ(registry.Evaluate(id), 3) << "cached in the frame";
    EXPECT_EQ(computed, 1);
    registry.ResetFrame();
    EXPECT_EQ(registry.Evaluate(id), 4);
    // Cleared, ids start again from 0.
    registry.Clear();
    EXPECT_EQ(registry.GetVariableCount(), 0u);
    // This test had another id before Clear. Ids kept from before a Clear therefore no longer name
    // the same test and have to be looked up again.
    EXPECT_EQ(registry.Lookup("amount_of_team"), 0);
}

TEST_F(TutorialFixture, AButtonReadsZeroUntilItsWidgetExistsThenItsClicksOfTheFrame) {
    bool exists = false;
    std::function<void()> click;
    int cuts = 0;
    // A null result means that the widget is not there yet. Otherwise the registry gets back a
    // function that ends the watch, which is counted here when called.
    VariableServices::Get().watchClicks = [&](const std::string& widget,
                                              std::function<void()> clicked) -> VariableServices::Cut {
        EXPECT_EQ(widget, "Play");
        if (!exists) return nullptr;
        click = clicked;
        return [&] { ++cuts; };
    };
    // Declared after the locals the hook captures by reference, so it is destroyed before them.
    VariableRegistry registry;
    const int32_t id = registry.Lookup("button_click:Play");
    EXPECT_EQ(registry.Lookup("button_click:Play"), id);
    EXPECT_EQ(registry.GetButtonCount(), 1u);
    EXPECT_EQ(registry.Evaluate(id), 0);
    exists = true;
    // No ResetFrame lies between this call and the one before, so the earlier zero did not stop
    // the registry from asking for the widget again. This call sets the watch, which is why click
    // is filled on the next line.
    EXPECT_EQ(registry.Evaluate(id), 0);
    ASSERT_TRUE(click);
    click();
    EXPECT_EQ(registry.Evaluate(id), 1);
    registry.ResetFrame();
    EXPECT_EQ(registry.Evaluate(id), 0) << "seen in one frame, then forgotten";
    registry.Clear();
    // Clear ends the watch exactly once.
    EXPECT_EQ(cuts, 1);
    click(); // a watch that outlives its registry changes nothing
}

TEST_F(TutorialFixture, ActionsCheckTheirParametersWhenRead) {
    // Parts are separated by colons. show_message needs both of its parts, while hide_message may
    // leave either or both empty but not drop the colon. widget_property splits at the first two
    // colons only, so the value "a:b" keeps its own.
    const struct {
        const char* type;
        const char* parameter;
        bool valid;
    } cases[] = {
        {"show_message", "project:11", true},
        {"show_message", "project:", false},
        {"show_message", ":11", false},
        {"show_message", "nobody:11", false},
        {"hide_message", ":", true},
        {"hide_message", ":7", true},
        {"hide_message", "project:", true},
        {"hide_message", "project", false},
        {"hide_message", "nobody:3", false},
        {"show_arrow", "Play:Probe", true},
        {"show_arrow", "Play:Missing", false},
        {"show_arrow", "Play", false},
        {"hide_arrow", "Play", true},
        {"hide_arrow", "", false},
        {"hide_arrow", "Play:Probe", false},
        {"change_state", "12", true},
        {"change_state", "-1", false},
        {"change_state", "two", false},
        {"tutorial_end", "", true},
        {"widget_property", "Play:Text:a:b", true},
        {"widget_property", "Play:Text:", false},
        {"no_such_action", "", false},
    };
    for (const auto& c : cases) {
        // Building the action is what checks it; nothing is executed in this loop. The exact list
        // of calls at the end also proves that reading an action asks nothing of the hooks.
        if (c.valid)
            EXPECT_NO_THROW(Action(c.type, c.parameter)) << c.type << " " << c.parameter;
        else
            EXPECT_THROW(Action(c.type, c.parameter), Tarnwick::Error) << c.type << " " << c.parameter;
    }
    Action("widget_property", "Play:Text:a:b").Execute();
    Action("show_arrow", "Play:Probe").Execute();
    Action("hide_arrow", "Play").Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"property Play Text a:b", "arrow Play Probe", "hide Play"}));
}

TEST_F(TutorialFixture, ConditionsCompareTheirVariableWithTheValue) {
    VariableRegistry registry;
    floor = 2;
    // An empty operator compares like "=", and ">" is strict: 2 > 2 does not hold. "true" reads as
    // 1, so 2 < 1 fails. A value that is no number does not throw; here it just does not equal 2.
    const struct {
        const char* op;
        const char* value;
        bool holds;
    } cases[] = {{"", "2", true},  {"=", "3", false},    {">", "1", true},       {">", "2", false},
                 {"<", "3", true}, {"<", "true", false}, {"=", "garbage", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Condition("floor_currently_displayed", c.op, c.value, registry).Evaluate(), c.holds)
            << c.op << " " << c.value;
    EXPECT_EQ(Condition("state_value", "", "true", registry).GetReference(), 1);
    EXPECT_EQ(Condition("state_value", "", "", registry).GetReference(), 0);
    // The text shows what the variable holds now, 2, and not the 0 it is compared with.
    EXPECT_EQ(Condition("floor_currently_displayed", "", "0", registry).GetValueText(), "2");
}

TEST_F(TutorialFixture, StepsRunInOrderAndSeeTheStateTheirFrameChanged) {
    Handler handler;
    Script(handler, R"(<ITEM><CONDITION test="state_value" value="0"/>
        <ACTION type="change_state" parameter="1"/><ACTION type="show_arrow" parameter="Play:Probe"/></ITEM>
      <ITEM><CONDITION test="state_value" value="1"/><ACTION type="widget_property" parameter="Play:Alpha:0.5"/></ITEM>
      <ITEM><CONDITION test="state_value" value="1"/><CONDITION test="floor_currently_displayed" value="4"/>
        <ACTION type="change_state" parameter="2"/></ITEM>
      <ITEM><ACTION type="hide_arrow" parameter="Play"/></ITEM>
)");
    EXPECT_EQ(handler.GetSaveName(), "start.tut");
    ASSERT_EQ(handler.GetSteps().size(), 4u);
    // Four conditions are read, three on the state and one on the floor, which leaves two
    // variables.
    EXPECT_EQ(handler.GetVariables().GetVariableCount(), 2u) << "the two state tests share one variable";
    StateValue() = 0;
    // The first step finds state 0, sets it to 1 and shows the arrow. The second step tests the
    // same variable, already read as 0 in this frame, and must see 1: a cached state would hold it
    // back until the next frame. The third has its state but floor 0 instead of 4, and the fourth
    // has nothing to wait for.
    handler.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"arrow Play Probe", "property Play Alpha 0.5", "hide Play"}));
    EXPECT_EQ(StateValue(), 1);
    // The step without conditions runs in every frame; the floor's step waits for its floor.
    calls.clear();
    handler.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"property Play Alpha 0.5", "hide Play"}));
    floor = 4;
    // Each Update has to begin with fresh values, or the floor would still read 0. State 1 and
    // floor 4 now let the third step set state 2.
    handler.Update();
    EXPECT_EQ(StateValue(), 2);
    handler.Clear();
    // Clear also resets the program-wide state, not just what the handler owns.
    EXPECT_EQ(StateValue(), 0);
    EXPECT_TRUE(handler.GetSteps().empty());
    EXPECT_EQ(handler.GetVariables().GetVariableCount(), 0u);
}

TEST_F(TutorialFixture, AScriptThatDoesNotReadFailsWithItsFileAndLine) {
    // The first two bodies have a condition or an action with no ITEM before it. The last two
    // follow an ITEM with parameters of the kind refused in the tests above.
    const char* bodies[] = {
        "<CONDITION test=\"state_value\" value=\"0\"/>\n",
        "<ACTION type=\"change_state\" parameter=\"1\"/>\n",
        "<ITEM/>\n<ACTION type=\"show_message\" parameter=\"nobody:3\"/>\n",
        "<ITEM/>\n<CONDITION test=\"amount_of_command:Steel\"/>\n",
    };
    for (const char* body : bodies) {
        Handler handler;
        try {
            Script(handler, body);
            // Reached only when the script was read without an error.
            ADD_FAILURE() << body;
        } catch (const Tarnwick::Error& error) {
            EXPECT_NE(error.GetMessage().find("T01.xml"), std::string::npos) << error.GetMessage();
            EXPECT_NE(error.GetMessage().find("line"), std::string::npos) << error.GetMessage();
        }
    }
}

TEST_F(TutorialFixture, TheDemoTutorialReadsWhole) {
    // The demo script's arrow needs this layout while ReadScript builds its actions. It is removed
    // before the first ASSERT, since a failing ASSERT leaves the test at once.
    TestFiles::WriteFile(std::string(ArrowLayoutFolder) + "ArrowDown.layout", "<GUILayout/>");
    Handler handler;
    handler.ReadTutorialFile(std::string(SOURCE_ROOT) + "/Data/Projects/T02.xml");
    handler.ReadScript();
    std::filesystem::remove(std::string(ArrowLayoutFolder) + "ArrowDown.layout");
    ASSERT_EQ(handler.GetSteps().size(), 4u);
    // The state's tests share one variable; the click has its button.
    EXPECT_EQ(handler.GetVariables().GetVariableCount(), 1u);
    // A button click is counted apart from the variables, so the script gives one of each.
    EXPECT_EQ(handler.GetVariables().GetButtonCount(), 1u);
    EXPECT_EQ(handler.GetSteps()[2].actions[0].GetType(), ShowArrow);
    EXPECT_EQ(handler.GetSteps()[3].actions[0].GetType(), HideArrow);
}
