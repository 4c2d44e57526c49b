// The worker pool: the worker file, the profession look-ups, hiring,
// dismissing and paying workers, and what a sub-task that finds no crew records.
#include <gtest/gtest.h>
#include "Core/Messages/ExpenseMessage.h"
#include "LogReader.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Tools/ZobrelError.h"
#include "WorkforceFixture.h"

using namespace Build;
using namespace WorkforceFixture;

namespace {
// The tests build a staff from a small generated worker file, then drive it through direct calls
// and posted messages for hiring, dismissing and collecting expenses. A record stays the same
// object while it moves between the candidates and the employed, so tests compare addresses as
// well as values. Hiring touches the budget, the record and the crew together, and the checks
// cover all three. Professions are plain numbers that also select the cell of the expense table.
const std::vector<Man> Pair = {{"Ann", "Mason", "mason", "general", 250.9f}, {"Bob", "Driver", "driver", "ferrying"}};
} // namespace

// The first number is the worker's profession, the second the one asked for, and the relation
// isn't symmetric: 13 serves a request for 0, but 0 doesn't serve one for 13. An exact specialist
// needs equal numbers and a speciality other than general, so 7 for 7 passes and 1 for 1 doesn't.
TEST(HumanResourceTest, ProfessionsMatchWithinACareerAndWorkerAllTakesAnyone) {
    struct Case {
        int32_t a, b;
        bool matches, exact;
    };
    const Case cases[] = {
        {7, 8, true, false},   // two masons
        {7, 13, false, false}, // a mason and a plumber
        {13, 0, true, false},  // work for any worker
        {0, 13, false, false}, // "any worker" is no plumber
        {1, 1, true, false},   // mason_general is no specialist
        {7, 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " for " << c.b);
        EXPECT_EQ(HumanResource::ProfessionMatches(c.a, c.b), c.matches);
        EXPECT_EQ(HumanResource::IsExactSpecialist(c.a, c.b), c.exact);
    }
    EXPECT_EQ(HumanResource::GetCareerName(7), "mason");
    EXPECT_EQ(HumanResource::GetSpecialityName(7), "form_setter");
}

// Modifier details belong to the MODIFIER read before them, so the condition and the coefficients
// both end up in the crew range.
TEST(HumanResourceTest, TheFileGivesCandidatesInOrderWithTheirCareerRankGroupAndModifiers) {
    Staff staff({{"Ann", "Mason", "mason", "general", 250.9f,
                  "<MODIFIER range=\"crew\"/><CONDITION type=\"is_chief\" negation=\"yes\"/>"
                  "<COEFFICIENTS quality=\"1.5\"/>"},
                 {"Bob", "Driver", "driver", "ferrying"}});
    const HumanResource& hr = *staff.workers;
    ASSERT_EQ(hr.GetCandidates().size(), 2u);
    const WorkerInfo& ann = hr.GetWorkerInfo("AnnMason");
    // The look-up returns the pool's own record and not a copy, which the equal addresses show.
    EXPECT_EQ(&ann, hr.GetCandidates().front().get());
    EXPECT_EQ(ann.GetProfession(), 1);
    EXPECT_EQ(ann.GetRank(), 0);
    EXPECT_EQ(ann.GetWorkerGroup(), 0) << "no workergroup: group 0";
    EXPECT_EQ(hr.GetGroups().at(0)->GetMembers().size(), 2u);
    EXPECT_FLOAT_EQ(ann.GetCharacteristic(WorkerInfo::CurrentSalary), 250.9f);
    const WorkerModifiers& crew = ann.GetModifiers().at(WorkerModifiers::CrewRange);
    ASSERT_EQ(crew.GetConditions().size(), 1u);
    EXPECT_TRUE(crew.GetConditions()[0].negation);
    // Quality is the multiplier at index 3. The one at index 0 wasn't given and stays at 1, which
    // leaves a product unchanged.
    EXPECT_FLOAT_EQ(crew.GetMultipliers()[3], 1.5f);
    EXPECT_FLOAT_EQ(crew.GetMultipliers()[0], 1.0f) << "absent coefficients are 1";
    // Careers are numbered by name and not by appearance: mason gets 1 after driver, although Ann
    // the mason is listed first.
    EXPECT_EQ(hr.GetCareerIndex("mason"), 1) << "alphabetical: driver, mason";
    // The full name joins first and last name without a space, so the spaced form is unknown.
    EXPECT_THROW(hr.GetWorkerInfo("Ann Mason"), HumanResource::UnknownWorker);
}

