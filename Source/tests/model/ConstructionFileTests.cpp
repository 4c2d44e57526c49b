/*
 * Tests the reader that turns construction XML into an architect's rules, choice sets, key factors
 * and sheathings. Elements are handled in document order, and each works on what was read before
 * it, so references, removals and later additions depend on their place in the file. Errors
 * surface on two levels: an exception names the file, and the reader keeps the precise text of the
 * element failure. The fixture loads rules written by each test; one test loads the demo data and
 * checks that its parts fit together.
 */
#include <gtest/gtest.h>
#include "Mechanics/Projects/Project.h"
#include <set>
#include <string>
#include "ArchitectFakes.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/ConstructionFileReader.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "ProgramWide.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using ArchitectFakes::Files;
using ArchitectFakes::FoundationSet;
using ArchitectFakes::OptionId;
using ArchitectFakes::Services;
using ArchitectFakes::SetId;
using ArchitectFakes::ValueId;

namespace {
// The false flag makes an unknown name throw, so a mistyped factor fails the test and is not added
// to the registry.
int32_t KeyFactorId(const std::string& name) { return NameRegistry::KeyFactors().GetId(name, false); }

// Common start of many expected messages. They are compared letter for letter, so this has to
// match the program's wording exactly.
const std::string Prefix = "Unknonwn MetaJob parameters in architect module (did you forget to define it in "
                           "\"Configuration/Construction/\" rules files ?) : ";
} // namespace

class ConstructionFileTest : public ::testing::Test {
protected:
    // The defaults are empty root elements, so a test passes only the files it cares about. A
    // second call destroys the previous architect and everything the test still refers to in it.
    Architect& Load(const std::string& rules, const std::string& keyFactors = "<K/>",
                    const std::string& finishings = "<F/>") {
        architect = std::make_unique<Architect>(services, files.Write(rules, keyFactors, finishings));
        return *architect;
    }
    // Finds a task through rule and schema, throwing if one of them is missing. The result is a
    // reference into the current architect and ends with the next Load.
    MetaTask& Task(const std::string& rule, const std::string& schema, const std::string& task) {
        return architect->GetMetaTask(architect->GetMetaSchema(architect->GetMetaJob(rule), schema), task);
    }

    // Has to outlive the architect built on it, hence declared first.
    Services services;
    Files files;
    std::unique_ptr<Architect> architect;
};

