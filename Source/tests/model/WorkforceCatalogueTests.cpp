// The workforce's catalogues: bonus models, crew orders, work models and the
// hireable advisors with their effects, salaries and saved form.
#include <gtest/gtest.h>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include "Tools/Toolbox.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Mechanics/Projects/Budget.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/CrewOrderCatalog.h"
#include "Mechanics/Workforce/WorkModel.h"
#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "SaveBytes.h"
#include "Tools/ZobrelError.h"
#include "WorkforceFixture.h"
#include "model/SectorFixtures.h"

using namespace Build;
using namespace WorkforceFixture;
using Tarnwick::Fakes::Bytes;

namespace {

// Reads a bonus file made of the given elements. The file is written and read in the constructor,
// so an error in the body is thrown from there.
struct Bonuses {
    TestFiles::TempDir dir;
    BonusCatalog catalogue;
    explicit Bonuses(const std::string& body) {
        dir.Write("BonusModel.xml", "<BONUSES>" + body + "</BONUSES>");
        catalogue.Read(dir.File("BonusModel.xml"));
    }
};

// True only if the reading throws a ZobrelError that names both the file and the line. The text is
// put on one line, so that line is always 1. A reading that succeeds gives false, and an exception
// of another type goes through to the test.
bool ReadFails(const std::function<void(const std::string&)>& read, const std::string& text) {
    TestFiles::TempDir dir;
    dir.Write("file.xml", "<ROOT>" + text + "</ROOT>");
    try {
        read(dir.File("file.xml"));
    } catch (const Tarnwick::ZobrelError& error) {
        return error.GetMessage().find("file.xml") != std::string::npos &&
               error.GetMessage().find("line 1") != std::string::npos;
    }
    return false;
}

// One advisor of type 0 and one of type 1 each by default, a second of type 0 with a cash gain.
const char* const AdvisorFile = R"(<ADVISORS>
  <TYPE type="human_resources"/>
  <ADVISOR id="0" default="true"/><UI firstname="_1"/><COST salary="100"/>
  <ADVISOR id="1"/><UI firstname="_2"/><COST salary="300"/><MISC type="cash" value="500,0"/>
  <TYPE type="vehicles"/>
  <ADVISOR id="0" default="yes"/><COST salary="40"/><CREW_COEFF type="quickness" value="1.5"/>
</ADVISORS>)";

struct Advisors {
    // Hiring pays through the budget, which it makes when there is none.
    const bool hadBudget = Budget::Exists();
    TestFiles::TempDir dir;
    AdvisorManager manager;
    // As a member it is subscribed before the constructor's body loads the file, so it also hears
    // the messages that loading posts.
    Recorder recorder;
    explicit Advisors(const std::string& file = AdvisorFile) {
        dir.Write("Advisors.xml", file);
        manager.Load(dir.File("Advisors.xml"));
    }
    // The manager is deactivated while the budget still exists. A budget that was there before,
    // such as a Staff's, is left to its owner.
    ~Advisors() {
        manager.Deactivate();
        if (!hadBudget) Budget::DestroyInstance();
    }
};

// A project that locks the type's models by default and dates one of them.
struct LockingProject : SectorFixtures::CurrentProject {
    // The tests make the project before the catalogue or workers it locks, so that its rules are
    // in force when those models are made and registered.
    LockingProject(const std::string& type, const std::string& datedId, const std::string& date) {
        ReadUnlockTypeInfo({{"type", type}, {"locked_by_default", "true"}});
        ReadUnlockInfo({{"id", datedId}, {"unlock_date", date}});
    }
};

// The models a registry opened (106) and closed (105), in order.
struct Availability : Tarnwick::IReceiver {
    std::vector<std::pair<unsigned, const ModelBase*>> posted;
    Availability() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Availability() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // The handler casts each message to a PointerMessage without a check, so an id added here must
    // belong to a message of that type.
    bool IsInterestedIn(unsigned id) const override { return id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        posted.emplace_back(message.GetId(), static_cast<const PointerMessage&>(message).GetValueAs<const ModelBase>());
    }
};

