/*
 * Packs posture, state and action indexes into 32-bit animation ids and looks up the variants
 * stored under them. Names are resolved by their position in the name lists, so an id has meaning
 * only for the model it was composed from, and a name must be in its list before an id can be
 * composed with it. Transitions between postures lie in the same map under keys from
 * TransitionKey, and QueueActionOrder turns them into orders.
 */
#include "Animatronics.h"
#include <algorithm>
#include "Order.h"
#include "Tools/Toolbox.h"

namespace Tarnwick {

Animatronics::InvalidAnimation::InvalidAnimation(const std::string& description, const char* sourceFile, unsigned line,
                                                 const char* stamp)
    : Error("The \"" + description + "\" animation could not be found !", sourceFile, line, stamp) {
    LogNow();
}

// "none" takes index 0 of both postures and states, so posture code 0 reads as none,none, and
// GetLastPostureCode never subtracts from the size of an empty list.
Animatronics::Animatronics()
    : m_postures{"none"}, m_states{"none"}, m_size(0.1f), m_attachPoint{0, 0, 0}, m_transitionOrigin(0) {}

uint32_t Animatronics::GetNameIndex(const std::string& name, const NameList& list) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) throw UnknownAnimationException();
    return uint32_t(it - list.begin());
}

const std::string& Animatronics::GetName(uint32_t index, const NameList& list) {
    if (index >= list.size()) throw UnknownAnimationException();
    return list[index];
}

// Posture in the high byte, state in the low one: indexes 2 and 3 give 0x0203. ComposeAnimationId
// puts the action below that, so action 5 makes 0x02030005.
uint16_t Animatronics::GetPostureCode(const std::string& posture, const std::string& state) const {
    return uint16_t((GetNameIndex(posture, m_postures) << 8 | GetNameIndex(state, m_states)) & 0xFFFF);
}

uint32_t Animatronics::ComposeAnimationId(uint16_t postureCode, const std::string& action) const {
    return uint32_t(postureCode) << 16 | (GetNameIndex(action, m_actions) & 0xFFFF);
}

uint32_t Animatronics::GetAnimationId(const std::string& posture, const std::string& state,
                                      const std::string& action) const {
    uint32_t id = ComposeAnimationId(GetPostureCode(posture, state), action);
    if (!HasAnimation(id)) throw TARNWICK_ERROR(InvalidAnimation, DescribeAnimation(id));
    return id;
}

// The quiet way to ask: GetAnimationId would build an InvalidAnimation for a missing entry, which
// writes to the log even when the caller catches it.
bool Animatronics::HasAnimation(const std::string& posture, const std::string& state, const std::string& action) const {
    try {
        return HasAnimation(ComposeAnimationId(GetPostureCode(posture, state), action));
    } catch (const UnknownAnimationException&) {
        return false;
    }
}

std::string Animatronics::DescribeAnimation(uint32_t id) const {
    return GetName(id >> 24, m_postures) + "," + GetName((id >> 16) & 0xFF, m_states) + "," +
           GetName(id & 0xFFFF, m_actions);
}

std::string Animatronics::DescribeForError(uint32_t id) const {
    auto name = [](uint32_t index, const NameList& list) {
        return index < list.size() ? list[index] : "#" + std::to_string(index);
    };
    return name(id >> 24, m_postures) + "," + name((id >> 16) & 0xFF, m_states) + "," + name(id & 0xFFFF, m_actions);
}

uint16_t Animatronics::GetLastPostureCode() const {
    return uint16_t(((m_postures.size() - 1) << 8 | (m_states.size() - 1)) & 0xFFFF);
}

const Animatronics::ActionVariant& Animatronics::GetActionVariant(uint32_t id, int& variant) const {
    auto it = m_animations.find(id);
    // The id may hold indexes past the name lists; DescribeAnimation would then throw
    // UnknownAnimationException in place of this error.
    if (it == m_animations.end() || it->second.empty()) throw TARNWICK_ERROR(InvalidAnimation, DescribeForError(id));
    const std::vector<ActionVariant>& variants = it->second;
    if (variant < 0 || size_t(variant) >= variants.size()) variant = Toolbox::RandomInt(0, int32_t(variants.size()));
    return variants[size_t(variant)];
}

// The two low bits of sub go into bits 14 and 15 of the origin: from 0x0101, to 0x0200 and sub 1
// give 0x41010200.
uint32_t Animatronics::TransitionKey(uint16_t from, uint16_t to, int sub) {
    uint32_t origin = (uint32_t(from) | (uint32_t(sub) & 3) << 14) & 0xFFFF;
    return origin << 16 | to;
}

int Animatronics::QueueActionOrder(BaseActor* actor, SequenceElement* element,
                                   std::list<std::shared_ptr<Order>>& orders, uint16_t from, uint16_t to,
                                   int sub) const {
    auto it = m_animations.find(TransitionKey(from, to, sub));
    if (it == m_animations.end() || it->second.empty()) return 0;
    const ActionVariant& variant = it->second.front();
    auto order = std::make_shared<Order>(element, actor);
    // A transition named NONE plays nothing, but its order still carries the new posture code and
    // the position modifier.
    if (variant.animationName != "NONE") order->SetAnimation(false, it->first, 2, 0);
    order->SetPostureCode(to);
    order->properties.SetVector3(
        2, Vector3D<float>(variant.positionModifier[0], variant.positionModifier[1], variant.positionModifier[2]));
    orders.push_back(order);
    return 0;
}

bool Animatronics::IsSameAnimation(uint32_t id1, uint32_t id2) const {
    auto a = m_animations.find(id1), b = m_animations.find(id2);
    // An id without variants matches nothing, not even itself.
    if (a == m_animations.end() || b == m_animations.end() || a->second.empty() || b->second.empty()) return false;
    return a->second.front().animationName == b->second.front().animationName;
}

} // namespace Tarnwick
