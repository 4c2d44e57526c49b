// The tower crane: its model of parts, the hook geometry and its moves, the
// swing areas shared between cranes, its lift orders and its save; the
// vehicles it lifts from level to level.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Entities/CraneConnection.h"
#include "Entities/Vehicle.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Core/Messages/MessageIds.h"
#include "ProgramWide.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "Fakes/FakeEngine.h"
#include "LogReader.h"
#include "Order.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/PathSearchSettings.h"
#include "PathFinding/Sector.h"
#include "SaveBytes.h"
#include "SequenceElement.h"
#include "Tools/Toolbox.h"
#include "fakes/FakeGameActor.h"
#include "model/SiteFakes.h"

using Build::Crane;
using Point3 = Tarnwick::Graphics::Point3;

namespace {

// A crane element with the bones a cable has, owned by its crane.
class FakeElement : public Build::Fakes::FakeGameActor {
public:
    // Only a model called TestCable gets bones. A part of another model keeps an empty map, so the
    // three bone calls below refuse each request on it, as they would for a mesh without a
    // skeleton.
    explicit FakeElement(const std::string& model) : FakeGameActor("CraneSub", model) {
        if (model == "TestCable") bones = {{"Bone01", Point3(0, 0, 0)}, {"Bone02", Point3(0, -25, 0)}};
    }
    // Control is granted by the mere presence of the bone and nothing is remembered, so a test may
    // place or read a bone without having taken control of it first.
    bool TakeBoneControl(const std::string& bone) override { return bones.count(bone) != 0; }
    bool PlaceBone(const std::string& bone, const Point3& position) override {
        // The lookup goes through count because the map's operator[] would insert the name, and a
        // bone that was never there would then exist for the next call.
        if (!bones.count(bone)) return false;
        bones[bone] = position;
        return true;
    }
    bool FindBonePosition(const std::string& bone, Point3& position) override {
        // On an unknown bone the caller's position stays as it was; only the return value tells
        // that nothing was found.
        if (!bones.count(bone)) return false;
        position = bones[bone];
        return true;
    }
    // Records the three names joined by slashes and marks the animation as still running. Nothing
    // in this fake ends it by time, so an animated step of the crane stays where it is until a
    // test calls EndAnimation. That makes it possible to look at the state between the start and
    // the end of an unfold.
    void PlayAnimationByNames(const std::string& posture, const std::string& state,
                              const std::string& action) override {
        played.push_back(posture + "/" + state + "/" + action);
        m_animationEnded = 0;
    }
    void EndAnimation() { m_animationEnded = 1; }
    bool IsVisible() override { return visible; }

    std::map<std::string, Point3> bones;
    std::vector<std::string> played;
};

// Makes crane elements only, not held by the engine: their crane deletes them.
struct ElementMaker : Build::ActorExFactory::IMaker {
    // The maker in use is read in the initializer, before the body installs this one; the other
    // way round the fixture would remember itself and leave a dangling maker behind. The
    // destructor puts the earlier one back, so these objects have to be destroyed in the reverse
    // order of their making.
    ElementMaker() : previous(Build::ActorExFactory::GetMaker()) { Build::ActorExFactory::Install(this); }
    ~ElementMaker() override { Build::ActorExFactory::Install(previous); }
    // A row other than the crane's own parts yields null, so a test that makes something else
    // through the factory gets no object. The element is a bare pointer that passes to the caller.
    Tarnwick::BaseActor* Make(Build::ActorExFactory::Row row, const std::string& model, const std::string&) override {
        return row == Build::ActorExFactory::CraneSubRow ? new FakeElement(model) : nullptr;
    }
    // Answers yes for whatever mesh is asked for, since the models named in the test files have no
    // meshes on disk.
    bool HasMesh(const std::string&, const std::string&) const override { return true; }
    Build::ActorExFactory::IMaker* previous;
};

// A crane model in the working folder, gone with the fixture. Unit size 10:
// the jib reaches (1 + 1 x 9) x 10 = 100 world units; the trolley runs at
// 2 x 10, the jib turns at 20 degrees and the cable at 5 units a second.
constexpr const char* TestModel = R"(<ACTOR>
  <CRANE tray_speed="2" rotation_speed="20" cable_speed="5"/>
  <PART name="tower" amount="4" space="0,1" model="TestSection"/>
  <PART name="pivot" place="0.5,4" model="TestPivot"/>
  <PART name="arm" stance="jib" radius="1" radius_space="1" amount="9" place="0,4.5" model="TestJib"/>
  <PART name="tray" stance="jib" radius="2" place="0,4.2" model="TestTray"/>
  <PART name="cable" stance="jib" radius="2" place="0,4.2" model="TestCable"/>
  <PART name="load" cable_modifier="6" model="TestLoad"/>
  <PART name="fixer" cable_modifier="15" model="TestFixer"/>
</ACTOR>)";

// Holds what a crane needs to be built: an engine, the element maker and a model file in the
// working folder. The maker is declared after the engine and therefore goes first. Cranes made
// inside a test are locals of the test body, so they are destroyed before the fixture and still
// find both in place.
struct CraneFixture : ::testing::Test {
    CraneFixture() {
        // The three checks have to come before create_directories. Afterwards the folders would
        // exist in any case, and the destructor could no longer tell its own from those that were
        // there.
        hadData = std::filesystem::exists("Data");
        hadModels = std::filesystem::exists("Data/Models");
        hadActors = std::filesystem::exists("Data/Models/Actors");
        std::filesystem::create_directories("Data/Models/Actors");
        Write("TestTowerCrane", TestModel);
    }
    ~CraneFixture() override {
        // The list of shared swing areas is static and outlives the test, and one test puts
        // entries into it by hand that hold bare crane pointers. Clearing it keeps the next test
        // from meeting cranes that are gone.
        Crane::GetConflicts().clear();
        // The overloads that take an error code are used because a destructor must not throw: a
        // file that cannot be removed is passed over.
        std::error_code ignored;
        // An empty folder of models left behind would hide the game's own from other tests.
        for (const std::string& file : written) std::filesystem::remove(file, ignored);
        // Removes from the outermost folder that the fixture made. If Data was there but
        // Data/Models was not, only Data/Models goes; if all three were there, just the files
        // written above are removed and the folders stay.
        if (!hadData)
            std::filesystem::remove_all("Data", ignored);
        else if (!hadModels)
            std::filesystem::remove_all("Data/Models", ignored);
        else if (!hadActors)
            std::filesystem::remove_all("Data/Models/Actors", ignored);
    }
    // The path is relative, so it holds only while the working folder stays the same. The stream
    // is a temporary that closes at the end of its statement, so the text is complete on disk
    // before a crane is built from it. A second call with the same name replaces the file.
    void Write(const std::string& model, const std::string& text) {
        const std::string file = "Data/Models/Actors/" + model + ".xml";
        std::ofstream(file) << text;
        written.push_back(file);
    }
    // The position is in world units and the cell is that position divided by ten and cut towards
    // zero: (150, 0, 0) gives cell 15. The height does not enter the cell, which stays on level 0
    // whatever y is.
    std::unique_ptr<Crane> Make(Point3 position = Point3()) {
        auto crane = std::make_unique<Crane>("TestTowerCrane", "");
        crane->SetPosition(position);
        crane->SetCell(Crane::Block{int16_t(position.x / 10), 0, int16_t(position.z / 10)});
        return crane;
    }
    // The cast holds because the installed maker makes nothing but FakeElement for a crane's
    // parts. An index beyond the part's elements throws from at() rather than reading past the
    // end.
    FakeElement& Element(Crane& crane, int part, size_t i = 0) {
        return *static_cast<FakeElement*>(crane.GetPart(part).elements.at(i));
    }

    bool hadData = false, hadModels = false, hadActors = false;
    std::vector<std::string> written;
    Tarnwick::Fakes::ScopedEngine engine;
    ElementMaker maker;
};

// Save and Load run the same Serialize; the serializer handed in decides whether the crane is
// written or read. A field added to one direction is thereby in the other as well.
Tarnwick::Fakes::Bytes Save(Crane& crane) {
    return Tarnwick::Fakes::Write([&crane](Tarnwick::Serializer& s) { crane.Serialize(s); });
}
void Load(Crane& crane, const Tarnwick::Fakes::Bytes& bytes) {
    Tarnwick::Fakes::Read(bytes, [&crane](Tarnwick::Serializer& s) { crane.Serialize(s); });
}

// The element has no performer. That is enough for the questions asked of the crane directly,
// which read only the type and the properties.
Tarnwick::SequenceElement MakeElement(int type, const Tarnwick::Properties& properties = {}) {
    return Tarnwick::SequenceElement(nullptr, uint32_t(type), properties);
}

} // namespace