TEST_F(ConstructionFileTest, EveryElementErrorHasItsText) {
    enum Kind { Finishings, Rules, KeyFactors };
    const std::string finishing = R"(<F><SHEATHING name="Paint"><MATERIAL name="PlasterPlate"/></SHEATHING></F>)";
    // A single value, so removing it would leave the option empty.
    const std::string set = R"(<CHOICESET name="A"><OPTION name="o"><VALUE name="x"/></OPTION></CHOICESET>)";
    // y is open only while y itself is selected. With x as the default it stays closed, which
    // makes x the last available value although the option has two.
    const std::string two = R"(<CHOICESET name="A"><OPTION name="o"><VALUE name="x" default="true"/>
                               <VALUE name="y"><VALUECONDITION option="o" value="y"/></VALUE></OPTION></CHOICESET>)";
    // Ends with a subtask, so that an element appended after the closed rule still applies to "u":
    // the reader goes on working on the last one it read.
    const std::string rule = R"(<RULE name="r"><SCHEMA name="s"><TASK name="t">
                                <SUBTASK name="u" weight="1"/></TASK></SCHEMA></RULE>)";
    // Expected for a quantity that cannot be converted, whether it is too large, like 70000, or
    // not given at all.
    const std::string lexical = "bad lexical cast: source type value could not be interpreted as target";
    struct Case {
        Kind kind;
        std::string xml;
        std::string text;
    };
    // An element without its parent is looked up under an empty name, hence messages that end in
    // "Unknown MetaJob: ". The two unknown sector sets differ for a reason: a TASKCONDITION
    // without a choiceset refers to its own rule, so "r" becomes a registered set name without a
    // set, while "neverASet" is no set name at all. The registries are shared by the whole
    // program, so "neverASet" and "neverAValue" must not be registered by other tests.
    const Case cases[] = {
        {Rules, "<RULE/>", "name attribute must be specified in RULE nodes"},
        {Rules, R"(<RULE name="r"><SCHEMA/></RULE>)", "name attribute must be specified in SCHEMA nodes"},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><TASK/></SCHEMA></RULE>)",
         "name attribute must be specified in TASK nodes"},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><SUBTASK/></TASK></SCHEMA></RULE>)",
         "name attribute must be specified in SUBTASK nodes"},
        {Rules, "<CHOICESET/>", "name attribute must be specified in CHOICESET nodes"},
        {Rules, R"(<CHOICESET name="A"><OPTION/></CHOICESET>)", "name attribute must be specified in OPTION nodes"},
        {Rules, R"(<CHOICESET name="A"><OPTION name="o"><VALUE/></OPTION></CHOICESET>)",
         "name attribute must be specified in VALUE nodes"},
        {Rules, "<SECTOR/>", "Some sector configuration without name attribute has been encountered."},
        {Rules, set + "<REMOVE/>", "REMOVE tag encountered without task attribute neither option nor value"},
        {Rules, R"(<RULE name="r"/><RULE name="r"/>)",
         Prefix + "RULE tags must have unique names, \"r\" appears more times."},
        {Rules, R"(<RULE name="r" reference="nope"/>)", Prefix + "Unknown MetaJob: nope"},
        {Rules, R"(<RULE name="r" standardBased="true" reference="x"/>)",
         Prefix + "Unknown MetaJob: standardBaseSector"},
        {Rules, R"(<SCHEMA name="s"/>)", Prefix + "Unknown MetaJob: "},
        {Rules, R"(<RULE name="r"><TASK name="t"/></RULE>)", Prefix + "Unknown MetaSchema: "},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><SUBTASK name="u"/></SCHEMA></RULE>)",
         Prefix + "Unknown MetaTask: "},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><PLACE name="on_case"/></TASK></SCHEMA></RULE>)",
         Prefix + "Unknown MetaSubTask: "},
        {Rules, R"(<OPTION name="o"/>)", "Unknown choiceset \"\""},
        {Rules, R"(<SECTOR name="B" reference="r"/>)", Prefix + "Unknown MetaJob: r"},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><TASKCONDITION option="o"/></TASK></SCHEMA></RULE>
                   <SECTOR name="B" reference="r"/>)",
         "Unknown choiceset \"r\""},
        {Rules, R"(<RULE name="neverASet"/><SECTOR name="B" reference="neverASet"/>)", "Unknown name \"neverASet\""},
        {Rules, set + R"(<REMOVE option="o" value="neverAValue"/>)", "Unknown name \"neverAValue\""},
        {Rules, set + R"(<REMOVE option="depth" value="x"/>)", "Unknown option \"depth\" in set \"A\""},
        {Rules, two + R"(<CHOICESET name="B"><OPTION name="o"><VALUE name="z"/></OPTION></CHOICESET>
                        <CHOICESET name="A"/><REMOVE option="o" value="z"/>)",
         "Unknown value \"z\" in option \"o\" in set \"A\""},
        {Rules, set + R"(<REMOVE option="o" value="x"/>)",
         "Trying to remove the last value in option \"o\" from set \"A\", try to remove the entire option instead."},
        {Rules, two + R"(<REMOVE option="o" value="x"/>)",
         "Trying to remove the last available value in option \"o\" from set \"A\", try to change the availability "
         "rules."},
        {Rules, R"(<CHOICESET name="A"><OPTION name="WallSheathing"><VALUE name="Nope"/></OPTION></CHOICESET>)",
         "Unknown Sheathing parameters in architect module (did you forget to define the sector type in "
         "\"Configuration/Construction/\" choices or rules files ?) : SheathingType:Nope"},
        {Rules,
         R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><TASKCONDITION option="o" affect_floor="roof"/></TASK></SCHEMA></RULE>)",
         "Unable to convert XML token where value is roof"},
        {Rules,
         R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><MARKERCONDITION name="m" marker_range="storey"/></TASK></SCHEMA></RULE>)",
         "Unable to convert XML token where value is storey"},
        {Rules, rule + R"(<INPUT_MATERIAL type="Sand" quantity="1"/>)", "Unknonwn Material in Logistics module : Sand"},
        {Rules, rule + R"(<INPUT_MATERIAL type="Steel" quantity="70000"/>)", lexical},
        {Rules, rule + R"(<ONPLACE_MATERIAL type="Steel"/>)", lexical},
        {Rules, R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><SUBTASK name="u"/></TASK></SCHEMA></RULE>)",
         "every SUBTASK node must have some \"weight\" > 0 defined."},
        {Rules, rule + "<EFFECT/>", "Every EFFECT node must have some \"type\" specified."},
        {Finishings, R"(<F><MATERIAL name="Steel"/></F>)", "MATERIAL \"Steel\" comes before any SHEATHING element in "},
        {KeyFactors, R"(<K><FACTORVALUE value="x"/></K>)", "FACTORVALUE \"x\" comes before any KEYFACTOR element in "},
    };
    for (const Case& c : cases) {
        // Each case starts from an architect that has read no files, so nothing carries over from
        // the case before, and the foundation set need not be present.
        Architect empty(services, Architect::Files::None());
        ConstructionFileReader reader(empty);
        // Sheathings must be known before rules that name them are read. With only Paint defined,
        // the value "Nope" fails for its own sake and not for want of any finishings.
        if (c.kind == Rules) {
            files.dir.Write("finishings.xml", finishing);
            reader.ReadFinishingsMaterials(files.dir.File("finishings.xml"));
        }
        // Only the rules are fragments that need a root element; the other two kinds bring their
        // own.
        files.dir.Write("case.xml", c.kind == Rules ? "<R>" + c.xml + "</R>" : c.xml);
        const std::string file = files.dir.File("case.xml");
        try {
            if (c.kind == Finishings) reader.ReadFinishingsMaterials(file);
            if (c.kind == Rules) reader.ReadRulesAndChoices(file);
            if (c.kind == KeyFactors) reader.ReadKeyFactors(file);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const Tarnwick::ZobrelError& error) {
            // The exception itself carries only the general text and the file name. What went
            // wrong in the element is asked from the reader further down.
            EXPECT_NE(error.GetMessage().find("Processing an item in XML file generated an exception"),
                      std::string::npos);
            EXPECT_NE(error.GetMessage().find("case.xml"), std::string::npos);
        }
        // The expected texts for finishings and key factors end in "in ", and the path of the file
        // completes them.
        const std::string expected = c.kind == Rules ? c.text : c.text + file;
        EXPECT_EQ(reader.GetElementFailure(), expected) << c.xml;
    }
}

