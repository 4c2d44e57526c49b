// The demo level's street in the game's window: trucks of the level's
// vehicle entries show up on the street past the south entry and drive along
// it, hanging under the ground floor like the other ambient actors; a rented
// machine comes in by the street at the next game hour and shows its body,
// keeping apart from the trucks in its lane.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Vehicle.h"
#include "Entities/Scene/AnimationActor.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Animatronics.h"
#include "Messenger.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

class RoadWindowTest : public GameTests::InProcessLevelTest {
protected:
    RoadWindowTest() : InProcessLevelTest("road") {}
};

} // namespace

TEST_F(RoadWindowTest, TrucksOfTheEntriesDriveAlongTheStreet) {
    // The street past the south entry in the middle of the view.
    game->GetCamera()->CenterOn(0.0f, 240.0f);
    const auto& entries = Traffic::TrafficManager::GetInstance().GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        auto* truck = dynamic_cast<AnimationActor*>(entry->GetVehicle());
        ASSERT_NE(truck, nullptr);
        // Started within a few frames (no wait before the first passage).
        int frames = 0;
        while (!(truck->IsBusy() && truck->IsVisible()) && frames++ < 30) Frames(1);
        ASSERT_TRUE(truck->IsBusy() && truck->IsVisible()) << entry->GetModel();
        EXPECT_NE(truck->GetParent(), nullptr) << "not under a floor";
        const Tarnwick::Graphics::Point3 start = truck->GetPosition();
        const fs::path before = Shot("street-before");
        Frames(30);
        const Tarnwick::Graphics::Point3 later = truck->GetPosition();
        EXPECT_GT(std::abs(later.x - start.x), 1.0f) << "the truck did not drive";
        EXPECT_NEAR(later.z, start.z, 15.0f) << "the truck left the street";
        EXPECT_GT(GameTests::DifferingPixels(before, Shot("street-after"), 10), 20);
    }
}

TEST_F(RoadWindowTest, ARentedMachineDrivesInByTheStreetAndShows) {
    game->GetCamera()->CenterOn(0.0f, 230.0f);
    Build::VehicleMessage rent(Build::MSG_RENT_VEHICLE);
    rent.modelName = "dumper";
    Tarnwick::Messenger::GetInstance().Post(rent);
    Build::Vehicle* dumper = rent.vehicle;
    ASSERT_NE(dumper, nullptr);
    ASSERT_NE(dumper->GetBody(), nullptr);
    EXPECT_FALSE(dumper->GetBody()->IsVisible()) << "waiting for its hour";
    // The next game hour brings it in along the street to the arrival strip,
    // its body with it from frame to frame.
    Tarnwick::BaseActor* body = dumper->GetBody();
    // Its body plays its model's drive and raises dust while it rolls, its wait otherwise.
    Tarnwick::Animatronics* looks = body->GetAnimatronics();
    ASSERT_NE(looks, nullptr);
    const uint32_t drive = looks->GetAnimationId("move", "move", "move");
    const uint32_t wait = looks->GetAnimationId("upright", "wait", "wait");
    EXPECT_EQ(body->GetCurrentAnimation(), wait);
    int rolled = 0, shownRolling = 0;
    std::vector<Tarnwick::Graphics::Point3> seen;
    // The eastbound entry's trucks share its lane: while both move on the
    // street's segments they keep apart (off them, on its way into the site,
    // nobody keeps a distance).
    const auto onTheStreet = [](const Tarnwick::BaseActor* vehicle) {
        for (const auto& segment : Traffic::TrafficManager::GetInstance().GetSegments())
            for (const Tarnwick::BaseActor* occupant : segment->occupants)
                if (occupant == vehicle) return true;
        return false;
    };
    Tarnwick::BaseActor* truck = Traffic::TrafficManager::GetInstance().GetEntries().at(0)->GetVehicle();
    Tarnwick::Graphics::Point3 truckWas = truck->GetPosition(), dumperWas = dumper->GetPosition();
    float nearest = 1e9f;
    // Its hour and its drive take some thousands of frames, fewer on a slow
    // machine, whose frames hold more game time: bounded by the clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < until) {
        Frames(1);
        const Tarnwick::Graphics::Point3 truckAt = truck->GetPosition(), dumperAt = dumper->GetPosition();
        if (truck->IsVisible() && body->IsVisible() && onTheStreet(truck) && onTheStreet(dumper) &&
            std::abs(truckAt.z - dumperAt.z) < 6.0f &&
            (truckAt - truckWas).Length() > 1e-3f && (dumperAt - dumperWas).Length() > 1e-3f)
            nearest = std::min(nearest, (truckAt - dumperAt).Length());
        truckWas = truckAt, dumperWas = dumperAt;
        if (!body->IsVisible()) continue;
        if (dumper->GetSpeed() > 0)
            ++rolled, shownRolling += body->GetCurrentAnimation() == drive && dumper->IsRaisingDust();
        const Tarnwick::Graphics::Point3 at = body->GetPosition();
        if (seen.empty() || (at - seen.back()).Length() > 0.5f) seen.push_back(at);
        if (seen.size() > 1 && !dumper->IsBusy()) break;
    }
    ASSERT_FALSE(seen.empty()) << "it did not come in";
    EXPECT_GE(seen.size(), 3u) << "it did not drive";
    EXPECT_NEAR(seen.front().z, 260.0f, 15.0f) << "it did not come by the street";
    EXPECT_LT(seen.back().z, 205.0f) << "it did not reach the site";
    EXPECT_NEAR(body->GetPosition().x, dumper->GetPosition().x, 0.5f);
    EXPECT_GT(nearest, Traffic::TrafficManager::Gap / 2) << "it drove through a truck in its lane";
    EXPECT_GT(rolled, 10);
    EXPECT_GT(shownRolling, rolled * 9 / 10) << "its wheels stood still or raised no dust as it drove";
    Frames(2);
    EXPECT_EQ(body->GetCurrentAnimation(), wait) << "it stands rolling";
    EXPECT_FALSE(dumper->IsRaisingDust());
    Shot("machine-in");

    // The man who drove it in gets out beside it and walks off to the site's
    // entry, where he leaves the world.
    const auto& men = game->GetVehiclePark()->GetDeliveryWorkers();
    ASSERT_EQ(men.size(), 1u) << "nobody got out";
    Tarnwick::BaseActor* man = men.front();
    EXPECT_TRUE(man->IsVisible());
    const Tarnwick::Graphics::Point3 out = man->GetPosition();
    EXPECT_LT((out - dumper->GetPosition()).Length(), 30.0f) << "he got out away from it";
    const Build::GameScene::Point entry = Build::GameScene::GetInstance().GetEntryPoint();
    const Tarnwick::Graphics::Point3 gate(entry.x, entry.y, entry.z);
    float closest = (out - gate).Length();
    const auto walked = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!men.empty() && std::chrono::steady_clock::now() < walked) {
        closest = std::min(closest, (man->GetPosition() - gate).Length());
        Frames(1);
    }
    EXPECT_TRUE(men.empty()) << "he is still on the site";
    EXPECT_LT(closest, 20.0f) << "he left away from the entry";
}