// Distances in the model are in units of ten: a tray speed of 2 becomes 20, the arm's radius of 1
// the least radius of 10. The arm's nine elements start at radius 1 with a spacing of 1, which
// puts the reach at 100.
TEST_F(CraneFixture, TheModelGivesTheSpeedsTheReachAndThePartsLaidOutInALineOrAlongTheJib) {
    auto crane = Make(Point3(100, 0, 200));
    EXPECT_FLOAT_EQ(crane->GetTraySpeed(), 20.0f);
    EXPECT_FLOAT_EQ(crane->GetRotationSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(crane->GetCableSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(crane->GetMinRadius(), 10.0f);
    EXPECT_FLOAT_EQ(crane->GetReach(), 100.0f);
    // The cable's bones give its length; the trolley starts at its part's radius.
    EXPECT_FLOAT_EQ(crane->GetCable(), 30.0f);
    EXPECT_FLOAT_EQ(crane->GetTray(), 20.0f);
    // A new crane has nothing on its hook, although the model has a load part and a fixer; their
    // elements exist but are hidden.
    EXPECT_EQ(crane->GetHookLoad(), Crane::NoPart);

    // Without "amount" a part has one element, without "stance" it stands in a line.
    struct Case {
        int part;
        size_t count;
        int layout;
    };
    // The last case is a part that the model does not name. It must be there all the same with no
    // elements and the line layout, so that code which walks the parts needs no special case for
    // it.
    for (const Case& c : {Case{Crane::TowerPart, 4, Crane::LineLayout}, Case{Crane::PivotPart, 1, Crane::LineLayout},
                          Case{Crane::ArmPart, 9, Crane::JibLayout}, Case{Crane::LoadPart, 1, Crane::LineLayout},
                          Case{Crane::PikePart, 0, Crane::LineLayout}}) {
        const Crane::Part& part = crane->GetPart(c.part);
        EXPECT_EQ(part.elements.size(), c.count) << c.part;
        EXPECT_EQ(part.states, std::vector<int32_t>(c.count, Crane::Folded)) << c.part;
        EXPECT_EQ(part.layout, c.layout) << c.part;
        for (Tarnwick::BaseActor* element : part.elements) EXPECT_FALSE(element->IsVisible()) << c.part;
    }
    // Line: from the place at the spacing; jib: along the jib at growing radius (angle 0 is +x).
    EXPECT_EQ(Element(*crane, Crane::TowerPart, 3).GetPosition(), Point3(100, 30, 200));
    // The pivot's place of 0.5 and 4 is added to the crane's own position: 100 + 5 and 0 + 40.
    EXPECT_EQ(Element(*crane, Crane::PivotPart).GetPosition(), Point3(105, 40, 200));
    // Element 2 of the arm stands at radius 1 + 2 x 1 = 3, that is 30 units along the jib. The jib
    // is at angle 0, so the whole of it goes into x, and the height is 4.5 x 10.
    EXPECT_EQ(Element(*crane, Crane::ArmPart, 2).GetPosition(), Point3(130, 45, 200));
    EXPECT_EQ(Element(*crane, Crane::TrayPart).GetPosition(), Point3(120, 42, 200));
    // The hook hangs the cable's length under the trolley, a load its offset under the hook.
    EXPECT_EQ(crane->GetHookPoint(), Point3(120, 12, 200));
    // The trolley is at height 42 and the cable is 30 long, so the hook is at 12; the load's cable
    // modifier of 6 is taken off that and leaves 6.
    EXPECT_EQ(Element(*crane, Crane::LoadPart).GetPosition(), Point3(120, 6, 200));
    // The bone is placed relative to its element, so its depth is the cable's length and not a
    // height in the world.
    EXPECT_EQ(Element(*crane, Crane::CablePart).bones["Bone02"], Point3(0, -30, 0));
}

// The error and the log carry different parts of the message: the exception names the file, the
// log names the part that could not be converted. Both are needed to find the line in a model.
TEST_F(CraneFixture, APartNamedOutsideTheTableIsAConversionError) {
    Write("BadCrane", R"(<ACTOR><PART name="jib" model="TestJib"/></ACTOR>)");
    // The log is shared with the tests that ran before. Remembering its length first means that
    // only text written from here on is searched.
    const size_t logged = ReadLog().size();
    try {
        Crane crane("BadCrane", "");
        // Reached only when the constructor did not throw. Without it a crane that accepted the
        // unknown name would pass the first half of the test in silence.
        FAIL() << "no error";
    } catch (const Tarnwick::Error& error) {
        EXPECT_NE(std::string(error.GetMessage()).find("BadCrane.xml"), std::string::npos) << error.GetMessage();
    }
    EXPECT_NE(ReadLog().substr(logged).find("jib"), std::string::npos) << ReadLog().substr(logged);
}

// The crane stands at (100, 0, 100) and its trolley runs at height 42. The angle is counted from
// +x towards +z, so a point at z + 50 is at 90 degrees and one at z - 40 at 270. The cable is the
// trolley's height less the point's: 42 - 10 = 32.
TEST_F(CraneFixture, PointsBecomeAngleRadiusAndCableLengthWithinTheReach) {
    auto crane = Make(Point3(100, 0, 100));
    struct Case {
        Point3 point;
        float angle, radius, cable;
    };
    const Case cases[] = {{{150, 0, 100}, 0, 50, 42},    {{100, 10, 150}, 90, 50, 32},
                          {{50, 0, 100}, 180, 50, 42},   {{100, 0, 60}, 270, 40, 42},
                          {{100, 20, 100}, 0, 0, 22},    {{200, 0, 100}, 0, 100, 42}};
    // Two of the cases are the ends of the range. Radius 0, right at the mast, has the angle 0 and
    // counts as reached although the trolley's least radius is 10; a point at exactly 100 is still
    // inside.
    for (const Case& c : cases) {
        const Crane::CranePoint p = crane->ToCraneCoordinates(c.point);
        EXPECT_NEAR(p.angle, c.angle, 1e-3) << c.point.x << "," << c.point.z;
        EXPECT_NEAR(p.radius, c.radius, 1e-3);
        EXPECT_NEAR(p.cableLength, c.cable, 1e-3);
        EXPECT_TRUE(crane->CanReach(c.point));
    }
    // Half a unit beyond the reach is enough. CanReach answers quietly while the conversion
    // throws, so a caller that has not asked first must be ready for the exception.
    EXPECT_FALSE(crane->CanReach(Point3(100, 0, 200.5f)));
    EXPECT_THROW(crane->ToCraneCoordinates(Point3(100, 0, 200.5f)), Crane::TrayCannotReachPoint);
    // Turning 90 degrees (4.5 s) outlasts running the trolley 10 (0.5 s); the
    // cable goes down and up at both ends, from the raised 30 to 42 and to 2:
    // 2 x 12 / 5 + 2 x 28 / 5 (a point above the raised hook is no shorter a way).
    EXPECT_NEAR(crane->TravelTime(Point3(150, 0, 100), Point3(100, 40, 160)), 4.5f + 4.8f + 11.2f, 1e-3);
}

// The turn from 350 to 10 is 20 degrees through zero and not 340 back. The trolley may run while
// the jib turns, but the cable is let out or drawn in only after both have arrived, which is what
// the count of frames below proves.
TEST_F(CraneFixture, TheJibTurnsTheShortWayThroughZeroThenTheTrolleyThenTheCable) {
    auto crane = Make();
    crane->SetHook(350, 20, 30);
    Tarnwick::Order order(nullptr, crane.get());
    order.properties.SetFloat(Crane::AngleProperty, 10);
    order.properties.SetFloat(Crane::RadiusProperty, 40);
    order.properties.SetFloat(Crane::CableProperty, 20);
    // With the time per frame fixed at half a second the steps are exact: 10 degrees of turning,
    // 10 units of trolley and 2.5 units of cable.
    crane->SetFrameBudget(0.5f);
    float consumed = 0;
    std::vector<float> angles;
    int frames = 0;
    // ExecuteOrder returns 0 while the order goes on. The call that reports the end is not
    // counted, and the limit of 100 turns an order that would never end into a failed count
    // instead of a hanging test.
    while (crane->ExecuteOrder(Crane::HookOrder, nullptr, order, consumed) == 0 && frames < 100) {
        angles.push_back(crane->GetAngle());
        ++frames;
    }
    // 20 degrees at 10 a frame, 2 frames; the trolley's 20 units took 1 s
    // meanwhile; then 10 units of cable at 2.5 a frame.
    ASSERT_GE(angles.size(), 2u);
    EXPECT_FLOAT_EQ(angles[0], 360.0f); // wrapped only above 360
    EXPECT_FLOAT_EQ(angles[1], 10.0f);
    EXPECT_EQ(frames, 2 + 4);
    EXPECT_FLOAT_EQ(crane->GetTray(), 40.0f);
    EXPECT_FLOAT_EQ(crane->GetCable(), 20.0f);
    EXPECT_FLOAT_EQ(crane->GetAngle(), 10.0f);
}

// A sector from -50 to 10 runs across zero, so an angle of 330 has to be seen as -30 and is
// inside, while 305 is -55 and is not. With both ends of one sign the comparison is direct. The
// ends themselves are outside, so a sector from 0 to 0 holds no angle.
TEST(CraneSector, AnAngleIsInsideBetweenItsEndsOrAcrossZeroWhenTheirSignsDiffer) {
    struct Case {
        float from, to, angle;
        bool inside;
    };
    const Case cases[] = {{-50, 10, 330, true}, {-50, 10, 5, true},   {-50, 10, 100, false}, {-50, 10, 305, false},
                          {20, 80, 50, true},   {20, 80, 20, false},  {20, 80, 80, false},   {20, 80, 100, false},
                          {280, 340, 300, true}, {280, 340, 10, false}, {0, 0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Crane::IsInSector({c.from, c.to}, c.angle), c.inside) << c.from << ".." << c.to << " " << c.angle;
}

// Two cranes get an entry when the sum of their reaches is more than their distance. The crane at
// 150 is 150 from the first and 50 from the far one, both less than 200, so it makes two entries,
// while the outer pair at exactly 200 makes none.
TEST_F(CraneFixture, CranesShareASwingAreaOnlyWhenTheirReachesOverlapAndOneHoldsItAtATime) {
    auto a = Make(Point3(0, 0, 0));
    auto far = Make(Point3(200, 0, 0)); // 100 + 100 is not more than 200
    EXPECT_TRUE(Crane::GetConflicts().empty());
    auto b = Make(Point3(150, 0, 0));
    ASSERT_EQ(Crane::GetConflicts().size(), 2u); // a and b, b and the far one
    const Crane::Conflict& ab = Crane::GetConflicts().front();
    EXPECT_EQ(ab.first, a.get() == ab.first ? a.get() : b.get());
    // Equal reaches 150 apart: the half-width is acos(75 / 100).
    const float half = std::acos(0.75f) * 180.0f / 3.14159265f;
    // Which of the two cranes comes first in an entry is not fixed here, so the sectors are picked
    // by comparing pointers. The direction from a to b is 0 degrees and from b back to a 180; with
    // half = 41.4 the sectors are -41.4 to 41.4 and 138.6 to 221.4.
    const Crane::Sector& toB = ab.first == a.get() ? ab.firstSector : ab.secondSector;
    const Crane::Sector& toA = ab.first == a.get() ? ab.secondSector : ab.firstSector;
    EXPECT_NEAR(toB.from, -half, 1e-3);
    EXPECT_NEAR(toB.to, half, 1e-3);
    EXPECT_NEAR(toA.from, 180 - half, 1e-3);
    EXPECT_NEAR(toA.to, 180 + half, 1e-3);

    // CheckAngle is not a mere question: it takes or gives up the shared area, so the order of
    // these calls matters. Angle 10 is inside a's sector and takes the area, 175 is inside b's and
    // is refused meanwhile, and a's move to 90 frees it, after which the same 175 is granted to b.
    EXPECT_TRUE(a->CheckAngle(10));
    EXPECT_TRUE(a->IsInConflictZone());
    EXPECT_FALSE(b->CheckAngle(175));
    EXPECT_FALSE(b->IsInConflictZone());
    EXPECT_TRUE(a->CheckAngle(90)); // out again: released
    EXPECT_FALSE(a->IsInConflictZone());
    EXPECT_TRUE(b->CheckAngle(175));

    // Leaving the game takes the crane's entries with it.
    b.reset();
    // Both entries had this crane in them, one with each neighbour, so the list ends empty
    // although two cranes are still there.
    EXPECT_TRUE(Crane::GetConflicts().empty());
}

// The small crane reaches 10 and stands 30 from one that reaches 100, so the circles do not cross.
// The cosine rule then gives (900 + 10000 - 100) / 6000 = 1.8 for the big crane and -15 for the
// small one, and acos of such a value is not a number.
TEST_F(CraneFixture, ASwingCircleInsideAnotherGivesAWholeSectorNotANumberThatIsNone) {
    Write("SmallCrane", R"(<ACTOR><PART name="arm" stance="jib" radius="1" model="TestJib"/></ACTOR>)");
    auto big = Make(Point3(0, 0, 0));
    auto small = std::make_unique<Crane>("SmallCrane", "");
    small->SetPosition(Point3(30, 0, 0));
    small->SetCell(Crane::Block{3, 0, 0});
    ASSERT_EQ(Crane::GetConflicts().size(), 1u);
    const Crane::Conflict& c = Crane::GetConflicts().front();
    // Both sides are looked at because the cosine leaves its range upwards for one crane and
    // downwards for the other. A limit applied at one end alone would still let a NaN into the
    // list, where comparisons with it are false for any angle.
    for (const Crane::Sector* s : {&c.firstSector, &c.secondSector}) {
        EXPECT_FALSE(std::isnan(s->from));
        EXPECT_FALSE(std::isnan(s->to));
    }
}

// The jib stands at angle 0 in the middle of its sector, holding the area. The rest point has to
// lie 5 degrees past an edge, at 41.4 + 5 = 46.4, and halfway along the reach at radius 50.
TEST_F(CraneFixture, TheRestPointLeavesTheHeldSectorsAndItsSearchEnds) {
    auto a = Make(Point3(0, 0, 0));
    auto b = Make(Point3(150, 0, 0));
    a->SetHook(0, 20, 30);
    ASSERT_TRUE(a->CheckAngle(0));
    const Point3 rest = a->GetRestPoint();
    const float angle = std::atan2(rest.z, rest.x) * 180.0f / 3.14159265f;
    const float half = std::acos(0.75f) * 180.0f / 3.14159265f;
    // The two edges are equally far from angle 0, so either side is a right answer and only the
    // size of the angle is compared.
    EXPECT_NEAR(std::fabs(angle), half + 5, 1e-2);
    EXPECT_NEAR(std::sqrt(rest.x * rest.x + rest.z * rest.z), 50.0f, 1e-3);

    // Sectors that overlap each other's moved edges would send the search back
    // and forth for ever: it stops once every entry gave its two edges.
    Crane::GetConflicts().push_back({a.get(), b.get(), {-30, 30}, {0, 1}, false, nullptr});
    Crane::GetConflicts().push_back({a.get(), b.get(), {-40, 40}, {0, 1}, false, nullptr});
    // Nothing is checked about the point returned. That the call comes back at all is the test, as
    // a search that kept jumping between the edges would hang here.
    a->GetRestPoint();
}

// The choices are tried in a fixed order: a vehicle wins over a named part, and a part over the
// material. The first case sets all three and must still give the fixer. The offset comes from the
// chosen part's cable modifier, 15 for the fixer and 6 for the load, and parts without one have 0.
TEST_F(CraneFixture, TheHookLoadPartComesFromTheVehicleThePartOrTheMaterial) {
    auto crane = Make();
    Build::Fakes::FakeGameActor truck("Vehicle", "Truck");
    struct Case {
        const char* what;
        int vehicle, part, material;
        int expected;
        float offset;
    };
    const Case cases[] = {{"vehicle", 1, 12, 3, Crane::FixerPart, 15},
                          {"named part", 0, 12, 3, 12, 0},
                          {"no part: 20", 0, 20, 3, Crane::ConcretePart, 0},
                          {"piles", 0, -1, 0, Crane::PilePart, 0},
                          {"steel", 0, -1, 1, Crane::SteelBarPart, 0},
                          {"concrete", 0, -1, 3, Crane::ConcretePart, 0},
                          {"another material", 0, -1, 13, Crane::LoadPart, 6},
                          {"nothing", 0, -1, -1, Crane::NoPart, Crane::DefaultHookOffset}};
    for (const Case& c : cases) {
        Tarnwick::Properties properties;
        // A property that a case does not want is left out altogether instead of being set to -1.
        // The test for material is "not below zero", since 0 is a real material and must reach the
        // crane as one.
        if (c.vehicle) properties.SetObject(Crane::VehicleProperty, &truck);
        if (c.part >= 0) properties.SetInt(Crane::LoadPartProperty, c.part);
        if (c.material >= 0) properties.SetInt(Crane::MaterialProperty, c.material);
        const Tarnwick::SequenceElement element = MakeElement(Crane::PickUpElement, properties);
        EXPECT_EQ(crane->LoadPartFor(element), c.expected) << c.what;
        EXPECT_FLOAT_EQ(crane->HookOffsetFor(element), c.offset) << c.what;
    }
}

// A call moves one element by one step at most, so the part has to be called again and again until
// it reports that it is done. The numbers in the states are 0 folded, 1 unfolding, 2 unfolded and
// 3 folding, and the element is hidden again when it returns to 0.
TEST_F(CraneFixture, PartsUnfoldElementByElementAndFoldFromTheLast) {
    auto crane = Make();
    // Animated: each element shows, plays its unfold and waits for its end.
    crane->UnfoldStep(Crane::TowerPart, true);
    FakeElement& first = Element(*crane, Crane::TowerPart, 0);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_EQ(first.played, std::vector<std::string>{"upright/animation/unfold"});
    // The second call finds the animation still running and must change nothing. Were it to go on
    // without asking, the next section would rise before the one under it had been set up.
    crane->UnfoldStep(Crane::TowerPart, true);
    EXPECT_EQ(crane->GetPart(Crane::TowerPart).states[0], Crane::Unfolding);
    first.EndAnimation();
    crane->UnfoldStep(Crane::TowerPart, true);
    EXPECT_EQ(crane->GetPart(Crane::TowerPart).states[0], Crane::Unfolded);
    EXPECT_FALSE(Element(*crane, Crane::TowerPart, 1).IsVisible());
    // Without animation two steps per element.
    for (int step = 0; step < 6; ++step) crane->UnfoldStep(Crane::TowerPart, false);
    // The first section is done by now; the remaining three took two steps each, which makes the
    // six steps of the loop above.
    EXPECT_TRUE(crane->GetPart(Crane::TowerPart).IsUnfolded());
    EXPECT_TRUE(crane->GetPart(Crane::PikePart).IsUnfolded()); // no elements

    crane->FoldStep(Crane::TowerPart, false);
    EXPECT_EQ(crane->GetPart(Crane::TowerPart).states, (std::vector<int32_t>{2, 2, 2, 3}));
    crane->FoldStep(Crane::TowerPart, false);
    EXPECT_EQ(crane->GetPart(Crane::TowerPart).states, (std::vector<int32_t>{2, 2, 2, 0}));
    EXPECT_FALSE(Element(*crane, Crane::TowerPart, 3).IsVisible());
}

// Building orders catches the crane's own exception for a point out of reach. The element simply
// gets no orders, so the log is the only trace of it and has to name the point.
TEST_F(CraneFixture, APointBeyondTheReachBuildsNoOrdersAndTheLogNamesIt) {
    auto crane = Make();
    const size_t logged = ReadLog().size();
    Tarnwick::Properties properties;
    properties.SetVector3(Crane::TargetProperty, {500, 0, 0});
    properties.SetInt(Crane::MaterialProperty, 13);
    Tarnwick::SequenceElement element = MakeElement(Crane::PickUpElement, properties);
    EXPECT_NO_THROW(crane->BuildOrders(&element));
    EXPECT_TRUE(crane->GetOrders().empty());
    EXPECT_NE(ReadLog().substr(logged).find("(500.000000, 0.000000, 0.000000)"), std::string::npos) << ReadLog();

    properties.SetVector3(Crane::TargetProperty, {50, 0, 0});
    Tarnwick::SequenceElement near = MakeElement(Crane::PickUpElement, properties);
    crane->BuildOrders(&near);
    // The first order draws the cable up before anything turns, so that the hook does not sweep
    // through what stands on the site. The trolley's height of 42 less the load's offset of 6
    // leaves 36 of cable for the second.
    ASSERT_EQ(crane->GetOrders().size(), 3u); // raise, move, attach
    EXPECT_FLOAT_EQ(crane->GetOrders().front()->properties.GetFloat(Crane::CableProperty), Crane::RaisedCable);
    // The load part's offset keeps the hook above the point.
    EXPECT_FLOAT_EQ((*std::next(crane->GetOrders().begin()))->properties.GetFloat(Crane::CableProperty), 42 - 6);
    EXPECT_EQ(crane->GetOrders().back()->GetKind(), Crane::AttachOrder);
    // The orders were built for an element that is a local of this test and is destroyed before
    // the crane. They are dropped while that element still exists.
    crane->ClearOrders();
}

// The crane at (40, 0, 60) has the cell (4, 0, 6). The loaded one was built with no position at
// all, so what it shows afterwards can only come from the stream or from its own model.
TEST_F(CraneFixture, ASaveHoldsTheHookAndTheCellAndRefusesElementStatesUnlikeTheModel) {
    auto crane = Make(Point3(40, 0, 60));
    crane->SetHook(123, 55, 21);
    // One element is left in the middle of its unfolding and one still folded, so the save has to
    // hold a half-built tower and not merely whether the part is finished. The list must have as
    // many entries as the model has sections, here four.
    crane->GetPart(Crane::TowerPart).states = {2, 2, 1, 0};
    const Tarnwick::Fakes::Bytes bytes = Save(*crane);
    auto loaded = std::make_unique<Crane>("TestTowerCrane", "");
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetPlacement().x, 4) << "a standing crane's placement is its cell";
    // A crane still waiting for its truck keeps the placement it goes to.
    auto waiting = std::make_unique<Crane>("TestTowerCrane", "");
    // Only the placement is set and not the cell. After loading the two must stay apart: the
    // placement is (31, 0, 15) while the cell is still at 0, so the load may not copy the one over
    // the other in this state.
    waiting->SetPlacement({31, 0, 15});
    auto waited = std::make_unique<Crane>("TestTowerCrane", "");
    Load(*waited, Save(*waiting));
    EXPECT_EQ(waited->GetPlacement().x, 31);
    EXPECT_EQ(waited->GetPlacement().z, 15);
    EXPECT_EQ(waited->GetCell().x, 0);
    EXPECT_FLOAT_EQ(loaded->GetAngle(), 123);
    EXPECT_FLOAT_EQ(loaded->GetTray(), 55);
    EXPECT_FLOAT_EQ(loaded->GetCable(), 21);
    EXPECT_EQ(loaded->GetCell().x, 4);
    EXPECT_EQ(loaded->GetCell().z, 6);
    EXPECT_EQ(loaded->GetPart(Crane::TowerPart).states, (std::vector<int32_t>{2, 2, 1, 0}));
    // Writing the loaded crane once more must give the same bytes. This covers the fields that the
    // test does not compare one by one.
    EXPECT_EQ(Save(*loaded), bytes);

    // A crane of another model has other counts of elements.
    Write("ShortCrane", R"(<ACTOR><PART name="tower" amount="2" model="TestSection"/></ACTOR>)");
    auto other = std::make_unique<Crane>("ShortCrane", "");
    // The stream holds four states for the tower and this model has two sections. Taking them over
    // would leave states without elements, so the load ends with an exception, and the crane it
    // was read into is not looked at again.
    EXPECT_THROW(Load(*other, bytes), Tarnwick::Serializer::InvalidStream);
}

// ---- the crane's brain

namespace {

// A handling task of a fixed priority.
struct PriorityTask : Build::HandlingTask {
    // The cement and the quantity of 1 are only there to make a valid task. What counts is the
    // value returned by GetPriorityValue, which the crane's queue reads through the transactions
    // that have this task as their listener.
    PriorityTask(Build::Logistics& logistics, float priority)
        : HandlingTask(logistics, LogisticsTest::Cement, 1, KindStored, nullptr, nullptr), priority(priority) {}
    float GetPriorityValue() const override { return priority; }
    float priority;
};

// A crane at the origin whose brain carries 10 of M1 and 20 of M2 a lift,
// taken from storages and set down into them or at a sub-task.
struct CraneBrain : CraneFixture {
    // Whether the Models folder exists is asked before the model is written, for the same reason
    // as in the base fixture. The registry is emptied and the file written before the crane and
    // its brain are made, since loading the brain's model reads the capacities from there.
    CraneBrain() {
        hadHandlingModels = std::filesystem::exists("Models");
        Build::ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("TestTowerCrane",
                                  R"(<HANDLED category="M1" quantity="10"/><HANDLED category="M2" quantity="20"/>)"
                                  R"(<FUNCTION name="load" category="M1|M2"/>)"
                                  R"(<FUNCTION name="unload" category="M1|M2"/>)"
                                  R"(<FUNCTION name="place" category="M1|M2"/>)");
        crane = Make(Point3(0, 0, 0));
        NewBrain();
    }
    // An empty queue, and no lift sequence.
    void NewBrain() {
        // The sequences of an earlier brain would otherwise still be counted, and a test that asks
        // for sequence 0 or for the last one would look at the wrong lift.
        Tarnwick::SequenceManager::GetInstance().Clear();
        brain = new Build::BrainCrane(crane.get(), *level.logistics);
        crane->SetBrain(brain);
        brain->Activate();
        // Loads the capacities without joining the network of logistics. The route fixture further
        // down loads again with true, as its stores have to be linked to the crane.
        brain->LoadModel(false);
    }
    // The crane is destroyed here, ahead of the sequences and models that are cleared after it,
    // and while the logistics and the engine still stand. Those are members and a base, which go
    // only after this body has run.
    ~CraneBrain() override {
        crane.reset();
        Tarnwick::SequenceManager::GetInstance().Clear();
        Build::ActorModelExRegistry::GetInstance().Clear();
        // A folder of models left in the working folder would hide the game's own.
        std::error_code ignored;
        // With a Models folder of its own already there, only the one file is removed; the other
        // branch takes away the folder, which the fixture itself had made.
        if (hadHandlingModels)
            std::filesystem::remove("Models/Actors/TestTowerCrane.xml", ignored);
        else
            std::filesystem::remove_all("Models", ignored);
    }
    // The callback changes the task before it is queued, because the queue has its own entry and
    // this local is gone afterwards. Without a callback the task has no vehicle and no
    // transactions and is not started. Distances are in world units, quantities in units of the
    // material.
    void Add(uint32_t id, Point3 from, Point3 to, int material, int category, uint32_t quantity,
             const std::function<void(Build::CraneTask&)>& more = nullptr) {
        Build::CraneTask task(id, {from.x, from.y, from.z}, {to.x, to.y, to.z});
        task.SetLoad(material, category, quantity, 0);
        if (more) more(task);
        brain->AddTask(task);
    }
    std::vector<uint32_t> Ids() const {
        std::vector<uint32_t> ids;
        for (const Build::CraneTask& t : brain->GetTasks()) ids.push_back(t.id);
        return ids;
    }
    // The types and task ids of the last lift sequence started.
    std::vector<std::pair<int, int>> LastLift() const {
        // An element without a task id is given as -1, which cannot be mistaken for the id 0 that
        // several tests use. When no sequence was started the list is empty, so a comparison with
        // an expected lift fails instead of reading a sequence that is not there.
        std::vector<std::pair<int, int>> elements;
        Tarnwick::SequenceManager& manager = Tarnwick::SequenceManager::GetInstance();
        if (manager.GetSequenceCount() == 0) return elements;
        for (Tarnwick::SequenceElement* e : manager.GetSequence(uint32_t(manager.GetSequenceCount() - 1))->GetElements())
            elements.emplace_back(int(e->GetTypeId()), e->Has(Crane::TaskIdProperty) ? e->GetInt(Crane::TaskIdProperty) : -1);
        return elements;
    }

    bool hadHandlingModels = false;
    LogisticsTest::LevelLogistics level;
    ScopedSettings settings;
    // Declared after the logistics so that it would be destroyed before them. The brain below is a
    // bare pointer that a call of NewBrain replaces, so a test must not keep a copy of it across
    // that call.
    std::unique_ptr<Crane> crane;
    Build::BrainCrane* brain = nullptr;
};

using LiftElements = std::vector<std::pair<int, int>>;

} // namespace

// The tasks are added out of order on purpose. Task 9 is started and leads; 5 follows with
// priority 9; 3 and 4 have no listener and share priority 5, so the older comes first; 7 has
// priority 0 and ends the queue.
TEST_F(CraneBrain, StartedLiftsStayInFrontVehicleLiftsComeNextThenPriorityThenAge) {
    Build::Fakes::FakeGameActor truck("Vehicle", "Truck");
    // Without a listener a lift counts as priority 5: between 9 and 0.
    auto high = std::make_shared<PriorityTask>(*level.logistics, 9.0f);
    auto low = std::make_shared<PriorityTask>(*level.logistics, 0.0f);
    const int32_t toHigh = level.logistics->CreateTransaction(LogisticsTest::Cement, 1, nullptr, nullptr, high);
    const int32_t toLow = level.logistics->CreateTransaction(LogisticsTest::Cement, 1, nullptr, nullptr, low);
    const Point3 p(10, 0, 0);
    using Task = Build::CraneTask;
    Add(7, p, p, LogisticsTest::Cement, LogisticsTest::M2, 1, [&](Task& t) { t.inboundTransaction = toLow; });
    Add(3, p, p, LogisticsTest::Cement, LogisticsTest::M2, 1);
    Add(5, p, p, LogisticsTest::Cement, LogisticsTest::M2, 1, [&](Task& t) { t.inboundTransaction = toHigh; });
    Add(4, p, p, LogisticsTest::Cement, LogisticsTest::M2, 1);
    Add(9, p, p, LogisticsTest::Cement, LogisticsTest::M2, 1, [](Task& t) { t.started = true; });
    brain->SortTasks();
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{9, 5, 3, 4, 7}));

    Build::CraneTask lift(1, {p.x, p.y, p.z}, {p.x, p.y, p.z});
    lift.vehicle = &truck;
    // The started lift is not pushed aside even by a vehicle: the new task goes to the second
    // place, ahead of a cargo lift of priority 9.
    brain->AddTask(lift); // a vehicle lift sorts the queue itself
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{9, 1, 5, 3, 4, 7}));
    EXPECT_TRUE(brain->HasVehicleTask(&truck));
    // Sorting again changes nothing: the order is an ordering.
    brain->SortTasks();
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{9, 1, 5, 3, 4, 7}));

    // Swapping works on places in the queue and not on ids, and it does not sort afterwards, so
    // even the started lift can be moved to the end.
    EXPECT_TRUE(brain->SwapTasks(0, 5));
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{7, 1, 5, 3, 4, 9}));
    // The queue has six entries, so place 6 is one past the last. The call is refused as a whole
    // and leaves the other entry where it was.
    EXPECT_FALSE(brain->SwapTasks(2, 6));
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{7, 1, 5, 3, 4, 9}));
}