TEST_F(ConstructionFileTest, AnArchitectNeedsTheFoundationSet) {
    try {
        // The file is well formed and its one set is valid, so the missing foundation set is the
        // only reason to fail.
        Load(R"(<CHOICESET name="Structure"/>)");
        ADD_FAILURE() << "no error";
    } catch (const Tarnwick::ZobrelError& error) {
        EXPECT_EQ(error.GetMessage(), "No CHOICESET named \"foundation\" in " + files.dir.File("rules.xml") +
                                          ": the foundation rules of the level need it");
    }
    Services services;
    try {
        // Nothing has written none.xml. The error must name it, so that a wrong path can be
        // recognised from the message.
        Architect missing(services, Architect::Files{"", files.dir.File("none.xml"), ""});
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("none.xml"), std::string::npos) << error.what();
    }
}

TEST_F(ConstructionFileTest, RulesCopiedByReferenceAreEditedApart) {
    // The rule "copy" starts as a copy of "base" and is then edited by naming the same schema,
    // task and subtask again. A name that exists reopens that element, and a new one, such as "v",
    // is appended.
    Load(std::string(FoundationSet) + R"(
      <RULE name="base" is_ballast="true" finish="f">
        <SCHEMA name="s">
          <TASK name="t"><TASKCONDITION option="o" value="x"/><TASKCONDITION choiceset="Other" option="o" value="x"/>
            <SUBTASK name="u" weight="1"/>
          </TASK>
          <TASK name="gone"/>
        </SCHEMA>
        <SCHEMA name="s2"><TASK name="gone"/><TASK name="kept"/></SCHEMA>
      </RULE>
      <RULE name="copy" reference="base" is_ballast="false">
        <REMOVE task="gone"/>
        <SCHEMA name="s"><TASK name="t" where="once"><SUBTASK name="u" weight="3"/><SUBTASK name="v" weight="1"/></TASK></SCHEMA>
      </RULE>
      <RULE name="standardBaseSector"/>
      <RULE name="std" standardBased="true" reference="base"/>)");
    const MetaJob& copy = architect->GetMetaJob("copy");
    EXPECT_TRUE(copy.isBallast); // the copy keeps the referenced rule's attributes
    EXPECT_EQ(copy.finish, "f");
    // Both tasks are fetched after loading, so the checks compare the finished rule with its
    // finished copy; an edit that reached shared data would show up in `original`.
    MetaTask& original = Task("base", "s", "t");
    MetaTask& edited = Task("copy", "s", "t");
    EXPECT_EQ(original.where, WhereEach);
    EXPECT_EQ(original.subTasks.size(), 1u);
    EXPECT_EQ(original.subTasks[0].weight, 1);
    EXPECT_EQ(edited.where, WhereOnce);
    EXPECT_EQ(edited.subTasks.size(), 2u);
    // The second mention of "u" replaced its weight of 1 by 3, and "v" makes two subtasks. Had "u"
    // been appended, there would be three.
    EXPECT_EQ(edited.subTasks[0].weight, 3);
    // Conditions of the rule's own set follow the copy; others stay.
    EXPECT_EQ(original.conditions[0].choiceSet, SetId("base"));
    EXPECT_EQ(edited.conditions[0].choiceSet, SetId("copy"));
    EXPECT_EQ(edited.conditions[1].choiceSet, SetId("Other"));
    // REMOVE took "gone" from each schema of the copy only.
    EXPECT_EQ(architect->GetMetaSchema(architect->GetMetaJob("base"), "s").tasks.size(), 2u);
    EXPECT_EQ(architect->GetMetaSchema(architect->GetMetaJob("base"), "s2").tasks.size(), 2u);
    // Only "t" is left of the two tasks in "s".
    EXPECT_EQ(architect->GetMetaSchema(architect->GetMetaJob("copy"), "s").tasks.size(), 1u);
    const MetaSchema& s2 = architect->GetMetaSchema(architect->GetMetaJob("copy"), "s2");
    ASSERT_EQ(s2.tasks.size(), 1u);
    EXPECT_EQ(s2.tasks[0].name, "kept");
    // standardBased wins over the reference: the rule was copied from the empty
    // standardBaseSector, not from "base" with its two schemas.
    EXPECT_TRUE(architect->GetMetaJob("std").schemas.empty());
}

