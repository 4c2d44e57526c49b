// Need views on the null renderer with the demo's layouts: their prefixes,
// arrows and pictures by state, the career and vehicle pictures, the windows
// two views share, what the interface shows of them, the organisation pages
// their double clicks open and the message their end posts.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <set>
#include <vector>
#include "ClassicPushButton.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Messenger.h"
#include "TLImageFill.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/NeedView.h"
#include "UI/Organization/OrganizationWindow.h"
#include "unit/HudTestSupport.h"

using namespace Build;

namespace {

const INeed::Point NeedPoint(10, 0, 20);

// Position defaults to the shared point, since it plays no part in the key. Only a test that needs
// two needs in different places passes its own.
MaterialNeed Material(int32_t state, int32_t material, uint32_t quantity = 0, const INeed::Point& at = NeedPoint) {
    return MaterialNeed(at, state, material, quantity);
}

// The points of the views that closed, as message 125 tells them.
struct Closed : Tarnwick::IReceiver {
    // Subscribing for the object's lifetime means only views that close after this line are
    // recorded, and the messenger keeps no pointer to a dead receiver.
    Closed() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Closed() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_NEED_VIEW_CLOSED; }
    void HandleMessage(const Tarnwick::Message& m) override {
        // The downcast relies on IsInterestedIn letting through the one id whose messages carry a
        // world point. Widening that filter would need a check here.
        points.push_back(static_cast<const WorldPointMessage&>(m).point);
    }
    std::vector<Tarnwick::Vector3D<float>> points;
};

// Views are locals of the test bodies, so they are destroyed before TearDown drops the interface
// they attach to.
struct NeedViews : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
    }
    void TearDown() override {
        // The interface goes before the base fixture is taken down, the reverse of SetUp.
        ui.reset();
        HudFixture::TearDown();
    }
    static std::string Arrow(const NeedView& view) {
        // The static cast holds only while a need view's main window is a ClassicPushButton in the
        // layout; nothing checks it at run time.
        const auto* button = static_cast<const CEGUI::ClassicPushButton*>(view.GetWindow());
        const CEGUI::TLImageFill* image = button->getNormalImage();
        // A missing fill and a fill without an image both give an empty string, which the tests
        // read as no arrow.
        return image && image->getImage() ? std::string(image->getImage()->getName().c_str()) : std::string();
    }
    std::unique_ptr<GameUI> ui;
};

} // namespace

// State sits in the top byte, the item in the next, and the low 16 bits are left free for the
// floor. Floor -1 must be cut to 0xFFFF before it is merged: sign-extended to 0xFFFFFFFF it would
// overwrite state 5 and material 3, and needs of different kinds would get one prefix.
TEST(NeedViewPrefixes, TheKeyTakesTheFloorsLowBitsOnly) {
    const uint32_t key = Material(5, 3).GetKey();
    EXPECT_EQ(key, 0x05030000u);
    const struct {
        uint32_t key;
        int16_t floor;
        uint32_t number;
    } cases[] = {{key, 3, 0x05030003u},
                 {key, -1, 0x0503FFFFu},
                 {WorkerNeed(NeedPoint, 1, 2).GetKey(), -1, 0x0102FFFFu},
                 {key, int16_t(0x8000), 0x05038000u}};
    // The prefix carries the number in decimal, so the hexadecimal values above serve only to show
    // the bytes.
    for (const auto& c : cases)
        EXPECT_EQ(NeedView::MakePrefix("MaterialNeedView_", c.key, c.floor),
                  "MaterialNeedView_" + std::to_string(c.number))
            << c.floor;
}

TEST_F(NeedViews, TheArrowAndPicturesFollowTheNeed) {
    // State numbers mean different things per kind of need: material state 3 has no arrow, while
    // worker state 3 below has a red one.
    const MaterialNeed order = Material(5, 1, 12), none = Material(0, 1), coming = Material(3, 1);
    MaterialNeedView red(order, 2), empty(none, 2), delivered(coming, 2);
    EXPECT_EQ(Arrow(red), "Advisors/ArrowRed");
    EXPECT_EQ(red.GetPicture()->getProperty("Image"), "Advisors/LocMaterialSteel");
    EXPECT_EQ(red.GetThird()->getText(), "12");
    // States without an arrow show none.
    EXPECT_EQ(Arrow(empty), "");
    EXPECT_EQ(Arrow(delivered), "");
    const WorkerNeed hire(NeedPoint, 3, 0);
    const VehicleNeed rent(NeedPoint, 1, 2);
    WorkerNeedView worker(hire, 2);
    EXPECT_EQ(Arrow(worker), "Advisors/ArrowRed");
    EXPECT_EQ(worker.GetPicture()->getProperty("Image"), "Advisors/ArrowSymbolWorker");
    // The third window shows a quantity for a material but a career picture for a worker, and this
    // profession has none.
    EXPECT_EQ(worker.GetThird()->getProperty("Image"), "");
    VehicleNeedView vehicle(rent, 2);
    EXPECT_EQ(Arrow(vehicle), "Advisors/ArrowYellow");
    EXPECT_EQ(vehicle.GetPicture()->getProperty("Image"), "") << "no vehicle model: no picture";
}

