// The path finder's save record: round trips through the engine's serializer,
// damaged streams, and path nodes.
#include "PathFindingTestSupport.h"
#include <cstring>
#include "PathFinding/PortalSlope.h"
#include "PathFinding/PortalStrap.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

using namespace PathFindingTest;

namespace {

// Writes the shared finder's graph to temporary files and reads it back, both from streams the
// finder made itself and from bytes put together by hand. Save and Load wrap a serializer around a
// callback, while Bytes lays out unmarked streams field by field. BuildGraph fills the finder, and
// Take turns the graph into boxes, kinds and indices, so that states before and after a load
// compare without addresses. The tests act on one finder, so the order of save, reset and load
// within them matters.
constexpr uint32_t Version = 99;

// Mode 1 writes. A later Load of the same file has to pass the same marks setting, or the two
// sides disagree on which words are in the stream.
void Save(const std::string& file, bool marks, const std::function<void(Serializer&)>& body) {
    Serializer s;
    uint32_t version = Version;
    s.Open(file, 1, version);
    s.SetMarksEnabled(marks);
    body(s);
    s.Close();
}

// Mode 0 reads. References are resolved by Close, so callers look at sector pointers after Load
// has returned. When the body throws, Close is skipped and the exception reaches the test.
void Load(const std::string& file, bool marks, const std::function<void(Serializer&)>& body) {
    Serializer s;
    uint32_t version = 0;
    s.Open(file, 0, version);
    s.SetMarksEnabled(marks);
    body(s);
    s.Close();
}

// Hand-made streams, marks off.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // Goes through uint16_t before the shift, so a negative value yields its two's complement
    // bytes: -2 gives fe ff, 300 gives 2c 01.
    Bytes& I16(int16_t v) {
        data.push_back(uint8_t(v));
        data.push_back(uint8_t(uint16_t(v) >> 8));
        return *this;
    }
    Bytes& Box(const GridBox& b) { return I16(b.minX).I16(b.minY).I16(b.minZ).I16(b.maxX).I16(b.maxY).I16(b.maxZ); }
    // Copies the bit pattern instead of converting the value, which lets not-a-number reach the
    // file as it is.
    Bytes& F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return U32(u);
    }
};

class PathSaveTest : public PathFinderTest {
protected:
    // Three sectors in a row, two standard portals, a stair to level 0, a
    // slope and a strap between the first two.
    void BuildGraph() {
        // The order of these calls fixes the indices the tests rely on: sectors 0 to 2 lie on
        // level 100 from left to right, sector 3 is the room on level 0.
        Area(0, 0, 4, 4);
        Area(4, 0, 8, 4);
        Area(8, 0, 12, 4);
        Area(0, 0, 4, 4, 0);
        Finder().RemoveBlock(C(4, 1), Open);
        Finder().RemoveBlock(C(8, 2), Open);
        Finder().AddStairs({C(1, 1), C(1, 2), C(1, 3, 0)}, {0, 1, 0});
        Sector* a = Finder().GetSectors()[0];
        Sector* b = Finder().GetSectors()[1];
        // A portal made by hand needs all three steps: it gets both sectors, both sectors list it,
        // and the finder registers it. CheckInvariants reports one that is missing from either
        // sector's list.
        auto* slope = new PortalSlope();
        for (int i = 0; i < 4; ++i) slope->GetSegment(i) = {3.5f + i * 0.25f, 0, 100, 3.5f + i * 0.25f, 4, 100};
        slope->AttachSector(a);
        slope->AttachSector(b);
        a->AddPortal(slope);
        b->AddPortal(slope);
        Finder().RegisterPortal(slope);
        auto* strap = new PortalStrap();
        strap->AttachSector(a);
        strap->AttachSector(b);
        a->AddPortal(strap);
        b->AddPortal(strap);
        Finder().RegisterPortal(strap);
    }

public:
    struct Snapshot {
        std::vector<GridBox> boxes;
        std::vector<int32_t> kinds;
        std::vector<GridBox> areas;
        std::vector<std::vector<int>> links;    // per sector, its portals' indices
        std::vector<std::pair<int, int>> joins; // per pair portal, its sectors' indices
    };

protected:
    // Casts every listed portal to PortalPair, which holds as long as dynamic connections stay out
    // of the finder's main list. Take must not be used on a graph that breaks this.
    Snapshot Take() {
        Snapshot s;
        s.boxes = SectorBoxes();
        s.areas = PortalAreas();
        for (Portal* p : Finder().GetPortals()) {
            s.kinds.push_back(p->GetKind());
            auto* pair = static_cast<PortalPair*>(p);
            auto index = [](Sector* sector) { return sector ? Finder().GetSectorIndex(sector) : -1; };
            s.joins.push_back({index(pair->GetSectorA()), index(pair->GetSectorB())});
        }
        for (Sector* sector : Finder().GetSectors()) {
            std::vector<int> l;
            for (Portal* p : sector->GetPortals()) l.push_back(Finder().GetPortalIndex(p));
            s.links.push_back(l);
        }
        return s;
    }
};

