/*
 * Tells whether a line meets any wall of a level, testing just the walls whose buckets the line's
 * bounding box touches. Changes to the segments merely mark the buckets stale; the next query on a
 * table with walls rebuilds them through BuildBuckets. BucketRange maps coordinates to buckets for
 * both building and asking, so the two agree on where a wall lies. Queries are const but write the
 * mutable buckets and stamps, so two threads must not query one table at once.
 */
#include "PathFinding/WallTable.h"
#include <algorithm>
#include <cmath>

namespace Tarnwick {
namespace PathFinding {

namespace {
constexpr long long MaxBuckets = 1ll << 20;
}

void WallTable::Clear() {
    m_segments.clear();
    m_bucketsValid = false;
}

void WallTable::Append(const WallSegment& segment) {
    m_segments.push_back(segment);
    m_bucketsValid = false;
}

void WallTable::Assign(std::vector<WallSegment> segments) {
    m_segments = std::move(segments);
    m_bucketsValid = false;
}

// Gives the inclusive bucket range, or first above last when nothing overlaps. With origin 0, size
// 2 and 5 buckets, 3 to 7 gives 1 to 3, while 12 to 14 gives 5 to 4, which callers loop over zero
// times.
void WallTable::BucketRange(float lo, float hi, float origin, int count, int& first, int& last) const {
    // Clamped in floating point first: lines may reach far outside the walls.
    float a = std::floor((lo - origin) / m_bucketSize), b = std::floor((hi - origin) / m_bucketSize);
    first = a < 0 ? 0 : (a >= count ? count : int(a));
    last = b < 0 ? -1 : (b >= count ? count - 1 : int(b));
}

void WallTable::BuildBuckets() const {
    m_bucketsValid = true;
    m_items.clear();
    m_seen.assign(m_segments.size(), 0);
    m_query = 0;
    if (m_segments.empty()) {
        m_columns = m_rows = 0;
        m_bucketStart.assign(1, 0);
        return;
    }
    float minX = m_segments[0].x0, maxX = minX, minY = m_segments[0].y0, maxY = minY;
    for (const WallSegment& s : m_segments) {
        minX = std::min({minX, s.x0, s.x1});
        maxX = std::max({maxX, s.x0, s.x1});
        minY = std::min({minY, s.y0, s.y1});
        maxY = std::max({maxY, s.y0, s.y1});
    }
    m_originX = minX;
    m_originY = minY;
    double w = double(maxX) - minX + 1, h = double(maxY) - minY + 1;
    // The size doubles until the grid fits the limit. Walls spanning 4095 both ways need 2048 by
    // 2048 buckets at size 2, which is too many, and 1024 by 1024 at size 4, which just fits.
    m_bucketSize = 2;
    while (std::ceil(w / m_bucketSize) * std::ceil(h / m_bucketSize) > MaxBuckets) m_bucketSize *= 2;
    m_columns = int(std::floor((maxX - minX) / m_bucketSize)) + 1;
    m_rows = int(std::floor((maxY - minY) / m_bucketSize)) + 1;
    size_t buckets = size_t(m_columns) * m_rows;
    m_bucketStart.assign(buckets + 1, 0);
    // A wall goes into each bucket its bounding box touches, even those a diagonal does not cross.
    auto forEachBucket = [&](const WallSegment& s, auto&& f) {
        int c0, c1, r0, r1;
        BucketRange(std::min(s.x0, s.x1), std::max(s.x0, s.x1), m_originX, m_columns, c0, c1);
        BucketRange(std::min(s.y0, s.y1), std::max(s.y0, s.y1), m_originY, m_rows, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(size_t(r) * m_columns + c);
    };
    for (const WallSegment& s : m_segments) forEachBucket(s, [&](size_t b) { ++m_bucketStart[b + 1]; });
    // Counts become offsets: 2, 0 and 3 walls give the starts 0, 2, 2 and 5, so bucket b owns the
    // items from its start up to the next one.
    for (size_t b = 0; b < buckets; ++b) m_bucketStart[b + 1] += m_bucketStart[b];
    m_items.resize(m_bucketStart[buckets]);
    // Write positions advance in a copy, because the starts must survive for the queries.
    std::vector<uint32_t> fill(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (uint32_t i = 0; i < m_segments.size(); ++i)
        forEachBucket(m_segments[i], [&](size_t b) { m_items[fill[b]++] = i; });
}

template <typename Test>
bool WallTable::MeetsWith(const WallSegment& line, const Test& test) const {
    if (m_segments.empty()) return false;
    if (!m_bucketsValid) BuildBuckets();
    // Each query has its own stamp, which saves clearing m_seen. Stamp 0 means not seen, so when
    // the counter wraps the old stamps are wiped and it goes on from 1.
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    int c0, c1, r0, r1;
    BucketRange(std::min(line.x0, line.x1), std::max(line.x0, line.x1), m_originX, m_columns, c0, c1);
    BucketRange(std::min(line.y0, line.y1), std::max(line.y0, line.y1), m_originY, m_rows, r0, r1);
    // The tests read four floats in a row from x0, so the member order of WallSegment matters.
    const float* l = &line.x0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            size_t b = size_t(r) * m_columns + c;
            for (uint32_t k = m_bucketStart[b]; k < m_bucketStart[b + 1]; ++k) {
                uint32_t i = m_items[k];
                if (m_seen[i] == m_query) continue;
                m_seen[i] = m_query;
                if (test(&m_segments[i].x0, l)) return true;
            }
        }
    return false;
}

// The template's body is in this source file while Meets calls it from the header, so each test
// type needs its instantiation here.
template bool WallTable::MeetsWith(const WallSegment&, const SegmentTest&) const;
template bool WallTable::MeetsWith(const WallSegment&, bool (*const&)(const float*, const float*)) const;

} // namespace PathFinding
} // namespace Tarnwick