const GameTime March(57600); // the first hour of 3/1

} // namespace

// Runs the same file twice, without and with a project's locks. The man without a workergroup
// falls into group 0, so three men give groups 0, 1 and 2, one for each way to open: never, by
// date, and by name.
TEST(CatalogueAvailabilityTest, WorkerGroupsOpenFromTheStartByTheirDateOrOnDemand) {
    TestFiles::TempDir dir;
    dir.Write("Worker.xml", R"(<WORKERS><CAREER name="mason"/><SPECIALITY name="general"/><RANK name="apprentice"/>
      <MAN firstname="A" lastname="Zero"/><MAN firstname="B" lastname="One" workergroup="1"/>
      <MAN firstname="C" lastname="Two" workergroup="2"/></WORKERS>)");
    {
        // No project rule: every group is open as it is made, and says so at the level's start.
        HumanResource workers(dir.File("Worker.xml"));
        // A registry and a listener of its own in each part keep the messages of the first from
        // being counted in the second.
        AvailabilityRegistry registry;
        Availability seen;
        for (const auto& [number, group] : workers.GetGroups()) EXPECT_TRUE(group->IsAvailable()) << number;
        workers.RegisterGroups(registry);
        EXPECT_EQ(seen.posted.size(), 3u);
        EXPECT_EQ(registry.GetAvailable(ModelBase::WorkerGroup).size(), 3u);
    }
    LockingProject project(WorkerInfoGroup::TypeName, "1", "3/1");
    HumanResource workers(dir.File("Worker.xml"));
    AvailabilityRegistry registry;
    Availability seen;
    const WorkerInfoGroup& one = *workers.GetGroups().at(1);
    const WorkerInfoGroup& two = *workers.GetGroups().at(2);
    workers.RegisterGroups(registry);
    // Registering and a check at time 0 must open nothing: group 1 waits for its date, and groups
    // 0 and 2 have none.
    registry.CheckDates(GameTime(0));
    EXPECT_TRUE(seen.posted.empty()) << "locked by default, one of them dated";
    // The date itself is enough: group 1 opens at the first check that reaches 3/1, and is the
    // only one to do so.
    registry.CheckDates(March);
    ASSERT_EQ(seen.posted.size(), 1u);
    EXPECT_EQ(seen.posted[0], std::make_pair(unsigned(MSG_MODEL_UNLOCKED), static_cast<const ModelBase*>(&one)));
    // A group's name in the registry is its number as text.
    registry.UnlockByName(ModelBase::WorkerGroup, "2");
    EXPECT_TRUE(two.IsAvailable());
    EXPECT_FALSE(workers.GetGroups().at(0)->IsAvailable());

    // A save keeps each group's lock: read back, the closed one waits again.
    const std::string save = dir.File("groups.sav");
    {
        GameSerializer s;
        uint32_t version = 99;
        s.Open(save, Tarnwick::Stream::WriteMode, version);
        workers.Serialize(s);
        s.Close();
    }
    // The project is still in force, so these groups start out locked, and group 1 can only be
    // open below because the save says so.
    HumanResource read(dir.File("Worker.xml"));
    {
        GameSerializer s;
        uint32_t version = 0;
        s.Open(save, Tarnwick::Stream::ReadMode, version);
        read.Serialize(s);
        s.Close();
    }
    EXPECT_FALSE(read.GetGroups().at(0)->IsAvailable());
    EXPECT_TRUE(read.GetGroups().at(1)->IsAvailable());
    // The list also holds the first workers' group 0, so the search is for the address of the
    // group just read, which was never passed to RegisterGroups.
    const auto& waiting = registry.GetGeneralWaiting();
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), read.GetGroups().at(0).get()), waiting.end());
}