// Vectors compare element by element, so the same sectors or portals in another order count as a
// different graph.
bool operator==(const PathSaveTest::Snapshot& a, const PathSaveTest::Snapshot& b) {
    return a.boxes == b.boxes && a.kinds == b.kinds && a.areas == b.areas && a.links == b.links && a.joins == b.joins;
}

} // namespace

TEST_F(PathSaveTest, ARoundTripRestoresTheGraphAndRewritesTheSameBytes) {
    BuildGraph();
    Path route;
    Finder().FindPath(C(1, 1), C(10, 3), route, {}); // leaves search stamps behind
    PathNodeStore::GetInstance().Give(route);
    ASSERT_GT(Finder().GetSearchCounter(), 0);
    Snapshot before = Take();
    ASSERT_EQ(before.kinds, (std::vector<int32_t>{0, 0, 1, 2, 3}));

    // The second pass starts from the graph that the first one loaded, so a loaded graph is saved
    // again too.
    for (bool marks : {true, false}) {
        SCOPED_TRACE(marks ? "marks on" : "marks off");
        TempFile first("first.sav"), second("second.sav");
        Save(first.Path(), marks, [](Serializer& s) { Finder().Serialize(s); });
        EXPECT_EQ(Finder().GetSearchCounter(), 0);

        // A different graph, and stale tables on levels the save does not use.
        Finder().Reset(101);
        // This room leaves walls on a level where the saved graph has no sector; after the load
        // that table has to be empty.
        Area(0, 0, 2, 2, 40);
        Area(0, 0, 3, 3);
        Load(first.Path(), marks, [](Serializer& s) { Finder().Serialize(s); });
        EXPECT_TRUE(Take() == before);
        for (Portal* p : Finder().GetPortals()) EXPECT_EQ(p->GetSearchStamp(), 0);
        EXPECT_EQ(Finder().GetSearchCounter(), 0);
        // Every level's table is rebuilt from what was read, level 40 included.
        std::vector<WallSegment> level0;
        Finder().GetSectors()[3]->CollectEdges(level0);
        EXPECT_EQ(Walls(0), level0);
        EXPECT_TRUE(Walls(40).empty());
        // Three rooms with four edges make 12. A door cuts one edge in both rooms it joins, and a
        // cut turns one segment into two: two doors times two rooms adds 4, so 16.
        EXPECT_EQ(Walls(100).size(), 4u * 3 + 4); // each door splits the edge on either side
        EXPECT_EQ(CheckInvariants(Finder()), "");
        auto* stair = static_cast<PortalStair*>(Finder().GetPortals()[2]);
        EXPECT_EQ(stair->GetAccessPoints(), (std::vector<Point>{C(1, 1), C(1, 2), C(1, 3, 0)}));
        EXPECT_EQ(stair->GetAccessFlags(), (std::vector<uint8_t>{0, 1, 0}));
        EXPECT_EQ(stair->GetFactor(), 20.0f);

        // Equal bytes also cover what Take leaves out, such as the slope's crossings.
        Save(second.Path(), marks, [](Serializer& s) { Finder().Serialize(s); });
        EXPECT_EQ(first.Bytes(), second.Bytes());

        // The graph still answers searches.
        Finder().FindPath(C(1, 1), C(10, 3), route, {});
        EXPECT_EQ(route.back()->position, C(10, 3));
        PathNodeStore::GetInstance().Give(route);
    }
}

