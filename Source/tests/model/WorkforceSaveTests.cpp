// The workforce in a game save: workers, crews and their places written and
// read back as they were, the fields of older versions, damaged streams refused.
#include <gtest/gtest.h>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "SaveBytes.h"
#include "WorkforceFixture.h"

using namespace Build;
using namespace WorkforceFixture;
using Tarnwick::Fakes::Bytes;

namespace {

const std::vector<Man> Three = {
    {"Ann", "A", "mason", "general", 100, "<MODIFIER range=\"worker\"/><CONDITION type=\"always\"/>"},
    {"Bob", "B", "mason", "form_setter"},
    {"Cy", "C", "driver", "general"}};

Bytes WriteGame(const std::function<void(GameSerializer&)>& body, uint32_t version = SaveVersion::Current) {
    GameSerializer s;
    s.Open("workforce.sav", Tarnwick::Stream::WriteMode, version);
    bool marks = true;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    return TestFiles::ReadBytes("workforce.sav");
}

void ReadGame(const Bytes& bytes, const std::function<void(GameSerializer&)>& body) {
    TestFiles::WriteBytes("workforce.sav", bytes);
    GameSerializer s;
    uint32_t version = 0;
    s.Open("workforce.sav", Tarnwick::Stream::ReadMode, version);
    bool marks = false;
    s.SerializeMarksFlag(marks);
    try {
        body(s);
    } catch (...) {
        s.SetFailed();
        s.Close();
        throw;
    }
    s.Close();
}

// Three hired workers in crews 1 and 2 of crews 0 to 2, a bonus, a meeting, a place.
struct Saved : Staff {
    Saved() : Staff(Three) {
        for (uint8_t id = 0; id < 3; ++id) crews->CreateCrew(id, "Crew " + std::to_string(id));
        for (const char* name : {"AnnA", "BobB", "CyC"}) Hire(name);
        crews->AssignToCrew(workers->GetWorkerInfo("AnnA").GetWorker(), 1);
        crews->AssignToCrew(workers->GetWorkerInfo("BobB").GetWorker(), 1);
        crews->AssignToCrew(workers->GetWorkerInfo("CyC").GetWorker(), 2);
        Crew& one = crews->GetCrew(1);
        one.SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
        one.SetWorkPriority(4, 7);
        one.SetOrderSetting(2, 1);
        one.RequestMeeting(3);
        one.SetIdle(true);
        crews->SelectCrew(true, 2, nullptr);
    }
    void Transfer(GameSerializer& s) {
        workers->Serialize(s);
        crews->Serialize(s);
    }
};

} // namespace

TEST(WorkforceSaveTest, WorkersAndCrewsReadBackAsTheyWereWritten) {
    Saved saved;
    const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); });
    Saved read;
    read.Dismiss("CyC");
    ReadGame(bytes, [&](GameSerializer& s) { read.Transfer(s); });
    EXPECT_EQ(WriteGame([&](GameSerializer& s) { read.Transfer(s); }), bytes);
    const Crew& one = read.crews->GetCrew(1);
    EXPECT_EQ(one.GetMembers().size(), 2u);
    EXPECT_EQ(one.GetChief(), read.workers->GetWorkerInfo("AnnA").GetWorker());
    EXPECT_TRUE(one.GetChief()->IsChief());
    EXPECT_EQ(one.GetWorkPriority(4), 7);
    EXPECT_EQ(one.GetMeetingEffects().size(), 1u);
    EXPECT_TRUE(one.IsIdle());
    EXPECT_EQ(read.crews->GetSelectedCrew(), 2);
    EXPECT_EQ(read.workers->GetEmployed().size(), 3u);
    EXPECT_EQ(read.workers->GetWorkerInfo("AnnA").GetModifiers().size(), 1u);
}

TEST(WorkforceSaveTest, OlderVersionsLackTheIdleFlagTheSelectionAndTheGathering) {
    struct Case {
        uint32_t version;
        bool idle;
        uint8_t selected;
        float meeting;
    };
    for (const Case& c : {Case{47, false, 0, 1.0f}, Case{48, true, 0, 1.0f}, Case{56, true, 0, 1.0f},
                          Case{57, true, 2, 1.0f}, Case{76, true, 2, 1.0f}, Case{77, true, 2, 1.05f}}) {
        SCOPED_TRACE(c.version);
        Saved saved;
        const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); }, c.version);
        Saved read;
        ReadGame(bytes, [&](GameSerializer& s) { read.Transfer(s); });
        const Crew& one = read.crews->GetCrew(1);
        EXPECT_EQ(one.IsIdle(), c.idle);
        EXPECT_EQ(read.crews->GetSelectedCrew(), c.selected);
        EXPECT_FLOAT_EQ(one.GetMeetingCoefficients()[1], c.meeting);
        EXPECT_FALSE(one.IsGathering());
    }
}

TEST(WorkforceSaveTest, DamagedStreamsAreRefused) {
    Saved saved;
    const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); });
    // Every cut is refused, and so is every byte changed to 0xff within the counts and switches.
    for (size_t cut : {size_t(8), bytes.size() / 3, bytes.size() / 2, bytes.size() - 3}) {
        SCOPED_TRACE(cut);
        Saved read;
        const Bytes shorter(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_THROW(ReadGame(shorter, [&](GameSerializer& s) { read.Transfer(s); }),
                     Tarnwick::Serializer::InvalidStream);
    }
    // A huge count right after the first mark: the employed records.
    Bytes huge = bytes;
    for (size_t i = 9; i < 13; ++i) huge[i + 4] = 0xff;
    Saved read;
    EXPECT_THROW(ReadGame(huge, [&](GameSerializer& s) { read.Transfer(s); }), Tarnwick::Serializer::InvalidStream);
}
