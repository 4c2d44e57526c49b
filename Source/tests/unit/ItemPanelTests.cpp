// The item kinds on the null renderer over a company of the test's own: the
// worker's rating pictures, a candidate's and a hired worker's controls and
// salary buttons, the bonus meeting's one order, the work priority's cycle
// and a facility's credits.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "Construction/BuildingSite.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "RadioButtonEx.h"
#include "TestFiles.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "UI/Items/ItemBonus.h"
#include "Mechanics/Workforce/CrewOrderCatalog.h"
#include "SaveBytes.h"
#include "UI/Items/ItemCrewCreation.h"
#include "UI/Items/ItemFacility.h"
#include "UI/Items/ItemOptionOrder.h"
#include "UI/Items/ItemWidgets.h"
#include "Text/LocalizedWidgetManager.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWork.h"
#include "UI/Items/ItemWorker.h"
#include "unit/HudTestSupport.h"
#include "model/LogisticsTestSupport.h"

using namespace Build;

// Works the item panels through events on their child widgets and checks both sides: the pictures
// and texts shown, and the workers, crews or messages behind them. The Company fixture writes a
// small worker list, makes two crews and installs both in ItemServices, through which the items
// reach them. A test that changes a worker or crew directly calls Refresh before it reads the
// panel again. In TearDown the items go first, then the services, the crews and the people. The
// rating pictures come from static functions and need none of this.
TEST(ItemWorkerRatingsTest, ThePicturesFollowTheLevelsCutTowardZero) {
    // One face for each 20 points: 59.9 / 20 is 2.99, cut to 2, which is the third picture. A
    // motivation of 100 would reach a sixth, so it is held at the fifth.
    const struct {
        float motivation;
        const char* image;
    } smiles[] = {{0, "Smile01"},     {19.9f, "Smile01"}, {20, "Smile02"}, {59.9f, "Smile03"},
                  {79.9f, "Smile04"}, {80, "Smile05"},    {100, "Smile05"}};
    for (const auto& s : smiles)
        EXPECT_EQ(ItemWorker::GetMotivationImage(s.motivation, false), s.image) << s.motivation;
    // Being hurt outranks the motivation: 90 alone would give Smile05.
    EXPECT_EQ(ItemWorker::GetMotivationImage(90, true), "SmileHurt");

    // The level is cut to a whole number and held at 5: 4.9 gives 04 and 12 gives 05.
    const struct {
        float value;
        const char* image;
    } stars[] = {{0, "StarGold00"}, {4.9f, "StarGold04"}, {5, "StarGold05"}, {12, "StarGold05"}};
    for (const auto& s : stars) EXPECT_EQ(ItemWorker::GetLevelImage("StarGold", s.value), s.image) << s.value;

    // The rank decides first. An apprentice shows nothing, whatever his gold; a journeyman with 3
    // gets picture 02, where a master gets 03 from a set of his own. Without a rank the widget is
    // shown but has no picture.
    const struct {
        int32_t rank;
        float gold;
        bool shown;
        const char* image;
    } authorities[] = {{WorkerInfo::Apprentice, 3, false, ""},
                       {WorkerInfo::Journeyman, 0, true, "Diamond00"},
                       {WorkerInfo::Journeyman, 1.5f, true, "Diamond01"},
                       {WorkerInfo::Journeyman, 3, true, "Diamond02"},
                       {WorkerInfo::Master, 3, true, "DiamondMaster03"},
                       {WorkerInfo::NoRank, 3, true, ""}};
    for (const auto& a : authorities) {
        const ItemWorker::Authority authority = ItemWorker::GetAuthority(a.rank, a.gold);
        EXPECT_EQ(authority.shown, a.shown) << a.rank << " " << a.gold;
        EXPECT_EQ(authority.image, a.image) << a.rank << " " << a.gold;
    }
}

