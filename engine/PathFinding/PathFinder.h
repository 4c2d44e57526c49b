#pragma once
#include <array>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "PathFinding/Grid.h"
#include "PathFinding/GridBox.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathSearchSettings.h"
#include "PathFinding/SectorIndex.h"
#include "PathFinding/WallTable.h"
#include "Tools/Error.h"

namespace Tarnwick {

class Serializer;
class Stream;

namespace PathFinding {

class Portal;
class PathQueue;
class Sector;

// The engine's single path-finding service. It keeps the walkable graph of the
// current level (sectors and portals), lets the game edit it, answers where a
// point lies and whether a passage is free, and finds paths. Callers give world
// points; the graph works in grid space through two installed conversions.
class PathFinder {
public:
    class UnknownSector : public Error {
    public:
        UnknownSector(const std::string& message, const char* file, unsigned line, const char* stamp)
            : Error(message, file, line, stamp) {
            LogNow();
        }
    };
    class PointNotReachable : public Error {
    public:
        PointNotReachable(const std::string& message, const char* file, unsigned line, const char* stamp)
            : Error(message, file, line, stamp) {
            LogNow();
        }
    };

    // Fills the output point from the input point and returns it.
    using Conversion = std::function<Point&(Point& out, const Point& in)>;
    // Meeting test of two plane segments (x0, y0, x1, y1).
    using SegmentTest = std::function<bool(const float* a, const float* b)>;
    using GraphChangedSignal = boost::signals2::signal<void(float)>;

    static PathFinder& GetInstance();

    // Set-up.
    void SetWorldToGridConverter(Conversion conversion) { m_worldToGrid = std::move(conversion); }
    void SetGridToWorldConverter(Conversion conversion) { m_gridToWorld = std::move(conversion); }
    // The passage test's wall check; VectorMath::SegmentsIntersect unless replaced.
    void SetSegmentTest(SegmentTest test);
    void Reset(int levels);
    void Clear();

    // Editing (world points).
    void AddWalkableArea(const Point& a, const Point& b);
    void AddBlock(const Point& point, const SideFlags& flags);
    void RemoveBlock(const Point& point, const SideFlags& flags);
    void SplitArea(const Point& a, const Point& b);
    void AddStairs(const std::vector<Point>& accessPoints, const std::vector<uint8_t>& accessFlags);
    void RemovePortal(const Point& a, const Point& b);
    // Edits between BeginEdits and the matching EndEdits rebuild each changed
    // level's wall table once, at the end, and signal the changes then.
    void BeginEdits();
    void EndEdits();

    // Queries.
    Sector* SectorAt(const Point& grid) const;
    bool HasSectorAt(const Point& world) const;
    bool GetOpenSides(const Point& world, std::array<bool, 4>& open) const;
    bool IsPassable(const Point& a, const Point& b, float width) const;
    bool IsPassableGrid(const Point& a, const Point& b, float width) const;
    void ConvertToGrid(const Point* world, Point* grid, int count) const;
    Point ToGrid(const Point& world) const;
    Point ToWorld(const Point& grid) const;
    int GetSectorCount() const { return static_cast<int>(m_sectors.size()); }
    int GetSectorIndex(const Sector* sector) const;
    Sector* GetSectorForIndex(int index) const;
    int GetPortalIndex(const Portal* portal) const;
    Portal* GetPortalForIndex(int index) const;
    const std::vector<Sector*>& GetSectors() const { return m_sectors; }
    const std::vector<Portal*>& GetPortals() const { return m_portals; }
    const std::vector<Portal*>& GetDynamicPortals() const { return m_dynamicPortals; }
    int GetLevelCount() const { return static_cast<int>(m_wallTables.size()); }
    const std::vector<WallSegment>& GetWallTable(int level) const;
    int32_t GetSearchCounter() const { return m_searchCounter; }
    GraphChangedSignal& GetGraphChangedSignal() { return m_graphChanged; }