// Two ways to open a bonus side by side: Folder 4 by its date, Meal 3 by an advisor. Neither may
// touch the other.
TEST(CatalogueAvailabilityTest, BonusesOpenByTheProjectAndAnAdvisorsUnlockEffect) {
    LockingProject project("bonus", "4", "3/1");
    Bonuses bonuses(R"(<BONUS_TYPE type="Meal"/><BONUS id="3"/><BONUS_TYPE type="Folder"/><BONUS id="4"/>)");
    AvailabilityRegistry registry;
    Availability seen;
    bonuses.catalogue.RegisterAll(registry);
    registry.CheckDates(March);
    const BonusModel& meal = bonuses.catalogue.GetBonus(3);
    const BonusModel& folder = bonuses.catalogue.GetBonus(4);
    ASSERT_EQ(seen.posted.size(), 1u) << "the dated one opens at its date, the other waits";
    EXPECT_EQ(seen.posted[0].second, static_cast<const ModelBase*>(&folder));

    // Hired, the advisor opens the meals; dismissed, he closes them, unless a crew holds one.
    Advisors advisors(R"(<ADVISORS><TYPE type="human_resources"/><ADVISOR id="0" default="true"/><COST salary="5"/>
      <ADVISOR id="1"/><COST salary="10"/><UNLOCK type="bonus" subtype="Meal"/></ADVISORS>)");
    // The first number is the advisor's type, the second his id within it, so this is the one with
    // the UNLOCK element.
    HireableAdvisor& opener = advisors.manager.GetAdvisor(0, 1);
    advisors.manager.HireAdvisor(opener);
    EXPECT_FALSE(meal.IsLocked());
    CrewManagement crews;
    crews.CreateCrew(1, "Crew 1");
    // The catalogue has to know the crews for a held bonus to count. With bonus 3 in crew 1 the
    // advisor can't be dismissed, and once it is taken back he can.
    bonuses.catalogue.SetCrewManagement(&crews);
    crews.AddBonusToCrew(3, 1);
    EXPECT_FALSE(opener.CanDismiss());
    crews.RemoveBonusFromCrew(3, 1);
    EXPECT_TRUE(opener.CanDismiss());
    advisors.manager.DismissToDefault(opener);
    // The crews are declared after the catalogue and destroyed before it, so the catalogue must
    // let go of them first.
    bonuses.catalogue.SetCrewManagement(nullptr);
    EXPECT_TRUE(meal.IsLocked());
    // The dismissal posts the lock as the last message, which is how a listener learns that the
    // meals are closed again.
    EXPECT_EQ(seen.posted.back(), std::make_pair(unsigned(MSG_MODEL_LOCKED), static_cast<const ModelBase*>(&meal)));
    EXPECT_FALSE(folder.IsLocked());
}