TEST_F(ConstructionFileTest, SectorsDeriveRuleAndChoiceSet) {
    // Office names an unknown reference, but standardBased makes the reader take
    // standardBaseSector, so the load succeeds. Flat then derives from Office as it stands at that
    // point, with its removal already done. Bare refers to nothing.
    Load(std::string(FoundationSet) + R"(
      <RULE name="standardBaseSector"><SCHEMA name="s"><TASK name="t"><TASKCONDITION option="o" value="x"/></TASK></SCHEMA></RULE>
      <SECTOR name="standardBaseSector">
        <OPTION name="o"><VALUE name="x"/><VALUE name="y" default="true"/></OPTION>
        <OPTION name="WallSheathing"><VALUE name="Paint"/><VALUE name="Tiles"/></OPTION>
      </SECTOR>
      <SECTOR name="Office" standardBased="true" reference="nope">
        <OPTION name="o"><VALUE name="x" default="true"/></OPTION>
        <REMOVE option="WallSheathing" value="Paint"/>
      </SECTOR>
      <SECTOR name="Flat" reference="Office"/>
      <SECTOR name="Bare"/>)",
         "<K/>",
         R"(<F><SHEATHING name="Paint"><MATERIAL name="PlasterPlate"/></SHEATHING>
               <SHEATHING name="Tiles"><MATERIAL name="Tiling"/><MATERIAL name="Cement"/></SHEATHING></F>)");
    const ChoiceSet& office = architect->GetChoiceSet(SetId("Office"));
    EXPECT_TRUE(office.IsDerived());
    EXPECT_EQ(office.GetOption(OptionId("o")).GetCurrentValue().GetName(), "x");
    // Choosing a new default in Office must leave the set it was derived from on y.
    EXPECT_EQ(architect->GetChoiceSet(SetId("standardBaseSector")).GetOption(OptionId("o")).GetCurrentValue().GetName(),
              "y");
    // The condition names no set and so belongs to its rule's own set. In the derived rule it has
    // to test Office's selections, not those of the standard sector.
    EXPECT_EQ(Task("Office", "s", "t").conditions[0].choiceSet, SetId("Office"));
    // The removed value was selected: the next available one took its place, and its material.
    EXPECT_EQ(office.GetOption(OptionId("WallSheathing")).GetValueCount(), 1);
    // Tiles lists Tiling and Cement, and the first material is the one that stands for the
    // sheathing.
    EXPECT_EQ(architect->GetSheathingMaterials().at(SetId("Office"))[WallSheathing], "Tiling");
    // Paint was removed from Office only, so the standard sector still has it selected.
    EXPECT_EQ(architect->GetSheathingMaterials().at(SetId("standardBaseSector"))[WallSheathing], "PlasterPlate");
    EXPECT_EQ(architect->GetSheathingMaterials().at(SetId("Flat"))[WallSheathing], "Tiling");
    // Even a sector without sheathing options gets an entry, filled with the initial values, so
    // looking it up does not throw.
    EXPECT_EQ(architect->GetSheathingMaterials().at(SetId("Bare")), Architect::SheathingMaterials());
    EXPECT_EQ(Task("Flat", "s", "t").conditions[0].choiceSet, SetId("Flat"));
    EXPECT_FALSE(architect->GetMetaJob("Flat").playerMade);
}