    // Path search.
    void FindPath(const Point& from, const Point& to, Path& path, const PathSearchSettings& settings);
    void SmoothPath(Path& path, const PathSearchSettings& settings);
    // The path found from `from` to `to`, smoothed with `from` as its start
    // (which the smoothing may skip the first corners for, and which it leaves out).
    void FindSmoothPath(const Point& from, const Point& to, Path& path, const PathSearchSettings& settings);

    // Graph maintenance.
    Sector* CreateSector(const GridBox& box);
    void RemoveSector(Sector* sector);
    void RegisterPortal(Portal* portal);
    void UnregisterPortal(Portal* portal);
    void AddPathNode(Portal* portal);
    void RemovePathNode(Portal* portal);

    void Serialize(Serializer& serializer);
    void DumpSectors(Stream& log) const;

    // The wall segments of a level, from its sectors' borders less their portals.
    void RebuildWallTable(int level);

    // The first listed sector other than `excluded` that holds the point.
    Sector* SectorAtExcluding(const Point& grid, const Sector* excluded) const;

    ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The levels of the game: its floors, and the ground outside the building on the last.
    static constexpr int GameLevelCount = 101;

private:
    // The record itself; Serialize marks the serializer failed when a read is refused.
    void SerializeRecord(Serializer& serializer);
    PathFinder();

    // Grid-space editing steps.
    Sector* AddArea(const GridBox& box, int level);
    void AddBlockCell(const Cell& cell, const SideFlags& flags);
    void RemoveBlockCell(const Cell& cell, const SideFlags& flags);
    bool CutCell(const Cell& cell, Sector* sector, const SideFlags& flags, std::vector<Sector*>& pieces);
    void LinkPieces(const Cell& cell, const SideFlags& flags, const std::vector<Sector*>& pieces);
    void LinkCell(const Cell& cell, const SideFlags& flags);
    void ConnectAcross(const Cell& cell, Sector* a, Sector* b);
    void AddCellPortal(const Cell& cell, Sector* a, Sector* b);
    void MergeAround(const Cell& cell, const SideFlags& flags);
    static bool SharedBorder(const Sector* a, const Sector* b, GridBox& border);
    static bool TouchAlongY(const Sector* a, const Sector* b);
    void SplitBox(const Point& p, const Point& q);
    void LinkAdjacent(Sector* a, Sector* b);
    void AddStairPortal(const std::vector<Point>& points, const std::vector<uint8_t>& flags);

    Sector* SectorAtCell(int x, int y, int z) const;
    bool IsLevelValid(int level) const { return level >= 0 && level < GetLevelCount(); }
    bool CheckLevel(int level, const char* operation) const;
    void DeleteGraph();
    void SplitSector(Sector* sector, int x0, int x1, int y0, int y1, int level);
    void RebuildAllWallTables();
    bool SegmentMeetsWall(const WallSegment& line, int level) const;
    void ReleaseSearchNodes(const PathQueue& queue, const Path* kept);
    void ReadGraph(Serializer& serializer);
    void CheckLoadedGraph(Serializer& serializer);

    GraphChangedSignal m_graphChanged;
    std::vector<Sector*> m_sectors;
    std::vector<Portal*> m_portals;
    std::vector<Portal*> m_dynamicPortals;
    int32_t m_searchCounter;
    std::vector<WallTable> m_wallTables;
    Conversion m_worldToGrid;
    Conversion m_gridToWorld;

    SegmentTest m_segmentTest;
    bool m_defaultSegmentTest;
    SectorIndex m_index;
    // Batched edits: levels whose tables wait for a rebuild, heights to signal.
    int m_editDepth;
    std::vector<bool> m_staleLevels;
    std::vector<float> m_pendingHeights;
    // Index maps used while a save is written.
    const std::unordered_map<const Sector*, int>* m_sectorIndexMap;
    const std::unordered_map<const Portal*, int>* m_portalIndexMap;
};

} // namespace PathFinding
} // namespace Tarnwick
