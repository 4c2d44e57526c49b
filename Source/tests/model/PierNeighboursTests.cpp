// The floor's nearest piers by sorted lines against the plain scan of every
// pair they replace, on random floors dense enough for shared lines, equal
// distances and piers on one cell.
#include <gtest/gtest.h>
#include <array>
#include <random>
#include <vector>
#include "Construction/Jobs/PierNeighbours.h"

using namespace Build;
using Piers = BuildingConstruction::BuildingManager::PierList;

namespace {

// Builds the expected answer: for each pier, the index of its nearest neighbour towards smaller z
// (0), larger x (1), larger z (2) and smaller x (3). A slot with no neighbour keeps piers.size(),
// which no real index can equal.
std::vector<std::array<size_t, 4>> ScanEveryPair(const Piers& piers) {
    std::vector<std::array<size_t, 4>> out;
    for (size_t p = 0; p < piers.size(); ++p) {
        const auto& P = piers[p];
        std::array<size_t, 4> nearest = {piers.size(), piers.size(), piers.size(), piers.size()};
        int best[4] = {0, 0, 0, 0};
        for (size_t q = 0; q < piers.size(); ++q) {
            if (q == p) continue;
            const auto& Q = piers[q];
            int direction = -1, distance = 0;
            // The order of the branches decides the case of two piers on one cell: equal x and
            // equal z fails the first test and falls into the second, so the other pier counts as
            // direction 2 at distance 0.
            if (Q.x == P.x && Q.z < P.z)
                direction = 0, distance = P.z - Q.z;
            else if (Q.x == P.x)
                direction = 2, distance = Q.z - P.z;
            else if (Q.z == P.z && Q.x < P.x)
                direction = 3, distance = P.x - Q.x;
            else if (Q.z == P.z)
                direction = 1, distance = Q.x - P.x;
            if (direction < 0) continue;
            // The strict comparison keeps the lowest index among neighbours at equal distance.
            if (nearest[size_t(direction)] == piers.size() || distance < best[direction])
                nearest[size_t(direction)] = q, best[direction] = distance;
        }
        out.push_back(nearest);
    }
    return out;
}

} // namespace

TEST(PierNeighbours, AgreeWithTheScanOfEveryPair) {
    std::mt19937 random(7);
    for (int side : {1, 3, 6, 12}) {
        for (size_t count : {0u, 1u, 2u, 9u, 40u, 150u}) {
            Piers piers;
            // Integer division makes side 1 draw from 0 to 1, only four cells, so 9 or more piers
            // must share some; side 12 draws from -6 to 12.
            std::uniform_int_distribution<int> coordinate(-side / 2, side);
            for (size_t i = 0; i < count; ++i)
                piers.push_back({int16_t(coordinate(random)), int16_t(coordinate(random)), int32_t(i)});
            EXPECT_EQ(FindNearestPiers(piers), ScanEveryPair(piers)) << side << " " << count;
        }
    }
}