// Two lifts are joined when their pick-ups are less than about 5 units apart and at least one of
// them is no full load. M2 has a full load of 20 here: 5 with 8 go together, and so do 20 with 8,
// while 20 with 20 gain nothing by it.
TEST_F(CraneBrain, CloseLiftsOfLessThanAFullLoadTogetherTravelAsOneTrip) {
    using namespace LogisticsTest;
    struct Case {
        const char* what;
        int material, category;
        uint32_t first, second;
        float apart;
        LiftElements expected;
    };
    // The joined trip takes both loads first and then sets both down: pick up task 0, pick up task
    // 1, set down 0, set down 1. The second load has element types of its own, 32 and 33 in place
    // of 30 and 31.
    const LiftElements together = {{30, 0}, {32, 1}, {31, 0}, {33, 1}};
    const LiftElements alone = {{30, 0}, {31, 0}};
    const Case cases[] = {
        {"two part loads", Cement, M2, 5, 8, 4.9f, together},
        {"a full load and a part one", Cement, M2, 20, 8, 0, together},
        {"two full loads", Cement, M2, 20, 20, 0, alone},
        {"too far apart", Cement, M2, 5, 8, 5.1f, alone},
        {"steel", Steel, M1, 2, 2, 0, alone},
        {"concrete", 3, M2, 2, 2, 0, alone},
        {"a category the crane does not carry", SortedWaste, Waste, 1, 1, 0, alone},
    };
    for (const Case& c : cases) {
        // A new brain for each case starts with an empty queue, so front and back below are just
        // the two tasks of this case.
        NewBrain();
        Add(0, Point3(10, 0, 0), Point3(50, 0, 0), c.material, c.category, c.first);
        Add(1, Point3(10, 0, c.apart), Point3(50, 0, 0), c.material, c.category, c.second);
        brain->Update();
        EXPECT_EQ(LastLift(), c.expected) << c.what;
        EXPECT_TRUE(brain->GetTasks().front().started) << c.what;
        // The second task may be marked as started only if it really travels with the first.
        // Marked wrongly, it would keep its place at the front of the queue without a sequence
        // that carries it out.
        EXPECT_EQ(brain->GetTasks().back().started, c.expected == together) << c.what;
    }
}

