#include "Animatronics.h"
#include <algorithm>
#include "Tools/Toolbox.h"

namespace Tarnwick {

namespace {
uint32_t IndexIn(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) throw Animatronics::UnknownAnimationException();
    return static_cast<uint32_t>(it - names.begin());
}
} // namespace

void Animatronics::SetNames(std::vector<std::string> states, std::vector<std::string> postures,
                            std::vector<std::string> actions) {
    m_states = std::move(states);
    m_postures = std::move(postures);
    m_actions = std::move(actions);
}

uint32_t Animatronics::GetAnimationId(const std::string& state, const std::string& posture,
                                      const std::string& action) const {
    uint32_t id = ComposeId(IndexIn(m_states, state), IndexIn(m_postures, posture), IndexIn(m_actions, action));
    if (!m_animations.count(id)) throw TARNWICK_ERROR(InvalidAnimation, state + " " + posture + " " + action);
    return id;
}

const Animatronics::ActionVariant& Animatronics::GetActionVariant(uint32_t id, int& variant) const {
    auto it = m_animations.find(id);
    if (it == m_animations.end() || it->second.empty()) throw TARNWICK_ERROR(InvalidAnimation, std::to_string(id));
    const auto& variants = it->second;
    if (variant < 0 || variant >= int(variants.size())) {
        if (variant == -1)
            variant = Toolbox::RandomInt(0, int32_t(variants.size()));
        else
            throw TARNWICK_ERROR(InvalidAnimation, std::to_string(id));
    }
    return variants[variant];
}

bool Animatronics::IsSameAnimation(uint32_t id1, uint32_t id2) const {
    auto a = m_animations.find(id1), b = m_animations.find(id2);
    if (a == m_animations.end() || b == m_animations.end() || a->second.empty() || b->second.empty()) return false;
    return a->second.front().animationName == b->second.front().animationName;
}

} // namespace Tarnwick