// Elements apply to what was read before them, so order is part of the format. Each file breaks it
// or uses an unknown name once, and the error must name both the file and the line.
TEST(HumanResourceTest, DetailsOutOfPlaceAndUnknownNamesAreConfigurationErrors) {
    const char* files[] = {
        "<RANK name=\"apprentice\"/><MAN firstname=\"A\"/>", // no career: "_" is no profession
        "<SALARY minimum=\"1\"/>",                           // before any MAN
        "<CAREER name=\"mason\"/><SPECIALITY name=\"general\"/><RANK name=\"apprentice\"/><MAN firstname=\"A\"/>"
        "<CONDITION type=\"always\"/>", // before any MODIFIER
        "<CAREER name=\"mason\"/><SPECIALITY name=\"general\"/><RANK name=\"boss\"/><MAN firstname=\"A\"/>",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TestFiles::TempDir dir;
        dir.Write("Worker.xml", std::string("<W>") + file + "</W>");
        try {
            HumanResource hr(dir.File("Worker.xml"));
            // Reaching this line means that the constructor accepted a bad file.
            ADD_FAILURE() << "read";
        } catch (const Tarnwick::ZobrelError& error) {
            EXPECT_NE(error.GetMessage().find("Worker.xml"), std::string::npos) << error.GetMessage();
            EXPECT_NE(error.GetMessage().find("line 1"), std::string::npos) << error.GetMessage();
        }
    }
}

// A hire must be paid before anything else changes. With 100 in the budget it fails, and the
// money, the lists and the record are checked to be as before.
TEST(HumanResourceTest, HiringPaysTheTruncatedSalaryAndAnUnpaidHireChangesNothing) {
    Staff staff(Pair, 100);
    staff.crews->CreateCrew(0, "zero");
    EXPECT_EQ(staff.Hire("AnnMason"), nullptr) << "the budget has not the money";
    EXPECT_EQ(staff.world.Budget().GetMoney(), 100);
    EXPECT_TRUE(staff.workers->HasNoEmployees());
    EXPECT_EQ(staff.workers->GetCandidates().size(), 2u);
    EXPECT_FALSE(staff.workers->GetWorkerInfo("AnnMason").IsEmployed());
    staff.world.Budget().SetMoney(1000);
    Worker* ann = staff.Hire("AnnMason");
    ASSERT_NE(ann, nullptr);
    // The salary of 250.9 is cut to 250 first, then prorated for the current time, and that result
    // is cut to a whole number again.
    EXPECT_EQ(staff.world.Budget().GetMoney(), 1000 - int32_t(PaymentMessage::ProrateAmount(250, GameTime(0))));
    EXPECT_TRUE(ann->GetRecord().IsEmployed());
    EXPECT_EQ(staff.workers->GetEmployed().size(), 1u);
    EXPECT_EQ(&staff.crews->GetCrewOfMember(ann), staff.crews->FindCrew(0));
    EXPECT_EQ(staff.crews->GetCrew(0).GetChief(), ann) << "the first worker of a crew leads it";

    // Every collection charges 250 for 250.9, in the profession's cell.
    ExpenseMessage collect(MSG_COLLECT_EXPENSES, 1000, false);
    Tarnwick::Messenger::GetInstance().Post(collect);
    EXPECT_EQ(collect.GetMoney(), 750);
    // Column 1 is Ann's profession number, mason with the speciality general.
    EXPECT_EQ(collect.GetExpenses().GetRow(0).at(1), 250);

    WorkerMessage dismiss(MSG_DISMISS_WORKER);
    dismiss.SetName("AnnMason");
    Tarnwick::Messenger::GetInstance().Post(dismiss);
    EXPECT_TRUE(staff.workers->HasNoEmployees());
    // Bob was left alone in the pool, so Ann now stands behind him instead of in her old first
    // place.
    EXPECT_EQ(staff.workers->GetCandidates().back()->GetFullName(), "AnnMason") << "back at the pool's end";
    EXPECT_TRUE(staff.crews->GetCrew(0).GetMembers().empty());
    EXPECT_EQ(staff.workers->DismissAll(), 0);
}