// The set-down is chosen by the receiver and the material together: concrete is poured only for a
// consumer, and into a storage it is set down like other goods. A vehicle lift has an ordinary
// set-down as well.
TEST_F(CraneBrain, ConcreteToAConsumerIsPouredAndSteelLaidAndAVehicleLiftCarriesTheVehicle) {
    Build::Fakes::FakeGameActor truck("Vehicle", "Truck");
    struct Case {
        const char* what;
        int material;
        bool consumer, vehicle;
        int setDown;
    };
    const Case cases[] = {{"concrete to a consumer", 3, true, false, Crane::PourElement},
                          {"steel to a consumer", LogisticsTest::Steel, true, false, Crane::LaySteelElement},
                          {"concrete to a storage", 3, false, false, Crane::SetDownElement},
                          {"a vehicle", LogisticsTest::Cement, false, true, Crane::SetDownElement}};
    for (const Case& c : cases) {
        NewBrain();
        Add(0, Point3(10, 0, 0), Point3(50, 0, 0), c.material, LogisticsTest::M2, 4, [&](Build::CraneTask& t) {
            t.toConsumer = c.consumer;
            if (c.vehicle) t.vehicle = &truck;
        });
        brain->Update();
        const LiftElements lift = LastLift();
        ASSERT_EQ(lift.size(), 2u) << c.what;
        EXPECT_EQ(lift[1].first, c.setDown) << c.what;
        const Tarnwick::SequenceManager& manager = Tarnwick::SequenceManager::GetInstance();
        Tarnwick::SequenceElement* pickUp = manager.GetSequence(0)->GetFront();
        // The pick-up names either the vehicle or a material, never both. The crane picks the part
        // on its hook from these properties, and a material beside a vehicle would be ignored
        // there.
        EXPECT_EQ(pickUp->Has(Crane::VehicleProperty), c.vehicle) << c.what;
        EXPECT_EQ(pickUp->Has(Crane::MaterialProperty), !c.vehicle) << c.what;
        // The brain lifts while the sequence runs and is idle after its last element.
        EXPECT_EQ(pickUp->GetInt(0), Build::BrainCrane::Lifting);
        // The state to take on at the end stands on the last element in property 1, as the one for
        // the start stands on the first in property 0. Between them no further call is needed to
        // bring the brain back to idle.
        EXPECT_EQ(manager.GetSequence(0)->GetElements().back()->GetInt(1), Build::BrainCrane::Idle);
    }
}

// The limit counts the queue when a route is asked for: with nine lifts the cost is finite, with
// ten it is not. It only turns routes away; AddTask itself takes the eleventh.
TEST_F(CraneBrain, TenQueuedLiftsMakeTheCraneUnreachableToRoutesButLiftsAreStillQueued) {
    for (uint32_t id = 0; id < 9; ++id) Add(id, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1);
    int32_t quantity = 5, level9 = 0;
    LogisticsTest::TestStorage storage(*level.logistics, true, true, {30, 0, 0});
    auto task = std::make_shared<PriorityTask>(*level.logistics, 1.0f);
    EXPECT_TRUE(brain->EvaluateCost(task, nullptr, {}, &storage, quantity, level9).IsFinite());
    EXPECT_EQ(level9, 2) << "a cost computed, as a handler tells";
    Add(9, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1);
    int32_t level10 = 0;
    EXPECT_FALSE(brain->EvaluateCost(task, nullptr, {}, &storage, quantity, level10).IsFinite());
    // The level tells the caller how far the search came. A refusal for a full queue gives 1, less
    // than the 2 of a computed cost, so the two can be told apart without looking at the cost.
    EXPECT_EQ(level10, 1);
    Add(10, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1);
    EXPECT_EQ(brain->GetTasks().size(), 11u);
}

