#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "PathFinding/Grid.h"

namespace Tarnwick {
namespace PathFinding {

// The wall segments of one level, with a bucket grid built on first use so that
// a passage test only meets the walls near its line.
class WallTable {
public:
    using SegmentTest = std::function<bool(const float* a, const float* b)>;

    void Clear();
    void Append(const WallSegment& segment);
    void Assign(std::vector<WallSegment> segments);
    const std::vector<WallSegment>& GetSegments() const { return m_segments; }

    // True when the test reports a meeting of the line with any wall.
    bool Meets(const WallSegment& line, const SegmentTest& test) const { return MeetsWith(line, test); }
    bool Meets(const WallSegment& line, bool (*test)(const float*, const float*)) const {
        return MeetsWith(line, test);
    }

private:
    template <typename Test>
    bool MeetsWith(const WallSegment& line, const Test& test) const;
    void BuildBuckets() const;
    void BucketRange(float lo, float hi, float origin, int count, int& first, int& last) const;

    std::vector<WallSegment> m_segments;
    mutable bool m_bucketsValid = false;
    mutable float m_originX = 0, m_originY = 0, m_bucketSize = 4;
    mutable int m_columns = 0, m_rows = 0;
    mutable std::vector<uint32_t> m_bucketStart; // m_columns * m_rows + 1 offsets into m_items
    mutable std::vector<uint32_t> m_items;
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_query = 0;
};

} // namespace PathFinding
} // namespace Tarnwick