namespace {

// Recurring payments are paid; the crews' orders and priorities are kept.
struct Office : Tarnwick::IReceiver {
    Office() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Office() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override {
        return id == MSG_PAY_RECURRING || id == MSG_CREW_ORDER_GIVEN || id == MSG_CREW_SLOT_CHANGED;
    }
    void HandleMessage(const Tarnwick::Message& message) override {
        // No budget is touched: marking the message handled is all the answer its sender gets.
        if (message.GetId() == MSG_PAY_RECURRING) message.SetHandled();
        if (message.GetId() == MSG_CREW_ORDER_GIVEN) {
            // Only the order message gets this far, so the cast is made after the id is known. Its
            // byte is the crew, its first number the kind and its second the order.
            const auto& order = static_cast<const FlagsMessage&>(message);
            orders.push_back({order.GetByte(), order.GetFirst(), order.GetSecond()});
        }
    }
    // Crew, kind, order.
    std::vector<std::array<int32_t, 3>> orders;
};

// Each call repeats career, speciality and rank ahead of the man, so one call is complete by
// itself. The details land inside the MAN element, after the salary. Image 5001 and motivation 50
// are what the portrait and the face are checked against.
std::string Man(const std::string& first, const std::string& last, const std::string& details) {
    return "<CAREER name=\"mason\" text=\"_mason\"/><SPECIALITY name=\"general\" text=\"\"/>"
           "<RANK name=\"apprentice\" text=\"_rank\"/><MAN profile=\"Man\" firstname=\"" +
           first + "\" lastname=\"" + last + "\" image=\"5001\" motivation=\"50\">" +
           "<SALARY minimum=\"100\" normal=\"200\" maximum=\"300\"/>" + details + "</MAN>";
}

// The fixture owns the company. ItemServices, the voice callback and the actor factory hold only
// addresses of its members, so TearDown has to withdraw them before the members are destroyed.
struct Company : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        // Catching the error here puts its own text into the test's failure. FAIL returns from the
        // function it stands in, so the making is kept in a function of its own.
        try {
            Make();
        } catch (const Tarnwick::Error& e) {
            FAIL() << e.GetMessage();
        }
    }
    void Make() {
        // Hired workers come onto the site as actors of the demo's models.
        GraphicsHeadless::DemoMeshes();
        // Has to be in place before the first hire, because a hired worker becomes an actor on the
        // site.
        ActorExFactory::Install(&maker);
        // The image manager outlives a single test and may already hold the set. Asking for one of
        // its images avoids defining them all a second time.
        if (!CEGUI::ImageManager::getSingleton().isDefined("Advisors/Smile01"))
            CEGUI::ImageManager::getSingleton().loadImageset("Advisors.imageset");
        if (!CEGUI::ImageManager::getSingleton().isDefined("Workmen/WorkerButton5001"))
            CEGUI::ImageManager::getSingleton().loadImageset("Workmen.imageset");
        // Only Ann costs credits, two office and one phone, so her panel can show which of the two
        // it picks. Bob and Cid cost nothing.
        dir.Write("Worker.xml", "<WORKERS>" + Man("Ann", "Lee", "<COST office=\"2\" phone=\"1\"/>") +
                                    Man("Bob", "Ray", "") + Man("Cid", "Moe", "") + "</WORKERS>");
        people = std::make_unique<HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<CrewManagement>("Data/Configuration/NoCrewIcons.xml");
        // Links the two before anyone is hired; the pointer is not owning, and the fixture keeps
        // the crews.
        people->SetCrewManagement(crews.get());
        // Crews 0 and 1 exist in every test of the fixture; a test that needs another makes it
        // itself.
        for (uint8_t n : {0, 1}) crews->CreateCrew(n, "");
        services.crews = crews.get();
        services.humanResource = people.get();
        services.buildingSite = &site;
        // Records the event and the worker who would speak instead of playing anything; a null
        // worker is kept as it comes.
        services.voice = [this](const std::string& event, const WorkerInfo* worker) {
            voices.emplace_back(event, worker);
        };
        ItemServices::Install(&services);
    }
    void TearDown() override {
        // The items look things up through the services, so they go while everything behind the
        // services still stands.
        ItemManager::DeleteInstance();
        // The services are a member of the fixture, and the installed pointer must not outlive it.
        ItemServices::Install(nullptr);
        crews.reset();
        people.reset();
        // Hires put bodies on the site; the engine keeps them until they are taken off.
        GraphicsHeadless::Engine().UnregisterAllActors();
        // The maker is a member too, so the factory gets its former one back before this one is
        // destroyed.
        ActorExFactory::Install(previousMaker);
        HudFixture::TearDown();
    }
    // The list is searched by first and last name run together, as in "AnnLee". Hiring alone puts
    // nobody in a crew; the second call does that.
    Worker* Hire(const std::string& first, const std::string& last, uint8_t crew) {
        Worker* worker = people->Hire(first + last);
        crews->AssignToCrew(worker, crew);
        return worker;
    }
    // Finds the item or makes it. The item name comes last in this list but first after the key in
    // the registered name: "_ItemWorker|AnnItem|Ann|Lee".
    ItemWorker& WorkerItem(const std::string& first, const std::string& last, const std::string& itemName) {
        return static_cast<ItemWorker&>(
            *ItemManager::GetInstance().GetItem(IItem::KindWorker, {ItemWorker::Key, first, last, itemName}));
    }
    // Child widgets are named by item name and suffix, so two items alive at once need different
    // item names.
    CEGUI::Window* Child(const IItem& item, const std::string& suffix) const {
        return Widget(item.GetItemName() + suffix);
    }
    // Sends the button-down event with the given modifier keys, on which the salary and meeting
    // buttons act. The chief and work buttons act on the click event instead, so their tests fire
    // that one.
    static void PressWith(CEGUI::Window* window, CEGUI::uint keys) {
        CEGUI::MouseEventArgs args(window);
        args.button = CEGUI::LeftButton;
        args.sysKeys = keys;
        window->fireEvent(CEGUI::Window::EventMouseButtonDown, args, CEGUI::Window::EventNamespace);
    }

    TestFiles::TempDir dir;
    SceneActorMaker maker;
    // Read while the fixture is constructed, before SetUp installs the maker above; a later read
    // would only return that one.
    ActorExFactory::IMaker* previousMaker = ActorExFactory::GetMaker();
    // Subscribes on construction, so recurring payments are answered from the first hire on.
    Office office;
    BuildingSite site;
    // The hires' brains are material handlers of the level's logistics.
    LogisticsTest::LevelLogistics logistics;
    // Made in SetUp and reset in TearDown by hand, since the items must be gone before them and
    // the engine's actors are cleared after them.
    std::unique_ptr<HumanResource> people;
    std::unique_ptr<CrewManagement> crews;
    ItemServices services;
    using Voice = std::pair<std::string, const WorkerInfo*>;
    std::vector<Voice> voices;
};

} // namespace