TEST_F(ConstructionFileTest, OptionsValuesAndKeyFactorsAccumulate) {
    // Created before loading, because it has to count messages sent while the file is being read.
    ArchitectFakes::Recorder recorder({MSG_CHOICE_CHANGED});
    // Wrap, Brick and the Concrete input are each mentioned more than once. What a later mention
    // gives is replaced, and what it leaves out stays as it was.
    Load(std::string(FoundationSet) + R"(
      <CHOICESET name="Structure">
        <OPTION name="Wrap" text="first" weight_usage="2" weight_eco_air="1">
          <VALUE name="Brick" text="b" security="1.5"/><VALUE name="Glass" default="true"/><VALUE name="Wood" default="true"/>
        </OPTION>
        <OPTION name="Wrap" text="second" weight_usage="0" weight_eco_air="3"/>
        <OPTION name="Wrap"><VALUE name="Brick" security="2" tooltip="t"/></OPTION>
      </CHOICESET>
      <RULE name="r"><SCHEMA name="s"><TASK name="t"><SUBTASK name="u" weight="1">
        <INPUT_MATERIAL type="Concrete" quantity="12,kfa,kfb"/>
        <INPUT_MATERIAL type="Concrete" quantity="7,kfc"/>
        <INPUT_MATERIAL type="Steel" quantity="3"/>
        <ONPLACE_MATERIAL type="Joinery" quantity="1" custom_representation="hook"/>
      </SUBTASK></TASK></SCHEMA></RULE>)",
         R"(<K>
           <KEYFACTOR name="kfa" option="Structure,Wrap,ignored"><FACTORVALUE value="Wood" factor="2"/><FACTORVALUE value="Glass"/></KEYFACTOR>
           <KEYFACTOR name="kfb" option="Wrap"><FACTORVALUE value="Wood" factor="3"/></KEYFACTOR>
         </K>)");
    const Option& wrap = architect->GetChoiceSet(NameRegistry::StructureSet).GetOption(OptionId("Wrap"));
    EXPECT_EQ(wrap.GetText(), "second");
    EXPECT_FLOAT_EQ(wrap.GetWeights()[1], 2.0f); // a zero weight never clears one
    // The later non-zero weight replaced the 1.
    EXPECT_FLOAT_EQ(wrap.GetWeights()[6], 3.0f);
    EXPECT_EQ(wrap.GetCurrentValue().GetName(), "Wood"); // the later default wins
    EXPECT_EQ(recorder.counts[MSG_CHOICE_CHANGED], 0);   // defaults tell nobody
    // Security went from 1.5 to 2, while the text "b", missing from the second mention, was kept.
    EXPECT_FLOAT_EQ(wrap.GetValue(ValueId("Brick")).GetScore(2), 2.0f);
    EXPECT_EQ(wrap.GetValue(ValueId("Brick")).GetText(), "b");

    const MetaSubTask& u = architect->GetMetaSubTask(Task("r", "s", "t"), "u");
    const int32_t concrete = Logistics::GetMaterialTypeFromString("Concrete");
    // A quantity is a number followed by the names of key factors. The second Concrete line
    // replaces 12 by 7 but adds its factor to the list, so the result is 7 with kfa, kfb and kfc.
    EXPECT_EQ(u.inputMaterials.quantities.at(concrete), 7);
    EXPECT_EQ(u.inputMaterials.keyFactors.at(concrete),
              (std::vector<int32_t>{KeyFactorId("kfa"), KeyFactorId("kfb"), KeyFactorId("kfc")}));
    // The material has an entry even without factors, so `at` finds an empty list.
    EXPECT_TRUE(u.inputMaterials.keyFactors.at(Logistics::GetMaterialTypeFromString("Steel")).empty());
    EXPECT_EQ(u.GetCustomRepresentation(Logistics::GetMaterialTypeFromString("Joinery")), "hook");

    const KeyFactor& kfa = architect->GetKeyFactors().at(KeyFactorId("kfa"));
    // The option attribute is read as set and option, and a third word is ignored.
    EXPECT_EQ(kfa.GetSet(), NameRegistry::StructureSet);
    // A factor value without a number counts as 1 and leaves a quantity unchanged.
    EXPECT_FLOAT_EQ(kfa.GetFactors().at(ValueId("Glass")), 1.0f);
    // A single word names only the option. Which set kfb looks in is decided by the last argument
    // of GetKeyFactorProduct; below, both factors find Wood selected and give 2 × 3 = 6.
    EXPECT_EQ(architect->GetKeyFactors().at(KeyFactorId("kfb")).GetSet(), NameRegistry::NoChoiceSet);
    // 12 scaled by both: Structure's Wrap for kfa, the sector type's own Wrap for kfb.
    EXPECT_FLOAT_EQ(architect->GetKeyFactorProduct({KeyFactorId("kfa"), KeyFactorId("kfb")}, "Structure"), 6.0f);
}