TEST(BonusCatalogTest, ModelsTakeTheirTypeCoefficientsMeetingAndCancelledWeathers) {
    // The file is read in order: a BONUS takes the type of the BONUS_TYPE before it, and the
    // elements after a BONUS belong to that BONUS. The office attribute becomes the first cost,
    // and motivation the coefficient at index 2.
    Bonuses bonuses(R"(<BONUS_TYPE type="Meal" unique_by_crew="yes"/>
      <BONUS id="3" text="first"/>
      <BONUS id="3" text="Soup" office="2"/><COEFFICIENT motivation="1.2"/>
      <WEATHER_EFFECT weather="sunny" effect="cancel"/><WEATHER_EFFECT weather="snowy" effect="cancel"/>
      <BONUS_TYPE type="Folder"/><BONUS id="4"/><MEETING type="quality"/>)");
    const BonusModel& soup = bonuses.catalogue.GetBonus(3);
    EXPECT_EQ(soup.GetText(), "Soup") << "a second BONUS of an id replaces the first";
    EXPECT_EQ(soup.GetType(), 9);
    EXPECT_TRUE(soup.IsUniqueByCrew());
    EXPECT_EQ(soup.GetCost()[0], 2);
    EXPECT_FLOAT_EQ(soup.GetCoefficients()[2], 1.2f);
    EXPECT_FLOAT_EQ(soup.GetCoefficients()[3], 1.0f) << "the others stay 1";
    // Starts outside the range of weathers, so the check below can't pass on a value that was
    // never written.
    int32_t weather = -1;
    EXPECT_TRUE(soup.GetCancelledWeather(weather));
    // The file names sunny (2) before snowy (1), yet 1 comes back: the order of the weathers
    // decides, not that of the file.
    EXPECT_EQ(weather, 1) << "the first in the order rainy, snowy, sunny, heat wave";
    const BonusModel& folder = bonuses.catalogue.GetBonus(4);
    EXPECT_FALSE(folder.IsUniqueByCrew());
    // A meeting of type quality has number 5, the same number under which the crew orders keep
    // theirs.
    EXPECT_EQ(folder.GetMeetingType(), 5);
    EXPECT_TRUE(folder.IsMeeting());
    EXPECT_THROW(bonuses.catalogue.GetBonus(9), WorkforceDataError);

    // A save keeps the models but not their weathers.
    const Bytes bytes = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { bonuses.catalogue.Serialize(s); });
    BonusCatalog read;
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetBonus(3).GetText(), "Soup");
    EXPECT_FLOAT_EQ(read.GetBonus(3).GetCoefficients()[2], 1.2f);
    EXPECT_FALSE(read.GetBonus(3).GetCancelledWeather(weather));
    // Writing what was read must give the same bytes, which covers the fields that have no check
    // of their own here.
    EXPECT_EQ(Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { read.Serialize(s); }), bytes);
}

TEST(BonusCatalogTest, ElementsOutOfPlaceAndUnknownNamesAreConfigurationErrors) {
    auto read = [](const std::string& file) {
        BonusCatalog catalogue;
        catalogue.Read(file);
    };
    // The first two have no BONUS before them to belong to, and the third names an unknown type.
    // The last two have their BONUS, so it is the unknown meeting or weather that fails.
    for (const char* text :
         {"<COEFFICIENT security=\"2\"/>", "<MEETING type=\"quality\"/>", "<BONUS_TYPE type=\"Tool99\"/>",
          "<BONUS id=\"1\"/><MEETING type=\"lunch\"/>", "<BONUS id=\"1\"/><WEATHER_EFFECT weather=\"foggy\"/>"})
        EXPECT_TRUE(ReadFails(read, text)) << text;
}

// Orders are looked up by number, 5 for the quality meeting and 0 for next_floor, and images by
// category and image type. A number the file doesn't give throws instead of returning an empty
// entry.
TEST(CrewOrderCatalogTest, OrdersAndImagesComeFromTwoReadingsOfTheFile) {
    TestFiles::TempDir dir;
    dir.Write("CrewOrder.xml", R"(<ORDERS>
      <CREW_ORDER category="meeting" type="quality" text="Q" requiredBonusId="4" startValueBonus="1.5"/>
      <CREW_ORDER category="option" type="next_floor" requiredBonusId="9"/>
      <CREW_ORDER_CATEGORY name="meeting"/><IMAGE type="selected" name="MeetOn"/>
    </ORDERS>)");
    CrewOrderCatalog orders(dir.File("CrewOrder.xml"));
    EXPECT_EQ(orders.GetOrder(5).requiredBonusId, 4);
    EXPECT_FLOAT_EQ(orders.GetOrder(5).startValueBonus, 1.5f);
    // The file gives this order a requiredBonusId of 9, but its category is option, so the value
    // is passed over and stays 0.
    EXPECT_EQ(orders.GetOrder(0).requiredBonusId, 0) << "read for meetings only";
    EXPECT_EQ(orders.GetImage(2, "selected"), "MeetOn");
    EXPECT_THROW(orders.GetOrder(1), WorkforceDataError);
    EXPECT_THROW(orders.GetImage(0, "selected"), WorkforceDataError);
    EXPECT_TRUE(ReadFails([](const std::string& f) { CrewOrderCatalog c(f); }, "<CREW_ORDER type=\"dance\"/>"));
    EXPECT_TRUE(ReadFails([](const std::string& f) { WorkModel m(f); }, "<WORK_MODEL workType=\"gardening\"/>"));
}

