// The actor and brain factories by their tables, and the small brains: the
// job indicator's, the crew symbol's and the traffic vehicle's.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainCrew.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "SequenceElement.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using Build::ActorExFactory;
using Build::BrainFactory;
using Build::Fakes::FakeGameActor;

namespace {

// Length-prefixed text as the reference stream holds it: a four-byte length, then the characters
// with no terminator. "ActorEx" becomes 7 and seven bytes.
Tarnwick::Fakes::Bytes Text(const std::string& t) {
    using namespace Tarnwick::Fakes;
    return Cat({Le32(uint32_t(t.size())), Bytes(t.begin(), t.end())});
}

// The engine is declared before the maker, so it is built first and destroyed last. Add hands the
// actor over to the engine and returns a plain pointer, which must not be used once this object is
// gone.
struct Actors {
    Tarnwick::Fakes::ScopedEngine scoped;
    Build::Fakes::FakeActorMaker maker;
    FakeGameActor* Add(const char* type = "ActorBuilding") {
        return scoped.engine.Add(std::make_unique<FakeGameActor>(type, "Worker"));
    }
};

// The services the crew symbols ask, put back as they were.
struct ScopedActorServices {
    // The copy is taken on construction, so this object has to be declared before a test changes a
    // service. Declared first, it is also destroyed last, after the locals that the changed
    // services point to.
    Build::ActorServices saved = Build::ActorServices::Get();
    ~ScopedActorServices() { Build::ActorServices::Get() = saved; }
};

} // namespace

TEST(ActorExFactory, EachTypeNameMakesTheActorOfItsRowAndAnyOtherNameNothing) {
    Actors actors;
    // In the order of the factory's table. The loop runs to RowCount, so a new row needs its name
    // here at the same index.
    const char* const names[] = {
        "ActorBuilding", "Animation",           "Vehicle",     "Worker", "ActorEx", "Crane", "CraneSub",
        "Tool",          "ActorDischargeSpout", "ActorHoister"};
    for (size_t row = 0; row < ActorExFactory::RowCount; ++row) {
        EXPECT_STREQ(ActorExFactory::TypeNames[row], names[row]);
        // Even rows ask for registration and odd rows do not, so both values of the flag are
        // covered in one pass.
        Tarnwick::BaseActor* actor = ActorExFactory::Create(names[row], "Worker", "", row % 2 == 0);
        EXPECT_EQ(ActorExFactory::GetTypeName(*actor), names[row]);
        EXPECT_EQ(actor->IsRegistered(), row % 2 == 0) << names[row];
    }
    // Names must match exactly: "actorex" differs from a row only in case, and "Actor" is merely
    // the start of several.
    for (const char* unknown : {"", "actorex", "Actor", "end"})
        EXPECT_THROW(ActorExFactory::Create(unknown, "Worker", "", true), ActorExFactory::NotAValidActorName)
            << unknown;
    // Unregistered actors count too, while the refused names must not have left an actor behind.
    EXPECT_EQ(actors.scoped.engine.GetActorCount(), ActorExFactory::RowCount);
}

TEST(ActorExFactory, WithoutTheScenesClassesNoActorIsMade) {
    Tarnwick::Fakes::ScopedEngine scoped;
    // The maker is shared by the whole test program, so it is kept and put back. EXPECT_THROW
    // carries on after a failure, which lets the restoring call run in that case as well.
    ActorExFactory::IMaker* previous = ActorExFactory::GetMaker();
    ActorExFactory::Install(nullptr);
    // "ActorEx" is a valid row name, so the refusal here comes from the absent maker and not from
    // the name.
    EXPECT_THROW(ActorExFactory::Create("ActorEx", "Worker", "", false), ActorExFactory::NotAValidActorName);
    ActorExFactory::Install(previous);
}

