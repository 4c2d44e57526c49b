// The selection marks on an Ogre root without a display: the crew's members
// get their marks from the workforce's messages, and a save with marks is
// read back into marks on the same actors once the stream is closed.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Scene/SelectionMark.h"
#include "Graphics/Actor.h"
#include "Graphics/Mesh.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Tarnwick::Graphics::Actor;

namespace {

// Workers and vehicles stand for their actors here: the message's pointer is the actor.
struct MarkFixture : ::testing::Test {
    MarkFixture() {
        GraphicsHeadless::DemoMeshes();
        // The services are one shared object, so the functions put into it here also reach marks
        // made later in a test, until the destructor puts an empty set back.
        SelectionMark::Services& services = SelectionMark::GetServices();
        services.actorOfWorker = [](Worker* w) { return reinterpret_cast<Tarnwick::BaseActor*>(w); };
        services.actorOfVehicle = [](Vehicle* v) { return reinterpret_cast<Tarnwick::BaseActor*>(v); };
        // The function looks at truck when it is called, not when it is installed, so it may be
        // set before the truck is made.
        services.isVehicle = [this](Tarnwick::BaseActor* a) { return a == truck; };
        services.actorOfMember = [](void* m) { return static_cast<Tarnwick::BaseActor*>(m); };
        worker = Make("Worker");
        other = Make("Worker");
        truck = Make("Truck");
        marks = std::make_unique<SelectionMark>();
    }
    ~MarkFixture() override {
        // The marks go first, while the services and the marked actors are still there. The
        // services are emptied next because isVehicle holds a pointer to this fixture, and the
        // actors are unregistered last.
        marks.reset();
        SelectionMark::GetServices() = SelectionMark::Services();
        GraphicsHeadless::Engine().UnregisterAllActors();
    }
    static Actor* Make(const char* model) {
        auto* actor = new Actor(model, "");
        actor->Register();
        return actor;
    }
    static void Post(Tarnwick::Message& message) { Tarnwick::Messenger::GetInstance().Post(message); }
    static void Select(unsigned id, Actor* actor) {
        // An id other than the two worker ones is sent as a vehicle message, so a new worker id
        // has to be added to this condition.
        if (id == MSG_WORKER_SELECTED || id == MSG_WORKER_DESELECTED) {
            struct Message : WorkerMessage {
                // The parameter is a BaseActor pointer, so an Actor is converted properly before
                // the reinterpret_cast. actorOfWorker casts straight back to BaseActor and would
                // get a wrong address from any other starting type.
                Message(unsigned id, Tarnwick::BaseActor* a) : WorkerMessage(id) {
                    m_worker = reinterpret_cast<Worker*>(a);
                }
            } message(id, actor);
            Post(message);
        } else {
            VehicleMessage message(id);
            message.vehicle = reinterpret_cast<Vehicle*>(static_cast<Tarnwick::BaseActor*>(actor));
            Post(message);
        }
    }
    static void Crew(unsigned id, int16_t crew, Actor* member = nullptr) {
        CrewMessage message(id);
        // The crew number is cut to eight bits: 3 stays 3, while 256 would arrive as crew 0.
        message.crew = uint8_t(crew);
        // The object is stored as an untyped pointer, so it has to go in as the BaseActor pointer
        // that actorOfMember takes out again. Without a member it is null.
        message.object = static_cast<Tarnwick::BaseActor*>(member);
        Post(message);
    }
    // One comparison with this list checks the number of marks, their order and their sizes
    // together.
    std::vector<bool> Sizes() const {
        std::vector<bool> big;
        for (const SelectionMark::Entry& e : marks->GetMarks()) big.push_back(e.big);
        return big;
    }

    Actor* worker;
    Actor* other;
    Actor* truck;
    std::unique_ptr<SelectionMark> marks;
};

} // namespace

