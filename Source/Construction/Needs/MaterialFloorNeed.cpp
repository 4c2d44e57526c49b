/*
 * Keeps a floor's material needs in two pairs of maps, current and set aside, with needs and icons
 * filed under the same state and material. StartRound moves everything to the set-aside pair; Add
 * then sums into a current need, brings a set-aside one back or files a new one, and DropPrevious
 * lets the rest go when the engine's frame ends. A round's reports must therefore reach Add before
 * that, or the icons go and new ones have to be placed. The queries and saving see the current
 * maps alone.
 */
#include "Construction/Needs/MaterialFloorNeed.h"
#include <string>
#include "Construction/ISiteScene.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/StandInNeedView.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Serializer.h"

namespace Build {

namespace {
// Moves an entry out of the map and erases a state left empty. The caller then holds the pointer,
// and drops the map's share by ignoring the result.
template <typename T>
std::shared_ptr<T> Take(MaterialFloorNeed::ByState<T>& map, int32_t state, int32_t material) {
    auto byState = map.find(state);
    if (byState == map.end()) return nullptr;
    auto found = byState->second.find(material);
    if (found == byState->second.end()) return nullptr;
    std::shared_ptr<T> taken = found->second;
    byState->second.erase(found);
    if (byState->second.empty()) map.erase(byState);
    return taken;
}
} // namespace

MaterialFloorNeed::MaterialFloorNeed() {
    // The scoped connection is the last member and so is destroyed first, before the maps its
    // lambda clears. Without an engine no connection is made, and set-aside needs wait for a
    // direct call of DropPrevious.
    if (Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine())
        m_frameEnded = engine->FrameEndedSignal.connect([this] { DropPrevious(); });
}

MaterialFloorNeed::~MaterialFloorNeed() = default;

void MaterialFloorNeed::Add(const std::shared_ptr<MaterialNeed>& need, const RectZone& occupied,
                            int32_t viewParameter) {
    if (!need) return;
    const int32_t state = need->GetNeedState(), material = need->GetMaterial();
    // These references stay valid below, because Take erases from the set-aside maps only.
    std::shared_ptr<MaterialNeed>& current = m_needs[state][material];
    std::shared_ptr<StandInNeedView>& view = m_views[state][material];
    if (current) {
        current->SetQuantity(current->GetQuantity() + need->GetQuantity());
    } else if (std::shared_ptr<MaterialNeed> previous = Take(m_previousNeeds, state, material)) {
        current = previous;
        view = Take(m_previousViews, state, material);
        // StartRound and Remove leave a set-aside need at 0, so the sum is just what is reported
        // now: 0 + 5 gives 5, without the amount of the last round.
        current->SetQuantity(current->GetQuantity() + need->GetQuantity());
    } else {
        // The caller's object itself is kept, not a copy, so later sums change it too.
        current = need;
        view = std::make_shared<StandInNeedView>(current, viewParameter);
        // Only a height of exactly 0 counts as the ground floor; 0.1 already gives -1.
        const bool onGround = need->GetPosition().y == 0.0f;
        PlaceNeedView(*view, occupied, onGround ? ISiteScene::Get().GetGroundFloor() : int16_t(-1));
    }
    if (view) view->Refresh();
}

void MaterialFloorNeed::Remove(const MaterialNeed& need) {
    const int32_t state = need.GetNeedState(), material = need.GetMaterial();
    std::shared_ptr<MaterialNeed> current = Take(m_needs, state, material);
    std::shared_ptr<StandInNeedView> view = Take(m_views, state, material);
    if (current) {
        // The quantities are unsigned, so the difference is held at 0: 10 less 4 leaves 6 and the
        // need is filed again, 10 less 12 leaves 0 and it is set aside.
        const uint32_t left =
            current->GetQuantity() > need.GetQuantity() ? current->GetQuantity() - need.GetQuantity() : 0;
        current->SetQuantity(left);
        if (left > 0) {
            m_needs[state][material] = current;
            if (view) view->Refresh();
            m_views[state][material] = view;
            return;
        }
    }
    // A key without a current need drops what it set aside at once.
    Take(m_previousNeeds, state, material);
    Take(m_previousViews, state, material);
    // Set aside rather than dropped, so an Add before the frame ends gets the same icon back on
    // its cell.
    if (current) m_previousNeeds[state][material] = current;
    if (view) m_previousViews[state][material] = view;
}

void MaterialFloorNeed::StartRound() {
    for (auto& [state, needs] : m_needs)
        for (auto& [material, need] : needs) {
            need->SetQuantity(0);
            m_previousNeeds[state][material] = need;
        }
    for (auto& [state, views] : m_views)
        for (auto& [material, view] : views) m_previousViews[state][material] = view;
    // The set-aside maps share the needs and icons by now, so clearing closes no icon.
    m_needs.clear();
    m_views.clear();
}

void MaterialFloorNeed::DropPrevious() {
    m_previousViews.clear();
    m_previousNeeds.clear();
}

// Counts entries, not quantities, and leaves out what is set aside: Count(6, 4) gives the number
// of states in which material 4 has a need.
int MaterialFloorNeed::Count(int32_t state, int32_t material) const {
    int count = 0;
    for (const auto& [s, needs] : m_needs) {
        if (state != NeedStates::AnyMaterialState && s != state) continue;
        for (const auto& [m, need] : needs)
            if (need && (material == NeedStates::AnyMaterialType || m == material)) ++count;
    }
    return count;
}

std::shared_ptr<MaterialNeed> MaterialFloorNeed::GetNeedAt(int index) const {
    if (index < 0) return nullptr;
    for (const auto& [state, needs] : m_needs) {
        if (index < int(needs.size())) return std::next(needs.begin(), index)->second;
        index -= int(needs.size());
    }
    return nullptr;
}

// Matches by state and material rather than by object, and numbers across the states as GetNeedAt
// does: with materials 2 and 5 in state 1 and material 0 in state 5, the last has index 2.
std::pair<bool, int> MaterialFloorNeed::IndexOf(const MaterialNeed& need) const {
    int index = 0;
    for (const auto& [state, needs] : m_needs)
        for (const auto& [material, current] : needs) {
            if (state == need.GetNeedState() && material == need.GetMaterial()) return {true, index};
            ++index;
        }
    return {false, 0};
}

void MaterialFloorNeed::Serialize(Tarnwick::Serializer& s) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_needs.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [state, needs] : m_needs) {
            int32_t key = state;
            s.SerializeInt(key);
            s.Mark("MapCollection");
            uint32_t size = uint32_t(needs.size());
            s.SerializeInt(size);
            for (auto& [material, need] : needs) {
                int32_t type = material;
                s.SerializeInt(type);
                need->Serialize(s);
            }
            s.Mark("EndMapCollection");
        }
    } else {
        s.RequireCount(count, 8, "material need states");
        m_views.clear();
        m_needs.clear();
        // Needs set aside before the read could otherwise come back through Add among the loaded
        // ones.
        DropPrevious();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t state = 0;
            s.SerializeInt(state);
            if (state < 0 || state >= NeedStates::MaterialStateCount || m_needs.count(state))
                s.Refuse("The material need state " + std::to_string(state));
            auto& needs = m_needs[state];
            s.Mark("MapCollection");
            uint32_t size = 0;
            s.SerializeInt(size);
            s.RequireCount(size, 28, "material needs");
            for (uint32_t n = 0; n < size; ++n) {
                int32_t material = 0;
                s.SerializeInt(material);
                if (material < 0 || material >= NeedStates::MaterialTypeCount || needs.count(material))
                    s.Refuse("The material type " + std::to_string(material) + " of a need");
                std::shared_ptr<MaterialNeed> need = MaterialNeed::Load(s);
                // State and type are stored twice, as map keys and in the need itself. They must
                // agree, since Remove and IndexOf look a need up by its own fields.
                if (need->GetNeedState() != state || need->GetMaterial() != material)
                    s.Refuse("A material need filed under another state or type");
                needs[material] = need;
                m_views[state][material] = std::make_shared<StandInNeedView>(need, 0);
            }
            s.Mark("EndMapCollection");
        }
    }
    s.Mark("EndMapCollection");
}

} // namespace Build
