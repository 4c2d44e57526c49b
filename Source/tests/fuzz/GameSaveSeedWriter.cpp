// Writes the seed saves of the game-save fuzzer into the folder given: an
// empty game, and one with actors (one without a brain), named actors, a
// profile with worker values and records, a building manager's lists, registry
// and grid, a delivery area holding cement and piles, and references of every chain.
#include <cstdio>
#include <string>
#include "GameSaveCheck.h"

using namespace FuzzChecks::GameSaveCase;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Install();
    Tarnwick::Fakes::ScopedEngine scope;
    World empty;
    Save(folder + "/empty.sav", empty, scope.engine);

    World full;
    auto* worker = scope.engine.Add(std::make_unique<Tarnwick::Fakes::FakeActor>("Worker"));
    scope.engine.Add(std::make_unique<Tarnwick::Fakes::FakeActor>("Truck"));
    worker->SetBrain(new Brain(worker));
    full.named["foreman"] = worker;
    full.actorRefs = {worker, nullptr};
    full.profile.AddPoints(120);
    full.profile.SetWorkerValue(3, 1, 0.5f);
    full.subTasks = {
        static_cast<Node&>(*static_cast<Node&>(*static_cast<Node&>(*Jobs()[1]).children[0]).children[1]).children[0],
        nullptr};
    full.task = static_cast<Node&>(*Jobs()[0]).children[1];
    full.text = "Équipe 2";
    full.time = Build::GameTime(98765);
    full.delivery->DeliverInstantly(13, 30);
    full.delivery->DeliverInstantly(0, 8);
    Build::BuildingConstruction::BuildingManager& building =
        Build::BuildingConstruction::BuildingManager::GetInstance();
    building.AddPier(Build::GridPoint(3, 4), 7, 5);
    building.AddPlacementCell(5, Build::GridPoint(2, 2));
    building.BlockCell(Build::GridPoint(1, 9));
    building.SelectFloor(1);
    building.AddBonusFloors(1);
    building.ReachMilestone(1);
    Save(folder + "/full.sav", full, scope.engine);
    std::printf("2 seeds in %s\n", folder.c_str());
    return 0;
}