TEST_F(MarkFixture, TheSelectedCrewsMembersAreMarkedOnceAndUnmarked) {
    EXPECT_EQ(marks->GetPriority(MSG_WORKER_SELECTED), SelectionMark::Priority);
    EXPECT_EQ(marks->GetPriority(MSG_TIME_CHANGED), 0.0f);
    // A member added while no mark exists gets none.
    Crew(MSG_CREW_SELECTED, 3);
    Crew(MSG_CREW_MEMBER_ADDED, 3, other);
    EXPECT_FALSE(marks->IsMarked(other));

    Select(MSG_WORKER_SELECTED, worker);
    Select(MSG_WORKER_SELECTED, worker);
    Select(MSG_VEHICLE_SELECTED, truck);
    // Three messages leave two marks, since the worker's second selection adds none. The marks
    // stand in order of selection: the worker at 0, the truck at 1.
    EXPECT_EQ(marks->GetMarks().size(), 2u);
    EXPECT_TRUE(worker->HasChild(marks->GetMarks()[0].mark));
    EXPECT_EQ(marks->GetMarks()[1].mark->GetMeshName(), "SelectionMarkBig.mesh");
    EXPECT_TRUE(marks->IsSelectedCrew(3));

    // Members of another crew change nothing; of this one, they come and go.
    Crew(MSG_CREW_MEMBER_ADDED, 4, other);
    EXPECT_FALSE(marks->IsMarked(other));
    Crew(MSG_CREW_MEMBER_ADDED, 3, other);
    // The new member's small mark goes to the end, after the worker's small one and the truck's
    // big one.
    EXPECT_EQ(Sizes(), (std::vector<bool>{false, true, false}));
    Crew(MSG_CREW_MEMBER_REMOVED, 3, other);
    // The second removal names a member whose mark is already gone, and must leave the other marks
    // alone.
    Crew(MSG_CREW_MEMBER_REMOVED, 3, other);
    EXPECT_FALSE(marks->IsMarked(other));
    Select(MSG_VEHICLE_DESELECTED, truck);
    EXPECT_EQ(Sizes(), (std::vector<bool>{false}));

    // The worker was never deselected himself: the crew's message alone has to clear his mark and
    // set the crew back to 0.
    Crew(MSG_CREW_DESELECTED, 3);
    EXPECT_TRUE(marks->GetMarks().empty());
    EXPECT_EQ(marks->GetSelectedCrew(), 0);
}

TEST_F(MarkFixture, MarksAreSavedAndMadeAgainOnceTheStreamCloses) {
    Actor* secondTruck = Make("Truck");
    // The fixture's function knows only one truck. Without this one the second truck would count
    // as a worker and get a small mark.
    SelectionMark::GetServices().isVehicle = [&](Tarnwick::BaseActor* a) { return a == truck || a == secondTruck; };
    Crew(MSG_CREW_SELECTED, 2);
    Select(MSG_VEHICLE_SELECTED, truck);
    Select(MSG_VEHICLE_SELECTED, secondTruck);
    Select(MSG_WORKER_SELECTED, worker);
    GameSerializer out;
    uint32_t version = SaveHeader::Version;
    out.Open("marks.sav", Tarnwick::Stream::WriteMode, version);
    SaveHeader().Write(out, true);
    marks->Serialize(out);
    out.Close();

    // A load first clears every mark.
    EmptyMessage loading(MSG_SAVEGAME_LOADING);
    Post(loading);
    EXPECT_TRUE(marks->GetMarks().empty());
    // A new object has no crew and no marks of its own, so what is checked below can only come
    // from the stream.
    marks = std::make_unique<SelectionMark>();
    GameSerializer in;
    in.Open("marks.sav", Tarnwick::Stream::ReadMode, version);
    SaveHeader().Read(in);
    marks->Serialize(in);
    EXPECT_TRUE(marks->GetMarks().empty()) << "made only once the stream is closed";
    in.Close();
    EXPECT_EQ(marks->GetSelectedCrew(), 2);
    ASSERT_EQ(Sizes(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(marks->GetMarks()[1].actor, secondTruck);
    EXPECT_EQ(marks->GetMarks()[2].actor, worker);

    // A count past the stream's end is refused before anything is made.
    Tarnwick::Fakes::Bytes bytes = Tarnwick::Fakes::ReadBytes("marks.sav");
    const Tarnwick::Fakes::Bytes mark = Tarnwick::Fakes::Hash("SelectionMark");
    auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end()) - bytes.begin() + 6;
    // One byte is changed, nine bytes from the start of the class's hash (6 + 3). The header
    // before it stays as written, so opening the file and reading the header still work and the
    // throw comes from Serialize.
    bytes[size_t(at) + 3] = 0x40;
    Tarnwick::Fakes::WriteBytes("damaged.sav", bytes);
    GameSerializer damaged;
    damaged.Open("damaged.sav", Tarnwick::Stream::ReadMode, version);
    SaveHeader().Read(damaged);
    EXPECT_ANY_THROW(marks->Serialize(damaged));
}
