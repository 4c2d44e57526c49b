// Hired workers of a crew carry what a truck dropped into the delivery area,
// load by load, to the place that needs it: their brain is the handler that
// takes, carries and puts down, the frames running their orders as the
// game's do. A worker's load and transaction come back from a save.
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainWorkingClassHero.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "Entities/ActorExFactory.h"
#include "FrameRunner.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "fakes/FakeGameActor.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
using Point = Tarnwick::Vector3D<float>;

namespace {

// Three men of the model "Hauler", who carries 10 of the second category.
const char* const HaulerFile = R"(<WORKERS><CAREER name="mason" text="_mason"/><SPECIALITY name="general" text=""/>
  <RANK name="apprentice" text="_rank"/>
  <MAN profile="Hauler" firstname="Ann" lastname="A"><SALARY minimum="100" normal="200" maximum="300"/></MAN>
  <MAN profile="Hauler" firstname="Bob" lastname="B"><SALARY minimum="100" normal="200" maximum="300"/></MAN>
  <MAN profile="Hauler" firstname="Cy" lastname="C"><SALARY minimum="100" normal="200" maximum="300"/></MAN>
</WORKERS>)";

// Where a sub-task on the ground uses the material.
class Workplace : public LogisticsTest::TestSubTaskNode {
public:
    Workplace(Logistics& logistics, Point at) : TestSubTaskNode(nullptr, at), logistics(logistics) {
        logistics.RegisterHandlingNode(this);
    }
    ~Workplace() override { logistics.UnregisterHandlingNode(this); }
    Logistics& logistics;
};

// Makes the hires' bodies, outside any engine's actor list (the frame
// runner's engine is the current one), and keeps them.
class BodyMaker : public ActorExFactory::IMaker {
public:
    BodyMaker() : m_previous(ActorExFactory::GetMaker()) { ActorExFactory::Install(this); }
    ~BodyMaker() override { ActorExFactory::Install(m_previous); }
    BodyMaker(const BodyMaker&) = delete;
    BodyMaker& operator=(const BodyMaker&) = delete;
    Tarnwick::BaseActor* Make(ActorExFactory::Row, const std::string& model, const std::string&) override {
        bodies.push_back(std::make_unique<Fakes::FakeWorkerActor>(model));
        return bodies.back().get();
    }
    bool HasMesh(const std::string&, const std::string&) const override { return false; }

    std::vector<std::unique_ptr<Fakes::FakeWorkerActor>> bodies;

private:
    ActorExFactory::IMaker* m_previous;
};

