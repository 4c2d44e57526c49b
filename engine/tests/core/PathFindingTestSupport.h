/*
 * Gives the path-finding tests a known starting state and ways to judge a graph from outside.
 * PathFinderTest empties the one shared finder around a test, Area and the box and point builders
 * fill it, and TempFile and DumpLines carry bytes and texts through real files. CheckInvariants
 * goes through the sector and portal lists and returns its findings as text. CellGraph turns a
 * finished graph into a grid of cells with doors, which CheckPathWalkable uses to follow a path
 * cell by cell.
 */
#pragma once
// Shared set-up for the path-finding tests: a clean path finder per test,
// small builders and a checker of the graph's invariants.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/PortalMultipleConnection.h"
#include "PathFinding/PortalStair.h"
#include "PathFinding/PortalStandard.h"
#include "PathFinding/Sector.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"

namespace PathFindingTest {

using namespace Tarnwick;
using namespace Tarnwick::PathFinding;

inline SideFlags Flags(int f0, int f1, int f2, int f3) {
    return SideFlags{uint8_t(f0), uint8_t(f1), uint8_t(f2), uint8_t(f3)};
}
inline const SideFlags Open = Flags(0, 0, 0, 0);
inline const SideFlags Closed = Flags(1, 1, 1, 1);

// Upper bounds are exclusive: Box(0, 0, 2, 2) covers cells 0 and 1 in x and y on level 100 and
// ends at level 101.
inline GridBox Box(int x0, int y0, int x1, int y1, int z = 100) {
    return GridBox(int16_t(x0), int16_t(y0), int16_t(z), int16_t(x1), int16_t(y1), int16_t(z + 1));
}
// Has no extent in x, as a door lies on the border between two cells. RunAlongY(5, 3, 4) is the
// opening between cells (4, 3) and (5, 3).
inline GridBox RunAlongY(int x, int y0, int y1, int z = 100) {
    return GridBox(int16_t(x), int16_t(y0), int16_t(z), int16_t(x), int16_t(y1), int16_t(z + 1));
}
inline GridBox RunAlongX(int y, int x0, int x1, int z = 100) {
    return GridBox(int16_t(x0), int16_t(y), int16_t(z), int16_t(x1), int16_t(y), int16_t(z + 1));
}
// The centre of a cell.
inline Point C(int x, int y, int z = 100) { return Point(x + 0.5f, y + 0.5f, float(z)); }

// One finder serves the whole process, so what a test leaves in it would be seen by the next.
inline PathFinder& Finder() { return PathFinder::GetInstance(); }

inline std::vector<GridBox> SectorBoxes() {
    std::vector<GridBox> boxes;
    for (Sector* s : Finder().GetSectors()) boxes.push_back(s->GetBox());
    return boxes;
}
inline bool HasBox(const GridBox& b) {
    auto boxes = SectorBoxes();
    return std::find(boxes.begin(), boxes.end(), b) != boxes.end();
}
inline std::vector<PortalStandard*> StandardPortals() {
    std::vector<PortalStandard*> out;
    for (Portal* p : Finder().GetPortals())
        if (p->GetKind() == Portal::Standard) out.push_back(static_cast<PortalStandard*>(p));
    return out;
}
inline std::vector<GridBox> PortalAreas() {
    std::vector<GridBox> out;
    for (PortalStandard* p : StandardPortals()) out.push_back(p->GetArea());
    return out;
}
inline bool HasPortalArea(const GridBox& area) {
    auto areas = PortalAreas();
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}
inline std::vector<WallSegment> Walls(int level = 100) { return Finder().GetWallTable(level); }

// Reads what the exception log holds so far.
inline std::string ReadExceptionLog() {
    ExceptionLog::GetInstance().Flush();
    std::ifstream in(ExceptionLog::FileName(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file in a folder of its own that goes with the object.
class TempFile {
public:
    explicit TempFile(const std::string& name) {
        // The process id keeps parallel runs apart and the counter keeps the objects of one run
        // apart, so two files of the same name can exist at once.
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("tarnwick-path-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / name).string();
    }
    ~TempFile() { std::filesystem::remove_all(m_dir); }
    const std::string& Path() const { return m_path; }
    std::vector<uint8_t> Bytes() const {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path m_dir;
    std::string m_path;
};

// The texts a dump writes, one per line writer call.
template <typename F>
std::vector<std::string> DumpLines(F&& dump) {
    TempFile file("dump.txt");
    {
        Stream log;
        log.Open(file.Path(), 1);
        dump(log);
        log.Close();
    }
    std::ifstream in(file.Path(), std::ios::binary);
    std::vector<std::string> lines;
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Each text is followed by one '\n'; a text "\n" shows as an empty line pair.
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // For the texts a, a lone newline and b the file holds a, three newlines and b. After a
        // the scan stands on the second newline with another behind it, so both are taken as one
        // text and it goes on at b.
        if (end == start && end + 1 < all.size() && all[end + 1] == '\n') {
            lines.push_back("\n");
            start = end + 2;
            continue;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string Hex(const void* p) {
    std::ostringstream s;
    s << std::hex << reinterpret_cast<uintptr_t>(p);
    return s.str();
}

// A fresh path finder with 101 levels and no conversions.
class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Finder().Clear();
        Finder().SetWorldToGridConverter(nullptr);
        Finder().SetGridToWorldConverter(nullptr);
        Finder().SetSegmentTest(nullptr);
        // Gives levels 0 to 100, so the builders' default level 100 is the topmost.
        Finder().Reset(101);
    }
    void TearDown() override {
        // Nodes of a path count as held by the shared store, and a test of that store begins by
        // expecting none. The converters and the segment test are dropped below because they may
        // refer to a test's locals.
        PathNodeStore::GetInstance().Give(path);
        Finder().Clear();
        Finder().SetWorldToGridConverter(nullptr);
        Finder().SetGridToWorldConverter(nullptr);
        Finder().SetSegmentTest(nullptr);
    }
    Sector* Area(int x0, int y0, int x1, int y1, int z = 100) {
        Finder().AddWalkableArea(Point(float(x0), float(y0), float(z)), Point(float(x1), float(y1), float(z)));
        // Finds the sector through the centre of the lowest corner cell, as the corner point
        // itself lies on the border to other cells.
        return Finder().SectorAt(C(x0, y0, z));
    }
    std::vector<Point> Positions() const {
        std::vector<Point> out;
        for (PathNode* n : path) out.push_back(n->position);
        return out;
    }
    Path path;
};

// A moving connection as a crane has one: kind 4, it concerns the sectors
// whose box holds one of its reach points and pushes a kind 5 node, factor
// 10, into each listed sector on another level.
class FakeConnection : public PortalMultipleConnection {
public:
    explicit FakeConnection(std::vector<Point> reach) : PortalMultipleConnection(Dynamic), m_reach(std::move(reach)) {}
    bool ConcernsSector(Sector* s) override {
        for (const Point& p : m_reach)
            if (s->HoldsPoint(p)) return true;
        return false;
    }
    void OnSectorCreated(Sector* s) override {
        // A sector that is listed already is ignored, so it cannot appear twice. The connection's
        // list and the sector's own list change together, here and in OnSectorRemoved.
        if (Connects(s)) return;
        m_sectors.push_back(s);
        s->AddPortal(this);
    }
    void OnSectorRemoved(Sector* s) override {
        // Null means every sector. The loop works on a copy because it erases from m_sectors as it
        // goes.
        std::vector<Sector*> which = s ? std::vector<Sector*>{s} : m_sectors;
        for (Sector* t : which) {
            t->RemovePortal(this);
            m_sectors.erase(std::remove(m_sectors.begin(), m_sectors.end(), t), m_sectors.end());
        }
    }
    void Detach(Sector*) override {}
    void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) override;

private:
    std::vector<Point> m_reach;
};

inline void FakeConnection::Expand(PathQueue& queue, PathNode* node, const Point& goal,
                                   const PathSearchSettings& settings) {
    for (Sector* s : m_sectors) {
        if (!node->sector || s->GetBox().minZ == node->sector->GetBox().minZ) continue;
        for (const Point& where : m_reach) {
            if (!s->HoldsPoint(where)) continue;
            PathNode* n = queue.TakeNode();
            n->Init(PathNode::Special, node, goal, where, settings, 10.0f);
            // Init is not told the sector, so it is set before the node is queued. The first reach
            // point inside the sector decides; going on would add a second node for the same
            // sector.
            n->sector = s;
            queue.Push(n);
            break;
        }
    }
}

// Cell-level reading of the graph, independent of the search: which cells are
// walkable, which neighbouring cells a step may join, and which sectors a
// flood fill over doors and stairs reaches.
class CellGraph {
public:
    explicit CellGraph(const PathFinder& finder) {
        const auto& sectors = finder.GetSectors();
        if (sectors.empty()) return;
        GridBox all = sectors[0]->GetBox();
        for (Sector* s : sectors) {
            const GridBox& b = s->GetBox();
            all.minX = std::min(all.minX, b.minX), all.minY = std::min(all.minY, b.minY);
            all.minZ = std::min(all.minZ, b.minZ), all.maxX = std::max(all.maxX, b.maxX);
            all.maxY = std::max(all.maxY, b.maxY), all.maxZ = std::max(all.maxZ, b.maxZ);
        }
        m_x0 = all.minX, m_y0 = all.minY, m_z0 = all.minZ;
        m_w = all.maxX - all.minX, m_h = all.maxY - all.minY, m_d = all.maxZ - all.minZ;
        // A dense grid over the bounding box: rooms of 10 by 8 cells on levels 0 and 100 take 10 *
        // 8 * 101 = 8080 entries, most of them -1.
        m_owner.assign(size_t(m_w) * m_h * m_d, -1);
        m_doors.assign(m_owner.size(), 0);
        m_links.resize(sectors.size());
        for (size_t i = 0; i < sectors.size(); ++i) {
            m_index[sectors[i]] = int(i);
            const GridBox& b = sectors[i]->GetBox();
            for (int z = b.minZ; z < b.maxZ; ++z)
                for (int y = b.minY; y < b.maxY; ++y)
                    for (int x = b.minX; x < b.maxX; ++x) m_owner[size_t(At(x, y, z))] = int(i);
        }
        // Doors and stairs are the kinds that become links. Slopes, straps and dynamic portals are
        // left out, so sectors joined by those alone read as unconnected.
        for (Portal* p : finder.GetPortals()) {
            if (p->GetKind() == Portal::Standard) {
                auto* ps = static_cast<PortalStandard*>(p);
                const GridBox& a = ps->GetArea();
                // A door is stored at the cell before the border: an area at x = 5, y 3 to 4 sets
                // bit 1 on cell (4, 3).
                if (ps->RunsAlongY())
                    for (int y = a.minY; y < a.maxY; ++y) AddDoor(a.minX - 1, y, 1, a.minZ);
                else
                    for (int x = a.minX; x < a.maxX; ++x) AddDoor(x, a.minY - 1, 2, a.minZ);
            } else if (p->GetKind() == Portal::Stair) {
                // The search joins a stair's two sectors, whatever their cells.
                auto* st = static_cast<PortalStair*>(p);
                auto a = m_index.find(st->GetSectorA()), b = m_index.find(st->GetSectorB());
                if (a != m_index.end() && b != m_index.end()) Link(a->second, b->second);
            }
        }
    }
    bool Walkable(int x, int y, int z) const { return Owner(x, y, z) >= 0; }
    // A step between two side-by-side cells.
    bool Joined(int x0, int y0, int x1, int y1, int z) const {
        int a = Owner(x0, y0, z), b = Owner(x1, y1, z);
        if (a < 0 || b < 0) return false;
        if (a == b) return true;
        // Doors are held by the lower cell, so a step from (5, 3) to (4, 3) is turned round and
        // asked of (4, 3).
        if (x1 < x0 || y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        return (m_doors[size_t(At(x0, y0, z))] & (x1 > x0 ? 1 : 2)) != 0;
    }
    // The flood fill: can a walk from one sector reach the other?
    bool Reaches(const Sector* from, const Sector* to) {
        // Labelled on the first question and then kept, as this graph does not follow later
        // changes in the finder. A sector it did not see when it was built makes at() throw.
        if (m_component.empty()) Label();
        return m_component[size_t(m_index.at(from))] == m_component[size_t(m_index.at(to))];
    }

private:
    bool Inside(int x, int y, int z) const {
        return x >= m_x0 && y >= m_y0 && z >= m_z0 && x < m_x0 + m_w && y < m_y0 + m_h && z < m_z0 + m_d;
    }
    // x runs fastest, then y, then z. With origin 0, width 10 and height 8, cell (3, 2, 1) is at
    // (1 * 8 + 2) * 10 + 3 = 103. Valid for cells that pass Inside.
    int At(int x, int y, int z) const { return ((z - m_z0) * m_h + (y - m_y0)) * m_w + (x - m_x0); }
    int Owner(int x, int y, int z) const { return Inside(x, y, z) ? m_owner[size_t(At(x, y, z))] : -1; }
    void Link(int a, int b) {
        m_links[size_t(a)].push_back(b);
        m_links[size_t(b)].push_back(a);
    }
    // A door from (x, y) to its +x (bit 1) or +y (bit 2) neighbour.
    void AddDoor(int x, int y, int bit, int z) {
        int a = Owner(x, y, z), b = bit == 1 ? Owner(x + 1, y, z) : Owner(x, y + 1, z);
        // A door to nowhere or within one sector is no link. A wide door adds the same link once
        // per cell, which does no harm, as Label skips sectors that have a number.
        if (a < 0 || b < 0 || a == b) return;
        m_doors[size_t(At(x, y, z))] |= uint8_t(bit);
        Link(a, b);
    }
    void Label() {
        m_component.assign(m_links.size(), -1);
        int next = 0;
        for (size_t s = 0; s < m_links.size(); ++s) {
            if (m_component[s] >= 0) continue;
            // A flood fill with its own stack. A sector gets its number when it is pushed, not
            // when it is popped, so it is not pushed twice.
            std::vector<int> todo{int(s)};
            m_component[s] = next;
            while (!todo.empty()) {
                int t = todo.back();
                todo.pop_back();
                for (int u : m_links[size_t(t)])
                    if (m_component[size_t(u)] < 0) {
                        m_component[size_t(u)] = next;
                        todo.push_back(u);
                    }
            }
            ++next;
        }
    }
    int m_x0 = 0, m_y0 = 0, m_z0 = 0, m_w = 0, m_h = 0, m_d = 0;
    std::vector<int> m_owner;
    std::vector<uint8_t> m_doors;
    std::unordered_map<const Sector*, int> m_index;
    std::vector<std::vector<int>> m_links;
    std::vector<int> m_component;
};

// The graph's invariants; an empty text when they hold.
inline std::string CheckInvariants(const PathFinder& finder, bool emptyPortalsAllowed = false) {
    std::ostringstream problems;
    const auto& sectors = finder.GetSectors();
    std::set<const Sector*> live(sectors.begin(), sectors.end());
    std::set<const Portal*> listed(finder.GetPortals().begin(), finder.GetPortals().end());
    std::set<const Portal*> dynamic(finder.GetDynamicPortals().begin(), finder.GetDynamicPortals().end());
    std::unordered_set<long long> cells;
    for (size_t i = 0; i < sectors.size(); ++i) {
        const GridBox& a = sectors[i]->GetBox();
        if (a.minX >= a.maxX || a.minY >= a.maxY || a.maxZ != a.minZ + 1)
            problems << "sector " << i << " has a bad box\n";
        // Packs a cell into one number. The offset makes a 16-bit x or y run from 0 to 65535,
        // which fits its 20 bits, so two cells cannot share a number. A failed insert means that
        // the cell is already taken.
        for (int z = a.minZ; z < a.maxZ; ++z)
            for (int y = a.minY; y < a.maxY; ++y)
                for (int x = a.minX; x < a.maxX; ++x)
                    if (!cells.insert((((long long)z + 1024) << 40) | (((long long)y + 32768) << 20) | (x + 32768))
                             .second)
                        problems << "sector " << i << " overlaps another at " << x << "," << y << "," << z << "\n";
        for (Portal* p : sectors[i]->GetPortals()) {
            if (!listed.count(p) && !dynamic.count(p)) problems << "sector " << i << " lists an unknown portal\n";
            if (listed.count(p) && !p->Connects(sectors[i])) problems << "sector " << i << " lists a foreign portal\n";
        }
    }
    for (Portal* p : finder.GetPortals()) {
        // Has to come before the cast, since a dynamic connection is not a PortalPair.
        if (p->GetKind() == Portal::Dynamic) {
            problems << "a dynamic portal in the portal list\n";
            continue;
        }
        auto* pair = static_cast<PortalPair*>(p);
        Sector* sa = pair->GetSectorA();
        Sector* sb = pair->GetSectorB();
        // The addresses are looked up before anything is read through them; the calls below need
        // two live sectors.
        if (!sa || !sb || !live.count(sa) || !live.count(sb)) {
            problems << "portal " << Hex(p) << " does not join two live sectors\n";
            continue;
        }
        if (!sa->HasPortal(p) || !sb->HasPortal(p)) problems << "portal " << Hex(p) << " is not in both lists\n";
        if (p->GetKind() == Portal::Standard) {
            auto* ps = static_cast<PortalStandard*>(p);
            const GridBox& r = ps->GetArea();
            const GridBox& ba = sa->GetBox();
            const GridBox& bb = sb->GetBox();
            if (sa == sb) problems << "standard portal joins a sector to itself\n";
            if (ps->IsEmpty()) {
                if (!emptyPortalsAllowed) problems << "empty standard portal\n";
                continue;
            }
            if (!ps->IsOnSharedEdge()) problems << "standard portal " << DumpText::Rectangle(r) << " off the border\n";
            // The run must lie within the stretch both sectors share. For rooms spanning y 0 to 5
            // and y 2 to 5 that is y 2 to 5.
            bool inside = ps->RunsAlongY()
                              ? (r.minY >= std::max(ba.minY, bb.minY) && r.maxY <= std::min(ba.maxY, bb.maxY))
                              : (r.minX >= std::max(ba.minX, bb.minX) && r.maxX <= std::min(ba.maxX, bb.maxX));
            if (!inside || r.minZ != ba.minZ)
                problems << "standard portal " << DumpText::Rectangle(r) << " beyond its sectors\n";
        }
    }
    return problems.str();
}

// Every walking step of the path joins walkable cells that the graph links;
// the climb between stair access points is not a walk. Empty when it holds.
inline std::string CheckPathWalkable(const Path& path, const CellGraph& cells) {
    std::ostringstream problems;
    bool haveLast = false;
    int lx = 0, ly = 0, lz = 0;
    auto step = [&](int x0, int y0, int x1, int y1, int z) {
        int dx = x1 - x0, dy = y1 - y0;
        if (dx == 0 && dy == 0) return true;
        if (std::abs(dx) + std::abs(dy) == 1) return cells.Joined(x0, y0, x1, y1, z);
        // A diagonal step holds if one of the two ways round the corner is open: from (4, 3) to
        // (5, 4) by way of (5, 3) or of (4, 4).
        if (std::abs(dx) == 1 && std::abs(dy) == 1)
            return (cells.Joined(x0, y0, x1, y0, z) && cells.Joined(x1, y0, x1, y1, z)) ||
                   (cells.Joined(x0, y0, x0, y1, z) && cells.Joined(x0, y1, x1, y1, z));
        return false;
    };
    const PathNode* previous = nullptr;
    for (const PathNode* node : path) {
        if (!previous) {
            previous = node;
            continue;
        }
        Point a = previous->position, b = node->position;
        previous = node;
        // A stair's first access is not removable but has avoidanceOff set, so the walk up to it
        // is still checked. A climb clears haveLast, since the cell before it need not border the
        // cell after it.
        bool climb = (!node->removable && !node->avoidanceOff) || a.z != b.z;
        if (climb) {
            haveLast = false;
            continue;
        }
        int z = int(a.z);
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len == 0) continue;
        // Both ends move inwards, so that a point on a border falls into the cell on its segment's
        // side. For nodes at x 4.5, 5 and 5.5 the first segment ends at 4.9999 in cell 4 and the
        // second begins at 5.0001 in cell 5; the step between them then has to find a door.
        const float e = 1e-4f;
        float ux = dx / len, uy = dy / len;
        float ax = a.x + ux * e, ay = a.y + uy * e, bx = b.x - ux * e, by = b.y - uy * e;
        int cx = int(std::floor(ax)), cy = int(std::floor(ay));
        int ex = int(std::floor(bx)), ey = int(std::floor(by));
        if (!cells.Walkable(cx, cy, z)) problems << "node at " << a.x << "," << a.y << " off the graph\n";
        if (haveLast && lz == z && !step(lx, ly, cx, cy, z))
            problems << "step between segments at " << a.x << "," << a.y << " not linked\n";
        int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
        float sdx = bx - ax, sdy = by - ay;
        // The share of the segment at which it meets the next cell border: from 1.5 over a length
        // of 2, the border at 2 is met at 0.25. The value 2 lies past the end, so an axis without
        // movement is not chosen.
        auto nextT = [](float p, int c, int s, float d) {
            if (d == 0) return 2.0f;
            float boundary = s > 0 ? float(c + 1) : float(c);
            return (boundary - p) / d;
        };
        // Rounding could carry the walk past its end cell; the limit makes the loop end even then.
        int guard = 0;
        while ((cx != ex || cy != ey) && guard++ < 100000) {
            float tx = nextT(ax, cx, sx, sdx), ty = nextT(ay, cy, sy, sdy);
            int nx = cx, ny = cy;
            // Both borders are met at nearly the same point, so the line goes through a corner and
            // the step is diagonal.
            if (std::fabs(tx - ty) < 1e-5f) {
                nx += sx;
                ny += sy;
            } else if (tx < ty) {
                nx += sx;
            } else {
                ny += sy;
            }
            if (!step(cx, cy, nx, ny, z)) {
                problems << "segment " << a.x << "," << a.y << " -> " << b.x << "," << b.y << " crosses " << cx << ","
                         << cy << " -> " << nx << "," << ny << "\n";
                break;
            }
            cx = nx;
            cy = ny;
        }
        haveLast = true;
        lx = cx;
        ly = cy;
        lz = z;
    }
    return problems.str();
}

} // namespace PathFindingTest