TEST_F(PathSaveTest, TheRecordBeginsWithItsMarkAndHasNoEndMark) {
    Area(0, 0, 2, 2);
    TempFile file("marks.sav");
    Save(file.Path(), true, [](Serializer& s) {
        Finder().Serialize(s);
        uint32_t sentinel = 0x5eed;
        s.ReadWrite32(sentinel);
    });
    std::vector<uint8_t> bytes = file.Bytes();
    uint32_t mark;
    // The stream opens with the four version bytes, so the record's own mark sits at offset 4.
    std::memcpy(&mark, bytes.data() + 4, 4);
    EXPECT_EQ(mark, Toolbox::HashString("PathFinder"));
    uint32_t sentinel;
    std::memcpy(&sentinel, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(sentinel, 0x5eedu);
    // The last word of the record closes a collection inside it. An end mark of the finder's own
    // would stand here instead.
    std::memcpy(&mark, bytes.data() + bytes.size() - 8, 4);
    EXPECT_EQ(mark, Toolbox::HashString("EndFactoriedCollection"));

    // A stream whose record starts with another mark is refused; the graph is untouched.
    bytes[4] ^= 1;
    file.Write(bytes);
    EXPECT_THROW(Load(file.Path(), true, [](Serializer& s) { Finder().Serialize(s); }), Serializer::InvalidStream);
    EXPECT_EQ(Finder().GetSectorCount(), 1);
    // One that breaks inside the record leaves an empty graph.
    bytes[4] ^= 1;
    // The first flip is undone and the collection's end mark is spoiled instead. It comes after
    // the sectors and portals, so a failure this late has to throw away what was already read.
    bytes[bytes.size() - 8] ^= 1;
    file.Write(bytes);
    EXPECT_THROW(Load(file.Path(), true, [](Serializer& s) { Finder().Serialize(s); }), Serializer::InvalidStream);
    EXPECT_EQ(Finder().GetSectorCount(), 0);
}

TEST_F(PathSaveTest, DamagedStreamsAreRefusedBeforeAnythingIsBuilt) {
    auto graph = [](uint32_t sectors, uint32_t listed, uint32_t kind, uint32_t sectorB, int16_t level,
                    int16_t levels = 1) {
        Bytes b;
        // The argument sets just the announced count; two sector records follow whatever it says.
        b.U32(Version).U32(sectors);
        GridBox first = Box(0, 0, 2, 2, level);
        first.maxZ = int16_t(level + levels);
        b.Box(first).U32(1).U32(listed);
        b.Box(Box(2, 0, 4, 2)).U32(1).U32(0);
        // One portal: its kind, its two sector indices and its area. With sectorB 0 both ends are
        // the first room, while the second room still lists the portal, which makes it a foreign
        // one there.
        b.U32(1).U32(kind).U32(0).U32(sectorB).Box(RunAlongY(2, 0, 2));
        return b.data;
    };
    // Two rooms and a slope between them whose second crossing starts at y0.
    auto slope = [](float y0) {
        Bytes b;
        b.U32(Version).U32(2);
        b.Box(Box(0, 0, 4, 4)).U32(1).U32(0);
        b.Box(Box(4, 0, 8, 4)).U32(1).U32(0);
        // The crossings follow as six floats apiece, start point then end point. y0 goes into the
        // one at x 3.75, which is why the expected error texts begin with that number.
        b.U32(1).U32(Portal::Slope).U32(0).U32(1);
        for (int i = 0; i < 4; ++i)
            b.F32(3.5f + i * 0.25f).F32(i == 1 ? y0 : 0).F32(100).F32(3.5f + i * 0.25f).F32(4).F32(100);
        return b.data;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* text; // part of the error text, or none for a good stream
    } cases[] = {
        {"good", graph(2, 0, 0, 1, 100), nullptr},
        {"huge sector count", graph(0x10000000, 0, 0, 1, 100), "path sectors"},
        {"unknown portal kind", graph(2, 0, 9, 1, 100), "path portal of kind 9"},
        {"portal joins a missing sector", graph(2, 0, 0, 7, 100), "portal joins sector 7 of 2"},
        {"sector lists a missing portal", graph(2, 3, 0, 1, 100), "lists portal 3 of 1"},
        {"sector beyond the levels", graph(2, 0, 0, 1, 300), "path sector Rectangle [0,0,300]"},
        {"portal its sector does not list", graph(2, 0, 0, 0, 100), "lists a foreign portal"},
        // Sectors are one level thick: a grid over all levels would not fit in memory.
        {"sector over two levels", graph(2, 0, 0, 1, 100, 2), "path sector Rectangle [0,0,100].[2,2,102]"},
        {"good slope", slope(0), nullptr},
        // Searches walked such a crossing for ever: a step of 1.0 was lost in its precision.
        {"slope crossing far beyond the cells", slope(-6.2e26f), "path slope Segment [3.750000,-6"},
        {"slope crossing at no number", slope(std::nanf("")), "path slope Segment [3.750000,nan"},
    };
    Bytes shortOne;
    // Cut three bytes short, the portal's area lacks its last number and the high byte of the one
    // before.
    shortOne.data = graph(2, 0, 0, 1, 100);
    shortOne.data.resize(shortOne.data.size() - 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finder().Reset(101);
        // With a room present beforehand, the later check for zero sectors also shows that the old
        // graph is gone.
        Area(0, 0, 9, 9);
        TempFile file("damaged.sav");
        file.Write(c.bytes);
        if (!c.text) {
            Load(file.Path(), false, [](Serializer& s) { Finder().Serialize(s); });
            EXPECT_EQ(Finder().GetSectorCount(), 2);
            EXPECT_EQ(CheckInvariants(Finder()), "");
            continue;
        }
        // Opened by hand instead of through Load, as the same serializer is still needed for the
        // Close after the error.
        Serializer s;
        uint32_t version = 0;
        s.Open(file.Path(), 0, version);
        try {
            Finder().Serialize(s);
            ADD_FAILURE() << "no error";
        } catch (const Stream::FileError& e) {
            EXPECT_NE(e.GetText().find(c.text), std::string::npos) << e.GetText();
        }
        // The refused read marks the stream failed: closing it resolves nothing.
        EXPECT_THROW(s.Close(), Serializer::InvalidStream);
        EXPECT_EQ(Finder().GetSectorCount(), 0);
        EXPECT_TRUE(Finder().GetPortals().empty());
    }
    // A stair whose list announces more points than the file holds.
    Bytes stair;
    stair.U32(Version).U32(2);
    stair.Box(Box(0, 0, 2, 2)).U32(1).U32(0);
    stair.Box(Box(0, 0, 2, 2, 0)).U32(1).U32(0);
    // A portal of kind 1 between sectors 0 and 1 announces 0x10000000 points, but just three more
    // words follow.
    stair.U32(1).U32(1).U32(0).U32(1).U32(0x10000000).U32(0).U32(0).U32(0);
    {
        TempFile file("stair.sav");
        file.Write(stair.data);
        Serializer s;
        uint32_t version = 0;
        s.Open(file.Path(), 0, version);
        try {
            Finder().Serialize(s);
            ADD_FAILURE() << "no error";
        } catch (const Stream::FileError& e) {
            EXPECT_NE(e.GetText().find("stair access points"), std::string::npos) << e.GetText();
        }
        EXPECT_EQ(Finder().GetSectorCount(), 0);
    }
    TempFile file("short.sav");
    file.Write(shortOne.data);
    Serializer s;
    uint32_t version = 0;
    s.Open(file.Path(), 0, version);
    EXPECT_THROW(Finder().Serialize(s), Stream::FileError);
    EXPECT_EQ(Finder().GetSectorCount(), 0);
}

TEST_F(PathSaveTest, PathNodesComeBackWithDefinedValues) {
    Area(0, 0, 4, 4);
    Sector* room = Area(4, 0, 10, 6);
    // Swaps y and z and scales by ten. The second room spans x 4 to 10 and y 0 to 6, so its centre
    // (7, 3, 100) comes out as (70, 100, 30).
    Finder().SetGridToWorldConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x * 10, in.z, in.y * 10);
        return out;
    });
    PathNodeStore& store = PathNodeStore::GetInstance();
    PathNode* placed = store.Take();
    placed->Init(PathNode::StairStep, nullptr, Point(), Point(1, 2, 3), {}, 1.0f);
    // Set after Init, which leaves cost and estimate at 0 for a node without a parent.
    placed->g = 12.5f;
    placed->h = 3.25f;
    placed->sector = room;
    PathNode* loose = store.Take();
    loose->kind = PathNode::Special;
    TempFile file("nodes.sav");
    // The graph is not in this file. It stays alive between Save and Load, so the sector read back
    // can be compared with room by address.
    Save(file.Path(), true, [&](Serializer& s) {
        placed->Serialize(s);
        loose->Serialize(s);
    });
    PathNode* read[2] = {store.Take(), store.Take()};
    read[0]->parent = placed; // stale values a node from the store might carry
    read[0]->removable = false;
    Load(file.Path(), true, [&](Serializer& s) {
        for (PathNode* n : read) n->Serialize(s);
    });
    EXPECT_EQ(read[0]->g, 12.5f);
    EXPECT_EQ(read[0]->h, 3.25f);
    EXPECT_EQ(read[0]->kind, PathNode::StairStep);
    EXPECT_EQ(read[0]->sector, room);
    EXPECT_EQ(read[0]->parent, nullptr);
    EXPECT_EQ(read[0]->position, Point(70, 100, 30)); // the centre of its sector, in world coordinates
    EXPECT_TRUE(read[0]->removable);
    EXPECT_EQ(read[1]->sector, nullptr);
    EXPECT_EQ(read[1]->kind, PathNode::Special);
    EXPECT_EQ(read[1]->position, Point());
    for (PathNode* n : {placed, loose, read[0], read[1]}) store.Give(n);
}

