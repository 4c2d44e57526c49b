// Material a truck dropped into the delivery area is carried, load by load, by
// a handler to the sub-task that needs it, the frames running the handler's
// orders as the game's do.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include "FrameRunner.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "fakes/FakeGameActor.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
using Point = Tarnwick::Vector3D<float>;

namespace {

// A porter who carries 10 of the second category; his body goes at once where
// a move sends it and finishes every step in the frame it starts.
class Porter : public IMaterialHandler {
public:
    explicit Porter(Logistics& logistics) : IMaterialHandler(&body, "Porter", logistics), body("Worker", "Porter") {
        body.onPerform = [this](Tarnwick::SequenceElement* e) {
            if (e->GetTypeId() == MoveElement) {
                const Point to = e->GetVector3(TargetProperty);
                body.SetPosition(Tarnwick::Graphics::Point3(to.x, to.y, to.z));
                stops.push_back(to);
            }
        };
        body.onFinished = [this](Tarnwick::SequenceElement* e) { OnElementFinished(e); };
        LoadModel(true);
    }
    ~Porter() override {
        Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&body);
        Deactivate();
    }
    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return true; }
    // Stands for his crew, which takes every request.
    bool CanServeCrew(const HandlingTask&) const override { return true; }

    Build::Fakes::FakeGameActor body;
    std::vector<Point> stops;
};

// Where a sub-task on the ground uses the material.
class Workplace : public LogisticsTest::TestSubTaskNode {
public:
    Workplace(Logistics& logistics, Point at) : TestSubTaskNode(nullptr, at), logistics(logistics) {
        logistics.RegisterHandlingNode(this);
    }
    ~Workplace() override { logistics.UnregisterHandlingNode(this); }
    Logistics& logistics;
};

struct DeliveredMaterial : ::testing::Test {
    DeliveredMaterial() {
        s.Size(LegoKind::Discharge3x3_01, 3, 3);
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::South}] = GridPoint(3, 9);
        ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("Porter", R"(<HANDLED category="M2" quantity="10"/>
            <FUNCTION name="load" category="M2"/><FUNCTION name="unload" category="M2"/>
            <FUNCTION name="place" category="M2"/><FUNCTION name="move_empty" category="M2"/>
            <FUNCTION name="move_loaded" category="M2"/>)");
    }
    ~DeliveredMaterial() override {
        // A sequence whose last step ended waits for the manager's next pass
        // to go: one pass leaves the manager as the test found it.
        Tarnwick::SequenceManager::GetInstance().Update();
        ActorModelExRegistry::GetInstance().Clear();
        std::filesystem::remove("Models/Actors/Porter.xml");
        std::error_code ignored;
        std::filesystem::remove("Models/Actors", ignored); // only when empty
        std::filesystem::remove("Models", ignored);
    }
    Logistics& L() { return *s.logistics.logistics; }
    // The demo level's delivery area: a 40 x 40 site entered from the south.
    std::shared_ptr<DeliveryArea> MakeDeliveryArea() {
        DeliveryArea::Site site;
        site.side = LegoDirections::South;
        site.entry = GridPosition(20, 5, 40);
        site.minimum = GridPosition(0, 0, 0);
        site.maximum = GridPosition(40, 5, 40);
        site.groundFloor = 5;
        return DeliveryArea::Create(L(), site);
    }
    Site s;
};

} // namespace

TEST_F(DeliveredMaterial, IsCarriedLoadByLoadToTheSubTaskThatNeedsIt) {
    std::shared_ptr<DeliveryArea> area = MakeDeliveryArea();
    ASSERT_EQ(area->DeliverInstantly(Cement, 25), 0) << "the truck's drop fits";
    Tarnwick::FrameRunner frames;
    Porter porter(L());
    porter.body.SetPosition(Tarnwick::Graphics::Point3(200, 0, 200));
    const Point place(100.0f, 0.0f, 80.0f);
    Workplace workplace(L(), place);
    auto need = std::make_shared<HandlingTask>(L(), Cement, 25, HandlingTask::KindNeed, nullptr, &workplace);

    // The task master's pass steps the need whenever nothing of it is on its way.
    const bool done = frames.RunUntil(
        [&] {
            if (need->IsDone()) return true;
            if (L().GetTransactions().empty()) need->Step(0);
            return false;
        },
        200);
    ASSERT_TRUE(done) << "to book " << need->GetQuantityToBook() << ", booked " << need->GetBookedQuantity();
    EXPECT_EQ(area->GetAvailableQuantity(Cement, IMaterialStorage::ModeRoute), 0) << "all of it left the area";
    EXPECT_EQ(area->GetReservedRemoveQuantity(Cement, IMaterialStorage::ModeRoute), 0);
    EXPECT_TRUE(porter.IsEmpty());
    EXPECT_EQ(porter.GetCurrentTransaction(), -1);
    // Three trips of at most 10, each from the area to the place.
    ASSERT_EQ(porter.stops.size(), 6u);
    for (size_t trip = 0; trip < 3; ++trip) {
        EXPECT_NE(porter.stops[2 * trip], place) << trip;
        EXPECT_EQ(porter.stops[2 * trip + 1], place) << trip;
    }
    EXPECT_TRUE(L().GetTransactions().empty());
}