namespace {

// The crane registered with logistics between a store on the ground that
// gives cement and one upstairs that takes it, both within the hook's reach.
struct CraneRoute : CraneBrain {
    // The stores are members and exist before this body runs, but they are opened for their
    // categories only after the crane has joined the network. Waste is opened at both so that a
    // missing link for it can only be the crane's doing.
    CraneRoute() {
        brain->LoadModel(true);
        ground.stock[LogisticsTest::Cement].stored = 60;
        upstairs.stock[LogisticsTest::Cement].room = 100;
        for (LogisticsTest::TestStorage* storage : {&ground, &upstairs})
            storage->Open({LogisticsTest::M1, LogisticsTest::M2, LogisticsTest::Waste});
    }
    // The task names the receiver and no source, so the search has to find the store on the ground
    // by itself. The 60 asked for is more than the crane's load of 20, which lets the tests see
    // how the amount is cut down.
    std::shared_ptr<Build::HandlingTask> CementUpstairs() {
        return std::make_shared<Build::HandlingTask>(*level.logistics, LogisticsTest::Cement, 60,
                                                     Build::HandlingTask::KindStored, nullptr, &upstairs);
    }
    // The two flags make the first store a giver only and the second a taker only, so cement
    // cannot run in the other direction. Both stand within the crane's 100 units: 50 along x and
    // 40 along z.
    LogisticsTest::TestStorage ground{*level.logistics, true, false, {50, 0, 0}};
    LogisticsTest::TestStorage upstairs{*level.logistics, false, true, {0, 60, 40}};
};

} // namespace

// The links are made by category and stay as they are, whereas the reach and the state are asked
// for anew in each search. That is why the cases can move the stores and change the state without
// linking anything again.
TEST_F(CraneRoute, AStoreToStoreRouteGoesThroughTheCraneOnlyWhenItStandsAndItsHookReachesBothEnds) {
    using namespace LogisticsTest;
    EXPECT_TRUE(ground.IsLinkedTo(brain, M2));
    EXPECT_TRUE(brain->IsLinkedTo(&upstairs, M1));
    EXPECT_FALSE(ground.IsLinkedTo(brain, Waste)) << "the crane takes no waste";
    EXPECT_FALSE(brain->IsLinkedTo(&upstairs, Waste));
    struct Case {
        const char* what;
        Point from, to;
        int state;
        bool through;
    };
    for (const Case& c : {Case{"both ends within the reach", {50, 0, 0}, {0, 60, 40}, Build::BrainCrane::Idle, true},
                          Case{"while it lifts", {50, 0, 0}, {0, 60, 40}, Build::BrainCrane::Lifting, true},
                          Case{"the pick-up beyond it", {150, 0, 0}, {0, 60, 40}, Build::BrainCrane::Idle, false},
                          Case{"the set-down beyond it", {50, 0, 0}, {0, 60, 140}, Build::BrainCrane::Idle, false},
                          Case{"still unfolding", {50, 0, 0}, {0, 60, 40}, Build::BrainCrane::Unfolding, false},
                          Case{"folding", {50, 0, 0}, {0, 60, 40}, Build::BrainCrane::Folding, false}}) {
        SCOPED_TRACE(c.what);
        // The position is changed after the store was linked. 150 along x and 140 along z are each
        // beyond the reach of 100, and one end out of reach is enough to close the way.
        ground.position = c.from;
        upstairs.position = c.to;
        brain->SetState(c.state, false);
        Build::HandlingNode* next = nullptr;
        int32_t quantity = 0, blockLevel = 0;
        const Build::HandlingCost cost =
            ground.EvaluateRoute(CementUpstairs(), next, {}, &upstairs, quantity, blockLevel);
        EXPECT_EQ(cost.IsFinite(), c.through);
        // When the crane is no way, the next node stays null and the quantity 0, so a caller
        // cannot go on with an amount that nobody would carry.
        EXPECT_EQ(next, c.through ? brain : nullptr);
        // One lift a load: 20 of the 60.
        EXPECT_EQ(quantity, c.through ? 20 : 0);
    }
    brain->SetState(Build::BrainCrane::Idle, false);
    EXPECT_TRUE(brain->GetTasks().empty()) << "a search books nothing";
}

// Follows one booking through to delivery. The step reserves the goods at the store and the room
// at the receiver; the pick-up then ends the inbound transaction and the set-down the outbound
// one.
TEST_F(CraneRoute, ABookedRouteBecomesOneLiftALoadFromTheStoreToTheNextNodeThatDeliversWhenItIsSetDown) {
    using namespace LogisticsTest;
    auto task = CementUpstairs();
    ASSERT_TRUE(task->Step(0));
    EXPECT_EQ(brain->GetOnwardNode(), &upstairs);
    // The 60 booked as three lifts of a load each.
    ASSERT_EQ(brain->GetTasks().size(), 3u);
    for (const Build::CraneTask& queued : brain->GetTasks()) {
        EXPECT_EQ(queued.from, ground.GetPosition());
        EXPECT_EQ(queued.to, upstairs.GetPosition());
        EXPECT_EQ(queued.material, Cement);
        EXPECT_EQ(queued.quantity, 20u);
        EXPECT_FALSE(queued.toConsumer);
    }
    // The whole 60 is reserved at both ends at once, not 20 at a time. Otherwise another task
    // could take the goods or the room that the second and third lift rely on.
    EXPECT_EQ(ground.stock[Cement].reservedRemove, 60);
    EXPECT_EQ(upstairs.stock[Cement].reservedAdd, 60);
    // A copy and not a reference, since the set-down below takes the task out of the queue and its
    // transaction ids are still compared after that.
    const Build::CraneTask lift = brain->GetTasks().front();

    Tarnwick::Properties properties;
    properties.SetInt(Crane::TaskIdProperty, int32_t(lift.id));
    Tarnwick::SequenceElement pickUp(crane.get(), Crane::PickUpElement, properties);
    // The finished pick-up is matched to its lift by the task id alone. It takes 20 out of the
    // store's 60, and its transaction no longer exists afterwards.
    brain->OnElementFinished(&pickUp);
    EXPECT_EQ(ground.stock[Cement].stored, 40) << "the load leaves the store when the hook takes it";
    EXPECT_EQ(level.logistics->GetTransaction(lift.inboundTransaction), nullptr);
    Tarnwick::SequenceElement setDown(crane.get(), Crane::SetDownElement, properties);
    brain->OnElementFinished(&setDown);
    EXPECT_EQ(upstairs.stock[Cement].stored, 20);
    EXPECT_EQ(level.logistics->GetTransaction(lift.outboundTransaction), nullptr);
    // Only the lift that was set down leaves the queue; the other two still wait for the crane
    // with their reservations.
    EXPECT_EQ(brain->GetTasks().size(), 2u);
}

// A load of 20 makes 41 units into three trips, the last with a single unit, so the cost is three
// times that of one. A category missing from the model has no capacity to divide by and gives an
// infinite cost.
TEST_F(CraneBrain, ACategoryWithoutCapacityIsUnreachableAndTripsRoundUp) {
    const Tarnwick::Vector3D<float> here(0, 0, 0), there(50, 0, 0);
    EXPECT_FALSE(brain->EvaluateTransportCost(here, there, LogisticsTest::Waste, 5).IsFinite());
    // Three trips for 41 at 20: three times the time to reach the point.
    const float once = brain->QueueTimeTo(there).value;
    EXPECT_FLOAT_EQ(brain->EvaluateTransportCost(here, there, LogisticsTest::M2, 41).value, 3 * once);
    // A point out of reach gives an infinite time instead of the exception that the crane's own
    // conversion throws, so that the search for a route can compare it like another cost.
    EXPECT_FALSE(brain->QueueTimeTo({500, 0, 0}).IsFinite());
}

TEST_F(CraneBrain, APickUpLoadsItsLiftAndAnElementWithoutALiftChangesNone) {
    Add(4, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1);
    // This element has no task id. It must not fall back to an id of its own or to the front of
    // the queue, or a pick-up from elsewhere would mark the waiting lift as loaded.
    Tarnwick::SequenceElement stray(crane.get(), Crane::PickUpElement, Tarnwick::Properties());
    brain->OnElementFinished(&stray);
    EXPECT_FALSE(brain->GetTasks().front().loaded);
    Tarnwick::Properties properties;
    properties.SetInt(Crane::TaskIdProperty, 4);
    Tarnwick::SequenceElement pickUp(crane.get(), Crane::PickUpElement, properties);
    brain->OnElementFinished(&pickUp);
    EXPECT_TRUE(brain->GetTasks().front().loaded);
    // A pick-up only changes the lift. It stays in the queue until the set-down, so the crane
    // still counts as busy with it.
    EXPECT_EQ(brain->GetTasks().size(), 1u);
}

// The cancelled transaction is matched with the lift by its id in outboundTransaction. The lift
// was under way, so the crane must also go back to idle and take the load off its hook; the other
// lift stays queued.
TEST_F(CraneBrain, CancellingALiftsTransactionRemovesTheLiftAndStopsTheCrane) {
    // Shown by hand, because no order has run that would have put a load on the hook. Without it
    // the last check would hold even if the cancelling hid nothing.
    crane->GetPart(Crane::LoadPart).elements[0]->SetVisible(true);
    Build::HandlingTransaction outbound(LogisticsTest::Cement, 1, brain, nullptr, nullptr, 1);
    Add(2, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1, [&](Build::CraneTask& t) {
        t.outboundTransaction = outbound.GetId();
        t.started = true;
    });
    Add(3, Point3(10, 0, 0), Point3(20, 0, 0), LogisticsTest::Cement, 1, 1);
    brain->CancelRemove(outbound, nullptr);
    EXPECT_EQ(Ids(), std::vector<uint32_t>{3});
    EXPECT_EQ(brain->GetState(), Build::BrainCrane::Idle);
    EXPECT_FALSE(crane->GetPart(Crane::LoadPart).elements[0]->IsVisible());
}

TEST_F(CraneBrain, AnEmptyIdleCraneTellsThatItIsFree) {
    // The recorder has to exist before the update, as it sees only what is sent while it is there.
    // The message comes once and no sequence is started for the empty queue.
    LogisticsTest::MessageRecorder recorder;
    brain->Update();
    EXPECT_EQ(recorder.Count(Build::MSG_RESOURCE_AVAILABLE), 1u);
    EXPECT_EQ(Tarnwick::SequenceManager::GetInstance().GetSequenceCount(), 0u);
}