TEST(ActorExFactory, AReferenceKeepsModelTypeAndMeshAndRefusesNamesThatAreNotPlainFiles) {
    using namespace Tarnwick::Fakes;
    Actors actors;
    FakeGameActor* truck = actors.Add("ActorEx");
    // Writes one reference to a file of its own and returns the whole file, version included.
    auto save = [&](Tarnwick::BaseActor& actor) {
        Build::GameSerializer s;
        uint32_t version = 99;
        s.Open("reference.sav", Tarnwick::Stream::WriteMode, version);
        ActorExFactory::SaveActor(actor, s);
        s.Close();
        return ReadBytes("reference.sav");
    };
    // The reverse of save: the bytes become the file and one reference is read from it. For a
    // refused stream the exception leaves before Close, and the serializer is destroyed by
    // unwinding.
    auto load = [&](const Bytes& bytes) {
        WriteBytes("reference.sav", bytes);
        Build::GameSerializer s;
        uint32_t version = 99;
        s.Open("reference.sav", Tarnwick::Stream::ReadMode, version);
        Tarnwick::BaseActor* actor = ActorExFactory::LoadActor(s);
        s.Close();
        return actor;
    };
    const Bytes saved = save(*truck);
    // The stream opens with its version.
    const Bytes head = Cat({Le32(99), Text("Worker"), Text("ActorEx"), Text("Worker.mesh")});
    // An assertion that ends the test, because the next line would step past the end of a shorter
    // save.
    ASSERT_GE(saved.size(), head.size());
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + long(head.size())), head);
    Tarnwick::BaseActor* loaded = load(saved);
    EXPECT_EQ(ActorExFactory::GetTypeName(*loaded), "ActorEx");
    EXPECT_TRUE(loaded->IsRegistered());
    // Saving the loaded actor again compares the whole stream, including the part after the three
    // names that the head does not spell out.
    EXPECT_EQ(save(*loaded), saved);

    // What follows the names is taken from the good save, so a refused case differs from it in its
    // names alone.
    const Bytes rest(saved.begin() + long(head.size()), saved.end());
    struct Case {
        const char *model, *type, *mesh;
    };
    // Model and mesh are each tried with a path: a parent folder with either kind of slash, and an
    // absolute path. The other two rows have a type outside the table and a model that cannot be
    // found.
    const Case refused[] = {{"../Worker", "ActorEx", ""},
                            {"Worker", "ActorEx", "/etc/x.mesh"},
                            {"Worker", "Nobody", ""},
                            {"Missing", "ActorEx", ""},
                            {"Worker", "ActorEx", "..\\a"}};
    for (const Case& c : refused)
        EXPECT_THROW(load(Cat({Le32(99), Text(c.model), Text(c.type), Text(c.mesh), rest})),
                     Tarnwick::Serializer::InvalidStream)
            << c.model << " " << c.type << " " << c.mesh;
}

// The table's order is checked as well as its names, since each name is compared with the row at
// its own index.
TEST(BrainFactory, EachTypeNameOfTheTableIsFoundAndAnUnknownOneLeavesTheActorsBrain) {
    const char* const names[] = {"LobotomisedBrain",
                                 "WorkingClassHero",
                                 "WorkingClassVehicle",
                                 "WorkingClassTool",
                                 "Animation",
                                 "Deliver",
                                 "Crew",
                                 "Crane",
                                 "CraneSub",
                                 "Vehicle",
                                 "WorkingVerticalHandler"};
    for (size_t row = 0; row < std::size(names); ++row) {
        EXPECT_STREQ(BrainFactory::Rows[row].typeName, names[row]);
        // The address is compared, so the search must return the table's own row and not a copy.
        EXPECT_EQ(BrainFactory::FindRow(names[row]), &BrainFactory::Rows[row]);
    }
    Actors actors;
    FakeGameActor* actor = actors.Add();
    // Each new brain replaces the one before it on the same actor, so after the loop the actor has
    // the "Vehicle" brain.
    for (const char* built : {"LobotomisedBrain", "Animation", "Crew", "Vehicle"}) {
        Tarnwick::IBrain* brain = BrainFactory::Create(built, actor);
        EXPECT_EQ(actor->GetBrain(), brain);
        EXPECT_EQ(brain->GetTypeName(), built);
        EXPECT_TRUE(brain->IsActive()) << built;
    }
    Tarnwick::IBrain* kept = actor->GetBrain();
    for (const char* refused : {"Nobody", "End", "lobotomisedbrain"})
        EXPECT_THROW(BrainFactory::Create(refused, actor), BrainFactory::NotAValidBrainName) << refused;
    // A refused name must fail before the actor is touched; otherwise it would lose the brain it
    // had.
    EXPECT_EQ(actor->GetBrain(), kept);
    // The brain is taken off while the actor and the engine still exist.
    actor->SetBrain(nullptr);
}