TEST_F(Company, ACandidateShowsTheCreditHiringHimTakesAndNoControlsUntilHeIsHired) {
    // Ann is only a record in the list at this point; nobody has been hired.
    ItemWorker& ann = WorkerItem("Ann", "Lee", "AnnItem");
    EXPECT_EQ(ann.GetRegisteredName(), "_ItemWorker|AnnItem|Ann|Lee");
    for (const char* salary :
         {"_itemWorker_lowSalaryButton", "_itemWorker_middleSalaryButton", "_itemWorker_highSalaryButton"})
        EXPECT_TRUE(Child(ann, salary)->isDisabled()) << salary;
    EXPECT_FALSE(Child(ann, "_itemWorker_chiefButton")->isVisible());
    EXPECT_FALSE(Child(ann, "_itemWorker_chiefImage")->isVisible());
    // The first credit he needs (office, 2) and not the phone; the site has no office room: red.
    EXPECT_EQ(Child(ann, "_costText")->getText(), "-2");
    EXPECT_EQ(ItemWidgets::GetImage(Child(ann, "_costIcon")), "Advisors/FacilityCreditOffice");
    // The colour is written as alpha, red, green and blue, so FFFF0000 is opaque red. The property
    // holds more text than the colour, hence the search.
    EXPECT_NE(Child(ann, "_costText")->getProperty("TextColours").find("FFFF0000"), CEGUI::String::npos);
    // The player sees it whole in every form of the item: a form's rows cut off what lies below them.
    for (int32_t mode : {IItem::ModeNormal, IItem::ModeLarge}) {
        ann.SetDisplayMode(mode, true);
        // Unclipped rectangles give the place where a widget was laid out even when its parent
        // cuts it off, so a credit lying outside the item is found.
        const CEGUI::Rectf item = ann.GetWindow()->getUnclippedOuterRect().get();
        for (const char* cost : {"_costText", "_costIcon"}) {
            const CEGUI::Rectf at = Child(ann, cost)->getUnclippedOuterRect().get();
            EXPECT_TRUE(item.left() <= at.left() && at.right() <= item.right() && item.top() <= at.top() &&
                        at.bottom() <= item.bottom())
                << cost << " in mode " << mode;
        }
    }
    // Back to the normal form, so the loop's last mode does not carry over into the checks that
    // follow.
    ann.SetDisplayMode(IItem::ModeNormal, true);
    // Her motivation of 50 gives 50 / 20 = 2.5, cut to 2, the third face.
    EXPECT_EQ(ItemWidgets::GetImage(Child(ann, "_itemWorker_motivationIcon")), "Advisors/Smile03");
    EXPECT_EQ(ItemWidgets::GetImage(Child(ann, "_itemWorker_portraitIcon")), "Workmen/WorkerButton5001");

    // Bob goes first, because the first worker in a crew becomes its chief. Ann then has a chief
    // above her to replace.
    Hire("Bob", "Ray", 1);
    Hire("Ann", "Lee", 1);
    // The hires were made past the panel, which shows them only when it is refreshed.
    ann.Refresh();
    EXPECT_FALSE(Child(ann, "_itemWorker_lowSalaryButton")->isDisabled());
    EXPECT_FALSE(Child(ann, "_costText")->isVisible()) << "a hired worker takes nothing more";
    // The click below proves something only if Ann is not chief yet, so the test stops here
    // otherwise.
    ASSERT_FALSE(people->FindWorkerInfo("Ann", "Lee")->GetWorker()->IsChief());
    EXPECT_TRUE(Child(ann, "_itemWorker_chiefButton")->isVisible());
    EXPECT_FALSE(Child(ann, "_itemWorker_chiefImage")->isVisible());
    CEGUI::MouseEventArgs click(Child(ann, "_itemWorker_chiefButton"));
    click.button = CEGUI::LeftButton;
    // A crew has one chief: this click raises Ann and takes the post from Bob. The panel swaps its
    // button for the chief's picture without a Refresh.
    click.window->fireEvent(CEGUI::Window::EventMouseClick, click, CEGUI::Window::EventNamespace);
    EXPECT_TRUE(people->FindWorkerInfo("Ann", "Lee")->GetWorker()->IsChief());
    EXPECT_FALSE(people->FindWorkerInfo("Bob", "Ray")->GetWorker()->IsChief()) << "the chief before";
    EXPECT_TRUE(Child(ann, "_itemWorker_chiefImage")->isVisible());
    EXPECT_FALSE(Child(ann, "_itemWorker_chiefButton")->isVisible());
}

