// The demo's Office rule over an office beside a hall on the ground floor:
// what each of its tasks is cut into, where the workers of its sub-tasks
// stand, and the tiles as a save of the task master gives them back.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "JobFixture.h"

using namespace Build;
using JobFixture::Ground;

namespace {

struct OfficeLevel : JobFixture::Level {
    using Level::Manager;
    OfficeLevel() {
        office = Trace("Office", Rectangle(2, 2, 8, 6));
        Trace("Hall", Rectangle(8, 2, 12, 6));
        grid->Validate();
    }
    const Job& OfficeJob() const { return *taskMaster.GetJobs().front(); }
    std::shared_ptr<Sector> office;
};

// Per task of the job: its tiles as (x, z, width, depth, side, present cells).
using TileShape = std::tuple<int, int, int, int, int, int>;
std::map<std::string, std::vector<TileShape>> Shapes(const Job& job) {
    std::map<std::string, std::vector<TileShape>> shapes;
    for (const auto& schema : job.GetSchemas())
        for (const auto& task : schema->GetTasks())
            for (const auto& t : task->GetTiles())
                shapes[task->GetMetaTask().name].emplace_back(t->GetOrigin().x, t->GetOrigin().z, t->GetWidth(),
                                                              t->GetDepth(), t->GetId(), t->CountPresentCells());
    return shapes;
}

} // namespace

TEST(OfficeTilingTest, EachTaskOfTheOfficeHasItsTiles) {
    OfficeLevel level;
    const auto shapes = Shapes(level.OfficeJob());
    std::map<std::string, size_t> counts;
    for (const auto& [task, tiles] : shapes) counts[task] = tiles.size();
    // The 6 x 4 office's ring of 24 cells less the 4 inside the hall; its 16
    // border cells; its east column toward the hall; its corners; 3 x 2 patches.
    EXPECT_EQ(counts, (std::map<std::string, size_t>{{"between_beams", 4},
                                                     {"electricity", 1},
                                                     {"frontage", 20},
                                                     {"ground_finish", 6},
                                                     {"heating", 1},
                                                     {"inner_walls", 16},
                                                     {"internal_walls", 4},
                                                     {"lights", 1},
                                                     {"outer_walls", 8},
                                                     {"piers", 4},
                                                     {"scaffold", 24},
                                                     {"scaffold_down", 24},
                                                     {"scaffold_stairs", 20},
                                                     {"slab", 6},
                                                     {"wall_finish", 16},
                                                     {"windows", 6}}));
    // Piers at the corners (no side is long enough for one between), beams
    // along the walls from corner point to corner point.
    EXPECT_EQ(shapes.at("piers"), (std::vector<TileShape>{{2, 2, 1, 1, SideNorthWest, 1},
                                                          {7, 2, 1, 1, SideNorthEast, 1},
                                                          {2, 5, 1, 1, SideSouthWest, 1},
                                                          {7, 5, 1, 1, SideSouthEast, 1}}));
    EXPECT_EQ(shapes.at("between_beams"), (std::vector<TileShape>{{2, 2, 6, 1, SideNorth, 6},
                                                                  {2, 2, 1, 4, SideWest, 4},
                                                                  {8, 2, 1, 4, SideWest, 4},
                                                                  {2, 6, 6, 1, SideNorth, 6}}));
    // The hall's job, made after the office's, records its own four.
    EXPECT_EQ(OfficeLevel::Manager().GetPiers(Ground).size(), 8u);
    // The outer walls in sections of three cells along the grid from (1, 1).
    for (const TileShape& s : shapes.at("outer_walls")) {
        EXPECT_EQ(std::get<2>(s) * std::get<3>(s), 3);
        EXPECT_LE(std::get<5>(s), 3);
    }
    EXPECT_EQ(shapes.at("internal_walls"), (std::vector<TileShape>{{7, 2, 1, 1, SideEast, 1},
                                                                   {7, 3, 1, 1, SideEast, 1},
                                                                   {7, 4, 1, 1, SideEast, 1},
                                                                   {7, 5, 1, 1, SideEast, 1}}));
}

TEST(OfficeTilingTest, SubTasksStandWhereTheirPlacesPutThemOnTheirTiles) {
    OfficeLevel level;
    std::map<std::string, std::vector<BlockVector>> places; // the first place of each tile's first sub-task
    for (const auto& schema : level.OfficeJob().GetSchemas())
        for (const auto& task : schema->GetTasks())
            for (const auto& group : task->GetGroups())
                places[task->GetMetaTask().name].push_back(group.subTasks.front()->GetPlaces().front());
    // On the pier's cell; in front of the wall, inside the office.
    EXPECT_EQ(places.at("piers").front(), BlockVector(2, Ground, 2));
    for (const BlockVector& p : places.at("internal_walls")) EXPECT_EQ(p.x, 7);
    EXPECT_EQ(places.at("slab").size(), 6u);
    EXPECT_EQ(places.at("slab").front(), BlockVector(3, Ground, 3));
}

// Offices a cell apart and one far off: the short beams that cross the gap
// have no middle cell to test, yet belong to no office's walls; no job takes
// them, nor a beam of another office.
TEST(OfficeTilingTest, EveryOfficeLaysOnlyTheBeamsOfItsOwnWalls) {
    JobFixture::Level level;
    const std::vector<Rectangle> offices = {Rectangle(2, 2, 8, 6), Rectangle(9, 2, 15, 6), Rectangle(30, 2, 36, 6)};
    for (const Rectangle& r : offices) level.Trace("Office", r);
    level.grid->Validate();
    size_t seen = 0;
    for (const auto& made : level.taskMaster.GetJobs()) {
        if (made->GetMetaJob().name != "Office") continue;
        ASSERT_EQ(made->GetSectors().size(), 1u);
        const Rectangle own = made->GetSectors().front()->GetZone()->GetRectangles().front();
        ++seen;
        const auto beams = Shapes(*made).at("between_beams");
        EXPECT_EQ(beams.size(), 4u) << "office at " << own.x0;
        for (const auto& [x, z, w, d, side, cells] : beams) {
            EXPECT_TRUE(x >= own.x0 && x + w <= own.x1 + 1 && z >= own.z0 && z + d <= own.z1 + 1)
                << "office at " << own.x0 << ": a beam at " << x << "," << z << " of " << w << " x " << d;
            (void)side, (void)cells;
        }
    }
    EXPECT_EQ(seen, offices.size());
}
