/*
 * These tests cover the building site: facility credits gained and used, exclusion circles, zone
 * expansion, the landscaping check list and saving. Credits change either by direct calls or by
 * crew messages, which the site turns into a buyable through a callback the test supplies. The
 * save tests write a site to bytes, read it into a fresh one, and then splice in counts the site
 * must refuse.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Geometry/RectZone.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "model/SectorFixtures.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorFixtures::MessageRecorder;
namespace Fakes = Tarnwick::Fakes;

namespace {
using Item = ISiteBuyable;

// A crew message about the member of crew 1.
CrewMessage Member(unsigned id, void* member) {
    // The member is an opaque pointer, compared by address alone, so any object can stand for a
    // person.
    CrewMessage message(id);
    message.crew = 1;
    message.object = member;
    return message;
}

// Post takes a modifiable reference, so the cast is what allows a temporary message to be passed.
// Going by reference keeps the full crew message, which the callback's dynamic_cast depends on.
void Post(const Tarnwick::Message& message) {
    Tarnwick::Messenger::GetInstance().Post(const_cast<Tarnwick::Message&>(message));
}

Fakes::Bytes Save(BuildingSite& site, uint32_t version = SaveVersion::Current) {
    return Fakes::Write([&](Tarnwick::Serializer& s) { site.Serialize(s); }, true, version);
}
void Load(BuildingSite& site, const Fakes::Bytes& bytes) {
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { site.Serialize(s); });
}
} // namespace

TEST(BuildingSiteTest, ACrewMembersCreditsComeWithHimAndGoWithHim) {
    BuildingSite site;
    MessageRecorder changed({MSG_BUILDING_SITE_CHANGED});
    Item worker, office;
    worker.GetCost()[0] = 1, worker.GetCost()[5] = 2;
    office.GetGain()[0] = 4;
    void* const member = &worker;
    // A null answer means the message concerns nothing with a cost, and the site then leaves its
    // credits alone.
    site.SetBuyableOf([&](const Tarnwick::Message& m) -> const ISiteBuyable* {
        const auto* crew = dynamic_cast<const CrewMessage*>(&m);
        return crew && crew->object == member ? &worker : nullptr;
    });
    EXPECT_FALSE(site.HasFacilityCredits(worker));
    site.AddFacilityCredits(office);
    EXPECT_FALSE(site.HasFacilityCredits(worker)); // no phone credit
    // The worker costs 1 of credit 0 and 2 of credit 5. The first office gave 4 and 0; this one
    // adds 4 and 2, which is just enough for him.
    office.GetGain()[5] = 2;
    site.AddFacilityCredits(office);
    EXPECT_TRUE(site.HasFacilityCredits(worker));

    Post(Member(MSG_CREW_MEMBER_ADDED, member));
    EXPECT_EQ(site.GetUsedFacilityCredit(0), 1);
    EXPECT_EQ(site.GetUsedFacilityCredit(5), 2);
    EXPECT_EQ(site.GetFacilityCredit(0), 8);
    // The second office may go, then not the first: one office credit is used.
    Item lastOffice;
    lastOffice.GetGain()[0] = 4;
    // Two offices give 8 of credit 0 and 1 is used. Taking 4 away leaves 4, which covers it;
    // taking all 8 would leave 0, which does not.
    EXPECT_TRUE(site.CanRemoveFacilityCredits(lastOffice));
    lastOffice.GetGain()[0] = 8;
    EXPECT_FALSE(site.CanRemoveFacilityCredits(lastOffice));
    Post(Member(MSG_CREW_MEMBER_ADDED, nullptr)); // nothing to buy
    Post(Member(MSG_CREW_MEMBER_REMOVED, member));
    EXPECT_EQ(site.GetUsedFacilityCredit(0), 0);
    EXPECT_EQ(site.GetUsedFacilityCredit(5), 0);
    // Two offices added, one member added, one removed. The message without a buyable and the
    // queries in between announce nothing.
    EXPECT_EQ(changed.ids.size(), 4u);
    // Nothing clamps.
    site.RemoveFacilityCredits(worker);
    // The worker's cost of 2 is taken from 0 used, giving -2, so callers have to pair each removal
    // with an earlier addition.
    EXPECT_EQ(site.GetUsedFacilityCredit(5), -2);
}

TEST(BuildingSiteTest, ExclusionCirclesAndTheRingAroundAZone) {
    BuildingSite site;
    site.AddExclusionRadius(GridPosition(10, 5, 10), 3);
    struct Case {
        int16_t x, floor, z;
        bool inside;
    };
    // With radius 3 the squared distance must stay below 9: (12, 12) gives 4 + 4 = 8 and is
    // inside, (13, 10) gives exactly 9 and is out. The floor plays no part, so a circle acts as a
    // column through the building.
    for (const Case& c : {Case{10, 5, 10, true}, Case{12, 5, 12, true}, Case{13, 5, 10, false}, Case{12, 9, 12, true},
                          Case{8, 0, 12, true}, Case{7, 5, 8, false}})
        EXPECT_EQ(site.IsInExclusionRadius(GridPosition(c.x, c.floor, c.z)), c.inside) << c.x << ", " << c.z;

    RectZone source(Rectangle(0, 0, 2, 2)), ring;
    int16_t floor = 5;
    // With the last argument true the source keeps its 4 cells and the ring is 4 x 4 - 4 = 12,
    // corners included.
    BuildingSite::ExpandZoneInto(source, 8, ring, floor, true);
    EXPECT_EQ(source.GetArea(), 4);
    EXPECT_EQ(ring.GetArea(), 12);
    EXPECT_FALSE(ring.ContainsPoint(GridPoint(0, 0)));
    EXPECT_TRUE(ring.ContainsPoint(GridPoint(-1, -1)));
    // With false the source itself first grows to 4 x 4 = 16, and the ring is then drawn around
    // that: 6 x 6 - 16 = 20.
    BuildingSite::ExpandZoneInto(source, 8, ring, floor, false);
    EXPECT_EQ(source.GetArea(), 16);
    EXPECT_EQ(ring.GetArea(), 20);
}

TEST(BuildingSiteTest, ConfirmingTheLandscapingEndsTheLevel) {
    // The confirmation reaches milestone 5 on the shared building manager, which the fixture sets
    // up; the site itself has no link to it here.
    SectorGridFixture::Floors f;
    BuildingSite site;
    site.GetLandscapingCheckList().Update();
    site.GetLandscapingCheckList().Confirm();
    EXPECT_TRUE(BuildingConstruction::BuildingManager::GetInstance().IsMilestoneReached(5));
}

TEST(BuildingSiteSaveTest, CreditsCirclesAndLevelsComeBackAndWhatTheSiteCannotHoldIsRefused) {
    BuildingSite site;
    Item office;
    // Each of the nine credits gets a different value, so one stored in the wrong place would
    // show.
    office.GetGain() = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    office.GetCost()[8] = 3;
    site.AddFacilityCredits(office);
    site.AddExclusionRadius(GridPosition(4, 5, 6), 16);
    site.SetProductionLevel(12, 3, 0.5f);
    const Fakes::Bytes bytes = Save(site);
    BuildingSite read;
    Load(read, bytes);
    EXPECT_EQ(Save(read), bytes);
    EXPECT_EQ(read.GetFacilityCredit(8), 9);
    EXPECT_EQ(read.GetUsedFacilityCredit(8), 3);
    ASSERT_EQ(read.GetExclusionRadii().size(), 1u);
    EXPECT_EQ(read.GetExclusionRadii()[0].radius, 16);
    EXPECT_FLOAT_EQ(read.GetProductionLevels().at({12, 3}), 0.5f);
    // Version 50 has no landscaping map.
    const Fakes::Bytes landscaping =
        Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(0), Fakes::Hash("EndMapCollection")});
    // The two formats differ by exactly one empty map. Reading the older one must not expect it,
    // or the reader would lose its place.
    EXPECT_EQ(Save(site, 50).size() + landscaping.size(), Save(site, 51).size());
    BuildingSite old;
    Load(old, Save(site, 50));
    EXPECT_EQ(old.GetFacilityCredit(8), 9);

    // Works on a fresh copy for each case, so one damaged stream does not carry over into the
    // next.
    auto replaced = [&bytes](const Fakes::Bytes& from, const Fakes::Bytes& to) {
        Fakes::Bytes b = bytes;
        auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
        EXPECT_NE(at, b.end());
        at = b.erase(at, at + std::ptrdiff_t(from.size()));
        b.insert(at, to.begin(), to.end());
        return b;
    };
    const Fakes::Bytes tools = Fakes::Cat({Fakes::Hash("SerializePtrCollection_Begin"), Fakes::Le32(0)});
    const Fakes::Bytes circles = Fakes::Cat({Fakes::Le32(1), Fakes::Hash("Radius")});
    struct Case {
        const char* what;
        Fakes::Bytes from, to;
    };
    // The first two raise a count from 0 to 1 without supplying the entry it promises. The third
    // claims 90 million circles where the stream has one, so the count must be checked against the
    // bytes left.
    const Case cases[] = {
        {"a tool", tools, Fakes::Cat({Fakes::Hash("SerializePtrCollection_Begin"), Fakes::Le32(1)})},
        {"a landscaping type", landscaping,
         Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Hash("EndMapCollection")})},
        {"more circles than bytes", circles, Fakes::Cat({Fakes::Le32(90000000), Fakes::Hash("Radius")})},
    };
    for (const Case& c : cases) {
        BuildingSite refused;
        EXPECT_ANY_THROW(Load(refused, replaced(c.from, c.to))) << c.what;
    }
}
