// The select and normal modes: the inert selection cursor; hovering actors
// with their tooltip, selecting, asking about blocks, manual moves, crew moves
// with their messages, an actor that leaves the scene, and the save block.
#include <gtest/gtest.h>
#include <vector>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/InputManagerModeNormal.h"
#include "Core/Input/InputManagerModeSelect.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Fakes/FakeActor.h"
#include "IBrain.h"
#include "InputTestSupport.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "SequenceElement.h"
#include "SequenceManager.h"

using namespace Build;
using namespace InputTests;
using Tarnwick::Fakes::FakeActor;

namespace {

class HookedBrain : public Tarnwick::IBrain {
public:
    HookedBrain(Tarnwick::BaseActor* actor, int& hooks) : IBrain(actor, "Hooked"), m_hooks(hooks) {}
    void HandleMessage(const Tarnwick::Message&) override {}
    void Hook() override { ++m_hooks; }

private:
    int& m_hooks;
};

// Keeps the crew messages posted.
class CrewListener : public Tarnwick::IReceiver {
public:
    CrewListener() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~CrewListener() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (message.GetId() == MSG_CREW_MOVED) moves.push_back(static_cast<const CrewMessage&>(message));
    }
    std::vector<CrewMessage> moves;
};

struct NormalMode : SiteFixture {
    NormalMode() {
        InputManagerModeNormal::ForgetDefaultTooltipDelay();
        // Block (10, 5, 12) of the ground under the window's middle.
        LookDownAt(CellCentreX(10), CellCentreZ(12));
        Fill({10, 5, 12}, RoomLayer::Default);
        actor.SetBrain(new HookedBrain(&actor, hooks));
        mode.SetBlockInspector([this](const GridPosition& b) { inspected.push_back(Text(b)); });
    }
    ~NormalMode() override { Tarnwick::SequenceManager::GetInstance().Clear(); }
    // The actor under the mouse for one frame.
    void Hover(Tarnwick::BaseActor* a) {
        surface.actorUnderMouse = a;
        mode.Update();
    }
    void Click() {
        mode.OnLeftButtonDown();
        mode.OnLeftButtonUp();
    }
    void RightClick() {
        mode.OnRightButtonDown();
        mode.OnRightButtonUp();
    }
    size_t Moves() const { return Tarnwick::SequenceManager::GetInstance().GetSequenceCount(); }

    InputManagerModeNormal mode{&surface};
    FakeActor actor;
    int hooks = 0;
    std::vector<std::string> inspected;
};

} // namespace

TEST_F(SiteFixture, TheSelectModeShowsItsCursorAndLeavesTheCameraAlone) {
    InputManagerModeSelect mode(&surface);
    mode.Update();
    EXPECT_EQ(surface.cursor, "MouseSelect");
    const float distance = camera->GetDistance();
    const auto view = [&] {
        const Tarnwick::Graphics::Point3 d = camera->GetDirection();
        return Ogre::Vector3(d.x, d.y, d.z);
    };
    const Ogre::Vector3 direction = view();
    camera->SetRotateMode(true);
    mode.OnRightButtonDown();
    EXPECT_TRUE(mode.OnRightDrag({500, 400}, {40, 20, 0}));
    EXPECT_TRUE(mode.OnMouseMove({500, 400}, {0, 0, 10}));
    EXPECT_EQ(camera->GetDistance(), distance);
    EXPECT_TRUE(view().positionEquals(direction));
}

TEST_F(NormalMode, AHoveredActorShowsItsTooltipAfterTheDelay) {
    Hover(&actor);
    EXPECT_EQ(surface.cursor, "MouseSelect");
    EXPECT_EQ(surface.tooltipText, "actor");
    EXPECT_FALSE(surface.tooltipShown);
    Hover(&actor);
    Hover(&actor);
    Hover(&actor);
    Hover(&actor);
    EXPECT_FALSE(surface.tooltipShown) << mode.GetHoverTime();
    Hover(&actor); // 0.5 s: the delay
    EXPECT_TRUE(surface.tooltipShown);
    // Empty ground hides it at once; the delay stays the first one seen.
    surface.tooltipDelay = 3;
    Hover(nullptr);
    EXPECT_EQ(surface.tooltipText, "");
    EXPECT_FALSE(surface.tooltipShown);
    EXPECT_EQ(surface.tooltipDelay, 0.5f);
    // Off the scene nothing is picked.
    surface.onScene = false;
    Hover(&actor);
    EXPECT_EQ(mode.GetHoveredActor(), nullptr);
}