TEST_F(ConstructionFileTest, NoMaterialsWithoutMaterials) {
    // Set before loading, because the reader consults it while reading the rules.
    services.materials = false;
    // Sand is an unknown material and has no quantity, either of which fails when materials are
    // on. Loading without an error shows that the elements are skipped before their attributes are
    // looked at.
    Load(std::string(FoundationSet) + R"(<RULE name="r"><SCHEMA name="s"><TASK name="t"><SUBTASK name="u" weight="1">
        <INPUT_MATERIAL type="Sand"/><ONPLACE_MATERIAL type="Concrete" quantity="2"/>
      </SUBTASK></TASK></SCHEMA></RULE>)");
    const MetaSubTask& u = architect->GetMetaSubTask(Task("r", "s", "t"), "u");
    EXPECT_TRUE(u.inputMaterials.quantities.empty());
    EXPECT_TRUE(u.onPlaceMaterials.quantities.empty());
}

TEST_F(ConstructionFileTest, TheDemoFilesLoad) {
    ScopedSearchPaths paths;
    // Has to come before the architect is constructed, which gets no paths here and finds its
    // default files through the search directories.
    Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
    // Set before the architect is built; the availability checks near the end of the test depend
    // on these two levels.
    services.hardRock = 4;
    services.groundWater = 3;
    architect = std::make_unique<Architect>(services);
    Architect& demo = *architect;
    for (const char* rule :
         {"standardBaseSector", "Office", "Flat", "Hall", "StairCore", "Porch", "Roof", "SectorEmpty", "foundation",
          "foundationGround", "verticalFoundation", "verticalFoundationGround", "excavation_external_linking",
          "placement_external_linking_pipe", "placement_external_linking_wire", "ballast_external_linking",
          "sector_cleaning", "floor_backfill"})
        EXPECT_NO_THROW(demo.GetMetaJob(rule)) << rule;
    EXPECT_EQ(demo.GetBallastRule().name, "ballast_external_linking");
    // Every sector type of the demo project has its rule and its choice set, so that its jobs can be made.
    Project project("Types");
    project.ReadSectorTypes(SOURCE_ROOT "/Data/Projects/DemoSectorTypes.xml");
    // Stops the test if the project was read incompletely, since the loop below would pass on an
    // empty list.
    ASSERT_EQ(project.GetSectorInfos().size(), 8u);
    for (const auto& type : project.GetSectorInfos()) {
        EXPECT_NO_THROW(demo.GetMetaJob(type->GetName())) << type->GetName();
        EXPECT_TRUE(demo.HasChoiceSet(type->GetName())) << type->GetName();
    }
    EXPECT_NO_THROW(demo.GetMetaSchema(demo.GetMetaJob("foundation"), "sc_prepare_talus"));
    for (const char* set : {"foundation", "Structure", "Exterior", "Office", "Flat", "Hall", "StairCore"})
        EXPECT_TRUE(demo.HasChoiceSet(set)) << set;

    // Every value of every sheathing option names a sheathing with a material.
    std::set<std::string> sheathed;
    for (const auto& [id, set] : demo.GetChoiceSets())
        for (const Option& option : set.GetOptions())
            if (option.GetSheathingKind() != NoSheathing)
                for (const Value& value : option.GetValues()) {
                    EXPECT_FALSE(demo.GetSheathingType(value.GetName()).materials.empty()) << value.GetName();
                    sheathed.insert(value.GetName());
                }
    // The loop showed that each name in use leads to a sheathing with materials. Equal counts add
    // the other direction: no sheathing is defined that no option offers.
    EXPECT_EQ(sheathed.size(), demo.GetSheathingTypes().size());
    EXPECT_EQ(demo.GetSheathingMaterials().at(SetId("Flat"))[FloorSheathing], "Carpet");
    EXPECT_EQ(demo.GetSheathingMaterials().at(SetId("Office"))[FloorSheathing], "Tiling");

    // Every sector type's tasks find the choices their conditions test, on every floor.
    for (const char* type : {"Office", "Flat", "Hall", "StairCore"})
        for (const MetaSchema& schema : demo.GetMetaJob(type).schemas)
            for (const MetaTask& task : schema.tasks)
                for (int16_t floor = -1; floor <= 5; ++floor)
                    EXPECT_NO_THROW(task.ConditionsHold(demo, floor, SetId(type), NameRegistry::NoChoiceSet))
                        << type << " " << task.name;
    // The same task depends on the sector's own selection: Office has Tiling on its floors and
    // Flat has Carpet, so the carpet is laid in Flat only.
    EXPECT_FALSE(Task("Office", "sc_interior", "floor_carpet").ConditionsHold(demo, 1, SetId("Office"), 0));
    EXPECT_TRUE(Task("Flat", "sc_interior", "floor_carpet").ConditionsHold(demo, 1, SetId("Flat"), 0));
    // Hall differs from Office: it has no carpet task at all, so the lookup fails before any
    // condition is tested.
    EXPECT_THROW(demo.GetMetaTask(demo.GetMetaSchema(demo.GetMetaJob("Hall"), "sc_interior"), "floor_carpet"),
                 Architect::UnknownMetaJobParameters);

    // The level's ground: a hard rock at 4 floors, ground water at 3.
    EmptyMessage started(MSG_LEVEL_STARTED);
    Tarnwick::PostMessage(started);
    const ChoiceSet& foundation = demo.GetChoiceSet(NameRegistry::FoundationSet);
    // A depth of 4 would reach the rock at 4, so it is closed once the level start has applied the
    // rules.
    EXPECT_FALSE(foundation.GetOption(NameRegistry::DepthOption).GetValue(ValueId("4")).IsAvailable());
    // At the default depth of 1 the ground water lies deeper: no wells; piles would not reach the rock.
    EXPECT_EQ(foundation.GetOption(NameRegistry::DepthOption).GetCurrentValue().GetName(), "1");
    EXPECT_FALSE(
        foundation.GetOption(NameRegistry::GroundWaterPullDownOption).GetValue(NameRegistry::WellsValue).IsAvailable());
    EXPECT_FALSE(
        foundation.GetOption(NameRegistry::GroundLinkageOption).GetValue(NameRegistry::PilesValue).IsAvailable());

    EXPECT_EQ(demo.GetDoorSize("Office"), 1);
    EXPECT_EQ(demo.GetDoorSize("Hall"), 2);
    EXPECT_EQ(demo.GetWindowSize(0), 3);
    EXPECT_EQ(demo.GetWindowSize(2), 2);
    EXPECT_EQ(demo.GetWindowSize(-1), 0);
}

