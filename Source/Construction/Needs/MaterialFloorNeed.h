#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class MaterialNeed;
class StandInNeedView;
class RectZone;

// The material needs of one floor, one per state and material type with the
// summed quantity and an icon. Needs are reported again in rounds: a round's
// start sets them aside, a need reported again in the round comes back with
// its icon where it stood, and what was not reported again goes at the end
// of the frame.
class MaterialFloorNeed {
public:
    template <typename T>
    using ByState = std::map<int32_t, std::map<int32_t, std::shared_ptr<T>>>;

    // Hears the end of the current engine's frames, when one runs.
    MaterialFloorNeed();
    ~MaterialFloorNeed();
    MaterialFloorNeed(const MaterialFloorNeed&) = delete;
    MaterialFloorNeed& operator=(const MaterialFloorNeed&) = delete;

    void Add(const std::shared_ptr<MaterialNeed>& need, const RectZone& occupied, int32_t viewParameter);
    // Takes the need's quantity off its key's; a key left at 0 is set aside.
    void Remove(const MaterialNeed& need);
    void StartRound();
    // What the frame's end does: the needs set aside and not reported again go.
    void DropPrevious();
    // The current needs whose state (6: any) and type (23: any) match.
    int Count(int32_t state, int32_t material) const;
    // Counted over states, then material types, ascending; null past the end.
    std::shared_ptr<MaterialNeed> GetNeedAt(int index) const;
    std::pair<bool, int> IndexOf(const MaterialNeed& need) const;
    // Reading refuses states and types outside their tables and a need filed
    // under a key not its own.
    void Serialize(Tarnwick::Serializer& serializer);

    const ByState<MaterialNeed>& GetNeeds() const { return m_needs; }
    const ByState<StandInNeedView>& GetViews() const { return m_views; }
    const ByState<MaterialNeed>& GetPreviousNeeds() const { return m_previousNeeds; }

private:
    ByState<MaterialNeed> m_needs;
    ByState<StandInNeedView> m_views;
    ByState<MaterialNeed> m_previousNeeds;
    ByState<StandInNeedView> m_previousViews;
    boost::signals2::scoped_connection m_frameEnded;
};

} // namespace Build
