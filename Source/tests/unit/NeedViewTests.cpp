// Need views on the null renderer with the demo's layouts: their prefixes,
// arrows and pictures by state, the windows two views share, what the
// interface shows of them and the message their end posts.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <vector>
#include "ClassicPushButton.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "TLImageFill.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/NeedView.h"
#include "unit/HudTestSupport.h"

using namespace Build;

namespace {

const INeed::Point NeedPoint(10, 0, 20);

MaterialNeed Material(int32_t state, int32_t material, uint32_t quantity = 0, const INeed::Point& at = NeedPoint) {
    return MaterialNeed(at, state, material, quantity);
}

// The points of the views that closed, as message 125 tells them.
struct Closed : Tarnwick::IReceiver {
    Closed() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Closed() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_NEED_VIEW_CLOSED; }
    void HandleMessage(const Tarnwick::Message& m) override {
        points.push_back(static_cast<const WorldPointMessage&>(m).point);
    }
    std::vector<Tarnwick::Vector3D<float>> points;
};

struct NeedViews : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
    }
    void TearDown() override {
        ui.reset();
        HudFixture::TearDown();
    }
    static std::string Arrow(const NeedView& view) {
        const auto* button = static_cast<const CEGUI::ClassicPushButton*>(view.GetWindow());
        const CEGUI::TLImageFill* image = button->getNormalImage();
        return image && image->getImage() ? std::string(image->getImage()->getName().c_str()) : std::string();
    }
    std::unique_ptr<GameUI> ui;
};

} // namespace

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
    for (const auto& c : cases)
        EXPECT_EQ(NeedView::MakePrefix("MaterialNeedView_", c.key, c.floor),
                  "MaterialNeedView_" + std::to_string(c.number))
            << c.floor;
}

TEST_F(NeedViews, TheArrowAndPicturesFollowTheNeed) {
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
    EXPECT_EQ(worker.GetThird()->getProperty("Image"), "");
    VehicleNeedView vehicle(rent, 2);
    EXPECT_EQ(Arrow(vehicle), "Advisors/ArrowYellow");
    EXPECT_EQ(vehicle.GetPicture()->getProperty("Image"), "") << "no vehicle model: no picture";
}

TEST_F(NeedViews, ViewsOfOneStateItemAndFloorShareTheirWindowsAndShowOnTheirFloor) {
    const MaterialNeed a = Material(2, 4), b = Material(2, 4, 0, INeed::Point(30, 0, 40));
    auto first = std::make_unique<MaterialNeedView>(a, 2);
    CEGUI::Window* arrow = first->GetWindow();
    EXPECT_EQ(arrow->getParent(), ui->GetRootWindow());
    EXPECT_EQ(first->GetFloor(), 2);
    EXPECT_NE(std::find(ui->GetAttachedWidgets().begin(), ui->GetAttachedWidgets().end(), first.get()),
              ui->GetAttachedWidgets().end());
    ui->UpdateAttachedWidgets(true, 2);
    EXPECT_TRUE(first->IsVisible());
    ui->UpdateAttachedWidgets(true, 3);
    EXPECT_FALSE(first->IsVisible());
    Closed closed;
    first.reset();
    EXPECT_TRUE(ui->GetAttachedWidgets().empty());
    ASSERT_EQ(closed.points.size(), 1u);
    EXPECT_EQ(closed.points[0], a.GetPosition());
    MaterialNeedView second(b, 2);
    EXPECT_EQ(second.GetWindow(), arrow) << "the cached windows of the prefix";
}
