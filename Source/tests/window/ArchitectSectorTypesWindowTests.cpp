// The architect's sector types in a running level, once the plot is dug: the
// player opens the architect, picks the room types, selects a type other
// than the one the sector mode picks by itself and presses its trace button;
// the sector mode is asked to trace that type. The rooms traced from the
// tree keep being traced when the panel closes.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorElementSector.h"
#include "UI/Interface/GameUI.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

// The sector types the sector mode is asked to trace.
struct ModeRequests : Tarnwick::IReceiver {
    ModeRequests() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~ModeRequests() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_MODE_SECTOR; }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (const auto* request = dynamic_cast<const PointerMessage*>(&message)) types.push_back(request->GetValue());
    }
    std::vector<const void*> types;
};

class ArchitectSectorTypesWindowTest : public GameTests::InProcessLevelTest {
protected:
    ArchitectSectorTypesWindowTest() : GameTests::InProcessLevelTest("sectortypes", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_NO_FATAL_FAILURE(DigThePlot());
        }
    }
    bool Click(const CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                     int(area.getPosition().d_y + area.getHeight() / 2)))
            return false;
        X("click 1");
        Frames(5);
        return true;
    }
};

} // namespace

TEST_F(ArchitectSectorTypesWindowTest, ATypeOtherThanTheFloorsFirstIsAskedOfTheSectorMode) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    Advisor* architect = ui->GetAdvisor(Build::AdvisorArchitect);
    std::vector<AdvisorElementSector*> types;
    for (size_t i = 0; i < architect->GetElementCount(); ++i)
        if (auto* type = dynamic_cast<AdvisorElementSector*>(architect->GetElementAt(i))) types.push_back(type);
    ASSERT_GE(types.size(), 2u) << "the pavilion has several room types";
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_NE(mode, nullptr);
    // The floor being designed takes some of the types; the sector mode picks the first of those by itself.
    BuildingManager& building = BuildingManager::GetInstance();
    const auto floor = int16_t(building.GetHighestActiveFloor() + 1);
    const ISectorInfo* first = InputManagerModeSector::FindDefaultSectorType(floor);
    AdvisorElementSector* other = nullptr;
    for (AdvisorElementSector* type : types)
        if (type->GetSectorType() != first) other = type;
    ASSERT_NE(other, nullptr);
    const bool taken = building.MatchesFloorSelection(floor, other->GetSectorType()->GetDefinition().affectFloor);
    ModeRequests requests;
    ASSERT_TRUE(Click(architect->GetHudButton()));
    ASSERT_TRUE(architect->IsOpen());
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ArchitectWindow_sectorTypes")));
    ASSERT_TRUE(architect->IsWindowVisible());
    ASSERT_NO_FATAL_FAILURE(ShowInItsList(other->GetWindow()));
    ASSERT_TRUE(Click(other->GetWindow()));
    ASSERT_EQ(architect->GetSelectedElement(), other);
    EXPECT_TRUE(requests.types.empty()) << "a click on a type only shows it";
    Shot("sector-type");
    ASSERT_TRUE(Click(architect->GetWidget("_traceButton")));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSector);
    ASSERT_FALSE(requests.types.empty());
    EXPECT_EQ(requests.types.back(), other->GetSectorType()) << other->GetName();
    // A type the floor does not take leaves the mode on the floor's first.
    EXPECT_EQ(mode->GetSectorType(), taken ? other->GetSectorType() : first) << other->GetName();
    EXPECT_FALSE(architect->IsOpen()) << "the panel closes while the player traces";
    EXPECT_TRUE(architect->IsRetracted());

    // The room types chosen again: the folded window unfolds on the first
    // type and traces nothing by itself; a click on another type chooses it.
    X("key Escape");
    Frames(5);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    requests.types.clear();
    ASSERT_TRUE(Click(architect->GetHudButton()));
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ArchitectWindow_sectorTypes")));
    Frames(5);
    ASSERT_TRUE(architect->IsOpen());
    ASSERT_TRUE(architect->IsWindowVisible());
    EXPECT_FALSE(architect->IsRetracted());
    EXPECT_TRUE(requests.types.empty());
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    AdvisorElementSector* again = types.front() == architect->GetSelectedElement() ? types.back() : types.front();
    ASSERT_NO_FATAL_FAILURE(ShowInItsList(again->GetWindow()));
    ASSERT_TRUE(Click(again->GetWindow()));
    EXPECT_EQ(architect->GetSelectedElement(), again) << again->GetName();
    EXPECT_TRUE(architect->IsOpen());
}

TEST_F(ArchitectSectorTypesWindowTest, TheRoomsTracedFromTheTreeAreTracedOnOnceThePanelCloses) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    Advisor* architect = ui->GetAdvisor(Build::AdvisorArchitect);
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    ASSERT_TRUE(Click(architect->GetHudButton()));
    EXPECT_FALSE(architect->IsOpen());
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSector) << "closing the panel leaves the mode";
    X("key Escape");
    Frames(5);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    // Within the open panel another node closes the trace branch, and so the mode.
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ArchitectWindow_construction")));
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
}