TEST_F(Company, TheSalaryButtonsSetOneWorkerHisCrewWithShiftOrEveryoneWithControl) {
    // Ann and Bob share a crew and Cid is in another, which tells apart one worker, one crew and
    // everyone.
    Hire("Ann", "Lee", 1);
    Hire("Bob", "Ray", 1);
    Hire("Cid", "Moe", 0);
    ItemWorker& ann = WorkerItem("Ann", "Lee", "AnnItem");
    // Looks the record up at each call, so it reads the level as it stands after the last press.
    auto level = [&](const char* first, const char* last) {
        return people->FindWorkerInfo(first, last)->GetSalaryLevel();
    };
    // Everyone starts on the middle level, 1. The buttons pressed below set 2 for low and 0 for
    // high, so whoever a press reached can be told from the others.
    for (const auto& record : people->GetEmployed()) record->SetSalaryLevel(1);
    PressWith(Child(ann, "_itemWorker_lowSalaryButton"), 0);
    EXPECT_EQ(level("Ann", "Lee"), 2);
    EXPECT_EQ(level("Bob", "Ray"), 1);
    // With Shift the press reaches the crew of the worker shown: Bob changes along with Ann.
    PressWith(Child(ann, "_itemWorker_highSalaryButton"), CEGUI::Shift);
    EXPECT_EQ(level("Ann", "Lee"), 0);
    EXPECT_EQ(level("Bob", "Ray"), 0);
    EXPECT_EQ(level("Cid", "Moe"), 1) << "another crew";
    // With Control it goes beyond the crew: Cid, whom no press had changed so far, moves from 1 to
    // 2.
    PressWith(Child(ann, "_itemWorker_lowSalaryButton"), CEGUI::Control);
    EXPECT_EQ(level("Cid", "Moe"), 2);
    ann.Refresh();
    // The selected button follows the level held in the record: 2 selects the low one.
    EXPECT_TRUE(static_cast<CEGUI::RadioButtonEx*>(Child(ann, "_itemWorker_lowSalaryButton"))->isSelected());
}

