// The info window on the in-game sheet of the demo: the kinds it shows, the
// page buttons of its one-page navigators, the crews it follows and its
// saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/CrewNavigator.h"
#include "UI/Interface/InfoWindow.h"
#include "UI/Items/ItemCrew.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemServices.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// Crew deselections, as message 57 tells them.
struct Deselections : Tarnwick::IReceiver {
    Deselections() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Deselections() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_CREW_DESELECTED; }
    void HandleMessage(const Tarnwick::Message&) override { ++count; }
    int count = 0;
};

constexpr const char* NoIcons = "Data/Configuration/NoCrewIcons.xml";

// The sheet alone, with a window of its own over three crews (the reserve first).
struct InfoWindowFixture : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        sheet = Widgets().LoadLayout(GameUI::LayoutFile, "");
        Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(sheet);
        for (uint8_t n : {0, 3, 5}) crews.CreateCrew(n, "");
        services.crews = &crews;
        ItemServices::Install(&services);
        window = std::make_unique<InfoWindow>(&crews);
    }
    void TearDown() override {
        window.reset();
        ItemServices::Install(nullptr);
        ItemManager::DeleteInstance();
        Widgets().DestroyWidget(sheet, true);
        HudFixture::TearDown();
    }
    void Post(unsigned id, uint8_t crew) {
        CrewMessage message(id);
        message.crew = crew;
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    CEGUI::Window* Main() const { return Widget(InfoWindow::WindowName); }

    CEGUI::Window* sheet = nullptr;
    // No icon file: the crews take no icons.
    CrewManagement crews{NoIcons};
    ItemServices services;
    std::unique_ptr<InfoWindow> window;
};

} // namespace

TEST_F(InfoWindowFixture, ABlockShowsItsFloorOrTheBuildingAndOtherKindsNothing) {
    EXPECT_EQ(window->GetKind(), InfoWindow::None);
    window->ShowAt(GridPosition(3, 4, 5), 2, InfoWindow::None);
    window->ShowAt(GridPosition(3, 4, 5), 2, InfoWindow::Crews);
    EXPECT_FALSE(window->IsShown());
    window->ShowAt(GridPosition(3, 4, 5), 2, InfoWindow::Floors);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetKind(), InfoWindow::Floors);
    EXPECT_EQ(window->GetMain(InfoWindow::Floors)->GetPosition(), 4);
    EXPECT_EQ(window->GetSecondary(InfoWindow::Floors)->GetPosition(), 2);
    EXPECT_EQ(Main()->getText(), Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_539")));
    // No floor has a sector grid: the page buttons are hidden, not disabled.
    for (const char* page : {"_nextMain", "_previousMain", "_nextSecondary", "_previousSecondary"}) {
        CEGUI::Window* button = Widget(std::string("MainInfoWindow_iteratorButton") + page);
        EXPECT_FALSE(button->isVisible()) << page;
        EXPECT_FALSE(button->isDisabled()) << page;
    }
}

TEST_F(InfoWindowFixture, TheWindowFollowsTheSelectedCrewAndItsDeletion) {
    window->ShowAt(GridPosition(0, 1, 0), 0, InfoWindow::Building);
    Post(MSG_CREW_SELECTED, 5);
    EXPECT_EQ(window->GetKind(), InfoWindow::Crews);
    EXPECT_EQ(window->GetMain(InfoWindow::Crews)->GetPosition(), 2);
    // The crew list is read when the message comes; with two crews left the window goes.
    Post(MSG_CREW_DELETED, 3);
    auto* shown = static_cast<CrewNavigator*>(window->GetMain(InfoWindow::Crews));
    ASSERT_NE(shown->GetCrewItem(), nullptr);
    EXPECT_EQ(shown->GetCrewItem()->GetCrew(), 5);
    Deselections deselections;
    CrewManagement two(NoIcons);
    for (uint8_t n : {0, 5}) two.CreateCrew(n, "");
    window.reset();
    services.crews = &two;
    window = std::make_unique<InfoWindow>(&two);
    Post(MSG_CREW_SELECTED, 5);
    Post(MSG_CREW_DELETING, 5);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(deselections.count, 1) << "a hidden crew window deselects its crew";
}

TEST_F(InfoWindowFixture, ASavedWindowComesBackAsItWasAndAHiddenOneKeepsItsLastSave) {
    Deselections deselections;
    Post(MSG_CREW_SELECTED, 3);
    const Fakes::Bytes shown = Fakes::Write([&](Tarnwick::Serializer& s) { window->Serialize(s); }, false);
    // The byte, the kind and the two places.
    EXPECT_EQ(shown, Fakes::Cat({Fakes::Le32(99), {0}, {1}, Fakes::Le32(0), {1, 0}, {0, 0}}));
    Main()->setVisible(false);
    EXPECT_EQ(deselections.count, 1);
    // A hidden window keeps the kind and places of the save before.
    const Fakes::Bytes hidden = Fakes::Write([&](Tarnwick::Serializer& s) { window->Serialize(s); }, false);
    EXPECT_EQ(hidden, Fakes::Cat({Fakes::Le32(99), {0}, {0}, Fakes::Le32(0), {1, 0}, {0, 0}}));
    Post(MSG_CREW_SELECTED, 5);
    Fakes::Read(hidden, [&](Tarnwick::Serializer& s) { window->Serialize(s); });
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(deselections.count, 1) << "hidden by the load: no crew deselected";
    Fakes::Read(shown, [&](Tarnwick::Serializer& s) { window->Serialize(s); });
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetKind(), InfoWindow::Crews);
    EXPECT_EQ(window->GetMain(InfoWindow::Crews)->GetPosition(), 1);
    EXPECT_ANY_THROW(Fakes::Read(Fakes::Cat({Fakes::Le32(99), {0}, {1}, Fakes::Le32(7), {0, 0}, {0, 0}}),
                                 [&](Tarnwick::Serializer& s) { window->Serialize(s); }));
}