// A loaded crane goes on where it was: waiting for its truck, unfolding or
// lifting; a stream of the version before keeps no state (the crane is idle)
// and a state that is none is refused.
TEST_F(CraneBrain, ASavedBrainKeepsItsStateFromItsVersionOn) {
    using Build::BrainCrane;
    struct Case {
        int state;
        uint32_t version;
        int read;
    };
    // The last case writes a stream one version older than the one that brought the state in. The
    // brain was lifting, but the reader finds nothing about it and has to come out idle.
    for (const Case& c : {Case{BrainCrane::WaitingState, Build::SaveVersion::Current, BrainCrane::WaitingState},
                          Case{BrainCrane::Unfolding, Build::SaveVersion::Current, BrainCrane::Unfolding},
                          Case{BrainCrane::Lifting, Build::SaveVersion::Current, BrainCrane::Lifting},
                          Case{BrainCrane::Lifting, Build::SaveVersion::CraneBrainState - 1, BrainCrane::Idle}}) {
        SCOPED_TRACE(c.state);
        brain->SetState(c.state, false);
        // Written and read with the same tables, since references to other objects in the stream
        // are resolved through them.
        LogisticsTest::ReferenceSerializer tables;
        const auto bytes = LogisticsTest::WriteSave(
            tables, [&](Tarnwick::Serializer& s) { brain->Serialize(s); }, c.version);
        // Reading goes into a new brain. With the old one the state would already be right, and a
        // load that read nothing would pass.
        NewBrain();
        LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { brain->Serialize(s); });
        EXPECT_EQ(brain->GetState(), c.read);
    }
    // The state is set to a number that belongs to no state and is written without complaint; it
    // is the reading that has to refuse it.
    brain->SetState(5, false);
    LogisticsTest::ReferenceSerializer tables;
    const auto none = LogisticsTest::WriteSave(
        tables, [&](Tarnwick::Serializer& s) { brain->Serialize(s); }, Build::SaveVersion::Current);
    NewBrain();
    EXPECT_THROW(LogisticsTest::ReadSave(tables, none, [&](Tarnwick::Serializer& s) { brain->Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// The flags are all set to true so that one lost on the way shows up as false. Version 87 has no
// field for the picked-up load, so it must come back as not loaded while the fields after it are
// still read at their right places.
TEST(CraneTask, ASaveRoundTripsAndOneBeforeVersion88LeavesTheLoadNotPickedUp) {
    Build::CraneTask task(12, {1, 2, 3}, {4, 5, 6});
    task.SetLoad(3, 1, 40, 8);
    task.loaded = task.started = task.toConsumer = true;
    task.inboundTransaction = 77;
    task.outboundTransaction = 78;
    task.approachTime = 2.5f;
    for (uint32_t version : {87u, 88u}) {
        const Tarnwick::Fakes::Bytes bytes =
            Tarnwick::Fakes::Write([&task](Tarnwick::Serializer& s) { task.Serialize(s); }, true, version);
        Build::CraneTask read;
        Tarnwick::Fakes::Read(bytes, [&read](Tarnwick::Serializer& s) { read.Serialize(s); });
        EXPECT_EQ(read.id, 12u);
        EXPECT_EQ(read.to, (Tarnwick::Vector3D<float>(4, 5, 6)));
        EXPECT_EQ(read.material, 3);
        EXPECT_EQ(read.quantity, 40u);
        EXPECT_EQ(read.attachment, Build::CraneTask::NoAttachment); // not saved
        EXPECT_EQ(read.outboundTransaction, 78);
        EXPECT_FLOAT_EQ(read.approachTime, 2.5f);
        EXPECT_TRUE(read.started);
        EXPECT_EQ(read.loaded, version >= 88) << version;
    }
}

// ---- vehicles lifted from level to level

namespace {

using Build::Vehicle;
using Tarnwick::PathFinding::PathFinder;
using GridPoint3 = Tarnwick::PathFinding::Point;

// The path finder of a site: cells of 10 units, the ground (level 100) at
// height 0 and each level below 30 lower; put back empty afterwards.
struct SiteGraph {
    // The path finder is a single shared object, so it is emptied before the converters are set.
    // The grid's third coordinate is the level and not a depth: (165, -30, 105) becomes cell
    // (16.5, 10.5) on level 99, and the second converter leads back to the same point.
    SiteGraph() {
        PathFinder& finder = PathFinder::GetInstance();
        finder.Clear();
        finder.Reset(PathFinder::GameLevelCount);
        finder.SetWorldToGridConverter([](GridPoint3& out, const GridPoint3& w) -> GridPoint3& {
            out = GridPoint3(w.x / 10, w.z / 10, 100.0f + std::round(w.y / 30));
            return out;
        });
        finder.SetGridToWorldConverter([](GridPoint3& out, const GridPoint3& g) -> GridPoint3& {
            out = GridPoint3(g.x * 10, (g.z - 100) * 30, g.y * 10);
            return out;
        });
    }
    // The converters are taken out again, as another test would otherwise get its points in the
    // measures of this site.
    ~SiteGraph() {
        PathFinder& finder = PathFinder::GetInstance();
        finder.Clear();
        finder.SetWorldToGridConverter(nullptr);
        finder.SetGridToWorldConverter(nullptr);
        finder.Reset(PathFinder::GameLevelCount);
    }
    // Cells [x0, x1) x [z0, z1) on the level.
    static Tarnwick::PathFinding::Sector* Area(int x0, int z0, int x1, int z1, int level) {
        // The height follows from the level, 30 units each: level 99 lies at -30 and level 98 at
        // -60.
        const float y = float(level - 100) * 30;
        PathFinder& finder = PathFinder::GetInstance();
        finder.AddWalkableArea({x0 * 10.0f, y, z0 * 10.0f}, {x1 * 10.0f, y, z1 * 10.0f});
        // The sector is looked up at the middle of the first cell rather than on its corner, where
        // it would border on neighbouring areas.
        return finder.SectorAt(GridPoint3(x0 + 0.5f, z0 + 0.5f, float(level)));
    }
};

// The crane of the brain's fixture at (100, 0, 100), reach 100 and dead
// circle 10, standing over the ground's cells x 0 to 8 and a pit on level 99,
// cells x 12 to 18 (30 below); a machine on the ground west of it.
struct CraneLift : CraneBrain {
    // The areas are made before the crane joins the path finder, because it connects only with the
    // sectors that exist at that moment. Only its position is moved here: its cell is still the
    // one from the origin, and a test that needs the cell has to set it.
    CraneLift() {
        crane->SetPosition(Point3(100, 0, 100));
        ground = SiteGraph::Area(0, 0, 8, 20, 100);
        pit = SiteGraph::Area(12, 6, 18, 14, 99);
        crane->AddPathNode();
        digger.SetPosition(Point3(15, 0, 100));
    }
    // The crane leaves the sectors while both still exist: the graph is a member and is cleared
    // right after this body, and the crane itself goes in the base's destructor. The nodes of the
    // last path belong to a shared store and are given back.
    ~CraneLift() override {
        crane->RemovePathNode();
        Tarnwick::PathFinding::PathNodeStore::GetInstance().Give(path);
    }
    void Find(const Point3& from, const Point3& to, bool hops) {
        // The path is used again for each search, so the nodes of the one before are returned
        // first. Stairs are ruled out below, which leaves the crane as the only way between the
        // levels. A search without a result ends in an exception.
        Tarnwick::PathFinding::PathNodeStore::GetInstance().Give(path);
        Tarnwick::PathFinding::PathSearchSettings settings;
        settings.stairsAllowed = false;
        settings.craneHops = hops;
        PathFinder::GetInstance().FindPath({from.x, from.y, from.z}, {to.x, to.y, to.z}, path, settings);
    }
    std::vector<int> OrderKinds() {
        std::vector<int> kinds;
        for (const auto& order : digger.GetOrders()) kinds.push_back(order->GetKind());
        return kinds;
    }
    // The element is returned by value and the orders built from it are tied to it, so a test
    // keeps it in a local for as long as it runs those orders.
    Tarnwick::SequenceElement MoveTo(const Point3& target) {
        Tarnwick::Properties properties;
        properties.SetVector3(Vehicle::MoveTargetProperty, {target.x, target.y, target.z});
        return Tarnwick::SequenceElement(&digger, Vehicle::MoveElement, properties);
    }

    SiteGraph graph;
    Tarnwick::PathFinding::Sector* ground = nullptr;
    Tarnwick::PathFinding::Sector* pit = nullptr;
    Tarnwick::PathFinding::Path path;
    Vehicle digger{"TestDigger"};
    const Point3 inThePit{165, -30, 105};
    // The ground's cell nearest the crane, and the pit's.
    const GridPoint3 underTheCrane{75, 0, 95}, setDown{125, -30, 95};
};

} // namespace

TEST_F(CraneFixture, ACraneServesTheSectorsItsSwingCircleReachesOutsideItsMast) {
    // A mast of 20 (two cells) and a reach of 100, standing on the cell corner (20, 20).
    Write("MastCrane", R"(<ACTOR><PART name="arm" stance="jib" radius="2" radius_space="1" amount="8" model="TestJib"/></ACTOR>)");
    Crane crane("MastCrane", "");
    crane.SetPosition(Point3(200, 0, 200));
    SiteGraph graph;
    struct Case {
        const char* what;
        int x0, z0, x1, z1;
        bool served;
    };
    // The third ground has its nearest corner about 283 units away, far beyond the reach, and is
    // served because the crane stands within it. Testing corners alone would miss it, as it would
    // the second. The last has its farthest corner at 14 units, inside the mast's 20, where the
    // hook cannot come down.
    const Case cases[] = {{"every corner within reach", 22, 18, 25, 22, true},
                          {"the swing circle crossing an edge", 25, 18, 40, 22, true},
                          {"a ground the crane stands amid", 0, 0, 45, 45, true},
                          {"beyond the reach", 35, 0, 40, 5, false},
                          {"under the mast", 20, 20, 21, 21, false}};
    // A level of its own for each area keeps them from overlapping or joining into one sector, as
    // two of them lie inside the third when seen from above.
    int level = 90;
    for (const Case& c : cases) {
        Tarnwick::PathFinding::Sector* sector = SiteGraph::Area(c.x0, c.z0, c.x1, c.z1, level++);
        ASSERT_TRUE(sector) << c.what;
        EXPECT_EQ(crane.GetConnection().ConcernsSector(sector), c.served) << c.what;
    }
    // Standing, it joins the sectors it serves, and leaves them when it goes.
    crane.AddPathNode();
    // The second call is meant: a crane that joined twice would put its portal into a sector
    // twice, and leaving once would then not be enough.
    crane.AddPathNode();
    EXPECT_EQ(crane.GetConnection().GetSectors().size(), 3u) << "joined once";
    // Remembered before the crane leaves, since the connection's list is empty afterwards and
    // could no longer show which sector to ask.
    const Tarnwick::PathFinding::Sector* first = crane.GetConnection().GetSectors().front();
    EXPECT_TRUE(first->HasPortal(&crane.GetConnection()));
    crane.RemovePathNode();
    EXPECT_TRUE(crane.GetConnection().GetSectors().empty());
    EXPECT_FALSE(first->HasPortal(&crane.GetConnection()));
}

// Without lifts allowed there is no way into the pit and the search throws. With them the path has
// three nodes, and the special one marks the set-down point, so the lift is the stretch that leads
// to it from the node before.
TEST_F(CraneLift, AVehicleSearchReachesAnotherLevelThroughTheCraneOnlyWhenItAllowsLiftsAndTheCraneWorks) {
    EXPECT_THROW(Find(Point3(15, 0, 100), inThePit, false), PathFinder::PointNotReachable);
    Find(Point3(15, 0, 100), inThePit, true);
    // To the ground's cell nearest the crane, lifted to the pit's, on to the goal.
    std::vector<std::pair<int, GridPoint3>> nodes;
    for (const auto* node : path) nodes.emplace_back(node->kind, node->position);
    using Node = Tarnwick::PathFinding::PathNode;
    EXPECT_EQ(nodes, (std::vector<std::pair<int, GridPoint3>>{
                         {Node::Plain, underTheCrane}, {Node::Special, setDown}, {Node::Plain, {165, -30, 105}}}));
    // The lift's five and a bit cells cost ten times their length.
    EXPECT_GT((*std::next(path.begin()))->g - path.front()->g, 50.0f);

    // The same level needs no lift; a crane handed back lifts none.
    Find(Point3(15, 0, 100), Point3(45, 0, 150), true);
    EXPECT_TRUE(std::none_of(path.begin(), path.end(), [](const Node* n) { return n->kind == Node::Special; }));
    // A crane asked to go back is still connected with its sectors. The refusal therefore has to
    // come from the brain's state at the time of the search and not from a missing portal.
    brain->SetReturnRequested(true);
    EXPECT_THROW(Find(Point3(15, 0, 100), inThePit, true), PathFinder::PointNotReachable);
}

// Plays the whole exchange between the machine and the crane. The order to ask queues a lift with
// the crane's brain, the order to wait looks whether that lift is still queued, and the crane's
// finished set-down takes it away.
TEST_F(CraneLift, AMachineBoundForThePitDrivesToTheCraneAsksForTheLiftWaitsForItAndDrivesOn) {
    Tarnwick::SequenceElement move = MoveTo(inThePit);
    digger.BuildOrders(&move);
    const int drive = Vehicle::DriveOrder;
    ASSERT_EQ(OrderKinds(), (std::vector<int>{drive, Vehicle::AskCraneOrder, Vehicle::WaitForCraneOrder, drive}));
    auto& orders = digger.GetOrders();
    EXPECT_EQ((*std::next(orders.begin(), 1))->properties.GetVector3(Vehicle::LiftTargetProperty), setDown);
    EXPECT_EQ(orders.back()->properties.GetVector3(Tarnwick::Order::Target),
              (Tarnwick::Vector3D<float>(inThePit.x, inThePit.y, inThePit.z)));

    // At the crane, it asks: the crane queues its lift from there to the set-down point.
    digger.SetPosition(Point3(underTheCrane.x, underTheCrane.y, underTheCrane.z));
    float consumed = 0;
    // References into the machine's list of orders, which must not be cleared or built again while
    // they are in use. The calls below run the orders by hand and do not depend on the list's
    // front.
    Tarnwick::Order& ask = **std::next(orders.begin(), 1);
    Tarnwick::Order& wait = **std::next(orders.begin(), 2);
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::AskCraneOrder, &move, ask, consumed), 1);
    ASSERT_EQ(brain->GetTasks().size(), 1u);
    const Build::CraneTask& lift = brain->GetTasks().front();
    EXPECT_EQ(lift.vehicle, &digger);
    EXPECT_EQ(lift.from, underTheCrane);
    EXPECT_EQ(lift.to, setDown);
    // Asking writes the crane onto the move's element. The waiting order reads it from there, so
    // the two have to run on the same element.
    EXPECT_EQ(move.GetObject(Vehicle::LiftCraneProperty), crane.get());
    // The lift has used up the brain's next id, so a second machine that asks gets another one and
    // the two cannot end each other's lift.
    EXPECT_EQ(brain->GetNextTaskId(), lift.id + 1);
    // It waits while the lift is queued, and goes on once it is set down.
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::WaitForCraneOrder, &move, wait, consumed), 0);
    Tarnwick::Properties done;
    done.SetInt(Crane::TaskIdProperty, int32_t(lift.id));
    done.SetObject(Crane::VehicleProperty, &digger);
    Tarnwick::SequenceElement setDownElement(crane.get(), Crane::SetDownElement, done);
    // This removes the task, and the reference named lift is no longer valid from here on; its id
    // was put into the properties before.
    brain->OnElementFinished(&setDownElement);
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::WaitForCraneOrder, &move, wait, consumed), 1);
}

