// What the building manager does with the in-game interface: the control bar
// it owns (saved at its place in the manager's block, given the floor states
// after a load, collapsed, refreshed, its floor button selected), the last
// milestone's call and sector tracing after a load; and what the stand-in
// floor states answer the work bar.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingServices.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/IControlBar.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using namespace Build::BuildingConstruction;
using SectorGridFixture::Floors;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A bar that writes a block of its own and notes what it is asked.
struct RecordingBar : IControlBar {
    // The list is held by reference and even the destructor writes to it, so it has to outlive the
    // bar; the tests declare it before the Floors.
    explicit RecordingBar(std::vector<std::string>& calls) : calls(calls) {}
    ~RecordingBar() override { calls.push_back("deleted"); }
    // Writes four bytes for the mark's hash and four for the value, the 8 bytes the save test
    // counts.
    void Serialize(Tarnwick::Serializer& s) override {
        s.Mark("RecordingBar");
        s.SerializeInt(value);
        // Noted after the value has gone through the serializer, so a read reports what came from
        // the stream.
        calls.push_back(s.IsReading() ? "read " + std::to_string(value) : "written");
    }
    void SetCollapsed(bool collapsed) override { calls.push_back(collapsed ? "collapsed" : "expanded"); }
    void RefreshFloorStateView(int16_t floor, bool needsOnly) override {
        calls.push_back("refresh " + std::to_string(floor) + (needsOnly ? " needs" : ""));
    }
    void SetFloorStates(const std::map<int16_t, std::shared_ptr<FloorState>>& states) override {
        calls.push_back("states " + std::to_string(states.size()));
    }
    void SelectFloorButton(int16_t floor) override { calls.push_back("select " + std::to_string(floor)); }

    std::vector<std::string>& calls;
    // The value a bar is saved with; the save test sets it to 0 before loading, so that a 7
    // afterwards proves the read.
    int32_t value = 7;
};

// The services the interface gives, recorded; emptied at the end.
struct Services {
    // Both functions capture this object, so they must not be called once it is gone.
    Services() {
        BuildingServices& services = BuildingServices::Get();
        services.showTerminateMissionWindow = [this] { calls.push_back("terminate"); };
        services.enableSectorTracing = [this](bool on) { calls.push_back(on ? "tracing on" : "tracing off"); };
    }
    // Empties the whole set of services, not just the two given above.
    ~Services() { BuildingServices::Get() = BuildingServices(); }
    std::vector<std::string> calls;
};

Fakes::Bytes Save(BuildingManager& manager) {
    return Fakes::Write([&](Tarnwick::Serializer& s) { manager.Serialize(s); });
}
void Load(BuildingManager& manager, const Fakes::Bytes& bytes) {
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });
}

} // namespace

TEST(BuildingInterfaceTest, TheManagerOwnsItsBarAndPassesItsRequestsOn) {
    std::vector<std::string> calls, second;
    Floors f;
    // The top floor sets how far RefreshFloorBar goes: floors 0 to 7, eight calls.
    f.site.top = 7;
    f.site.upperCorner = 8;
    BuildingManager& manager = Floors::Manager();
    // Without a bar the requests do nothing.
    manager.HideControlBar(true);
    // Nothing is recorded for this or the call before; the list checked below starts with the
    // first request after the bar is set.
    manager.RefreshFloorBarEntry(5, false);
    manager.SetFloorBar(std::make_unique<RecordingBar>(calls));
    manager.HideControlBar(true);
    manager.HideControlBar(false);
    manager.RefreshFloorBarEntry(6, true);
    manager.SetCurrentFloorButton(5);
    // Goes through the floors one by one from the bottom and passes the flag on to each, so
    // "needs" is in none of the lines.
    manager.RefreshFloorBar(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"collapsed", "expanded", "refresh 6 needs", "select 5", "refresh 0",
                                               "refresh 1", "refresh 2", "refresh 3", "refresh 4", "refresh 5",
                                               "refresh 6", "refresh 7"}));
    calls.clear();
    // A new bar replaces the one before, which goes.
    manager.SetFloorBar(std::make_unique<RecordingBar>(second));
    EXPECT_EQ(calls, (std::vector<std::string>{"deleted"}));
    BuildingManager::DeleteInstance();
    EXPECT_EQ(second, (std::vector<std::string>{"deleted"}));
}

TEST(BuildingInterfaceTest, TheBarIsSavedAfterTheGridsAndGetsTheFloorStatesBack) {
    std::vector<std::string> calls;
    Floors f;
    f.site.top = 7;
    Services services;
    BuildingManager& manager = Floors::Manager();
    manager.InitializeFloors();
    // The save without a bar is the measure for the size check that follows.
    const Fakes::Bytes without = Save(manager);
    manager.SetFloorBar(std::make_unique<RecordingBar>(calls));
    const Fakes::Bytes with = Save(manager);
    // The bar's block, and nothing else, comes with the bar.
    EXPECT_EQ(with.size(), without.size() + 8);
    const Fakes::Bytes block = Fakes::Cat({Fakes::Hash("RecordingBar"), Fakes::Le32(7)});
    // The size alone would not show what was added; this finds the mark and the value next to each
    // other in the stream.
    EXPECT_NE(std::search(with.begin(), with.end(), block.begin(), block.end()), with.end());

    calls.clear();
    services.calls.clear();
    // The cast holds because the test itself has set this type of bar.
    static_cast<RecordingBar*>(manager.GetFloorBar())->value = 0;
    Load(manager, with);
    // The bar reads its own block first and gets the floor states afterwards, one for each of the
    // floors 0 to 7. No "deleted" appears, so the load went into the bar already there.
    EXPECT_EQ(calls, (std::vector<std::string>{"read 7", "states 8"}));
    // Until the top floor is fixed sectors are traced.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"tracing on"}));
    // Reaching milestone 2 fixes the top floor, so the same load now switches tracing off.
    manager.ReachMilestone(2);
    // Cleared after the milestone, so that the line checked below comes from the load alone.
    services.calls.clear();
    Load(manager, Save(manager));
    EXPECT_EQ(services.calls, (std::vector<std::string>{"tracing off"}));
}