// The level's logistics, a crew (1) and the company's men, whose bodies go
// at once where a move sends them and finish every step in the frame it
// starts. The actor services, the actor maker, the model registry and the
// sequences are put back as they were.
struct WorkersCarry : ::testing::Test {
    WorkersCarry() {
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::South}] = GridPoint(3, 9);
        ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("Hauler", R"(<HANDLED category="M2" quantity="10"/>
            <FUNCTION name="load" category="M2"/><FUNCTION name="unload" category="M2"/>
            <FUNCTION name="place" category="M2"/><FUNCTION name="move_empty" category="M2"/>
            <FUNCTION name="move_loaded" category="M2"/>)");
        dir.Write("Worker.xml", HaulerFile);
        workers = std::make_unique<HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<CrewManagement>(dir.File("CrewIcon.xml"));
        workers->SetCrewManagement(crews.get());
        ActorServices::Get().crews = crews.get();
        crews->CreateCrew(1, "Crew");
        // Rallied on the site's ground, the crew serves the handling.
        crews->GetCrew(1).SetRallyPoint(Crew::OnSiteGround, Crew::Point(0, 0, 0));
    }
    ~WorkersCarry() override {
        for (auto& body : maker.bodies) Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(body.get());
        // A sequence whose last step ended waits for the manager's next pass
        // to go: one pass leaves the manager as the test found it.
        Tarnwick::SequenceManager::GetInstance().Update();
        ActorServices::Get() = services;
        ActorModelExRegistry::GetInstance().Clear();
        std::filesystem::remove("Models/Actors/Hauler.xml");
        std::error_code ignored;
        std::filesystem::remove("Models/Actors", ignored); // only when empty
        std::filesystem::remove("Models", ignored);
    }
    Logistics& L() { return *s.logistics.logistics; }

    // Put on the site at the point, into crew 1 when told.
    BrainWorkingClassHero& Hire(const std::string& name, Point at, bool crewed = true) {
        WorkerInfo& record = workers->GetWorkerInfo(name);
        record.PutOnSite();
        auto* body = dynamic_cast<Fakes::FakeWorkerActor*>(record.GetWorker());
        EXPECT_NE(body, nullptr);
        body->FakeActor::SetPosition(Tarnwick::Graphics::Point3(at.x, at.y, at.z));
        auto* brain = dynamic_cast<BrainWorkingClassHero*>(body->GetBrain());
        EXPECT_NE(brain, nullptr);
        body->onPerform = [body, this](Tarnwick::SequenceElement* e) {
            if (e->GetTypeId() != IMaterialHandler::MoveElement) return;
            const Point to = e->GetVector3(IMaterialHandler::TargetProperty);
            body->FakeActor::SetPosition(Tarnwick::Graphics::Point3(to.x, to.y, to.z));
            stops[body].push_back(to);
        };
        body->onFinished = [brain](Tarnwick::SequenceElement* e) { brain->OnElementFinished(e); };
        if (crewed) crews->AssignToCrew(body, 1);
        return *brain;
    }
    // The demo level's delivery area: a 40 x 40 site entered from the south.
    std::shared_ptr<DeliveryArea> MakeDeliveryArea() {
        DeliveryArea::Site area;
        area.side = LegoDirections::South;
        area.entry = GridPosition(20, 5, 40);
        area.minimum = GridPosition(0, 0, 0);
        area.maximum = GridPosition(40, 5, 40);
        area.groundFloor = 5;
        return DeliveryArea::Create(L(), area);
    }

    Site s;
    ActorServices services = ActorServices::Get();
    TestFiles::TempDir dir;
    std::unique_ptr<HumanResource> workers;
    std::unique_ptr<CrewManagement> crews;
    Tarnwick::FrameRunner frames;
    // The bodies go before their records and crews.
    BodyMaker maker;
    std::map<Fakes::FakeWorkerActor*, std::vector<Point>> stops;
};

} // namespace

TEST_F(WorkersCarry, TheCrewsWorkersTakeTheDropFromTheDeliveryAreaAndPutItWhereItIsNeeded) {
    std::shared_ptr<DeliveryArea> area = MakeDeliveryArea();
    ASSERT_EQ(area->DeliverInstantly(Cement, 25), 0) << "the truck's drop fits";
    BrainWorkingClassHero& ann = Hire("AnnA", Point(200, 0, 200));
    BrainWorkingClassHero& bob = Hire("BobB", Point(220, 0, 200));
    BrainWorkingClassHero& loner = Hire("CyC", Point(100, 0, 90), false);
    EXPECT_TRUE(ann.IsRegistered());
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
        300);
    ASSERT_TRUE(done) << "to book " << need->GetQuantityToBook() << ", booked " << need->GetBookedQuantity();
    EXPECT_EQ(area->GetAvailableQuantity(Cement, IMaterialStorage::ModeRoute), 0) << "all of it left the area";
    EXPECT_EQ(area->GetReservedRemoveQuantity(Cement, IMaterialStorage::ModeRoute), 0);
    EXPECT_TRUE(L().GetTransactions().empty());
    // Trips of at most 10 each from the area to the place: 25 takes three.
    size_t trips = 0;
    for (BrainWorkingClassHero* brain : {&ann, &bob}) {
        auto* body = dynamic_cast<Fakes::FakeWorkerActor*>(brain->GetActor());
        EXPECT_TRUE(brain->IsEmpty());
        EXPECT_EQ(brain->GetCurrentTransaction(), -1);
        EXPECT_TRUE(body->Worker::IsAvailable()) << "free for work again once empty";
        const std::vector<Point>& walked = stops[body];
        ASSERT_EQ(walked.size() % 2, 0u);
        for (size_t leg = 0; leg < walked.size(); leg += 2) {
            EXPECT_NE(walked[leg], place) << leg;
            EXPECT_EQ(walked[leg + 1], place) << leg;
        }
        trips += walked.size() / 2;
    }
    EXPECT_EQ(trips, 3u);
    EXPECT_TRUE(stops[dynamic_cast<Fakes::FakeWorkerActor*>(loner.GetActor())].empty())
        << "a worker of no crew serves no request, though he stands nearest";
}