// Both workers have profession 1, so the cell must add and not overwrite: 100 + 40 = 140, and 1000
// - 140 = 860.
TEST(HumanResourceTest, WorkersOfOneProfessionAddUpInTheirCell) {
    Staff staff({{"Ann", "Mason", "mason", "general", 100}, {"Cy", "Mason", "mason", "general", 40}});
    ASSERT_NE(staff.Hire("AnnMason"), nullptr);
    ASSERT_NE(staff.Hire("CyMason"), nullptr);
    ExpenseMessage collect(MSG_COLLECT_EXPENSES, 1000, false);
    Tarnwick::Messenger::GetInstance().Post(collect);
    EXPECT_EQ(collect.GetExpenses().GetRow(0).at(1), 140);
    EXPECT_EQ(collect.GetMoney(), 860);
}

// Names may repeat, and two splits may make one full name: a look-up gives
// the first record of the name, employed before candidates, however the lists changed.
TEST(HumanResourceTest, NameLookUpsGiveTheFirstRecordEmployedFirstAfterEveryChange) {
    // All three records have the full name AnnMason, the third through the split An and nMason.
    // Only the look-up by two separate names can tell it from the others.
    Staff staff({{"Ann", "Mason", "mason", "general", 100},
                 {"Ann", "Mason", "mason", "general", 40},
                 {"An", "nMason", "mason", "general", 10}});
    HumanResource& hr = *staff.workers;
    // The pointers are taken once, in file order, and stay usable because hiring and dismissing
    // move the records' owners and not the records.
    std::vector<const WorkerInfo*> records;
    for (const auto& record : hr.GetCandidates()) records.push_back(record.get());
    const auto expect = [&](size_t byFullName, size_t annMason, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(&hr.GetWorkerInfo("AnnMason"), records[byFullName]);
        EXPECT_EQ(hr.FindWorkerInfo("Ann", "Mason"), records[annMason]);
        EXPECT_EQ(hr.FindWorkerInfo("An", "nMason"), records[2]);
        // The beginning of a last name is no match.
        EXPECT_EQ(hr.FindWorkerInfo("Ann", "Mas"), nullptr);
    };
    expect(0, 0, "as read");
    ASSERT_NE(staff.Hire("AnnMason"), nullptr);
    expect(0, 0, "the first hired");
    hr.Dismiss("AnnMason");
    // The pool is now second, third, first, so both look-ups give the second record.
    expect(1, 1, "the first back at the pool's end");
    ASSERT_NE(staff.Hire("AnnMason"), nullptr);
    EXPECT_TRUE(records[1]->IsEmployed());
    // The third record now leads the candidates and has the same full name, yet the employed
    // second one is found before it.
    expect(1, 1, "the second hired");
}

// GetWorkerInfo throws for an unknown name, but a posted request must let no exception out to its
// sender. The sender sees the failure as a null worker.
TEST(HumanResourceTest, HiringOrDismissingAnUnknownNameIsLoggedAndAnsweredWithoutAWorker) {
    Staff staff(Pair);
    for (unsigned id : {MSG_HIRE_WORKER, MSG_DISMISS_WORKER}) {
        WorkerMessage request(id);
        request.SetName("Nobody");
        EXPECT_NO_THROW(Tarnwick::Messenger::GetInstance().Post(request));
        EXPECT_EQ(request.GetWorker(), nullptr);
    }
    EXPECT_NE(ReadLog().find("The worker Nobody doesn't exist"), std::string::npos);
}

TEST(HumanResourceTest, WorkIsRepeatedOncePerWholeUnitAtLeastOnce) {
    struct Case {
        float quantity;
        int32_t repetitions;
        float each;
    };
    for (const Case& c : {Case{3.6f, 3, 1.2f}, Case{0.5f, 1, 0.5f}, Case{2.0f, 2, 1.0f}}) {
        const auto [repetitions, each] = HumanResource::SplitWork(c.quantity);
        EXPECT_EQ(repetitions, c.repetitions) << c.quantity;
        EXPECT_FLOAT_EQ(each, c.each) << c.quantity;
    }
}
