/*
 * Plays a looping script of go, place and wait steps on one actor. A node starts in m_pending,
 * gets its values there and moves to m_nodes through AppendNode. Update counts down the delay,
 * then takes the front node to the back and executes it whenever the actor is free. Go and wait
 * nodes queue a one-element sequence, which keeps later nodes waiting while the actor is busy; a
 * place node acts on the actor directly. m_delay is both countdown and switch, set by End, by
 * loading and by a failed node.
 */
#include "Entities/Brains/BrainAnimation.h"
#include <algorithm>
#include <cstdlib>
#include "Animatronics.h"
#include "BaseActor.h"
#include "Core/ParseVector3.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

Tarnwick::Graphics::Point3 ToPoint(const Tarnwick::Vector3D<float>& v) {
    return Tarnwick::Graphics::Point3(v.x, v.y, v.z);
}

// A sequence of one element on the actor, handed to the sequence manager.
void Start(Tarnwick::BaseActor& actor, uint32_t kind, const Tarnwick::Properties& properties) {
    auto* sequence = new Tarnwick::Sequence(1);
    sequence->AddElement(new Tarnwick::SequenceElement(&actor, kind, properties));
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

// The id of the names in the actor's table; InvalidAnimation (logged) when it lacks them.
uint32_t AnimationOf(Tarnwick::BaseActor& actor, const std::string& posture, const std::string& state,
                     const std::string& action) {
    // A missing table and an unknown name end in the same throw: the table's own exception is
    // swallowed here, so callers meet one error type that names the model and the three parts.
    Tarnwick::Animatronics* table = actor.GetAnimatronics();
    try {
        if (table) return table->GetAnimationId(posture, state, action);
    } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {}
    throw TARNWICK_ERROR(Tarnwick::Animatronics::InvalidAnimation,
                         actor.GetModelName() + " has no animation " + posture + "," + state + "," + action);
}

} // namespace

std::string AnimationNode::Attribute(const Tarnwick::Zobrel::AttributeMap& attributes, const char* name,
                                     const std::string& fallback) {
    // An attribute that is present but empty counts as absent, so an empty action still gives the
    // fallback.
    auto at = attributes.find(name);
    return at == attributes.end() || at->second.empty() ? fallback : at->second;
}

void AnimationGoNode::ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) {
    // operator[] inserts an empty entry when the attribute is absent, which is why the map is not
    // const; ParseVector3 then gets an empty string.
    position = ParseVector3(attributes["position"]);
    posture = Attribute(attributes, "posture", "move");
    state = Attribute(attributes, "state", "move");
    action = Attribute(attributes, "action", "move");
    auto given = attributes.find("speed");
    if (given != attributes.end() && !given->second.empty()) {
        // strtof stops at the first character it cannot use and gives 0 for text with no number:
        // "1.5x" reads as 1.5.
        speed = std::strtof(given->second.c_str(), nullptr);
        return;
    }
    Tarnwick::BaseActor& actor = *m_brain->GetActor();
    int variant = -1;
    Tarnwick::Animatronics* table = actor.GetAnimatronics();
    // Must come before the table is used: AnimationOf throws when the actor has no table, so the
    // dereference below is reached with a valid one.
    const uint32_t id = AnimationOf(actor, posture, state, action);
    speed = table->GetActionVariant(id, variant).speed;
}

void AnimationGoNode::Execute() {
    Tarnwick::BaseActor& actor = *m_brain->GetActor();
    Tarnwick::Properties p;
    p.SetVector3(Tarnwick::BaseActor::MoveTarget, position);
    // The lookup can throw; it stands before Start, so a missing animation leaves no sequence
    // queued.
    p.SetInt(Tarnwick::BaseActor::AnimationOverride, int32_t(AnimationOf(actor, posture, state, action)));
    p.SetBool(Tarnwick::BaseActor::StraightMove, true);
    p.SetFloat(Tarnwick::BaseActor::SpeedOverride, speed);
    Start(actor, Tarnwick::BaseActor::MoveElement, p);
}

void AnimationPlaceNode::ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) {
    position = ParseVector3(attributes["position"]);
    auto at = attributes.find("look_at");
    // Without look_at the target equals the position, which Execute reads as "keep the heading".
    lookAt = at != attributes.end() && !at->second.empty() ? ParseVector3(at->second) : position;
}

void AnimationPlaceNode::Execute() {
    Tarnwick::BaseActor& actor = *m_brain->GetActor();
    actor.SetPosition(ToPoint(position));
    // Equal points would give a zero vector, which has no direction to normalise. Position (4,0,2)
    // with look_at (4,0,5) gives (0,0,3), normalised to (0,0,1).
    if (lookAt != position)
        actor.SetHeading(Tarnwick::Graphics::Point3(lookAt.x - position.x, lookAt.y - position.y, lookAt.z - position.z)
                             .Normalised());
}

void AnimationWaitNode::ReadAttributes(Tarnwick::Zobrel::AttributeMap& attributes) {
    // A missing bound becomes an empty string and so 0.
    minimum = std::strtof(attributes["minimum"].c_str(), nullptr);
    maximum = std::strtof(attributes["maximum"].c_str(), nullptr);
    posture = Attribute(attributes, "posture", "upright");
    state = Attribute(attributes, "state", "wait");
    action = Attribute(attributes, "action", "wait");
}