TEST(AdvisorManagerTest, HiringDismissesTheTypesHiredAdvisorFirst) {
    Advisors advisors;
    HireableAdvisor& standard = advisors.manager.GetDefaultAdvisor(0);
    EXPECT_TRUE(standard.IsHired()) << "defaults are hired as the file is read";
    // All three advisors of the file are announced, the one who isn't hired as well as the two
    // defaults.
    EXPECT_EQ(advisors.recorder.Count(MSG_ADVISOR_AVAILABLE), 3u);
    HireableAdvisor& other = advisors.manager.GetAdvisor(0, 1);
    // The same advisor is hired twice on purpose. The first round replaces the default, the second
    // replaces the advisor by himself, and both must post a dismissal and then a hiring.
    for (HireableAdvisor* hired : {&other, &other}) {
        // Emptied in each round, so that the comparison covers this hiring alone and would show
        // any extra message.
        advisors.recorder.ids.clear();
        advisors.manager.HireAdvisor(*hired);
        EXPECT_EQ(advisors.recorder.ids, (std::vector<unsigned>{MSG_ADVISOR_DISMISSED, MSG_ADVISOR_HIRED}));
    }
    EXPECT_FALSE(standard.IsHired());
    EXPECT_EQ(&advisors.manager.GetHiredAdvisor(0), &other);
    advisors.manager.DismissToDefault(other);
    EXPECT_TRUE(standard.IsHired());
    // The file has types 0 and 1 only.
    EXPECT_THROW(advisors.manager.GetAdvisor(3, 0), WorkforceDataError);
}

TEST(AdvisorManagerTest, ACashGainWithoutARangeIsItsMinimum) {
    // Made before the advisors, so they find its budget and leave it in place at the end.
    Staff staff({}, 1000);
    Advisors advisors;
    advisors.manager.HireAdvisor(advisors.manager.GetAdvisor(0, 1));
    // 1000 + 500: the gain is paid at once, while the salary of 300 isn't taken by the hiring.
    EXPECT_EQ(staff.world.Budget().GetMoney(), 1500);
}

// The gain is drawn apart from the game's generator, whose seed gives the same game.
TEST(AdvisorManagerTest, ACashGainInARangeLeavesTheGamesGeneratorAlone) {
    Staff staff({}, 1000);
    std::string file = AdvisorFile;
    // The value is a minimum and a range, so "500,100" gives a gain from 500 up to but not
    // including 600.
    file.replace(file.find("500,0"), 5, "500,100");
    Advisors advisors(file);
    // The first draw after seed 7 is noted, then the seed is set again. If hiring drew from this
    // generator, the next draw would no longer be the first one and would most likely differ.
    Toolbox::SeedRandom(7);
    const int32_t expected = Toolbox::RandomInt(0, 1000);
    Toolbox::SeedRandom(7);
    advisors.manager.HireAdvisor(advisors.manager.GetAdvisor(0, 1));
    EXPECT_EQ(Toolbox::RandomInt(0, 1000), expected);
    const int32_t money = staff.world.Budget().GetMoney();
    // 1000 + 500 is the lowest possible sum, and 1600 is just out of reach.
    EXPECT_GE(money, 1500);
    EXPECT_LT(money, 1600);
}