// Sequences may send a machine to a crane (element 40) and have the crane
// lift it (element 41): the drive ends at the crane's access point nearest to
// it, or at once where the hook reaches it; the lift is queued with the crane
// and waited for. Without the crane, or without ground beside it, nothing.
TEST_F(CraneLift, AMachineSentToACraneDrivesToItsAccessPointAndItsLiftIsQueuedAndWaitedFor) {
    SiteFakes::FakeSite site;
    // The access points are counted from the crane's cell, which the fixture left at the origin.
    // Cell 10 less 3 is 7, whose middle is 75, and the middle of cell 10 in z is 105.
    crane->SetCell(Crane::Block{10, 0, 10});
    Tarnwick::Properties toCrane;
    toCrane.SetObject(Vehicle::LiftCraneProperty, crane.get());
    Tarnwick::SequenceElement go(&digger, Vehicle::GoToCraneElement, toCrane);
    digger.BuildOrders(&go);
    ASSERT_FALSE(digger.GetOrders().empty());
    for (const auto& order : digger.GetOrders()) EXPECT_EQ(order->GetKind(), Vehicle::DriveOrder);
    // Three cells west of the crane's cell: the access point nearest to it.
    EXPECT_EQ(digger.GetOrders().back()->properties.GetVector3(Tarnwick::Order::Target),
              (Tarnwick::Vector3D<float>(75, 0, 105)));
    struct Case {
        const char* what;
        Point3 at;
        int result;
    };
    // The crane is at x 100 with a reach of 100. From x 15 it is 85 away, so the drive may end at
    // once with 1; from x -50 it is 150 away, and the drive returns 0 and goes on.
    const Case cases[] = {{"the hook reaches it", Point3(15, 0, 100), 1}, {"beyond the reach", Point3(-50, 0, 100), 0}};
    for (const Case& c : cases) {
        digger.SetPosition(c.at);
        float consumed = 0;
        EXPECT_EQ(digger.ExecuteOrder(Vehicle::DriveOrder, &go, *digger.GetOrders().front(), consumed), c.result)
            << c.what;
    }
    digger.GetOrders().clear();

    digger.SetPosition(Point3(75, 0, 105));
    Tarnwick::Properties lifted = toCrane;
    lifted.SetVector3(Vehicle::LiftByCraneTargetProperty, setDown);
    Tarnwick::SequenceElement lift(&digger, Vehicle::LiftByCraneElement, lifted);
    // Read before the orders are built, since building them already queues the lift and uses this
    // id.
    const uint32_t id = brain->GetNextTaskId();
    digger.BuildOrders(&lift);
    // There is no order to ask in this list: the element names the crane, so the lift is queued
    // while the orders are built and only the waiting remains.
    ASSERT_EQ(OrderKinds(), (std::vector<int>{Vehicle::WaitForCraneOrder}));
    ASSERT_EQ(brain->GetTasks().size(), 1u);
    EXPECT_EQ(brain->GetTasks().front().id, id);
    EXPECT_EQ(brain->GetTasks().front().vehicle, &digger);
    EXPECT_EQ(brain->GetTasks().front().from, (GridPoint3(75, 0, 105)));
    EXPECT_EQ(brain->GetTasks().front().to, setDown);
    float consumed = 0;
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::WaitForCraneOrder, &lift, *digger.GetOrders().front(), consumed), 0);
    digger.GetOrders().clear();

    // No crane named, or no ground round it: no order, no lift.
    Tarnwick::Properties none;
    none.SetVector3(Vehicle::LiftByCraneTargetProperty, setDown);
    for (const int kind : {int(Vehicle::GoToCraneElement), int(Vehicle::LiftByCraneElement)}) {
        Tarnwick::SequenceElement alone(&digger, uint32_t(kind), none);
        digger.BuildOrders(&alone);
        EXPECT_TRUE(digger.GetOrders().empty()) << kind;
    }
    // Closes the four cells three steps from the crane, one on each side, so that none is left as
    // an access point. The element is the same one that gave a drive above, so the ground alone
    // makes the difference.
    for (const int16_t dx : {-3, 3}) site.offPath.insert(Build::GridPosition(int16_t(10 + dx), 0, 10));
    for (const int16_t dz : {-3, 3}) site.offPath.insert(Build::GridPosition(10, 0, int16_t(10 + dz)));
    digger.BuildOrders(&go);
    EXPECT_TRUE(digger.GetOrders().empty());
    // Still the one lift from before: none of the three attempts since then queued another.
    EXPECT_EQ(brain->GetTasks().size(), 1u);
}

// An order returns 2 when it has failed, as against 0 while it goes on and 1 when it is done. In
// the first case the machine is within reach and only the target is not; in the second the move's
// element never got a crane written onto it, so there is nothing to wait for.
TEST_F(CraneLift, ALiftNoCraneReachesOrACraneNobodyNamedFailsTheOrder) {
    struct Case {
        const char* what;
        int kind;
        Point3 target;
    };
    const Case cases[] = {{"a set-down point beyond the reach", Vehicle::AskCraneOrder, Point3(500, -30, 100)},
                          {"no crane named on the element", Vehicle::WaitForCraneOrder, Point3(125, -30, 95)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tarnwick::SequenceElement move = MoveTo(inThePit);
        Tarnwick::Order order(&move, &digger);
        order.properties.SetVector3(Vehicle::LiftTargetProperty, {c.target.x, c.target.y, c.target.z});
        float consumed = 0;
        EXPECT_EQ(digger.ExecuteOrder(c.kind, &move, order, consumed), 2) << c.what;
        EXPECT_TRUE(brain->GetTasks().empty()) << c.what;
    }
    // A crane that reaches both ends but stands folded up takes no lift.
    brain->SetState(Build::BrainCrane::Folded, false);
    Tarnwick::SequenceElement move = MoveTo(inThePit);
    Tarnwick::Order ask(&move, &digger);
    // The same set-down point that the crane accepts in other tests, so the folded state is the
    // only reason left for refusing.
    ask.properties.SetVector3(Vehicle::LiftTargetProperty, setDown);
    float consumed = 0;
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::AskCraneOrder, &move, ask, consumed), 2);
    EXPECT_TRUE(brain->GetTasks().empty());
}