void AnimationWaitNode::Execute() {
    Tarnwick::BaseActor& actor = *m_brain->GetActor();
    Tarnwick::Properties p;
    // Drawn anew each time the script comes round to this node, so the same wait differs from pass
    // to pass.
    p.SetFloat(Tarnwick::BaseActor::WaitDuration, Toolbox::RandomFloat(minimum, maximum));
    p.SetInt(Tarnwick::BaseActor::AnimationOverride, int32_t(AnimationOf(actor, posture, state, action)));
    Start(actor, Tarnwick::BaseActor::WaitElement, p);
}

void AnimationNode::SerializeBase(Tarnwick::Serializer& s) {
    s.Mark("AnimationNode");
    // m_actor serves the save alone: Execute takes the actor from the brain.
    if (s.IsWriting()) m_actor = m_brain->GetActor();
    s.SerializeActorPointer(m_actor);
    s.Mark("EndAnimationNode");
}

void AnimationGoNode::Serialize(Tarnwick::Serializer& s) {
    s.Mark("AnimationGoNode");
    SerializeBase(s);
    // The order of these calls is the save format, and it differs from the order of the members.
    s.SerializeInt(speed);
    s.ReadWriteString(action);
    s.ReadWriteString(posture);
    s.ReadWriteString(state);
    s.SerializeVector3(position);
    s.Mark("EndAnimationGoNode");
}

void AnimationPlaceNode::Serialize(Tarnwick::Serializer& s) {
    s.Mark("AnimationPlaceNode");
    SerializeBase(s);
    s.SerializeVector3(lookAt);
    s.SerializeVector3(position);
    s.Mark("EndAnimationPlaceNode");
}

void AnimationWaitNode::Serialize(Tarnwick::Serializer& s) {
    s.Mark("AnimationWaitNode");
    SerializeBase(s);
    s.SerializeInt(minimum);
    s.SerializeInt(maximum);
    s.ReadWriteString(action);
    s.ReadWriteString(posture);
    s.ReadWriteString(state);
    s.Mark("EndAnimationPlaceNode");
}

BrainAnimation::BrainAnimation(Tarnwick::BaseActor* actor) : IBrain(actor, "Animation") {}

void BrainAnimation::Serialize(Tarnwick::Serializer& s) {
    // The least a node takes: its kind, three marks and an actor reference.
    constexpr uint64_t NodeBytes = 16;
    s.Mark("FactoriedCollection");
    uint32_t count = uint32_t(m_nodes.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& node : m_nodes) {
            int32_t kind = node->GetKind();
            s.SerializeInt(kind);
            node->Serialize(s);
        }
    } else {
        // The count comes from the save, so it is checked before the current script is dropped and
        // the loop runs.
        s.RequireCount(count, NodeBytes, "animation nodes");
        m_nodes.clear();
        m_pending.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t kind = 0;
            s.SerializeInt(kind);
            // Checked before the cast, since CreateNode's default branch would turn any other
            // number into a wait node.
            if (kind < AnimationNode::Go || kind > AnimationNode::Wait)
                s.Refuse("An animation node of kind " + std::to_string(kind));
            AnimationNode& node = CreateNode(AnimationNode::Kind(kind));
            node.Serialize(s);
            AppendNode(node);
        }
    }
    s.Mark("EndFactoriedCollection");
    s.SerializeInt(m_delay);
}

// The reference stays valid when AppendNode moves the node, because the list holds it through a
// unique_ptr.
AnimationNode& BrainAnimation::CreateNode(AnimationNode::Kind kind) {
    switch (kind) {
    case AnimationNode::Go: m_pending.push_back(std::make_unique<AnimationGoNode>(*this)); break;
    case AnimationNode::Place: m_pending.push_back(std::make_unique<AnimationPlaceNode>(*this)); break;
    default: m_pending.push_back(std::make_unique<AnimationWaitNode>(*this)); break;
    }
    return *m_pending.back();
}

void BrainAnimation::AppendNode(AnimationNode& node) {
    auto at = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& p) { return p.get() == &node; });
    // A node that is not pending, such as one already appended, is ignored, so a second call
    // cannot add it twice.
    if (at == m_pending.end()) return;
    m_nodes.splice(m_nodes.end(), m_pending, at);
}

int BrainAnimation::Update() {
    if (m_delay > 0) {
        Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
        // Without an engine nothing is subtracted and the countdown stands still.
        m_delay -= engine ? engine->GetFrameTime() : 0.0f;
        // Set to exactly 0 because the script runs on that value and a negative one means stopped:
        // 0.010 left and a frame of 0.016 would give -0.006.
        if (m_delay <= 0) {
            m_delay = 0;
            m_actor->SetVisible(true);
            m_actor->PlayAnimationByNames("upright", "wait", "wait");
        }
        return 0;
    }
    if (m_delay == 0 && !m_actor->IsBusy() && !m_nodes.empty()) {
        // Rotated first: a node whose sequence finishes at once must not run again in this pass.
        m_nodes.splice(m_nodes.end(), m_nodes, m_nodes.begin());
        try {
            m_nodes.back()->Execute();
        } catch (const Tarnwick::Error&) {
            // An animation the model lacks (logged as it was raised) stops the
            // script rather than the game's frame.
            m_delay = -1.0f;
        }
    }
    return 0;
}

void BrainAnimation::End(Tarnwick::Zobrel::Element&, Tarnwick::Zobrel::AttributeMap& attributes, const std::string&,
                         const std::wstring&) {
    auto at = attributes.find("delay");
    const bool delayed = at != attributes.end();
    // Without the attribute the delay leaves its initial -1 for 0, which lets the script start on
    // the next update.
    m_delay = delayed ? std::strtof(at->second.c_str(), nullptr) : 0.0f;
    m_actor->SetVisible(!delayed);
}

} // namespace Build