TEST(LobotomisedBrain, RefusesEveryElementAndEveryMessage) {
    Actors actors;
    FakeGameActor* indicator = actors.Add("ActorEx");
    Tarnwick::IBrain* brain = BrainFactory::Create("LobotomisedBrain", indicator);
    for (uint32_t type : {0u, 4u, 9u, 46u}) {
        // The element belongs to the indicator itself and has no properties, so neither a foreign
        // actor nor odd properties can explain the refusal.
        Tarnwick::SequenceElement element(indicator, type, Tarnwick::Properties());
        EXPECT_FALSE(brain->AcceptsElement(&element)) << type;
    }
    EXPECT_FALSE(brain->IsInterestedIn(0));
    indicator->SetBrain(nullptr);
}

TEST(BrainCrew, TheSymbolShowsAtOrAboveItsRallyFloorAndHidesOnceItsCrewIsGone) {
    using namespace WorkforceFixture;
    ScopedActorServices services;
    Staff staff({});
    Actors actors;
    int16_t cameraFloor = 0;
    Build::ActorServices::Get().crews = staff.crews.get();
    // Captured by reference: the cases below move the camera by assigning the local variable.
    Build::ActorServices::Get().cameraFloor = [&] { return cameraFloor; };
    Build::Crew& crew = staff.crews->CreateCrew(0, "zero");
    Build::Crew& other = staff.crews->CreateCrew(2, "two");
    FakeGameActor* symbol = actors.Add();
    other.SetSymbol(symbol);
    // With floors 30 high, a height of 91 lies one unit above the base of floor 3.
    other.SetRallyPoint(Build::Crew::OnBuilding, {15, 3 * 30.0f + 1, 15}); // floor 3
    Tarnwick::IBrain* brain = BrainFactory::Create("Crew", symbol);
    // The rally floor itself counts as shown; 2 and -1 lie below it.
    const std::pair<int16_t, bool> cases[] = {{2, false}, {3, true}, {4, true}, {-1, false}};
    for (const auto& [floor, shown] : cases) {
        cameraFloor = floor;
        brain->Update();
        EXPECT_EQ(symbol->visible, shown) << floor;
    }
    brain->Hook();
    // Crew 0 exists too but was not given this symbol, so a result of 2 shows that the brain
    // follows its symbol's crew.
    EXPECT_EQ(staff.crews->GetSelectedCrew(), 2);
    (void)crew;

    // Floor 5 is above the rally floor, where a living crew's symbol would show. Hiding can
    // therefore only come from the deletion.
    cameraFloor = 5;
    staff.crews->DeleteCrew(2);
    EXPECT_NO_THROW(brain->Update());
    EXPECT_FALSE(symbol->visible);
    EXPECT_NO_THROW(brain->Hook());
    symbol->SetBrain(nullptr);
}

TEST(BrainTrafficVehicle, ADoneWayHidesTheVehicleOfAnEntryAndTakesOutALoadedOne) {
    Actors actors;
    FakeGameActor* car = actors.Add("Animation");
    car->Register();
    // The cast relies on the "Vehicle" row making a BrainTrafficVehicle.
    auto* brain = static_cast<Build::BrainTrafficVehicle*>(BrainFactory::Create("Vehicle", car));
    brain->Update();
    EXPECT_TRUE(car->IsRegistered()) << "idle: not started";
    // No way was given to the vehicle, so once started it counts as done at the next update.
    brain->Start();
    brain->SetRemoveWhenDone(false);
    brain->Update();
    EXPECT_FALSE(car->visible);
    EXPECT_TRUE(car->IsRegistered());

    // Its save holds nothing and leaves it hiding its actor; a loaded brain takes the actor out.
    Build::GameSerializer s;
    uint32_t version = 99;
    s.Open("vehicle.sav", Tarnwick::Stream::WriteMode, version);
    brain->Serialize(s);
    s.Close();
    // Four bytes are the version, which leaves room for one more at most.
    EXPECT_TRUE(Tarnwick::Fakes::ReadBytes("vehicle.sav").size() <= 5);
    EXPECT_FALSE(brain->RemovesWhenDone()) << "a save made the entry's vehicle leave";
    Build::GameSerializer r;
    r.Open("vehicle.sav", Tarnwick::Stream::ReadMode, version);
    // The same call reads now, because the stream was opened for reading, and it turns on removal
    // although it was set to false above.
    brain->Serialize(r);
    r.Close();
    EXPECT_TRUE(brain->RemovesWhenDone());
    // Made visible again before the update that must unregister it; the brain is still started and
    // its way still done.
    car->visible = true;
    brain->Update();
    EXPECT_FALSE(car->IsRegistered());
    car->SetBrain(nullptr);
}