TEST_F(WorkersCarry, AWorkersLoadAndTransactionComeBackAndTheLoadedBrainJoinsTheLogistics) {
    BrainWorkingClassHero& ann = Hire("AnnA", Point(10, 0, 10));
    ann.AddLoad(Cement, 7);
    ann.SetCurrentTransaction(12);
    LogisticsTest::ReferenceSerializer tables;
    tables.handlers = {&ann};
    const auto save = [&](Tarnwick::IBrain& brain, uint32_t version) {
        return LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& out) { brain.Serialize(out); }, version);
    };
    const auto saved = save(ann, SaveVersion::Current);

    BrainWorkingClassHero& bob = Hire("BobB", Point(20, 0, 10));
    L().UnregisterMaterialHandler(&bob);
    std::unique_ptr<Tarnwick::IBrain> loaded(BrainFactory::Make(BrainWorkingClassHero::TypeName, bob.GetActor()));
    auto& worker = static_cast<BrainWorkingClassHero&>(*loaded);
    LogisticsTest::ReadSave(tables, saved, [&](Tarnwick::Serializer& in) { worker.Serialize(in); });
    EXPECT_EQ(worker.GetLoadMaterial(), Cement);
    EXPECT_EQ(worker.GetLoadCategory(), M2);
    EXPECT_EQ(worker.GetCarriedQuantity(), 7);
    EXPECT_EQ(worker.GetCurrentTransaction(), 12);
    EXPECT_FALSE(L().IsRegisteredHandler(&worker));
    worker.Activate();
    EXPECT_TRUE(L().IsRegisteredHandler(&worker)) << "registered in the save, it joins the level's logistics";
    EXPECT_EQ(save(worker, SaveVersion::Current), saved);

    // Before its handler's part was saved, a worker comes back empty.
    const auto old = save(ann, SaveVersion::WorkerBrainHandler - 1);
    EXPECT_LT(old.size(), saved.size());
    std::unique_ptr<Tarnwick::IBrain> before(BrainFactory::Make(BrainWorkingClassHero::TypeName, bob.GetActor()));
    auto& empty = static_cast<BrainWorkingClassHero&>(*before);
    LogisticsTest::ReadSave(tables, old, [&](Tarnwick::Serializer& in) { empty.Serialize(in); });
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetCurrentTransaction(), -1);
    worker.Deactivate();
    ann.SetCurrentTransaction(-1);
}

TEST_F(WorkersCarry, AWorkerWithAToolThatCarriesLeavesTheCarryingToItAndOneWithAnotherToolStillCarries) {
    BrainWorkingClassHero& ann = Hire("AnnA", Point(10, 0, 10));
    Worker& body = *dynamic_cast<Worker*>(ann.GetActor());
    const auto task = std::make_shared<HandlingTask>(L(), Cement, 2, 0, nullptr, nullptr);
    ASSERT_TRUE(ann.CanServeCrew(*task)) << "her crew serves it";
    // On foot she would first take the wheelbarrow back to the store.
    Fakes::FakeToolActor barrow("Hauler");
    auto* carrier = new BrainWorkingClassTool(&barrow, L());
    barrow.SetBrain(carrier);
    carrier->LoadModel(false);
    body.SetTool(&barrow);
    EXPECT_FALSE(ann.CanServeCrew(*task)) << "the wheelbarrow she pushes carries";
    Fakes::FakeToolActor hammer("Hauler");
    body.SetTool(&hammer);
    EXPECT_TRUE(ann.CanServeCrew(*task)) << "a hammer carries nothing";
    body.SetTool(nullptr);
}
