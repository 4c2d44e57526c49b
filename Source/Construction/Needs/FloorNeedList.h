#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class INeed;
class StandInNeedView;
class RectZone;

// The worker or the vehicle needs of one floor: at most one need per state,
// each with the icon that shows it, filed by state.
class FloorNeedList {
public:
    using Needs = std::map<int32_t, std::list<std::shared_ptr<INeed>>>;
    using Views = std::map<int32_t, std::list<std::shared_ptr<StandInNeedView>>>;

    FloorNeedList();
    ~FloorNeedList();
    FloorNeedList(const FloorNeedList&) = delete;
    FloorNeedList& operator=(const FloorNeedList&) = delete;

    // The first need of its state is kept and shown on a free cell around it;
    // a second one in that state is dropped.
    void Add(const std::shared_ptr<INeed>& need, int16_t floor, const RectZone& occupied);
    void Clear();
    // The needs whose state (4: any) and item (the wildcard: any) match.
    int Count(int32_t state, int32_t item) const;
    // Counted over the states in ascending order; null past the end.
    std::shared_ptr<INeed> GetNeedAt(int index) const;
    // Whether the need is kept, and its place in its state's list.
    std::pair<bool, int> IndexOf(const std::shared_ptr<INeed>& need);
    // The highest state that has a need, 0 without needs.
    int32_t GetWorstState() const;
    // The worker list's saved form; reading refuses two needs in one state.
    void Serialize(Tarnwick::Serializer& serializer);

    const Needs& GetNeeds() const { return m_needs; }
    const Views& GetViews() const { return m_views; }

private:
    Needs m_needs;
    Views m_views;
};

} // namespace Build
