/*
 * Exercises the locking, saving and loading of catalogue models, and the registry that sorts them
 * into waiting and available lists. The registry lists models by address and does not own them, so
 * each test declares it before the models it is to list. It is driven by direct calls and by
 * messages posted through the global messenger, while a model being loaded finds it through the
 * shared current registry. The closing tests cover the reading of facility entries and model kinds
 * from their names.
 */
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Catalogues/FacilityRequirements.h"
#include "Mechanics/Catalogues/ModelBase.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"
#include "model/SectorFixtures.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A minimal concrete model whose kind and name are fixed at construction. Tests that build several
// with the defaults rely on them all being vehicles called crane.
class TestModel : public ModelBase {
public:
    explicit TestModel(int32_t kind = Vehicle, std::string name = "crane") : m_kind(kind), m_name(std::move(name)) {}
    int32_t GetModelKind() const override { return m_kind; }
    std::string GetTypeName() const override { return "TestModel"; }
    // Compares the whole name, so the word "all" matches no model here; the registry has to give
    // that word its meaning itself.
    bool MatchesName(const std::string& name) const override { return name == m_name; }

private:
    int32_t m_kind;
    std::string m_name;
};

bool Holds(const AvailabilityRegistry::Models& models, const ModelBase& model) {
    for (const ModelBase* m : models)
        if (m == &model) return true;
    return false;
}

} // namespace

// Posting does not depend on a change of state: the model starts locked, yet Lock posts, and the
// second Unlock posts again. Three calls give three ids in call order.
TEST(ModelBaseTest, LockAndUnlockPostTheirMessageEveryTime) {
    SectorFixtures::MessageRecorder posted({MSG_MODEL_LOCKED, MSG_MODEL_UNLOCKED});
    TestModel model;
    EXPECT_TRUE(model.IsLocked());
    model.Lock();
    model.Unlock();
    model.Unlock();
    EXPECT_FALSE(model.IsLocked());
    EXPECT_EQ(posted.ids, (std::vector<unsigned>{MSG_MODEL_LOCKED, MSG_MODEL_UNLOCKED, MSG_MODEL_UNLOCKED}));
}

// Setting a date cancels the earlier choice of opening at the start and switches the kind to
// ByDate, but opens nothing by itself. The date of 3600 is merely stored, as no time message is
// posted here.
TEST(ModelBaseTest, AnUnlockDateEndsTheOpenStartAndWaitsForTheDate) {
    TestModel model;
    model.SetOpenFromStart(true);
    model.SetUnlockDate(GameTime(3600));
    EXPECT_FALSE(model.IsOpenFromStart());
    EXPECT_EQ(model.GetUnlockKind(), ModelBase::ByDate);
    EXPECT_TRUE(model.IsLocked());
}

// A loaded model goes to the running level's registry; nothing is posted.
TEST(ModelBaseTest, ALoadedModelIsFiledByItsLockedFlag) {
    struct Case {
        bool unlocked;
        bool waiting, available;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        TestModel saved;
        if (c.unlocked) saved.Unlock();
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { saved.Serialize(s); });
        // Must exist before the read below: the loaded model finds the current registry on its
        // own, without a call to Add.
        AvailabilityRegistry registry;
        SectorFixtures::MessageRecorder posted({MSG_MODEL_LOCKED, MSG_MODEL_UNLOCKED});
        TestModel loaded;
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        EXPECT_EQ(loaded.IsLocked(), !c.unlocked);
        // Being registered means waiting for an unlock; an open model is listed as available and
        // still answers false.
        EXPECT_EQ(loaded.IsRegistered(), c.waiting);
        EXPECT_EQ(Holds(registry.GetGeneralWaiting(), loaded), c.waiting);
        EXPECT_EQ(Holds(registry.GetAvailable(ModelBase::Vehicle), loaded), c.available);
        EXPECT_TRUE(posted.ids.empty());
    }
}