// The error comes after the type's advisor has been read, so the manager has to drop what it
// already holds: a failed load leaves it empty, not half filled.
TEST(AdvisorManagerTest, ATypeWithoutADefaultAdvisorIsAConfigurationError) {
    TestFiles::TempDir dir;
    dir.Write("Advisors.xml", "<A><TYPE type=\"logistics\"/><ADVISOR id=\"2\"/><COST salary=\"1\"/></A>");
    AdvisorManager manager;
    EXPECT_THROW(manager.Load(dir.File("Advisors.xml")), WorkforceDataError);
    EXPECT_TRUE(manager.IsEmpty());
    manager.Deactivate();
}

// Expenses are added under a number, and a worker's profession and an advisor's type can share
// one. Here mason_general and the vehicles advisor both have 1, so 100 + 40 must give 140 and not
// the later of the two.
TEST(AdvisorManagerTest, SalariesOfWorkersAndAdvisorsOfOneNumberAddUp) {
    Staff staff({{"Ann", "Mason", "mason", "general", 100, ""}});
    Advisors advisors;
    ASSERT_NE(staff.Hire("AnnMason"), nullptr);
    ExpenseMessage collect(MSG_COLLECT_EXPENSES, 10000, false);
    // The receivers write into the message itself, so the rows and the money left are read from it
    // after Post.
    Tarnwick::Messenger::GetInstance().Post(collect);
    EXPECT_EQ(collect.GetExpenses().GetRow(0).at(0), 100) << "the human resources advisor";
    EXPECT_EQ(collect.GetExpenses().GetRow(0).at(1), 140) << "a mason_general and the vehicles advisor";
    EXPECT_EQ(collect.GetMoney(), 10000 - 240);
}

