// A worker record's progression: experience steps give medals and ranks, and
// a crew's chief turns his workers' experience into gold medals.
#include <gtest/gtest.h>
#include "Core/Messages/MessageIds.h"
#include "Core/Profile/PlayerProfile.h"
#include "Entities/ActorServices.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "ProgramWide.h"
#include "WorkforceFixture.h"

using namespace Build;
using namespace WorkforceFixture;

namespace {

// Puts its own crews into the shared services and fills crew 1 with Ann first, then Bob; the tests
// rely on her being the chief. The services found before are saved ahead of the constructor's body
// and put back before the crews are destroyed.
struct Progression : Staff {
    Progression() : Staff({{"Ann", "A", "mason", "general"}, {"Bob", "B", "mason", "general"}}) {
        ActorServices::Get().crews = crews.get();
        crews->CreateCrew(0, "zero");
        crews->CreateCrew(1, "one");
        chief = Into("AnnA");
        bob = Into("BobB");
    }
    ~Progression() { ActorServices::Get() = saved; }
    Worker* Into(const std::string& name) {
        Worker* worker = Hire(name);
        crews->AssignToCrew(worker, 1);
        return worker;
    }
    ActorServices saved = ActorServices::Get();
    Worker* chief = nullptr;
    Worker* bob = nullptr;
};

} // namespace

TEST(WorkerRecord, SixBronzeStepsMakeAJourneymanSixSilverOnesAMasterAndFurtherStepsNothing) {
    ScopedSettings settings;
    Progression company;
    WorkerInfo& bob = company.bob->GetRecord();
    Recorder recorder;
    struct Step {
        uint32_t experience;
        float bronze, silver;
        int32_t rank;
        size_t levelUps; // in all, so far
    };
    // A step is 1000 here, and what is left over carries on: 999 gives nothing, 1 more gives the
    // first bronze. One call can pass several steps, so 4000 gives four medals and four messages.
    // After the sixth bronze the medals are silver: 5500 gives five and keeps 500, which the next
    // 500 completes.
    const Step steps[] = {
        {999, 0, 0, WorkerInfo::Apprentice, 0},   {1, 1, 0, WorkerInfo::Apprentice, 1},
        {4000, 5, 0, WorkerInfo::Apprentice, 5},  {1000, 6, 0, WorkerInfo::Journeyman, 6},
        {5500, 6, 5, WorkerInfo::Journeyman, 11}, {500, 6, 6, WorkerInfo::Master, 12},
        {30000, 6, 6, WorkerInfo::Master, 12},
    };
    for (const Step& s : steps) {
        bob.AddExperience(s.experience);
        EXPECT_EQ(bob.GetCharacteristic(WorkerInfo::Bronze), s.bronze) << s.experience;
        EXPECT_EQ(bob.GetCharacteristic(WorkerInfo::Silver), s.silver) << s.experience;
        EXPECT_EQ(bob.GetRank(), s.rank) << s.experience;
        EXPECT_EQ(recorder.Count(MSG_WORKER_LEVEL_UP), s.levelUps) << s.experience;
    }
    EXPECT_EQ(bob.GetRankName(), "master");
    // The 30000 given to a master is not hoarded; less than one step remains.
    EXPECT_LT(bob.GetCharacteristic(WorkerInfo::Experience), 1000);
}

TEST(WorkerRecord, AStepOfZeroOrBelowCountsAsOne) {
    for (const char* step : {"0", "-5"}) {
        ScopedSettings settings(std::string("<SETTINGS><GAMEPLAY><XP><XP_STEP>") + step +
                                "</XP_STEP></XP></GAMEPLAY></SETTINGS>");
        Progression company;
        WorkerInfo& bob = company.bob->GetRecord();
        // With a step of one, 3 experience gives three bronze medals and leaves nothing. A step of
        // zero taken as it stands would never use any experience up.
        bob.AddExperience(3);
        EXPECT_EQ(bob.GetCharacteristic(WorkerInfo::Bronze), 3) << step;
        EXPECT_EQ(bob.GetCharacteristic(WorkerInfo::Experience), 0) << step;
    }
}

