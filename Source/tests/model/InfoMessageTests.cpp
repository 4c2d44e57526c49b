/*
 * Checks info messages from their XML templates to their saved form, each test on a fresh World
 * fed with a project list and a message text. The manager loads templates from that text and hands
 * out independent copies. A copy is filled with parameters and sent, and is refused when a
 * matching one is still remembered, when the tutorial or show rules forbid it, or when the advisor
 * declines. The tests move the world's wall clock by hand and read back what it recorded as
 * delivered and hidden, so expected times and counts follow from the order of the steps.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "ProjectsTestSupport.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using namespace ProjectsTest;

namespace {

// The entries hold the loader's edge cases: a second SETTING without attributes, id 3 listed
// before id 1, a criterion name given twice, the word "TRUE" in capitals, and project id 2 defined
// twice.
const char* const Messages = R"(<FILE>
  <SETTING send_frequency_in_seconds="30"/>
  <SETTING/>
  <INFO_MESSAGE advisor="human_resources" id="3" text="_9103" initial="yes">
    <PAGE_UI_CRITERION name="career" value="mason"/>
    <PAGE_UI_CRITERION name="career" value="carpenter"/>
    <INFO_MESSAGE_CHOICE text="_9104"/><INFO_MESSAGE_CHOICE text="_9105"/>
  </INFO_MESSAGE>
  <INFO_MESSAGE advisor="human_resources" id="1" text="_9106" initial="TRUE"/>
  <INFO_MESSAGE advisor="project" id="1" text="_9101"/>
  <INFO_MESSAGE advisor="project" id="2" text="_9101"/>
  <INFO_MESSAGE advisor="project" id="2" text="_9102"/>
</FILE>)";

World::Files OneProject() { return {{"Projects/C01.xml", ProjectFile("Tower")}}; }

} // namespace

TEST(InfoMessageTest, TemplatesFromTheFileAndTheirCopies) {
    World world(OneProject(), Messages);
    InfoMessageManager& manager = world.Messages();
    // The empty SETTING comes after the one that gives 30 and must not reset it.
    EXPECT_EQ(manager.GetSendFrequency(), 30);
    auto message = manager.CreateInfoMessage(AdvisorHumanResources, 3);
    EXPECT_TRUE(message->IsInitial());
    EXPECT_FALSE(message->IsTutorial());
    EXPECT_EQ(message->GetState(), InfoMessage::Open);
    // A copy carries the wall clock's time before it is ever sent; the world's clock starts at
    // 1000000.
    EXPECT_EQ(message->GetSentTime(), 1000000);
    EXPECT_EQ(message->GetCriteria().GetMatchMode(), 1);
    // Entries are keyed by name, so the second "career" line replaces "mason" with "carpenter".
    EXPECT_EQ(message->GetCriteria().GetEntries(), (ParameterMap::Entries{{"career", "carpenter"}}));
    ASSERT_TRUE(message->HasChoices());
    // Choices count from 0: index 1 is the second choice, _9105, and index 2 is already past the
    // end.
    EXPECT_EQ(message->GetChoiceText(1), "No");
    EXPECT_THROW(message->GetChoiceText(2), std::out_of_range);
    // The choices are copied too, not shared: two copies of one template hold different choice
    // objects.
    EXPECT_NE(message->GetChoices()[0], manager.CreateInfoMessage(AdvisorHumanResources, 3)->GetChoices()[0]);

    // The first occurrence of each placeholder; a name that does not occur changes nothing.
    message->SetParameter("%floor_number", "4");
    message->SetParameter("%profession_name", "mason");
    message->SetParameter("%elsewhere", "x");
    EXPECT_EQ(message->GetText(), "Floor 4 lacks a mason, floor %floor_number");
    // Parameters belong to the copy they were set on, so a new copy of the same template starts
    // with none.
    EXPECT_TRUE(manager.CreateInfoMessage(AdvisorHumanResources, 3)->GetParameters().empty());

    EXPECT_FALSE(manager.CreateInfoMessage(AdvisorHumanResources, 1)->IsInitial());  // "TRUE" is not a true word
    EXPECT_EQ(manager.CreateInfoMessage(AdvisorProject, 2)->GetTextName(), "_9102"); // the later one replaced it
    EXPECT_THROW(manager.CreateInfoMessage(AdvisorVehicles, 1), ProjectDataError);

    std::vector<std::shared_ptr<InfoMessage>> copies;
    manager.GetAdvisorMessages(AdvisorHumanResources, copies);
    ASSERT_EQ(copies.size(), 2u);
    // The copies come out in order of id, although the file lists 3 before 1.
    EXPECT_EQ(copies[0]->GetId(), 1);
    EXPECT_EQ(copies[1]->GetId(), 3);
}

TEST(InfoMessageTest, FaultyFilesAreRefusedAndLeaveTheTemplatesAsTheyWere) {
    World world(OneProject(), Messages);
    InfoMessageManager& manager = world.Messages();
    struct Case {
        const char* body;
        // A fragment that must appear in the log. The fragments differ from case to case, so an
        // entry left by an earlier case cannot satisfy a later one.
        const char* logged;
    };
    const Case cases[] = {
        {R"(<INFO_MESSAGE advisor="project" text="_1"/>)", "Attribut id manquant dans <INFO_MESSAGE>."},
        {R"(<INFO_MESSAGE id="1" text="_1"/>)", "Attribut advisor manquant dans <INFO_MESSAGE>."},
        {R"(<INFO_MESSAGE advisor="project" id="1" text="_1"><PAGE_UI_CRITERION name="a"/></INFO_MESSAGE>)",
         "Attribut value manquant dans <PAGE_UI_CRITERION>."},
        {R"(<INFO_MESSAGE_CHOICE text="_1"/>)", "INFO_MESSAGE_CHOICE must follow an INFO_MESSAGE"},
        {R"(<PAGE_UI_CRITERION name="a" value="b"/>)", "PAGE_UI_CRITERION must follow an INFO_MESSAGE"},
        {R"(<INFO_MESSAGE advisor="banker" id="1" text="_1"/>)", "banker"},
    };
    for (const Case& c : cases) {
        TestFiles::WriteFile("faulty.xml", std::string("<FILE>") + c.body + "</FILE>");
        EXPECT_THROW(manager.Load("faulty.xml"), Tarnwick::ZobrelError) << c.body;
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << c.logged;
        // A failed load keeps the earlier file name and templates, so a message from the first
        // file can still be created after each refusal.
        EXPECT_EQ(manager.GetFileName(), InfoMessageManager::File);
        EXPECT_NO_THROW(manager.CreateInfoMessage(AdvisorProject, 1));
    }
    EXPECT_NE(ReadLog().find("Parse error in XML file faulty.xml (Attribut id manquant dans <INFO_MESSAGE>.), at "
                             "line 0 at column 0"),
              std::string::npos);
}

TEST(InfoMessageTest, SendRefusesDuplicatesUntilClosedAndForgotten) {
    World world(OneProject(), Messages);
    InfoMessageManager& manager = world.Messages();
    auto first = manager.CreateInfoMessage(AdvisorHumanResources, 3);
    first->SetParameter("%floor_number", "1");
    EXPECT_TRUE(first->Send());
    EXPECT_EQ(first->GetSentTime(), 1000000);

    auto same = manager.CreateInfoMessage(AdvisorHumanResources, 3);
    same->SetParameter("%floor_number", "1");
    same->SetParameter("%profession_name", "mason"); // more parameters than the sent one: still equal
    EXPECT_FALSE(same->Send());
    // The same template with another value for a shared parameter is a different message, so it
    // goes out while the first is still open.
    auto otherFloor = manager.CreateInfoMessage(AdvisorHumanResources, 3);
    otherFloor->SetParameter("%floor_number", "2");
    EXPECT_TRUE(otherFloor->Send());
    // The first message and the one for floor 2; the refused duplicate never reached delivery.
    EXPECT_EQ(world.delivered.size(), 2u);

    // Closed but sent too recently, then forgotten once the frequency has passed.
    first->SetState(InfoMessage::Closed);
    // An age equal to the frequency is not enough: 1000030 - 1000000 = 30 is still refused, and
    // one second more, 31, lets the message through.
    world.wallClock += 30;
    EXPECT_FALSE(same->Send());
    world.wallClock += 1;
    EXPECT_TRUE(same->Send());
    // What remains is the message for floor 2, just as old but still open, and the one sent now.
    EXPECT_EQ(manager.GetSentMessages().size(), 2u); // the first was purged
    // The copy sent again carries its own newer time.
    EXPECT_EQ(same->GetSentTime(), 1000031);

    // What the advisor answers is the result.
    world.advisorsShow = false;
    EXPECT_FALSE(manager.CreateInfoMessage(AdvisorProject, 1)->Send());
}

TEST(InfoMessageTest, TheTutorialRuleComesFirstThenTheShowFlag) {
    World world({{"Projects/C01.xml", ProjectFile("Tower")},
                 {"Projects/C02.xml", ProjectFile("Lesson")},
                 {"Projects/T02.xml", Messages}},
                Messages);
    InfoMessageManager& manager = world.Messages();
    auto plain = manager.CreateInfoMessage(AdvisorProject, 1);
    auto tutorial = manager.CreateInfoMessage(AdvisorProject, 2);
    tutorial->SetTutorial(true);
    EXPECT_FALSE(tutorial->Send()); // a tutorial message outside a tutorial
    manager.SetShowFlag(false);
    EXPECT_FALSE(plain->Send());
    // Refused messages are not remembered. Otherwise the tutorial message, refused above, would
    // count as a duplicate when it is sent again below.
    EXPECT_TRUE(manager.GetSentMessages().empty());
    manager.SetShowFlag(true);

    // Changing the project makes the manager load that project's own message file; copies made
    // before the change can still be sent.
    world.Projects().SetCurrentProject("Lesson");
    EXPECT_EQ(manager.GetFileName(), "Projects/T02.xml");
    EXPECT_FALSE(plain->Send()); // a game message inside a tutorial
    EXPECT_TRUE(tutorial->Send());

    manager.HideMessage(AdvisorNone, 7, true);
    manager.HideAllMessages(AdvisorLogistics, true);
    manager.HideMessage(AdvisorLogistics, 7, false); // not a tutorial's: nothing
    // AdvisorNone stands for all advisors, so hiding message 7 gives one call for each of 0 to 5.
    // Hiding all messages of advisor 5 is passed on as id -1. The last call adds nothing, or a
    // second {5, 7} would follow.
    const std::vector<std::pair<int32_t, int32_t>> hidden = {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {5, -1}};
    EXPECT_EQ(world.hidden, hidden);
}

TEST(InfoMessageTest, SaveFormRoundTripsWithTheTimeAsEightBytes) {
    World world(OneProject(), Messages);
    auto message = world.Messages().CreateInfoMessage(AdvisorHumanResources, 3);
    message->SetParameter("%floor_number", "3");
    message->SetParameter("%profession_name", "maçon");
    message->SetState(InfoMessage::Closed);
    message->SetSelectedChoice(1);
    const auto bytes = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { message->Serialize(s); }, false);
    // advisor, id, text, criteria (mark-less: count, key, value, match mode), initial,
    // position, the time as 8 bytes, state
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Le32;
    // The stream's version and a zero marks flag come first. Numbers are little-endian, and texts
    // are preceded by their length in bytes. The time 1000000 is 0x0f4240, hence 40 42 0f and five
    // zero bytes.
    const auto head = Cat({Le32(99),
                           {0},
                           Le32(0),
                           Le32(3),
                           Le32(5),
                           {'_', '9', '1', '0', '3'},
                           Le32(1),
                           Le32(6),
                           {'c', 'a', 'r', 'e', 'e', 'r'},
                           Le32(9),
                           {'c', 'a', 'r', 'p', 'e', 'n', 't', 'e', 'r'},
                           Le32(1),
                           {1},
                           {0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
                           {0x40, 0x42, 0x0f, 0, 0, 0, 0, 0},
                           Le32(2),
                           Le32(2)});
    // Must stop the test when the stream is too short, because the next line forms an iterator
    // head.size() bytes in.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Tarnwick::Fakes::Bytes(bytes.begin(), bytes.begin() + long(head.size())), head);

    // The target already holds a parameter and a choice, to show that reading replaces them: with
    // "_1" kept there would be three choices instead of two.
    InfoMessage read;
    read.SetParameter("%stale", "x");
    read.AddChoice("_1");
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetAdvisor(), AdvisorHumanResources);
    EXPECT_EQ(read.GetId(), 3);
    EXPECT_TRUE(read.IsInitial());
    EXPECT_EQ(read.GetState(), InfoMessage::Closed);
    EXPECT_EQ(read.GetSelectedChoice(), 1);
    EXPECT_EQ(read.GetSentTime(), 1000000);
    EXPECT_EQ(read.GetCriteria().GetEntries(), message->GetCriteria().GetEntries());
    EXPECT_EQ(read.GetText(), "Floor 3 lacks a maçon, floor %floor_number");
    ASSERT_EQ(read.GetChoices().size(), 2u);
    EXPECT_EQ(read.GetChoices()[1]->text, "_9105");
    // Asked both ways because a message with additional parameters can still count as equal to one
    // with fewer, as the duplicate test shows.
    EXPECT_TRUE(message->Equals(read) && read.Equals(*message));

    // A damaged count of parameters stops the read before anything is made for it.
    EXPECT_THROW(
        Tarnwick::Fakes::Read(Cat({head, Le32(0x40000000)}), [&](Tarnwick::Serializer& s) { read.Serialize(s); }),
        Tarnwick::Stream::FileError);
}