TEST_F(NormalMode, ALeftClickSelectsTheHoveredActorOrAsksAboutTheBlock) {
    Hover(&actor);
    Click();
    EXPECT_EQ(mode.GetSelectedActor(), &actor);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(inspected.empty());
    // Manual moving is off until switched on: the ground only answers what lies there.
    Hover(nullptr);
    Click();
    EXPECT_EQ(inspected, (std::vector<std::string>{"10 5 12"}));
    EXPECT_EQ(Moves(), 0u);
    EXPECT_EQ(mode.GetSelectedActor(), &actor);
    // Over a GUI window a click does nothing.
    surface.overGUI = true;
    Click();
    EXPECT_EQ(inspected.size(), 1u);
}

TEST_F(NormalMode, ManualMovesSendTheSelectedActorToThePickedPoint) {
    mode.SetManualMove(true);
    Click(); // nobody selected yet
    EXPECT_EQ(Moves(), 0u);
    Hover(&actor);
    Click();
    Hover(nullptr);
    Tarnwick::Vector3D<float> target;
    actor.onPerform = [&](Tarnwick::SequenceElement* element) {
        EXPECT_EQ(element->GetTypeId(), 4u);
        target = element->GetVector3(3);
    };
    Click();
    EXPECT_EQ(Moves(), 1u);
    EXPECT_NEAR(target.x, CellCentreX(10), 0.1);
    EXPECT_EQ(target.y, 0.0f);
    EXPECT_NEAR(target.z, CellCentreZ(12), 0.1);
    // Nobody is sent into the delivery area at ground level; a raised floor there takes orders.
    mode.SetDeliveryAreaTest([](const GridPosition& b) { return b.x == 10 && b.z == 12; });
    Click();
    EXPECT_EQ(Moves(), 1u);
    camera->SetCurrentFloor(7);
    LookDownAt(CellCentreX(10), CellCentreZ(12));
    Fill({10, 7, 12}, RoomLayer::Default);
    Click();
    EXPECT_EQ(Moves(), 2u);
    // Once the actor has left the scene, clicks order nothing.
    actor.Unregister();
    EXPECT_EQ(mode.GetSelectedActor(), nullptr);
    Click();
    EXPECT_EQ(Moves(), 2u);
}

TEST_F(NormalMode, AClickAfterTheHoveredActorLeftSelectsNobody) {
    Hover(&actor);
    ASSERT_EQ(mode.GetHoveredActor(), &actor);
    actor.Unregister();
    EXPECT_EQ(mode.GetHoveredActor(), nullptr);
    EXPECT_EQ(surface.tooltipText, "");
    // Before the next frame's pick, the click goes to the ground.
    Click();
    EXPECT_EQ(mode.GetSelectedActor(), nullptr);
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(inspected.size(), 1u);
}

TEST_F(NormalMode, ARightClickSendsTheSelectedCrewToThePickedPoint) {
    CrewListener listener;
    RightClick();
    EXPECT_TRUE(listener.moves.empty());
    CrewMessage selected(MSG_CREW_SELECTED);
    selected.crew = 3;
    Tarnwick::Messenger::GetInstance().Post(selected);
    Hover(&actor);
    Click();
    Hover(nullptr);
    RightClick();
    ASSERT_EQ(listener.moves.size(), 1u);
    EXPECT_EQ(listener.moves[0].rallyCrew, 3);
    EXPECT_EQ(listener.moves[0].object, static_cast<void*>(static_cast<Tarnwick::BaseActor*>(&actor)));
    EXPECT_EQ(listener.moves[0].action, 0);
    EXPECT_NEAR(listener.moves[0].point.x, CellCentreX(10), 0.1);
    // Off the site nothing is picked; after the deselection nothing is sent.
    LookDownAt(-500, -500);
    RightClick();
    EXPECT_EQ(listener.moves.size(), 1u);
    LookDownAt(CellCentreX(10), CellCentreZ(12));
    CrewMessage deselected(MSG_CREW_DESELECTED);
    deselected.crew = 3;
    Tarnwick::Messenger::GetInstance().Post(deselected);
    RightClick();
    EXPECT_EQ(listener.moves.size(), 1u);
}

TEST_F(NormalMode, SavingKeepsTheCrewAndManualMovingButNotTheSelection) {
    CrewMessage selected(MSG_CREW_SELECTED);
    selected.crew = 2;
    Tarnwick::Messenger::GetInstance().Post(selected);
    mode.SetManualMove(true);
    Hover(&actor);
    Click();
    using namespace Tarnwick::Fakes;
    const Bytes bytes = Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    const Bytes expected = Cat({Le32(99),
                                {1},
                                Hash("IInputManager"),
                                {0, 0},
                                Hash("EndIInputManager"),
                                Hash("InputManagerModeNormal"),
                                Le32(0xFFFFFFFF),
                                {2, 1},
                                Hash("EndInputManagerModeNormal")});
    // The actor is in no engine's registry here: its index is -1.
    EXPECT_EQ(bytes, expected);
    InputManagerModeNormal read(&surface);
    Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetSelectedCrew(), 2);
    EXPECT_TRUE(read.IsManualMove());
    EXPECT_EQ(read.GetSelectedActor(), nullptr);
}