TEST(BuildingInterfaceTest, TheLastMilestoneOffersToEndTheProject) {
    Floors f;
    Services services;
    BuildingManager& manager = Floors::Manager();
    // Stops one short of the last milestone; none of these may open the window.
    for (int milestone = 1; milestone < BuildingManager::MilestoneCount - 1; ++milestone)
        manager.ReachMilestone(milestone);
    EXPECT_TRUE(services.calls.empty());
    // Milestones count from 0, so the last one is MilestoneCount - 1.
    manager.ReachMilestone(BuildingManager::MilestoneCount - 1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"terminate"}));
}

TEST(BuildingInterfaceTest, TheSiteFiguresAreTheBuildingsAtTheProjectsEnd) {
    Floors f;
    f.site.top = 9;
    f.site.upperCorner = 10;
    BuildingManager& manager = Floors::Manager();
    manager.InitializeFloors();
    manager.GetExcavationArea()->SetDepth(1);
    // From 10 to 20 and from 10 to 18 makes 10 by 8, the 80 that both surfaces below must give.
    f.GroundGrid(RectZone(Rectangle(10, 10, 20, 18)));
    const SiteFigures figures = manager.GetSiteFigures();
    EXPECT_EQ(figures.excavationDepth, 1);
    EXPECT_EQ(figures.groundSurface, 80);
    // The ground floor is 5, so the figure counts only the floors above it.
    EXPECT_EQ(figures.topFloorOverGround, manager.GetPlannedTopFloor() - 5);
    // The floor of the plot's grid, the lowest, is the only one with cells.
    EXPECT_EQ(figures.livingSpace, 80);
}

TEST(BuildingInterfaceTest, ANewFloorStateHasNoWorkAndNoNeeds) {
    SectorGridFixture::Floors f; // ground floor 5
    // One floor on each side of the ground floor, because the order of the steps differs between
    // them.
    const FloorState above(6), below(3);
    EXPECT_EQ(above.GetWorkState(), FloorState::Normal);
    EXPECT_EQ(above.GetHighestNeedState(FloorState::WorkerNeeds), 0);
    EXPECT_EQ(above.GetHighestNeedState(FloorState::MaterialNeeds), 0);
    // The step before: step 0 is the current one; above ground "structure" follows "not_started".
    const struct {
        const FloorState& state;
        int32_t step, previous;
    } steps[] = {{above, StepNotStarted, StepNotStarted},
                 {above, StepStructure, StepNotStarted},
                 {below, StepStructure, StepFoundation},
                 {above, StepShell, StepStructure},
                 {below, StepExteriorFinishings, StepInteriorFinishings}};
    // The first step is its own predecessor. The same structure step follows the foundation below
    // ground and not_started above it, so the answer depends on the floor as well as on the step.
    for (const auto& s : steps) EXPECT_EQ(s.state.GetPreviousStep(s.step), s.previous) << s.step;
    FloorState building(6);
    building.SetStep(StepShell);
    // Steps before the current one count as complete without any work recorded; the current one
    // and those after it start at 0.
    EXPECT_EQ(building.GetStepProgress(StepStructure), 1.0f);
    EXPECT_EQ(building.GetStepProgress(StepShell), 0.0f);
    EXPECT_EQ(building.GetStepProgress(StepSecondWork), 0.0f);
}

TEST(BuildingInterfaceTest, TheHighestNeedStateOfAKindIsTheWorstOfTheFloorsNeedsOfThatKind) {
    Floors f;
    FloorState state(5);
    // The worst need, MustOrder, is added between the two others, so neither taking the first nor
    // taking the last would pass.
    state.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(105, 0, 105), NeedStates::FutureNeed, 2, 4), 0);
    state.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(115, 0, 115), NeedStates::MustOrder, 3, 9), 0);
    state.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(125, 0, 125), NeedStates::IsTransported, 4, 1),
                          0);
    state.AddWorkerNeed(std::make_shared<WorkerNeed>(INeed::Point(105, 0, 105), NeedStates::OnHisWayToCome, 2));
    EXPECT_EQ(state.GetHighestNeedState(FloorState::MaterialNeeds), NeedStates::MustOrder);
    EXPECT_EQ(state.GetHighestNeedState(FloorState::WorkerNeeds), NeedStates::OnHisWayToCome);
    // The needs added above are of the two other kinds, so they must not show here; a kind without
    // needs answers NoNeed.
    EXPECT_EQ(state.GetHighestNeedState(FloorState::VehicleNeeds), NeedStates::NoNeed);
    // Clearing must bring the answer back down, so the highest state may not be a value that only
    // ever rises.
    state.ClearWorkerNeeds();
    EXPECT_EQ(state.GetHighestNeedState(FloorState::WorkerNeeds), NeedStates::NoNeed);
}