TEST_F(Company, AWorkItemRaisesItsPriorityByOneAndFromThreeBackToZero) {
    // After the item name come the work type, 2, and the crew, 1.
    IItem* item = ItemManager::GetInstance().GetItem(IItem::KindWork, {ItemWork::Key, "Work", "2", "1"});
    // The crew is no part of the registered name, only the work type is.
    EXPECT_EQ(item->GetRegisteredName(), "_ItemWork|Work|workType|2");
    CEGUI::Window* button = Child(*item, "_itemWork_workButton");
    Crew& crew = crews->GetCrew(1);
    // Starts at the top of the range, so a single click shows the step from 3 back to 0.
    crew.SetWorkPriority(2, 3);
    item->Refresh();
    // The text numbers follow the priority: 541 + 3 is 544, and priority 0 has 541. Both sides are
    // looked up, so the check holds in any language.
    EXPECT_EQ(Child(*item, "_itemWork_workPriorityText")->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_544")));
    CEGUI::MouseEventArgs click(button);
    click.button = CEGUI::LeftButton;
    button->fireEvent(CEGUI::Window::EventMouseClick, click, CEGUI::Window::EventNamespace);
    EXPECT_EQ(crew.GetWorkPriority(2), 0);
    // No Refresh before this check: the click itself brings the text up to date.
    EXPECT_EQ(Child(*item, "_itemWork_workPriorityText")->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_541")));
    // A crew that is gone leaves the last texts.
    crews->DeleteCrew(1);
    // The crew number now leads to no crew, and Refresh has to bear that. The reference "crew"
    // from above must not be used any more.
    item->Refresh();
    EXPECT_EQ(Child(*item, "_itemWork_workPriorityText")->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_541")));
}

TEST_F(Company, AMeetingIsAskedForOnceUntilItEndsAndOnlyByACrewsOwnBonus) {
    // The catalogue is read before any bonus item is made, as the items take their bonus from it
    // by number.
    BonusCatalog::GetInstance().Read(BonusCatalog::FileName);
    // Bonus 3 has the quality meeting.
    const int32_t meeting = BonusCatalog::GetInstance().GetBonus(3).GetMeetingType();
    ASSERT_NE(meeting, 10);
    // The last argument is the crew that owns the bonus; 0 makes the catalogue's entry, which has
    // no meeting button to press. Both panels show bonus 3, so their item names keep them apart.
    auto& owned = static_cast<ItemBonus&>(
        *ItemManager::GetInstance().GetItem(IItem::KindBonus, ItemBonus::BuildParameters("Owned", 3, 1)));
    auto& offered = static_cast<ItemBonus&>(
        *ItemManager::GetInstance().GetItem(IItem::KindBonus, ItemBonus::BuildParameters("Offered", 3, 0)));
    EXPECT_EQ(owned.GetRegisteredName(), "_ItemBonus|Owned|_bonusNum|3");
    EXPECT_FALSE(Child(offered, "_itemBonus_startMeetingButton")->isVisible()) << "the catalogue's bonus";
    CEGUI::Window* button = Child(owned, "_itemBonus_startMeetingButton");
    EXPECT_TRUE(button->isVisible());
    // The cast to a reference throws if the button is no MultiImage, which fails the test instead
    // of reading a wrong type.
    EXPECT_EQ(dynamic_cast<CEGUI::MultiImage&>(*button).GetImageCount(), 3u);
    PressWith(button, 0);
    // The first press has moved the panel to HookAsked, and in that state a press sends neither an
    // order nor a voice.
    PressWith(button, 0);
    EXPECT_EQ(office.orders, (std::vector<std::array<int32_t, 3>>{{1, 2, meeting}})) << "one order for two clicks";
    EXPECT_EQ(voices, std::vector<Voice>{Voice("OrgaWin09_", nullptr)}) << "crew 1 has no chief";
    EXPECT_EQ(owned.GetHookState(), ItemBonus::HookAsked);
    struct {
        unsigned id;
        uint8_t crew;
        int32_t meeting;
        int32_t state;
    } const events[] = {{MSG_CREW_MEETING_STARTED, 2, meeting, ItemBonus::HookAsked},
                        {MSG_CREW_MEETING_STARTED, 1, meeting + 1, ItemBonus::HookAsked},
                        {MSG_CREW_MEETING_STARTED, 1, meeting, ItemBonus::HookRunning},
                        {MSG_CREW_MEETING_ENDED, 1, meeting, ItemBonus::HookReady}};
    // The rows build on each other. The start of crew 2's meeting and of another meeting leave the
    // state alone, the matching start sets it running, and the matching end makes it ready for a
    // new request.
    for (const auto& e : events) {
        // The 2 is the same kind that the order carried, so only crew and meeting differ between
        // the rows.
        FlagsMessage message(e.id, e.crew, 2, e.meeting);
        Tarnwick::Messenger::GetInstance().Post(message);
        EXPECT_EQ(owned.GetHookState(), e.state) << e.id << " " << int(e.crew) << " " << e.meeting;
    }
    // The bonus items go before the catalogue they were built from.
    ItemManager::DeleteInstance();
    BonusCatalog::DeleteInstance();
}

TEST_F(Company, ACrewsVoiceIsItsChiefsFoundByTheCrewsNumberNotItsPlace) {
    // The crews are now 0, 1 and 3, so number and place in the list part ways.
    crews->CreateCrew(3, "");
    // She is the first in crew 3 and so its chief.
    Worker* ann = Hire("Ann", "Lee", 3);
    // Crew 3 is the third in the list: place 2, where no crew has number 2.
    const std::pair<uint8_t, const WorkerInfo*> cases[] = {{3, &ann->GetRecord()}, {2, nullptr}, {1, nullptr}};
    for (const auto& [crew, chief] : cases) {
        voices.clear();
        // Called on the services directly, without a panel. Crew 2 does not exist and crew 1 is
        // empty, and in both cases the event is still passed on, with a null worker.
        services.CrewVoice("OrgaWin09_", crew);
        EXPECT_EQ(voices, std::vector<Voice>{Voice("OrgaWin09_", chief)}) << int(crew);
    }
}

TEST_F(Company, AFacilityShowsTheCreditsItUsesAsMinusAndThoseItGivesAsPlus) {
    // The three facilities cover the cases of the panel: the office both uses and gives office
    // credit, the meeting room has neither, and the phone only gives.
    dir.Write("Facility.xml", R"(<FACILITIES><CATEGORY name="shelter"/>
        <FACILITY type="office" text="_5600" description="_5620" image="Facility_office" regularCost="400">
            <PLACEMENT legoSubType="FACILITY_OFFICE" legoComponentType="Facility_ShelterOffice" size="3,2"
                       legoPosition="1,1"/>
            <COST office="2"/><GAIN office="5" phone="1"/></FACILITY>
        <FACILITY type="meeting_room" text="_5601" description="_5621" image="Facility_meeting_room"
                  regularCost="250"></FACILITY>
        <CATEGORY name="connection"/>
        <FACILITY type="phone" text="_5605" description="_5625" image="Facility_phone" regularCost="50">
            <PLACEMENT legoSubType="FACILITY_PHONE" legoComponentType="Facility_ConnectionPhone" size="1,1"
                       legoPosition="1,1"/>
            <GAIN phone="3"/></FACILITY>
        </FACILITIES>)");
    try {
        // The catalogue takes ownership and has to stand before an item asks it for costs and
        // gains.
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(dir.File("Facility.xml")));
    } catch (const Tarnwick::Error& e) {
        FAIL() << e.GetMessage();
    }
    // Category and type are the numbers by which the catalogue is asked. The phone is the third
    // facility written above, yet its type is 5.
    auto make = [](int32_t category, int32_t type) {
        return std::make_shared<Facility>(GridPosition(0, 0, 0), GridPoint(1, 1), category, type, 0,
                                          LegoComponentType(0));
    };
    const std::shared_ptr<Facility> office = make(0, 0), meeting = make(0, 1), phone = make(1, 5);
    site.AddFacility(office);
    site.AddFacility(meeting);
    site.AddFacility(phone);
    // Made on the stack and not through the manager, which neither counts nor owns it.
    ItemFacility item(*phone, "Facility");
    // Lists the credits on show as "number:text". A credit without a widget is skipped; in the
    // others the second child carries the text.
    auto shown = [&]() {
        std::vector<std::string> credits;
        for (size_t credit = 0; credit < ISiteBuyable::KindCount; ++credit)
            if (CEGUI::Window* container = item.GetCreditWidget(credit))
                credits.push_back(std::to_string(credit) + ":" + container->getChildAtIdx(1)->getText().c_str());
        return credits;
    };
    // The index is the place among the site's facilities: the phone was added third.
    EXPECT_EQ(item.GetIndex(), 2);
    EXPECT_EQ(shown(), std::vector<std::string>{"5:+3"});
    item.SetFacility(*office);
    // The office gives 5 office credits and uses 2, and the use is what is shown, as -2. Its one
    // phone credit is only given, hence +1.
    EXPECT_EQ(shown(), (std::vector<std::string>{"0:-2", "5:+1"})) << "what it uses, whatever it gives";
    // Exactly two, so the phone's earlier entry was removed and not merely covered.
    EXPECT_EQ(Child(item, "_itemFacility_facilityCostPanel")->getChildCount(), 2u);
    item.SetFacility(*meeting);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(Child(item, "_itemFacility_facilityCostPanel")->getChildCount(), 0u) << "an empty cost panel";
    FacilityCatalog::DeleteInstance();
}

namespace {
Tarnwick::Fakes::Bytes Text(const std::string& text) {
    // A 32-bit length, then the characters, as texts stand in the stream.
    return Tarnwick::Fakes::Cat(
        {Tarnwick::Fakes::Le32(uint32_t(text.size())), Tarnwick::Fakes::Bytes(text.begin(), text.end())});
}
} // namespace

TEST_F(Company, TheManagerReadsItsItemsOfEveryKindBackByteForByte) {
    namespace Fakes = Tarnwick::Fakes;
    // The bonus item below needs its catalogue when it is made and again when it is read back.
    BonusCatalog::GetInstance().Read(BonusCatalog::FileName);
    ItemManager& manager = ItemManager::GetInstance();
    // Six items of six kinds, each list in its own order: worker, vehicle catalogue and crew
    // creation put the item name last, the others right after the key.
    manager.GetItem(IItem::KindWorker, {ItemWorker::Key, "Bob", "Ray", "Column"});
    manager.GetItem(IItem::KindVehicleCatalog, {"_ItemVehicleCatalog", "excavator", "Catalog"});
    manager.GetItem(IItem::KindCrewCreation, {"_ItemCrewCreation", "Crew 7", "CrewIcon07", "Creation"});
    manager.GetItem(IItem::KindBonus, ItemBonus::BuildParameters("Bonus", 3, 1))
        ->SetDisplayMode(IItem::ModeLarge, false);
    manager.GetItem(IItem::KindBonusSlot, {"_ItemBonusSlot", "Slot", "1", "2"});
    manager.GetItem(IItem::KindWork, {ItemWork::Key, "Work", "4", "1"});
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { manager.Serialize(s); });
    // Reads into the same manager, replacing the six items with their saved selves.
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });
    EXPECT_EQ(manager.GetCount(), 6u);
    // This one alone was switched to large, so the mode must have come from the stream.
    EXPECT_EQ(manager.FindItem("_ItemBonus|Bonus|_bonusNum|3")->GetDisplayMode(), IItem::ModeLarge);
    EXPECT_EQ(static_cast<ItemCrewCreation*>(
                  manager.FindItem("_ItemCrewCreation|Creation|crewName|Crew 7|crewIcon|CrewIcon07"))
                  ->GetCrewIcon(),
              "CrewIcon07");
    // Comparing the whole stream also covers the fields that have no check of their own; one lost
    // in reading would be written back differently.
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { manager.Serialize(s); }), saved);

    // Orders come only from saves: an option order switched on and a punctual one, at version 68.
    auto order = [&](const std::string& name, int32_t category, const Fakes::Bytes& tail) {
        // Kind 9 is an order; the category after it tells an option order, 0, from a punctual one,
        // 1. ItemWork_End closes the block that ItemOrder_Begin opens, and both must stay as the
        // reader expects them. The tail is what a category adds.
        const Fakes::Bytes body = Fakes::Cat({{0},
                                              Fakes::Le32(9),
                                              Fakes::Hash("SerializeOrderItem_Begin"),
                                              Fakes::Le32(uint32_t(category)),
                                              Fakes::Hash("ItemOrder_Begin"),
                                              Fakes::Hash("IItem"),
                                              Text(name),
                                              Text(name),
                                              Fakes::Le32(0),
                                              Fakes::Hash("EndIItem"),
                                              {1},
                                              Fakes::Le32(0),
                                              Fakes::Hash("ItemWork_End"),
                                              tail,
                                              Fakes::Hash("SerializeOrderItem_End")});
        return Fakes::Cat({Text(name), Fakes::Hash("SerializeItem_Begin"), Fakes::Le32(uint32_t(body.size())), body,
                           Fakes::Hash("SerializeItem_End")});
    };
    // The option order's tail is its one switch byte between marks of its own; the punctual order
    // adds nothing.
    const Fakes::Bytes orders =
        Fakes::Cat({Fakes::Le32(68), Fakes::Le32(2),
                    order("Option", 0,
                          Fakes::Cat({Fakes::Hash("ItemOptionOrder_Begin"), {1}, Fakes::Hash("ItemOptionOrder_End")})),
                    order("Punctual", 1, {})});
    // The result is not used: the call brings the order catalogue into being before the orders are
    // read.
    CrewOrderCatalog::GetInstance();
    Fakes::Read(orders, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });
    // Two and not eight: loading replaced the six items from above.
    ASSERT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(static_cast<ItemOrder*>(manager.FindItem("Option"))->GetOrderCategory(), ItemOrder::OptionOrder);
    EXPECT_TRUE(static_cast<ItemOptionOrder*>(manager.FindItem("Option"))->IsSelected());
    EXPECT_EQ(static_cast<ItemOrder*>(manager.FindItem("Punctual"))->GetOrderCategory(), ItemOrder::PunctualOrder);
    // The items go before both catalogues, which must not be left over for the next test.
    ItemManager::DeleteInstance();
    BonusCatalog::DeleteInstance();
    CrewOrderCatalog::DeleteInstance();
}
