/*
 * Turns a description of an element into a real one for given performers. Instantiate looks up the
 * role, copies the properties into a new element, adds the animation id if an action is set, and
 * does the same for each linked template with the same bindings. The caller owns the returned
 * chain.
 */
#include "SequenceElementTemplate.h"
#include <memory>
#include "Animatronics.h"
#include "BaseActor.h"
#include "SequenceElement.h"
#include "SequenceError.h"

namespace Tarnwick {

void SequenceElementTemplate::SetType(uint32_t typeId, const std::string& roleName) {
    m_typeId = typeId;
    m_roleName = roleName;
}

void SequenceElementTemplate::SetAnimation(const std::string& posture, const std::string& state,
                                           const std::string& action) {
    m_posture = posture;
    m_state = state;
    m_action = action;
}

void SequenceElementTemplate::AppendLinked(const SequenceElementTemplate& linked) {
    SequenceElementTemplate* last = this;
    while (last->m_linked) last = last->m_linked.get();
    // The copy shares the members behind its head with the source, because links are shared
    // pointers.
    last->m_linked = std::make_shared<SequenceElementTemplate>(linked);
}

SequenceElement* SequenceElementTemplate::Instantiate(const Bindings& bindings) const {
    auto bound = bindings.find(m_roleName);
    if (bound == bindings.end()) throw SequenceError("No performer is bound to the role \"" + m_roleName + "\"");
    ISequencePerformer* performer = bound->second;
    std::unique_ptr<SequenceElement> element(new SequenceElement(performer, m_typeId, m_properties));
    // Without an action the animation property keeps whatever the property bag holds.
    if (!m_action.empty()) {
        // Only actors have an animation table.
        BaseActor* actor = dynamic_cast<BaseActor*>(performer);
        if (!actor || !actor->GetAnimatronics())
            throw SequenceError("The performer of the role \"" + m_roleName + "\" has no animations");
        element->SetInt(AnimationProperty,
                        int32_t(actor->GetAnimatronics()->GetAnimationId(m_posture, m_state, m_action)));
    }
    // If a linked role is unbound, the throw passes through here and the smart pointer frees this
    // element.
    if (m_linked) element->AppendLinked(m_linked->Instantiate(bindings));
    return element.release();
}

} // namespace Tarnwick