TEST(WorkerRecord, TheChiefCollectsAbilityPointsOnceJourneymanAndAGoldMedalPerStep) {
    ScopedSettings settings;
    Progression company;
    WorkerInfo& ann = company.chief->GetRecord();
    WorkerInfo& bob = company.bob->GetRecord();
    ASSERT_EQ(company.crews->GetCrew(1).GetChief(), company.chief);
    Recorder recorder;
    // An apprentice chief loses what he would have collected.
    bob.AddExperience(500);
    EXPECT_EQ(ann.GetCharacteristic(WorkerInfo::AbilityPoints), 0);
    // A chief's own experience gives him no points.
    ann.SetRank(WorkerInfo::Journeyman, "journeyman");
    // Kept below one step, so that it adds no medal message to the count taken further down.
    ann.AddExperience(900);
    EXPECT_EQ(ann.GetCharacteristic(WorkerInfo::AbilityPoints), 0);
    struct Case {
        uint32_t points;
        float gold, left;
    };
    // The second gold medal makes the journeyman stop collecting.
    const Case cases[] = {{2500, 1, 1500}, {0, 2, 500}, {2000, 2, 0}, {100, 2, 0}};
    for (const Case& c : cases) {
        // One call gives at most one gold medal: 2500 gives one and leaves 1500, and the call with
        // 0 turns 1000 of that into the second, leaving 500. From then on the journeyman's points
        // are wiped, both the 500 and whatever is added.
        ann.AddAbilityPoints(c.points);
        EXPECT_EQ(ann.GetCharacteristic(WorkerInfo::Gold), c.gold) << c.points;
        EXPECT_EQ(ann.GetCharacteristic(WorkerInfo::AbilityPoints), c.left) << c.points;
    }
    // Counted before Bob's next experience, which completes a step of his own and would send
    // another message.
    EXPECT_EQ(recorder.Count(MSG_WORKER_LEVEL_UP), 2u);
    // A master goes on collecting; 10 % of a worker's experience, truncated.
    ann.SetRank(WorkerInfo::Master, "master");
    // A tenth of 1009 is 100.9, cut to 100.
    bob.AddExperience(1009);
    EXPECT_EQ(ann.GetCharacteristic(WorkerInfo::AbilityPoints), 100);
}

namespace {

// The profile of a running career while it lives, in the mode asked for.
struct Career {
    // The profile and mode found are member initialisers, so they are read before this body
    // replaces them. The current profile points into this object, which therefore must not be
    // moved or copied while it lives.
    Career() {
        PlayerProfile::SetCurrent(&profile);
        ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
    }
    ~Career() {
        ProjectManager::GetInstance().SetMode(modeFound);
        PlayerProfile::SetCurrent(profileFound);
    }
    PlayerProfile profile;
    PlayerProfile* const profileFound = PlayerProfile::GetCurrent();
    const int32_t modeFound = ProjectManager::GetInstance().GetMode();
};

// The names are numbers because the profile's key is built from them. The one bronze medal in the
// file tells its value apart from the profile's.
const Man Digits{"_5001", "_5011", "mason", "general", 100, R"(<STAR bronze="1" silver="0" gold="0"/>)"};

} // namespace

TEST(WorkerRecord, ACareersProfileKeepsExperienceAndMedalsForTheNextProjectAndAFreeGameNothing) {
    ScopedSettings settings;
    Career career;
    // The first name's number fills the upper 16 bits and the last name's the lower: 5001 x 65536
    // + 5011 = 327750547.
    const uint32_t id = (5001u << 16) | 5011u;
    {
        Staff project({Digits});
        Worker* worker = project.Hire("_5001_5011");
        ASSERT_TRUE(worker);
        // Two full steps on top of the file's bronze medal make three, with 300 left over.
        worker->GetRecord().AddExperience(2300);
        EXPECT_EQ(worker->GetRecord().GetCharacteristic(WorkerInfo::Bronze), 3);
    }
    EXPECT_EQ(career.profile.GetWorkerValue(id, WorkerInfo::Experience), 300) << "what the steps left";
    EXPECT_EQ(career.profile.GetWorkerValue(id, WorkerInfo::Bronze), 3);
    {
        Staff next({Digits});
        const WorkerInfo& record = *next.workers->GetCandidates().front();
        EXPECT_EQ(record.GetCharacteristic(WorkerInfo::Experience), 300);
        EXPECT_EQ(record.GetCharacteristic(WorkerInfo::Bronze), 3) << "the profile's medals over the file's";
        EXPECT_EQ(record.GetCharacteristic(WorkerInfo::Silver), 0);
    }
    // The project's start makes a new project manager: the free game is chosen after it.
    Career free;
    Staff project({Digits});
    ProjectManager::GetInstance().SetMode(ProjectManager::FreeMode);
    {
        // The 5 is bait: a free game that read the profile would show it instead of the file's 1.
        free.profile.SetWorkerValue(id, WorkerInfo::Bronze, 5);
        HumanResource read(project.dir.File("Worker.xml"));
        EXPECT_EQ(read.GetCandidates().front()->GetCharacteristic(WorkerInfo::Bronze), 1);
    }
    // Empties the profile in place, so it stays the current one and anything found in it
    // afterwards was written by the experience below.
    free.profile = PlayerProfile();
    Worker* worker = project.Hire("_5001_5011");
    ASSERT_TRUE(worker);
    worker->GetRecord().AddExperience(1000);
    EXPECT_TRUE(free.profile.GetWorkerValues().empty());
}