TEST(ModelBaseTest, ADamagedUnlockKindIsRefused) {
    TestModel onDemand, dated;
    dated.SetUnlockDate(GameTime(0));
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { onDemand.Serialize(s); });
    const Fakes::Bytes other = Fakes::Write([&](Tarnwick::Serializer& s) { dated.Serialize(s); });
    // The two differ in the unlock kind alone.
    size_t at = 0;
    while (at < bytes.size() && bytes[at] == other[at]) ++at;
    // If the streams were equal, the index would equal the size and the write below would land
    // past the end.
    ASSERT_LT(at, bytes.size());
    bytes[at] = 7;
    TestModel loaded;
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(AvailabilityRegistryTest, DatedModelsWaitOnTheirKeyUntilTheHourComes) {
    AvailabilityRegistry registry;
    TestModel onDemand, dated, atStart;
    dated.SetUnlockDate(GameTime::FromDate(3, 1));
    atStart.SetUnlockDate(GameTime::FromDate(1, 1));
    for (TestModel* m : {&onDemand, &dated, &atStart}) registry.Add(*m);
    EXPECT_TRUE(Holds(registry.GetGeneralWaiting(), onDemand));
    EXPECT_TRUE(Holds(registry.GetWaiting(ModelBase::Vehicle), dated));

    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    EmptyMessage started(MSG_LEVEL_STARTED);
    messenger.Post(started);
    EXPECT_FALSE(atStart.IsLocked());
    EXPECT_TRUE(dated.IsLocked());
    // One hour short of the due time the model must stay shut. The next message, at exactly 57600,
    // shows that a date counts as reached in its own hour.
    TimeMessage early(MSG_TIME_CHANGED, GameTime(57600 - GameTime::Hour));
    messenger.Post(early);
    EXPECT_TRUE(dated.IsLocked());
    TimeMessage due(MSG_TIME_CHANGED, GameTime(57600));
    messenger.Post(due);
    EXPECT_FALSE(dated.IsLocked());
    EXPECT_TRUE(Holds(registry.GetAvailable(ModelBase::Vehicle), dated));
    EXPECT_FALSE(Holds(registry.GetWaiting(ModelBase::Vehicle), dated));
    EXPECT_TRUE(onDemand.IsLocked());

    // Closed again after its date, a dated model opens at the next hour.
    registry.LockByName(ModelBase::Vehicle, "crane");
    EXPECT_TRUE(dated.IsLocked() && atStart.IsLocked() && onDemand.IsLocked());
    EXPECT_TRUE(registry.GetAvailable(ModelBase::Vehicle).empty());
    // The date now lies an hour back, so the registry has to test for a date that is reached or
    // passed, not for an exact match. Without a date, onDemand stays locked.
    TimeMessage next(MSG_TIME_CHANGED, GameTime(57600 + GameTime::Hour));
    messenger.Post(next);
    EXPECT_FALSE(dated.IsLocked());
    EXPECT_FALSE(atStart.IsLocked());
    EXPECT_TRUE(onDemand.IsLocked());
}

TEST(AvailabilityRegistryTest, AddOfAnOpenModelNeitherPostsNorRegisters) {
    AvailabilityRegistry registry;
    SectorFixtures::MessageRecorder posted({MSG_MODEL_LOCKED, MSG_MODEL_UNLOCKED});
    TestModel open;
    open.Unlock();
    posted.ids.clear();
    registry.Add(open);
    EXPECT_FALSE(open.IsRegistered());
    EXPECT_TRUE(Holds(registry.GetAvailable(ModelBase::Vehicle), open));
    EXPECT_TRUE(posted.ids.empty());
    // Removing it takes it off the available list too.
    registry.Remove(open);
    EXPECT_FALSE(Holds(registry.GetAvailable(ModelBase::Vehicle), open));
}

// Which waiting vehicle models a name opens, undated ones first; other keys stay shut.
TEST(AvailabilityRegistryTest, UnlockByNameOpensTheModelsOfTheKeyThatBearTheName) {
    struct Case {
        const char* name;
        std::vector<const char*> opened;
    };
    // The test adds dated before undated, yet expects undated first, so the order is the
    // registry's and not that of the Add calls. For the name "dated" one vehicle opens, while the
    // bonus model of the same name stays locked because its key differs.
    const Case cases[] = {{"all", {"undated", "dated", "other"}}, {"dated", {"dated"}}, {"none", {}}};
    for (const Case& c : cases) {
        AvailabilityRegistry registry;
        TestModel dated(ModelBase::Vehicle, "dated"), undated(ModelBase::Vehicle, "undated"),
            other(ModelBase::Vehicle, "other"), bonus(ModelBase::Bonus, "dated");
        // No time message follows, so these models can open only by name, ahead of their date.
        dated.SetUnlockDate(GameTime::FromDate(10, 5));
        other.SetUnlockDate(GameTime::FromDate(10, 5));
        for (TestModel* m : {&dated, &undated, &other, &bonus}) registry.Add(*m);
        registry.UnlockByName(ModelBase::Vehicle, c.name);
        std::vector<const char*> opened;
        for (const ModelBase* m : registry.GetAvailable(ModelBase::Vehicle))
            for (TestModel* t : {&dated, &undated, &other})
                if (m == t && !t->IsLocked()) opened.push_back(t == &dated ? "dated" : t == &undated ? "undated" : "other");
        ASSERT_EQ(opened.size(), c.opened.size()) << c.name;
        for (size_t i = 0; i < opened.size(); ++i) EXPECT_STREQ(opened[i], c.opened[i]) << c.name;
        EXPECT_TRUE(bonus.IsLocked()) << c.name;
    }
}