// A move goes the path finder's way, round what stands between; a point it
// knows no way to builds no drive (never a straight line through the
// ground), but the street off the walkers' grid is driven to on its level.
TEST_F(CraneLift, AMoveFollowsThePathFindersWayAndAPointWithoutOneBuildsNoDrive) {
    SiteFakes::FakeSite site;
    // The ground's strip along z 160 to 200 east to x 300, and a patch of
    // ground nothing joins.
    SiteGraph::Area(8, 16, 30, 20, 100);
    PathFinder::GetInstance().RemoveBlock({85, 0, 185}, {0, 0, 0, 0});
    SiteGraph::Area(40, 0, 45, 5, 100);
    // The straight line from (15, 100) would cross the ground's edge at x 80 at about z 121, but
    // the strip to the east begins only at z 160. The way has to go down to the strip first and
    // therefore needs more than one drive.
    const Point3 east(250, 0, 175);
    Tarnwick::SequenceElement round = MoveTo(east);
    digger.BuildOrders(&round);
    const auto& orders = digger.GetOrders();
    ASSERT_GE(orders.size(), 2u) << "straight across the open cells";
    for (const auto& order : orders) {
        EXPECT_EQ(order->GetKind(), Vehicle::DriveOrder);
        const Tarnwick::Vector3D<float> at = order->properties.GetVector3(Tarnwick::Order::Target);
        // Each stop has to lie on ground that the path finder knows, which a line cut straight
        // across the open cells would not give.
        EXPECT_TRUE(PathFinder::GetInstance().HasSectorAt({at.x, at.y, at.z})) << at.x << ", " << at.z;
        EXPECT_EQ(order->GetId(), orders.front()->GetId()) << "one way";
    }
    EXPECT_EQ(orders.back()->properties.GetVector3(Tarnwick::Order::Target),
              (Tarnwick::Vector3D<float>(east.x, east.y, east.z)));

    // The set and reset functions change the crane for one case only. Without the reset the cases
    // after the pit would run with a crane that is to be given back.
    struct Case {
        const char* what;
        std::function<void()> set, reset;
        Point3 at, target;
        std::vector<int> kinds;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"ground nothing joins", none, none, Point3(15, 0, 100), Point3(425, 0, 25), {}},
        {"the pit without a working crane", [&] { brain->SetReturnRequested(true); },
         [&] { brain->SetReturnRequested(false); }, Point3(15, 0, 100), inThePit, {}},
        {"up from a floor with nothing under it", none, none, Point3(165, -60, 105), Point3(15, 0, 100), {}},
        {"the street off the grid", none, none, Point3(15, 0, 100), Point3(-100, 0, 250), {Vehicle::DriveOrder}},
        {"on from the street", none, none, Point3(-100, 0, 250), Point3(15, 0, 100), {Vehicle::DriveOrder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        digger.GetOrders().clear();
        digger.SetPosition(c.at);
        Tarnwick::SequenceElement move = MoveTo(c.target);
        digger.BuildOrders(&move);
        EXPECT_EQ(OrderKinds(), c.kinds);
        c.reset();
    }
}

// Below the site ground, a machine whose floor was dug away under it stands
// on the dug floor below (on its nearest cell beside a slope's step) before
// it drives to another level, and the crane lifts it from there; on to its
// own floor, or on the site ground, it stays.
TEST_F(CraneLift, AMachineOnAFloorDugAwayUnderItIsSetDownOnTheFloorBelowBeforeItDrivesUp) {
    SiteFakes::FakeSite site;
    // The pit's second floor under its first, and a cell of the first dug away.
    SiteGraph::Area(12, 6, 18, 14, 98);
    const Point3 dug(165, -30, 105);
    // Takes the cell under the machine out of the first floor only. The second floor, 30 units
    // lower, still has its cell there and is what the machine comes to stand on.
    PathFinder::GetInstance().RemoveBlock({dug.x, dug.y, dug.z}, {1, 1, 1, 1});
    const int drive = Vehicle::DriveOrder;
    const std::vector<int> lifted{drive, Vehicle::AskCraneOrder, Vehicle::WaitForCraneOrder, drive};
    struct Case {
        const char* what;
        Point3 at, target;
        float x, height;
        std::vector<int> kinds;
    };
    // The second case stands at x 185, one cell past the floors that end at x 180, so it is moved
    // to the middle of the nearest cell, 175. The third drives on its own level and the last is on
    // the site ground; both must keep their height, although the same cell under them is dug away
    // or lies lower.
    const Case cases[] = {
        {"up to the ground", dug, Point3(15, 0, 100), dug.x, -60, lifted},
        // Beside the second floor's edge, where a slope's step leaves no floor below.
        {"beside a step, up to the ground", Point3(185, -30, 105), Point3(15, 0, 100), 175, -60, lifted},
        {"on its own floor", dug, Point3(135, -30, 75), dug.x, -30, {drive}},
        {"on the site ground over the pit", Point3(165, 0, 105), inThePit, 165, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        digger.GetOrders().clear();
        digger.SetPosition(c.at);
        Tarnwick::SequenceElement move = MoveTo(c.target);
        digger.BuildOrders(&move);
        // The machine is moved while its orders are built and not by an order. Its position has
        // therefore changed as soon as BuildOrders returns.
        EXPECT_FLOAT_EQ(digger.GetPosition().y, c.height);
        EXPECT_FLOAT_EQ(digger.GetPosition().x, c.x);
        EXPECT_EQ(OrderKinds(), c.kinds);
    }
}

// A move planned again while its lift is under way (as after a load, the
// machine in the air) waits for the set-down and drives on from there.
TEST_F(CraneLift, AMovePlannedAgainOnTheHookWaitsForTheSetDownThenDrivesOnFromThere) {
    // The id is taken from the brain's own counter so that it cannot clash with a lift that the
    // machine might ask for later.
    Build::CraneTask queued(brain->TakeNextTaskId(), underTheCrane, setDown);
    queued.vehicle = &digger;
    brain->AddTask(queued);
    digger.SetPosition(Point3(100, 50, 100));
    Tarnwick::SequenceElement move = MoveTo(inThePit);
    digger.BuildOrders(&move);
    // There is no first drive and no asking in the list, since either would queue a second lift
    // for a machine that already has one. The brain's queue is what tells that the lift is under
    // way.
    ASSERT_EQ(OrderKinds(), (std::vector<int>{Vehicle::WaitForCraneOrder, Vehicle::DriveOrder}));
    // The crane was found through its queue and written onto the new element. Normally the order
    // to ask does that, and the waiting order would fail without it.
    EXPECT_EQ(move.GetObject(Vehicle::LiftCraneProperty), crane.get());
    EXPECT_EQ(digger.GetOrders().back()->properties.GetVector3(Tarnwick::Order::Target),
              (Tarnwick::Vector3D<float>(inThePit.x, inThePit.y, inThePit.z)));
    EXPECT_FLOAT_EQ(digger.GetPosition().y, 50) << "left on the hook";
    float consumed = 0;
    EXPECT_EQ(digger.ExecuteOrder(Vehicle::WaitForCraneOrder, &move, *digger.GetOrders().front(), consumed), 0);
}

TEST_F(CraneLift, AVehicleOnTheHookIsCarriedByTheCraneUntilItIsSetDown) {
    EXPECT_FALSE(digger.IsCarriedByCrane());
    Tarnwick::Properties properties;
    properties.SetObject(Crane::VehicleProperty, &digger);
    properties.SetVector3(Crane::TargetProperty, setDown);
    Tarnwick::SequenceElement lift(crane.get(), Crane::SetDownElement, properties);
    Tarnwick::Order order(&lift, crane.get());
    float consumed = 0;
    // The element is of the set-down kind, but the order run is the one that attaches. The kind
    // handed to ExecuteOrder decides what the crane does; the element only supplies the vehicle
    // and the target.
    ASSERT_EQ(crane->ExecuteOrder(Crane::AttachOrder, &lift, order, consumed), 1);
    EXPECT_TRUE(digger.IsCarriedByCrane());
    EXPECT_FALSE(crane->IsCarriedByCrane()) << "a crane is never carried";
    // The lift is still in the queue when the machine is dropped, and yet the machine no longer
    // counts as carried. Being on the hook and having a lift queued are two separate conditions.
    Build::CraneTask queued(brain->TakeNextTaskId(), underTheCrane, setDown);
    queued.vehicle = &digger;
    brain->AddTask(queued);
    ASSERT_EQ(crane->ExecuteOrder(Crane::DropOrder, &lift, order, consumed), 1);
    EXPECT_FALSE(digger.IsCarriedByCrane());
    EXPECT_FLOAT_EQ(digger.GetPosition().x, setDown.x);
    EXPECT_FLOAT_EQ(digger.GetPosition().y, setDown.y);
}

// A machine handed back while it hangs on the hook waits to be set down, and
// for its lift to end, before it leaves; then it drives to the site's entry
// (the park forgets it by message 20 when it gets there) and only once.
TEST_F(CraneLift, AMachineHandedBackOnTheHookLeavesOnlyOnceItIsSetDown) {
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    // The site's entry, and no sequence left behind.
    struct Restore {
        Build::ActorServices saved = Build::ActorServices::Get();
        ~Restore() {
            Tarnwick::SequenceManager::GetInstance().Clear();
            Build::ActorServices::Get() = saved;
        }
    } restore;
    // The entry point is a function in services shared by the whole program, so the guard above
    // puts the saved ones back even when an ASSERT leaves the test early.
    Build::ActorServices::Get().entryPoint = [] { return Tarnwick::Vector3D<float>(5, 0, 195); };
    sequences.Clear();
    Build::CraneTask queued(brain->TakeNextTaskId(), underTheCrane, setDown);
    queued.vehicle = &digger;
    brain->AddTask(queued);
    digger.MarkReturned();
    EXPECT_FALSE(digger.IsReadyToLeave()) << "its lift is queued";

    Tarnwick::Properties properties;
    properties.SetObject(Crane::VehicleProperty, &digger);
    properties.SetVector3(Crane::TargetProperty, setDown);
    properties.SetInt(Crane::TaskIdProperty, int32_t(queued.id));
    Tarnwick::SequenceElement lift(crane.get(), Crane::SetDownElement, properties);
    Tarnwick::Order order(&lift, crane.get());
    float consumed = 0;
    ASSERT_EQ(crane->ExecuteOrder(Crane::AttachOrder, &lift, order, consumed), 1);
    ASSERT_TRUE(digger.IsCarriedByCrane());
    EXPECT_FALSE(digger.IsReadyToLeave()) << "on the hook";
    // A frame is the moment at which a returned machine would start its last drive. It must not do
    // so now, as its position belongs to the crane while it hangs there.
    digger.UpdateFrame();
    EXPECT_EQ(sequences.GetSequenceCount(), 0u) << "it drove off the hook";
    ASSERT_EQ(crane->ExecuteOrder(Crane::DropOrder, &lift, order, consumed), 1);
    EXPECT_FALSE(digger.IsReadyToLeave()) << "set down, its lift not yet ended";
    // The finished set-down takes the lift out of the queue by the task id set above. Only this,
    // and not the drop alone, clears the way for leaving.
    brain->OnElementFinished(&lift);
    ASSERT_FALSE(brain->HasVehicleTask(&digger));

    // Orders left, or a machine not handed back, keep it too.
    struct Case {
        const char* what;
        std::function<void()> set, reset;
    };
    // Each case breaks a single condition and restores it, so a condition that was no longer asked
    // for would show up under its own name. The check after the loop proves that nothing was left
    // broken.
    const Case cases[] = {
        {"an order left", [&] { digger.GetOrders().push_back(std::make_shared<Tarnwick::Order>(&lift, &digger)); },
         [&] { digger.GetOrders().clear(); }},
        {"unavailable", [&] { digger.SetAvailable(false); }, [&] { digger.SetAvailable(true); }},
        {"not handed back", [&] { digger.ClearReturned(); }, [&] { digger.MarkReturned(); }},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_FALSE(digger.IsReadyToLeave()) << c.what;
        c.reset();
    }
    ASSERT_TRUE(digger.IsReadyToLeave());
    digger.UpdateFrame();
    ASSERT_EQ(sequences.GetSequenceCount(), 1u);
    const Tarnwick::Sequence* away = sequences.GetSequence(0);
    ASSERT_EQ(away->GetElements().size(), 1u);
    const Tarnwick::SequenceElement* drive = away->GetElements().front();
    EXPECT_EQ(drive->GetPerformer(), &digger);
    EXPECT_EQ(drive->GetTypeId(), uint32_t(Vehicle::MoveElement));
    EXPECT_EQ(drive->GetVector3(Vehicle::MoveTargetProperty), (Tarnwick::Vector3D<float>(5, 0, 195)));
    // Property 14 carries the message that is sent on arrival. Without it the machine would reach
    // the entry and remain in the park's list.
    EXPECT_EQ(drive->GetInt(14), int32_t(Build::MSG_REMOVE_VEHICLE));
    // Starting the drive uses up the permission. Otherwise the next frame would begin a second
    // sequence for a machine that is already on its way out.
    EXPECT_FALSE(digger.IsReadyToLeave()) << "it leaves once";
}