// A tile holds at most 100 cells: a task whose patches or sections could not
// be tiled is refused when read, naming it and the file.
TEST_F(ConstructionFileTest, PatchesAndSectionsMustFitInATile) {
    // An empty text marks attributes that must be accepted.
    struct Case {
        std::string attributes, text;
    };
    // A single patch number leaves the other side below 1, so "3" is refused like "0,2". 11 by 10
    // makes 110 cells and is too large, while 10 by 10 is exactly 100 and allowed. Sections depend
    // on the place: the outer boundary wall accepts 100, but the inner envelope wall already
    // exceeds the limit at 60, so there each unit of section takes more than one cell.
    const Case cases[] = {
        {R"(patch="0,2")", "a patch side below 1 cell"},
        {R"(patch="3")", "a patch side below 1 cell"},
        {R"(patch="11,10")", "a patch of more than 100 cells"},
        {R"(where="enveloppe_wall_inner" section="60")", "a section of more than 100 cells"},
        {R"(where="boundary_wall_outer" section="101")", "a section of more than 100 cells"},
        {R"(patch="10,10" where="boundary_wall_outer" section="100")", ""},
    };
    for (const Case& c : cases) {
        // A new architect for each case, because every file defines the rule "r" and a second rule
        // of that name would be refused for a different reason.
        Architect empty(services, Architect::Files::None());
        ConstructionFileReader reader(empty);
        files.dir.Write("tiles.xml", R"(<R><RULE name="r"><SCHEMA name="s"><TASK name="t" )" + c.attributes +
                                         R"(><SUBTASK name="u" weight="1"/></TASK></SCHEMA></RULE></R>)");
        const std::string file = files.dir.File("tiles.xml");
        if (c.text.empty()) {
            EXPECT_NO_THROW(reader.ReadRulesAndChoices(file));
            continue;
        }
        EXPECT_THROW(reader.ReadRulesAndChoices(file), Tarnwick::ZobrelError) << c.attributes;
        // The message names task, rule and file, so the entry can be found among many rules.
        EXPECT_EQ(reader.GetElementFailure(), "The TASK \"t\" of the RULE \"r\" has " + c.text + " in " + file);
    }
}