TEST(AdvisorManagerTest, ASaveNamesTheHiredAdvisorsOfEachTypeButNotTheDefaults) {
    Advisors advisors;
    advisors.manager.HireAdvisor(advisors.manager.GetAdvisor(0, 1));
    const Bytes bytes = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { advisors.manager.Serialize(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Le32;
    const Bytes head = Cat({Le32(99), {1}});
    EXPECT_EQ(bytes, Cat({head, Le32(0), {0, 1}, Le32(1), {0}, {0}}));
    // Starts with its own default advisor hired, so reading the save has to dismiss him as well as
    // hire the other.
    Advisors read;
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.manager.Serialize(s); });
    EXPECT_TRUE(read.manager.GetAdvisor(0, 1).IsHired());
    EXPECT_FALSE(read.manager.GetDefaultAdvisor(0).IsHired());
    // Before version 71 there is no flag; a type the file does not have is refused.
    const Bytes old = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { advisors.manager.Serialize(s); }, true, 70);
    EXPECT_EQ(old.size(), bytes.size() - 2) << "no marks switch and no flag";
    Bytes shifted = bytes;
    // After the head come four bytes for type 0 and two more, so offset 6 is the low byte of the
    // second type's number. It turns type 1 into type 5, which the file doesn't have.
    shifted[head.size() + 6] = 5;
    EXPECT_THROW(Tarnwick::Fakes::Read(shifted, [&](Tarnwick::Serializer& s) { read.manager.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// Reads the configuration files from the source tree, so the counts below change with the demo's
// data. The empty Staff supplies the world and the budget; the workers and crews checked here are
// made separately from the real files.
TEST(DemoWorkforceTest, TheDemosFilesGiveWorkersCrewIconsBonusesOrdersAndAnAdvisorOfEachType) {
    const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/";
    Staff staff({});
    HumanResource workers(data + "Worker.xml");
    EXPECT_EQ(workers.GetCandidates().size(), 16u);
    EXPECT_EQ(workers.GetCareerCount(), 5);
    EXPECT_EQ(workers.GetGroups().size(), 2u);
    // Sets keep each value once, so the checks compare which ranks and ranges occur and not how
    // often.
    std::set<int32_t> ranks, ranges;
    for (const auto& record : workers.GetCandidates()) {
        ranks.insert(record->GetRank());
        for (const auto& [range, set] : record->GetModifiers()) ranges.insert(range);
    }
    EXPECT_EQ(ranks, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(ranges, (std::set<int32_t>{0, 1}));
    CrewManagement crews(data + "CrewIcon.xml");
    EXPECT_EQ(crews.GetFreeIconCount(), 5u);
    BonusCatalog bonuses;
    bonuses.Read(data + "BonusModel.xml");
    int meetings = 0, rain = 0;
    for (const auto& [id, model] : bonuses.GetModels()) {
        // 4 lies outside the weathers 0 to 3. Rain is 0, and it counts only if the model cancels a
        // weather at all and the first one is rain.
        int32_t weather = 4;
        meetings += model->IsMeeting();
        rain += model->GetCancelledWeather(weather) && weather == 0;
    }
    EXPECT_EQ(bonuses.GetModels().size(), 3u);
    EXPECT_EQ(meetings, 1);
    EXPECT_EQ(rain, 1);
    CrewOrderCatalog orders(data + "CrewOrder.xml");
    EXPECT_EQ(orders.GetOrders().size(), 3u);
    WorkModel work(data + "WorkModel.xml");
    EXPECT_FALSE(work.Get(7).text.empty());
    AdvisorManager advisors;
    advisors.Load(data + "Advisors.xml");
    // All six types, 0 to 5, need a default advisor, and each must be hired by the loading alone.
    for (int32_t type = 0; type < 6; ++type) EXPECT_TRUE(advisors.GetDefaultAdvisor(type).IsHired()) << type;
    // This manager stands alone, without the Advisors helper that does this in its destructor.
    advisors.Deactivate();
}

// Every worker's step of the demo building must find hands to hire: at least
// two candidates whose career the sub-task's profession asks for, one of them
// its exact speciality where it names one.
TEST(DemoWorkforceTest, EveryProfessionTheDemosRulesAskForHasCandidatesToHire) {
    const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/";
    Staff staff({});
    HumanResource workers(data + "Worker.xml");
    std::ifstream in(data + "Construction/RulesAndChoices.xml");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rules = text.str();
    // A profession named by several sub-tasks is asked for once.
    std::set<std::string> asked;
    // Takes the professions from the text of the rules, without parsing the XML. Only lower-case
    // letters and underscores match, so a name with a digit would be passed over unnoticed.
    const std::regex who("who=\"([a-z_]+)\"");
    for (auto at = std::sregex_iterator(rules.begin(), rules.end(), who); at != std::sregex_iterator(); ++at)
        asked.insert((*at)[1]);
    int professions = 0;
    for (const std::string& name : asked) {
        if (name.rfind("engin_", 0) == 0) continue; // a machine's work
        const int32_t profession = Toolbox::GetEnumFromString(ProfessionNames, name);
        // Work open to all workers names no trade, so it isn't counted either.
        if (profession == ProfessionWorkerAll) continue;
        SCOPED_TRACE(name);
        ++professions;
        int career = 0, exact = 0;
        for (const auto& record : workers.GetCandidates()) {
            // The candidate's profession comes first and the asked one second. The match is the
            // wider test; the next line counts only those whose profession is exactly the same.
            career += HumanResource::ProfessionMatches(record->GetProfession(), profession);
            exact += record->GetProfession() == profession;
        }
        EXPECT_GE(career, 2);
        // A general profession is served by any speciality of its career, as the form setter who
        // lays a wall shows, so an exact match is asked only of the others.
        if (name.find("_general") == std::string::npos) {
            EXPECT_GE(exact, 1);
        }
    }
    // Guards the loop itself: if the pattern found nothing, no profession would be checked and the
    // test would pass empty.
    EXPECT_EQ(professions, 7) << "the demo's rules name fewer trades than they did";
}
