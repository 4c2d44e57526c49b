/*
 * Checks how actor model files become ActorModelEx records and how a handler uses them for loads,
 * costs and saves. A test writes a model as XML, fetches it through ActorModelExRegistry, which
 * parses a name on first use and keeps the result, and compares capacities, costs, meshes,
 * functions and placements. Tests with a TestHandler then load such a model into it and change its
 * load, or send it through the save stream. The registry and the path finder are shared by the
 * tests, so both are reset around their use.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "LogReader.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "PathFinding/PathFinder.h"
#include "ProgramWide.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// The registry keeps a model once it is read. Two tests write different models named Porter, so
// without clearing it the second would get the first one's figures.
struct Handlers : ::testing::Test {
    LogisticsFixture f;
    void SetUp() override { ActorModelExRegistry::GetInstance().Clear(); }
    void TearDown() override { ActorModelExRegistry::GetInstance().Clear(); }
};

} // namespace

TEST_F(Handlers, CostsCapacitiesAndFillMeshes) {
    WriteModel("Bare", "");
    // M2 is handled twice on purpose. The second HANDLED replaces the first as a whole, with its
    // meshes, instead of adding to it.
    WriteModel("Digger", R"(<COST horizontal="2"/>
        <HANDLED category="M2" quantity="5"/><MESH filled_ratio="1" name="old.mesh"/>
        <HANDLED category="M2" quantity="8" relieve_limit="0.5" limit_included="false"/>
        <MESH filled_ratio="1.0" name="full.mesh"/><MESH filled_ratio="0.25" name="quarter.mesh"/>
        <MESH filled_ratio="0.5" name="half.mesh"/>
        <HANDLED category="Waste" quantity="70000" relieve_limit="0.8"/>)");
    ActorModelExRegistry& registry = ActorModelExRegistry::GetInstance();
    const ActorModelEx& bare = registry.Get("Bare");
    for (int c = 0; c < HandlingCategoryCount; ++c) EXPECT_EQ(bare.GetCapacity(c), 0);
    // Without a COST element each direction costs 1, so distance alone decides.
    EXPECT_FLOAT_EQ(bare.horizontal.value, 1.0f);
    EXPECT_FLOAT_EQ(bare.downward.value, 1.0f);

    const ActorModelEx& digger = registry.Get("Digger");
    EXPECT_FLOAT_EQ(digger.horizontal.value, 2.0f);
    EXPECT_FLOAT_EQ(digger.upward.value, 1.0f);
    EXPECT_FLOAT_EQ(digger.downward.value, 1.0f);
    const ActorModelEx::CategoryRecord& m2 = digger.GetCategory(M2);
    EXPECT_EQ(m2.capacity, 8);
    EXPECT_FLOAT_EQ(m2.relieveLimit, 0.5f);
    EXPECT_FALSE(m2.limitIncluded);
    ASSERT_EQ(m2.fillMeshes.size(), 3u); // the first HANDLED's mesh went with it
    // The file lists the ratios 1.0, 0.25, 0.5, and the record holds them in rising order; the
    // search for a load's mesh depends on that order.
    EXPECT_EQ(m2.fillMeshes[0].name, "quarter.mesh");
    EXPECT_EQ(m2.fillMeshes[1].name, "half.mesh");
    EXPECT_EQ(m2.fillMeshes[2].name, "full.mesh");
    // 70000 does not fit into 16 bits and wraps to 4464; it is neither clamped nor refused.
    EXPECT_EQ(digger.GetCapacity(Waste), 70000 - 65536); // kept to 16 bits
    EXPECT_TRUE(digger.GetCategory(Waste).limitIncluded);

    // Read once: a changed file is not read again.
    WriteModel("Bare", R"(<HANDLED category="M1" quantity="3"/>)");
    // The new file would give M1 a capacity of 3. The 0 shows that the answer came from the model
    // kept at the first Get.
    EXPECT_EQ(registry.Get("Bare").GetCapacity(M1), 0);
}

TEST_F(Handlers, CostsAbsentAreOneAndAVerticalCostIsTheUpwardAndDownwardOne) {
    struct Case {
        const char* cost;
        float horizontal, upward, downward;
    };
    // vertical wins over upward and downward when it is present: in the third row 4 and 5 give way
    // to 0.5. Without it the two are taken separately, and what is absent stays at 1.
    const Case cases[] = {{R"(horizontal="2")", 2, 1, 1},
                          {R"(horizontal="2" vertical="3")", 2, 3, 3},
                          {R"(upward="4" downward="5" vertical="0.5")", 1, 0.5f, 0.5f},
                          {R"(upward="4" downward="5")", 1, 4, 5}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a new name, because the registry would answer a repeated one from its
        // first file.
        const std::string name = "Cost" + std::to_string(n++);
        WriteModel(name, std::string("<COST ") + c.cost + "/>");
        const ActorModelEx& model = ActorModelExRegistry::GetInstance().Get(name);
        EXPECT_FLOAT_EQ(model.horizontal.value, c.horizontal) << c.cost;
        EXPECT_FLOAT_EQ(model.upward.value, c.upward) << c.cost;
        EXPECT_FLOAT_EQ(model.downward.value, c.downward) << c.cost;
    }
}

TEST_F(Handlers, FunctionsAttachmentsPlacementsAndTheFillMeshOfALoad) {
    // Elements belong to the one before them: meshes and attachments go to the last HANDLED,
    // placements to the last FUNCTION. Here load gets both placements and place gets none.
    WriteModel("Hand", R"(<HANDLED category="M1" quantity="10"/>
        <MESH filled_ratio="1.0" name="full.mesh"/><MESH filled_ratio="0.25" name="quarter.mesh"/>
        <MESH filled_ratio="0.5" name="half.mesh"/>
        <ATTACHMENT attach="Bip01 R Hand"/><ATTACHMENT attach="Bip01 L Hand"/>
        <ATTACHMENT action="upright,bag,wait" offset="0,1,0" attach="Bip01 Spine"/>
        <FUNCTION name="load" category="M1|Waste" animation="upright,work,load" particle="Dust,Smoke"/>
        <PLACEMENT position_offset="0,0,500" direction="0,0,1"/><PLACEMENT position_offset="10,0,0"/>
        <FUNCTION name="place" category="M2"/>)");
    const ActorModelEx& hand = ActorModelExRegistry::GetInstance().Get("Hand");
    for (int category = 0; category < HandlingCategoryCount; ++category)
        EXPECT_EQ(hand.FunctionAcceptsCategory(ActorModelEx::Load, category), category == M1 || category == Waste);
    EXPECT_THROW(hand.FunctionAcceptsCategory(ActorModelEx::Load, 6), std::out_of_range);
    // Started with marker values to show what the call leaves alone: place has no animation, so
    // the three strings must come back unchanged.
    std::string posture = "p", state = "s", action = "a", particle = "none";
    hand.GetFunctionAnimation(ActorModelEx::Place, posture, state, action);
    EXPECT_EQ(posture + state + action, "psa");
    hand.GetFunctionAnimation(ActorModelEx::Load, posture, state, action);
    EXPECT_EQ(posture + "," + state + "," + action, "upright,work,load");
    EXPECT_FALSE(hand.HasFunctionParticle(ActorModelEx::Place));
    hand.GetFunctionParticle(ActorModelEx::Load, particle);
    EXPECT_EQ(particle, "Dust");

    const ActorModelEx::CategoryRecord& m1 = hand.GetCategory(M1);
    EXPECT_EQ(m1.defaultAttachment.attach, "Bip01 L Hand") << "the later default replaces the earlier";
    // An attachment with an action is kept in this list, and one without becomes the default. Of
    // the three in the file, only the one for the spine is listed here.
    ASSERT_EQ(m1.attachments.size(), 1u);
    EXPECT_EQ(m1.attachments[0].animation.state, "bag");
    EXPECT_EQ(ActorModelEx::GetAttachPoint(m1), "Bip01 L Hand") << "a record without its handler";
    // The mesh is the first whose ratio is not below the load's: 4 of 10 is 0.4 and takes the 0.5
    // mesh, 2 of 10 takes the 0.25 one. 11 of 10 exceeds the largest ratio and gets no mesh.
    const std::pair<int32_t, const char*> loads[] = {
        {4, "half.mesh"}, {10, "full.mesh"}, {2, "quarter.mesh"}, {11, ""}};
    for (const auto& [quantity, mesh] : loads) {
        EXPECT_EQ(ActorModelEx::HasFillMeshFor(m1, quantity), *mesh != 0) << quantity;
        EXPECT_EQ(ActorModelEx::GetFillMesh(m1, quantity), mesh) << quantity;
    }
    EXPECT_FALSE(ActorModelEx::HasFillMeshFor(hand.GetCategory(M2), 0)) << "a category it cannot carry";

    // The first placement's spot is off the path finder's sectors: the second is
    // taken, turned by the direction; without placements the point stays.
    Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    finder.Reset(101);
    // World (x, height, z) to the grid's (x, z, level), the ground as level 100.
    finder.SetWorldToGridConverter(
        [](Tarnwick::PathFinding::Point& out, const Tarnwick::PathFinding::Point& w) -> Tarnwick::PathFinding::Point& {
            // The world's height is its second coordinate, while the grid wants x and z first, so
            // z moves forward and the level is fixed.
            out = Tarnwick::PathFinding::Point(w.x, w.z, 100);
            return out;
        });
    // Walkable from x 0 to 40 and z 0 to 15, which leaves the work point itself, at z = 20,
    // outside.
    finder.AddWalkableArea({0, 0, 0}, {40, 0, 15});
    // Facing east turns an offset along z into one along x. The first placement, 500 ahead, lands
    // at x = 520. The second, 10 to the side, lands at z = 20 - 10 = 10, inside the area.
    const ActorModelEx::Point at(20, 0, 20), east(1, 0, 0);
    // These two make sure of the setup: the second spot has a sector and the first has none, so
    // the choice below cannot come about by chance.
    ASSERT_TRUE(finder.HasSectorAt({20, 0, 10}));
    ASSERT_FALSE(finder.HasSectorAt({520, 0, 20}));
    ActorModelEx::Point spot, facing;
    hand.GetPlacement(ActorModelEx::Load, at, east, spot, facing);
    EXPECT_NEAR(spot.x, 20, 0.01);
    EXPECT_NEAR(spot.z, 10, 0.01);
    // The chosen placement gives no direction in the file, so the facing comes back as zero and
    // not as the direction passed in.
    EXPECT_NEAR(facing.x, 0, 0.01);
    EXPECT_NEAR(facing.z, 0, 0.01);
    finder.Clear();
    // A finder without any area leaves no spot walkable, which forces the fallback to the first
    // placement, whose own direction is turned to the east as well.
    finder.Reset(101);
    hand.GetPlacement(ActorModelEx::Load, at, east, spot, facing);
    EXPECT_NEAR(spot.x, 520, 0.01) << "no spot qualifies: the first";
    EXPECT_NEAR(facing.x, 1, 0.01);
    // place has no placements, so point and direction are passed through as given.
    hand.GetPlacement(ActorModelEx::Place, at, east, spot, facing);
    EXPECT_EQ(spot.x, 20);
    EXPECT_EQ(facing.x, 1);
    finder.Clear();
    // The finder outlives this test, so the converter is taken out again once its areas are
    // cleared.
    finder.SetWorldToGridConverter(nullptr);
}

TEST_F(Handlers, FaultsInModelFiles) {
    WriteModel("MeshFirst", R"(<MESH filled_ratio="1" name="a.mesh"/><HANDLED category="M1" quantity="3"/>)");
    WriteModel("BadCategory", R"(<HANDLED category="M7" quantity="3"/>)");
    ActorModelExRegistry& registry = ActorModelExRegistry::GetInstance();
    EXPECT_THROW(registry.Get("MeshFirst"), Tarnwick::ZobrelError);
    // The message must name the rule, the element and the file, since that is what somebody
    // mending a model has to go by.
    EXPECT_NE(ReadLog().find("A MESH must follow its HANDLED element (element MESH of Models/Actors/MeshFirst.xml)"),
              std::string::npos);
    EXPECT_THROW(registry.Get("BadCategory"), Tarnwick::ZobrelError);
    EXPECT_NE(ReadLog().find("Unknown handling category M7 (element HANDLED of Models/Actors/BadCategory.xml)"),
              std::string::npos);
    // A model that fails to load is not kept, not even in part, so Has cannot report a half-read
    // one.
    EXPECT_FALSE(registry.Has("MeshFirst"));
    // Each model breaks one rule: an attachment without a HANDLED, a placement without a FUNCTION,
    // an unknown function, and a list where one unknown category spoils the valid M1 next to it.
    const std::pair<const char*, const char*> misplaced[] = {
        {"AttachFirst", R"(<ATTACHMENT attach="hand"/>)"},
        {"PlaceFirst", R"(<PLACEMENT position_offset="1,0,0"/>)"},
        {"NoSuchFunction", R"(<FUNCTION name="juggle" category="M1"/>)"},
        {"NoSuchCategory", R"(<FUNCTION name="load" category="M1|M9"/>)"},
    };
    for (const auto& [name, text] : misplaced) {
        WriteModel(name, text);
        EXPECT_ANY_THROW(registry.Get(name)) << name;
        EXPECT_FALSE(registry.Has(name)) << name;
    }
    EXPECT_ANY_THROW(registry.Get("Missing"));
    // Names from data and saves become paths: plain file names only.
    for (const char* name : {"../Bare", "Actors/Bare", "..", "", "a\\b", "/etc/passwd"}) {
        // Either slash, a bare .. and the empty name are refused.
        EXPECT_FALSE(ActorModelExRegistry::IsPlainFileName(name)) << name;
        EXPECT_THROW(registry.Get(name), Tarnwick::Error) << name;
    }
    // A dot within a name is allowed, so the check must not simply reject dots.
    EXPECT_TRUE(ActorModelExRegistry::IsPlainFileName("Truck.v2"));
}

TEST_F(Handlers, LoadAllReadsTheDemoModels) {
    // As the game finds its data: the folder through the search folders.
    ActorModelExRegistry& registry = ActorModelExRegistry::GetInstance();
    {
        // The search folders are needed only while the files are read; the checks after the block
        // use models already kept by the registry.
        ScopedSearchPaths paths;
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        EXPECT_NO_THROW(registry.LoadAll());
    }
    // Has does not load anything, so it shows that LoadAll really read these models.
    for (const char* model : {"Worker", "Wheelbarrow", "Truck", "Crane"}) EXPECT_TRUE(registry.Has(model)) << model;
    EXPECT_GT(registry.Get("Crane").GetCapacity(M1), 0);
    EXPECT_EQ(registry.Get("Worker").GetCapacity(M1), 0);
    // Without these logistics links the crane with no node: no route goes through it.
    for (int function : {ActorModelEx::Load, ActorModelEx::Unload, ActorModelEx::Place})
        for (int category : {M1, M2})
            EXPECT_TRUE(registry.Get("Crane").FunctionAcceptsCategory(function, category))
                << function << " " << category;
    EXPECT_FALSE(registry.Get("Truck").GetCategory(4).fillMeshes.empty());
    EXPECT_TRUE(registry.Get("Truck").FunctionAcceptsCategory(ActorModelEx::UnloadVehicle, M1));
    EXPECT_EQ(registry.Get("Truck").GetCategory(Waste).defaultAttachment.attach, "dumpster");
    EXPECT_FALSE(registry.Get("Worker").GetPlacements(ActorModelEx::Load).empty());
}

TEST_F(Handlers, LoadsAndMoveCosts) {
    WriteModel("Porter", R"(<COST horizontal="1" upward="3" downward="2"/><HANDLED category="M2" quantity="4"/>)");
    TestHandler handler(*f.logistics, "Porter");
    handler.LoadModel(true);
    // Loading twice must not register the handler twice, which the count of 1 confirms; a second
    // entry would offer it twice to the search for routes.
    handler.LoadModel(true);
    EXPECT_EQ(std::count(f.logistics->GetHandlers().begin(), f.logistics->GetHandlers().end(), &handler), 1);
    // The handler's own records point back to it, unlike a record fetched from the registry.
    EXPECT_EQ(handler.GetModel().GetCategory(M2).owner, &handler);
    EXPECT_FLOAT_EQ(handler.GetUpwardCost().value, 3.0f);

    // At capacity 4 a quantity of 4 is one trip and 5 is two, so 10 becomes 20. A height of 2
    // takes the upward cost, 2 * 3 = 6, and -2 the downward one, 2 * 2 = 4.
    const struct {
        float distance, height;
        int category;
        int32_t quantity;
        bool finite;
        float cost;
    } moves[] = {
        {10, 0, M2, 4, true, 10}, {10, 0, M2, 5, true, 20},                           // two trips
        {0, 2, M2, 1, true, 6},   {0, -2, M2, 1, true, 4},  {10, 0, M1, 1, false, 0}, // no capacity
        {10, 0, M2, 0, true, 0},
    };
    for (const auto& m : moves) {
        HandlingCost cost = handler.EvaluateMoveCost(m.distance, m.height, m.category, m.quantity);
        EXPECT_EQ(!cost.infinite, m.finite) << m.distance << " " << m.height << " " << m.quantity;
        if (m.finite) {
            EXPECT_FLOAT_EQ(cost.value, m.cost) << m.distance << " " << m.height << " " << m.quantity;
        }
    }
    // The height is the origin's less the destination's: going up uses the
    // downward cost, going down the upward one.
    EXPECT_FLOAT_EQ(handler.EvaluateTransportCost(Point(0, 5, 0), Point(3, 6, 4), M2, 4).value, 5.0f + 2.0f);
    EXPECT_FLOAT_EQ(handler.EvaluateTransportCost(Point(3, 6, 4), Point(0, 5, 0), M2, 4).value, 5.0f + 3.0f);

    // Loads: one material at a time.
    EXPECT_TRUE(handler.AddLoad(Cement, 3));
    // This brings the load to 5 with a capacity of 4: AddLoad does not check the capacity, so
    // callers have to ask for the free capacity first.
    EXPECT_TRUE(handler.AddLoad(Cement, 2));
    EXPECT_EQ(handler.GetCarriedQuantity(), 5);
    EXPECT_EQ(handler.GetLoadCategory(), M2);
    EXPECT_EQ(handler.GetCarriedQuantityOf(Steel), 0);
    EXPECT_FALSE(handler.RemoveLoad(Steel, 5)); // not what it carries
    EXPECT_EQ(handler.GetCarriedQuantity(), 5);
    EXPECT_TRUE(handler.RemoveLoad(Cement, 4));
    EXPECT_EQ(handler.GetCarriedQuantityOf(Cement), 1);
    EXPECT_TRUE(handler.RemoveLoad(Cement, 1));
    EXPECT_TRUE(handler.IsEmpty());
    // The last unit taken resets material and category too, or the emptied handler would still
    // count as bound to Cement.
    EXPECT_EQ(handler.GetLoadMaterial(), MaterialNone);
    EXPECT_EQ(handler.GetLoadCategory(), HandlingCategoryNone);
    handler.AddLoad(Cement, 2);
    // Taking more than is there stops at 0 and does not leave a negative quantity.
    handler.RemoveLoad(Cement, 9);
    EXPECT_EQ(handler.GetCarriedQuantity(), 0);
    EXPECT_EQ(handler.GetLoadMaterial(), MaterialNone);

    handler.Deactivate();
    // After deactivation neither logistics nor the messenger may hold the handler, as both would
    // keep a pointer to an object about to be destroyed.
    EXPECT_FALSE(f.logistics->IsRegisteredHandler(&handler));
    EXPECT_FALSE(Tarnwick::Messenger::GetInstance().IsSubscribed(&handler));
}

TEST_F(Handlers, FreeCapacityStopsAtTheRelieveLimit) {
    WriteModel("Hod", R"(<HANDLED category="M2" quantity="10" relieve_limit="0.5"/>
                        <HANDLED category="Waste" quantity="10" relieve_limit="0.5" limit_included="false"/>)");
    TestHandler handler(*f.logistics, "Hod");
    handler.LoadModel(false);
    EXPECT_FALSE(handler.IsRegistered());
    // Both limits lie at 10 * 0.5 = 5. For M2 the limit is included, so 5 already leaves no room;
    // for Waste it is not, so 5 still leaves 5 and only 6 leaves none.
    const struct {
        int category;
        int32_t load;
        int32_t free;
    } cases[] = {{M2, 0, 10}, {M2, 4, 6}, {M2, 5, 0}, {Waste, 5, 5}, {Waste, 6, 0}, {M1, 0, 0}};
    for (const auto& c : cases) {
        // Clears whatever the last case left, by naming the material now carried; another material
        // would be refused.
        handler.RemoveLoad(handler.GetLoadMaterial(), 1000);
        const int32_t material = c.category == Waste ? SortedWaste : Cement;
        if (c.load) handler.AddLoad(material, c.load);
        EXPECT_EQ(handler.GetFreeCapacity(c.category), c.free) << c.category << " " << c.load;
    }
    // Carrying one category leaves no room for another.
    handler.AddLoad(SortedWaste, 1);
    EXPECT_EQ(handler.GetFreeCapacity(M2), 0);
}

TEST_F(Handlers, SaveRoundTrip) {
    WriteModel("Porter", R"(<HANDLED category="M2" quantity="4"/>)");
    TestHandler handler(*f.logistics, "Porter"), partner(*f.logistics, "Porter");
    handler.LoadModel(true);
    handler.AddLoad(Cement, 3);
    handler.SetExchangePartner(&partner);
    handler.SetExchangeReady(true);
    handler.SetCurrentTransaction(77);
    ReferenceSerializer tables;
    // References are saved as positions in these tables: the partner stands at 0, which is the
    // number written for it below.
    tables.handlers = {&partner, &handler};
    Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { handler.Serialize(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Hash;
    using Tarnwick::Fakes::Le32;
    // The order of the fields is the save format: material, category, quantity, two flag bytes,
    // the partner as a record of its own, and the transaction. Changing it would make existing
    // saves unreadable.
    EXPECT_EQ(bytes, Cat({{99, 0, 0, 0, 1},
                          Hash("IMaterialHandler"),
                          Le32(Cement),
                          Le32(M2),
                          Le32(3),
                          {1, 1},
                          Hash("IMaterialHandler"),
                          Le32(0),
                          Hash("EndIMaterialHandler"),
                          Le32(77),
                          Hash("EndIMaterialHandler")}));

    TestHandler loaded(*f.logistics, "Porter");
    // Read with the same tables, since position 0 has to lead back to the same partner.
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetCarriedQuantityOf(Cement), 3);
    EXPECT_EQ(loaded.GetLoadCategory(), M2);
    EXPECT_EQ(loaded.GetExchangePartner(), &partner);
    EXPECT_TRUE(loaded.IsExchangeReady());
    EXPECT_EQ(loaded.GetCurrentTransaction(), 77);
    // A handler record only goes through the game's save stream.
    Tarnwick::Serializer plain;
    // A plain Serializer is refused by an exception and not silently accepted, as it has no tables
    // to resolve the partner with.
    EXPECT_THROW(loaded.Serialize(plain), Tarnwick::Serializer::InvalidStream);
}