TEST_F(NeedViews, ViewsOfOneStateItemAndFloorShareTheirWindowsAndShowOnTheirFloor) {
    // Same state and material at different points, so both needs produce the same key and, on
    // floor 2, the same prefix.
    const MaterialNeed a = Material(2, 4), b = Material(2, 4, 0, INeed::Point(30, 0, 40));
    auto first = std::make_unique<MaterialNeedView>(a, 2);
    CEGUI::Window* arrow = first->GetWindow();
    EXPECT_EQ(arrow->getParent(), ui->GetRootWindow());
    EXPECT_EQ(first->GetFloor(), 2);
    EXPECT_NE(std::find(ui->GetAttachedWidgets().begin(), ui->GetAttachedWidgets().end(), first.get()),
              ui->GetAttachedWidgets().end());
    // The second argument is the floor being shown; a view is visible only when it matches its
    // own.
    ui->UpdateAttachedWidgets(true, 2);
    EXPECT_TRUE(first->IsVisible());
    ui->UpdateAttachedWidgets(true, 3);
    EXPECT_FALSE(first->IsVisible());
    Closed closed;
    // Destroying the view both detaches it from the interface and posts the message, so the
    // receiver has to be subscribed by now.
    first.reset();
    EXPECT_TRUE(ui->GetAttachedWidgets().empty());
    ASSERT_EQ(closed.points.size(), 1u);
    EXPECT_EQ(closed.points[0], a.GetPosition());
    // The windows outlive the first view, so this one gets the same pointer although its need lies
    // elsewhere.
    MaterialNeedView second(b, 2);
    EXPECT_EQ(second.GetWindow(), arrow) << "the cached windows of the prefix";
}

TEST_F(NeedViews, AWorkerViewShowsItsCareersPictureAndAVehicleViewItsModels) {
    // The demo's pictures: careers by their first rank, the park's models of Data/Configuration/Vehicle.xml.
    const struct {
        // Professions without a picture must give an empty image, not one left over from the view
        // before.
        int32_t profession;
        const char* picture;
    } careers[] = {{ProfessionMasonFormSetter, "Advisors/mason_apprentice"},
                   {ProfessionDriverDigging, "Advisors/driver_apprentice"},
                   {ProfessionCarpenterGeneral, ""},
                   {ProfessionWorkerAll, ""}};
    for (const auto& c : careers) {
        const WorkerNeed need(NeedPoint, 3, c.profession);
        WorkerNeedView view(need, 2);
        EXPECT_EQ(view.GetThird()->getProperty("Image"), c.picture) << c.profession;
        EXPECT_EQ(view.GetPicture()->getProperty("Image"), "Advisors/ArrowSymbolWorker");
    }
    // The park is not passed to the views, but it has to be alive while they look up their models.
    VehiclePark park;
    const struct {
        int32_t kind;
        const char* picture;
    } vehicles[] = {{0, "Lists/excavator"}, {4, "Lists/tower_crane"}, {1, ""}, {6, ""}};
    for (const auto& v : vehicles) {
        const VehicleNeed need(NeedPoint, 3, v.kind);
        VehicleNeedView view(need, 2);
        EXPECT_EQ(view.GetPicture()->getProperty("Image"), v.picture) << "kind " << v.kind;
    }
}

TEST_F(NeedViews, ALeftDoubleClickOpensTheOrganisationOnTheNeedsPage) {
    ui->CreateOrganizationWindow();
    OrganizationWindow* window = ui->GetOrganizationWindow();
    ASSERT_TRUE(window);
    const WorkerNeed hire(NeedPoint, 3, 0);
    const VehicleNeed rent(NeedPoint, 3, 0);
    WorkerNeedView worker(hire, 2);
    VehicleNeedView vehicle(rent, 2);
    // The cases that must not open come first. Vehicles then precedes Workers, so the last case
    // also proves that the filter is replaced: had the hidden types piled up, Workers would still
    // be hidden from the case before.
    const struct {
        NeedView* view;
        CEGUI::MouseButton button;
        int clicks;
        bool opens;
        // Read only when the window opens; the zeros in the other cases are never compared.
        int32_t shownType;
    } cases[] = {{&vehicle, CEGUI::RightButton, 2, false, 0},
                 {&vehicle, CEGUI::LeftButton, 1, false, 0},
                 {&worker, CEGUI::LeftButton, 3, false, 0},
                 {&vehicle, CEGUI::LeftButton, 2, true, OrganizationWindow::Vehicles},
                 {&worker, CEGUI::LeftButton, 2, true, OrganizationWindow::Workers}};
    for (const auto& c : cases) {
        // Hiding first makes the visibility check below speak for this event alone.
        window->Hide();
        // The event is fired straight at the window with a hand-set click count, so no real mouse
        // input or timing is involved.
        CEGUI::MouseEventArgs args(c.view->GetWindow());
        args.button = c.button;
        args.clickCount = c.clicks;
        c.view->GetWindow()->fireEvent(CEGUI::Window::EventMouseDoubleClick, args, CEGUI::Window::EventNamespace);
        // The view consumes the event even when the button or count is wrong and nothing opens.
        EXPECT_TRUE(args.handled) << c.clicks;
        ASSERT_EQ(window->IsVisible(), c.opens) << c.button << " " << c.clicks;
        if (!c.opens) continue;
        const std::set<int32_t>& hidden = window->GetFilters().hiddenTypes;
        EXPECT_TRUE(window->GetFilters().allCrews);
        EXPECT_EQ(hidden.count(c.shownType), 0u);
        // Together with the count above, this shows that three other types are hidden and the
        // need's own is not.
        EXPECT_EQ(hidden.size(), 3u) << "the need's items alone";
    }
    window->Hide();
}