TEST_F(PathSaveTest, DynamicPortalsStayOutOfTheSaveAndRegisterAgain) {
    BuildGraph();
    TempFile without("without.sav"), with("with.sav");
    Save(without.Path(), true, [](Serializer& s) { Finder().Serialize(s); });
    // One reach point on either floor of the first room, so the crane concerns sectors 0 and 3.
    FakeConnection crane({C(1, 1), C(1, 1, 0)});
    Finder().AddPathNode(&crane);
    ASSERT_EQ(crane.GetSectors().size(), 2u);
    Save(with.Path(), true, [](Serializer& s) { Finder().Serialize(s); });
    EXPECT_EQ(with.Bytes(), without.Bytes());
    EXPECT_EQ(crane.GetSectors().size(), 2u); // offered its sectors again after writing
    EXPECT_TRUE(Finder().GetSectors()[0]->HasPortal(&crane));

    // The crane is still registered when the load begins. Afterwards nothing in the graph may
    // refer to it, as it is a local that ends before TearDown clears the finder.
    Load(with.Path(), true, [](Serializer& s) { Finder().Serialize(s); });
    EXPECT_TRUE(Finder().GetDynamicPortals().empty()); // its owner registers it again
    EXPECT_TRUE(crane.GetSectors().empty());
    for (Sector* s : Finder().GetSectors()) EXPECT_FALSE(s->HasPortal(&crane));
}