TEST(AvailabilityRegistryTest, CanLockAsksTheAvailableModelsOfThatName) {
    class Held : public TestModel {
    public:
        using TestModel::TestModel;
        bool CanBeLocked() const override { return free; }
        // Changed while the model stays listed, so CanLock has to ask again at each call instead
        // of keeping an answer.
        bool free = true;
    };
    AvailabilityRegistry registry;
    EXPECT_TRUE(registry.CanLock(ModelBase::Vehicle, "crane"));
    Held crane(ModelBase::Vehicle, "crane");
    registry.Add(crane);
    registry.Unlock(crane);
    crane.free = false;
    EXPECT_FALSE(registry.CanLock(ModelBase::Vehicle, "crane"));
    EXPECT_TRUE(registry.CanLock(ModelBase::Vehicle, "dumper"));
    EXPECT_TRUE(registry.CanLock(ModelBase::Bonus, "crane"));
    crane.free = true;
    EXPECT_TRUE(registry.CanLock(ModelBase::Vehicle, "crane"));
}

TEST(AvailabilityRegistryTest, OnlyTheLevelStartAndTheHoursReachIt) {
    AvailabilityRegistry registry;
    for (unsigned id = 0; id < 200; ++id)
        EXPECT_EQ(registry.IsInterestedIn(id), id == MSG_LEVEL_STARTED || id == MSG_TIME_CHANGED) << id;
}

TEST(AvailabilityRegistryTest, TheNewestRegistryIsTheCurrentOneWhileItLives) {
    AvailabilityRegistry* before = AvailabilityRegistry::GetCurrent();
    {
        AvailabilityRegistry level;
        EXPECT_EQ(AvailabilityRegistry::GetCurrent(), &level);
    }
    EXPECT_EQ(AvailabilityRegistry::GetCurrent(), before);
    // One that goes before a newer one is never current again.
    auto older = std::make_unique<AvailabilityRegistry>();
    auto newer = std::make_unique<AvailabilityRegistry>();
    // The older registry goes out of turn, while the newer one is current. When the newer one goes
    // too, the current pointer must skip the older and return to the one before, or it would point
    // at a destroyed object.
    older.reset();
    EXPECT_EQ(AvailabilityRegistry::GetCurrent(), newer.get());
    newer.reset();
    EXPECT_EQ(AvailabilityRegistry::GetCurrent(), before);
}

TEST(FacilityRequirementsTest, ReadFillsTheNamedEntriesOnly) {
    // The value 5 tells untouched entries from written ones. Here office puts 2 at index 0, water
    // puts 1 at index 7, and phone puts 0 at index 5, since "many" is not a number and reads as
    // zero. An unknown entry name throws instead.
    std::array<int32_t, FacilityRequirements::Count> record;
    record.fill(5);
    FacilityRequirements::Read(record, {{"office", "2"}, {"water", "1"}, {"phone", "many"}});
    EXPECT_EQ(record, (std::array<int32_t, 9>{2, 5, 5, 5, 5, 0, 5, 1, 5}));
    EXPECT_THROW(FacilityRequirements::Read(record, {{"kitchen", "1"}}), Toolbox::ConversionError);
}

TEST(FacilityRequirementsTest, ModelKindsByName) {
    EXPECT_EQ(ModelKindFromName("workergroup"), 0);
    EXPECT_EQ(ModelKindFromName("vehicle"), 1);
    EXPECT_EQ(ModelKindFromName("bonus"), 2);
    EXPECT_THROW(ModelKindFromName("end"), Toolbox::ConversionError);
}
